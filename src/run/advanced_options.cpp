// SPDX-License-Identifier: GPL-3.0-or-later
// The advanced options' OK and Cancel; see advanced_options.h.
#include "run/advanced_options.h"

#include "editors/field_checks.h"
#include "model/project.h"
#include "run/random_seed.h"

namespace cragwend {

namespace {

namespace fa = field::frmadvanced;

// The number fields in the window's order from the top.
constexpr FieldId kNumberFields[] = {fa::Text9, fa::Text12, fa::Text11, fa::Text23, fa::Text1, fa::Text2, fa::Text3,
                                     fa::Text4, fa::Text5,  fa::Text6,  fa::Text7,  fa::Text8, fa::Text10};

}  // namespace

// The number fields are checked before the seed, so when both are wrong the refusal names a number
// field.
Verdict okAdvancedOptions(const Project& p) {
  for (FieldId f : kNumberFields)
    if (auto v = notNumberRefusal(p.record, f, 1, "The advanced options take numbers only")) return *v;
  const std::string& seed = p.record.text(fa::txtseed);
  // Only a text that is neither blank nor readable as a seed is refused; an empty seed passes.
  if (!readSeed(seed).blank && !readSeed(seed).seed)
    return refuseField(
        std::string(kBadSeedMessage) + "\n" + fieldPlace(fa::txtseed, 1) + ": \"" + seed + "\" is not a whole number",
        fa::txtseed, 1);
  return Verdict::ok();
}

// Walks the whole field table rather than kNumberFields, so the window's other texts are kept too.
// Each entry carries its field and 1-based index, so putting it back does not depend on the order.
AdvancedTexts keepAdvancedTexts(const ProjectRecord& r) {
  AdvancedTexts out;
  for (std::uint16_t id = 0; id < kFieldCount; ++id) {
    const FieldId f{id};
    if (fieldInfo(f).window != Window::frmadvanced) continue;
    for (int i = 1; i <= fieldInfo(f).count; ++i) out.push_back({f, i, r.text(f, i)});
  }
  return out;
}

// Goes through setText, the record's own way of changing a text.
void restoreAdvancedTexts(ProjectRecord& r, const AdvancedTexts& texts) {
  for (const FieldText& t : texts) r.setText(t.field, t.index, t.text);
}

}  // namespace cragwend

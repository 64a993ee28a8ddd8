// SPDX-License-Identifier: GPL-3.0-or-later
// Editor sessions; see edit_sessions.h.
#include "run/edit_sessions.h"

#include <vector>

#include "model/project.h"

namespace cragwend {

namespace {

// The texts stand in field id order, then by index, without their ids. Two lists of the same
// window therefore line up, and comparing them whole compares field by field.
std::vector<std::string> windowTexts(const Project& p, Window w) {
  std::vector<std::string> out;
  for (std::uint16_t f = 0; f < kFieldCount; ++f) {
    const FieldInfo& info = fieldInfo(FieldId{f});
    if (info.window != w) continue;
    for (int i = 1; i <= info.count; ++i) out.push_back(p.record.text(FieldId{f}, i));
  }
  return out;
}

// The record's items that are no field text: the drawn rock (which the
// rock type window confirms) and the number of analysis points.
std::vector<float> drawing(const Project& p) {
  // All x values, all y values, then the two single items, so one vector comparison covers the
  // lot.
  std::vector<float> out(p.record.xrockdraw.begin(), p.record.xrockdraw.end());
  out.insert(out.end(), p.record.yrockdraw.begin(), p.record.yrockdraw.end());
  out.push_back(p.record.rockloopclosed);
  out.push_back(p.record.nanalysis);
  return out;
}

// Three groups read "A, B and C", two "A and B"; an empty list gives an empty text.
std::string listOf(const std::vector<int>& groups) {
  std::string s;
  for (size_t i = 0; i < groups.size(); ++i) {
    if (i > 0) s += i + 1 == groups.size() ? " and " : ", ";
    s += groupCaption(groups[i]);
  }
  return s;
}

}  // namespace

void beginEditSession(Project& p, Window w) {
  if (groupOf(w) == 0) return;
  EditSession& s = p.views.sessions[static_cast<size_t>(w)];
  if (s.open) return;
  s.open = true;
  for (int i = 1; i <= 7; ++i) s.datastatus[static_cast<size_t>(i)] = p.datastatus(i);
  s.texts = windowTexts(p, w);
  s.drawing = drawing(p);
}

// Without an open session the answer is false, whatever the texts are.
bool editSessionChanged(const Project& p, Window w) {
  const EditSession& s = p.views.sessions[static_cast<size_t>(w)];
  return s.open && (s.texts != windowTexts(p, w) || s.drawing != drawing(p));
}

std::string endEditSession(Project& p, Window w, bool confirmed) {
  const int own = groupOf(w);
  if (own == 0) return {};
  EditSession& s = p.views.sessions[static_cast<size_t>(w)];
  if (!s.open) return {};
  // Compared before the session is cleared below, since the comparison reads its kept texts.
  const bool changed = editSessionChanged(p, w);
  std::vector<int> lowered;  // confirmed when the editor opened, not now
  // After a confirming OK the editor's own group is left out, so its flag stays as OK left it.
  for (int i = 1; i <= 7; ++i)
    if (s.datastatus[static_cast<size_t>(i)] == kConfirmed && p.datastatus(i) != kConfirmed &&
        !(confirmed && i == own))
      lowered.push_back(i);
  if (!changed)
    for (int i : lowered) p.datastatus(i) = s.datastatus[static_cast<size_t>(i)];
  // The kept flags are gone from here on; what follows uses only lowered.
  s = EditSession{};
  if (!changed || lowered.empty()) return {};
  std::vector<int> others;
  for (int i : lowered)
    if (i != own) others.push_back(i);
  const std::string what = std::string(groupCaption(own)) + " changed";
  // Reached only without a confirming OK: lowered then holds just the own group, which a
  // confirming OK would have left out.
  if (others.empty()) return what + " and was not confirmed: it must be confirmed before the next run.";
  // With own 1 and lowered {1, 4, 5} after Cancel, groups 4 and 5 are named with "depend"; with
  // {1, 4}, group 4 with "depends".
  return what + (confirmed ? "" : " and was not confirmed") + ": " + listOf(others) +
         (others.size() == 1 ? " depends" : " depend") + " on it and must be confirmed again.";
}

// Drops the kept state without putting any flag back.
void endEveryEditSession(Project& p) {
  for (EditSession& s : p.views.sessions) s = EditSession{};
}

}  // namespace cragwend

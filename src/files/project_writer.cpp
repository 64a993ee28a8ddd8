// SPDX-License-Identifier: GPL-3.0-or-later
// The project file writer; see project_writer.h and project_layout.h.
//
// Every editor field is written as its field value, so a text that is not a
// number is written as 0. The writer refuses what its own reader would
// refuse (an infinite value, a count out of range), so that a saved file
// can always be opened again.
#include "files/project_writer.h"

#include <cmath>

#include "base/number_text.h"
#include "files/project_layout.h"
#include "model/project.h"

namespace cragwend {

std::string compactNumber(double value) { return numberText(value, 15, false); }
std::string compactSingle(float value) { return numberText(value, 7, false); }

namespace {

struct WriteRefused {
  std::string reason;
};

struct ConstTargets {
  const ProjectRecord& record;
  const Datastatus& datastatus;
  const SlopeState& slope;
  const RockBody& rock;
};

class ItemWriter {
 public:
  explicit ItemWriter(std::string& out) : out_(out) {}

  void integer(int16 v, const IntegerRule& rule) {
    std::string broken = integerRuleBroken(rule, v);
    if (!broken.empty()) throw WriteRefused{broken};
    item(std::to_string(v));
  }
  void single(float v, const char* name, int index) {
    if (!std::isfinite(v)) {
      std::string what = name;
      if (index > 0) what += "(" + std::to_string(index) + ")";
      throw WriteRefused{"the rock value " + what + " is not a finite number"};
    }
    item(compactSingle(v));
  }
  void number(const ProjectRecord& r, FieldId f, int i) {
    const double v = r.value(f, i);
    if (!std::isfinite(v)) throw WriteRefused{fieldLabel(f, i) + " holds a number too large to be saved"};
    item(compactNumber(v));
  }
  void check(const ProjectRecord& r, FieldId f, int i) { item(r.checked(f, i) ? "1" : "0"); }
  void option(const ProjectRecord& r, const FieldId (&group)[4], int row, int k) {
    item(r.checked(group[k - 1], row) ? "#TRUE#" : "#FALSE#");
  }
  void endRecord() {
    out_ += "\r\n";
    first_ = true;
  }

 private:
  void item(const std::string& text) {
    if (!first_) out_ += ',';
    first_ = false;
    out_ += text;
  }
  std::string& out_;
  bool first_ = true;
};

}  // namespace

bool writeProjectText(const Project& p, std::string& text, std::string& reason) {
  std::string out;
  ItemWriter io(out);
  ConstTargets t{p.record, p.datastatus, p.run.slope, p.run.rock};
  try {
    walkProjectLayout(io, t);
  } catch (const WriteRefused& e) {
    reason = e.reason;
    return false;
  }
  text = std::move(out);
  return true;
}

}  // namespace cragwend

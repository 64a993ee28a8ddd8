// SPDX-License-Identifier: GPL-3.0-or-later
// Setting up the project of a run; see project_setup.h.
#include "project_setup.h"

#include <cstdio>

#include "base/file_io.h"
#include "edits.h"
#include "editors/profile_import_editor.h"
#include "files/profile_import.h"
#include "files/project_files.h"
#include "log_host.h"
#include "materials/material_paths.h"
#include "materials/segment_materials.h"
#include "model/input_groups.h"
#include "results/run_record.h"
#include "run/open_project.h"

namespace cragwend::run {
namespace {

// Reads the profile, writes it into the slope rows and says what the import
// did: the points kept, the offset and the largest vertical difference.
bool importProfileEdit(Project& p, const Edit& e, RunInputs& inputs, size_t nth, std::FILE* report,
                       std::string& error) {
  ProfileImport im;
  if (inputs.stored) {
    // nth counts the import edits alone, so with a --set followed by two imports the second import
    // has nth 1. The stored profile at that position must also carry the edit's file name; a list
    // that is too short or in another order is refused rather than feeding one profile's bytes to
    // another edit.
    if (nth >= inputs.profiles.size() || inputs.profiles[nth].name != e.argument) {
      error = "the run's record holds no copy of the imported profile " + e.argument;
      return false;
    }
    if (!importProfileBytes(e.argument, inputs.profiles[nth].bytes, e.layer, im, error)) return false;
  } else {
    // A run that reads its files keeps the bytes next to the name given on the command line, and
    // does so only after the import succeeded. The push order is the order of the import edits,
    // which the lookup by nth above relies on.
    std::string bytes;
    if (!importProfile(e.argument, e.layer, im, error, &bytes)) return false;
    inputs.profiles.push_back({e.argument, std::move(bytes)});
  }
  applyProfileImport(p, im);
  if (!report) return true;
  std::fprintf(report, "imported profile: %s\n", e.argument.c_str());
  std::string summary = profileImportSummary(im);
  if (!im.materials.empty()) {
    // Regions of a material the library knows take its coefficients.
    MaterialLibraries libs;
    std::string unread;
    if (!loadMaterialLibraries(libs, unread)) summary += "The material library is left out: " + unread + "\n";
    summary += libraryFillText(fillRegionsFromLibrary(p, static_cast<int>(im.materials.size()), libs)) + "\n";
  }
  // Prints the summary line by line, each indented by two spaces; substr leaves the newline out
  // because the format adds its own.
  for (std::size_t start = 0; start < summary.size();) {
    const std::size_t end = summary.find('\n', start);
    std::fprintf(report, "  %s\n", summary.substr(start, end - start).c_str());
    start = end + 1;
  }
  std::fprintf(report, "  (the slope rows are filled, not confirmed; give --confirm to press OK)\n");
  return true;
}

// Applies the edits in command-line order to the same project, so a later edit works on what the
// earlier ones left. The first failure ends the loop with the reason in error, and the edits
// before it stay applied to p.
bool applyEdits(Project& p, const Options& o, LogHost& host, RunInputs& inputs, std::string& error) {
  size_t imports = 0;
  for (const Edit& e : o.edits) {
    std::string reason;
    if (e.kind == Edit::Kind::ImportProfile) {
      // The JSON of --inspect stays alone on standard output; a merge's
      // or a rerun's imports say nothing.
      std::FILE* report = o.quiet ? nullptr : o.inspect ? stderr : stdout;
      // imports advances here alone, which keeps it in step with inputs.profiles however many
      // other edits stand between two imports.
      if (!importProfileEdit(p, e, inputs, imports++, report, error)) return false;
      continue;
    }
    if (e.kind == Edit::Kind::Set) {
      if (!setField(p, e.argument, reason)) {
        error = "--set " + e.argument + ": " + reason;
        return false;
      }
      continue;
    }
    // The notes go to the host before drawn is looked at, so the messages of a refused polygon are
    // logged too.
    std::vector<Message> notes;
    const bool drawn = drawRockPolygon(p, e.argument, notes, reason);
    for (const Message& m : notes) host.message(m);
    if (!drawn) {
      error = "--rock-polygon: " + reason;
      return false;
    }
  }
  return true;
}

// Indexed by the value of Edit::Kind, so the order must be that of the enum: RockPolygon is 1 and
// gives "rock-polygon". The same words are written into the run data and, after "--", into the
// option text; renaming one would make editsFromTexts refuse texts recorded earlier.
constexpr const char* kEditKinds[] = {"set", "rock-polygon", "import-profile"};

}  // namespace

bool allConfirmed(const Project& p) {
  for (int group : kGroupsListed)
    if (p.datastatus(group) != kConfirmed) return false;
  return true;
}

void reportMissingData(const Project& p, const std::string& what) {
  std::fprintf(stderr, "cragwend-run: %s: the following data is missing or needs to be rechecked\n", what.c_str());
  for (int group : kGroupsListed)
    std::fprintf(stderr, "  [%c] %s\n", p.datastatus(group) == kConfirmed ? 'x' : ' ', groupCaption(group));
  std::fprintf(stderr, "(confirm the groups in the program, or give --confirm)\n");
}

// The order matters: the project is opened first, then edited, then checked, and confirmed last,
// so that the confirmation covers the edited values. With --new nothing is opened and p is used as
// the caller gave it.
bool setUpProject(OpenProject& p, const Options& o, LogHost& host, RunInputs& inputs, std::string& error) {
  if (!o.fresh) {
    const Verdict v =
        inputs.stored ? openProjectBytes(p, o.project, inputs.project) : openProject(p, o.project, inputs.project);
    if (!v.done) {
      error = v.message.text;
      return false;
    }
  }
  if (!applyEdits(p, o, host, inputs, error)) return false;
  // Checked once after the whole list, so the state between two edits is not judged here.
  if (!checkEditedGroups(p, o.edits, error)) return false;
  // NIT takes up to 32767 rocks; more are the runner's own count.
  const std::int32_t rocks = rocksAsked(o);
  // --rocks 500 writes "500" into the field and leaves rockcount 0; --rocks 40000 leaves the field
  // as it was and sets rockcount to 40000. Without --rocks the project's own number stays and
  // rockcount is 0.
  if (o.rocks && rocks <= 32767) p.record.setText(field::Form1::Text24, *o.rocks);
  p.run.rockcount = o.rocks && rocks > 32767 ? rocks : 0;
  p.run.firstrock = o.firstRock.value_or(1);
  p.run.keeptracks = o.keepTracks.value_or(-1);
  // Without --confirm this succeeds even when groups are still unconfirmed; allConfirmed tells the
  // two cases apart.
  return !o.confirm || confirmAll(p, error);
}

std::vector<std::string> editTexts(const std::vector<Edit>& edits) {
  std::vector<std::string> out;
  for (const Edit& e : edits)
    out.push_back(std::string(kEditKinds[static_cast<int>(e.kind)]) + "\t" + e.argument + "\t" + e.layer);
  return out;
}

std::string editOption(const Edit& e) {
  std::string option = std::string("--") + kEditKinds[static_cast<int>(e.kind)] + " " + shellQuoted(e.argument);
  if (!e.layer.empty()) option += " --layer " + shellQuoted(e.layer);
  return option;
}

// The inverse of editTexts. The first two tabs part the text, and any later tab stays in the
// layer: in "set\tA.B=1\t" they are at 3 and 9, which gives the argument "A.B=1" and an empty
// layer. On false, edits holds the entries read before the bad one.
bool editsFromTexts(const std::vector<std::string>& texts, std::vector<Edit>& edits) {
  edits.clear();
  for (const std::string& t : texts) {
    const size_t a = t.find('\t'), b = a == std::string::npos ? a : t.find('\t', a + 1);
    if (b == std::string::npos) return false;
    const std::string kind = t.substr(0, a);
    // The index found in kEditKinds becomes the Kind. The 3 here and below is the length of that
    // table and has to grow with it.
    int i = 0;
    while (i < 3 && kind != kEditKinds[i]) ++i;
    if (i == 3) return false;
    edits.push_back({static_cast<Edit::Kind>(i), t.substr(a + 1, b - a - 1), t.substr(b + 1)});
  }
  return true;
}

}  // namespace cragwend::run

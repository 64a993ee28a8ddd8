// cragwend-run: the simulation over the same core as the program, for
// scripted and batch work. Opens a project (or starts a new one), applies
// the edits of the command line in order, optionally confirms every input
// group, saves, inspects or drops the rocks.
//
// Exit status: 0 done; 1 the run is refused because an input group is not
// confirmed; 2 unusable input (a file, an option or an edit), with a message
// on standard error naming what is wrong.
#include <cstdio>
#include <string>
#include <vector>

#include "edits.h"
#include "editors/profile_import_editor.h"
#include "files/profile_import.h"
#include "files/project_files.h"
#include "inspect.h"
#include "log_host.h"
#include "options.h"
#include "output.h"
#include "run/open_project.h"
#include "run/parallel_run.h"
#include "run/random_seed.h"
#include "run/run_driver.h"

namespace cragwend::run {
namespace {

constexpr int kDone = 0, kMissingData = 1, kUnusable = 2;

int fail(const std::string& what) {
  std::fprintf(stderr, "cragwend-run: %s\n", what.c_str());
  return kUnusable;
}

// Reads the profile, writes it into the slope rows and says what the import
// did: the points kept, the offset and the largest vertical difference.
bool importProfileEdit(Project& p, const Edit& e, std::FILE* report, std::string& error) {
  ProfileImport im;
  if (!importProfile(e.argument, e.layer, im, error)) return false;
  applyProfileImport(p, im);
  std::fprintf(report, "imported profile: %s\n", e.argument.c_str());
  std::string summary = profileImportSummary(im);
  for (std::size_t start = 0; start < summary.size();) {
    const std::size_t end = summary.find('\n', start);
    std::fprintf(report, "  %s\n", summary.substr(start, end - start).c_str());
    start = end + 1;
  }
  std::fprintf(report, "  (the slope rows are filled, not confirmed; give --confirm to press OK)\n");
  return true;
}

bool applyEdits(Project& p, const Options& o, LogHost& host, std::string& error) {
  for (const Edit& e : o.edits) {
    std::string reason;
    if (e.kind == Edit::Kind::ImportProfile) {
      // The JSON of --inspect stays alone on standard output.
      if (!importProfileEdit(p, e, o.inspect ? stderr : stdout, error)) return false;
      continue;
    }
    if (e.kind == Edit::Kind::Set) {
      if (!setField(p, e.argument, reason)) {
        error = "--set " + e.argument + ": " + reason;
        return false;
      }
      continue;
    }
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

// The groups as the missing-data window lists them, ticked when confirmed.
void reportMissingData(const Project& p) {
  const std::pair<int, const char*> groups[] = {{1, "Slope Co-ordinate Data"},
                                                {2, "Co-efficient of restitution Data"},
                                                {7, "Co-efficient of sliding and friction Data"},
                                                {3, "Rockshape Data"},
                                                {5, "Start Position Data"},
                                                {6, "Analysis Point Data"},
                                                {4, "Rock Net Data"}};
  std::fprintf(stderr, "cragwend-run: the run is refused: the following data is missing or needs to be rechecked\n");
  for (const auto& [i, caption] : groups)
    std::fprintf(stderr, "  [%c] %s\n", p.datastatus(i) == kConfirmed ? 'x' : ' ', caption);
  std::fprintf(stderr, "(confirm the groups in the program, or give --confirm)\n");
}

int dropRocks(Project& p, const Options& o) {
  // --seed is the advanced options' "Random seed": the run reseeds from it.
  if (o.seed) p.record.setText(field::frmadvanced::txtseed, std::to_string(*o.seed));
  // Nobody watches a batch run: "Animate rock?" is turned off, so the engine
  // leaves no marks on the run plot (a mark per step, of every rock, held
  // until the redraw after the run). The results are the same either way,
  // and the box is not stored in the project file, so --save (done before
  // this) and a saved project are unaffected.
  p.record.setChecked(field::Form1::Check1, 1, false);
  const RunOutcome out =
      o.threads ? dropRockParallel(p, *o.threads, randomSeed(p).value_or(UniformRandom::kDefaultSeed)) : dropRock(p);
  if (out.status == RunOutcome::Status::MissingData) {
    reportMissingData(p);
    return kMissingData;
  }
  if (out.status == RunOutcome::Status::Abandoned) return fail("the run was abandoned: " + out.reason);
  if (!o.outDir.empty()) {
    std::string error;
    if (!writeRunFiles(p, o.outDir, error)) return fail(error);
  }
  std::fputs(runReport(p, o.fresh ? "(new project)" : o.project, out.rocksDone).c_str(), stdout);
  if (!o.outDir.empty()) std::printf("output: %s\n", o.outDir.c_str());
  return kDone;
}

int runMain(int argc, char** argv) {
  Options o;
  std::string error;
  if (!parseOptions(argc, argv, o, error)) {
    std::fprintf(stderr, "cragwend-run: %s\nTry 'cragwend-run --help'.\n", error.c_str());
    return kUnusable;
  }
  if (o.help) {
    std::fputs(kUsage, stdout);
    return kDone;
  }
  if (o.version) {
    std::puts("cragwend-run " CRAGWEND_VERSION);
    return kDone;
  }

  LogHost host;
  OpenProject p(&host);
  if (!o.fresh) {
    const Verdict v = openProject(p, o.project);
    if (!v.done) return fail(v.message.text);
  }
  if (!applyEdits(p, o, host, error)) return fail(error);
  if (o.rocks) p.record.setText(field::Form1::Text24, *o.rocks);
  if (o.confirm && !confirmAll(p, error)) return fail(error);
  if (!o.saveFile.empty()) {
    const Verdict v = saveProject(p, o.saveFile);
    if (!v.done) return fail(v.message.text);
  }
  if (o.inspect) {
    std::string json;
    if (!inspectJson(p, json, error)) return fail(error);
    std::printf("%s\n", json.c_str());
    return kDone;
  }
  if (!o.dropsRocks()) return kDone;
  return dropRocks(p, o);
}

}  // namespace
}  // namespace cragwend::run

int main(int argc, char** argv) { return cragwend::run::runMain(argc, argv); }

// SPDX-License-Identifier: GPL-3.0-or-later
// cragwend-run: the simulation over the same core as the program, for
// scripted and batch work. Opens a project (or starts a new one), applies
// the edits of the command line in order, optionally confirms every input
// group, saves, inspects or drops the rocks.
//
// Exit status: 0 done; 1 the run is refused because an input group is not
// confirmed; 2 unusable input (a file, an option or an edit, or a run that
// ran out of memory, whose finished rocks are still written, or a time-step
// check asked for and not made, after the run's files), with a message on
// standard error naming what is wrong.
#include <chrono>
#include <climits>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "base/file_io.h"
#include "base/sha256.h"
#include "calibrate.h"

#include "editors/profile_import_editor.h"
#include "edits.h"
#include "files/profile_import.h"
#include "files/project_files.h"
#include "inspect.h"
#include "log_host.h"
#include "options.h"
#include "merge.h"
#include "output.h"
#include "project_setup.h"
#include "results/results_export.h"
#include "results/run_data.h"
#include "results/run_record.h"
#include "run/open_project.h"
#include "run/parallel_run.h"
#include "run/random_seed.h"
#include "run/run_driver.h"
#include "run/timestep_check_run.h"

namespace cragwend::run {
namespace {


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

// What run.json says of the run before it starts.
RunRecord startRecord(const Project& p, const Options& o, const std::string& projectBytes) {
  RunRecord r;
  r.version = programVersion();
  if (!o.fresh) {
    r.project = o.project;
    r.projectSha256 = sha256Hex(projectBytes);
  }
  r.seed = randomSeed(p);
  r.threads = o.threads.value_or(1);
  for (const Edit& e : o.edits) r.edits.push_back(editOption(e));
  if (o.rocks) r.edits.push_back("--rocks " + *o.rocks);
  if (o.firstRock) r.edits.push_back("--first-rock " + std::to_string(*o.firstRock));
  if (o.confirm) r.edits.push_back("--confirm");
  if (o.checkTimestep) r.edits.push_back("--check-timestep");
  return r;
}

// What the run data of the --out folder says of the run.
RunDataHeader runDataHeader(const Project& p, const Options& o, const std::string& projectBytes, int rocksDone) {
  RunDataHeader h;
  h.program = programVersion();
  h.fresh = o.fresh;
  if (!o.fresh) {
    h.project = o.project;
    h.projectBytes = projectBytes;
    h.projectSha256 = sha256Hex(projectBytes);
  }
  h.edits = editTexts(o.edits);
  h.confirm = o.confirm;
  const auto seed = randomSeed(p);
  h.seeded = seed.has_value();
  h.seed = seed.value_or(0);
  h.perRockStreams = o.threads.has_value();
  h.firstRock = p.run.firstrock;
  h.rocksAsked = p.run.settings.nit;
  h.rocksDone = rocksDone;
  h.npoints = p.results.points();
  h.draws = p.run.draws.active;
  return h;
}

int dropRocks(Project& p, const Options& o, const std::string& projectBytes) {
  // The folder is checked before the run, so that a run is not lost to a
  // folder that cannot take its files.
  if (!o.outDir.empty()) {
    std::string error;
    if (!checkResultsFolder(o.outDir, error)) return fail("--out: " + error);
    // run-data.bin takes every rock's envelope cells: the run spills them there.
    p.results.envelopeSpillFolder = o.outDir;
  }
  const auto started = std::chrono::steady_clock::now();
  const std::string startTime = utcNowText();
  // --seed is the advanced options' "Random seed": the run reseeds from it.
  if (o.seed) p.record.setText(field::frmadvanced::txtseed, std::to_string(*o.seed));
  // Nobody watches a batch run: "Animate rock?" is turned off, so the engine
  // leaves no marks on the run plot (a mark per step, of every rock, held
  // until the redraw after the run). The results are the same either way,
  // and the box is not stored in the project file, so --save (done before
  // this) and a saved project are unaffected.
  p.record.setChecked(field::Form1::Check1, 1, false);
  // Nor is the run window's plot drawn after the run: no window shows it.
  p.drawsRunPlot = false;
  // --check-timestep ticks the advanced options' box for this run (a
  // project may have it ticked already); like --seed it is not saved.
  if (o.checkTimestep) p.record.setChecked(field::frmadvanced::chktimestep, 1, true);
  RunManner manner;
  if (o.threads) manner = RunManner{*o.threads, randomSeed(p).value_or(UniformRandom::kDefaultSeed)};
  std::chrono::steady_clock::time_point ran = started;
  const CheckedRun checked = dropRockChecked(p, manner, [&ran] { ran = std::chrono::steady_clock::now(); });
  if (!checked.check) ran = std::chrono::steady_clock::now();
  const RunOutcome& out = checked.run;
  if (out.status == RunOutcome::Status::MissingData) {
    reportMissingData(p);
    return kMissingData;
  }
  if (out.status == RunOutcome::Status::Abandoned) return fail("the run was abandoned: " + out.reason);
  if (!o.outDir.empty()) {
    RunRecord record = startRecord(p, o, projectBytes);
    record.startTime = startTime;
    record.rocksAsked = p.run.settings.nit;
    record.rocksDropped = out.rocksDone;
    record.wallSeconds = std::chrono::duration<double>(ran - started).count();
    RunDataHeader data = runDataHeader(p, o, projectBytes, out.rocksDone);
    // Nobody looks at the run window's plot here; its picture is drawn
    // again for the file, and two drawings of a million outlines need not
    // be held at once.
    p.surfaces.Form1_Picture1.clear();
    std::string error;
    try {
      if (!writeRunFiles(p, RunFiles{o.outDir, o.trajectories, o.pictures}, record, data, error)) return fail(error);
    } catch (const std::bad_alloc&) {
      return fail("There is not enough memory to write the results into " + o.outDir +
                  "; the files written before are kept");
    }
  }
  std::fputs(runReport(p, o.fresh ? "(new project)" : o.project, out.rocksDone).c_str(), stdout);
  if (checked.check) std::fputs(timestepReport(p, *checked.check).c_str(), stdout);
  if (!o.outDir.empty()) std::printf("output: %s\n", o.outDir.c_str());
  // A run that ran out of memory keeps and writes the rocks it finished, but
  // is not a success.
  if (out.reason == kNotEnoughMemory)
    return fail(std::string(kNotEnoughMemory) + ": the run ended after " + std::to_string(out.rocksDone) + " of " +
                std::to_string(p.run.settings.nit) + " rocks");
  // A check that was asked for and not made is no success either; the
  // run's own files are written.
  if (checked.check && checked.check->status != TimestepCheckOutcome::Status::Done)
    return fail(timestepCheckStatus(p, *checked.check));
  return kDone;
}

// A run stores every rock in blocks of a few kB, allocated by each worker
// of a parallel run from a heap of its own, which it grows ahead of its
// rocks with one large block (run/parallel_run.cpp). Blocks up to the
// largest a heap takes (32 MB) come from the heaps instead of being mapped
// on their own, and the room freed in a heap is kept rather than handed
// back and taken again page by page.
void setUpAllocator() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, INT_MAX);
#endif
}

// The project of the run, left to the operating system at exit.
OpenProject* keptProject = nullptr;

int runMain(int argc, char** argv) {
  setUpAllocator();
  if (argc >= 2 && std::string(argv[1]) == "merge") return mergeMain(argc - 2, argv + 2);
  if (argc >= 2 && std::string(argv[1]) == "calibrate") return calibrateMain(argc - 2, argv + 2);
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

  // The project holds every rock of the run: freeing its many small blocks
  // one by one at exit takes a noticeable part of a large run, so it is left
  // to the operating system. It stays reachable from keptProject, so leak
  // checkers do not count it; the host lives as long as it.
  static LogHost host;
  keptProject = new OpenProject(&host);
  OpenProject& p = *keptProject;
  std::string projectBytes;
  if (!setUpProject(p, o, host, projectBytes, error)) return fail(error);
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
  return dropRocks(p, o, projectBytes);
}

}  // namespace
}  // namespace cragwend::run

int main(int argc, char** argv) { return cragwend::run::runMain(argc, argv); }

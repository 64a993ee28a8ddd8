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
#include "base/output_folder.h"
#include "base/sha256.h"
#include "calibrate.h"

#include "editors/profile_import_editor.h"
#include "edits.h"
#include "files/companion_file.h"
#include "files/profile_import.h"
#include "files/project_files.h"
#include "inspect.h"
#include "interrupt.h"
#include "log_host.h"
#include "options.h"
#include "merge.h"
#include "rerun.h"
#include "output.h"
#include "project_setup.h"
#include "results/results_export.h"
#include "results/run_data.h"
#include "results/run_record.h"
#include "run/memory_check.h"
#include "run/open_project.h"
#include "run/parallel_run.h"
#include "run/random_seed.h"
#include "run/run_driver.h"
#include "run/timestep_check_run.h"

namespace cragwend::run {
namespace {


// What run.json says of the run before it starts.
RunRecord startRecord(const Project& p, const Options& o, const RunInputs& inputs) {
  RunRecord r;
  r.version = programVersion();
  if (!o.fresh) {
    r.project = o.project;
    r.projectSha256 = sha256Hex(inputs.project.project);
  }
  r.seed = randomSeed(p);
  r.threads = o.threads.value_or(1);
  r.streams = o.threads ? "per-rock" : "sequential";
  if (inputs.project.hasCompanion) r.companionSha256 = sha256Hex(inputs.project.companion);
  RunInputsRecord in;
  in.arguments = o.arguments;
  in.fresh = o.fresh;
  in.project = {o.project, inputs.project.project};
  in.hasCompanion = inputs.project.hasCompanion;
  in.companion = {companionPath(o.project), inputs.project.companion};
  for (const StoredFile& f : inputs.profiles) in.profiles.push_back({f.name, f.bytes});
  r.inputs = std::move(in);
  for (const Edit& e : o.edits) r.edits.push_back(editOption(e));
  if (o.rocks) r.edits.push_back("--rocks " + *o.rocks);
  if (o.firstRock) r.edits.push_back("--first-rock " + std::to_string(*o.firstRock));
  if (o.confirm) r.edits.push_back("--confirm");
  if (o.checkTimestep) r.edits.push_back("--check-timestep");
  return r;
}

// What the run data of the --out folder says of the run.
RunDataHeader runDataHeader(const Project& p, const Options& o, const RunInputs& inputs, int rocksDone) {
  RunDataHeader h;
  h.program = programVersion();
  h.fresh = o.fresh;
  if (!o.fresh) {
    h.project = o.project;
    h.projectBytes = inputs.project.project;
    h.projectSha256 = sha256Hex(h.projectBytes);
    h.hasCompanion = inputs.project.hasCompanion;
    if (h.hasCompanion) {
      h.companionBytes = inputs.project.companion;
      h.companionSha256 = sha256Hex(h.companionBytes);
    }
  }
  h.edits = editTexts(o.edits);
  h.profiles = inputs.profiles;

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

// A size in MB or GB, for a person.
std::string sizeText(std::uint64_t bytes) {
  if (bytes >= (std::uint64_t{10} << 30)) return std::to_string(bytes >> 30) + " GB";
  return std::to_string(bytes >> 20) + " MB";
}

// Why a run is refused before its first rock for lack of memory, with the
// figures and what bounds them.
std::string memoryRefusal(const Project& p, const Options& o) {
  const int npoints = p.run.draws.active ? p.run.draws.maxpoints : p.run.rock.nrockpoints;
  const std::uint64_t needed =
      runMemoryNeeded(p.run.settings.nit, p.run.settings.maxarray, npoints, o.threads.value_or(1));
  return std::string(kNotEnoughMemory) + ": " + std::to_string(p.run.settings.nit) + " rocks need " +
         sizeText(needed) + " before the first of them (each rock's end and final outline, and a track per thread), " +
         "and " + sizeText(memoryAvailable()) +
         " are available. --keep-tracks N bounds the tracks a run holds; a study of more rocks runs as shards " +
         "(--threads and --first-rock, each of fewer rocks) that cragwend-run merge combines";
}

int dropRocks(Project& p, const Options& o, const RunInputs& inputs) {
  // The folder is checked before the run, so that a run is not lost to a
  // folder that cannot take its files.
  // The folder is locked for the run: a second run into it is refused now,
  // not after its rocks.
  OutputFolder folder;
  if (!o.outDir.empty()) {
    std::string error;
    if (!folder.lock(o.outDir, error)) return fail("--out: " + error);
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
  RunOutcome out = checked.run;
  if (auto* log = dynamic_cast<LogHost*>(&p.host())) log->summariseMessages();
  if (out.status == RunOutcome::Status::MissingData) {
    reportMissingData(p, "the run is refused");
    return kMissingData;
  }
  if (out.status == RunOutcome::Status::Abandoned && out.reason == kNotEnoughMemory)
    return fail(memoryRefusal(p, o));
  if (out.status == RunOutcome::Status::Abandoned) return fail("the run was abandoned: " + out.reason);
  const int stop = stopSignal();
  // A run on threads stopped by the signal ends as one out of room would.
  if (stop != 0 && out.reason == kNotEnoughMemory) out.reason.clear();
  if (stop != 0 && out.rocksDone == 0) {
    std::fprintf(stderr, "cragwend-run: stopped by %s before any rock ended; nothing was written\n", signalName(stop));
    return 128 + stop;
  }
  if (!o.outDir.empty()) {
    RunRecord record = startRecord(p, o, inputs);
    record.startTime = startTime;
    record.rocksAsked = p.run.settings.nit;
    record.rocksDropped = out.rocksDone;
    if (stop != 0 && out.rocksDone < p.run.settings.nit) record.stoppedBy = signalName(stop);
    record.wallSeconds = std::chrono::duration<double>(ran - started).count();
    RunDataHeader data = runDataHeader(p, o, inputs, out.rocksDone);
    // Nobody looks at the run window's plot here; its picture is drawn
    // again for the file, and two drawings of a million outlines need not
    // be held at once.
    p.surfaces.Form1_Picture1.clear();
    std::string error;
    try {
      if (!writeRunFiles(p, RunFiles{o.outDir, &folder, o.trajectories, o.pictures}, record, data, error)) return fail(error);
    } catch (const std::bad_alloc&) {
      return fail("There is not enough memory to write the results into " + o.outDir +
                  "; the folder keeps what it held before");
    }
  }
  std::fputs(runReport(p, o.fresh ? "(new project)" : o.project, out.rocksDone).c_str(), stdout);
  if (checked.check) std::fputs(timestepReport(p, *checked.check).c_str(), stdout);
  if (!o.outDir.empty()) std::printf("output: %s\n", o.outDir.c_str());
  if (stop != 0) {
    std::fprintf(stderr, "cragwend-run: stopped by %s after %d of %d rocks%s\n", signalName(stop), out.rocksDone,
                 p.run.settings.nit, o.outDir.empty() ? "" : "; the folder holds the rocks done");
    return 128 + stop;
  }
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
  if (argc >= 2 && std::string(argv[1]) == "rerun") return rerunMain(argc - 2, argv + 2);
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
  RunInputs inputs;
  return runProject(o, inputs);
}

}  // namespace

int runProject(const Options& o, RunInputs& inputs) {
  catchStopSignals(o.threads.has_value());
  // The project holds every rock of the run: freeing its many small blocks
  // one by one at exit takes a noticeable part of a large run, so it is left
  // to the operating system. It stays reachable from keptProject, so leak
  // checkers do not count it; the host lives as long as it.
  static LogHost host;
  keptProject = new OpenProject(&host);
  OpenProject& p = *keptProject;
  std::string error;
  if (!setUpProject(p, o, host, inputs, error)) return fail(error);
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
  return dropRocks(p, o, inputs);
}

}  // namespace cragwend::run

int main(int argc, char** argv) {
  // Whatever runs out (memory, threads) ends the runner with its message
  // and status 2; an --out folder keeps the set it held (output_folder.h).
  try {
    return cragwend::run::runMain(argc, argv);
  } catch (const std::bad_alloc&) {
    return cragwend::run::fail(cragwend::kNotEnoughMemory);
  } catch (const std::exception& e) {
    return cragwend::run::fail(std::string("the run could not go on: ") + e.what());
  }
}

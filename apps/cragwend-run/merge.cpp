// SPDX-License-Identifier: GPL-3.0-or-later
// Merging shards; see merge.h.
#include "merge.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <new>
#include <vector>

#include "base/file_io.h"
#include "base/output_folder.h"
#include "log_host.h"
#include "model/project.h"
#include "options.h"
#include "output.h"
#include "project_setup.h"
#include "results/results_export.h"
#include "results/run_data.h"
#include "results/run_record.h"
#include "run/memory_check.h"
#include "run/open_project.h"
#include "run/random_seed.h"
#include "run/run_driver.h"


namespace cragwend::run {
namespace {

namespace fs = std::filesystem;

// Combines run folders into one result in stages: each folder's header is read and compared with
// that of the first folder given, the rock ranges are sorted and checked for gaps and overlaps,
// and only then is the output folder locked and a project set up from the first shard. The rocks
// of each shard are read in range order into that one project, which is then finished and written
// like a single run. The helpers return false with a text in error, which merge turns into a
// message and exit status 2.
struct Shard {
  std::string dir;
  RunDataHeader h;
};

// Both ends are inclusive: 5 and 5 give "rock 5", 5 and 8 give "rocks 5 to 8".
std::string rangeText(std::int64_t from, std::int64_t to) {
  return from == to ? "rock " + std::to_string(from) : "rocks " + std::to_string(from) + " to " + std::to_string(to);
}

// Reads and checks one folder's run data header.
bool readShard(const std::string& dir, Shard& s, std::string& error) {
  s.dir = dir;
  const fs::path data = fs::path(dir) / kRunDataName;
  std::error_code ec;
  // The checks go from the folder to its contents, so the message names the first thing that is
  // wrong. With ec, a path that cannot be looked at counts as "not a folder" instead of throwing.
  if (!fs::is_directory(dir, ec)) {
    error = dir + " is not a folder";
    return false;
  }
  if (!fs::is_regular_file(data, ec)) {
    error = dir + " is incomplete: it holds no " + std::string(kRunDataName) +
            " (not an --out folder of cragwend-run, or its run did not finish writing)";
    return false;
  }
  // Just the header is read here; merge opens the file again for the rocks once all shards have
  // passed the checks.
  std::ifstream in(data, std::ios::binary);
  std::string why;
  if (!readRunDataHeader(in, s.h, why)) {
    error = data.string() + " " + why;
    return false;
  }
  if (s.h.rocksDone < 1) {
    error = dir + " holds no rocks: its run was stopped before its first rock ended";
    return false;
  }
  // The presence of run.json is taken as the sign that the run finished writing; its contents are
  // not looked at.
  if (!fs::is_regular_file(fs::path(dir) / "run.json", ec)) {
    error = dir + " is incomplete: it holds no run.json (its run did not finish writing)";
    return false;
  }
  // In one shared sequence a rock's random numbers depend on the rocks dropped before it, so such
  // rocks could not match those of a single larger run.
  if (!s.h.perRockStreams) {
    error = dir + " was run without --threads: its rocks share one random sequence and are no shard of a larger run";
    return false;
  }
  return true;
}

// The shards are of one study: the same program, project, edits and seed.
bool sameStudy(const Shard& a, const Shard& b, std::string& error) {
  // Here a is the reference, the first folder given, and b the folder under test, so each message
  // names b as the one that differs.
  if (a.h.program != b.h.program) {
    error = b.dir + " was written by cragwend-run " + b.h.program + ", " + a.dir + " by " + a.h.program;
    return false;
  }
  if (a.h.fresh != b.h.fresh || a.h.projectSha256 != b.h.projectSha256 || a.h.hasCompanion != b.h.hasCompanion ||
      a.h.companionSha256 != b.h.companionSha256) {
    // Inside the outer condition, equal project hashes with neither side fresh leave the companion
    // as the sole difference, which gets a message of its own.
    if (a.h.projectSha256 == b.h.projectSha256 && !a.h.fresh && !b.h.fresh) {
      error = b.dir + " is a shard of the same project file as " + a.dir + " with another companion file (" +
              (b.h.hasCompanion ? "SHA-256 " + b.h.companionSha256 : std::string("none")) + ", not " +
              (a.h.hasCompanion ? "SHA-256 " + a.h.companionSha256 : std::string("none")) + ")";
      return false;
    }
    error = b.dir + " is a shard of another project than " + a.dir + " (project SHA-256 " +
            (b.h.fresh ? "none, a new project" : b.h.projectSha256) + ", not " +
            (a.h.fresh ? "none, a new project" : a.h.projectSha256) + ")";
    return false;
  }
  // Both fields are needed: a run without a seed stores 0 in seed, and seeded tells it from a run
  // with --seed 0.
  if (a.h.seeded != b.h.seeded || a.h.seed != b.h.seed) {
    auto seed = [](const RunDataHeader& h) { return h.seeded ? std::to_string(h.seed) : std::string("none"); };
    error = b.dir + " was run with seed " + seed(b.h) + ", " + a.dir + " with seed " + seed(a.h);
    return false;
  }
  // The rock count and the first rock of the command line are kept in header fields of their own,
  // not among the edits, so shards may differ in them and still pass.
  if (a.h.edits != b.h.edits || a.h.confirm != b.h.confirm) {
    error = b.dir + " was run with other edits of the project than " + a.dir;
    return false;
  }
  // An import edit names its file but does not hold the contents, so equal edits can still stand
  // for different profiles.
  if (a.h.profiles != b.h.profiles) {
    error = b.dir + " was run on another imported profile than " + a.dir + " (the file changed between the runs)";
    return false;
  }
  return true;
}

// Sorts the shards by their first rock; they must hold rocks 1..N, each once.
bool checkRanges(std::vector<Shard>& shards, std::int32_t& total, std::string& error) {
  // A stable sort keeps folders with the same first rock in the order given, so the overlap
  // message names the later one.
  std::stable_sort(shards.begin(), shards.end(),
                   [](const Shard& a, const Shard& b) { return a.h.firstRock < b.h.firstRock; });
  // next is the first rock not yet covered. Ranges 1 to 400 and 401 to 1000 move it from 1 to 401
  // to 1001, for a total of 1000; had the second begun at 402, rock 401 would be reported as
  // missing.
  std::int64_t next = 1;
  const Shard* previous = nullptr;
  for (const Shard& s : shards) {
    if (s.h.firstRock > next) {
      error = rangeText(next, s.h.firstRock - 1) + " are in none of the folders (" + s.dir + " starts at rock " +
              std::to_string(s.h.firstRock) + ")";
      return false;
    }
    if (s.h.firstRock < next) {
      // previous is null here when the very first shard starts below rock 1.
      error = s.dir + " holds " + rangeText(s.h.firstRock, s.h.lastRock()) + ", which overlap " +
              (previous ? "those of " + previous->dir : std::string("another folder's"));
      return false;
    }
    next = s.h.lastRock() + 1;
    previous = &s;
  }
  total = static_cast<std::int32_t>(next - 1);
  if (total < 1) {
    error = "the folders hold no rocks";
    return false;
  }
  return true;
}

// The project of the shards, set up as their runs set it up, for total
// rocks, from the files their run data keeps: nothing is read again.
bool setUpMergedProject(OpenProject& p, LogHost& host, const Shard& s, std::int32_t total, std::string& error) {
  Options o;
  o.fresh = s.h.fresh;
  o.project = s.h.project;
  o.confirm = s.h.confirm;
  o.quiet = true;
  o.rocks = std::to_string(total);
  // A set thread count stands for per-rock random streams, which is how the shards were run; rocks
  // above takes the total instead of the shard's own count.
  o.threads = 1;
  if (!editsFromTexts(s.h.edits, o.edits)) {
    error = s.dir + "/" + kRunDataName + " holds an edit this program does not know";
    return false;
  }
  RunInputs inputs;
  // Marks the bytes below as the inputs to use, so the original project and profile files need not
  // exist any more.
  inputs.stored = true;
  inputs.project = ProjectBytes{s.h.projectBytes, s.h.hasCompanion, s.h.companionBytes};
  inputs.profiles = s.h.profiles;
  if (setUpProject(p, o, host, inputs, error)) return true;
  error = "the project of " + s.dir + " cannot be set up again: " + error;
  return false;
}

// The record of the merged folder: that of one run of all the shards'
// rocks, which a rerun makes again (from the shards' files, kept in it).
RunRecord mergedRecord(const Shard& s, const MergeOptions& mo, std::int32_t total, const std::string& startTime,
                       double seconds) {
  // Two descriptions are built side by side: r.edits lists what was changed, and in.arguments is a
  // command line for one run of all the rocks. Like the arguments parseOptions records, it leaves
  // out --out.
  RunRecord r;
  r.version = programVersion();
  r.project = s.h.project;
  r.projectSha256 = s.h.projectSha256;
  // Without a seed the field stays unset, which is different from a seed of 0.
  if (s.h.seeded) r.seed = s.h.seed;
  r.rocksAsked = r.rocksDropped = total;
  r.streams = "per-rock";
  r.companionSha256 = s.h.companionSha256;
  std::vector<Edit> edits;
  // The result is not checked because setUpMergedProject has already converted the same texts of
  // the same shard.
  editsFromTexts(s.h.edits, edits);
  RunInputsRecord in;
  in.fresh = s.h.fresh;
  in.arguments.push_back(s.h.fresh ? "--new" : s.h.project);
  for (const Edit& e : edits) {
    r.edits.push_back(editOption(e));
    const char* option = e.kind == Edit::Kind::Set ? "--set" : e.kind == Edit::Kind::RockPolygon ? "--rock-polygon"
                                                                                                 : "--import-profile";
    in.arguments.insert(in.arguments.end(), {option, e.argument});
    // parseOptions gives one layer to every import, so the option repeated after each import
    // carries the same name.
    if (!e.layer.empty()) in.arguments.insert(in.arguments.end(), {"--layer", e.layer});
  }
  r.edits.push_back("--rocks " + std::to_string(total));
  if (s.h.confirm) r.edits.push_back("--confirm");
  if (s.h.confirm) in.arguments.push_back("--confirm");
  // --threads 1 is what gives each rock its own random stream; without it a rerun would draw all
  // rocks from one sequence and get other results.
  in.arguments.insert(in.arguments.end(), {"--rocks", std::to_string(total), "--threads", "1"});
  if (s.h.seeded) in.arguments.insert(in.arguments.end(), {"--seed", std::to_string(s.h.seed)});
  if (mo.keepTracks) in.arguments.insert(in.arguments.end(), {"--keep-tracks", std::to_string(*mo.keepTracks)});
  if (mo.trajectories) in.arguments.push_back("--trajectories");
  if (mo.pictures) in.arguments.insert(in.arguments.end(), {"--pictures", *mo.pictures});
  in.project = {s.h.project, s.h.projectBytes};
  in.hasCompanion = s.h.hasCompanion;
  in.companion = {s.h.project, s.h.companionBytes};
  for (const StoredFile& f : s.h.profiles) in.profiles.push_back({f.name, f.bytes});
  r.inputs = std::move(in);
  r.startTime = startTime;
  r.wallSeconds = seconds;
  return r;
}

int merge(const MergeOptions& mo) {
  const auto started = std::chrono::steady_clock::now();
  const std::string startTime = utcNowText();
  std::vector<Shard> shards(mo.shards.size());
  std::string error;
  for (size_t i = 0; i < shards.size(); ++i) {
    for (size_t j = 0; j < i; ++j) {
      std::error_code ec;
      // Compares the folders themselves, not their spelling, so "a" and "./a" are found to be the
      // same. A path that does not exist gives false here and is reported by readShard.
      if (fs::equivalent(mo.shards[i], mo.shards[j], ec)) return fail("merge: " + mo.shards[i] + " is given twice");
    }
    if (!readShard(mo.shards[i], shards[i], error)) return fail("merge: " + error);
    // Comparing with the first folder is enough, since shards that equal it in these fields equal
    // one another.
    if (i > 0 && !sameStudy(shards[0], shards[i], error)) return fail("merge: " + error);
  }
  std::int32_t total = 0;
  // From here on the shards are in rock order and shards[0] is the one that holds rock 1.
  if (!checkRanges(shards, total, error)) return fail("merge: " + error);
  OutputFolder folder;
  // Locked after the cheap checks of the input and before the long work, so that a folder in use
  // is refused early.
  if (!folder.lock(mo.outDir, error)) return fail("merge: --out: " + error);

  LogHost host;
  OpenProject p(&host);
  if (!setUpMergedProject(p, host, shards[0], total, error)) return fail("merge: " + error);
  const RunDataHeader& h = shards[0].h;
  // The seed and the animation box are set as dropRocks sets them for a run.
  if (h.seeded) p.record.setText(field::frmadvanced::txtseed, std::to_string(h.seed));
  p.record.setChecked(field::Form1::Check1, 1, false);
  if (!testCompleteness(p)) return fail("merge: the project of the shards is not complete");
  // The merge holds less than the files (their envelope cells pass through
  // it to the merged run data), but what it holds is not known before they
  // are read: refused before anything is read when even the files' size
  // and half again is not there.
  std::uintmax_t bytes = 0;
  // Run data of 4096 MB in all, for example, asks for 6144 MB of available memory.
  for (const Shard& s : shards) bytes += fs::file_size(fs::path(s.dir) / kRunDataName);
  const std::uint64_t available = memoryAvailable();
  if (bytes + bytes / 2 > available)
    return fail("merge: There is not enough memory to merge " + std::to_string(total) + " rocks: their run data takes " +
                std::to_string(bytes >> 20) + " MB, and " + std::to_string(available >> 20) +
                " MB are available; merge fewer shards at a time");
  // The merged run-data.bin takes every rock's envelope cells: spilled as read.
  p.results.envelopeSpillFolder = mo.outDir;
  // The run holds places for the tracks the merge keeps.
  p.run.keeptracks = mo.keepTracks.value_or(-1);
  RunOutcome out;
  MemoryBudget budget;
  // The spill folder and the number of kept tracks are set before this call, which prepares the
  // run from the project. On failure its text is in out.reason.
  if (!prepareRun(p, out.reason, 1, &budget)) return fail("merge: " + out.reason);
  // A value of -1 stands for no --keep-tracks; by the help text, 50000 rocks then keep the tracks
  // of the first 1000.
  const std::int64_t keep = lastKeptTrack(mo.keepTracks.value_or(-1), total);
  p.run.draws.seed = h.seeded ? h.seed : UniformRandom::kDefaultSeed;
  try {
    for (const Shard& s : shards) {
      std::ifstream in(fs::path(s.dir) / kRunDataName, std::ios::binary);
      // The header is read again to bring the stream to the rocks that follow it. firstRock - 1 is
      // the number of rocks already in the project: 400 for a shard that starts at rock 401.
      RunDataHeader again;
      if (!readRunDataHeader(in, again, error) || !readRunDataRocks(in, again, p, s.h.firstRock - 1, error, keep))
        return fail("merge: " + (fs::path(s.dir) / kRunDataName).string() + " " + error);
    }
    // No rock is dropped here, so the outcome a run would have reported is filled in by hand, with
    // the contact state reset, before finishRun summarises the rocks.
    p.run.contact = ContactState{};
    out.rocksDone = total;
    out.status = RunOutcome::Status::Completed;
    finishRun(p, out);
  } catch (const std::bad_alloc&) {
    return fail("merge: There is not enough memory to merge " + std::to_string(total) +
                " rocks; merge fewer shards at a time");
  }
  // Running out of memory can also be reported through the outcome instead of an exception, so
  // both ways are checked.
  if (out.reason == kNotEnoughMemory)
    return fail("merge: There is not enough memory to summarise " + std::to_string(total) + " rocks");

  // Taken before the files are written, as in a run, so the recorded time leaves the writing out.
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  // The first shard's header serves for the whole with its range widened: shards 1 to 400 and 401
  // to 1000 give firstRock 1 and rocksDone 1000.
  RunDataHeader merged = h;
  merged.firstRock = 1;
  merged.rocksAsked = merged.rocksDone = total;
  // Nobody looks at the run window's plot here; its picture is drawn
  // again for the file, and two drawings of a million outlines need not
  // be held at once.
  p.surfaces.Form1_Picture1.clear();
  try {
    if (!writeRunFiles(p, RunFiles{mo.outDir, &folder, mo.trajectories, mo.pictures},
                       mergedRecord(shards[0], mo, total, startTime, seconds), merged, error))
      return fail(error);
  } catch (const std::bad_alloc&) {
    return fail("There is not enough memory to write the results into " + mo.outDir +
                "; the folder keeps what it held before");
  }
  std::fputs(runReport(p, h.fresh ? "(new project)" : h.project, total).c_str(), stdout);
  std::printf("merged: %zu folders\noutput: %s\n", shards.size(), mo.outDir.c_str());
  return kDone;
}

}  // namespace

int mergeMain(int argc, char** argv) {
  MergeOptions o;
  std::string error;
  // A bad command line ends with a hint at the help, while failures inside merge print just their
  // message; the exit status is the same.
  if (!parseMergeOptions(argc, argv, o, error)) {
    std::fprintf(stderr, "cragwend-run: %s\nTry 'cragwend-run merge --help'.\n", error.c_str());
    return kUnusable;
  }
  if (o.help) {
    std::fputs(kMergeUsage, stdout);
    return kDone;
  }
  return merge(o);
}

}  // namespace cragwend::run

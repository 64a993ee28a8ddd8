// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of cragwend-run.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace cragwend::run {

// One edit of the project, applied in command-line order.
struct Edit {
  enum class Kind { Set, RockPolygon, ImportProfile };
  Kind kind;
  std::string argument;  // "WINDOW.FIELD=TEXT", "x1,y1 x2,y2 ..." or the profile's file
  std::string layer;     // ImportProfile: the drawing's layer, "" for its first polyline
};

struct Options {
  bool help = false;
  bool version = false;
  bool fresh = false;    // --new
  bool confirm = false;
  bool inspect = false;
  bool run = false;      // --run: drop rocks even when saving
  bool importOnly = false;  // --import-profile without a project: a new one, only imported
  bool checkTimestep = false;  // --check-timestep: the rocks again at half the time step
  bool quiet = false;    // set up for a merge or a rerun: the imports print nothing
  std::string project;   // PROJECT.rox
  std::optional<std::string> rocks;
  std::optional<std::uint64_t> seed;
  std::optional<int> threads;
  std::optional<std::int32_t> firstRock;  // --first-rock: the number of the run's first rock (a shard)
  std::optional<std::int32_t> keepTracks;  // --keep-tracks: full tracks of the first N rocks only
  std::string outDir;
  bool trajectories = false;  // --trajectories: trajectories.csv in the --out folder
  std::optional<std::string> pictures;  // --pictures none|all|LIST as given
  std::string saveFile;
  std::vector<Edit> edits;
  // The arguments as given, but --out and its folder: a run's record of its
  // command line, which a rerun parses again.
  std::vector<std::string> arguments;

  // Whether the rocks are dropped: always unless --inspect; when saving or
  // only importing a profile, only if a run is asked for with --run or --out.
  bool dropsRocks() const { return !inspect && ((saveFile.empty() && !importOnly) || run || !outDir.empty()); }
};

// Parses argv; false with the reason when the command line is unusable.
bool parseOptions(int argc, char** argv, Options& o, std::string& error);

extern const char* const kUsage;

// The number of rocks --rocks gives, 1..2147483647 (checked by parseOptions).
std::int32_t rocksAsked(const Options& o);

// cragwend-run merge: the folder to write and the shards' folders.
struct MergeOptions {
  bool help = false;
  std::string outDir;
  bool trajectories = false;
  std::optional<std::string> pictures;
  std::optional<std::int32_t> keepTracks;
  std::vector<std::string> shards;
};

// Parses the arguments after "merge"; false with the reason when unusable.
bool parseMergeOptions(int argc, char** argv, MergeOptions& o, std::string& error);

extern const char* const kMergeUsage;

}  // namespace cragwend::run

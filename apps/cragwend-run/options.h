// The command line of cragwend-run.
#pragma once

#include <cstdint>
#include <optional>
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
  std::string project;   // PROJECT.rox
  std::optional<std::string> rocks;
  std::optional<std::uint64_t> seed;
  std::optional<int> threads;
  std::string outDir;
  std::string saveFile;
  std::vector<Edit> edits;

  // Whether the rocks are dropped: always unless --inspect; when saving or
  // only importing a profile, only if a run is asked for with --run or --out.
  bool dropsRocks() const { return !inspect && ((saveFile.empty() && !importOnly) || run || !outDir.empty()); }
};

// Parses argv; false with the reason when the command line is unusable.
bool parseOptions(int argc, char** argv, Options& o, std::string& error);

extern const char* const kUsage;

}  // namespace cragwend::run

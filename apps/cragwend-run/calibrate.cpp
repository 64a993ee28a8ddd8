// SPDX-License-Identifier: GPL-3.0-or-later
// cragwend-run calibrate; see calibrate.h.
#include "calibrate.h"

#include <atomic>
#include <charconv>
#include <climits>
#include <filesystem>
#include <optional>
#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/file_io.h"
#include "calibration/calibrated_material.h"
#include "calibration/calibration.h"
#include "calibration/calibration_outputs.h"
#include "edits.h"
#include "files/project_files.h"
#include "materials/material_paths.h"
#include "merge.h"
#include "model/project.h"
#include "project_setup.h"
#include "results/results_export.h"
#include "run/open_project.h"
#include "run/random_seed.h"

namespace cragwend::run {

namespace {

// The defaults and exit statuses are repeated here by hand: calibrateMain sets the 200 runs of
// --budget and the thread count, and returns the statuses. A change there needs the same change in
// this text.
const char* const kCalibrateUsage =
    "Usage: cragwend-run calibrate PROJECT.rox [PROJECT.rox ...] --observed OBS.csv --space SPACE.json\n"
    "                              --rocks N --out DIR [--budget RUNS] [--seed S] [--threads T]\n"
    "                              [--save-material NAME] [--confirm]\n"
    "\n"
    "Searches the coefficients (and rock shapes) of SPACE.json for the sets whose\n"
    "simulated stop positions (and passages) match those observed in OBS.csv, and\n"
    "writes runs.csv, ranges.csv, calibration.json, cdf.svg and report.html into DIR.\n"
    "Several projects are profiles of one slope: OBS.csv names each row's project\n"
    "in a profile column, and the fit sums over them.\n"
    "\n"
    "  --observed OBS.csv        a row per observed block: x_stop_m, and optionally\n"
    "                            holdout (1: kept out of the fit), mass_kg, profile,\n"
    "                            and passage rows point_x_m with height_m,\n"
    "                            velocity_m_s and energy_kj\n"
    "  --space SPACE.json        the parameters to vary (a material's or regions'\n"
    "                            coefficient with its range) and candidate shapes\n"
    "  --rocks N                 rocks of every candidate on every profile\n"
    "  --out DIR                 the folder of the results\n"
    "  --budget RUNS             candidates to run in all (default 200)\n"
    "  --seed S                  seed of every candidate's rocks and of the sampling\n"
    "                            (default: the first project's Random seed)\n"
    "  --threads T               threads of each candidate's run (default: all\n"
    "                            processors); the results are the same for every T\n"
    "  --save-material NAME      keep the best set as material NAME of the user's\n"
    "                            material library, with its provenance\n"
    "  --confirm                 press OK in every editor of each project first\n"
    "\n"
    "Progress goes to standard error. SIGINT or SIGTERM stops the calibration after\n"
    "the run in progress; the runs done are written.\n"
    "Exit status: 0 done, 1 a project is not confirmed, 2 unusable input,\n"
    "3 stopped before the budget was spent (the runs done are written).\n";

// What the command line gave. The numbers are optional so that calibrateMain can tell an absent
// option from a given one and fill in its default. For the strings, empty means absent, so
// "--out=" counts as no folder.
struct CalibrateOptions {
  bool help = false;
  bool confirm = false;
  std::vector<std::string> projects;
  std::string observed, space, outDir, saveMaterial;
  std::optional<std::int32_t> rocks, budget, threads;
  std::optional<std::uint64_t> seed;
};

// Reads the whole of text as a T from lo to hi. Leading blanks, a plus sign or trailing characters
// are refused, and out is written only on success, so a refused value leaves the option as it was.
template <class T>
bool whole(const std::string& option, const std::string& text, T lo, T hi, std::optional<T>& out, std::string& error) {
  T v{};
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // Each test refuses something different: ec a number that T cannot hold, ptr a rest such as the
  // "x" of "12x", and the range a value such as 5000 for --threads, which parses but is above
  // 1024.
  if (ec == std::errc() && ptr == text.data() + text.size() && !text.empty() && v >= lo && v <= hi) {
    out = v;
    return true;
  }
  error = option + " needs a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) + ", not \"" +
          text + "\"";
  return false;
}

// Fills o from the arguments and then checks that the required ones are there. An option given
// twice keeps its last value, while project files add up in the order given. The final return
// reads error, so the caller must pass it in empty.
bool parseCalibrate(int argc, char** argv, CalibrateOptions& o, std::string& error) {
  for (int i = 0; i < argc; ++i) {
    std::string a = argv[i], value;
    // Only an argument that begins with "--" is split, and at its first "=": "--out=a=b" gives the
    // option "--out" with the value "a=b", while a project file named "a=b.rox" stays whole.
    const size_t eq = a.rfind("--", 0) == 0 ? a.find('=') : std::string::npos;
    bool inlineValue = eq != std::string::npos;
    if (inlineValue) {
      value = a.substr(eq + 1);
      a = a.substr(0, eq);
    }
    // Puts the option's value into value, from behind the "=" or else from the next argument. It
    // captures i by reference, so that stepping i here keeps the loop from reading the value again
    // as a project file.
    auto take = [&]() {
      if (inlineValue) return true;
      if (i + 1 >= argc) {
        error = a + " needs a value";
        return false;
      }
      value = argv[++i];
      return true;
    };
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--confirm") {
      o.confirm = true;
    } else if (a == "--observed" || a == "--space" || a == "--out" || a == "--save-material") {
      if (!take()) return false;
      (a == "--observed" ? o.observed : a == "--space" ? o.space : a == "--out" ? o.outDir : o.saveMaterial) = value;
    } else if (a == "--rocks") {
      if (!take() || !whole<std::int32_t>(a, value, 1, 2147483647, o.rocks, error)) return false;
    } else if (a == "--budget") {
      if (!take() || !whole<std::int32_t>(a, value, 1, 1000000, o.budget, error)) return false;
    } else if (a == "--threads") {
      if (!take() || !whole<std::int32_t>(a, value, 1, 1024, o.threads, error)) return false;
    } else if (a == "--seed") {
      if (!take() || !whole<std::uint64_t>(a, value, 0, UINT64_MAX, o.seed, error)) return false;
    } else if (a.rfind("-", 0) == 0) {
      // Known options were matched above, so whatever still begins with a dash ends here, a lone
      // "-" included. The value is already cut off: "--foo=3" is reported as "unknown option
      // --foo".
      error = "unknown option " + a;
      return false;
    } else {
      o.projects.push_back(a);
    }
  }
  // Help is answered before the required options are checked, so "--help" works alone. A bad
  // option still fails first, since the loop returns at once.
  if (o.help) return true;
  // One missing item is reported at a time, the first in this order.
  if (o.projects.empty()) error = "calibrate needs a project file (PROJECT.rox)";
  else if (o.observed.empty()) error = "calibrate needs --observed OBS.csv";
  else if (o.space.empty()) error = "calibrate needs --space SPACE.json";
  else if (!o.rocks) error = "calibrate needs --rocks N";
  else if (o.outDir.empty()) error = "calibrate needs --out DIR";
  return error.empty();
}

// Set by the signal handler and read by the progress callback in calibrateMain. It is at namespace
// scope because a handler is passed nothing but the signal's number.
std::atomic<bool> stopAsked{false};
// Does no more than set the flag, since little else may be done inside a signal handler; the
// printing and the stopping are left to the callback.
extern "C" void askStop(int) { stopAsked = true; }

// Reads one input file of at most limit bytes. On failure it puts the option and the path before
// the reason, so that the user sees which of the two files is meant.
bool readText(const std::string& option, const std::string& path, std::size_t limit, std::string& text,
              std::string& error) {
  if (readWholeFile(path, limit, text, error)) return true;
  error = option + " " + path + ": " + error;
  return false;
}

// Fixed four decimals, so 0.5 prints as "0.5000" and the D values of successive progress lines
// compare easily.
std::string dText(double d) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4f", d);
  return buf;
}

}  // namespace

int calibrateMain(int argc, char** argv) {
  CalibrateOptions o;
  std::string error;
  if (!parseCalibrate(argc, argv, o, error)) {
    std::fprintf(stderr, "cragwend-run: calibrate: %s\nTry 'cragwend-run calibrate --help'.\n", error.c_str());
    return kUnusable;
  }
  if (o.help) {
    std::fputs(kCalibrateUsage, stdout);
    return kDone;
  }
  std::string obsText, spaceText;
  // The second file is not read once the first has failed, so error holds the reason of the first
  // failure.
  if (!readText("--observed", o.observed, kMaxObservationsBytes, obsText, error) ||
      !readText("--space", o.space, kMaxSearchSpaceBytes, spaceText, error))
    return fail("calibrate: " + error);
  Observations obs;
  // Both readers return the reason as text, and an empty text means success.
  if (const std::string e = readObservations(obsText, obs); !e.empty()) return fail("calibrate: " + o.observed + ": " + e);
  SearchSpace space;
  if (const std::string e = readSearchSpace(spaceText, space); !e.empty()) return fail("calibrate: " + o.space + ": " + e);

  // Every project opened below is given a pointer to this host, so it is declared before inputs
  // and calibration and is destroyed after them.
  NullHost quiet;
  std::vector<CalibrationInput> inputs;
  std::optional<std::uint64_t> projectSeed;
  for (const std::string& file : o.projects) {
    auto p = std::make_unique<OpenProject>(&quiet);
    const Verdict v = openProject(*p, file);
    if (!v.done) return fail("calibrate: " + v.message.text);
    // This must come before the allConfirmed check, which would otherwise turn away the very
    // projects that --confirm is meant to confirm.
    if (o.confirm && !confirmAll(*p, error)) return fail("calibrate: " + file + ": " + error);
    if (!allConfirmed(*p)) {
      reportMissingData(*p, "calibrate: " + file);
      return kMissingData;
    }
    // inputs is empty only for the first project, so the seeds of later ones are not looked at.
    if (inputs.empty()) projectSeed = randomSeed(*p);
    inputs.push_back({file, std::move(p)});
  }
  MaterialLibraries libs;
  if (!loadMaterialLibraries(libs, error))
    std::fprintf(stderr, "cragwend-run: calibrate: the material library is left out: %s\n", error.c_str());

  CalibrationSettings settings;
  settings.rocks = *o.rocks;
  settings.budget = o.budget.value_or(200);
  // The --seed option wins, then the first project's seed, then the generator's default.
  settings.seed = o.seed ? *o.seed : projectSeed.value_or(UniformRandom::kDefaultSeed);
  // hardware_concurrency may return 0 when the count is not known, hence the lower bound of 1.
  settings.threads = o.threads ? *o.threads : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  // The folder is checked before the runs, so that none is lost to it.
  if (!checkResultsFolder(o.outDir, error)) return fail("calibrate: --out: " + error);
  Calibration calibration;
  // inputs, obs and space are moved away here and must not be read afterwards.
  if (!calibration.prepare(std::move(inputs), std::move(obs), std::move(space), settings, &libs, error))
    return fail("calibrate: " + error);

  // The handlers are installed only around the runs. While the inputs are being loaded, a signal
  // still has the effect it had when the program started.
  std::signal(SIGINT, askStop);
  std::signal(SIGTERM, askStop);
  const CalibrationResult result = calibration.run(
      [](const CalibrationProgress& pr) {
        // last and best are read without a null check, so every call of this callback needs a
        // finished candidate behind both.
        std::fprintf(stderr, "calibrate: run %d of %d: D %s%s; best D %s (run %d); %d accepted\n", pr.done,
                     pr.planned, dText(pr.last->ksD()).c_str(), pr.last->accepted ? " accepted" : "",
                     dText(pr.best->ksD()).c_str(), pr.best->run, pr.accepted);
        return !stopAsked.load();
      },
      error);
  // From here a signal has its default effect again, so it can end the program while the results
  // are being written.
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
  std::string writeError;
  // The files are written before error is looked at, so that the candidates finished before a
  // failure are kept. writeError is separate so that the reason from run is not overwritten.
  if (!writeCalibrationFiles(o.outDir, calibration, result, writeError)) return fail("calibrate: " + writeError);
  if (!error.empty()) return fail("calibrate: " + error + "; the " + std::to_string(result.candidates.size()) +
                                  " runs done before are written into " + o.outDir);

  std::fputs(rangesTable(calibration, result).c_str(), stdout);
  // Without a best candidate the line is left out, and the output folder is still named.
  if (const Candidate* best = result.bestCandidate())
    std::printf("best: run %d, D %s, %s; %d of %zu runs accepted\n", best->run, dText(best->ksD()).c_str(),
                best->accepted ? "accepted" : "not accepted", result.accepted, result.candidates.size());
  std::printf("output: %s\n", o.outDir.c_str());
  // The material is saved after the result files, so a failure here leaves those in place.
  if (!o.saveMaterial.empty()) {
    Material m;
    if (!calibratedMaterial(calibration, result, o.saveMaterial, todayText(), m, error) ||
        !saveCalibratedMaterial(m, userMaterialsPath(), libs, error))
      return fail("calibrate: --save-material " + o.saveMaterial + ": " + error);
    std::printf("material \"%s\" saved in %s\n", o.saveMaterial.c_str(), userMaterialsPath().c_str());
  }
  // Tested last, so a stopped calibration also prints its ranges and saves its material before it
  // returns kStopped.
  if (result.stopped) {
    std::fprintf(stderr, "cragwend-run: calibrate: stopped after %zu of %d runs; the runs done are written\n",
                 result.candidates.size(), result.runsPlanned);
    return kStopped;
  }
  return kDone;
}

}  // namespace cragwend::run

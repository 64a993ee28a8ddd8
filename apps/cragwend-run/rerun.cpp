// SPDX-License-Identifier: GPL-3.0-or-later
// Rerunning a folder's run; see rerun.h.
#include "rerun.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <set>

#include "base/file_io.h"
#include "merge.h"
#include "options.h"
#include "project_setup.h"
#include "results/run_record.h"

namespace cragwend::run {

namespace {

namespace fs = std::filesystem;

constexpr const char* kRerunUsage =
    "Usage: cragwend-run rerun DIR [--out NEW]\n"
    "\n"
    "Makes the run of the --out folder DIR again from DIR/run.json alone (the\n"
    "project file, its companion and the imported profiles are kept in it) and\n"
    "compares every table and picture with DIR's. The new files go to NEW, or\n"
    "to a folder beside DIR that is removed afterwards.\n"
    "Exit status: 0 every file matches, 3 some differ (named), 2 DIR cannot be rerun.\n";

// The files of a folder that a rerun compares: all but the record and the
// report, which hold the time of their run, and the folder's own hidden files.
std::set<std::string> comparedFiles(const fs::path& dir) {
  // A folder that cannot be opened gives an empty set, as the error code keeps the iterator from
  // throwing. Subfolders are left out, and the set keeps the names sorted for the report.
  std::set<std::string> out;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) {
    const std::string n = e.path().filename().string();
    if (n[0] != '.' && n != "run.json" && n != "report.html" && e.is_regular_file()) out.insert(n);
  }
  return out;
}

// The recorded arguments without those that write elsewhere than --out.
std::vector<std::string> rerunArguments(const std::vector<std::string>& recorded) {
  // "--save FILE" is two words, so the extra step skips its value as well; "--save=FILE" is one
  // and is simply not copied. From --save b.rox --rocks 50 there remains --rocks 50.
  std::vector<std::string> out;
  for (size_t i = 0; i < recorded.size(); ++i) {
    if (recorded[i] == "--save") ++i;
    else if (recorded[i].rfind("--save=", 0) != 0) out.push_back(recorded[i]);
  }
  return out;
}

// Compares byte by byte, without tolerance for numbers. A file of dir counts as differing when the
// rerun lacks it, when either copy cannot be read or when the contents are unequal; the second
// loop adds the files that only the rerun wrote.
int compare(const fs::path& dir, const fs::path& again) {
  const std::set<std::string> a = comparedFiles(dir), b = comparedFiles(again);
  std::vector<std::string> differ;
  for (const std::string& n : a) {
    std::string x, y, reason;
    if (!b.count(n) || !readWholeFile((dir / n).string(), SIZE_MAX, x, reason) ||
        !readWholeFile((again / n).string(), SIZE_MAX, y, reason) || x != y)
      differ.push_back(n);
  }
  for (const std::string& n : b)
    if (!a.count(n)) differ.push_back(n + " (only in the rerun)");
  if (differ.empty()) {
    std::printf("rerun: every file matches (%zu tables and pictures)\n", a.size());
    return kDone;
  }
  std::string names;
  for (const std::string& n : differ) names += (names.empty() ? "" : ", ") + n;
  std::printf("rerun: %zu of %zu files differ: %s\n", differ.size(), a.size(), names.c_str());
  return kDiffers;
}

}  // namespace

// argv[0] is already an argument here, not the program's name, hence the loop from 0. An --out
// with no word after it falls through to the unknown options.
int rerunMain(int argc, char** argv) {
  std::string dir, out;
  for (int i = 0; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::fputs(kRerunUsage, stdout);
      return kDone;
    }
    if (a == "--out" && i + 1 < argc) out = argv[++i];
    else if (a.rfind("-", 0) == 0) return fail("rerun: unknown option " + a + "\nTry 'cragwend-run rerun --help'.");
    else if (dir.empty()) dir = a;
    else return fail("rerun: give one folder, not " + dir + " and " + a);
  }
  if (dir.empty()) return fail("rerun needs the --out folder of the run to make again");
  std::string text, error;
  const std::string record = (fs::path(dir) / "run.json").string();
  if (!readWholeFile(record, std::size_t{1} << 30, text, error)) return fail("rerun: " + record + ": " + error);
  RunInputsRecord in;
  if (!readRunInputs(text, in, error)) return fail("rerun: " + record + " " + error);

  const bool scratch = out.empty();
  const fs::path given = fs::absolute(dir).lexically_normal();
  // A path given with a trailing slash, such as runs/a/, has an empty filename even after
  // normalising; the name a then comes from the parent path.
  const fs::path name = given.filename().empty() ? given.parent_path().filename() : given.filename();
  // The leading dot hides the scratch folder, and the process id keeps reruns going on at the same
  // time from sharing one.
  if (scratch)
    out = (given.parent_path() / ("." + name.string() + ".cragwend-rerun-" + std::to_string(::getpid()))).string();
  // The recorded arguments are parsed as a command line again, so the first word takes the place
  // of the program's name and the new --out comes last.
  std::vector<std::string> words{"cragwend-run"};
  for (const std::string& a : rerunArguments(in.arguments)) words.push_back(a);
  words.insert(words.end(), {"--out", out});
  // The pointers lead into the strings of words, so words must not grow or change between here and
  // the end of parseOptions.
  std::vector<char*> args;
  for (std::string& w : words) args.push_back(w.data());
  Options o;
  if (!parseOptions(static_cast<int>(args.size()), args.data(), o, error))
    return fail("rerun: the recorded command line cannot be read: " + error);
  o.outDir = out;
  // With stored set, setUpProject takes the project and the profiles from these bytes instead of
  // the disk. The profiles must keep the record's order and names, since importProfileEdit checks
  // both against the edits.
  RunInputs inputs;
  inputs.stored = true;
  inputs.project = ProjectBytes{in.project.bytes, in.hasCompanion, in.companion.bytes};
  for (const RecordedFile& f : in.profiles) inputs.profiles.push_back({f.name, f.bytes});
  const int status = runProject(o, inputs);
  // A status that does not lead to the comparison is returned as it is; otherwise the result of
  // compare replaces it.
  int result = status;
  if (status == kDone || status >= 128) result = compare(dir, out);
  // Removed whatever the outcome, also after a failed run. The error code keeps a failed removal
  // from throwing, and the exit status stays that of the rerun. A folder named with --out is kept.
  if (scratch) {
    std::error_code ec;
    fs::remove_all(out, ec);
  }
  return result;
}

}  // namespace cragwend::run

// SPDX-License-Identifier: GPL-3.0-or-later
// Command-line parsing of cragwend-run; see options.h.
#include "options.h"

#include <charconv>
#include <cstdint>
#include <string_view>

#include "results/results_export.h"

namespace cragwend::run {

// Turns the command lines of the runner and of its merge command into option structs, and holds
// their help texts. Both parsers split each argument through Argument and check numbers through
// wholeOption, so the two commands accept the same forms. parseOptions first records the
// arguments, then reads them one by one, and checks combinations last, because options may come in
// any order. A parser that returns false has put a message in error and may have filled the
// options in part, so callers use them only after true.
const char* const kUsage =
    "Usage: cragwend-run [options] PROJECT.rox\n"
    "       cragwend-run [options] --new\n"
    "       cragwend-run --import-profile FILE [--layer NAME] [options]\n"
    "       cragwend-run merge --out DIR SHARD_DIR...\n"
    "       cragwend-run calibrate PROJECT.rox... --observed OBS.csv --space SPACE.json\n"
    "                              --rocks N --out DIR [options] (see calibrate --help)\n"
    "       cragwend-run rerun DIR [--out NEW]\n"
    "\n"
    "Opens a project file (or starts from a new program's project), applies\n"
    "the edits in the order given, and drops the rocks. The rocks are not\n"
    "animated (the run window's \"Animate rock?\" is turned off for the run;\n"
    "the results are the same).\n"
    "\n"
    "Edits, applied in order:\n"
    "  --set WINDOW.FIELD=TEXT   set one field as typing or clicking would, e.g.\n"
    "                            'frmcoordinates.Text1(3)=50', 'frmrocktypes.text(1)=0.5',\n"
    "                            frmrocktypes.Optionbox1=1 (choose an option),\n"
    "                            'frmnets.netcheck(2)=1', 'frmnets.option075(2)=1',\n"
    "                            frmanalysispoints.nanalysis=2 (the count buttons)\n"
    "  --set LIST(N).MEMBER=VALUE edit the sources and rock types, e.g.\n"
    "                            'sources(1).points=20,75 40,62', 'sources(1).vx.sd=1.5',\n"
    "                            'rocks(2).size=mass', 'rocks(2).mass.kind=lognormal';\n"
    "                            sources=none and rocks=none remove them all\n"
    "  --rock-polygon \"x1,y1 x2,y2 x3,y3 ...\"\n"
    "                            draw a user-defined rock in the rock shape editor\n"
    "                            and close its loop\n"
    "  --import-profile FILE     write a surveyed profile into the slope editor's\n"
    "                            rows, unconfirmed: text of x and y (chainage and\n"
    "                            elevation) separated by commas, semicolons, tabs\n"
    "                            or blanks, with an optional header line, or the\n"
    "                            first polyline of a .dxf drawing; more than 50\n"
    "                            points are simplified and co-ordinates shifted\n"
    "                            into the editor's range. Prints the offset and the\n"
    "                            largest vertical difference. Without a project\n"
    "                            file it starts from a new project and drops no\n"
    "                            rocks unless --run or --out is given\n"
    "  --layer NAME              take the drawing's polyline on layer NAME\n"
    "Then:\n"
    "  --rocks N                 number of rocks, 1 to 2147483647 (the run window's\n"
    "                            NIT, which takes up to 32767; more are the runner's own)\n"
    "  --first-rock K            with --threads: number the rocks K, K+1, ...; their\n"
    "                            random streams are those of these rocks in one run\n"
    "                            of all rocks, so the run is a shard of it (merge)\n"
    "  --keep-tracks N           keep the full tracks (trajectories.csv, the paths\n"
    "                            of the pictures) of rocks 1 to N only, numbered as\n"
    "                            --first-rock numbers them; the tables hold every\n"
    "                            rock. Default: all when the last rock is 32767 or\n"
    "                            below, else the first 1000\n"
    "  --confirm                 press OK in every editor: slope, restitution,\n"
    "                            rolling and friction, rock shape, start position,\n"
    "                            analysis points, nets (and sources and rocks)\n"
    "  --save FILE               write the project; with --save the rocks are\n"
    "                            dropped only when --run or --out is given\n"
    "  --inspect                 print the gathered run state as JSON; no run\n"
    "  --seed N                  seed of the random generator, as the advanced\n"
    "                            options' Random seed (frmadvanced.txtseed)\n"
    "  --threads N               drop the rocks on N threads (each rock its own\n"
    "                            random stream; results differ from the one-thread run)\n"
    "  --out DIR                 write rocks.csv, the summary, run-out and design\n"
    "                            tables (design.csv, envelopes.csv, nets.csv,\n"
    "                            net_impacts.csv), the pictures and run.json into\n"
    "                            DIR; files of an earlier run there that this run\n"
    "                            does not write again are removed\n"
    "  --trajectories            with --out: also trajectories.csv, one row per\n"
    "                            stored step of every rock (large)\n"
    "  --pictures none|all|LIST  with --out: which pictures, LIST a comma-separated\n"
    "                            choice of runplot, runout, zones, histograms,\n"
    "                            envelopes (default all)\n"
    "                            Every --out folder also holds run-data.bin, the\n"
    "                            rocks and inputs that cragwend-run merge combines\n"
    "  --check-timestep          after the run, drop the same rocks again at half the\n"
    "                            time increment with the same seeds and Max Array\n"
    "                            Size doubled (at most 32765, the step index's\n"
    "                            limit), and compare every design value: with --out,\n"
    "                            timestep_check.csv and a section of report.html;\n"
    "                            warns where a 95th percentile moves by more than\n"
    "                            2 %. As the advanced options' \"Check the time step\n"
    "                            after the run\" (frmadvanced.chktimestep), which a\n"
    "                            project may have ticked\n"
    "  --run                     drop the rocks also when saving\n"
    "  --help                    show this text\n"
    "  --version                 show the version\n"
    "\n"
    "Ctrl-C, SIGTERM and SIGHUP stop the run: the rocks done are written to --out\n"
    "(run.json says it was stopped) and the exit status is 130, 143 or 129; a\n"
    "second signal ends at once. Without a terminal the progress is logged every\n"
    "few seconds.\n"
    "\n"
    "Exit status: 0 done, 1 the run is refused for missing data, 2 unusable input,\n"
    "not enough memory (the rocks finished are written) or a time-step check that\n"
    "could not be made, 128 + N stopped by signal N.\n";

namespace {

// Accepts the text only if all of it is a number that fits T: "12x", " 12", "+12", an empty text
// and a number too large for T are refused, and so is "-1" for an unsigned T. After "12x" value
// already holds 12 although the result is false, so callers that care pass a scratch variable.
template <class T>
bool parseWhole(std::string_view text, T& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end && !text.empty();
}

// The whole number of an option, low..high; false with the message saying
// what the option takes.
template <typename T>
bool wholeOption(const std::string& option, const std::string& text, T low, T high, T& value, std::string& error) {
  // Parsed into a local, so value changes only when the number is in range. For --threads 2000 the
  // message reads: --threads needs a whole number from 1 to 1024, not "2000". A number too large
  // for T gets the same message.
  T v{};
  if (parseWhole(text, v) && v >= low && v <= high) {
    value = v;
    return true;
  }
  error = option + " needs a whole number from " + std::to_string(low) + " to " + std::to_string(high) + ", not \"" +
          text + "\"";
  return false;
}

// One argument of the command line: its name, and the value it carries
// inline ("--out=DIR") or takes from the next argument ("--out DIR").
struct Argument {
  // Splits at the first "=", and only when the text starts with "--". "--set=sources(1).vx.sd=1.5"
  // gives the name "--set" and the value "sources(1).vx.sd=1.5", while a project file called
  // "a=b.rox" stays whole.
  explicit Argument(const std::string& raw) : name(raw) {
    const size_t eq = raw.rfind("--", 0) == 0 ? raw.find('=') : std::string::npos;
    if (eq == std::string::npos) return;
    value = raw.substr(eq + 1);
    name = raw.substr(0, eq);
    inlineValue = true;
  }
  // The value; false (with the message) when the command line ends first.
  bool take(int& i, int argc, char** argv, std::string& error) {
    // An inline value is used even when empty, so "--out=" does not reach for the next argument.
    if (inlineValue) return true;
    if (i + 1 >= argc) {
      error = name + " needs a value";
      return false;
    }
    // Moves the caller's loop index on, so the value is not read again as an argument. The next
    // argument is taken whatever it looks like: in "--save --run" the file name is "--run".
    value = argv[++i];
    return true;
  }
  std::string name, value;
  bool inlineValue = false;
};

// --pictures VALUE, checked: the choice is kept as given.
bool pictureOption(const std::string& value, std::optional<std::string>& pictures, std::string& error) {
  // The set serves only to check the names; the text itself is kept because merge puts it back on
  // a command line in its record.
  std::set<std::string> chosen;
  if (!parsePictureChoice(value, chosen, error)) {
    error = "--pictures: " + error;
    return false;
  }
  pictures = value;
  return true;
}

}  // namespace

bool parseOptions(int argc, char** argv, Options& o, std::string& error) {
  // Held until all arguments are read, since --layer may stand before or after its
  // --import-profile. When it is given more than once, the last one counts.
  std::string layer;
  // Records the arguments without the output folder, in both spellings: "--out d --rocks 5 p.rox"
  // leaves "--rocks 5 p.rox". If --out comes last, the extra step just ends this loop, and the
  // next one reports the missing value.
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--out") ++i;
    else if (a.rfind("--out=", 0) != 0) o.arguments.push_back(a);
  }
  for (int i = 1; i < argc; ++i) {
    Argument a(argv[i]);
    // Both are references into a, so what takeValue stores there is seen through value. It also
    // captures i by reference and moves the loop past a value it takes.
    const std::string& arg = a.name;
    std::string& value = a.value;
    auto takeValue = [&] { return a.take(i, argc, argv, error); };
    if (arg == "--help" || arg == "-h") {
      // Parsing goes on after --help and --version, so an unknown option later on the line is
      // still an error.
      o.help = true;
    } else if (arg == "--version") {
      o.version = true;
    } else if (arg == "--new") {
      o.fresh = true;
    } else if (arg == "--confirm") {
      o.confirm = true;
    } else if (arg == "--inspect") {
      o.inspect = true;
    } else if (arg == "--run") {
      o.run = true;
    } else if (arg == "--trajectories") {
      o.trajectories = true;
    } else if (arg == "--check-timestep") {
      o.checkTimestep = true;
    } else if (arg == "--pictures") {
      if (!takeValue() || !pictureOption(value, o.pictures, error)) return false;
    } else if (arg == "--set" || arg == "--rock-polygon") {
      if (!takeValue()) return false;
      // All kinds of edit go into one list, which keeps the order of the command line in which
      // they are to be applied. The layer stays empty here.
      o.edits.push_back({arg == "--set" ? Edit::Kind::Set : Edit::Kind::RockPolygon, value, {}});
    } else if (arg == "--import-profile" || arg == "--layer") {
      if (!takeValue()) return false;
      if (value.empty()) {
        error = arg + (arg == "--layer" ? " needs a layer name" : " needs a file name");
        return false;
      }
      if (arg == "--layer") layer = value;
      else o.edits.push_back({Edit::Kind::ImportProfile, value, {}});
    } else if (arg == "--rocks") {
      if (!takeValue()) return false;
      // n serves only for the range check; the text is what is kept, and rocksAsked reads the
      // number from it again.
      int n = 0;
      if (!wholeOption(arg, value, 1, INT32_MAX, n, error)) return false;
      o.rocks = value;
    } else if (arg == "--first-rock") {
      if (!takeValue()) return false;
      std::int32_t k = 0;
      if (!wholeOption<std::int32_t>(arg, value, 1, INT32_MAX, k, error)) return false;
      o.firstRock = k;
    } else if (arg == "--keep-tracks") {
      if (!takeValue()) return false;
      // 0 is a valid choice, to keep no tracks, and differs from leaving the option out, which
      // keeps the default number.
      std::int32_t n = 0;
      if (!wholeOption<std::int32_t>(arg, value, 0, INT32_MAX, n, error)) return false;
      o.keepTracks = n;
    } else if (arg == "--seed") {
      if (!takeValue()) return false;
      std::uint64_t seed = 0;
      // The type is spelled out because the literal 0 is an int and UINT64_MAX is not, so T could
      // not be deduced from the arguments.
      if (!wholeOption<std::uint64_t>(arg, value, 0, UINT64_MAX, seed, error)) return false;
      o.seed = seed;
    } else if (arg == "--threads") {
      if (!takeValue()) return false;
      int n = 0;
      if (!wholeOption(arg, value, 1, 1024, n, error)) return false;
      // Whether the option is given matters as well as its number: --threads 1 uses per-rock
      // random streams, while no --threads uses one sequence for all rocks.
      o.threads = n;
    } else if (arg == "--out" || arg == "--save") {
      if (!takeValue()) return false;
      // An empty outDir or saveFile means that the option was not given, so an empty name would be
      // silently ignored later.
      if (value.empty()) {
        error = arg + " needs a file or folder name";
        return false;
      }
      (arg == "--out" ? o.outDir : o.saveFile) = value;
    } else if (arg.rfind("-", 0) == 0 && arg != "-") {
      // Keeps a mistyped option from being taken for the project file. A lone "-" is let through
      // as a name.
      error = "unknown option " + arg;
      return false;
    } else if (!o.project.empty()) {
      error = "only one project file can be given (" + o.project + ", " + arg + ")";
      return false;
    } else {
      o.project = arg;
    }
  }
  // Help and version need no project, so they skip the checks of combinations below.
  if (o.help || o.version) return true;
  bool imports = false;
  // Every import gets the same layer, which may be empty; other edits are left as they are.
  for (Edit& e : o.edits) {
    if (e.kind != Edit::Kind::ImportProfile) continue;
    e.layer = layer;
    imports = true;
  }
  // A layer without an import would have no effect, so it is refused instead of dropped.
  if (!layer.empty() && !imports) {
    error = "--layer chooses the polyline of --import-profile; give --import-profile FILE.dxf";
    return false;
  }
  // An import without a project starts from a new one, and importOnly marks that --new was
  // implied. This has to come before the next two checks; otherwise the command line would be
  // refused for lack of a project.
  if (imports && !o.fresh && o.project.empty()) o.fresh = o.importOnly = true;
  // The line above sets fresh only when project is empty, so this can be reached only with an
  // explicit --new.
  if (o.fresh && !o.project.empty()) {
    error = "give either a project file or --new, not both";
    return false;
  }
  if (!o.fresh && o.project.empty()) {
    error = "no project file given (or --new for a new project)";
    return false;
  }
  // When both options are given without --out, the message names --trajectories.
  if (o.outDir.empty() && (o.trajectories || o.pictures)) {
    error = std::string(o.trajectories ? "--trajectories" : "--pictures") + " chooses files of --out; give --out DIR too";
    return false;
  }
  if (o.firstRock && !o.threads) {
    error = "--first-rock needs --threads: only per-rock random streams make a shard of a larger run";
    return false;
  }
  // The sum is made in 64 bits, as it can pass the 32-bit limit: first rock 2147483647 with
  // --rocks 1 is accepted, with --rocks 2 the last number would be 2147483648. Reading *o.rocks in
  // the message is valid because without --rocks the count is 1, and the sum then cannot exceed
  // the limit.
  if (o.firstRock && static_cast<std::int64_t>(*o.firstRock) + rocksAsked(o) - 1 > INT32_MAX) {
    error = "--first-rock " + std::to_string(*o.firstRock) + " with --rocks " + *o.rocks +
            " numbers rocks beyond 2147483647";
    return false;
  }
  // --inspect ends before the rocks are dropped, so options that ask for a run or its files
  // contradict it. --save is allowed, and the project is written first.
  if (o.inspect && (!o.outDir.empty() || o.run || o.checkTimestep)) {
    error = "--inspect does not drop rocks; it cannot be combined with --out, --run or --check-timestep";
    return false;
  }
  return true;
}

std::int32_t rocksAsked(const Options& o) {
  std::int32_t n = 1;
  // Without --rocks the answer is 1. The result of parseWhole is not checked because parseOptions
  // accepts just texts that are whole numbers from 1 up.
  if (o.rocks) parseWhole(*o.rocks, n);
  return n;
}

// The track limits given here repeat those in the help of the runner itself, so a change to the
// default has to be made in both texts.
const char* const kMergeUsage =
    "Usage: cragwend-run merge --out DIR [--trajectories] [--pictures LIST] [--keep-tracks N] SHARD_DIR...\n"
    "\n"
    "Combines the --out folders of shards of one study (the same project, edits\n"
    "and seed, run with --threads and --first-rock) into DIR: the same tables and\n"
    "pictures, byte for byte, as one run of all their rocks. The shards may be\n"
    "given in any order; together they must hold rocks 1 to N, each once.\n"
    "  --out DIR                 the folder of the merged results\n"
    "  --trajectories            also trajectories.csv\n"
    "  --pictures none|all|LIST  which pictures (default all)\n"
    "  --keep-tracks N           the tracks of the study's first N rocks (default: all\n"
    "                            of at most 32767 rocks, else 1000), as far as the\n"
    "                            shards kept them\n";

bool parseMergeOptions(int argc, char** argv, MergeOptions& o, std::string& error) {
  // Starts at 0, unlike parseOptions, because mergeMain is handed the arguments after "merge" with
  // no program name in front.
  for (int i = 0; i < argc; ++i) {
    Argument a(argv[i]);
    const std::string& arg = a.name;
    std::string& value = a.value;
    auto takeValue = [&] { return a.take(i, argc, argv, error); };
    if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--trajectories") {
      o.trajectories = true;
    } else if (arg == "--out") {
      if (!takeValue()) return false;
      // merge takes an empty folder name to mean that --out is missing, so it is refused here with
      // its own message.
      if (value.empty()) {
        error = "--out needs a folder name";
        return false;
      }
      o.outDir = value;
    } else if (arg == "--pictures") {
      if (!takeValue() || !pictureOption(value, o.pictures, error)) return false;
    } else if (arg == "--keep-tracks") {
      if (!takeValue()) return false;
      std::int32_t n = 0;
      // The same range as in parseOptions; an option left out stays unset, which merge passes on
      // as -1.
      if (!wholeOption<std::int32_t>(arg, value, 0, INT32_MAX, n, error)) return false;
      o.keepTracks = n;
    } else if (arg.rfind("-", 0) == 0 && arg != "-") {
      // Options of a plain run such as --seed or --rocks end up here too, since merge takes those
      // values from the shards.
      error = "unknown option of merge " + arg;
      return false;
    } else {
      // Any other argument is a shard folder. They are kept in the order given, and merge sorts
      // them by first rock later.
      o.shards.push_back(arg);
    }
  }
  // Lets --help work without --out and without folders.
  if (o.help) return true;
  if (o.outDir.empty()) {
    error = "merge needs --out DIR, the folder of the merged results";
    return false;
  }
  // One folder is enough here; whether the folders hold all rocks from 1 on is checked once their
  // headers are read.
  if (o.shards.empty()) {
    error = "merge needs the folders of the shards to combine";
    return false;
  }
  return true;
}

}  // namespace cragwend::run

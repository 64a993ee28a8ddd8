// SPDX-License-Identifier: GPL-3.0-or-later
// cragwend-run as scripts use it: exit statuses and messages, the files of
// --out, --inspect, the edits, and the example projects.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "files/project_writer.h"
#include "run/open_project.h"
#include "support/shell_run.h"

namespace cragwend {
namespace {

namespace fsys = std::filesystem;

// CRAGWEND_BINARY_DIR and CRAGWEND_SOURCE_DIR must expand to string literals, since the path is
// joined by literal concatenation. The program under test comes from the build tree, the example
// projects from the source tree.
const std::string kRunner = CRAGWEND_BINARY_DIR "/cragwend-run";
const fsys::path kExamples = fsys::path(CRAGWEND_SOURCE_DIR) / "examples";
// Two tests walk this list: one compares these files with what the script writes, the other runs
// them. An example missing here is covered by neither of the two.
const char* const kExampleFiles[] = {"disc.rox", "square.rox", "octagon.rox", "drawn-rock.rox",
                                     "nets-and-analysis.rox"};

using test::contents;
using test::shellQuoted;
using Outcome = test::ShellOutcome;

// The fixture gives each test a scratch folder, reached as dir_ or through path(), so files saved
// by one test are not input to another.
class Runner : public test::ScratchFolderTest {
 protected:
  Runner() : ScratchFolderTest("cragwend-runner") {}
  // Runs the built program as a separate process and hands back its status, stdout and stderr
  // apart. The tests rely on that split: reports and --inspect JSON are looked for in out,
  // refusals in err.
  Outcome run(const std::vector<std::string>& args) const { return runProgram(kRunner, args); }
};

// A final newline adds no empty entry: "a\nb\n" gives two lines, and empty text gives none. The
// exact row and record counts below depend on this.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

TEST_F(Runner, NewAndSaveWritesTheFreshProgramsRecordsWithoutARun) {
  const Outcome o = run({"--new", "--save", path("fresh.rox")});
  EXPECT_EQ(o.status, 0) << o.err;
  std::string expected, reason;
  // A default OpenProject written inside the test is the reference, so the expected text follows
  // the writer and need not be kept as a stored file.
  const OpenProject fresh;
  ASSERT_TRUE(writeProjectText(fresh, expected, reason));
  EXPECT_EQ(contents(path("fresh.rox")), expected);
  // Saving does not ask for complete data: the same --new without --save ends with status 1 and a
  // list of what is missing, as ExitStatusesAndMessages checks.
  EXPECT_EQ(o.err, "");
}

TEST_F(Runner, ExamplesAreRebuiltByTheirScript) {
  const std::string script = (kExamples / "make-examples.sh").string();
  // The script takes the runner and the folder to write to as its two arguments. All three paths
  // are quoted because std::system passes the line through a shell, which would split a path at a
  // space.
  const std::string command = shellQuoted(script) + " " + shellQuoted(kRunner) + " " + shellQuoted(dir_.string());
  ASSERT_EQ(std::system(command.c_str()), 0);
  // The comparison is of whole file contents, so a change to what the project writer puts out
  // fails here until the stored examples are written again.
  for (const char* name : kExampleFiles)
    EXPECT_EQ(contents(dir_ / name), contents(kExamples / name)) << name << " differs from what the script writes";
}

// Every example confirmed and run: one rocks.csv row per rock, whose final
// position is the last trajectory row of that rock.
TEST_F(Runner, EveryExampleRunsConfirmedAndWritesItsFiles) {
  for (const char* name : kExampleFiles) {
    const fsys::path out = dir_ / (std::string(name) + "-out");
    // --rocks 50 replaces the count stored in the project, so the same totals can be expected of
    // all five examples.
    const Outcome o = run({"--confirm", "--rocks", "50", "--out", out.string(), "--trajectories",
                           (kExamples / name).string()});
    ASSERT_EQ(o.status, 0) << name << ": " << o.err;
    EXPECT_NE(o.out.find("rocks dropped: 50 of 50"), std::string::npos) << o.out;
    EXPECT_EQ(o.err.find('\r'), std::string::npos);  // no line kept up to date off a terminal

    const auto rocks = lines(contents(out / "rocks.csv"));
    const auto steps = lines(contents(out / "trajectories.csv"));
    ASSERT_EQ(rocks.size(), 51u) << name;
    // The headers are compared whole because the loops below read columns by position. A column
    // put in before y_final_m or y_m would shift what they read.
    EXPECT_EQ(rocks[0], "rock,end,net,endmode,nsteps,time_s,x_final_m,y_final_m,max_ke_kj,max_bounce_m,source,"
                        "rock_type,scale,mass_kg,x0_m,y0_m,vx0_m_s,vy0_m_s,w0_rad_s");
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps[0], "rock,step,t_s,x_m,y_m,vx_m_s,vy_m_s,w_rad_s,vabs_m_s,ke_kj");
    // Starts at 1 for the header row of trajectories.csv; the loop over the rocks adds the rows
    // each rock should have.
    size_t expectedRows = 1;
    // Later rows of a rock overwrite earlier ones, which leaves its last position in file order.
    // The x and y texts are kept as printed.
    std::map<int, std::string> lastXY;
    for (size_t i = 1; i < steps.size(); ++i) {
      // The step and time columns are read just to get past them to x and y.
      std::istringstream row(steps[i]);
      std::string k, s, t, x, y;
      std::getline(row, k, ',');
      std::getline(row, s, ',');
      std::getline(row, t, ',');
      std::getline(row, x, ',');
      std::getline(row, y, ',');
      lastXY[std::stoi(k)] = x + "," + y;
    }
    for (size_t k = 1; k <= 50; ++k) {
      std::istringstream row(rocks[k]);
      std::string rock, end, net, endmode, nsteps, time, x, y;
      for (std::string* f : {&rock, &end, &net, &endmode, &nsteps, &time, &x, &y}) std::getline(row, *f, ',');
      // Positions are compared as text, so rocks.csv and trajectories.csv have to print the same
      // number with the same digits.
      const std::string final = x + "," + y;
      EXPECT_EQ(rock, std::to_string(k));
      EXPECT_TRUE(endmode == "4" || endmode == "5") << rocks[k];
      // Both directions are checked: a stopped or caught rock has endmode 4, and a rock with
      // another end has 5. The net column is filled exactly when the end is "caught".
      EXPECT_EQ(end == "stopped" || end == "caught", endmode == "4") << rocks[k];
      EXPECT_EQ(net.empty(), end != "caught") << rocks[k];
      const int n = std::stoi(nsteps);
      // A rock of n steps has n + 1 rows, its start included: nsteps 3 adds 4 rows. With nsteps -1
      // the sum is 0, so such a rock adds none.
      expectedRows += static_cast<size_t>(n + 1);
      // A rock without trajectory rows has no entry in lastXY; looking it up would insert an empty
      // string and fail the comparison.
      if (n >= 0) {
        EXPECT_EQ(final, lastXY[static_cast<int>(k)]) << name << " rock " << k;
      }
    }
    // The total shows rows that are missing or surplus in the middle of a trajectory, which the
    // comparison of last positions cannot notice.
    EXPECT_EQ(steps.size(), expectedRows) << name;
    EXPECT_TRUE(fsys::exists(out / "summary.csv"));
  }
}

TEST_F(Runner, SeedChoosesTheRandomSequence) {
  const std::string example = (kExamples / "disc.rox").string();
  // The first element names std::pair because the type of the list is deduced from it; the bare
  // braces after it have no type of their own. Folders a and b share seed 42, c differs in the
  // seed alone.
  for (auto [folder, seed] : {std::pair{"a", "42"}, {"b", "42"}, {"c", "43"}})
    ASSERT_EQ(run({"--seed", seed, "--rocks", "5", "--out", path(folder), "--trajectories", example}).status, 0);
  const std::string a = contents(dir_ / "a" / "trajectories.csv");
  EXPECT_EQ(a, contents(dir_ / "b" / "trajectories.csv"));
  EXPECT_NE(a, contents(dir_ / "c" / "trajectories.csv"));
}

// run.json records the run; a second run into the folder removes the
// files of the first that it does not write, and keeps the user's own.
TEST_F(Runner, TheOutputFolderHoldsOneRunAndItsRecord) {
  const fsys::path example = kExamples / "nets-and-analysis.rox";
  const fsys::path out = dir_ / "record";
  const Outcome first = run({"--rocks", "4", "--seed", "9", "--threads", "2", "--set", "frmadvanced.Text12=3000",
                             "--trajectories", "--out", out.string(), example.string()});
  ASSERT_EQ(first.status, 0) << first.err;
  const auto j = nlohmann::json::parse(contents(out / "run.json"));
  EXPECT_EQ(j["program"], "cragwend");
  EXPECT_FALSE(j["version"].get<std::string>().empty());
  EXPECT_EQ(j["project"], example.string());
  // A SHA-256 digest is 32 bytes, hence 64 hexadecimal digits.
  EXPECT_EQ(j["project_sha256"].get<std::string>().size(), 64u);
  EXPECT_EQ(j["seed"], 9);
  EXPECT_EQ(j["threads"], 2);
  EXPECT_EQ(j["rocks"], 4);
  EXPECT_EQ(j["rocks_dropped"], 4);
  // The edits are not listed in command line order: --rocks was given first but stands after the
  // --set. --seed and --threads are absent here and appear under their own keys.
  EXPECT_EQ(j["edits"], nlohmann::json::array({"--set frmadvanced.Text12=3000", "--rocks 4"}));
  EXPECT_EQ(j["start_time"].get<std::string>().size(), 20u);  // 2026-12-20T10:22:50Z
  EXPECT_GE(j["wall_time_s"].get<double>(), 0);
  // How the four rocks end is left open; what must hold is that the counts over all ends add up to
  // the rocks dropped.
  int ends = 0;
  for (const auto& [key, count] : j["ends"].items()) ends += count.get<int>();
  EXPECT_EQ(ends, 4);
  // The project has two nets, which the --inspect test reads as nnets.
  EXPECT_EQ(j["caught_by_net"].size(), 2u);
  EXPECT_TRUE(fsys::exists(out / "histogram_ke_3.svg"));
  EXPECT_TRUE(fsys::exists(out / "trajectories.csv"));

  // The temporary stream is closed at the end of the statement, so the note is on disk before the
  // second run starts.
  std::ofstream(out / "my-notes.txt") << "keep";
  // This run leaves out --trajectories, cuts the analysis points from three to one and names just
  // two kinds of picture, so that several files of the first run have no successor.
  const Outcome second = run({"--rocks", "2", "--set", "frmanalysispoints.nanalysis=1", "--pictures", "runplot,histograms",
                              "--out", out.string(), example.string()});
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_TRUE(fsys::exists(out / "my-notes.txt"));
  EXPECT_TRUE(fsys::exists(out / "runplot.svg"));
  // The reasons differ: trajectories.csv was not asked for, histograms 2 and 3 belong to analysis
  // points no longer in use, and the last two pictures are not among those named.
  for (const char* gone : {"trajectories.csv", "histogram_ke_2.svg", "histogram_ke_3.svg", "runout.svg", "zone_max.svg"})
    EXPECT_FALSE(fsys::exists(out / gone)) << gone;
  EXPECT_EQ(nlohmann::json::parse(contents(out / "run.json"))["rocks"], 2);
}

TEST_F(Runner, OutputChoicesNeedAUsableFolder) {
  const std::string example = (kExamples / "disc.rox").string();
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // The first two cases lack --out. The third has it, so what is refused there is the picture name
  // itself.
  const Case cases[] = {
      {{"--trajectories", example}, "--trajectories chooses files of --out"},
      {{"--pictures", "all", example}, "--pictures chooses files of --out"},
      {{"--pictures", "zone", "--out", path("p"), example}, "unknown picture \"zone\""},
  };
  for (const Case& c : cases) {
    const Outcome o = run(c.args);
    EXPECT_EQ(o.status, 2) << c.message;
    EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
  }
  // A file where the folder should be: refused before any rock is dropped.
  std::ofstream(path("blocked")) << "x";
  const Outcome blocked = run({"--rocks", "2", "--out", path("blocked"), example});
  EXPECT_EQ(blocked.status, 2);
  EXPECT_NE(blocked.err.find("--out: Cannot create the folder"), std::string::npos) << blocked.err;
  EXPECT_EQ(blocked.out, "");  // no report: no run

  const Outcome none = run({"--rocks", "2", "--pictures", "none", "--out", path("tables"), example});
  ASSERT_EQ(none.status, 0) << none.err;
  // directory_iterator throws when the folder does not exist, so the loop also fails if the run
  // made no folder.
  for (const auto& entry : fsys::directory_iterator(path("tables"))) EXPECT_NE(entry.path().extension(), ".svg");
}

TEST_F(Runner, InspectPrintsTheGatheredRunStateAndDoesNotRun) {
  const Outcome o = run({"--inspect", "--rocks", "12", (kExamples / "nets-and-analysis.rox").string()});
  ASSERT_EQ(o.status, 0) << o.err;
  // parse throws on surrounding text, so stdout has to be one JSON document and nothing else.
  const auto j = nlohmann::json::parse(o.out);
  for (const char* key : {"datastatus", "nslopepoints", "xslope", "yslope", "segangle", "seglength", "rocktype",
                          "nrockpoints", "xrock", "yrock", "rockarea", "rockmass", "rockinertia", "vertexradius",
                          "nnets", "netcapacity", "nanalysis", "xanalysis", "dt", "maxarray", "nit"})
    EXPECT_TRUE(j.contains(key)) << key;
  EXPECT_EQ(j["datastatus"], nlohmann::json::array({10, 10, 10, 10, 10, 10, 10}));
  EXPECT_EQ(j["nslopepoints"], 10);
  EXPECT_EQ(j["xslope"].size(), 10u);
  // Ten slope points bound nine segments.
  EXPECT_EQ(j["segangle"].size(), 9u);
  EXPECT_EQ(j["rocktype"], 3);
  EXPECT_EQ(j["nrockpoints"], 21);
  EXPECT_EQ(j["nnets"], 2);
  EXPECT_EQ(j["netcapacity"], nlohmann::json::array({750000, 300000}));
  EXPECT_EQ(j["nanalysis"], 3);  // the file's count is kept on opening
  EXPECT_EQ(j["xanalysis"], nlohmann::json::array({50.0, 100.0, 150.0}));
  EXPECT_EQ(j["dt"], 0.01);
  // The 12 comes from --rocks, which sets the same value that gathering reports as nit.
  EXPECT_EQ(j["nit"], 12);
  EXPECT_GT(j["rockarea"].get<double>(), 0.4);  // taken again from the loaded polygon
}

TEST_F(Runner, SetActsAsTypingOrClicking) {
  // Fields count from 1, the gathered arrays from 0. Net 4 is the one net switched on, so
  // netcapacity has a single entry and not four. Text1(3) becomes xslope[2], and ".5e2" is read as
  // 50.
  const Outcome o = run({"--new", "--set", "frmrocktypes.Optionbox7=1", "--set", "frmnets.option150(4)=1",
                         "--set", "frmnets.netcheck(4)=1", "--set", "frmanalysispoints.nanalysis=2",
                         "--set", "frmanalysispoints.Text1(1)=70", "--set", "frmcoordinates.Text1(3)=.5e2",
                         "--inspect"});
  ASSERT_EQ(o.status, 0) << o.err;
  const auto j = nlohmann::json::parse(o.out);
  EXPECT_EQ(j["rocktype"], 7);
  EXPECT_EQ(j["netcapacity"], nlohmann::json::array({1500000}));  // the preset filled the capacity
  EXPECT_EQ(j["xanalysis"], nlohmann::json::array({70.0, 0.0}));
  EXPECT_EQ(j["xslope"][2], 50.0);
}

TEST_F(Runner, RockPolygonIsDrawnWithTheEditorsRefusals) {
  std::string many;
  // Builds "0,0 1,1 2,0 " and so on up to "28,0 ": 29 vertices in a zigzag. The trailing space
  // matters, because a case below appends one more vertex to this text.
  for (int i = 0; i < 29; ++i) many += std::to_string(i) + "," + std::to_string(i % 2) + " ";
  const Outcome full = run({"--new", "--rock-polygon", many, "--save", path("drawn.rox")});
  EXPECT_EQ(full.status, 0) << full.err;
  // Reaching 29 vertices is a notice on stderr, not a refusal: the status stays 0 and the project
  // is saved.
  EXPECT_NE(full.err.find("Only one more point may be added"), std::string::npos) << full.err;
  const auto records = lines(contents(path("drawn.rox")));
  EXPECT_EQ(records.size(), 212u + 1 + 30);  // loop state, then 29 vertices and the closing entry

  struct Case {
    std::string vertices;
    const char* message;
  };
  // Below three vertices there is no shape to close. The second case offers a 30th vertex, one
  // past the limit, since the closing entry takes the last of the 30 places.
  const Case refused[] = {
      {"1,1 2,1", "cannot close shapes defined 2 points or less"},
      {many + "40,1", "You have reached the maximum allowable number of points1"},
      {"1,1 2,x", "\"2,x\" is not a vertex x,y"},
  };
  for (const Case& c : refused) {
    const Outcome o = run({"--new", "--rock-polygon", c.vertices});
    EXPECT_EQ(o.status, 2);
    EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
  }
}

TEST_F(Runner, ExitStatusesAndMessages) {
  // Used by the --save case below: a directory at the target path makes the save fail.
  fsys::create_directory(dir_ / "folder");
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* message;
  };
  const std::string disc = (kExamples / "disc.rox").string();
  // Status 1 stands for a project whose data is incomplete, here the plain --new. The other cases
  // expect 2, for a command line, edit, confirmation or file that is refused.
  const Case cases[] = {
      {{"--new"}, 1, "the following data is missing or needs to be rechecked\n  [ ] Slope Co-ordinate Data\n"
                     "  [ ] Co-efficient of restitution Data\n  [ ] Co-efficient of sliding and friction Data\n"},
      {{"--new", "--set", "frmadvanced.Text9=0.02", "--confirm"}, 2,
       "the rock shape could not be confirmed: No rock type has been selected"},
      {{"--new", "--set", "frmstartposition.Text5=500", "--set", "frmrocktypes.Optionbox1=1", "--set",
        "frmrocktypes.text(1)=1", "--confirm"},
       2, "the start position could not be confirmed: The rock is outside the allowable boundary"},
      {{path("none.rox")}, 2, "The file could not be opened: "},
      {{"--new", "--set", "frmnets.nosuch(1)=1"}, 2, "there is no field frmnets.nosuch"},
      {{"--new", "--set", "frmnets.netcheck(11)=1"}, 2, "frmnets.netcheck needs an index from 1 to 10"},
      {{"--new", "--set", "frmnets.netcheck(1)=yes"}, 2, "is a check box"},
      {{"--new", "--set", "frmrocktypes.Optionbox3=0"}, 2, "is an option: 1 chooses it"},
      {{"--new", "--set", "frmanalysispoints.nanalysis=6"}, 2, "from 0 to 5"},
      {{"--new", "--set", "Text1=3"}, 2, "is not WINDOW.FIELD=TEXT"},
      {{"--rocks", "0", disc}, 2, "--rocks needs a whole number from 1 to 2147483647"},
      {{"--frobnicate", disc}, 2, "unknown option --frobnicate"},
      {{}, 2, "no project file given"},
      {{"--new", disc}, 2, "either a project file or --new"},
      {{"--new", "--save", path("folder")}, 2, "The file could not be saved: "},
      {{"--new", "--set", "frmrocktypes.Optionbox1=1", "--confirm"}, 2,
       "the rock shape could not be confirmed: The rock shape must have a non-zero area"},
  };
  for (const Case& c : cases) {
    const Outcome o = run(c.args);
    // Joins the arguments for the failure text, as many cases differ in a single --set.
    std::string shown;
    for (const auto& a : c.args) shown += a + " ";
    EXPECT_EQ(o.status, c.status) << shown << "\n" << o.err;
    EXPECT_NE(o.err.find(c.message), std::string::npos) << shown << "\n" << o.err;
  }
  const Outcome help = run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Usage: cragwend-run"), std::string::npos);
}

TEST_F(Runner, RefusedRunReportsTheReasonWithStatus2) {
  // NIT 0 passes the completeness test but leaves nothing to drop.
  const Outcome o = run({"--set", "Form1.Text24=0", (kExamples / "disc.rox").string()});
  EXPECT_EQ(o.status, 2);
  EXPECT_NE(o.err.find("the run was abandoned: NIT is below 1"), std::string::npos) << o.err;
}

// On a confirmed project an edit is checked as the editor's OK would check
// it, and a value gathering cannot use stops the run before it starts:
// exit 2 with the message, and no output folder.
TEST_F(Runner, EditsAndGatheringRefuseWhatTheEditorsWould) {
  const std::string disc = (kExamples / "disc.rox").string();
  struct Case {
    std::string set;
    const char* message;
  };
  // The 1e20 velocities fit a single-precision number, but their square, 1e40, is beyond its limit
  // of about 3.4e38; hence the message speaks of the kinetic energy and not of the velocity.
  const Case cases[] = {
      {"frmcoefficients.Text1(1)=1.6", "--set frmcoefficients.Text1(1)=1.6: The value of en must lie between 0 and 1"},
      {"frmcoefficients.Text1(1)=0,6",
       "--set frmcoefficients.Text1(1)=0,6: The value of en must lie between 0 and 1\n"
       "Restitution Co-efficients, region 1, \"en\": \"0,6\" is not a number\n"
       "Use a point as the decimal separator"},
      {"frmcoefficients.Text1(1)=abc", "region 1, \"en\": \"abc\" is not a number"},
      {"frmcoefficients2.text6(2)=12abc", "region 2, \"Dev. +/- of Friction\": \"12abc\" is not a number"},
      {"frmadvanced.Text9=0,01", "\"Time Increment\": \"0,01\" is not a number"},
      {"frmstartposition.Text6=10", "The rock is outside the allowable boundary"},
      {"frmcoordinates.Text2(3)=75", "The rock must start above the slope surface"},  // the slope now over the start
      {"frmstartposition.Text7=1e20",
       "Starting position and velocities, \"Horizontal Velocity m/s\": \"1e20\" gives the rock a kinetic energy "
       "too large to be used"},
      {"frmstartposition.Text10=1e20", "\"Angular Velocity rad/s\": \"1e20\" gives the rock a kinetic energy"},
      {"frmnets.ynettopco(1)=-1e300", "Cragwend Nets, net 1, \"Top of Net y (m)\": \"-1e300\" is too large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    const std::string folder = path("out");
    // The net case first switches net 1 on, so that its coordinates count. rfind with position 0
    // matches at the start of the text alone.
    const std::vector<std::string> extra =
        c.set.rfind("frmnets", 0) == 0 ? std::vector<std::string>{"--set", "frmnets.netcheck(1)=1"}
                                       : std::vector<std::string>{};
    std::vector<std::string> args = extra;
    for (const std::string& a : {std::string("--set"), c.set, std::string("--out"), folder, disc}) args.push_back(a);
    const Outcome o = run(args);
    EXPECT_EQ(o.status, 2) << o.err;
    EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
    EXPECT_FALSE(fsys::exists(dir_ / "out" / "trajectories.csv"));
    // A value too large must not show up in the report as an infinity or NaN. Just stdout is
    // searched.
    for (const char* word : {"inf", "nan", "Infinity", "NaN"})
      EXPECT_EQ(o.out.find(word), std::string::npos) << word;
  }
  // An analysis point beyond the single range, on a project whose
  // analysis points are then confirmed again.
  const Outcome far = run({"--set", "frmanalysispoints.nanalysis=1", "--set", "frmanalysispoints.Text1(1)=1e39",
                           "--confirm", disc});
  EXPECT_EQ(far.status, 2);
  EXPECT_NE(far.err.find("Analysis Points, analysis point 1, \"x Co-ordinate (m)\": \"1e39\" is too large"),
            std::string::npos)
      << far.err;
}

// A file cut inside its last record is refused, not read as a shorter
// number ("Max Array Size" 5 instead of 5000).
TEST_F(Runner, AFileCutInsideItsLastRecordIsRefused) {
  const std::string whole = contents(kExamples / "square.rox");
  const std::string cut = path("cut.rox");
  // Binary mode keeps line ends as they are, so the copy is exactly three bytes shorter than the
  // example.
  std::ofstream(cut, std::ios::binary) << whole.substr(0, whole.size() - 3);
  const Outcome o = run({"--inspect", cut});
  EXPECT_EQ(o.status, 2);
  EXPECT_NE(o.err.find("the file ends inside its last record"), std::string::npos) << o.err;
}

}  // namespace
}  // namespace cragwend

// SPDX-License-Identifier: GPL-3.0-or-later
// Studies of many rocks with cragwend-run: shards (--first-rock) merged into
// the results of one run of all their rocks, the merge's refusals, runs
// beyond the run window's 16-bit NIT, and shards run by GNU parallel.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "support/shell_run.h"

namespace cragwend {
namespace {

namespace fsys = std::filesystem;

// The tests run cragwend-run many times as a separate process, each run into its own named folder,
// and then compare the folders. shard() makes one part of a study from the project's arguments, a
// first rock and a count of rocks; a merge joins such folders, and expectSameTables() holds the
// outcome against an undivided run. Those undivided runs also use --threads, as do the shards,
// since the merge refuses a folder made without it.
const std::string kRunner = CRAGWEND_BINARY_DIR "/cragwend-run";
const fsys::path kExamples = fsys::path(CRAGWEND_SOURCE_DIR) / "examples";

using test::contents;
using Outcome = test::ShellOutcome;

using Args = std::vector<std::string>;

// The left operand is taken by value, so constant lists such as kSourcesAndRocks can be extended
// without being changed. The order of the arguments is kept, each option staying next to its
// value.
Args operator+(Args a, const Args& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A project with two sources and two rock types of other shapes (a disc and
// a square of lognormal scale), seeded.
const Args kSourcesAndRocks = {
    "--set", "sources(1).points=20,75 40,62", "--set", "sources(1).share=70", "--set", "sources(1).vx.kind=normal",
    "--set", "sources(1).vx.mean=1", "--set", "sources(1).vx.sd=0.5", "--set", "sources(1).vx.min=0",
    "--set", "sources(1).vx.max=3", "--set", "sources(2).points=15,78", "--set", "sources(2).share=30",
    "--set", "rocks(1).shape=1", "--set", "rocks(1).a=0.4", "--set", "rocks(1).share=50",
    "--set", "rocks(2).shape=7", "--set", "rocks(2).b=0.8", "--set", "rocks(2).share=50",
    "--set", "rocks(2).size=scale", "--set", "rocks(2).scale.kind=lognormal", "--set", "rocks(2).scale.mean=1",
    "--set", "rocks(2).scale.sd=0.3", "--set", "rocks(2).scale.min=0.3", "--confirm", "--seed", "7"};

// run() hands back the outcome unchecked because a refusal is often the result wanted, while
// shard() expects success.
class Shards : public test::ScratchFolderTest {
 protected:
  Shards() : ScratchFolderTest("cragwend-shards") {}
  Outcome run(const Args& args) const { return runProgram(kRunner, args); }

  // Rocks first..first + rocks - 1 of the project into folder name.
  void shard(const Args& project, int first, int rocks, int threads, const std::string& name,
             const Args& more = {}) const {
    // A first rock of 13 with 12 rocks covers 13 to 24. A failed assertion leaves only this
    // helper, not the calling test, which goes on with the failure recorded; the folder's name in
    // the message tells which shard it was.
    const Outcome o = run(project + Args{"--rocks", std::to_string(rocks), "--threads", std::to_string(threads),
                                          "--first-rock", std::to_string(first), "--out", path(name)} + more);
    ASSERT_EQ(o.status, 0) << name << ": " << o.err;
  }
};

// Every file of a one-run folder is in the other, byte for byte; run.json
// and report.html hold times and paths and are left out.
void expectSameTables(const fsys::path& one, const fsys::path& merged) {
  // Comparing the two sets of names finds a file that either folder lacks, which the loop over one
  // folder's names alone would not.
  std::set<std::string> names, mergedNames;
  for (const auto& e : fsys::directory_iterator(one)) names.insert(e.path().filename().string());
  for (const auto& e : fsys::directory_iterator(merged)) mergedNames.insert(e.path().filename().string());
  EXPECT_EQ(names, mergedNames);
  // Two empty folders would have equal names, so these three files must be there for the
  // comparison to mean anything.
  EXPECT_TRUE(names.count("rocks.csv") && names.count("design.csv") && names.count("runplot.svg"));
  for (const std::string& n : names) {
    if (n == "run.json" || n == "report.html") continue;
    // Comparing inside EXPECT_TRUE makes a failure print the file's name and the two folders;
    // EXPECT_EQ would print the whole contents.
    EXPECT_TRUE(contents(one / n) == contents(merged / n)) << n << " differs between " << one << " and " << merged;
  }
}

TEST_F(Shards, ThreeShardsMergedInAnyOrderEqualOneRunOfAllTheirRocks) {
  struct Case {
    const char* what;
    Args project;
  };
  const Case cases[] = {
      {"nets and analysis points", {(kExamples / "nets-and-analysis.rox").string()}},
      {"sources and rock types", Args{(kExamples / "disc.rox").string()} + kSourcesAndRocks},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both projects use the same folder names, so the folder is emptied first and no shard of the
    // first project can reach the second's merge.
    fsys::remove_all(dir_);
    fsys::create_directories(dir_);
    // The merge below is given --trajectories as well; otherwise trajectories.csv would be in one
    // folder only and the names would differ.
    const Outcome all =
        run(c.project + Args{"--rocks", "36", "--threads", "4", "--trajectories", "--out", path("all")});
    ASSERT_EQ(all.status, 0) << all.err;
    // The shards use 3, 1 and 2 threads against 4 for the whole run, so the comparison also shows
    // that the thread count leaves the tables alone.
    shard(c.project, 1, 12, 3, "a");
    shard(c.project, 13, 12, 1, "b");
    shard(c.project, 25, 12, 2, "c");
    // A shard numbers its rocks as the study does.
    EXPECT_EQ(contents(path("b/rocks.csv")).substr(contents(path("b/rocks.csv")).find('\n') + 1, 3), "13,");
    // Shards far apart in size: the smallest hold fewer of a bin's values
    // than the study's percentiles read, so the merge needs all of them.
    shard(c.project, 1, 1, 1, "d");
    shard(c.project, 2, 2, 2, "e");
    shard(c.project, 4, 33, 4, "f");
    // Shards d, e and f hold rock 1, rocks 2 to 3 and rocks 4 to 36, so each of the three lists
    // covers 1 to 36 once. Only the first list is in rising order.
    for (const Args& order : {Args{path("a"), path("b"), path("c")}, Args{path("c"), path("a"), path("b")},
                              Args{path("f"), path("d"), path("e")}}) {
      // A file left by the merge before could hide one that this merge fails to write.
      fsys::remove_all(path("merged"));
      const Outcome m = run(Args{"merge", "--trajectories", "--out", path("merged")} + order);
      ASSERT_EQ(m.status, 0) << m.err;
      EXPECT_NE(m.out.find("rocks dropped: 36 of 36"), std::string::npos) << m.out;
      expectSameTables(path("all"), path("merged"));
    }
  }
}

TEST_F(Shards, MergeRefusesShardsThatAreNotOneStudyNamingTheFolder) {
  const std::string nets = (kExamples / "nets-and-analysis.rox").string();
  // Shards a, b and c are the sound study, rocks 1 to 30 in tens; the folders made after them each
  // depart from it in one way.
  shard({nets}, 1, 10, 2, "a");
  shard({nets}, 11, 10, 2, "b");
  shard({nets}, 21, 10, 2, "c");
  shard({nets}, 15, 10, 2, "overlap");
  // The folders foreign, seeded, edited and confirmed all hold rocks 11 to 20, as b does. Each
  // follows a without gap or overlap, so the refusal has to come from what differs and not from
  // the rock numbers.
  shard({(kExamples / "disc.rox").string()}, 11, 10, 2, "foreign");
  shard({nets}, 11, 10, 2, "seeded", {"--seed", "5"});
  // Two seeded shards of other seeds, other edits, another confirmation.
  shard({nets}, 1, 10, 2, "seed5", {"--seed", "5"});
  shard({nets}, 11, 10, 2, "seed6", {"--seed", "6"});
  shard({nets}, 11, 10, 2, "edited", {"--set", "frmcoefficients.Text1(3)=0.6"});
  shard({nets}, 11, 10, 2, "confirmed", {"--confirm"});
  // This goes through run() because shard() always passes --threads.
  ASSERT_EQ(run({nets, "--rocks", "10", "--out", path("one-thread")}).status, 0);
  fsys::create_directories(path("empty"));
  // Copying a folder without options takes the files directly in it, so b itself stays intact for
  // the other cases.
  fsys::copy(path("b"), path("cut"));
  // Half the file keeps its beginning, so the merge has to notice that the data after it end too
  // soon.
  fsys::resize_file(path("cut/run-data.bin"), fsys::file_size(path("cut/run-data.bin")) / 2);
  // The version follows the file's first line: a later one, and the one
  // before (envelope cells of 20 bytes each).
  for (const auto& [name, version] : {std::pair{"later", 5}, std::pair{"earlier", 3}}) {
    fsys::copy(path("b"), path(name));
    // Opening for both reading and writing keeps the rest of the file; writing alone would empty
    // it.
    std::fstream f(path(std::string(name) + "/run-data.bin"), std::ios::in | std::ios::out | std::ios::binary);
    // The version starts at byte 18, just after the first line, and one byte is overwritten. If
    // that first line changes length, this offset must change with it.
    f.seekp(18);
    f.put(static_cast<char>(version));
  }
    fsys::copy(path("b"), path("unfinished"));
  // The run data are still whole here; the absence of the record alone must make the folder count
  // as incomplete.
  fsys::remove(path("unfinished/run.json"));

  struct Case {
    Args shards;
    std::string message;
  };
  // The damaged folders stand where b would, between a and c in most cases, so their rock numbers
  // alone give no cause for refusal. The pair b and c shows that a study must begin at rock 1, and
  // b given twice is reported as such, not as an overlap.
  const Case cases[] = {
      {{"a", "b", "overlap"}, "overlap holds rocks 15 to 24, which overlap those of "},
      {{"a", "c"}, "rocks 11 to 20 are in none of the folders"},
      {{"b", "c"}, "rocks 1 to 10 are in none of the folders"},
      {{"a", "foreign"}, "foreign is a shard of another project than "},
      {{"a", "seeded"}, "seeded was run with seed 5, "},
      {{"seed5", "seed6"}, "seed6 was run with seed 6, "},
      {{"a", "edited"}, "edited was run with other edits of the project than "},
      {{"a", "confirmed"}, "confirmed was run with other edits of the project than "},
      {{"a", "empty"}, "empty is incomplete: it holds no run-data.bin"},
      {{"a", "cut", "c"}, "cut/run-data.bin is cut off"},
      {{"a", "unfinished", "c"}, "unfinished is incomplete: it holds no run.json"},
      {{"one-thread"}, "one-thread was run without --threads"},
      {{"a", "later", "c"}, "later/run-data.bin holds run data of version 5; this program merges version 4"},
      {{"a", "earlier", "c"}, "earlier/run-data.bin holds run data of version 3; this program merges version 4"},
      {{"a", "b", "b"}, "b is given twice"},
  };
  for (const Case& c : cases) {
    Args args{"merge", "--out", path("merged")};
    for (const std::string& s : c.shards) args.push_back(path(s));
    const Outcome o = run(args);
    EXPECT_EQ(o.status, 2) << c.message;
    // The message is searched for anywhere in standard error, because the folder is printed with
    // its full path before the name given in the case.
    EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
    // All the cases share one output folder, so no refusal may leave a table there.
    EXPECT_FALSE(fsys::exists(path("merged/rocks.csv"))) << c.message;
  }
  const Outcome noThreads = run({nets, "--rocks", "10", "--first-rock", "11"});
  EXPECT_EQ(noThreads.status, 2);
  EXPECT_NE(noThreads.err.find("--first-rock needs --threads"), std::string::npos) << noThreads.err;
  // Too many rocks for the memory: refused with the figures and what bounds them.
  const Outcome huge = run({nets, "--rocks", "2147483647", "--threads", "2"});
  EXPECT_EQ(huge.status, 2);
  // The two sizes depend on the machine and are matched as any digits in MB or GB.
  EXPECT_TRUE(std::regex_search(huge.err, std::regex("There is not enough memory for this run: 2147483647 rocks need "
                                                     "[0-9]+ [MG]B before the first of them .* and [0-9]+ [MG]B are "
                                                     "available. --keep-tracks N bounds")))
      << huge.err;
  // The last rock would be 2 + 2147483647 - 1 = 2147483648, one past the limit. The numbering is
  // reported here, not the memory.
  const Outcome beyond = run({nets, "--rocks", "2147483647", "--threads", "2", "--first-rock", "2"});
  EXPECT_EQ(beyond.status, 2);
  EXPECT_NE(beyond.err.find("numbers rocks beyond 2147483647"), std::string::npos) << beyond.err;
}

// --keep-tracks limits trajectories.csv and the paths of the pictures, which
// say so, and nothing else; a merge keeps the study's first tracks, so
// shards need only keep those.
TEST_F(Shards, KeptTracksLimitOnlyThePathsAndAMergeKeepsTheStudysFirst) {
  const Args nets{(kExamples / "nets-and-analysis.rox").string()};
  const Args all = nets + Args{"--rocks", "36", "--threads", "4", "--trajectories"};
  const Outcome whole = run(all + Args{"--out", path("all")});
  const Outcome few = run(all + Args{"--keep-tracks", "10", "--out", path("few")});
  ASSERT_EQ(whole.status, 0);
  ASSERT_EQ(few.status, 0);
  // The report's range of final positions counts the rocks whose paths were not kept.
  auto finalLine = [](const std::string& out) {
    const size_t at = out.find("final x of the reference point");
    return at == std::string::npos ? std::string() : out.substr(at, out.find('\n', at) - at);
  };
  // finalLine() gives an empty string when the line is absent, and two empty strings would pass
  // the comparison below.
  EXPECT_FALSE(finalLine(whole.out).empty());
  EXPECT_EQ(finalLine(few.out), finalLine(whole.out));
  // These files may differ between the two runs; any other file in the folder must be the same
  // byte for byte.
  const std::set<std::string> paths{"trajectories.csv", "runplot.svg", "runout.svg", "zone_max.svg", "zone_min.svg",
                                    "run-data.bin", "run.json", "report.html"};
  for (const auto& e : fsys::directory_iterator(path("all"))) {
    const std::string n = e.path().filename().string();
    if (!paths.count(n)) {
      EXPECT_TRUE(contents(e.path()) == contents(path("few/" + n))) << n;
    }
  }
  // The first column of each row is collected, the header's too, which is why "rock" stands among
  // the ten numbers expected.
  std::set<std::string> rocks;
  std::istringstream rows(contents(path("few/trajectories.csv")));
  for (std::string row; std::getline(rows, row);) rocks.insert(row.substr(0, row.find(',')));
  EXPECT_EQ(rocks, (std::set<std::string>{"rock", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
  EXPECT_NE(contents(path("few/runplot.svg")).find("Paths of the first 10 of 36 rocks"), std::string::npos);
  EXPECT_EQ(contents(path("all/runplot.svg")).find("Paths of the first"), std::string::npos);

  shard(nets, 1, 12, 3, "a");
  // The merge keeps the study's first 10 tracks, which all lie in shard a with its rocks 1 to 12,
  // so b can do without any.
  shard(nets, 13, 12, 1, "b", {"--keep-tracks", "0"});
  shard(nets, 25, 12, 2, "c");
  const Outcome m = run(Args{"merge", "--trajectories", "--keep-tracks", "10", "--out", path("merged"), path("c"),
                             path("b"), path("a")});
  ASSERT_EQ(m.status, 0) << m.err;
  expectSameTables(path("few"), path("merged"));
  // A shard counts --keep-tracks in the study's numbers.
  shard(nets, 25, 12, 2, "d", {"--keep-tracks", "30", "--trajectories"});
  // The shard holds rocks 25 to 36, and a limit of 30 keeps six of them, 25 to 30. Counted within
  // the shard, the limit would have kept all twelve.
  const std::string d = contents(path("d/trajectories.csv"));
  EXPECT_EQ(d.substr(d.find('\n') + 1, 3), "25,");
  // The search starts before the closing newline and so finds the one in front of the last row.
  EXPECT_EQ(d.substr(d.rfind('\n', d.size() - 2) + 1, 3), "30,");
}

// Beyond the 16-bit NIT: a short run of each rock (20 steps) keeps it quick.
TEST_F(Shards, RunOfFortyThousandRocksCompletesWithTheRightCounts) {
  // The count must hold both for a plain run and for one with --threads; 40000 is past 32767, the
  // largest signed 16-bit number.
  for (const Args& threads : {Args{}, Args{"--threads", "4"}}) {
    fsys::remove_all(path("out"));
    const Outcome o = run(Args{(kExamples / "disc.rox").string(), "--rocks", "40000", "--set",
                               "frmadvanced.Text12=20", "--pictures", "none", "--out", path("out")} +
                          threads);
    ASSERT_EQ(o.status, 0) << o.err.substr(0, 400);
    EXPECT_NE(o.out.find("rocks dropped: 40000 of 40000"), std::string::npos) << o.out;
    // With 20 steps every rock times out, so this one end mode must account for the whole count.
    EXPECT_NE(o.out.find("abandoned: time out: 40000"), std::string::npos) << o.out;
    const std::string rocks = contents(path("out/rocks.csv"));
    // The header and 40000 rows; the next check makes sure that the last row also carries the
    // number 40000.
    EXPECT_EQ(std::count(rocks.begin(), rocks.end(), '\n'), 40001);
    EXPECT_EQ(rocks.substr(rocks.rfind("\n", rocks.size() - 2) + 1, 6), "40000,");
    EXPECT_NE(contents(path("out/run.json")).find("\"rocks_dropped\": 40000"), std::string::npos);
  }
}

TEST_F(Shards, GnuParallelRunsFourShardsThatMergeIntoOneRun) {
  if (shell("parallel --version").status != 0) GTEST_SKIP() << "GNU parallel (Debian package parallel) is not installed";
  const std::string nets = (kExamples / "nets-and-analysis.rox").string();
  ASSERT_EQ(run({nets, "--rocks", "40", "--threads", "2", "--out", path("all")}).status, 0);
  // GNU parallel puts each of 1, 11, 21 and 31 in place of both {} marks, so the first rock also
  // names the folder and the four shards cover rocks 1 to 40. The halt option ends the others as
  // soon as one fails, and the status checked below is then not zero.
  const Outcome p = shell("parallel --will-cite --halt now,fail=1 -j 4 " + test::shellQuoted(kRunner) + " " + test::shellQuoted(nets) +
                          " --rocks 10 --threads 1 --first-rock {} --out " + test::shellQuoted(path("shard-{}")) +
                          " ::: 1 11 21 31");
  ASSERT_EQ(p.status, 0) << p.err;
  // The pattern stands outside the quotes so that the shell expands it to the four folders, while
  // the path before it stays quoted.
  const Outcome m = shell(test::shellQuoted(kRunner) + " merge --out " + test::shellQuoted(path("merged")) + " " + test::shellQuoted(path("")) + "shard-*");
  ASSERT_EQ(m.status, 0) << m.err;
  expectSameTables(path("all"), path("merged"));
}

}  // namespace
}  // namespace cragwend

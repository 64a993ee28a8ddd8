// SPDX-License-Identifier: GPL-3.0-or-later
// The list the engine's run messages are gathered in: one entry per text
// with its count and rocks, the first rocks as the run window shows them,
// and a time-out of a rock that flew off the profile reported as such.
#include <gtest/gtest.h>

#include <algorithm>

#include "results/end_modes.h"
#include "run/parallel_run.h"
#include "run/run_driver.h"
#include "run/run_messages.h"
#include "support/project_fixture.h"
#include "support/recording_host.h"

namespace cragwend {
namespace {

TEST(RunMessages, EngineMessagesAreListedWithTheirRocksOthersLeftToShow) {
  RunMessageList list;
  const std::pair<const char*, int> raised[] = {{"slide", 2}, {"dead rock", 3}, {"slide", 5}, {"Time Out Error", 5},
                                                {"slide", 9}, {"slide", 9}};
  for (const auto& [text, rock] : raised) EXPECT_TRUE(list.add(Message{text, "", false, rock}));
  EXPECT_FALSE(list.add(Message{"There is not enough memory for this run", "", false, 0}));
  EXPECT_FALSE(list.add(Message{"slide ", "", false, 1}));
  ASSERT_EQ(list.entries().size(), 3u);
  EXPECT_EQ(list.entries()[0].text, "slide");
  EXPECT_EQ(list.entries()[0].count, 4);
  EXPECT_EQ(firstRocksText(list.entries()[0]), "rocks 2, 5, 9");  // a rock counted twice is named once
  EXPECT_EQ(firstRocksText(list.entries()[1]), "rock 3");
  EXPECT_EQ(list.total(), 6);
  EXPECT_EQ(runMessageCountText(list.total()), "6 run messages");
  EXPECT_EQ(runMessageCountText(1), "1 run message");

  RunMessageEntry many{"slide", 0, {}};
  for (int k = 1; k <= 57; ++k) many.rocks.push_back(k * 2);
  EXPECT_EQ(firstRocksText(many), "rocks 2, 4, 6, 8, 10 and 52 more");
  EXPECT_EQ(firstRocksText(RunMessageEntry{"slide", 1, {0}}), "");

  const int before = list.revision();
  list.clear();
  EXPECT_TRUE(list.empty());
  EXPECT_GT(list.revision(), before);
}

// A slope without an end wall, rocks thrown to the right at its top, so
// that some may fly past its end. Whatever the engine makes of each rock, a
// "Time Out Error" of a rock that ended beyond the profile moves to "left
// the profile", and that of no other rock does.
TEST(RunMessages, ATimeOutBeyondTheProfileIsReportedAsLeavingIt) {
  test::RecordingHost host;
  OpenProject p(&host);
  namespace fc = field::frmcoordinates;
  const char* const xs[] = {"10", "10", "50", "100", "160"};
  const char* const ys[] = {"80", "70", "45", "25", "15"};
  for (int i = 1; i <= 50; ++i) {
    p.record.setText(fc::Text1, i, i <= 5 ? xs[i - 1] : "");
    p.record.setText(fc::Text2, i, i <= 5 ? ys[i - 1] : "");
  }
  p.record.setText(field::frmstartposition::Text5, "20");
  p.record.setText(field::frmstartposition::Text6, "78");
  p.record.setText(field::frmstartposition::Text7, "25");  // vx, m/s
  p.record.setText(field::frmadvanced::Text12, "600");      // few steps, so the rocks in the air time out
  test::confirmAll(p);
  p.record.setText(field::Form1::Text24, "12");
  p.record.setText(field::Form1::Check1, "0");
  dropRock(p);

  // The engine's messages carry the rock that raised them, on one thread
  // and on several.
  const auto engineMessages = [&host] {
    int n = 0;
    for (const Message& m : host.messages)
      if (RunMessageList::isEngineMessage(m.text)) {
        ++n;
        EXPECT_TRUE(m.rock >= 1 && m.rock <= 12) << m.text << " of rock " << m.rock;
      }
    return n;
  };
  EXPECT_GT(engineMessages(), 0);
  host.messages.clear();
  dropRockParallel(p, 3, 7);
  EXPECT_GT(engineMessages(), 0);

  // Every rock of the run reported as timed out, after a message of
  // another kind: the ones that ended beyond the profile move, in the
  // place the time-outs had.
  RunMessageList list;
  list.add(Message{"slide", "", false, 3});
  for (int k = 1; k <= 12; ++k) list.add(Message{"Time Out Error", "", false, k});
  list.reportLeftProfile(p.results, p.run.slope);
  EXPECT_EQ(list.total(), 13);
  std::vector<int> left, stillTimedOut;
  for (const RunMessageEntry& e : list.entries()) {
    if (e.text == RunMessageList::kLeftProfile) left = e.rocks;
    if (e.text == "Time Out Error") stillTimedOut = e.rocks;
    EXPECT_EQ(e.count, static_cast<int>(e.rocks.size()));
  }
  EXPECT_EQ(list.entries()[0].text, "slide");
  for (int k = 1; k <= 12; ++k) {
    const bool off = rockEnd(p.results, k, 0, &p.run.slope) == RockEnd::LeftProfile;
    EXPECT_EQ(std::count(left.begin(), left.end(), k) > 0, off) << "rock " << k;
    EXPECT_EQ(std::count(stillTimedOut.begin(), stillTimedOut.end(), k) > 0, !off) << "rock " << k;
  }
}

}  // namespace
}  // namespace cragwend

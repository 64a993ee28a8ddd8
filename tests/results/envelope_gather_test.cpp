// SPDX-License-Identifier: GPL-3.0-or-later
// The envelope gather: the largest values per bin, taken as rocks end in any
// order, give the bits that all of the values give; the cells it spills
// make run data that a merge gathers again into the table of one run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <filesystem>
#include <numeric>
#include <random>
#include <sstream>
#include <thread>

#include "model/project.h"
#include "results/envelope_gather.h"
#include "results/run_data.h"
#include "results/statistics.h"
#include "run/open_project.h"

namespace cragwend {
namespace {

constexpr int kBins = 3;
const float kNone = std::nanf("");

// Results of rocks digested against a layout of kBins bins from x = 0.
void sizeResults(RockResults& r, int rocks) {
  r.reset(rocks, 0);
  r.layout.made = true;
  r.layout.envelopeX0 = 0;
  r.layout.envelopeBins = kBins;
}

// Rock k's cells: values from a small set, so that a bin holds many ties;
// some rocks miss a bin or a quantity. big raises the rocks' values above
// any other's.
std::vector<EnvelopeCell> cellsOf(int k, std::mt19937& g, bool manyTies, float big = 0) {
  std::vector<EnvelopeCell> out;
  std::uniform_int_distribution<int> pick(0, 7);
  for (int b = kBins - 1; b >= 0; --b) {  // not in bin order: as a rock first reaches them
    if (pick(g) == 0) continue;
    auto value = [&] {
      const int v = pick(g);
      if (v == 0) return kNone;
      return big + (manyTies ? 0.5f * static_cast<float>(v % 3) : static_cast<float>(v) + 0.001f * static_cast<float>(k));
    };
    out.push_back({b, value(), value(), value(), 10.0f + static_cast<float>(k)});
  }
  return out;
}

// What the table holds for all the values, taken rock by rock as describe() takes them.
EnvelopeTable reference(const std::vector<std::vector<EnvelopeCell>>& rocks) {
  EnvelopeTable t;
  t.bins.resize(kBins);
  std::vector<std::array<std::vector<double>, kEnvelopeQuantities>> samples(kBins);
  std::vector<double> highest(kBins, std::nan(""));
  for (const auto& cells : rocks)
    for (const EnvelopeCell& c : cells) {
      const double v[] = {c.ke, c.vabs, c.bounce};
      for (size_t q = 0; q < kEnvelopeQuantities; ++q)
        if (!std::isnan(v[q])) samples[static_cast<size_t>(c.bin)][q].push_back(v[q]);
      auto& bin = t.bins[static_cast<size_t>(c.bin)];
      if (!std::isnan(c.bounce) && (std::isnan(highest[static_cast<size_t>(c.bin)]) || c.bounce > highest[static_cast<size_t>(c.bin)])) {
        highest[static_cast<size_t>(c.bin)] = c.bounce;
        bin.ground = c.ground();
      }
    }
  for (size_t b = 0; b < kBins; ++b) {
    t.bins[b].from = static_cast<double>(b);
    t.bins[b].to = static_cast<double>(b) + 1;
    for (size_t q = 0; q < kEnvelopeQuantities; ++q) {
      const SampleStats s = describe(samples[b][q]);
      t.bins[b].values[q] = EnvelopeValue{s.count, s.max, s.p95};
    }
  }
  return t;
}

void expectSameBits(const EnvelopeTable& got, const EnvelopeTable& want) {
  ASSERT_EQ(got.bins.size(), want.bins.size());
  for (size_t b = 0; b < want.bins.size(); ++b) {
    SCOPED_TRACE("bin " + std::to_string(b));
    EXPECT_EQ(got.bins[b].from, want.bins[b].from);
    EXPECT_EQ(got.bins[b].ground, want.bins[b].ground);
    for (size_t q = 0; q < kEnvelopeQuantities; ++q) {
      EXPECT_EQ(got.bins[b].values[q].rocks, want.bins[b].values[q].rocks) << q;
      EXPECT_EQ(got.bins[b].values[q].max, want.bins[b].values[q].max) << q;
      EXPECT_EQ(got.bins[b].values[q].p95, want.bins[b].values[q].p95) << q;
    }
  }
}

TEST(EnvelopeGather, TheLargestValuesKeptGiveTheBitsOfAllValuesInAnyOrder) {
  for (const std::int64_t n : {1, 2, 20, 21, 22, 39, 40, 41, 1000}) {
    SCOPED_TRACE(n);
    // The largest values the 95th percentile of n reads are those from floor((n - 1) 0.95) on.
    EXPECT_EQ(envelopeKeep(n), n - static_cast<std::int64_t>(std::floor((static_cast<double>(n) - 1.0) * 95.0 / 100.0)));
    EXPECT_LE(envelopeKeep(n), envelopeKeep(n + 1));
  }
  for (const bool ties : {true, false})
    for (const int rocks : {1, 2, 19, 21, 60, 401, 3000}) {
      SCOPED_TRACE(std::string(ties ? "many ties, " : "distinct, ") + std::to_string(rocks) + " rocks");
      std::mt19937 g(static_cast<unsigned>(rocks));
      std::vector<std::vector<EnvelopeCell>> cells;
      for (int k = 1; k <= rocks; ++k) cells.push_back(cellsOf(k, g, ties));
      RockResults r;
      sizeResults(r, rocks);
      for (int k = 1; k <= rocks; ++k) {
        r.digest(k).made = true;
        r.digest(k).envelope = cells[static_cast<size_t>(k - 1)];
      }
      // Rocks end out of order, as the threads of a run finish them.
      std::vector<int> order(static_cast<size_t>(rocks));
      std::iota(order.begin(), order.end(), 1);
      std::shuffle(order.begin(), order.end(), g);
      for (int k : order) gatherEnvelope(r, k);
      EXPECT_EQ(r.envelopeGather().fed, rocks);
      EXPECT_TRUE(r.envelopeGather().waiting.empty());
      EXPECT_TRUE(r.digest(order.back()).envelope.empty());
      const auto table = gatheredEnvelopes(r, rocks);
      ASSERT_TRUE(table.has_value());
      expectSameBits(*table, reference(cells));
    }
}

// Four rocks of one cell each in bin 0, rock k with energy k.
void fourRocksOfOneCell(RockResults& r) {
  sizeResults(r, 4);
  for (int k = 1; k <= 4; ++k) {
    r.digest(k).made = true;
    r.digest(k).envelope = {{0, static_cast<float>(k), 1, 1, 2}};
  }
}

// A thread that finds the gather held keeps its rocks and hands them over
// later, in any order, as gatherEnvelope would have taken them.
TEST(EnvelopeGather, RocksHandedOverWhileTheGatherIsHeldWaitForTheNextCall) {
  RockResults r;
  fourRocksOfOneCell(r);
  std::vector<int> mine{3, 1};
  {
    const std::lock_guard<std::mutex> held(r.envelopeGather().mutex);
    std::thread([&] { gatherEnvelopes(r, mine, false); }).join();
  }
  EXPECT_EQ(mine, (std::vector<int>{3, 1}));
  EXPECT_EQ(r.envelopeGather().fed, 0);
  gatherEnvelopes(r, mine, false);
  EXPECT_TRUE(mine.empty());
  EXPECT_EQ(r.envelopeGather().fed, 1);  // rock 3 waits for rock 2
  std::vector<int> rest{4, 2};
  gatherEnvelopes(r, rest, true);
  EXPECT_TRUE(rest.empty());
  EXPECT_EQ(r.envelopeGather().fed, 4);
  const auto table = gatheredEnvelopes(r, 4);
  ASSERT_TRUE(table.has_value());
  EXPECT_EQ(table->bins[0].of(EnvelopeQuantity::Energy).rocks, 4);
  EXPECT_EQ(table->bins[0].of(EnvelopeQuantity::Energy).max, 4);
}

TEST(EnvelopeGather, ARockAfterAGapWaitsAndTheTableIsNotTakenFromAPartOfTheRocks) {
  RockResults r;
  fourRocksOfOneCell(r);
  gatherEnvelope(r, 1);
  gatherEnvelope(r, 3);  // rock 2 is not done yet
  EXPECT_EQ(r.envelopeGather().fed, 1);
  EXPECT_EQ(r.envelopeGather().waiting.count(3), 1u);
  // Rocks 2 and 3 have values the gather lacks: no table from it.
  EXPECT_FALSE(gatheredEnvelopes(r, 4).has_value());
  gatherEnvelope(r, 2);
  EXPECT_EQ(r.envelopeGather().fed, 3);
  gatherEnvelope(r, 2);  // once only
  EXPECT_EQ(r.envelopeGather().tops[0][0].rocks, 3);
  EXPECT_FALSE(gatheredEnvelopes(r, 4).has_value());  // rock 4 still lacks
  r.digest(4) = RockDigest{};  // as a run stopped before rock 4 leaves it
  const auto table = gatheredEnvelopes(r, 4);
  ASSERT_TRUE(table.has_value());
  EXPECT_EQ(table->bins[0].of(EnvelopeQuantity::Energy).rocks, 3);
  EXPECT_EQ(table->bins[0].of(EnvelopeQuantity::Energy).max, 3);
}

class EnvelopeSpill : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("cragwend-spill-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // A shard of rocks first..first + count - 1 with these cells, its run data.
  std::string shard(const std::vector<std::vector<EnvelopeCell>>& cells, int first, int count) const {
    OpenProject p;
    p.results.envelopeSpillFolder = dir_.string();
    sizeResults(p.results, count);
    for (int i = 1; i <= count; ++i) {
      p.results.endmode(i) = 4;
      p.results.digest(i).hasFinal = true;
      p.results.digest(i).made = true;
      p.results.digest(i).envelope = cells[static_cast<size_t>(first + i - 2)];
    }
    for (int i = count; i >= 1; --i) gatherEnvelope(p.results, i);
    RunDataHeader h;
    h.fresh = true;
    h.perRockStreams = true;
    h.firstRock = first;
    h.rocksAsked = h.rocksDone = count;
    std::ostringstream out;
    EXPECT_TRUE(writeRunData(out, h, p));
    return out.str();
  }

  std::filesystem::path dir_;
};

// One shard holds every one of a bin's largest values: the merge must see
// them all, not the few that shard's own percentile needed.
TEST_F(EnvelopeSpill, AMergeOfShardsGathersTheTableOfOneRunOfAllTheirRocks) {
  std::mt19937 g(5);
  std::vector<std::vector<EnvelopeCell>> cells;
  for (int k = 1; k <= 300; ++k) cells.push_back(cellsOf(k, g, k % 2 == 0, k <= 40 ? 100.0f : 0.0f));
  const std::string first = shard(cells, 1, 40), second = shard(cells, 41, 260);
  // The spill is an unnamed file: nothing is left in the folder.
  EXPECT_TRUE(std::filesystem::is_empty(dir_));

  OpenProject merged;
  merged.results.envelopeSpillFolder = dir_.string();
  sizeResults(merged.results, 300);
  int offset = 0;
  for (const std::string* data : {&first, &second}) {
    std::istringstream in(*data);
    RunDataHeader h;
    h.fresh = true;
    std::string error;
    ASSERT_TRUE(readRunDataHeader(in, h, error)) << error;
    ASSERT_TRUE(readRunDataRocks(in, h, merged, offset, error)) << error;
    offset += h.rocksDone;
  }
  const auto table = gatheredEnvelopes(merged.results, 300);
  ASSERT_TRUE(table.has_value());
  expectSameBits(*table, reference(cells));

  // The merged run data holds every rock's cells again, as one run's would.
  OpenProject one;
  one.results.envelopeSpillFolder = dir_.string();
  sizeResults(one.results, 300);
  for (int k = 1; k <= 300; ++k) {
    one.results.endmode(k) = 4;
    one.results.digest(k).hasFinal = true;
    one.results.digest(k).made = true;
    one.results.digest(k).envelope = cells[static_cast<size_t>(k - 1)];
    gatherEnvelope(one.results, k);
  }
  RunDataHeader h;
  h.fresh = true;
  h.perRockStreams = true;
  h.rocksAsked = h.rocksDone = 300;
  std::ostringstream a, b;
  ASSERT_TRUE(writeRunData(a, h, one));
  ASSERT_TRUE(writeRunData(b, h, merged));
  EXPECT_TRUE(a.str() == b.str());
}

// Cells gathered without a spill, or with one that could not be made, are
// gone: no run data is written from them.
TEST_F(EnvelopeSpill, RunDataOfGatheredCellsWithoutTheirSpillIsNotWritten) {
  for (const std::string& folder : {std::string(), (dir_ / "missing").string()}) {
    SCOPED_TRACE(folder);
    OpenProject p;
    p.results.envelopeSpillFolder = folder;
    sizeResults(p.results, 1);
    p.results.digest(1).made = true;
    p.results.digest(1).envelope = {{0, 1, 1, 1, 1}};
    gatherEnvelope(p.results, 1);
    EXPECT_EQ(p.results.envelopeGather().spillFailed, !folder.empty());
    if (!folder.empty()) {
      EXPECT_NE(p.results.envelopeGather().spillError.find(folder), std::string::npos);
    }
    // The table does not need the spill.
    EXPECT_TRUE(gatheredEnvelopes(p.results, 1).has_value());
    RunDataHeader h;
    h.fresh = true;
    h.rocksAsked = h.rocksDone = 1;
    std::ostringstream out;
    EXPECT_FALSE(writeRunData(out, h, p));
  }
  // Results moved take their spill along; a copy has none.
  OpenProject p, q;
  p.results.envelopeSpillFolder = dir_.string();
  sizeResults(p.results, 1);
  p.results.digest(1).made = true;
  gatherEnvelope(p.results, 1);
  RunDataHeader h;
  h.fresh = true;
  h.rocksAsked = h.rocksDone = 1;
  std::ostringstream copied, moved;
  q.results = p.results;
  EXPECT_FALSE(writeRunData(copied, h, q));
  q.results = std::move(p.results);
  EXPECT_TRUE(writeRunData(moved, h, q));
}

// A rock's record of cells gives back every bit of every cell, whatever the
// bins and the values (NaN, infinities, signed zeros, subnormals); a record
// cut short, or with bytes to spare, is refused.
TEST(EnvelopeRecord, CellsComeBackBitForBitAndABrokenRecordIsRefused) {
  const float inf = std::numeric_limits<float>::infinity();
  const std::vector<EnvelopeCell> cells{
      {0, 12.5f, 3.25f, kNone, 20.0f},     {1, 12.75f, 3.5f, 0.5f, 20.25f},
      {2, 13.0f, 3.75f, 0.25f, 20.5f},     {1, -0.0f, 0.0f, 1e-42f, -20.0f},
      {INT32_MAX, inf, -inf, kNone, 1e38f}, {INT32_MIN, 0.1f, 0.2f, 0.3f, 0.4f},
      {7, std::nanf("5"), 1.0f, 2.0f, 3.0f}};
  auto bits = [](float v) {
    std::uint32_t b;
    std::memcpy(&b, &v, 4);
    return b;
  };
  std::string record;
  appendEnvelopeRecord(record, cells);
  std::uint32_t count = 0, bytes = 0;
  std::memcpy(&count, record.data(), 4);
  std::memcpy(&bytes, record.data() + 4, 4);
  ASSERT_EQ(count, cells.size());
  ASSERT_EQ(bytes, record.size() - 8);
  EXPECT_LE(bytes, cells.size() * kMostCellBytes);
  const std::string_view payload(record.data() + 8, bytes);
  std::vector<EnvelopeCell> back;
  ASSERT_TRUE(decodeEnvelopeCells(payload, count, back));
  ASSERT_EQ(back.size(), cells.size());
  for (size_t i = 0; i < cells.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(back[i].bin, cells[i].bin);
    EXPECT_EQ(bits(back[i].ke), bits(cells[i].ke));
    EXPECT_EQ(bits(back[i].vabs), bits(cells[i].vabs));
    EXPECT_EQ(bits(back[i].bounce), bits(cells[i].bounce));
    EXPECT_EQ(bits(back[i].y), bits(cells[i].y));
  }
  // Neighbouring cells of a path take far less than their 20 bytes.
  std::string near;
  appendEnvelopeRecord(near, {cells.begin(), cells.begin() + 3});
  EXPECT_LT(near.size() - 8, 3u * 20u);

  EXPECT_FALSE(decodeEnvelopeCells(payload.substr(0, payload.size() - 1), count, back));
  EXPECT_FALSE(decodeEnvelopeCells(std::string(payload) + '\0', count, back));
  EXPECT_FALSE(decodeEnvelopeCells(payload, count + 1, back));
  EXPECT_FALSE(decodeEnvelopeCells(std::string(10, '\xff'), 1, back));  // a varint beyond 32 bits
}

}  // namespace
}  // namespace cragwend

// SPDX-License-Identifier: GPL-3.0-or-later
// The run record: the SHA-256 it gives of the project file, checked against
// the published test vectors, and the JSON text of run.json.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "base/sha256.h"
#include "results/run_record.h"

namespace cragwend {
namespace {

TEST(RunRecord, Sha256OfTheStandardTestMessages) {
  // FIPS 180-4 examples and lengths at the padding's edges (55, 56 and 64
  // bytes need one, two and two final blocks).
  struct Case {
    std::string message;
    const char* digest;
  };
  const Case cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
      {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
      {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
      {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const Case& c : cases) EXPECT_EQ(sha256Hex(c.message), c.digest) << c.message.size() << " bytes";
}

TEST(RunRecord, JsonHoldsEveryFieldAndEscapesTexts) {
  RunRecord r;
  r.version = programVersion();
  r.project = "slopes/a \"quoted\"\\name.rox";
  r.projectSha256 = sha256Hex("x");
  r.seed = 18446744073709551615ull;
  r.threads = 4;
  r.rocksAsked = 10;
  r.rocksDropped = 9;
  r.edits = {"--set frmcoordinates.Text1(3)=50", "--rock-polygon 0,0 1,0\t0,1"};
  r.startTime = utcNowText();
  r.wallSeconds = 1.25;
  EndModeCounts c;
  c.ends[static_cast<size_t>(RockEnd::Stopped)] = 7;
  c.ends[static_cast<size_t>(RockEnd::NumericalFault)] = 2;
  c.caught = {0, 3};
  const auto j = nlohmann::json::parse(runJson(r, c));
  EXPECT_EQ(j["project"], r.project);
  EXPECT_EQ(j["project_sha256"], r.projectSha256);
  EXPECT_EQ(j["seed"].get<std::uint64_t>(), 18446744073709551615ull);
  EXPECT_EQ(j["threads"], 4);
  EXPECT_EQ(j["rocks"], 10);
  EXPECT_EQ(j["rocks_dropped"], 9);
  EXPECT_EQ(j["edits"][1], r.edits[1]);
  EXPECT_EQ(j["start_time"], r.startTime);
  EXPECT_DOUBLE_EQ(j["wall_time_s"].get<double>(), 1.25);
  EXPECT_EQ(j["ends"]["stopped"], 7);
  EXPECT_EQ(j["ends"]["numerical_fault"], 2);
  EXPECT_EQ(j["ends"].size(), static_cast<size_t>(kRockEnds));
  EXPECT_EQ(j["caught_by_net"], nlohmann::json::array({0, 3}));

  RunRecord fresh;  // a new project: no file, no seed
  const auto k = nlohmann::json::parse(runJson(fresh, {}));
  EXPECT_TRUE(k["project"].is_null());
  EXPECT_TRUE(k["project_sha256"].is_null());
  EXPECT_TRUE(k["seed"].is_null());
  EXPECT_EQ(k["stopped"], false);
}

// A path in another encoding than UTF-8 keeps the record valid JSON: each
// byte that is not part of a UTF-8 character is written as the character of
// its value; UTF-8 stays as it is.
TEST(RunRecord, BytesThatAreNotUtf8AreEscaped) {
  struct Case {
    std::string raw, read;
  };
  const Case cases[] = {
      {"caf\xe9.rox", "caf\u00e9.rox"},                      // Latin-1
      {"\xff\xfe.rox", "\u00ff\u00fe.rox"},                  // no UTF-8 at all
      {"h\xc3\xa4ng.rox", "h\u00e4ng.rox"},                   // UTF-8 stays
      {"\xc3.rox", "\u00c3.rox"},                            // a character cut short
      {"\xed\xa0\x80.rox", "\u00ed\u00a0\u0080.rox"},        // a surrogate
      {"\xe2\x82\xac \xf0\x9f\x98\x80", "\u20ac \U0001F600"},  // three and four bytes
  };
  for (const Case& c : cases) {
    RunRecord r;
    r.project = c.raw;
    const auto j = nlohmann::json::parse(runJson(r, {}), nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << c.raw;
    const auto expected = nlohmann::json::parse("\"" + c.read + "\"", nullptr, false);
    if (expected.is_discarded()) {  // the four-byte case: compare with the UTF-8 itself
      EXPECT_EQ(j["project"], c.raw);
      continue;
    }
    EXPECT_EQ(j["project"], expected) << c.raw;
  }
}

}  // namespace
}  // namespace cragwend

// SPDX-License-Identifier: GPL-3.0-or-later
// The window's side of a calibration: the open project copied for the
// candidates, which never touch the original, and a chosen candidate put
// into the project, values and rock shape.
#include <gtest/gtest.h>

#include "calibration/apply_candidate.h"
#include "calibration/calibration_fixture.h"
#include "calibration/project_copy.h"
#include "editors/sources_editor.h"
#include "files/companion_file.h"
#include "model/rock_shapes.h"

namespace cragwend {
namespace {

std::string allTexts(const Project& p) {
  std::string s;
  for (std::uint16_t id = 0; id < kFieldCount; ++id)
    for (int i = 1; i <= fieldInfo(FieldId{id}).count; ++i) s += p.record.text(FieldId{id}, i) + "|";
  return s;
}

TEST(ProjectCopy, IsTheProjectAndCandidatesLeaveTheOriginalAlone) {
  auto p = test::namedSite();
  p->record.setText(field::frmadvanced::txtseed, "42");
  p->record.setText(field::frmcoefficients::Text1, 3, "0.612");  // as typed, not as the file writes it
  RockPopulation r;
  r.density = 2500;
  p->sources.populations = {r};
  ASSERT_TRUE(okSources(*p).done);
  OpenProject copy;
  std::string error;
  ASSERT_TRUE(copyProject(*p, copy, error)) << error;
  EXPECT_EQ(allTexts(copy), allTexts(*p));
  for (int i = 1; i <= 7; ++i) EXPECT_EQ(copy.datastatus(i), p->datastatus(i));
  EXPECT_EQ(copy.sourcesstatus, kConfirmed);
  EXPECT_EQ(writeCompanionText(CompanionData{copy.sources, "", true}), writeCompanionText(CompanionData{p->sources, "", true}));
  EXPECT_EQ(copy.run.rock.rockmass, p->run.rock.rockmass);

  const std::string before = allTexts(*p);
  auto working = std::make_unique<OpenProject>();
  ASSERT_TRUE(copyProject(*p, *working, error)) << error;
  test::Setup s;
  s.inputs.push_back({"open project", std::move(working)});
  s.observed = "x_stop_m\n60\n80\n100\n";
  s.space = R"({"parameters": [{"material": "slope", "coefficient": "mu", "min": 0.2, "max": 0.6}],
                "shapes": [{"shape": "Square", "size": {"b": 0.6}}]})";
  s.settings = test::settings(10, 14);
  Calibration c;
  test::prepare(c, std::move(s));
  const CalibrationResult result = c.run({}, error);
  ASSERT_EQ(error, "");
  EXPECT_EQ(allTexts(*p), before);
  EXPECT_EQ(p->sources.populations.at(0).rocktype, 1);
  EXPECT_EQ(p->results.rocks(), 0);  // no run of the original
}

// A calibration of the default project, to apply its candidates.
struct Applying {
  explicit Applying(const char* shapes) {
    test::Setup s;
    s.inputs.push_back({"site.rox", test::namedSite()});
    s.observed = "x_stop_m\n60\n80\n100\n";
    s.space = std::string(R"({"parameters": [{"material": "slope", "coefficient": "mu", "min": 0.2, "max": 0.6},
                                             {"segments": [3, 4], "coefficient": "ledge", "min": -15, "max": 15}],
                              "shapes": )") + shapes + "}";
    s.settings = test::settings(5, 40);
    test::prepare(c, std::move(s));
  }
  Candidate candidate(int shape) const {
    Candidate k;
    k.values = {0.4321, -7.5};
    k.shape = shape;
    return k;
  }
  Calibration c;
};

TEST(ApplyCandidate, PutsTheValuesIntoTheRegionsTheCalibrationVaried) {
  Applying a(R"([])");
  auto p = test::namedSite();
  p->record.setText(field::frmcoefficients::txtmaterial, 2, "other");  // renamed since: the regions varied count
  const Verdict v = applyCandidate(*p, a.c, a.candidate(-1));
  ASSERT_TRUE(v.done) << v.message.text;
  for (int i = 1; i <= 11; ++i) {
    EXPECT_EQ(p->record.text(field::frmcoefficients2::Text3, i), i <= 10 ? "0.4321" : ".5") << i;
    EXPECT_EQ(p->record.text(field::frmcoefficients2::Text2, i), i == 3 || i == 4 ? "-7.5" : "10") << i;
  }
  for (int g = 1; g <= 7; ++g) EXPECT_EQ(p->datastatus(g), kConfirmed);
}

TEST(ApplyCandidate, PutsTheShapeInPlaceOfTheRock) {
  Applying a(R"([{"shape": "Square", "size": {"b": 0.6}}, {"polygon": [[0, 0], [0.8, 0], [0.4, 0.6]]}])");
  // The rock shape window's rock becomes the square, confirmed, of the project's density.
  auto p = test::namedSite();
  p->record.setText(field::frmrocktypes::Text5, "2600");
  ASSERT_TRUE(applyCandidate(*p, a.c, a.candidate(0)).done);
  EXPECT_EQ(p->run.rock.rocktype, 7);
  EXPECT_NEAR(p->run.rock.rockmass, 0.6 * 0.6 * 2600, 0.5);
  EXPECT_EQ(p->datastatus(3), kConfirmed);
  EXPECT_EQ(p->datastatus(5), kConfirmed);
  EXPECT_TRUE(p->sources.populations.empty());
  // A drawn outline becomes the project's rock type.
  auto q = test::namedSite();
  ASSERT_TRUE(applyCandidate(*q, a.c, a.candidate(1)).done);
  ASSERT_EQ(q->sources.populations.size(), 1u);
  EXPECT_EQ(q->sources.populations[0].rocktype, 14);
  EXPECT_EQ(q->sources.populations[0].polygon.size(), 3u);
  EXPECT_EQ(q->sourcesstatus, kConfirmed);
  // The one rock type keeps its density and its size.
  auto r = test::namedSite();
  RockPopulation heavy;
  heavy.density = 2900;
  heavy.size = RockPopulation::Size::Scale;
  heavy.scale = Spread{Spread::Kind::Uniform, 0, 0, 0.8, 1.2};
  r->sources.populations = {heavy};
  ASSERT_TRUE(okSources(*r).done);
  ASSERT_TRUE(applyCandidate(*r, a.c, a.candidate(0)).done);
  const RockPopulation& used = r->sources.populations.at(0);
  EXPECT_EQ(used.rocktype, 7);
  EXPECT_EQ(used.b, 0.6);
  EXPECT_EQ(used.density, 2900);
  EXPECT_EQ(used.size, RockPopulation::Size::Scale);
}

}  // namespace
}  // namespace cragwend

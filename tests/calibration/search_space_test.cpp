// SPDX-License-Identifier: GPL-3.0-or-later
// SPACE.json: parameters by material or by regions, ranges from the
// material library, candidate shapes by name or as polygons, and the
// files it refuses, naming the member.
#include <gtest/gtest.h>

#include "calibration/search_space.h"
#include "materials/material_library.h"

namespace cragwend {
namespace {

// Checks how SPACE.json text becomes a SearchSpace, and how ranges left out of it are filled in
// afterwards. readSearchSpace parses the parameters and shapes and returns an empty string on
// success or a message naming the member at fault. rangesFromLibrary is a second step on the same
// SearchSpace: it takes the missing min and max of a material from the MaterialLibraries and
// reports failure in the same way. The tests cover a full read, a table of refused texts, and that
// second step with a library built in memory.
TEST(SearchSpace, ReadsParametersAndShapes) {
  const char* text = R"({"parameters": [
      {"material": "veg", "coefficient": "en", "min": 0.05, "max": 0.7},
      {"segments": [12, 13, 14], "coefficient": "mu", "min": 0.3, "max": 0.6},
      {"material": "veg", "coefficient": "ledge", "min": -20, "max": 20, "name": "veg tilt"}],
    "shapes": [{"shape": "Hexagon", "size": {"b": 0.52}},
               {"shape": "octagon", "size": {"b": 0.3}},
               {"shape": "Rectangle", "size": {"b": 1, "h": 0.5}},
               {"polygon": [[0, 0.75], [0.95, 0.75], [0.95, 0], [0, 0]]}]})";
  SearchSpace s;
  ASSERT_EQ(readSearchSpace(text, s), "");
  ASSERT_EQ(s.parameters.size(), 3u);
  // Without a name member the name is built from the target and the coefficient: veg and en give
  // veg.en, and regions 12, 13 and 14 with mu give segments_12_13_14.mu. A given name, as in the
  // third parameter, replaces it.
  EXPECT_EQ(s.parameters[0].name, "veg.en");
  EXPECT_EQ(s.parameters[0].coefficient, Coefficient::en);
  EXPECT_EQ(*s.parameters[0].min, 0.05);
  EXPECT_EQ(s.parameters[1].name, "segments_12_13_14.mu");
  EXPECT_EQ(s.parameters[1].segments, (std::vector<int>{12, 13, 14}));
  EXPECT_EQ(s.parameters[2].name, "veg tilt");
  ASSERT_EQ(s.shapes.size(), 4u);
  EXPECT_EQ(s.shapes[0].label, "Hexagon b=0.52");
  // For named shapes the rocktype checked here is the shape's place, counted from 1, in the list
  // that the refusal of an unknown shape prints: Hexagon is 11th and Octogon 13th. A polygon takes
  // 14, the number after the last name.
  EXPECT_EQ(s.shapes[0].shape.rocktype, 11);
  EXPECT_EQ(s.shapes[0].shape.b, 0.52);
  EXPECT_EQ(s.shapes[1].shape.rocktype, 13);  // the usual spelling of the window's "Octogon"
  // The label joins the shape name with each dimension and its value, so two sizes of one shape
  // can be told apart.
  EXPECT_EQ(s.shapes[2].label, "Rectangle b=1 h=0.5");
  EXPECT_EQ(s.shapes[3].label, "polygon of 4 points");
  EXPECT_EQ(s.shapes[3].shape.rocktype, 14);
  // Given clockwise, the outline is turned to run counter-clockwise.
  const auto& q = s.shapes[3].shape.polygon;
  // The cross products of successive points sum to twice the signed area, positive when the
  // outline runs counter-clockwise. In the order given in the text, the first two edges add
  // -0.7125 each and the others 0, which makes -1.425; the expected value is +1.425, so an outline
  // left unturned fails here.
  double area2 = 0;
  // The modulo pairs the last point with the first, which closes the outline.
  for (size_t i = 0; i < q.size(); ++i) area2 += q[i].x * q[(i + 1) % q.size()].y - q[(i + 1) % q.size()].x * q[i].y;
  EXPECT_NEAR(area2, 2 * 0.95 * 0.75, 1e-12);
}

TEST(SearchSpace, RefusesAFileThatDoesNotFitNamingTheMember) {
  // Each pair holds a text and the exact message expected for it. Entries are counted from 1 in
  // the messages, so parameters(1) is the first one, and a clash between two entries is reported
  // at the later one, which names the earlier.
  const std::pair<std::string, std::string> cases[] = {
      {"[1, 2]", "the file is not valid JSON"},
      {R"({"parameter": []})", "parameter: unknown member; the file has parameters and shapes"},
      {R"({"parameters": []})", "the file varies nothing: give parameters, shapes or both"},
      {R"({"parameters": [{"coefficient": "en", "min": 0, "max": 1}]})", "parameters(1): give either material or segments"},
      {R"({"parameters": [{"material": "a", "segments": [1], "coefficient": "en", "min": 0, "max": 1}]})",
       "parameters(1): give either material or segments"},
      {R"({"parameters": [{"material": "a", "coefficient": "friction", "min": 0, "max": 1}]})",
       "parameters(1).coefficient: \"friction\" is not a coefficient; give one of en, et, rolling, mu, ledge, "
       "en_dev, et_dev, rolling_dev, mu_dev"},
      {R"({"parameters": [{"material": "a", "min": 0, "max": 1}]})",
       "parameters(1): coefficient is missing (one of en, et, rolling, mu, ledge, en_dev, et_dev, rolling_dev, "
       "mu_dev)"},
      {R"({"parameters": [{"material": "a", "coefficient": "en", "min": 0.2}]})",
       "parameters(1): give both min and max, or neither"},
      {R"({"parameters": [{"material": "a", "coefficient": "en", "min": 0.5, "max": 0.5}]})",
       "parameters(1): min must be below max"},
      {R"({"parameters": [{"material": "a", "coefficient": "mu", "min": 0.5, "max": 1.2}]})",
       "parameters(1): mu may lie from 0 to 1, not from 0.5 to 1.2"},
      {R"({"parameters": [{"material": "a", "coefficient": "en", "min": "low", "max": 1}]})",
       "parameters(1).min: not a number"},
      {R"({"parameters": [{"segments": [3], "coefficient": "en"}]})",
       "parameters(1): min and max are missing (only a material's range can come from the library)"},
      {R"({"parameters": [{"segments": [0], "coefficient": "en", "min": 0, "max": 1}]})",
       "parameters(1).segments: 0 is not a region number from 1 to 49"},
      {R"({"parameters": [{"segments": [2, 2], "coefficient": "en", "min": 0, "max": 1}]})",
       "parameters(1).segments: region 2 is listed twice"},
      {R"({"parameters": [{"material": "a", "coefficient": "en", "min": 0, "max": 1, "step": 2}]})",
       "parameters(1).step: unknown member; the members are material, segments, coefficient, min, max, name"},
      {R"({"parameters": [{"material": "a", "coefficient": "en", "min": 0, "max": 1},
                          {"material": "a", "coefficient": "en", "min": 0.2, "max": 0.4}]})",
       "parameters(2): a.en is varied by parameters(1) already"},
      {R"({"shapes": [{"shape": "Star", "size": {"b": 1}}]})",
       "shapes(1).shape: \"Star\" is not a shape of the rock shape window (Disc, Semi Circle, Sphere, Ellipse, "
       "Trapezoid, Paralellogram, Square, Rectangle, Triangle, Pentagon, Hexagon, Septagon, Octogon); give a "
       "polygon for a drawn rock"},
      {R"({"shapes": [{"shape": "Hexagon", "size": {"a": 1}}]})", "shapes(1).size.a: a Hexagon takes b"},
      {R"({"shapes": [{"shape": "Rectangle", "size": {"b": 1}}]})", "shapes(1).size: h is missing (m)"},
      {R"({"shapes": [{"shape": "Disc", "size": {"a": -1}}]})", "shapes(1).size.a: a dimension above 0 (m)"},
      {R"({"shapes": [{"shape": "Disc", "polygon": [[0, 0], [1, 0], [0, 1]]}]})",
       "shapes(1): give either shape (with size) or polygon"},
      {R"({"shapes": [{"polygon": [[0, 0], [1, 0]]}]})", "shapes(1).polygon: 3 to 29 points [x, y] (m)"},
      {R"({"shapes": [{"polygon": [[0, 0], [1, 0], [2, 0]]}]})", "shapes(1): the shape has no area or too many points"},
      {R"({"shapes": [{"polygon": [[0, 0], [1, 0], [1]]}]})", "shapes(1).polygon(3): a point is [x, y]"},
  };
  for (const auto& [text, message] : cases) {
    SCOPED_TRACE(text);
    SearchSpace s;
    // A parameter is put in beforehand, so the size check below shows that a refused text neither
    // adds to the space nor clears it.
    s.parameters.push_back(SpaceParameter{});
    EXPECT_EQ(readSearchSpace(text, s), message);
    EXPECT_EQ(s.parameters.size(), 1u);
  }
}

TEST(SearchSpace, AMaterialsRangeComesFromTheLibraryWhenNoneIsGiven) {
  SearchSpace s;
  // Leaving out both min and max is accepted at this stage for a material, so the read succeeds
  // although neither range is known yet. For segments the same omission is refused while reading,
  // as the table above shows.
  ASSERT_EQ(readSearchSpace(R"({"parameters": [{"material": "veg", "coefficient": "en"},
                                                {"material": "veg", "coefficient": "mu"}]})",
                            s),
            "");
  MaterialLibraries libs;
  Material veg;
  veg.name = "veg";
  // Ranges are held per coefficient, and only en gets one here. The mu parameter therefore finds
  // its material but no range.
  veg.ranges[index(Coefficient::en)] = CoefficientRange{0.2, 0.45};
  libs.user.materials.push_back(veg);
  // The first parameter can be filled, so the message names the second, the one that cannot.
  EXPECT_EQ(rangesFromLibrary(s, libs),
            "parameters(2): min and max are missing and the material library has no range of mu for \"veg\"");
  // With the mu parameter gone, the same space can be completed by a second call.
  s.parameters.pop_back();
  ASSERT_EQ(rangesFromLibrary(s, libs), "");
  EXPECT_EQ(*s.parameters[0].min, 0.2);
  EXPECT_EQ(*s.parameters[0].max, 0.45);
  // The flag records that the range was taken from the library and not from the file.
  EXPECT_TRUE(s.parameters[0].rangeFromLibrary);
  SearchSpace other;
  ASSERT_EQ(readSearchSpace(R"({"parameters": [{"material": "clay", "coefficient": "en"}]})", other), "");
  // A material the library does not hold gets its own message, distinct from a known material that
  // lacks the range.
  EXPECT_EQ(rangesFromLibrary(other, libs),
            "parameters(1): min and max are missing and the material library has no material \"clay\"");
}

}  // namespace
}  // namespace cragwend

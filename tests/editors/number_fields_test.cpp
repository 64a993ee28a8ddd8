// SPDX-License-Identifier: GPL-3.0-or-later
// Every editor's OK refuses a field whose text is not wholly a number, with
// its own message, the field's editor, row and column, and for a decimal
// comma a line of its own; the refusal names the field for the window.
#include <gtest/gtest.h>

#include <string>

#include "editors/analysis_points_editor.h"
#include "editors/coefficients_editor.h"
#include "editors/field_checks.h"
#include "editors/nets_editor.h"
#include "editors/rock_types_editor.h"
#include "editors/slope_editor.h"
#include "editors/start_position_editor.h"
#include "support/project_fixture.h"

namespace cragwend {
namespace {

// A single comma with digits after it is reported apart from other bad texts: "0,6" and ",5"
// qualify, while "1,000,5" has two commas and "5," has nothing after its comma. "1e999" is refused
// because it lies beyond the range of a double, and "nan" is refused although the C library's own
// conversion would take it.
TEST(NumberForm, TellsWholeNumbersFromPrefixesAndDecimalCommas) {
  struct Case {
    const char* text;
    NumberForm form;
  };
  const Case cases[] = {
      {"", NumberForm::Empty},           {"  ", NumberForm::Empty},         {"0.6", NumberForm::Number},
      {" -1.5E+3 ", NumberForm::Number}, {".5", NumberForm::Number},        {"0,6", NumberForm::DecimalComma},
      {"-12,25", NumberForm::DecimalComma}, {",5", NumberForm::DecimalComma}, {"1,000,5", NumberForm::NotNumber},
      {"abc", NumberForm::NotNumber},    {"12abc", NumberForm::NotNumber},  {"1.2.3", NumberForm::NotNumber},
      {"5,", NumberForm::NotNumber},     {"1e999", NumberForm::NotNumber},  {"nan", NumberForm::NotNumber},
  };
  // The quotes in the failure text tell an empty text from one of blanks, which would otherwise
  // print alike.
  for (const Case& c : cases) EXPECT_EQ(numberForm(c.text), c.form) << '"' << c.text << '"';
}

// One row of the two tables below: a text typed into one field, and the OK that should read or
// ignore it. The second table leaves the message empty, and its loop does not compare it.
struct Case {
  const char* what;
  FieldId field;
  // Counted from 1, as a slope row, region, net or analysis point. A field that stands alone, such
  // as the density, uses 1, and its refusal names no row.
  int index;
  const char* text;
  Verdict (*ok)(Project&);
  const char* message;  // the whole text of the refusal
};

// Chooses the project's present shape again before OK, so the shape does not change. The loops
// type their text before calling this, so the click must leave that text alone or the refusal
// would not be seen.
Verdict okRock(Project& p) {
  clickRockOption(p, p.run.rock.rocktype);
  return okRockTypes(p);
}

// A refusal has two or three lines: the editor's message for the field, then the place with the
// typed text, then the hint for a decimal comma. "53,5" gives all three, "80m" stops after the
// second.
TEST(NumberFields, EveryEditorRefusesATextThatIsNotWhollyANumber) {
  namespace fc = field::frmcoordinates;
  namespace f1 = field::frmcoefficients;
  namespace f2 = field::frmcoefficients2;
  namespace fr = field::frmrocktypes;
  namespace fs = field::frmstartposition;
  namespace fn = field::frmnets;
  // Row 30 lies past the default 12 points and is refused all the same. "2,2e3" shows that an
  // exponent does not hide the decimal comma.
  const Case cases[] = {
      {"slope x", fc::Text1, 4, "53,5", okSlope,
       "The x coordinate must be a number greater than 0\nSlope Co-ordinates, row 4, \"X Co-ordinate (m)\": "
       "\"53,5\" is not a number\nUse a point as the decimal separator"},
      {"slope y", fc::Text2, 12, "80m", okSlope,
       "The y coordinate must be a number greater than 0\nSlope Co-ordinates, row 12, \"Y Co-ordinate (m)\": "
       "\"80m\" is not a number"},
      {"slope row past the points", fc::Text1, 30, "x", okSlope,
       "The x coordinate must be a number greater than 0\nSlope Co-ordinates, row 30, \"X Co-ordinate (m)\": "
       "\"x\" is not a number"},
      {"en", f1::Text1, 3, "0,6", okRestitution,
       "The value of en must lie between 0 and 1\nRestitution Co-efficients, region 3, \"en\": \"0,6\" is not a "
       "number\nUse a point as the decimal separator"},
      {"et deviation", f1::Text5, 11, "abc", okRestitution,
       "The deviation of et must be a number\nRestitution Co-efficients, region 11, \"Dev.+/- of et\": \"abc\" is "
       "not a number"},
      {"ledge deviation", f2::Text2, 2, "10deg", okRollingFriction,
       "The value of the ledge deviation must lie between -180 and 180\nRolling and sliding co-efficients, region 2, "
       "\"Ledge Dev.+/-\": \"10deg\" is not a number"},
      {"density", fr::Text5, 1, "2,2e3", okRock,
       "The density of the rock must be greater than zero\nRock Shape, \"Density\": \"2,2e3\" is not a number\n"
       "Use a point as the decimal separator"},
      {"radius", fr::text, 1, "0.5m", okRock,
       "The value of a must be greater than zero\nRock Shape, dimension \"a\": \"0.5m\" is not a number"},
      {"xinitial", fs::Text5, 1, "25,5", okStartPosition,
       "The rock is outside the allowable boundary\nStarting position and velocities, \"xinitial\": \"25,5\" is not "
       "a number\nUse a point as the decimal separator"},
      {"spin", fs::Text10, 1, "fast", okStartPosition,
       "The angular velocity must be a number\nStarting position and velocities, \"Angular Velocity rad/s\": "
       "\"fast\" is not a number"},
      {"analysis point", field::frmanalysispoints::Text1, 2, "90,5", okAnalysisPoints,
       "The x co-ordinate of an analysis point must be a number\nAnalysis Points, analysis point 2, \"x "
       "Co-ordinate (m)\": \"90,5\" is not a number\nUse a point as the decimal separator"},
      {"net capacity", fn::capacity, 3, "750kJ", okNets,
       "The capacity of a net must be a number\nCragwend Nets, net 3, \"Total Net Capacity (KJ)\": \"750kJ\" is not "
       "a number"},
  };
  for (const Case& c : cases) {
    OpenProject p;
    test::confirmAll(p);
    // Analysis point 2 is read only while the count is at least 2.
    setAnalysisCount(p, 2);
    // An inactive net's capacity is ignored, so net 3 has to be switched on for its row to be
    // refused.
    p.record.setChecked(fn::netcheck, 3, true);
    // Typed after the setup, so that the setup works with good texts and this one is the fault OK
    // meets.
    p.record.setText(c.field, c.index, c.text);
    const Verdict v = c.ok(p);
    EXPECT_FALSE(v.done) << c.what;
    EXPECT_EQ(v.message.text, c.message) << c.what;
    EXPECT_EQ(v.field, c.field.id) << c.what;
    EXPECT_EQ(v.fieldIndex, c.index) << c.what;
    EXPECT_EQ(p.record.text(c.field, c.index), c.text) << c.what << ": the text is kept as typed";
  }
}

// Fields that are not read are not checked: regions past the slope's last,
// inactive nets, analysis points not in use, dimensions the shape hides.
TEST(NumberFields, FieldsOutsideTheInputInUseAreLeftAlone) {
  namespace fn = field::frmnets;
  // The first four texts would be refused in a field that is in use. The last row is different:
  // region 2 is in use, but an empty text is not treated as a bad number there.
  const Case cases[] = {
      {"region 30", field::frmcoefficients::Text1, 30, "abc", okRestitution, ""},
      {"inactive net", fn::capacity, 4, "abc", okNets, ""},
      {"analysis point 3 of 2", field::frmanalysispoints::Text1, 3, "abc", okAnalysisPoints, ""},
      {"dimension b of a disc", field::frmrocktypes::text, 2, "abc", okRock, ""},
      {"empty en", field::frmcoefficients::Text1, 2, "", okRestitution, ""},
  };
  for (const Case& c : cases) {
    OpenProject p;
    test::confirmAll(p);
    // With two points in use, point 3 is the first whose text must be ignored.
    setAnalysisCount(p, 2);
    p.record.setText(c.field, c.index, c.text);
    const Verdict v = c.ok(p);
    EXPECT_TRUE(v.done) << c.what << ": " << v.message.text;
  }
}

}  // namespace
}  // namespace cragwend

// SPDX-License-Identifier: GPL-3.0-or-later
// The project file's record layout: the bytes a fresh program writes, the
// compact decimal form, the rock sections, the texts that come back, and a
// round trip of a project that uses every kind of record.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "editors/analysis_points_editor.h"
#include "editors/nets_editor.h"
#include "editors/rock_shape_editor.h"
#include "editors/rock_types_editor.h"
#include "files/project_reader.h"
#include "files/project_writer.h"
#include "model/rock_body.h"
#include "run/open_project.h"
#include "support/project_fixture.h"

namespace cragwend {
namespace {

namespace fn = field::frmnets;
namespace fr = field::frmrocktypes;
namespace fs = field::frmstartposition;

// Uses EXPECT because a fatal assertion cannot be used in a function that returns a value; a
// failed write is reported and the caller goes on with whatever text there is.
std::string textOf(const Project& p) {
  std::string text, reason;
  EXPECT_TRUE(writeProjectText(p, text, reason)) << reason;
  return text;
}

// Splits at CR LF and drops the line ends. The result counts from 0 while the reader's messages
// count from 1, so record 160 is element 159. A last piece without its line end is reported as a
// failure and left out.
std::vector<std::string> recordsOf(const std::string& text) {
  std::vector<std::string> records;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t end = text.find("\r\n", pos);
    if (end == std::string::npos) {
      ADD_FAILURE() << "the last record has no CR LF";
      break;
    }
    records.push_back(text.substr(pos, end - pos));
    pos = end + 2;
  }
  return records;
}

void repeat(std::vector<std::string>& v, int times, const std::string& record) {
  for (int i = 0; i < times; ++i) v.push_back(record);
}

// The records of a freshly started program, row by row as tabulated for it.
std::string freshProgramText() {
  std::vector<std::string> r;
  // Records 1 to 7 are the `datastatus` flags; record 8, next, starts with `nslopepoints`.
  repeat(r, 7, "0");
  r.push_back("0,0");
  for (const char* row : {"10,80", "10,70", "50,45", "53,25", "80,25", "90,35", "100,25", "110,25", "130,20",
                          "160,15", "160,80", "10,80"})
    r.push_back(row);
  // Twelve rows are filled and 38 are not, so the slope always takes 50 records, 9 to 58.
  repeat(r, 38, "0,0");
  r.push_back("0,0,0,0");
  // Each of the 50 slots takes two records, slot i at 58 + 2i and 59 + 2i: slot 1 at 60 and 61,
  // slot 50 at 158 and 159. Only 11 slots hold values, one for each segment between the 12 points.
  for (int i = 1; i <= 11; ++i) {
    r.push_back(".7,.05,.5,.05");
    r.push_back(".5,.05,.5,.05,10");
  }
  for (int i = 12; i <= 50; ++i) {
    r.push_back("0,0,0,0");
    r.push_back("0,0,0,0,0");
  }
  // Record 160, which starts with `rocktype`.
  r.push_back("0,0");
  repeat(r, 4, "0");
  // Records 165 to 168. The third is `nrockpoints` and the fourth `nanalysis`; a rock section,
  // when there is one, goes between these two and moves everything after it down.
  for (const char* row : {"1", "2200", "1", "0"}) r.push_back(row);
  repeat(r, 5, "0");
  // Three blocks of ten records, one record per net in each: 174 to 183, the flags at 184 to 193,
  // and 194 to 203, whose second item is `netcheck`.
  repeat(r, 10, "0,0,0,0");
  repeat(r, 10, "#FALSE#,#FALSE#,#FALSE#,#TRUE#");
  repeat(r, 10, "0,0");
  for (const char* row : {"0", "25,70", "0,0,0", ".01", ".5,.5", ".02,.02,.05", ".05,.05,.05", ".05,.05,.05", "5000"})
    r.push_back(row);
  // Checks the table itself, so that a slip in a repeat count shows here and not only as a
  // difference in a long text.
  EXPECT_EQ(r.size(), 212u);
  std::string text;
  for (const auto& record : r) text += record + "\r\n";
  return text;
}

TEST(ProjectWriter, FreshProgramWritesThe212RecordsByteForByte) {
  OpenProject p;
  EXPECT_EQ(textOf(p), freshProgramText());
}

TEST(ProjectWriter, CompactDecimalForm) {
  struct Case {
    double value;
    const char* text;
  };
  // The zero before the point is dropped. Up to 15 significant digits are kept: 123456789012345 is
  // still written out, while 1E+15 would need a sixteenth digit and takes an exponent. At the
  // small end .0001 stays plain and 1E-05 does not.
  const Case numbers[] = {{160, "160"},      {0.7, ".7"},           {-2.5, "-2.5"},        {0.05, ".05"},
                          {-0.05, "-.05"},   {2200, "2200"},        {0, "0"},              {1e-5, "1E-05"},
                          {1.5e20, "1.5E+20"}, {1.0 / 3, ".333333333333333"}, {123456789012345.0, "123456789012345"},
                          {1e15, "1E+15"},   {0.0001, ".0001"}};
  for (const Case& c : numbers) EXPECT_EQ(compactNumber(c.value), c.text) << c.value;
  // Singles follow the same form with seven digits, so 1E+07 already takes an exponent. The table
  // holds doubles, but a float widened to double and cast back is unchanged.
  const Case singles[] = {{53.13324f, "53.13324"}, {-0.5f, "-.5"}, {0.1f, ".1"}, {1.0f / 3, ".3333333"},
                          {4.712388f, "4.712388"}, {1e7f, "1E+07"}};
  for (const Case& c : singles) EXPECT_EQ(compactSingle(static_cast<float>(c.value)), c.text) << c.value;
}

// A field's text goes out as its field value and comes back as that
// value's general number text.
TEST(ProjectReader, FieldTextsComeBackAsTheirNumbers) {
  // A text counts as the number it starts with, so "12abc" gives 12 and "abc" gives 0. The file's
  // ".05" regains its zero on reading, and a sixteenth digit is rounded away.
  const std::pair<const char*, const char*> cases[] = {
      {".05", "0.05"}, {"abc", "0"}, {"", "0"},          {"1e3", "1000"},     {"12abc", "12"},
      {"2200", "2200"}, {"-.5", "-0.5"}, {" 7.50 ", "7.5"}, {"0.1234567890123456", "0.123456789012346"}};
  for (const auto& [typed, back] : cases) {
    OpenProject saved;
    saved.record.setText(fs::Text7, typed);
    OpenProject opened;
    // `readProjectText` returns the reason for a refusal, so an empty string means the project was
    // read.
    ASSERT_EQ(readProjectText(opened, textOf(saved)), "");
    EXPECT_EQ(opened.record.text(fs::Text7), back) << "typed \"" << typed << "\"";
  }
}

// Extra records that each kind of rock section adds to the 212.
TEST(ProjectWriter, RockSectionFollowsTheShapeAndItsConfirmation) {
  struct Case {
    const char* what;
    int rocktype;
    bool confirm;
    int extra;
  };
  // `extra` is three records for each entry, and a polygon has one entry more than it has corners:
  // a square gives 5 × 3 = 15. Choosing a shape without confirming it adds nothing.
  const Case cases[] = {
      {"square, confirmed: 5 entries of 3 records", 7, true, 15},
      {"pentagon, confirmed: 6 entries", 10, true, 18},
      {"disc, confirmed: 21 entries", 1, true, 63},
      {"square, not confirmed", 7, false, 0},
  };
  for (const Case& c : cases) {
    OpenProject p;
    clickRockOption(p, c.rocktype);
    // Both texts are filled in the unconfirmed case too, so that confirmation is all that differs
    // between the two square cases.
    p.record.setText(fr::text, 1, "0.5");
    p.record.setText(fr::text, 2, "1");
    if (c.confirm) {
      ASSERT_TRUE(okRockTypes(p).done) << c.what;
    }
    EXPECT_EQ(recordsOf(textOf(p)).size(), 212u + static_cast<size_t>(c.extra)) << c.what;
  }
}

// Draws a user-defined quadrilateral; closed, nrockpoints is 5.
void drawQuadrilateral(Project& p, bool close) {
  // The user-drawn type has to be chosen before the presses, which add the vertices in order.
  // `nrockpoints` is 5 with the loop open or closed, so only `rockloopclosed` tells the two apart.
  // The assertion below leaves this helper, not the test that called it.
  clickRockOption(p, 14);
  for (auto [x, y] : {std::pair{1.0f, 1.0f}, {3.0f, 1.0f}, {3.5f, 2.5f}, {1.5f, 3.0f}}) pressOnRock(p, x, y, true);
  if (close) {
    ASSERT_TRUE(closeLoop(p).done);
  }
}

TEST(ProjectWriter, UserDrawnRockWritesLoopStateThenVerticesOrBody) {
  OpenProject open;
  drawQuadrilateral(open, false);  // nrockpoints 5: the index of the next vertex
  auto r = recordsOf(textOf(open));
  // One record for the loop state and one for each of the 5 entries, as an unconfirmed drawing has
  // no body to write.
  ASSERT_EQ(r.size(), 212u + 1 + 5);
  EXPECT_EQ(r[159], "14,1");
  EXPECT_EQ(r[166], "5");
  EXPECT_EQ(r[167], "0");  // rockloopclosed
  EXPECT_EQ(r[168], "1,1");
  EXPECT_EQ(r[171], "1.5,3");
  EXPECT_EQ(r[172], "0,0");  // entry 5 not drawn yet

  OpenProject confirmed;
  drawQuadrilateral(confirmed, true);
  ASSERT_TRUE(okRockTypes(confirmed).done);
  r = recordsOf(textOf(confirmed));
  // Again one record for the loop state, now followed by three for each of the 5 entries.
  ASSERT_EQ(r.size(), 212u + 1 + 15);
  EXPECT_EQ(r[167], "1");
  // First vertex group: drawn vertex, centred vertex twice, then its polar
  // values, then inertia and mass.
  EXPECT_EQ(r[168].substr(0, 4), "1,1,");
  // Five commas mean six numbers, three pairs of x and y; the two commas in the next record mean
  // three numbers.
  EXPECT_EQ(std::count(r[168].begin(), r[168].end(), ','), 5);
  EXPECT_EQ(std::count(r[169].begin(), r[169].end(), ','), 2);
  // The expected text is made with the writer's own number form, so rounding to seven digits
  // cannot make the two differ.
  EXPECT_EQ(r[170], compactSingle(confirmed.run.rock.rockinertia) + "," + compactSingle(confirmed.run.rock.rockmass));
}

// A project using every kind of record: a changed slope, nets with presets,
// analysis points, a confirmed user-drawn rock and changed settings.
void buildFullProject(Project& p) {
  // A fresh slope fills rows 1 to 12, so row 13 adds a vertex and with it a twelfth segment, whose
  // coefficient is changed below.
  p.record.setText(field::frmcoordinates::Text1, 13, "170");
  p.record.setText(field::frmcoordinates::Text2, 13, "12.5");
  p.record.setText(field::frmcoefficients::Text1, 3, ".65");
  p.record.setText(field::frmcoefficients2::Text2, 12, "7.25");
  p.record.setText(fs::Text1, "15");
  p.record.setText(fs::Text7, "-1.5");
  p.record.setText(field::frmadvanced::Text9, "0.005");
  p.record.setText(field::frmadvanced::Text12, "8000");
  choosePreset(p, 1, 2);  // RX-075 fills 750
  choosePreset(p, 2, 4);
  // Typed after the preset is chosen, because choosing one can fill this same text.
  p.record.setText(fn::capacity, 2, "320");
  p.record.setText(fn::xnetbottom, 1, "95");
  p.record.setText(fn::ynetbottom, 1, "30");
  p.record.setText(fn::xnettopco, 1, "95");
  p.record.setText(fn::ynettopco, 1, "33.5");
  p.record.setChecked(fn::netcheck, 1, true);
  p.record.setChecked(fn::netcheck, 2, true);
  setAnalysisCount(p, 2);
  p.record.setText(field::frmanalysispoints::Text1, 1, "60");
  p.record.setText(field::frmanalysispoints::Text1, 2, "120");
  test::confirmAll(p, 7, "", "1");  // square first, then a drawn rock replaces it
  drawQuadrilateral(p, true);
  ASSERT_TRUE(okRockTypes(p).done);
}

TEST(ProjectReader, RoundTripKeepsEveryFieldTheFlagsAndTheRockBody) {
  OpenProject saved;
  buildFullProject(saved);
  const std::string text = textOf(saved);
  OpenProject opened;
  ASSERT_EQ(readProjectText(opened, text), "");

  for (std::uint16_t id = 0; id < kFieldCount; ++id) {
    const FieldId f{id};
    const FieldInfo& info = fieldInfo(f);
    // A field left out of the file has nothing to come back from, so it is skipped. A new field
    // that the file does not hold needs adding here.
    if (info.window == Window::Form1 || info.window == Window::frmgrid || f == fr::Optionbox) continue;  // not in the file
    // Values are compared and not texts, since a text may return in another form: ".65" is read
    // back as "0.65".
    for (int i = 1; i <= info.count; ++i)
      EXPECT_EQ(opened.record.value(f, i), saved.record.value(f, i)) << info.windowName << " " << info.name << i;
  }
  for (int i = 1; i <= 7; ++i) EXPECT_EQ(opened.datastatus(i), saved.datastatus(i));
  EXPECT_TRUE(opened.record.checked(fn::option075, 1));
  EXPECT_FALSE(opened.record.checked(fn::Option1, 1));
  EXPECT_EQ(opened.record.text(fn::capacity, 2), "320");
  EXPECT_EQ(opened.record.nanalysis, 2);  // kept, not set to 0
  EXPECT_EQ(opened.record.rockloopclosed, 1);

  const RockBody &a = saved.run.rock, &b = opened.run.rock;
  EXPECT_EQ(b.rocktype, 14);
  EXPECT_EQ(b.rocktypechosen, 1);
  ASSERT_EQ(b.nrockpoints, a.nrockpoints);
  // Singles are written with 7 significant digits: back within 5e-7 relative.
  auto near = [](float x, float y) { return std::abs(x - y) <= 5e-7f * std::max(1.0f, std::abs(x)); };
  for (int j = 1; j <= a.nrockpoints; ++j) {
    EXPECT_PRED2(near, b.xrock(j), a.xrock(j));
    EXPECT_PRED2(near, b.yrock(j), a.yrock(j));
    EXPECT_PRED2(near, b.vertexradius(j), a.vertexradius(j));
    EXPECT_PRED2(near, b.vertexangle0(j), a.vertexangle0(j));
    // Compared exactly: the drawn coordinates, such as 3.5, are short decimals that seven digits
    // hold in full.
    EXPECT_EQ(opened.record.xrockdraw[static_cast<size_t>(j)], saved.record.xrockdraw[static_cast<size_t>(j)]);
  }
  EXPECT_PRED2(near, b.rockmass, a.rockmass);
  EXPECT_PRED2(near, b.rockinertia, a.rockinertia);
  // The rock records carry inertia and mass but no area, so the area gets a looser, absolute
  // bound.
  EXPECT_NEAR(b.rockarea, a.rockarea, 1e-5);

  // Written again, the opened project gives the same bytes.
  EXPECT_EQ(textOf(opened), text);
}

TEST(ProjectReader, OpeningRaisesTheFieldChangesAndKeepsTheFileExtents) {
  OpenProject saved;
  // A fresh row 5 has x 80, so opening this file has to change a text.
  saved.record.setText(field::frmcoordinates::Text1, 5, "85");
  // Counts and extents as a file may hold them: from an earlier state of
  // the rows, not from the rows as they stand.
  saved.run.slope.nslopepoints = 5;
  saved.run.slope.xslopemax = 200;
  const std::string text = textOf(saved);

  OpenProject opened;
  // The project that receives the file is given values and a drawing of its own first; otherwise
  // the zeros and the empty surface checked below would prove nothing.
  opened.run.settings.nit = 7;
  opened.run.targets.nnets = 3;
  opened.surfaces.frmnets_Picture1.line(0, 0, 1, 1);
  ASSERT_EQ(readProjectText(opened, text), "");
  EXPECT_EQ(opened.run.slope.nslopepoints, 12);   // recounted by the slope preview
  // The order inside the reader matters: the slope preview works from the rows, so the file's
  // extents have to be put in place after it or 200 would be lost.
  EXPECT_EQ(opened.run.slope.xslopemax, 200.0f);  // but the extents are the file's
  EXPECT_FALSE(opened.surfaces.frmcoordinates_Picture1.ops().empty());
  EXPECT_EQ(opened.run.settings.nit, 0);
  EXPECT_EQ(opened.run.targets.nnets, 0);
  EXPECT_TRUE(opened.surfaces.frmnets_Picture1.ops().empty());
}

TEST(ProjectReader, PresetFillsThenTheSavedCapacityRestoresTheText) {
  OpenProject saved;
  choosePreset(saved, 4, 3);                           // RX-150 fills 1500
  saved.record.setText(fn::capacity, 4, "1400");       // then typed over
  OpenProject opened;
  ASSERT_EQ(readProjectText(opened, textOf(saved)), "");
  EXPECT_TRUE(opened.record.checked(fn::option150, 4));
  EXPECT_FALSE(opened.record.checked(fn::Option1, 4));
  // If the preset's fill came last, this would read 1500.
  EXPECT_EQ(opened.record.text(fn::capacity, 4), "1400");
}

TEST(ProjectReader, LoadedDrawingIsRedrawnInTheShapeEditor) {
  OpenProject saved;
  drawQuadrilateral(saved, true);
  OpenProject opened;
  ASSERT_EQ(readProjectText(opened, textOf(saved)), "");
  const auto& ops = opened.surfaces.frmrockshape_picrock.ops();
  // Vertex 1 and origin circles, 4 lines with their circles, 21 + 11 grid
  // lines, 2 axes.
  ASSERT_EQ(ops.size(), 2u + 8u + 32u + 2u);
  EXPECT_EQ(ops[0].kind, DrawOp::Kind::Circle);
  EXPECT_EQ(ops[1].colour, colour::brightBlue);
  EXPECT_EQ(ops[10].colour, colour::lightGrey);
  EXPECT_EQ(ops.back().colour, colour::midBlue);
}

TEST(ProjectReader, AcceptsOtherLineEndsBlanksAndNumberForms) {
  std::string text = freshProgramText();
  std::string lf;
  for (char c : text)
    if (c != '\r') lf += c;
  lf.replace(lf.find("\n.01\n"), 5, "\n 1E-02 \n");  // record 207, time increment
  // This finds record 59 because the earlier records have at most two items. Its third item
  // becomes `yslopemax`, checked below.
  lf.replace(lf.find("\n0,0,0,0\n"), 9, "\n0,0,3.4E+38,0\n");  // record 59: the largest singles pass
  lf += "\n\n";                                     // blank lines after the last record
  OpenProject p;
  ASSERT_EQ(readProjectText(p, lf), "");
  EXPECT_EQ(p.record.text(field::frmadvanced::Text9), "0.01");
  EXPECT_EQ(p.record.text(field::frmcoefficients::Text1, 1), "0.7");
  EXPECT_EQ(p.run.slope.yslopemax, 3.4e38f);

  std::string cr;  // old-style line ends: CR alone
  for (char c : text)
    if (c != '\n') cr += c;
  OpenProject q;
  EXPECT_EQ(readProjectText(q, cr), "");
}

// What a project looks like from outside: every text and the items a file sets.
std::string stateOf(const Project& p) {
  std::ostringstream s;
  // The separators keep neighbouring texts apart, so a value that moves from one field to the next
  // still changes the result.
  for (std::uint16_t id = 0; id < kFieldCount; ++id)
    for (int i = 1; i <= fieldInfo(FieldId{id}).count; ++i) s << p.record.text(FieldId{id}, i) << '|';
  for (int i = 1; i <= 7; ++i) s << p.datastatus(i) << ',';
  const RunState& r = p.run;
  s << r.slope.nslopepoints << ',' << r.slope.nsegments << ',' << r.slope.xslopemax << ',' << r.rock.rocktype << ','
    << r.rock.nrockpoints << ',' << r.rock.xrock(1) << ',' << p.record.nanalysis << ',' << p.record.rockloopclosed
    << ',' << r.settings.nit << ',' << r.targets.nnets << ',' << p.record.xrockdraw[1];
  return s.str();
}

// Replaces record n (1-based) of a file text.
std::string withRecord(const std::string& text, int n, const std::string& record) {
  // Every record is given its line end again, so this cannot make a cut-off file; those cases
  // shorten the text directly.
  auto r = recordsOf(text);
  r[static_cast<size_t>(n - 1)] = record;
  std::string out;
  for (const auto& line : r) out += line + "\r\n";
  return out;
}

// The text in UTF-16, low byte first.
std::string utf16(const std::string& text) {
  std::string out;
  // Correct for ASCII only, where the high byte of each unit is zero. The project texts used here
  // are plain ASCII.
  for (char c : text) {
    out += c;
    out += '\0';
  }
  return out;
}

TEST(ProjectReader, RefusesFaultyFilesAndChangesNothing) {
  OpenProject confirmedSquare;
  test::confirmAll(confirmedSquare, 7, "", "1");
  const std::string fresh = freshProgramText();
  // In this text record 168 belongs to the rock section, while in the fresh one it is `nanalysis`;
  // a case has to choose its base text by the record it changes.
  const std::string square = textOf(confirmedSquare);  // rock section at records 168 to 182
  struct Case {
    const char* what;
    // A `std::string`, because the UTF-16 cases contain zero bytes, at which a C string would end.
    std::string text;
    // Only a part of the message, looked for anywhere in the reason.
    const char* reason;
  };
  // The last record is "5000" with its line end, six bytes. Cutting 6 removes it whole, cutting 4
  // leaves "50" and cutting 2 leaves "5000". Both remainders are valid numbers, so the missing
  // line end is the only sign of the cut. For the limits, 3.403E+38 is just above the largest
  // single, about 3.4028E+38, while 1E+400 does not fit a double either and is refused as no
  // number at all.
  const Case cases[] = {
      {"empty", "", "the file holds no project"},
      {"cut off", fresh.substr(0, fresh.find("\r\n0,0,0,0\r\n")), "the file ends at line 58 before the project is complete"},
      {"last record missing", fresh.substr(0, fresh.size() - 6), "the file ends at line 211"},
      {"not a number", withRecord(fresh, 45, "0,abc"), "line 45 is not a number"},
      {"empty item", withRecord(fresh, 45, "0,"), "line 45 is not a number"},
      {"nrockpoints above 30", withRecord(fresh, 167, "31"), "line 167: nrockpoints is 31, outside 0 to 30"},
      {"nrockpoints below 0", withRecord(fresh, 167, "-1"), "line 167: nrockpoints is -1, outside 0 to 30"},
      {"nslopepoints above 50", withRecord(fresh, 8, "51,0"), "line 8: nslopepoints is 51, outside 0 to 50"},
      {"beyond 16 bits", withRecord(fresh, 8, "70000,0"), "line 8: nslopepoints is 70000, outside 0 to 50"},
      {"nanalysis above 5", withRecord(fresh, 168, "6"), "line 168: nanalysis is 6, outside 0 to 5"},
      {"completeness flag", withRecord(fresh, 3, "5"), "line 3: datastatus(3) is 5, not 0, 2 or 10"},
      {"rocktype", withRecord(fresh, 160, "15,1"), "line 160: rocktype is 15, outside 0 to 14"},
      {"flag", withRecord(fresh, 184, "#FALSE#,#FALSE#,TRUE,#TRUE#"), "line 184 is not #TRUE# or #FALSE#"},
      {"net check", withRecord(fresh, 194, "0,2"), "line 194: netcheck(1) is 2, outside 0 to 1"},
      {"single too large", withRecord(square, 168, "0,0,1E+39,0,0,0"), "line 168 holds a number too large"},
      {"single just too large", withRecord(fresh, 59, "0,0,3.403E+38,0"), "line 59 holds a number too large"},
      {"number too large", withRecord(fresh, 9, "1E+400,80"), "line 9 is not a number"},
      {"data after the last record", fresh + "0\r\n", "line 213 holds data after the end of the project"},
      {"a second project after the first", fresh + fresh, "line 213 holds data after the end"},
      {"cut inside the last record", fresh.substr(0, fresh.size() - 4),
       "the file ends inside its last record (line 212 has no line end)"},
      {"no line end after the last record", fresh.substr(0, fresh.size() - 2),
       "the file ends inside its last record (line 212 has no line end)"},
      {"byte-order mark", "\xEF\xBB\xBF" + fresh, "the file begins with a byte-order mark"},
      {"UTF-16 with its mark", "\xFF\xFE" + utf16(fresh), "the file is in UTF-16"},
      {"UTF-16 without a mark", utf16(fresh), "the file is in UTF-16"},
      {"decimal comma", withRecord(fresh, 9, "10,5,80"),
       "line 9 holds more numbers than its record: a decimal comma? Use a point as the decimal separator"},
      {"decimal comma in the last record", withRecord(fresh, 212, "5000,5"),
       "line 212 holds more numbers than its record: a decimal comma?"},
  };
  for (const Case& c : cases) {
    OpenProject p;
    // A project with every kind of record filled, so that anything the reader cleared or overwrote
    // before refusing would show in the state.
    buildFullProject(p);
    const std::string before = stateOf(p);
    int notifications = 0;
    // Added after the project is built, so only changes made by the reader are counted. A count of
    // zero also rules out fields that were set and then put back, which comparing the state before
    // and after would not reveal. The reader therefore has to check the whole text before it sets
    // a field.
    p.record.addListener([&](FieldId, int) { ++notifications; });
    const std::string reason = readProjectText(p, c.text);
    EXPECT_NE(reason.find(c.reason), std::string::npos) << c.what << ": " << reason;
    EXPECT_EQ(stateOf(p), before) << c.what;
    EXPECT_EQ(notifications, 0) << c.what;
  }
}

}  // namespace
}  // namespace cragwend

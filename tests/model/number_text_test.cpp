// SPDX-License-Identifier: GPL-3.0-or-later
// Field value, strict number, general number text and rounding.
#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <string>

#include "base/number_text.h"

namespace cragwend {
namespace {

// Pins down how typed text becomes a number and how numbers become text. fieldValue is the lenient
// reading, which takes what it can from the front of a text, while strictNumber accepts the whole
// text or returns nothing. The writers differ in digits, exponent and leading zero, and the
// rounding functions send halves to the even neighbour. None of them may depend on the C locale,
// which one test switches for a moment to prove.
TEST(FieldValue, ReadsTheLeadingNumber) {
  struct Case { const char* text; double value; };
  // Reading stops where the number does: "-2.5e1x" gives -25, "1.5.2" stops at the second point,
  // and "1e" has no exponent digits and so stays 1. With no digits at all the value is 0.
  const Case cases[] = {
      {"12abc", 12}, {"", 0}, {"abc", 0}, {"  .7", 0.7}, {"-2.5e1x", -25}, {"1e", 1},
      {"+3", 3}, {".", 0}, {"-", 0}, {"1.5.2", 1.5}, {"0.0005", 0.0005}, {"1e3", 1000},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(fieldValue(c.text), c.value) << c.text;
}

TEST(StrictNumber, FailsOnEmptyOrNonNumericText) {
  EXPECT_FALSE(strictNumber(""));
  EXPECT_FALSE(strictNumber("abc"));
  // Trailing letters fail here although fieldValue reads the same text as 12; blanks around the
  // number are accepted.
  EXPECT_FALSE(strictNumber("12abc"));
  EXPECT_FALSE(strictNumber("nan"));
  // Dereferencing an empty optional is undefined, so this check has to stop the test before the
  // value is read.
  ASSERT_TRUE(strictNumber(" 0.5 "));
  EXPECT_DOUBLE_EQ(*strictNumber(" 0.5 "), 0.5);
  EXPECT_DOUBLE_EQ(*strictNumber("0"), 0.0);
}

TEST(GeneralText, WritesTheGeneralForm) {
  struct Case { double value; bool single; const char* text; };
  // Singles get at most 7 significant digits and doubles 15. The exponent form starts where plain
  // digits run out: 9999999 stays plain but 1e7 becomes 1E+07, and 0.0001 stays plain but 0.00001
  // becomes 1E-05.
  const Case cases[] = {
      {160, true, "160"},         {12.5, true, "12.5"},      {-3, true, "-3"},
      {0.7, true, "0.7"},         {-0.05, true, "-0.05"},    {0.00001, true, "1E-05"},
      {0.0001, true, "0.0001"},   {1.5e20, true, "1.5E+20"}, {1e7, true, "1E+07"},
      {9999999, true, "9999999"}, {0.1f, true, "0.1"},       {0.1, false, "0.1"},
      {53.13324f, true, "53.13324"}, {1.0 / 3.0, false, "0.333333333333333"}, {0, true, "0"},
  };
  for (const auto& c : cases) {
    // The cast picks the float overload; without it the single cases would be written with the
    // digits of a double.
    const std::string got = c.single ? generalText(static_cast<float>(c.value)) : generalText(c.value);
    EXPECT_EQ(got, c.text) << c.value;
  }
}

TEST(NumberText, CompactFormHasNoZeroBeforeThePoint) {
  EXPECT_EQ(numberText(0.7, 15, false), ".7");
  EXPECT_EQ(numberText(-0.05, 15, false), "-.05");
  EXPECT_EQ(numberText(2200, 15, false), "2200");
}

TEST(Rounding, HalvesGoToEven) {
  EXPECT_EQ(*roundToInt16(2.5), 2);
  EXPECT_EQ(*roundToInt16(3.5), 4);
  EXPECT_EQ(*roundToInt16(-2.5), -2);
  EXPECT_EQ(*roundToInt32(1.5), 2);
  // Values that do not fit come back empty instead of wrapping: 40000 is above 32767, 1e12 is
  // above 2147483647, and NaN has no integer at all.
  EXPECT_FALSE(roundToInt16(40000));
  EXPECT_FALSE(roundToInt32(1e12));
  EXPECT_FALSE(roundToInt32(std::numeric_limits<double>::quiet_NaN()));
}

TEST(Fixed2Text, TwoDecimalsNoGrouping) {
  EXPECT_EQ(fixed2Text(1234.5), "1234.50");
  EXPECT_EQ(fixed2Text(-1.2), "-1.20");
  EXPECT_EQ(fixed2Text(0.37), "0.37");
  EXPECT_EQ(fixed2Text(3.14159), "3.14");
}

// Under a comma-decimal C locale the readings and texts stay those of a
// point: the C library's number functions would read "0.5" as 0 there.
TEST(NumberText, DoesNotFollowTheCLocale) {
  // Copied into a string because a later setlocale call may overwrite the text behind the returned
  // pointer.
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
  const double half = fieldValue("0.5");
  const auto strict = strictNumber("-1.25E+2");
  const std::string seven = generalText(0.7f), tiny = generalText(1e-5f), fixed = fixed2Text(-1.2);
  // The C locale belongs to the whole process, so it is put back before the checks and later tests
  // do not inherit it.
  std::setlocale(LC_NUMERIC, before.c_str());
  EXPECT_EQ(half, 0.5);
  EXPECT_EQ(strict, -125.0);
  EXPECT_EQ(seven, "0.7");
  EXPECT_EQ(tiny, "1E-05");
  EXPECT_EQ(fixed, "-1.20");
}

TEST(StrictNumber, RefusesMagnitudesBeyondTheDoubleRange) {
  EXPECT_FALSE(strictNumber("1e400"));
  EXPECT_FALSE(strictNumber("-1e400"));
  EXPECT_EQ(strictNumber("1e-400"), 0.0);  // underflow reads as zero, as strtod has it
  EXPECT_EQ(fieldValue("+2.5abc"), 2.5);
  // The lenient reading does not refuse an overflow as strictNumber does; it gives infinity with
  // the sign of the text.
  EXPECT_EQ(fieldValue("-1e400"), -std::numeric_limits<double>::infinity());
}

TEST(WholeText, RoundsWithoutGrouping) {
  struct Case { double value; const char* text; };
  // -0.4 must give "0" without a minus sign, and 2.5 against 3.5 shows halves going to even.
  for (const Case& c : {Case{0, "0"}, Case{-0.4, "0"}, Case{12345678, "12345678"}, Case{2.5, "2"},
                        Case{3.5, "4"}, Case{-7.6, "-8"}})
    EXPECT_EQ(wholeText(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace cragwend

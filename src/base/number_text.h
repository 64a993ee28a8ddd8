// SPDX-License-Identifier: GPL-3.0-or-later
// The three readings of a field text into a number, and the texts the
// program writes for numbers.
//
// field value: the leading-number reading ("12abc" is 12, "" is 0).
// strict number: the whole text must be a number, else it fails.
// general number text: the text a number gets in a field or label: at most
// 7 significant digits for a single, 15 for a double, "0.7" not ".7", no
// trailing zeros, exponent form (1E-05, 1.5E+20) for very large and small
// magnitudes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cragwend {

// Leading-number reading of a text: blanks skipped, optional sign, digits,
// one decimal point, optional exponent. Empty or non-numeric text is 0.
double fieldValue(std::string_view text);

// The text without the blanks (spaces and tabs) at either end.
std::string_view trimBlanks(std::string_view text);

// The whole text (surrounding blanks allowed) must be one decimal number.
std::optional<double> strictNumber(std::string_view text);

// The whole text one finite number as the C++ library reads it ("1.5",
// "-2e3"; no blanks, no "+", no "inf" or "nan"), and the shortest text
// that reads back as the same double: the exact form of the numbers of the
// sources and rock types.
bool exactNumber(std::string_view text, double& value);
std::string shortestText(double value);

// Decimal text of a value with the given number of significant digits.
// leadingZero: "0.7" (general form) or ".7" (the project file's compact form).
std::string numberText(double value, int significantDigits, bool leadingZero);

// General number text of a single-precision value (7 significant digits).
std::string generalText(float value);
// General number text of a double-precision value (15 significant digits).
std::string generalText(double value);

// Rounds to the nearest integer, halves to even. Empty when the value is not
// finite or does not fit the target type.
std::optional<std::int16_t> roundToInt16(double value);
std::optional<std::int32_t> roundToInt32(double value);

// A whole number as labels show it: rounded (halves away from zero), at
// least one digit, "-" when negative, no grouping, "0" for -0.4.
std::string wholeText(double value);

// Fixed-point text with two decimals and no grouping: 25.00, -1.20.
std::string fixed2Text(double value);

// A value evaluated in double rounded to the single precision the model
// stores it in. A value beyond the single range must be refused before it
// gets here (gathering and the editors' checks do); the engine, whose
// formulas may overflow, uses singleOrFault instead.
inline float roundToSingle(double v) { return static_cast<float>(v); }

}  // namespace cragwend

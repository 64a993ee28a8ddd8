// SPDX-License-Identifier: GPL-3.0-or-later
// Number readings and number texts; see number_text.h.
#include "base/number_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace cragwend {

namespace {

// Converts between texts and doubles, with separate paths for lenient, strict and exact input.
// fieldValue and strictNumber share a chain: skipBlanks finds the start, numberPrefix measures the
// number there and parse converts only that slice; they differ in what they accept after it.
// exactNumber leaves the syntax to std::from_chars instead. For output, numberText lays out
// rounded digits itself and serves both generalText forms, while the other texts come straight
// from std::to_chars. The functions keep no state between calls.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the longest prefix of s (from pos) that forms a decimal number,
// or 0 when there is none.
size_t numberPrefix(std::string_view s, size_t pos) {
  size_t i = pos;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t digits = 0;
  while (i < s.size() && isDigit(s[i])) { ++i; ++digits; }
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && isDigit(s[i])) { ++i; ++digits; }
  }
  // Digits on both sides of the point are counted together, so "5." and ".5" pass while "-" and
  // "." do not.
  if (digits == 0) return 0;
  size_t mantissaEnd = i;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    size_t expDigits = 0;
    while (j < s.size() && isDigit(s[j])) { ++j; ++expDigits; }
    // The exponent belongs to the number only if it has a digit: "2e+3" gives length 4, but "2em"
    // gives 1 and leaves the "em" unread.
    if (expDigits > 0) return j - pos;
  }
  return mantissaEnd - pos;
}

size_t skipBlanks(std::string_view s, size_t pos) {
  while (pos < s.size() && (s[pos] == ' ' || s[pos] == '\t')) ++pos;
  return pos;
}

// Reads a prefix that numberPrefix accepted. std::from_chars never looks at
// the C library's locale, so "0.5" is 0.5 under a comma-decimal locale too.
// It takes no leading '+', and it reports a magnitude beyond the double
// range as out of range, which reads as the infinity of that sign.
double parse(std::string_view s) {
  bool negative = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  double v = 0.0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  (void)end;
  if (ec == std::errc::result_out_of_range) {
    // Tell overflow from underflow by the decimal exponent of the text.
    bool tiny = false;
    size_t e = s.find_first_of("eE");
    if (e != std::string_view::npos) {
      int exp = 0;
      std::string_view es = s.substr(e + 1);
      bool expNegative = !es.empty() && es[0] == '-';
      if (!es.empty() && (es[0] == '+' || es[0] == '-')) es.remove_prefix(1);
      auto r = std::from_chars(es.data(), es.data() + es.size(), exp);
      tiny = expNegative && (r.ec == std::errc() || r.ec == std::errc::result_out_of_range);
    }
    v = tiny ? 0.0 : std::numeric_limits<double>::infinity();
  }
  return negative ? -v : v;
}

}  // namespace

double fieldValue(std::string_view text) {
  size_t start = skipBlanks(text, 0);
  size_t len = numberPrefix(text, start);
  // Zero stands for both "no number" and a real 0; callers that must tell them apart need
  // strictNumber. The result can also be infinite, as for "1e999".
  if (len == 0) return 0.0;
  return parse(text.substr(start, len));
}

std::string_view trimBlanks(std::string_view text) {
  const size_t start = skipBlanks(text, 0);
  size_t end = text.size();
  while (end > start && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
  // The result is a view into the caller's text and must not outlive it; a text of blanks alone
  // gives an empty view.
  return text.substr(start, end - start);
}

std::optional<double> strictNumber(std::string_view text) {
  size_t start = skipBlanks(text, 0);
  size_t len = numberPrefix(text, start);
  if (len == 0) return std::nullopt;
  // Only blanks may follow: for " 12 " the number ends at 3 and the blanks at 4, the size, whereas
  // "12 3" stops short and fails.
  if (skipBlanks(text, start + len) != text.size()) return std::nullopt;
  double v = parse(text.substr(start, len));
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

bool exactNumber(std::string_view text, double& value) {
  double v = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, v);
  // from_chars itself accepts "inf" and "nan", hence the finite check. value is written only on
  // success, so a caller's old value survives a failure.
  if (ec != std::errc() || ptr != end || !std::isfinite(v)) return false;
  value = v;
  return true;
}

std::string shortestText(double value) {
  std::array<char, 32> buf{};  // room for any double
  const auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), value);
  return ec == std::errc() ? std::string(buf.data(), end) : std::string("0");
}

std::string numberText(double value, int digits, bool leadingZero) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  // Negative zero compares equal to 0.0, so it also loses its sign here.
  if (value == 0.0) return "0";
  // Round to the wanted significant digits first; the exponent of the rounded
  // value decides between plain and exponent form.
  char buf[64];
  // Scientific form puts one digit before the point, so digits - 1 follow it: 1234.5 with 7 digits
  // gives "1.234500e+03". digits must be at least 1 and small enough for the buffer, as the result
  // is not checked.
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific,
                           digits - 1);
  std::string e(buf, res.ptr);
  size_t epos = e.find('e');
  std::string mantissa = e.substr(0, epos);
  int exponent = 0;
  {
    std::string_view es(e.c_str() + epos + 1);
    bool expNegative = !es.empty() && es[0] == '-';
    if (!es.empty() && (es[0] == '+' || es[0] == '-')) es.remove_prefix(1);
    std::from_chars(es.data(), es.data() + es.size(), exponent);
    if (expNegative) exponent = -exponent;
  }
  bool negative = mantissa[0] == '-';
  if (negative) mantissa.erase(0, 1);
  std::string digitsOnly;
  for (char c : mantissa)
    if (isDigit(c)) digitsOnly += c;
  while (digitsOnly.size() > 1 && digitsOnly.back() == '0') digitsOnly.pop_back();

  std::string out;
  // With 7 digits, 9999999.6 has already been rounded to 1.000000e+07, so its exponent 7 selects
  // "1E+07". At the small end 0.0001 stays plain and 0.00001 becomes "1E-05".
  if (exponent >= digits || exponent < -4) {
    out = digitsOnly.substr(0, 1);
    if (digitsOnly.size() > 1) out += "." + digitsOnly.substr(1);
    std::string expDigits = std::to_string(std::abs(exponent));
    if (expDigits.size() < 2) expDigits.insert(0, "0");
    out += (exponent < 0 ? "E-" : "E+") + expDigits;
  } else if (exponent < 0) {
    out = leadingZero ? "0." : ".";
    // 0.05 has exponent -2 and digits "5", so one zero goes between the point and the 5.
    out += std::string(static_cast<size_t>(-exponent - 1), '0') + digitsOnly;
  } else {
    size_t intLen = static_cast<size_t>(exponent) + 1;
    // The trailing zeros were stripped, so those before the point are put back: 1200 has digits
    // "12" and intLen 4, hence two zeros. 12.5 has "125" and intLen 2, so the point goes after the
    // 12.
    if (digitsOnly.size() <= intLen) {
      out = digitsOnly + std::string(intLen - digitsOnly.size(), '0');
    } else {
      out = digitsOnly.substr(0, intLen) + "." + digitsOnly.substr(intLen);
    }
  }
  return negative ? "-" + out : out;
}

// Seven digits hide the error that widening exposes: 0.1f is about 0.100000001 as a double and
// still prints "0.1".
std::string generalText(float value) { return numberText(value, 7, true); }
std::string generalText(double value) { return numberText(value, 15, true); }

std::optional<std::int16_t> roundToInt16(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  double r = std::nearbyint(value);  // default rounding mode: halves to even
  // The range is tested after rounding and before the cast, which is undefined for values that do
  // not fit: 32767.4 gives 32767, but 32767.5 rounds to 32768 and is refused.
  if (r < -32768.0 || r > 32767.0) return std::nullopt;
  return static_cast<std::int16_t>(r);
}

std::optional<std::int32_t> roundToInt32(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  double r = std::nearbyint(value);
  if (r < -2147483648.0 || r > 2147483647.0) return std::nullopt;
  return static_cast<std::int32_t>(r);
}

std::string wholeText(double value) {
  // The largest double has 309 digits in fixed form, so 400 characters suffice.
  char buf[400];
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 0);
  std::string s(buf, res.ec == std::errc() ? res.ptr : buf);
  return s == "-0" ? "0" : s;
}

std::string fixed2Text(double value) {
  char buf[400];
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 2);
  std::string s(buf, res.ptr);
  // A small negative such as -0.001 rounds to "-0.00"; the sign is dropped.
  if (s == "-0.00") s = "0.00";
  return s;
}

}  // namespace cragwend

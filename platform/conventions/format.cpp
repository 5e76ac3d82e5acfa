/*
 * Formats numbers, dates and texts through a pattern or a named form. Texts are first read as a
 * number or a date, and most named forms are swapped for a pattern, so nearly everything meets in
 * FormatSections. That picks one section by the value's sign and passes it to FormatDate if it
 * holds date parts. Otherwise ParseNumberPattern turns the section into items and RenderNumber
 * walks them; the two steps are separate because scaling, rounding and digit placement need the
 * counts of the whole section before the first character is written.
 */
#include "platform/conventions/format.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/conventions/ascii_case.h"
#include "platform/conventions/dates.h"
#include "platform/conventions/decimal_digits.h"
#include "platform/conventions/numbers.h"

namespace tolvar::conv {
namespace {

using detail::DecimalDigits;

// The length of the UTF-8 character that starts at i.
std::size_t CharacterLength(std::string_view s, std::size_t i) {
  // Starts at 1 and adds the continuation bytes (10xxxxxx) that follow, so a parsing loop moves
  // forward even on malformed text.
  std::size_t n = 1;
  while (i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80) ++n;
  return n;
}

// Splits at ";" outside quotes and backslash escapes.
std::vector<std::string_view> SplitSections(std::string_view p) {
  std::vector<std::string_view> sections;
  std::size_t start = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    if (p[i] == '"') {
      const std::size_t close = p.find('"', i + 1);
      // An unclosed quote runs to the end of the pattern, so semicolons after it split nothing.
      if (close == std::string_view::npos) break;
      i = close;
    } else if (p[i] == '\\') {
      ++i;
    } else if (p[i] == ';') {
      sections.push_back(p.substr(start, i - start));
      start = i + 1;
    }
  }
  // There is therefore at least one section, even for an empty pattern, and sections[0] can be
  // read unchecked. A trailing ";" adds an empty section.
  sections.push_back(p.substr(start));
  return sections;
}

// ---- Number patterns ---------------------------------------------------------------------

struct Item {
  enum Kind { kLiteral, kIntegerPlace, kPoint, kFractionPlace, kExponent, kExponentPlace } kind;
  char place = 0;    // '0' or '#' for places; the letter ('E' or 'e') for the exponent
  bool signAlways = false;  // "E+" rather than "E-"
  std::string text;  // literal text
};

// One parsed section: the items in output order, and the totals RenderNumber needs before it
// starts on them.
struct NumberPattern {
  std::vector<Item> items;
  int integerPlaces = 0;
  int fractionPlaces = 0;
  int exponentZeros = 0;
  int thousandsScale = 0;  // divide by 1000 this many times
  int percents = 0;
  bool grouping = false;
  bool scientific = false;
};

Item MakeItem(Item::Kind kind, char place = 0, bool signAlways = false) { return {kind, place, signAlways, {}}; }

void AddLiteral(NumberPattern& pattern, std::string_view text) {
  if (!pattern.items.empty() && pattern.items.back().kind == Item::kLiteral)
    pattern.items.back().text.append(text);
  else
    pattern.items.push_back({Item::kLiteral, 0, false, std::string(text)});
}

NumberPattern ParseNumberPattern(std::string_view p) {
  NumberPattern pattern;
  enum { kInteger, kFraction, kExponentPart } part = kInteger;
  // What a comma means depends on what follows it. Another integer place makes it grouping
  // ("#,##0"); the point or the end of the pattern makes it a division by 1000, so "0,.0" shows
  // 1234 as "1.2".
  int pendingCommas = 0;  // commas after the last integer place
  std::size_t i = 0;
  while (i < p.size()) {
    const char c = p[i];
    if (c == '"') {
      const std::size_t close = p.find('"', i + 1);
      const std::size_t end = close == std::string_view::npos ? p.size() : close;
      AddLiteral(pattern, p.substr(i + 1, end - i - 1));
      i = end + 1;
    } else if (c == '\\') {
      if (i + 1 < p.size()) AddLiteral(pattern, p.substr(i + 1, CharacterLength(p, i + 1)));
      i += 1 + (i + 1 < p.size() ? CharacterLength(p, i + 1) : 0);
    } else if (c == '0' || c == '#') {
      if (part == kInteger) {
        if (pendingCommas > 0) pattern.grouping = true;
        pendingCommas = 0;
        pattern.items.push_back(MakeItem(Item::kIntegerPlace, c));
        ++pattern.integerPlaces;
      } else if (part == kFraction) {
        pattern.items.push_back(MakeItem(Item::kFractionPlace, c));
        ++pattern.fractionPlaces;
      } else {
        pattern.items.push_back(MakeItem(Item::kExponentPlace, c));
        if (c == '0') ++pattern.exponentZeros;
      }
      ++i;
    } else if (c == '.' && part == kInteger) {
      pattern.items.push_back(MakeItem(Item::kPoint));
      pattern.thousandsScale += pendingCommas;
      pendingCommas = 0;
      part = kFraction;
      ++i;
    } else if (c == ',') {
      if (part == kInteger && pattern.integerPlaces > 0) ++pendingCommas;
      ++i;
    } else if (c == '%') {
      // The sign both scales the value and prints itself: 0.256 through "0%" is "26%".
      ++pattern.percents;
      AddLiteral(pattern, "%");
      ++i;
    } else if ((c == 'E' || c == 'e') && part != kExponentPart && i + 1 < p.size() &&
               (p[i + 1] == '+' || p[i + 1] == '-') && pattern.integerPlaces + pattern.fractionPlaces > 0) {
      // Only a sign after the letter and a digit place before it make an exponent; any other "E"
      // is literal text.
      pattern.items.push_back(MakeItem(Item::kExponent, c, p[i + 1] == '+'));
      pattern.scientific = true;
      part = kExponentPart;
      i += 2;
    } else {
      AddLiteral(pattern, p.substr(i, CharacterLength(p, i)));
      i += CharacterLength(p, i);
    }
  }
  if (part == kInteger) pattern.thousandsScale += pendingCommas;
  return pattern;
}

std::string Digits(const DecimalDigits& d, int from, int to) {
  // Digits of positions [from, to) counted from the first significant digit, zeros beyond.
  std::string out;
  for (int k = from; k < to; ++k)
    out += (k >= 0 && k < static_cast<int>(d.digits.size())) ? d.digits[k] : '0';
  return out;
}

// A magnitude (not negative) through one section of number places.
std::string RenderNumber(double magnitude, const NumberPattern& pattern) {
  // Scaling comes before the digits are taken, so that rounding applies to the figure shown.
  double v = magnitude * std::pow(100.0, pattern.percents) / std::pow(1000.0, pattern.thousandsScale);
  DecimalDigits d = detail::ToDecimalDigits(v, 15);
  int exponent = 0;
  if (pattern.scientific) {
    if (!d.IsZero()) {
      const int significant = pattern.integerPlaces > 0 ? pattern.integerPlaces + pattern.fractionPlaces
                                                        : pattern.fractionPlaces;
      d = detail::RoundToSignificant(d, significant);
      // Read after rounding, which may have moved the point. Through "0.00E+00", 12345 rounds to
      // "123" with point 5, giving exponent 4 and "1.23E+04"; 9.996 rounds up to 10 and gives
      // "1.00E+01".
      exponent = d.point - pattern.integerPlaces;
      d.point = pattern.integerPlaces;
    }
  } else {
    d = detail::RoundToDecimals(d, pattern.fractionPlaces);
  }
  const int n = static_cast<int>(d.digits.size());
  // Digits fills in the zeros that DecimalDigits leaves out: {"12", 4} gives the integer "1200",
  // and {"5", -1} gives the fraction "05".
  const std::string integer = d.point > 0 ? Digits(d, 0, d.point) : "";
  const std::string fraction = d.point < n ? Digits(d, d.point, n) : "";
  const int integerLength = static_cast<int>(integer.size());
  const int fractionLength = static_cast<int>(fraction.size());

  std::string out;
  // Positions count from the units digit (0), so a grouping comma follows positions 3, 6 and so
  // on, whatever the number of places in the pattern.
  const auto emitIntegerDigit = [&](int fromRight) {
    out += fromRight < integerLength ? integer[integerLength - 1 - fromRight] : '0';
    if (pattern.grouping && fromRight > 0 && fromRight % 3 == 0) out += ',';
  };
  int integerSeen = 0;
  int fractionSeen = 0;
  for (const Item& item : pattern.items) {
    switch (item.kind) {
      case Item::kLiteral:
        out += item.text;
        break;
      case Item::kIntegerPlace: {
        const int fromRight = pattern.integerPlaces - 1 - integerSeen;
        // 1234 through "0" has one place for four digits: positions 3, 2 and 1 are written here,
        // then position 0 below.
        if (integerSeen == 0)  // digits beyond the places come out at the first one
          for (int k = integerLength - 1; k > fromRight; --k) emitIntegerDigit(k);
        // A "0" place pads where the number has no digit (7 through "000" is "007"); a "#" place
        // writes nothing there.
        if (fromRight < integerLength || item.place == '0') emitIntegerDigit(fromRight);
        ++integerSeen;
        break;
      }
      case Item::kPoint:
        // With no integer place to carry them, the integer digits come out just before the point:
        // 12.5 through ".00" is "12.50".
        if (pattern.integerPlaces == 0) out += integer;
        out += '.';
        break;
      case Item::kFractionPlace:
        // The fraction has no trailing zeros, so "0" places restore them and "#" places stay
        // empty: 2.5 is "2.50" through "0.00" but "2.5" through "0.0#".
        if (fractionSeen < fractionLength) out += fraction[fractionSeen];
        else if (item.place == '0') out += '0';
        ++fractionSeen;
        break;
      case Item::kExponent: {
        out += item.place;
        if (exponent < 0) out += '-';
        else if (item.signAlways) out += '+';
        std::string digits = std::to_string(std::abs(exponent));
        // Only "0" places widen the exponent, and at least one digit is written.
        const std::size_t minimum = std::max(pattern.exponentZeros, 1);
        if (digits.size() < minimum) digits.insert(0, minimum - digits.size(), '0');
        out += digits;
        break;
      }
      case Item::kExponentPlace:
        break;  // written with the exponent
    }
  }
  return out;
}

std::string FormatSections(double value, std::string_view pattern) {
  const std::vector<std::string_view> sections = SplitSections(pattern);
  std::string_view section = sections[0];
  bool minus = false;
  if (value < 0) {
    // A negative section shows the sign in its own way, so "0.00;(0.00)" turns -5 into "(5.00)".
    // If it is absent or empty, the first section is used with a minus in front.
    if (sections.size() >= 2 && !sections[1].empty()) section = sections[1];
    else minus = true;
  } else if (value == 0 && sections.size() >= 3 && !sections[2].empty()) {
    section = sections[2];
  }
  // Tested on the chosen section alone. The value keeps its sign here, since serials before day 0
  // are negative.
  if (IsDatePattern(section)) return FormatDate(value, section);
  const std::string text = RenderNumber(std::fabs(value), ParseNumberPattern(section));
  return minus ? "-" + text : text;
}

std::optional<std::string> FormatNamed(double value, std::string_view name) {
  struct Named {
    std::string_view name;
    std::string_view pattern;
  };
  static constexpr Named kNumberForms[] = {
      {"Currency", "\xC2\xA3#,##0.00;-\xC2\xA3#,##0.00"},
      {"Fixed", "0.00"},
      {"Standard", "#,##0.00"},
      {"Percent", "0.00%"},
      {"Scientific", "0.00E+00"},
      {"Long Date", kLongDatePattern},
      {"Medium Date", kMediumDatePattern},
      {"Short Date", kShortDatePattern},
      {"Long Time", kLongTimePattern},
      {"Medium Time", kMediumTimePattern},
      {"Short Time", kShortTimePattern},
  };
  struct Words {
    std::string_view name, nonZero, zero;
  };
  static constexpr Words kWordForms[] = {
      {"Yes/No", "Yes", "No"}, {"True/False", "True", "False"}, {"On/Off", "On", "Off"}};
  if (EqualsIgnoreCase(name, "General Number")) return CStr(value);
  if (EqualsIgnoreCase(name, "General Date")) return GeneralDate(value);
  for (const Named& form : kNumberForms)
    if (EqualsIgnoreCase(name, form.name)) return FormatSections(value, form.pattern);
  for (const Words& form : kWordForms)
    if (EqualsIgnoreCase(name, form.name)) return std::string(value != 0 ? form.nonZero : form.zero);
  // Not a named form: the caller then reads the text as a pattern.
  return std::nullopt;
}

}  // namespace

std::string Format(double value, std::string_view pattern) {
  // The digit conversion needs a finite value, so infinities and NaN skip the pattern.
  if (!std::isfinite(value) || pattern.empty()) return CStr(value);
  // Names go first, because their letters would otherwise be read as pattern characters, such as
  // the "D" in "Long Date".
  if (auto named = FormatNamed(value, pattern)) return *named;
  return FormatSections(value, pattern);
}

std::string Format(std::string_view text, std::string_view pattern) {
  if (pattern.empty()) return std::string(text);
  // A number wins over a date when a text could be read as both. A date goes on as its serial, so
  // a number pattern shows 12 March 2004 as 38058. Text that is neither comes back unchanged.
  if (const auto number = ParseNumber(text)) return Format(*number, pattern);
  if (const auto serial = ParseDate(text)) return Format(*serial, pattern);
  return std::string(text);
}

std::string FormatNull(std::string_view pattern) {
  const std::vector<std::string_view> sections = SplitSections(pattern);
  if (sections.size() < 4) return {};
  std::string out;
  // The fourth section serves null. There is no value to fill its places, so only its literal text
  // is kept: "0;0;0;none" gives "none".
  for (const Item& item : ParseNumberPattern(sections[3]).items)
    if (item.kind == Item::kLiteral) out += item.text;
  return out;
}

}  // namespace tolvar::conv

#include "frontend/dialogues/statistics/distributions/probability/density_formulas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <set>
#include <stdexcept>
#include <utility>

#include "frontend/dialogues/statistics/distributions/probability/distribution_table.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues::statistics {

namespace {

// The nearest single-precision value; beyond the single range an infinity of its sign (a cast
// of such a double to float is undefined), so no formula builder can throw on a huge value.
float ToSingle(double value) {
  if (std::isnan(value)) return std::numeric_limits<float>::quiet_NaN();
  if (value > std::numeric_limits<float>::max()) return std::numeric_limits<float>::infinity();
  if (value < -std::numeric_limits<float>::max()) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(value);
}

// The leading number of a parameter text; NaN for a magnitude beyond the double range, which
// then matches none of the builders' special cases.
double ValueOf(std::string_view text) {
  return conv::TypedValue(text).value_or(std::numeric_limits<double>::quiet_NaN());
}

std::string WithoutLeadBlank(std::string text) {
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

std::string Joined(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (const std::string_view part : parts) text += part;
  return text;
}

}  // namespace

// ---- Number texts ------------------------------------------------------------------------------

std::string PlainSingle(double value) { return WithoutLeadBlank(conv::StrSingle(ToSingle(value))); }
std::string PlainDouble(double value) { return WithoutLeadBlank(conv::Str(value)); }
std::string BlankLedSingle(double value) { return conv::StrSingle(ToSingle(value)); }
std::string BlankLedDouble(double value) { return conv::Str(value); }

// ---- Significant figures -----------------------------------------------------------------------

namespace {

// A decimal number as its significant digits: value = ±0.d1d2d3... × 10^point.
struct Decimal {
  bool negative = false;
  std::string digits;  // no leading zero; empty for zero
  int point = 0;
};

bool IsDigitChar(char c) { return c >= '0' && c <= '9'; }

// Reads [-]digits[.digits] (either side of the point may be empty, not both); nothing otherwise.
std::optional<Decimal> ReadMantissa(std::string_view text, bool& zeroBeforePoint) {
  Decimal d;
  std::size_t i = 0;
  if (i < text.size() && text[i] == '-') d.negative = true, ++i;
  std::string whole;
  std::string fraction;
  for (; i < text.size() && IsDigitChar(text[i]); ++i) whole += text[i];
  if (i < text.size() && text[i] == '.')
    for (++i; i < text.size() && IsDigitChar(text[i]); ++i) fraction += text[i];
  if (i != text.size() || (whole.empty() && fraction.empty())) return std::nullopt;
  zeroBeforePoint = !whole.empty();
  d.digits = whole + fraction;
  d.point = static_cast<int>(whole.size());
  const std::size_t lead = d.digits.find_first_not_of('0');
  if (lead == std::string::npos) return Decimal{d.negative, "", 0};
  d.digits.erase(0, lead);
  d.point -= static_cast<int>(lead);
  return d;
}

// Keeps the first `keep` digits, rounding half away from zero; a carry can lengthen the number
// by one place (9.996 -> 10.0), which moves the point and keeps the count of digits.
void RoundToDigits(Decimal& d, int keep) {
  if (keep >= static_cast<int>(d.digits.size())) return;
  if (keep < 0) {
    d.digits.clear();
    return;
  }
  const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
  d.digits.resize(static_cast<std::size_t>(keep));
  if (!up) return;
  int i = keep - 1;
  for (; i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9'; --i) d.digits[static_cast<std::size_t>(i)] = '0';
  if (i >= 0) {
    ++d.digits[static_cast<std::size_t>(i)];
  } else {
    d.digits.insert(d.digits.begin(), '1');
    if (keep > 0) d.digits.pop_back();
    ++d.point;
  }
}

// The fixed form: sign, whole part ("0" or nothing when it is empty), point and fraction.
std::string FixedText(const Decimal& d, bool zeroBeforePoint, bool dropTrailingZeros) {
  if (d.digits.empty()) return "0";
  std::string whole;
  std::string fraction;
  if (d.point > 0) {
    const std::size_t wholeDigits = static_cast<std::size_t>(d.point);
    whole = d.digits.substr(0, std::min(wholeDigits, d.digits.size()));
    if (wholeDigits > d.digits.size()) whole.append(wholeDigits - d.digits.size(), '0');
    if (wholeDigits < d.digits.size()) fraction = d.digits.substr(wholeDigits);
  } else {
    fraction = std::string(static_cast<std::size_t>(-d.point), '0') + d.digits;
  }
  if (dropTrailingZeros)
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  if (whole.empty() && zeroBeforePoint) whole = "0";
  std::string text = d.negative ? "-" : "";
  text += whole;
  if (!fraction.empty()) text += "." + fraction;
  return text;
}

}  // namespace

std::string SigFigFormat(std::string_view input, int significant, bool keepExponent,
                         std::optional<int> exponentDigits) {
  const std::string original(input);
  const std::size_t e = input.find('E');
  const bool hasExponent = e != std::string_view::npos;
  if (static_cast<int>(input.size()) <= significant ||
      (hasExponent && static_cast<int>(e) + 1 <= significant) ||
      (!hasExponent && input.find('.') == std::string_view::npos))
    return original;

  // Blanks in front (a blank-led text) stay in front.
  const std::size_t start = input.find_first_not_of(' ');
  const std::string lead(input.substr(0, std::min(start, input.size())));
  const std::string_view mantissaText = input.substr(lead.size(), (hasExponent ? e : input.size()) - lead.size());
  bool zeroBeforePoint = false;
  std::optional<Decimal> mantissa = ReadMantissa(mantissaText, zeroBeforePoint);
  if (!mantissa) return original;

  int exponent = 0;
  if (hasExponent) {
    const std::string_view exponentText = input.substr(e + 1);
    std::size_t i = 0;
    const bool negativeExponent = !exponentText.empty() && exponentText[0] == '-';
    if (!exponentText.empty() && (exponentText[0] == '-' || exponentText[0] == '+')) ++i;
    if (i == exponentText.size()) return original;
    for (; i < exponentText.size(); ++i) {
      if (!IsDigitChar(exponentText[i]) || exponent > 9999) return original;
      exponent = exponent * 10 + (exponentText[i] - '0');
    }
    if (negativeExponent) exponent = -exponent;
  }

  // Round to the significant digits, but never drop a digit before the point: whole digits are
  // never cut (12345.678 to 3 figures is 12346).
  const int pointBefore = mantissa->point;
  const int keep = std::max(significant, mantissa->point);
  const bool rounded = static_cast<int>(mantissa->digits.size()) > keep;
  RoundToDigits(*mantissa, keep);
  if (!hasExponent) return rounded ? lead + FixedText(*mantissa, zeroBeforePoint, false) : original;

  std::string exponentPart(input.substr(e));
  if (mantissa->point != pointBefore) {
    // A carry made the mantissa 10.0: it becomes 1.00 and the exponent grows by one.
    mantissa->point = pointBefore;
    exponent += 1;
    exponentPart = std::string("E") + (exponent < 0 ? "-" : "+") + (std::abs(exponent) < 10 ? "0" : "") +
                   std::to_string(std::abs(exponent));
  }
  if (keepExponent || exponent + 1 >= 0) {
    const std::string mantissaOut = rounded ? FixedText(*mantissa, zeroBeforePoint, false) : std::string(mantissaText);
    return lead + mantissaOut + exponentPart;
  }

  const int decimals = std::min(exponentDigits.value_or(significant + 4), 400);  // a double has no more
  if (exponent + 1 < -decimals) return lead + "0";
  Decimal fixed = *mantissa;
  fixed.point += exponent;
  RoundToDigits(fixed, fixed.point + decimals);
  if (fixed.digits.find_first_not_of('0') == std::string::npos) return lead + "0";
  return lead + FixedText(fixed, true, true);
}

// ---- Log-gamma ---------------------------------------------------------------------------------

double LogGammaStirling(double y) {
  return (y - 0.5) * std::log(y) - y + 0.918938533 + (1.0 / (12.0 * y)) * (1.0 - 1.0 / (30.0 * y * y));
}

float LogGamma(double x) {
  const double product = (x + 4) * (x + 3) * (x + 2) * (x + 1) * x;
  return ToSingle(LogGammaStirling(x + 5) - std::log(product));
}

// ---- Density formulas --------------------------------------------------------------------------

std::string NormalDensityFormula(std::string_view mean, std::string_view sd, bool percentScale) {
  const double m = ValueOf(mean);
  const double s = ValueOf(sd);
  float c = ToSingle(0.39894228 / s);
  if (percentScale) c = ToSingle(static_cast<double>(c) * 100.0);
  const std::string coefficient = PlainSingle(c);
  if (m == 0 && s == 1 && !percentScale) return "1/(sqr(2*pi))*exp(-x*x/2)";
  if (m == 0) return Joined({coefficient, "*exp(-0.5*(x/", sd, ")^2)"});
  if (s == 1 && !percentScale) return Joined({"1/(sqr(2*pi))*exp(-0.5*(x-", mean, ")^2)"});
  return Joined({coefficient, "*exp(-0.5*((x-", mean, ")/", sd, ")^2)"});
}

std::string ExponentialDensityFormula(std::string_view mean) {
  std::string_view trimmed = mean;
  while (!trimmed.empty() && trimmed.front() == ' ') trimmed.remove_prefix(1);
  while (!trimmed.empty() && trimmed.back() == ' ') trimmed.remove_suffix(1);
  if (trimmed == "1") return "exp(-x)";
  return Joined({"1/", mean, "*exp(-x/", mean, ")"});
}

std::string GammaDensityFormula(std::string_view mean, std::string_view shape) {
  const double m = ValueOf(mean);
  const double k = ValueOf(shape);
  if (k == 1) return ExponentialDensityFormula(mean);
  // -ln Γ(k) with an explicit sign in front of its number text.
  const std::string g = PlainSingle(LogGamma(k));
  const std::string term = g.starts_with('-') ? "+" + g.substr(1) : "-" + g;
  if (m == 1 && k < 16)
    return Joined({shape, "*(", shape, "*x)^(", shape, "-1)*exp(-", shape, "*x", term, ")"});
  if (m == 1) return Joined({shape, "*exp((", shape, "-1)*ln(x*", shape, ")-", shape, "*x", term, ")"});
  if (k < 16)
    return Joined({"(", shape, "/", mean, ")^", shape, "*x^(", shape, "-1)*exp(-", shape, "*x/", mean, term, ")"});
  return Joined({"exp(", shape, "*ln(", shape, "*x/", mean, ")-ln(x)-", shape, "*x/", mean, term, ")"});
}

std::string ExtremeValueDensityFormula(std::string_view mode, std::string_view scale) {
  const double m = ValueOf(mode);
  const double s = ValueOf(scale);
  if (m == 0 && s == 1) return "exp(-x)*exp(-exp(-x))";
  if (m == 0) {
    const std::string t = Joined({"exp(-x/", scale, ")"});
    return Joined({"(1/", scale, ")*", t, "*exp(-", t, ")"});
  }
  if (s == 1) {
    const std::string t = Joined({"exp(-(x-", mode, "))"});
    return Joined({t, "*exp(-", t, ")"});
  }
  const std::string t = Joined({"exp(-(x-", mode, ")/", scale, ")"});
  return Joined({"(1/", scale, ")*", t, "*exp(-", t, ")"});
}

std::string WeibullDensityFormula(std::string_view scale, std::string_view shape) {
  if (ValueOf(shape) == 1) return ExponentialDensityFormula(scale);
  if (ValueOf(scale) == 1) return Joined({shape, "*x^(", shape, "-1)*exp(-(x^", shape, "))"});
  return Joined({"(", shape, "/", scale, ")*(x/", scale, ")^(", shape, "-1)*exp(-((x/", scale, ")^", shape, "))"});
}

std::string TDensityFormula(std::string_view df, double dfValue) {
  const double nu = dfValue;
  // 3.14159, not the full π: the constant the plotted curves have always been drawn with.
  const float q = ToSingle(static_cast<double>(LogGamma((nu + 1) / 2)) - LogGamma(nu / 2) -
                           0.5 * std::log(nu * 3.14159));
  const float k = ToSingle(std::exp(static_cast<double>(q)));
  const double n = ValueOf(df);
  if (n == 1) return PlainSingle(k) + "/(1+x*x)";
  if (n == 2) return PlainSingle(k) + "/(1+x*x/2)^1.5";
  if (n == 3) return PlainSingle(k) + "/(1+x*x/3)^2";
  if (n == 4) return PlainSingle(k) + "/(1+x*x/4)^2.5";
  if (n == 10) return PlainSingle(k) + "/(1+x*x/10)^5.5";
  return Joined({"exp(", PlainSingle(q), "-(", df, "+1)/2*ln(1+x*x/", df, "))"});
}

std::string FDensityFormula(std::string_view df1, std::string_view df2, double df1Value, double df2Value) {
  const double a = df1Value;
  const double b = df2Value;
  const float q = ToSingle(static_cast<double>(LogGamma((a + b) / 2)) - LogGamma(a / 2) - LogGamma(b / 2) +
                           (a / 2) * std::log(a / b));
  const float k = ToSingle(std::exp(static_cast<double>(q)));
  const double first = ValueOf(df1);
  if (first == 1 && ValueOf(df2) == 1) return PlainSingle(k) + "/(sqr(x)*(1+x))";
  if (first == 1) return Joined({PlainSingle(k), "*1/(sqr(x)*(1+x/", df2, ")^((", df2, "+1)*0.5))"});
  return Joined({"exp(", PlainSingle(q), "+(", df1, "/2-1)*ln(x)-0.5*(", df1, "+", df2, ")*ln(1+(", df1, "/", df2,
                 ")*x))"});
}

// ---- The shape of a plotted curve -----------------------------------------------------------

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The text without blanks, every number written "#": a sign belongs to the number where no
// operand stands before it ("x--3" is "x-#", "exp(-0.5" is "exp(#"), and so does an exponent.
std::string CurveShape(std::string_view text) {
  std::string bare;
  for (const char c : text)
    if (c != ' ') bare += c;
  std::string shape;
  for (std::size_t at = 0; at < bare.size();) {
    std::size_t end = at;
    const bool operandBefore = !shape.empty() && std::string_view("+-*/^(").find(shape.back()) == std::string_view::npos;
    if (!operandBefore && (bare[end] == '-' || bare[end] == '+')) ++end;
    bool digit = false;
    while (end < bare.size() && (IsDigit(bare[end]) || bare[end] == '.')) digit = IsDigit(bare[end++]) || digit;
    if (!digit) {
      shape += bare[at++];
      continue;
    }
    if (end + 1 < bare.size() && (bare[end] == 'E' || bare[end] == 'e')) {
      std::size_t exponent = end + 1;
      if (bare[exponent] == '-' || bare[exponent] == '+') ++exponent;
      if (exponent < bare.size() && IsDigit(bare[exponent])) {
        end = exponent;
        while (end < bare.size() && IsDigit(bare[end])) ++end;
      }
    }
    shape += '#';
    at = end;
  }
  return shape;
}

// The shapes of every density, each builder called with numbers that take each of its branches.
const std::set<std::string>& DensityShapes() {
  static const std::set<std::string> shapes = [] {
    std::set<std::string> all;
    for (const char* mean : {"0", "3"})
      for (const char* sd : {"1", "2"})
        for (const bool percent : {false, true}) {
          const std::string normal = NormalDensityFormula(mean, sd, percent);
          all.insert(CurveShape(normal));
          all.insert(CurveShape(normal + "/2"));  // the normal sampling distribution of a mean
        }
    for (const char* mean : {"1", "3"}) {
      // ln Γ of the shape is written with its sign: negative for 1.5, positive for 0.5.
      for (const char* form : {"1", "0.5", "1.5", "20"}) all.insert(CurveShape(GammaDensityFormula(mean, form)));
      for (const char* form : {"1", "2"}) all.insert(CurveShape(WeibullDensityFormula(mean, form)));
    }
    for (const char* mode : {"0", "3"})
      for (const char* scale : {"1", "2"}) all.insert(CurveShape(ExtremeValueDensityFormula(mode, scale)));
    for (const double df : {1, 2, 3, 4, 10, 5}) all.insert(CurveShape(TDensityFormula(PlainSingle(df), df)));
    for (const auto [df1, df2] : {std::pair{1.0, 1.0}, {1.0, 5.0}, {3.0, 5.0}})
      all.insert(CurveShape(FDensityFormula(PlainSingle(df1), PlainSingle(df2), df1, df2)));
    // A formula without x (a curve of "0") is a number, as many a user's string is.
    std::erase_if(all, [](const std::string& shape) { return shape.find('x') == std::string::npos; });
    return all;
  }();
  return shapes;
}

}  // namespace

bool HasPlottedCurveShape(std::string_view text) {
  const std::string shape = CurveShape(text);
  const std::set<std::string>& densities = DensityShapes();
  if (densities.contains(shape)) return true;
  // A mixture: "#*" the first density "+#*" the second.
  if (!shape.starts_with("#*")) return false;
  const std::string_view mixed = std::string_view(shape).substr(2);
  for (std::size_t plus = mixed.find("+#*"); plus != std::string_view::npos; plus = mixed.find("+#*", plus + 1))
    if (densities.contains(std::string(mixed.substr(0, plus))) && densities.contains(std::string(mixed.substr(plus + 3))))
      return true;
  return false;
}

// ---- Parameter checks --------------------------------------------------------------------------

namespace {

std::string CheckMessage(int distribution, int parameter, std::string_view suffix) {
  const DistributionKind& kind = kDistributionKinds.at(static_cast<std::size_t>(distribution));
  const std::string_view caption = kind.captions.at(static_cast<std::size_t>(parameter - 1));
  return Joined({"For the ", kind.item, " distribution the ", caption, suffix});
}

}  // namespace

std::optional<std::string> CheckPositive(int distribution, int parameter, double value) {
  if (std::isfinite(value) && value > 0) return std::nullopt;
  return CheckMessage(distribution, parameter, " must be greater than zero.");
}

std::optional<std::string> CheckBetweenZeroAndOne(int distribution, int parameter, double value) {
  if (std::isfinite(value) && value > 0 && value < 1) return std::nullopt;
  return CheckMessage(distribution, parameter, " must be between 0 and 1.");
}

std::optional<std::string> CheckAtLeastOne(int distribution, int parameter, double value) {
  if (std::isfinite(value) && value >= 1) return std::nullopt;
  return CheckMessage(distribution, parameter, " must be at least 1.");
}

}  // namespace tolvar::dialogues::statistics

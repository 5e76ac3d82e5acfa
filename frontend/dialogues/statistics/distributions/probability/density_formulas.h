#pragma once
// The density of a distribution as a formula in x for the server's calculator, which evaluates
// it over a column of x values to draw the curve; the log-gamma function and the number texts
// the formulas and the plot's titles are written with; the parameter checks with their messages.
//
// Parameter texts go into a formula as given; decisions read their leading number (conv::Val).
// A number the front end computes is rounded to single precision and written as its plain text:
// at most 7 significant digits, "." whatever the locale, no 0 before the point (.1994711,
// -.25), exponent form where needed (2.5E-07). Nothing here depends on the locale.

#include <optional>
#include <string>
#include <string_view>

namespace tolvar::dialogues::statistics {

// ---- Number texts ----------------------------------------------------------------------------

// The plain text of the value rounded to single precision (.1994711, -.25, 1E+20, 2.5E-07);
// beyond the single range "Inf" or "-Inf" (callers refuse such values first).
std::string PlainSingle(double value);
// The plain text of a double-precision value (up to 15 significant digits, same form).
std::string PlainDouble(double value);
// The blank-led forms: one blank in front of a value that is not negative (" .5", "-3").
std::string BlankLedSingle(double value);
std::string BlankLedDouble(double value);

// `input` (a number text) rounded to `significant` digits, half away from zero (".3989623" to
// 4 is ".3990"); leading zeros do not count (".0012" stays) and digits before the point are
// never dropped ("12345.678" to 3 is "12346"). With `keepExponent` false an exponent form whose
// exponent x has -f <= x + 1 < 0 is written out with at most f decimals ("0.0000123"), f being
// `exponentDigits` or significant + 4, and "0" below that. A text without "." or "E", a text no
// longer than `significant`, one whose "E" stands within the first `significant` characters and
// one that is no number come back unchanged.
std::string SigFigFormat(std::string_view input, int significant, bool keepExponent,
                         std::optional<int> exponentDigits = std::nullopt);

// ---- Log-gamma -------------------------------------------------------------------------------

// The Stirling series for ln Γ(y), meant for y >= 5, in double precision.
double LogGammaStirling(double y);
// ln Γ(x) for x > 0 by the series at x + 5, rounded to single precision (so ln Γ(1) is a tiny
// number of order 1E-07, not 0).
float LogGamma(double x);

// ---- Density formulas --------------------------------------------------------------------------

// `percentScale`: a binomial or Poisson plot shown as percentages; the curve is scaled by 100.
std::string NormalDensityFormula(std::string_view mean, std::string_view sd, bool percentScale = false);
std::string GammaDensityFormula(std::string_view mean, std::string_view shape);
std::string ExponentialDensityFormula(std::string_view mean);
std::string ExtremeValueDensityFormula(std::string_view mode, std::string_view scale);
std::string WeibullDensityFormula(std::string_view scale, std::string_view shape);
// `df` is the text, `dfValue` its value (the constant is computed from the value).
std::string TDensityFormula(std::string_view df, double dfValue);
std::string FDensityFormula(std::string_view df1, std::string_view df2, double df1Value, double df2Value);

// Whether a text has the shape of a curve that a plot writes into a string, whatever numbers
// stand in it: one of the densities above (a normal one also over a number, as the sampling
// distribution of a mean) or a mixture of two. A curve of "0" has no x and is not recognised.
// The user may have typed such a text too: a string is never taken for its shape alone.
bool HasPlottedCurveShape(std::string_view text);

// ---- Parameter checks --------------------------------------------------------------------------

// The message when the value fails, for the distribution of list index `distribution` and its
// parameter 1 to 3 (its caption): "For the Normal distribution the St. dev. must be greater
// than zero." Nothing when it passes. A value that is not finite fails every check.
std::optional<std::string> CheckPositive(int distribution, int parameter, double value);
std::optional<std::string> CheckBetweenZeroAndOne(int distribution, int parameter, double value);
std::optional<std::string> CheckAtLeastOne(int distribution, int parameter, double value);

}  // namespace tolvar::dialogues::statistics

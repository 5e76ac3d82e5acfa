/*
 * Checks EvaluateFormula on three kinds of input. Well-formed formulas are compared with a table
 * of expected values, inside a callback given to UnderEachLocale. Arguments outside a function's
 * domain must come back as NaN, while text that breaks the syntax must throw
 * std::invalid_argument.
 */
#include "testing/calculator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "testing/locales.h"

namespace tolvar::testkit {
namespace {

struct CalculatorCase {
  const char* formula;
  // Passed to every evaluation; rows whose formula has no x hold 0.
  double x;
  double value;
};

// Numbers, names, precedence and grouping of the server calculator's syntax.
const CalculatorCase kCases[] = {
    {".5", 0, 0.5},
    {"5.", 0, 5},
    {"4.7E-08", 0, 4.7e-08},
    {"1e3", 0, 1000},
    {"2.5E+02", 0, 250},
    {"x", 3, 3},
    {"X", 3, 3},
    {"pi", 0, std::numbers::pi},
    {"1+2*3", 0, 7},
    {"(1+2)*3", 0, 9},
    {"8/4/2", 0, 1},              // left to right
    {"10-4-3", 0, 3},
    {"2^3^2", 0, 512},            // ^ groups to the right
    {"-x^2", 3, -9},              // ^ before unary minus
    {"(-x)^2", 3, 9},
    {"2^-1", 0, 0.5},
    {"x--3", 2, 5},
    {"x- 3", 2, -1},
    {"x- .5", 2, 1.5},
    {"-0.5*(x/2)^2", 4, -2},
    {"3*x/2", 4, 6},
    {"2*-3", 0, -6},
    {"+x", 2, 2},
    {"exp(0)", 0, 1},
    {"EXP(1)", 0, std::numbers::e},
    {"ln(x)", std::numbers::e, 1},
    {"sqr(x)", 16, 4},
    {"1/(sqr(2*pi))*exp(-x*x/2)", 0, 0.3989422804014327},
    {" ( 3 / 2 ) ^ 3 ", 0, 3.375},
    {"(3/2)^3*x^(3-1)*exp(-3*x/2-.6931472)", 1, 3.375 * std::exp(-1.5 - 0.6931472)},
};

TEST(Calculator, EvaluatesTheSyntax) {
  UnderEachLocale([] {
    for (const CalculatorCase& c : kCases) {
      // Names the formula in a failure, since all rows share one assertion.
      SCOPED_TRACE(c.formula);
      // Allows a few units in the last place, as the expected values are rounded too.
      EXPECT_DOUBLE_EQ(EvaluateFormula(c.formula, c.x), c.value);
    }
  });
}

TEST(Calculator, DomainErrorsGiveNotANumber) {
  // Both formulas are well formed, so only the value of x makes them fail; sqr is the square root
  // here (16 gives 4).
  EXPECT_TRUE(std::isnan(EvaluateFormula("ln(x)", -1)));
  EXPECT_TRUE(std::isnan(EvaluateFormula("sqr(x)", -1)));
}

TEST(Calculator, RefusesMalformedText) {
  for (const char* formula : {"", "1+", "(1+2", "1+2)", "2**3", "exp 1", "exp(1", "sin(1)", "y", ".", "1E",
                              "1E+", "1.2.3", "x x", "3,5", "1e999", "()"}) {
    SCOPED_TRACE(formula);
    EXPECT_THROW(EvaluateFormula(formula, 1), std::invalid_argument);
  }
}

}  // namespace
}  // namespace tolvar::testkit

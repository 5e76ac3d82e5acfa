// The density texts, evaluated as the server's calculator would, against scipy's densities.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/dialogues/statistics/distributions/probability/density_formulas.h"
#include "testing/calculator.h"
#include "testing/run_program.h"

namespace tolvar::dialogues::statistics {
namespace {

struct OracleRow {
  std::string oracleCase;  // the script's case: kind and parameters
  std::string formula;
  double tolerance = 2e-6;  // relative
};

struct OracleValue {
  std::size_t row;
  double x;
  double value;
};

double ReadNumber(const std::string& text) {
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// Runs the oracle script over the cases; each line of its output is one value.
std::vector<OracleValue> AskScipy(const std::vector<std::string>& cases) {
  const std::filesystem::path script = std::filesystem::path(TOLVAR_SOURCE_DIR) /
                                       "frontend/dialogues/statistics/distributions/probability/tests/density_oracle.py";
  std::vector<std::string> args{"/usr/bin/python3", script.string()};
  args.insert(args.end(), cases.begin(), cases.end());
  const testkit::ProgramRun run = testkit::RunProgram(args);
  EXPECT_EQ(run.status, 0) << run.errors;
  std::vector<OracleValue> values;
  std::istringstream lines(run.output);
  std::string row, x, value;
  while (lines >> row >> x >> value) values.push_back({std::stoul(row), ReadNumber(x), ReadNumber(value)});
  return values;
}

// The d.f. texts go in as typed; the values are their numbers.
std::string T(const char* df) { return TDensityFormula(df, ReadNumber(df)); }
std::string F(const char* a, const char* b) { return FDensityFormula(a, b, ReadNumber(a), ReadNumber(b)); }
// Chi-square: a gamma density with mean df and shape df/2.
std::string ChiSquare(double df) { return GammaDensityFormula(PlainSingle(df), PlainSingle(df / 2)); }

// A gamma density's text carries -ln Γ(shape) with 7 figures, off by up to half a unit in the
// 7th, and the density carries that as a relative error: from ln Γ = 10 (shape 13.9 on) more
// than 2e-6, 5e-6 at shape 25 (ln Γ = 54.8), 5e-5 at shape 40 (ln Γ = 106.6).
double GammaTolerance(double shape) {
  const double logGamma = std::lgamma(shape);
  if (logGamma < 10) return 2e-6;
  return 0.5 * std::pow(10.0, std::floor(std::log10(logGamma)) - 6) + 2e-7;
}

std::vector<OracleRow> Rows() {
  std::vector<OracleRow> rows = {
      {"norm 10 2", NormalDensityFormula("10", "2")},
      {"norm 0 1", NormalDensityFormula("0", "1")},
      {"norm 0 3.5", NormalDensityFormula("0", "3.5")},
      {"norm -3 1", NormalDensityFormula("-3", "1")},
      {"norm 0.25 0.001", NormalDensityFormula(BlankLedSingle(0.25), BlankLedSingle(0.001))},
      {"expon 1", ExponentialDensityFormula("1")},
      {"expon 4", ExponentialDensityFormula("4")},
      {"expon 0.3", ExponentialDensityFormula(" .3")},
      {"gumbel 0 1", ExtremeValueDensityFormula("0", "1")},
      {"gumbel 0 2", ExtremeValueDensityFormula("0", "2")},
      {"gumbel 10 1", ExtremeValueDensityFormula("10", "1")},
      {"gumbel 10 2", ExtremeValueDensityFormula("10", "2")},
      {"gumbel -1.5 0.4", ExtremeValueDensityFormula("-1.5", " .4")},
      {"weibull 2 1.5", WeibullDensityFormula("2", "1.5")},
      {"weibull 1 3", WeibullDensityFormula("1", "3")},
      {"weibull 2 1", WeibullDensityFormula("2", "1")},
      {"weibull 0.5 0.7", WeibullDensityFormula(".5", ".7")},
      {"f 1 1", F("1", "1")},
      {"f 1 5", F("1", "5")},
      {"f 3 10", F("3", "10")},
      {"f 10 3", F("10", "3")},
      {"f 5 30", F("5", "30")},
  };
  for (const char* df : {"1", "2", "3", "4", "5", "7", "10", "15", "20", "30", "1.5"})
    rows.push_back({std::string("t ") + df, T(df)});
  for (const double df : {1.0, 2.0, 3.0, 5.0, 10.0, 31.0, 50.0})
    rows.push_back({"chi2 " + PlainSingle(df), ChiSquare(df), GammaTolerance(df / 2)});
  // Gamma in both forms (powers below shape 16, logarithms from 16), with mean 1 and another.
  for (const char* mean : {"1", "2.5"}) {
    for (const char* shape : {"0.5", "2", "3", "7.5", "15.9", "16", "25", "40"}) {
      rows.push_back({std::string("gamma ") + mean + " " + shape, GammaDensityFormula(mean, shape),
                      GammaTolerance(ReadNumber(shape))});
    }
  }
  return rows;
}

TEST(DensityOracle, FormulasAgreeWithScipy) {
  const std::vector<OracleRow> rows = Rows();
  std::vector<std::string> cases;
  for (const OracleRow& row : rows) cases.push_back(row.oracleCase);
  const std::vector<OracleValue> values = AskScipy(cases);
  std::vector<bool> seen(rows.size());
  for (const OracleValue& v : values) {
    ASSERT_LT(v.row, rows.size());
    const OracleRow& row = rows[v.row];
    seen[v.row] = true;
    const double calculated = testkit::EvaluateFormula(row.formula, v.x);
    EXPECT_LE(std::fabs(calculated - v.value), row.tolerance * v.value)
        << row.oracleCase << ": " << row.formula << " at x = " << v.x << " gives " << calculated << ", scipy "
        << v.value;
  }
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_TRUE(seen[i]) << "no values for " << rows[i].oracleCase;
}

TEST(DensityOracle, LogGammaAgreesWithScipy) {
  const std::vector<OracleValue> values = AskScipy({"gammaln"});
  ASSERT_FALSE(values.empty());
  for (const OracleValue& v : values)
    EXPECT_NEAR(LogGamma(v.x), v.value, 2e-6) << "ln gamma(" << v.x << ")";
}

}  // namespace
}  // namespace tolvar::dialogues::statistics

// The transformations' expression builder and OK's command: the choices and boxes in, the exact
// command line out, for every transformation in both directions, under the C locale and one
// with "," as the decimal separator; numbers typed with "," written with "."; typed text that
// would end the command refused.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "frontend/dialogues/manage/transform/transform_command.h"
#include "frontend/dialogues/manage/transform/transform_expression.h"
#include "frontend/dialogues/manage/transform/transform_form.h"
#include "frontend/dialogues/support/testing/golden.h"

namespace tolvar::dialogues::manage {
namespace {

using dialogues::testing::BuildFrom;
using dialogues::testing::Changes;
using dialogues::testing::ExpectGolden;
using dialogues::testing::GoldenRow;

enum Block { kCommon = 0, kOther = 1 };
enum Type { kNonNegative = 0, kPercentage = 1, kProportion = 2, kCircular = 3 };
enum Trans { kSqrt = 0, kLn = 1, kLog10 = 2, kPower = 3 };
enum Transp { kAngular = 0, kLogit = 1, kProbit = 2 };
enum Other { kNone = -1, kRank = 0, kNormal = 1, kStandardise = 2, kNotUsed = 3, kSort = 4, kLag = 5, kDiff = 6 };

// The dialogue's choices: one option of each array, Inverse, and the boxes that differ from
// their design values (From X1 and Into X5 unless given).
struct Choice {
  int block = kCommon;
  int type = kNonNegative;
  int trans = kSqrt;
  int transp = kAngular;
  int other = kNone;
  int circular = 0;
  bool inverse = false;
  std::vector<std::pair<std::string, std::string>> boxes = {};
};

void Pick(Changes& changes, std::string_view array, int count, int chosen) {
  for (int i = 0; i < count; ++i) changes[ControlKey(array, i)] = i == chosen ? "1" : "0";
}

Changes ChangesOf(const Choice& c) {
  Changes changes = {{"cboFrom", "X1"}, {"cboInto", "X5"}};
  Pick(changes, "optBlock", 2, c.block);
  Pick(changes, "OptDataType", 4, c.type);
  Pick(changes, "optTrans", 4, c.trans);
  Pick(changes, "optTransp", 3, c.transp);
  Pick(changes, "OptType1", 7, c.other);
  Pick(changes, "optCircular", 2, c.circular);
  changes["chkInverse"] = c.inverse ? "1" : "0";
  for (const auto& [key, value] : c.boxes) changes[key] = value;
  return changes;
}

ControlValues Values(const Choice& c) { return dialogues::testing::ValuesFrom(kTransformForm, ChangesOf(c)); }

struct Golden {
  Choice choice;
  std::string command;
};

// Each case through the form's reading and the builder; a choice that builds nothing sends
// nothing of its own.
void ExpectCommands(const std::vector<Golden>& cases) {
  std::vector<GoldenRow> rows;
  for (const Golden& c : cases)
    rows.push_back({ChangesOf(c.choice), c.command, c.command.empty() ? "Choose a transformation" : ""});
  ExpectGolden(kTransformForm, rows);
}

TEST(TransformExpression, EveryTransformationBothWays) {
  const std::vector<Golden> cases = {
      // Non-negative data; Z carries its own sign, and the inverse forms end with a blank and Z.
      {{.boxes = {{"txttrans0", "0.5"}}}, "X5 = sqr(X1+0.5)"},
      {{.inverse = true, .boxes = {{"txttrans0", "0.5"}}}, "X5 = X1 * X1 -0.5"},
      {{}, "X5 = sqr(X1)"},
      {{.inverse = true}, "X5 = X1 * X1 "},
      {{.trans = kLn, .boxes = {{"txttrans0", "-1"}}}, "X5 = ln(X1-1)"},
      {{.trans = kLn, .inverse = true, .boxes = {{"txttrans0", "-1"}}}, "X5 = exp(X1) +1"},
      {{.trans = kLog10, .boxes = {{"txttrans0", "1"}}}, "X5 = log(X1+1)"},
      {{.trans = kLog10, .inverse = true}, "X5 = exp(X1 * ln(10)) "},
      {{.trans = kLog10, .inverse = true, .boxes = {{"txttrans0", "1"}}}, "X5 = exp(X1 * ln(10)) -1"},
      {{.trans = kPower, .boxes = {{"txttrans1", "-2"}}}, "X5 = 1/(X1)^2"},
      {{.trans = kPower, .inverse = true, .boxes = {{"txttrans1", "-2"}}}, "X5 = 1/(X1)^(1/2) "},
      {{.trans = kPower, .boxes = {{"txttrans1", "1/3"}}}, "X5 = (X1)^(1/3)"},
      {{.trans = kPower, .inverse = true, .boxes = {{"txttrans1", "1/3"}}}, "X5 = (X1)^3 "},
      {{.trans = kPower, .boxes = {{"txttrans1", "1"}}}, "X5 = (X1)"},
      {{.trans = kPower, .boxes = {{"txttrans1", "0"}}}, "X5 = ln(X1)"},
      {{.trans = kPower, .boxes = {{"txttrans1", ""}}}, "X5 = ln(X1)"},
      {{.trans = kPower, .boxes = {{"txttrans0", "1"}, {"txttrans1", "2"}}}, "X5 = (X1+1)^2"},
      {{.trans = kPower, .inverse = true, .boxes = {{"txttrans0", "1"}, {"txttrans1", "2"}}}, "X5 = (X1)^(1/2) -1"},
      {{.trans = kPower, .boxes = {{"txttrans1", "-1/3"}}}, "X5 = 1/(X1)^(1/3)"},
      // Percentages and proportions.
      {{.type = kPercentage}, "X5 = deg(asn(sqr(X1/100)))"},
      {{.type = kPercentage, .inverse = true}, "X5 = 100*(sin(rad(X1)))^2"},
      {{.type = kProportion}, "X5 = deg(asn(sqr(X1)))"},
      {{.type = kProportion, .inverse = true}, "X5 = (sin(rad(X1)))^2"},
      {{.type = kPercentage, .transp = kLogit, .boxes = {{"txttransp", "0.5"}}}, "X5 = ln((X1 + 0.5)/(100 + 0.5-X1))"},
      {{.type = kPercentage, .transp = kLogit, .inverse = true, .boxes = {{"txttransp", "0.5"}}},
       "X5 = ((100+0.5)* exp(X1) - 0.5)/(1 + exp(X1))"},
      {{.type = kPercentage, .transp = kLogit}, "X5 = ln((X1)/(100 - X1))"},
      {{.type = kPercentage, .transp = kLogit, .inverse = true}, "X5 = (100* exp(X1))/(1 + exp(X1))"},
      {{.type = kProportion, .transp = kLogit, .boxes = {{"txttransp", "0.01"}}}, "X5 = ln((X1 + 0.01)/(1 + 0.01-X1))"},
      {{.type = kProportion, .transp = kLogit, .inverse = true, .boxes = {{"txttransp", "0.01"}}},
       "X5 = ((1 + 0.01)* exp(X1) - 0.01)/(1 + exp(X1))"},
      {{.type = kProportion, .transp = kLogit}, "X5 = ln((X1)/(1 - X1))"},
      {{.type = kProportion, .transp = kLogit, .inverse = true}, "X5 = exp(X1)/(1 + exp(X1))"},
      {{.type = kPercentage, .transp = kProbit, .boxes = {{"txttransp", "0.5"}}},
       "X5 = nde(X1/100 +0.5* (X1= 100 ) -0.5* (X1= 0 ))"},
      {{.type = kPercentage, .transp = kProbit}, "X5 = nde(X1/100 )"},
      {{.type = kPercentage, .transp = kProbit, .inverse = true, .boxes = {{"txttransp", "0.5"}}}, "X5 = 100*npr(X1)"},
      {{.type = kProportion, .transp = kProbit, .boxes = {{"txttransp", "0.01"}}},
       "X5 = nde(X1 +0.01* (X1= 1 ) -0.01* (X1= 0 ))"},
      {{.type = kProportion, .transp = kProbit}, "X5 = nde(X1)"},
      {{.type = kProportion, .transp = kProbit, .inverse = true}, "X5 = npr(X1)"},
      // An adjustment typed with "-" is taken without it.
      {{.type = kPercentage, .transp = kLogit, .boxes = {{"txttransp", "-0.5"}}}, "X5 = ln((X1 + 0.5)/(100 + 0.5-X1))"},
      // Circular data: twice the harmonic, halves to the even number; Inverse is not read.
      {{.type = kCircular, .boxes = {{"txtHarmonic", "2"}, {"cboCycle", "365"}}}, "X5 = sin(4*pi*X1/365)"},
      {{.type = kCircular, .circular = 1, .inverse = true, .boxes = {{"cboCycle", "24"}}}, "X5 = cos(2*pi*X1/24)"},
      {{.type = kCircular, .boxes = {{"txtHarmonic", "1.25"}}}, "X5 = sin(2*pi*X1/360)"},
      {{.type = kCircular, .boxes = {{"txtHarmonic", "1.75"}}}, "X5 = sin(4*pi*X1/360)"},
      // Twice the harmonic is written as a whole number, the largest too.
      {{.type = kCircular, .boxes = {{"txtHarmonic", "5E14"}}}, "X5 = sin(1000000000000000*pi*X1/360)"},
      {{.type = kCircular, .boxes = {{"txtHarmonic", "-5E14"}}}, "X5 = sin(-1000000000000000*pi*X1/360)"},
      {{.type = kCircular, .boxes = {{"txtHarmonic", "0.26"}, {"cboCycle", "-24"}}}, "X5 = sin(1*pi*X1/-24)"},
      // Other transformations; none chosen builds Rank.
      {{.block = kOther}, "RANk X1 X5"},
      {{.block = kOther, .other = kRank}, "RANk X1 X5"},
      {{.block = kOther, .other = kNormal}, "NORm X1 X5"},
      {{.block = kOther, .other = kStandardise, .boxes = {{"cboFrom", "X1(Height)"}}},
       "X5=('Height' - MEA('Height'))/SDE('Height')"},
      {{.block = kOther, .other = kSort}, "SORt X1 X5"},
      {{.block = kOther, .other = kLag}, "LAG X1 X5"},
      {{.block = kOther, .other = kLag, .boxes = {{"txtLag", "3"}}}, "LAG X1 X5;lag 3"},
      {{.block = kOther, .other = kDiff, .boxes = {{"txtLag", "2"}}}, "DIFference X1 X5;lag 2"},
      {{.block = kOther, .other = kDiff, .boxes = {{"txtLag", "1.5"}}}, "DIFference X1 X5;lag 1.5"},
      {{.block = kOther, .other = kLag, .boxes = {{"txtLag", "1.4"}}}, "LAG X1 X5"},
      {{.block = kOther, .other = kNotUsed}, ""},
      // Named columns go in by their names, the target too.
      {{.boxes = {{"cboFrom", "X1(Height)"}, {"cboInto", "X5(Root)"}}}, "'Root' = sqr('Height')"},
      {{.block = kOther, .other = kSort, .boxes = {{"cboFrom", "'Height'"}, {"cboInto", "X5(Root)"}}},
       "SORt 'Height' 'Root'"},
      // Numbers typed with "," go in with ".".
      {{.boxes = {{"txttrans0", "0,5"}}}, "X5 = sqr(X1+0.5)"},
      {{.trans = kLn, .inverse = true, .boxes = {{"txttrans0", "-0,25"}}}, "X5 = exp(X1) +0.25"},
      {{.trans = kPower, .boxes = {{"txttrans1", "0,5"}}}, "X5 = (X1)^0.5"},
      {{.type = kPercentage, .transp = kLogit, .boxes = {{"txttransp", "0,5"}}}, "X5 = ln((X1 + 0.5)/(100 + 0.5-X1))"},
      {{.type = kCircular, .boxes = {{"txtHarmonic", "1,5"}, {"cboCycle", "365,25"}}}, "X5 = sin(3*pi*X1/365.25)"},
      {{.block = kOther, .other = kLag, .boxes = {{"txtLag", "2,5"}}}, "LAG X1 X5;lag 2.5"},
      // The other numbers go as typed, blanks included.
      {{.boxes = {{"txttrans0", " 0.5"}}}, "X5 = sqr(X1+ 0.5)"},
      {{.trans = kLn, .boxes = {{"txttrans0", "-1.0"}}}, "X5 = ln(X1-1.0)"},
      {{.type = kPercentage, .transp = kLogit, .boxes = {{"txttransp", "0.5 "}}},
       "X5 = ln((X1 + 0.5 )/(100 + 0.5 -X1))"},
      {{.type = kCircular, .boxes = {{"cboCycle", " 365"}}}, "X5 = sin(2*pi*X1/ 365)"},
      {{.block = kOther, .other = kLag, .boxes = {{"txtLag", " 3"}}}, "LAG X1 X5;lag  3"},
      {{.block = kOther, .other = kLag, .boxes = {{"txtLag", "3.0"}}}, "LAG X1 X5;lag 3.0"},
      {{.block = kOther, .other = kLag, .boxes = {{"txtLag", "1"}}}, "LAG X1 X5"},
  };
  ExpectCommands(cases);
}

// A typed number's sign is the one before it: a "-" of its exponent is none, and blanks may
// stand before the sign. Each number box with the texts an exponent, a blank and a point make.
TEST(TransformExpression, ANumbersSignIsTheOneBeforeIt) {
  const std::vector<Golden> cases = {
      // The constant or zero adjustment, both ways.
      {{.boxes = {{"txttrans0", "5E-1"}}}, "X5 = sqr(X1+5E-1)"},
      {{.inverse = true, .boxes = {{"txttrans0", "5E-1"}}}, "X5 = X1 * X1 -5E-1"},
      {{.boxes = {{"txttrans0", "1e-3"}}}, "X5 = sqr(X1+1e-3)"},
      {{.trans = kLn, .boxes = {{"txttrans0", "5E-1"}}}, "X5 = ln(X1+5E-1)"},
      {{.trans = kLn, .inverse = true, .boxes = {{"txttrans0", "5E-1"}}}, "X5 = exp(X1) -5E-1"},
      {{.trans = kLn, .boxes = {{"txttrans0", "-5E-1"}}}, "X5 = ln(X1-5E-1)"},
      {{.trans = kLn, .inverse = true, .boxes = {{"txttrans0", "-5E-1"}}}, "X5 = exp(X1) +5E-1"},
      {{.trans = kLog10, .boxes = {{"txttrans0", " 2"}}}, "X5 = log(X1+ 2)"},
      {{.trans = kLog10, .inverse = true, .boxes = {{"txttrans0", " 2"}}}, "X5 = exp(X1 * ln(10)) - 2"},
      {{.trans = kLn, .boxes = {{"txttrans0", "2.0"}}}, "X5 = ln(X1+2.0)"},
      {{.trans = kLn, .inverse = true, .boxes = {{"txttrans0", "2.0"}}}, "X5 = exp(X1) -2.0"},
      {{.trans = kLn, .boxes = {{"txttrans0", " -5"}}}, "X5 = ln(X1 -5)"},
      {{.trans = kLn, .inverse = true, .boxes = {{"txttrans0", " -5"}}}, "X5 = exp(X1) +5"},
      {{.trans = kLn, .boxes = {{"txttrans0", "+5"}}}, "X5 = ln(X1+5)"},
      {{.trans = kLn, .inverse = true, .boxes = {{"txttrans0", "+5"}}}, "X5 = exp(X1) -5"},
      {{.trans = kPower, .boxes = {{"txttrans0", "5E-1"}, {"txttrans1", "2"}}}, "X5 = (X1+5E-1)^2"},
      {{.trans = kPower, .inverse = true, .boxes = {{"txttrans0", "-5E-1"}, {"txttrans1", "2"}}},
       "X5 = (X1)^(1/2) +5E-1"},
      // The power: a negative one is the reciprocal.
      {{.trans = kPower, .boxes = {{"txttrans1", "5E-1"}}}, "X5 = (X1)^5E-1"},
      {{.trans = kPower, .inverse = true, .boxes = {{"txttrans1", "5E-1"}}}, "X5 = (X1)^(1/5E-1) "},
      {{.trans = kPower, .boxes = {{"txttrans1", "-5E-1"}}}, "X5 = 1/(X1)^5E-1"},
      {{.trans = kPower, .boxes = {{"txttrans1", " 2"}}}, "X5 = (X1)^2"},
      {{.trans = kPower, .boxes = {{"txttrans1", "2.0"}}}, "X5 = (X1)^2.0"},
      {{.trans = kPower, .boxes = {{"txttrans1", " -2"}}}, "X5 = 1/(X1)^2"},
      {{.trans = kPower, .boxes = {{"txttrans1", "+2"}}}, "X5 = (X1)^2"},
      {{.trans = kPower, .boxes = {{"txttrans1", "1.0"}}}, "X5 = (X1)"},
      {{.trans = kPower, .boxes = {{"txttrans1", "-0"}}}, "X5 = ln(X1)"},
      {{.trans = kPower, .boxes = {{"txttrans1", " 1/3"}}}, "X5 = (X1)^(1/3)"},
      {{.trans = kPower, .inverse = true, .boxes = {{"txttrans1", " -1/3"}}}, "X5 = 1/(X1)^3 "},
      {{.trans = kPower, .boxes = {{"txttrans1", "1/2,5"}}}, "X5 = (X1)^(1/2.5)"},
      // The adjustment: a negative one loses its sign.
      {{.type = kPercentage, .transp = kLogit, .boxes = {{"txttransp", "5E-1"}}},
       "X5 = ln((X1 + 5E-1)/(100 + 5E-1-X1))"},
      {{.type = kPercentage, .transp = kLogit, .boxes = {{"txttransp", "-5E-1"}}},
       "X5 = ln((X1 + 5E-1)/(100 + 5E-1-X1))"},
      {{.type = kPercentage, .transp = kLogit, .boxes = {{"txttransp", " 2"}}}, "X5 = ln((X1 +  2)/(100 +  2-X1))"},
      {{.type = kProportion, .transp = kProbit, .boxes = {{"txttransp", "2.0"}}},
       "X5 = nde(X1 +2.0* (X1= 1 ) -2.0* (X1= 0 ))"},
      {{.type = kProportion, .transp = kProbit, .boxes = {{"txttransp", " -1e-2"}}},
       "X5 = nde(X1 +1e-2* (X1= 1 ) -1e-2* (X1= 0 ))"},
      {{.type = kProportion, .transp = kProbit, .boxes = {{"txttransp", "+2"}}},
       "X5 = nde(X1 +2* (X1= 1 ) -2* (X1= 0 ))"},
      {{.type = kProportion, .transp = kLogit, .boxes = {{"txttransp", " +2"}}}, "X5 = ln((X1 + 2)/(1 + 2-X1))"},
      {{.type = kPercentage, .transp = kLogit, .inverse = true, .boxes = {{"txttransp", "+5E-1"}}},
       "X5 = ((100+5E-1)* exp(X1) - 5E-1)/(1 + exp(X1))"},
      // A text that is 0 keeps its meaning: no constant, and a power of 0 is the natural log.
      {{.trans = kLn, .boxes = {{"txttrans0", "0.0"}}}, "X5 = ln(X1)"},
      {{.trans = kLn, .boxes = {{"txttrans0", "0E-400"}}}, "X5 = ln(X1)"},
      {{.trans = kLn, .boxes = {{"txttrans0", ""}}}, "X5 = ln(X1)"},
      {{.trans = kPower, .boxes = {{"txttrans1", "0.0"}}}, "X5 = ln(X1)"},
      {{.trans = kPower, .boxes = {{"txttrans1", "-0E-1000"}}}, "X5 = ln(X1)"},
      {{.trans = kPower, .boxes = {{"txttrans1", "1E-300"}}}, "X5 = (X1)^1E-300"},
      {{.trans = kPower, .boxes = {{"txttrans1", "1/1E300"}}}, "X5 = (X1)^(1/1E300)"},
      // A power too near 0 to take its reciprocal goes where the command does not take it.
      {{.trans = kPower, .boxes = {{"txttrans1", "1E-320"}}}, "X5 = (X1)^1E-320"},
      {{.trans = kPower, .inverse = true, .boxes = {{"txttrans1", "1/1E-300"}}}, "X5 = (X1)^1E-300 "},
      // The inverse of a root writes the number itself, however near 0 its reciprocal goes.
      {{.trans = kPower, .inverse = true, .boxes = {{"txttrans1", "1/1E-310"}}}, "X5 = (X1)^1E-310 "},
      {{.trans = kPower, .inverse = true, .boxes = {{"txttrans1", "1/4.9E-324"}}}, "X5 = (X1)^4.9E-324 "},
      {{.trans = kPower, .inverse = true, .boxes = {{"txttrans1", "-1/1E-310"}}}, "X5 = 1/(X1)^1E-310 "},
      // The cycle and the lag go as typed; the lag's value decides.
      {{.type = kCircular, .boxes = {{"cboCycle", "3.6E2"}}}, "X5 = sin(2*pi*X1/3.6E2)"},
      {{.block = kOther, .other = kLag, .boxes = {{"txtLag", "5E-1"}}}, "LAG X1 X5"},
      {{.block = kOther, .other = kLag, .boxes = {{"txtLag", "-5E-1"}}}, "LAG X1 X5"},
      {{.block = kOther, .other = kDiff, .boxes = {{"txtLag", "2E0"}}}, "DIFference X1 X5;lag 2E0"},
  };
  ExpectCommands(cases);

  const auto adjustment = [](std::string typed) {
    return BuildTransformExpression(
               Values({.type = kPercentage, .transp = kLogit, .boxes = {{"txttransp", std::move(typed)}}}))
        .adjustment;
  };
  EXPECT_EQ(adjustment("-5E-1"), "5E-1");
  EXPECT_EQ(adjustment(" -0.5"), "0.5");
  EXPECT_EQ(adjustment("5E-1"), std::nullopt);
  EXPECT_EQ(adjustment("1e-3"), std::nullopt);
}

// A number box that holds no number is refused naming the box, not read by its leading digits
// into the expression, and the box gets the focus, on OK and in the preview alike; the power
// keeps its own reading ("1/3" is a root) and refuses what is neither a number nor a root. A
// number that the program cannot hold (beyond the largest, or so small that it reads as 0) is no
// number either, nor is a power whose reciprocal the command takes and the program cannot hold;
// the harmonic and the cycle length, which every command needs, are refused empty, and so are a
// cycle length of 0, one too small to divide by, and a harmonic that makes every value 0.
TEST(TransformExpression, ABoxThatHoldsNoNumberIsRefused) {
  const std::string kHarmonic = "The harmonic must be a number from -500000000000000 to 500000000000000";
  const std::string kHarmonicNearZero = kHarmonic + ", not from -0.25 to 0.25";
  const std::string kCycleOfZero = "The cycle length must be a number other than 0";
  const std::string kCycleTooSmall = "The cycle length is too small: the program cannot divide by it";
  struct Case {
    Choice choice;
    std::string message;
    std::string focus;
  };
  const Case kCases[] = {
      {{.boxes = {{"txttrans0", "2x"}}}, "The constant must be a number", "txttrans0"},
      {{.type = kPercentage, .transp = kLogit, .boxes = {{"txttransp", "half"}}},
       "The adjustment must be a number",
       "txttransp"},
      {{.type = kCircular, .boxes = {{"txtHarmonic", "1st"}}},
       "The harmonic must be a number from -500000000000000 to 500000000000000",
       "txtHarmonic"},
      {{.type = kCircular, .boxes = {{"cboCycle", "365 days"}}}, "The cycle length must be a number", "cboCycle"},
      {{.block = kOther, .other = kLag, .boxes = {{"txtLag", "3 rows"}}}, "The lag must be a number", "txtLag"},
      {{.trans = kPower, .boxes = {{"txttrans1", "abc"}}}, "The power must be a number", "txttrans1"},
      {{.trans = kPower, .boxes = {{"txttrans1", "2x"}}}, "The power must be a number", "txttrans1"},
      {{.trans = kPower, .inverse = true, .boxes = {{"txttrans1", "1/x"}}}, "The power must be a number", "txttrans1"},
      {{.trans = kPower, .boxes = {{"txttrans1", "2/3"}}}, "The power must be a number", "txttrans1"},
      {{.trans = kPower, .boxes = {{"txttrans1", "--2"}}}, "The power must be a number", "txttrans1"},
      // The circular boxes left empty or blank.
      {{.type = kCircular, .boxes = {{"cboCycle", ""}}}, "The cycle length must be a number", "cboCycle"},
      {{.type = kCircular, .circular = 1, .boxes = {{"txtHarmonic", "2"}, {"cboCycle", "  "}}},
       "The cycle length must be a number",
       "cboCycle"},
      {{.type = kCircular, .boxes = {{"txtHarmonic", ""}, {"cboCycle", "365"}}}, kHarmonic, "txtHarmonic"},
      {{.type = kCircular, .boxes = {{"txtHarmonic", " "}}}, kHarmonic, "txtHarmonic"},
      // A root of 0.
      {{.trans = kPower, .boxes = {{"txttrans1", "1/0"}}}, "The power must be a number", "txttrans1"},
      {{.trans = kPower, .inverse = true, .boxes = {{"txttrans1", "1/0"}}}, "The power must be a number", "txttrans1"},
      {{.trans = kPower, .boxes = {{"txttrans1", " -1/0,0"}}}, "The power must be a number", "txttrans1"},
      // Numbers beyond what the program holds, or that read as 0 only by being too small.
      {{.trans = kPower, .boxes = {{"txttrans1", "1E400"}}}, "The power must be a number", "txttrans1"},
      {{.trans = kPower, .boxes = {{"txttrans1", "-1E400"}}}, "The power must be a number", "txttrans1"},
      {{.trans = kPower, .boxes = {{"txttrans1", "1E-400"}}}, "The power must be a number", "txttrans1"},
      {{.trans = kPower, .boxes = {{"txttrans1", "1E-1000"}}}, "The power must be a number", "txttrans1"},
      {{.trans = kPower, .boxes = {{"txttrans1", "1/1E-400"}}}, "The power must be a number", "txttrans1"},
      {{.trans = kPower, .boxes = {{"txttrans1", "1/1E400"}}}, "The power must be a number", "txttrans1"},
      {{.boxes = {{"txttrans0", "1E400"}}}, "The constant must be a number", "txttrans0"},
      {{.trans = kLn, .boxes = {{"txttrans0", "1E-400"}}}, "The constant must be a number", "txttrans0"},
      {{.trans = kPower, .inverse = true, .boxes = {{"txttrans0", "-0.001E-330"}}},
       "The constant must be a number",
       "txttrans0"},
      {{.type = kProportion, .transp = kProbit, .boxes = {{"txttransp", "1E-400"}}},
       "The adjustment must be a number",
       "txttransp"},
      {{.type = kPercentage, .transp = kLogit, .boxes = {{"txttransp", "-1E400"}}},
       "The adjustment must be a number",
       "txttransp"},
      {{.type = kCircular, .boxes = {{"txtHarmonic", "1E-400"}}}, kHarmonic, "txtHarmonic"},
      {{.type = kCircular, .boxes = {{"cboCycle", "1E-400"}}}, "The cycle length must be a number", "cboCycle"},
      {{.type = kCircular, .boxes = {{"cboCycle", "1E400"}}}, "The cycle length must be a number", "cboCycle"},
      // A power whose reciprocal the command takes and the program cannot hold.
      {{.trans = kPower, .boxes = {{"txttrans1", "1/4.9E-324"}}}, "The power must be a number", "txttrans1"},
      {{.trans = kPower, .boxes = {{"txttrans1", "1/1E-310"}}}, "The power must be a number", "txttrans1"},
      {{.trans = kPower, .inverse = true, .boxes = {{"txttrans1", "1E-320"}}},
       "The power must be a number",
       "txttrans1"},
      {{.trans = kPower, .inverse = true, .boxes = {{"txttrans1", "-4.9E-324"}}},
       "The power must be a number",
       "txttrans1"},
      // A cycle length of 0, or one that divides as 0 does, and a harmonic whose double rounds to 0.
      {{.type = kCircular, .boxes = {{"cboCycle", "0"}}}, kCycleOfZero, "cboCycle"},
      {{.type = kCircular, .boxes = {{"cboCycle", "0.0"}}}, kCycleOfZero, "cboCycle"},
      {{.type = kCircular, .boxes = {{"cboCycle", "-0"}}}, kCycleOfZero, "cboCycle"},
      {{.type = kCircular, .boxes = {{"cboCycle", "0E-400"}}}, kCycleOfZero, "cboCycle"},
      {{.type = kCircular, .boxes = {{"cboCycle", " 0,0"}}}, kCycleOfZero, "cboCycle"},
      {{.type = kCircular, .boxes = {{"cboCycle", "4.9E-324"}}}, kCycleTooSmall, "cboCycle"},
      {{.type = kCircular, .boxes = {{"cboCycle", "1E-320"}}}, kCycleTooSmall, "cboCycle"},
      {{.type = kCircular, .boxes = {{"cboCycle", "-1E-320"}}}, kCycleTooSmall, "cboCycle"},
      {{.type = kCircular, .boxes = {{"txtHarmonic", "0.2"}}}, kHarmonicNearZero, "txtHarmonic"},
      {{.type = kCircular, .boxes = {{"txtHarmonic", "0,25"}}}, kHarmonicNearZero, "txtHarmonic"},
      {{.type = kCircular, .boxes = {{"txtHarmonic", "-0.25"}}}, kHarmonicNearZero, "txtHarmonic"},
      {{.type = kCircular, .boxes = {{"txtHarmonic", "0"}}}, kHarmonicNearZero, "txtHarmonic"},
      {{.type = kCircular, .circular = 1, .boxes = {{"txtHarmonic", "1E-300"}}}, kHarmonicNearZero, "txtHarmonic"},
      // The first refusal wins.
      {{.type = kCircular, .boxes = {{"txtHarmonic", "0.2"}, {"cboCycle", "0"}}}, kHarmonicNearZero, "txtHarmonic"},
  };
  for (const Case& c : kCases) {
    const CommandOutcome outcome = BuildFrom(kTransformForm, ChangesOf(c.choice));
    EXPECT_EQ(outcome.refusal, c.message) << c.message;
    EXPECT_EQ(outcome.focus, c.focus) << c.message;
    EXPECT_EQ(outcome.text, "");
    // The preview builds from the boxes as they stand, and refuses the same.
    const TransformExpression built = BuildTransformExpression(Values(c.choice));
    EXPECT_EQ(built.refusal, c.message) << c.message;
    EXPECT_EQ(built.focus, c.focus) << c.message;
    EXPECT_EQ(built.command, "");
  }
  EXPECT_EQ(BuildFrom(kTransformForm, ChangesOf({.trans = kPower, .boxes = {{"txttrans1", "1/3"}}})).text,
            "X5 = (X1)^(1/3)");
  // A power box that does not show is not read.
  EXPECT_EQ(BuildFrom(kTransformForm, ChangesOf({.boxes = {{"txttrans1", "abc"}}})).text, "X5 = sqr(X1)");
}

TEST(TransformExpression, AnAdjustmentTypedWithAMinusLosesItInItsBox) {
  const auto adjustment = [](int transp, bool inverse) {
    return BuildTransformExpression(
               Values({.type = kPercentage, .transp = transp, .inverse = inverse, .boxes = {{"txttransp", "-0.5"}}}))
        .adjustment;
  };
  EXPECT_EQ(adjustment(kLogit, false), "0.5");
  EXPECT_EQ(adjustment(kLogit, true), "0.5");
  EXPECT_EQ(adjustment(kProbit, false), "0.5");
  EXPECT_EQ(adjustment(kProbit, true), std::nullopt);  // the inverse probit takes no adjustment
  EXPECT_EQ(adjustment(kAngular, false), std::nullopt);
  EXPECT_EQ(BuildTransformExpression(Values({.type = kPercentage, .transp = kLogit, .boxes = {{"txttransp", "0.5"}}}))
                .adjustment,
            std::nullopt);
}

// The builder judges what reaches it unread by the form (the preview builds from the boxes as
// they stand), naming the box and putting the focus in it.
TEST(TransformExpression, TextThatWouldEndTheCommandIsRefused) {
  const std::string kEndsTheCommand = " cannot contain \":\" or \";\" outside a name in apostrophes";
  const std::string kHarmonicRange = "The harmonic must be a number from -500000000000000 to 500000000000000";
  struct Case {
    Choice choice;
    std::string message;
    std::string focus;
  };
  const std::vector<Case> cases = {
      {{.boxes = {{"cboFrom", "X1:QUIt"}}}, "The column to transform" + kEndsTheCommand, "cboFrom"},
      {{.boxes = {{"cboInto", "X5\nREMove X1"}}},
       "The column to receive the result cannot contain a line break",
       "cboInto"},
      {{.boxes = {{"cboFrom", "'Height"}}},
       "The column to transform has a name without its closing apostrophe",
       "cboFrom"},
      {{.boxes = {{"txttrans0", "0.5;QUIt"}}}, "The constant" + kEndsTheCommand, "txttrans0"},
      {{.trans = kPower, .boxes = {{"txttrans1", "2\r\nQUIt"}}}, "The power cannot contain a line break", "txttrans1"},
      {{.type = kProportion, .transp = kProbit, .boxes = {{"txttransp", "1:QUIt"}}},
       "The adjustment" + kEndsTheCommand,
       "txttransp"},
      {{.type = kCircular, .boxes = {{"cboCycle", "365:QUIt"}}}, "The cycle length" + kEndsTheCommand, "cboCycle"},
      {{.type = kCircular, .boxes = {{"txtHarmonic", "1e300"}}}, kHarmonicRange, "txtHarmonic"},
      {{.type = kCircular, .boxes = {{"txtHarmonic", "1e15"}}}, kHarmonicRange, "txtHarmonic"},
      {{.block = kOther, .other = kLag, .boxes = {{"txtLag", "3;DEScending"}}}, "The lag" + kEndsTheCommand, "txtLag"},
  };
  for (const Case& c : cases) {
    const ControlValues values = Values(c.choice);
    const TransformExpression built = BuildTransformExpression(values);
    EXPECT_EQ(built.refusal, c.message);
    EXPECT_EQ(built.command, "");
    EXPECT_EQ(TransformCommandAfter(values, {}).focus, c.focus) << c.message;
  }
  // A box that the chosen transformation does not read is no reason to refuse.
  EXPECT_EQ(BuildTransformExpression(Values({.boxes = {{"txtLag", "3;x"}, {"txttransp", ":"}}})).command,
            "X5 = sqr(X1)");
}

TEST(TransformCommand, ThePreviewIsSentAsEditedAndTheWorksheetScrollsToTheTarget) {
  ControlValues values = Values({.boxes = {{"txttrans0", "0.5"}}});
  CommandOutcome outcome = TransformCommandAfter(values, {});
  EXPECT_EQ(outcome.text, "X5 = sqr(X1+0.5)");
  ASSERT_TRUE(outcome.scrollTo);
  EXPECT_EQ(outcome.scrollTo->elements, "X5");

  values.Set("txtPreview", "X6 = sqr(X1+0.25)");
  EXPECT_EQ(TransformCommandAfter(values, {}).text, "X6 = sqr(X1+0.25)");
  values.Set("txtPreview", "LAG 'a;b' X5;lag 3");  // options of the command itself are fine
  EXPECT_EQ(TransformCommandAfter(values, {}).text, "LAG 'a;b' X5;lag 3");
  values.Set("txtPreview", "X5 = X1:REMove X2");
  EXPECT_EQ(TransformCommandAfter(values, {}).refusal,
            "The command cannot contain \":\" or \";\" outside a name in apostrophes");
  EXPECT_EQ(TransformCommandAfter(values, {}).focus, "txtPreview");
  values.Set("txtPreview", "X5 = X1\r\nREMove X2");
  EXPECT_EQ(TransformCommandAfter(values, {}).refusal, "The command cannot contain a line break");

  // The hidden option builds nothing: the command built before stays.
  const ControlValues unused = Values({.block = kOther, .other = kNotUsed});
  EXPECT_EQ(TransformCommandAfter(unused, "SORt X1 X5").text, "SORt X1 X5");
  EXPECT_EQ(TransformCommandAfter(unused, {}).refusal, "Choose a transformation");
}

}  // namespace
}  // namespace tolvar::dialogues::manage

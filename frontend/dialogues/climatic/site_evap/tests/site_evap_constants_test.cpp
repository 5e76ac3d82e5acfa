// What the site dialogue computes itself, against outside oracles: the psychrometric constant
// against the FAO-56 worked example and its table by altitude (psychrometric_table.py), its
// text read back as the same single-precision value, the latitude, and the day numbers of the
// column 'Date' against a leap-year calendar (site_dates.py).

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "frontend/dialogues/climatic/site_evap/site_evap_constants.h"

namespace tolvar::dialogues::climatic {
namespace {

// FAO-56, Annex 2, Table 2.2: gamma (kPa/degC) by altitude (m), as psychrometric_table.py prints it.
constexpr struct {
  int altitude;
  double gamma;
} kFaoTable[] = {
    {0, 0.067},    {100, 0.067},  {200, 0.066},  {300, 0.065},  {400, 0.064},  {500, 0.064},  {600, 0.063},
    {700, 0.062},  {800, 0.061},  {900, 0.061},  {1000, 0.060}, {1100, 0.059}, {1200, 0.058}, {1300, 0.058},
    {1400, 0.057}, {1500, 0.056}, {1600, 0.056}, {1700, 0.055}, {1800, 0.054}, {1900, 0.054}, {2000, 0.053},
    {2100, 0.052}, {2200, 0.052}, {2300, 0.051}, {2400, 0.050}, {2500, 0.050}, {2600, 0.049}, {2700, 0.049},
    {2800, 0.048}, {2900, 0.047}, {3000, 0.047}, {3100, 0.046}, {3200, 0.046}, {3300, 0.045}, {3400, 0.045},
    {3500, 0.044}, {3600, 0.043}, {3700, 0.043}, {3800, 0.042}, {3900, 0.042}, {4000, 0.041},
};

// Parses text written by ShortestSingleText. std::from_chars leaves value alone when it fails, so
// a failed parse returns the NaN set at the start, which equals nothing and fails the caller's
// comparison as well. The pointer check catches text that begins as a number and has something
// left over.
float ReadBack(const std::string& text) {
  float value = std::numeric_limits<float>::quiet_NaN();
  const auto read = std::from_chars(text.data(), text.data() + text.size(), value);
  EXPECT_EQ(read.ptr, text.data() + text.size()) << text;
  return value;
}

TEST(SiteConstants, PsychrometricConstantAgreesWithFao56) {
  // Chapter 3, Example 2: at 1800 m P = 81.8 kPa and gamma = 0.054 kPa/degC (P = gamma / 0.665e-3).
  const float at1800 = PsychrometricConstant(1800).value();
  EXPECT_NEAR(at1800, 0.054, 0.0005);
  // Half a unit of the printed 81.8 plus 0.1% for the differing coefficient: 0.05 + 0.0818 =
  // 0.1318. The computed 0.054392632 / 0.665e-3 is about 81.793.
  EXPECT_NEAR(at1800 / 0.665e-3, 81.8, 0.05 + 81.8 * 0.001);
  // The table's three decimals; the coefficient 0.00163 / 2.45 lies 0.1% above FAO's
  // 1.013e-3 / (0.622 * 2.45), which moves no value by more than 0.0001.
  for (const auto& row : kFaoTable) {
    SCOPED_TRACE(row.altitude);
    EXPECT_NEAR(PsychrometricConstant(row.altitude).value(), row.gamma, 0.0005 + 0.0001);
  }
  EXPECT_NEAR(PsychrometricConstant(0).value(), 0.0674, 0.00005);
  EXPECT_NEAR(PsychrometricConstant(1000).value(), 0.0599, 0.00005);
}

TEST(SiteConstants, AltitudesWithoutARealPressureGiveNoConstant) {
  // The FAO-56 pressure formula raises (293 - 0.0065 z) / 293 to a fractional power, which has no
  // real value once the base is negative. 0.0065 * 45076 = 292.994 still leaves a small positive
  // base; 0.0065 * 45077 = 293.0005 does not.
  EXPECT_GE(PsychrometricConstant(45076).value(), 0.0f);
  EXPECT_EQ(PsychrometricConstant(45077), std::nullopt);
  EXPECT_EQ(PsychrometricConstant(1e300), std::nullopt);
  EXPECT_EQ(PsychrometricConstant(std::numeric_limits<double>::quiet_NaN()), std::nullopt);
  // A negative altitude makes the base positive, so this one is turned down for the size of its
  // result, not for its sign.
  EXPECT_EQ(PsychrometricConstant(-1e300), std::nullopt);  // beyond the single range
}

TEST(SiteConstants, SingleValuesAreWrittenAsTheirShortestText) {
  const struct {
    float value;
    // The digits belong to the single value, not to the fraction it came from: the single nearest
    // to 1/60 is about 0.0166666675, so its text ends in 8. The text for 1800 m is also the one
    // the end-to-end test expects in the command.
    const char* text;
  } kRows[] = {
      {10.5f, "10.5"},
      {-10.5f, "-10.5"},
      {10.0f + 20.0f / 60.0f, "10.333333"},
      {1.0f / 60.0f, "0.016666668"},
      {0.0f, "0"},
      {PsychrometricConstant(0).value(), "0.06739551"},
      {PsychrometricConstant(1800).value(), "0.054392632"},
  };
  for (const auto& row : kRows) EXPECT_EQ(ShortestSingleText(row.value), row.text);
  for (const auto& row : kFaoTable) {
    const float gamma = PsychrometricConstant(row.altitude).value();
    // Compared without a tolerance, because the text must give back the very same single value; a
    // NaN from ReadBack fails here.
    EXPECT_EQ(ReadBack(ShortestSingleText(gamma)), gamma) << row.altitude;
  }
}

// The expected values are degrees plus minutes / 60, negated as a whole for the south: 10 + 30/60
// = 10.5, and 0 degrees 15 minutes south is -0.25. 1e39 lies above the largest single value, about
// 3.4e38, and yields nothing, as NaN does. Halves and quarters are exact in binary, so equality
// needs no margin.
TEST(SiteConstants, LatitudeInDecimalDegrees) {
  const struct {
    double degrees, minutes;
    bool south;
    std::optional<float> latitude;
  } kRows[] = {
      {10, 30, false, 10.5f},
      {10, 30, true, -10.5f},
      {10.5, 0, false, 10.5f},
      {0, 15, true, -0.25f},
      {1e39, 0, false, std::nullopt},
      {std::numeric_limits<double>::quiet_NaN(), 0, false, std::nullopt},
  };
  for (const auto& row : kRows) EXPECT_EQ(SiteLatitude(row.degrees, row.minutes, row.south), row.latitude);
}

// site_dates.py: kDailyRanges[first - 1][months - 1]
const char* const kDailyRanges[12][12] = {
    {"(1]31)", "(1]60)", "(1]91)", "(1]121)", "(1]152)", "(1]182)", "(1]213)", "(1]244)", "(1]274)", "(1]305)", "(1]335)", "(1]366)"},
    {"(32]60)", "(32]91)", "(32]121)", "(32]152)", "(32]182)", "(32]213)", "(32]244)", "(32]274)", "(32]305)", "(32]335)", "(32]366)", "(32]366) (1]31)"},
    {"(61]91)", "(61]121)", "(61]152)", "(61]182)", "(61]213)", "(61]244)", "(61]274)", "(61]305)", "(61]335)", "(61]366)", "(61]366) (1]31)", "(61]366) (1]60)"},
    {"(92]121)", "(92]152)", "(92]182)", "(92]213)", "(92]244)", "(92]274)", "(92]305)", "(92]335)", "(92]366)", "(92]366) (1]31)", "(92]366) (1]60)", "(92]366) (1]91)"},
    {"(122]152)", "(122]182)", "(122]213)", "(122]244)", "(122]274)", "(122]305)", "(122]335)", "(122]366)", "(122]366) (1]31)", "(122]366) (1]60)", "(122]366) (1]91)", "(122]366) (1]121)"},
    {"(153]182)", "(153]213)", "(153]244)", "(153]274)", "(153]305)", "(153]335)", "(153]366)", "(153]366) (1]31)", "(153]366) (1]60)", "(153]366) (1]91)", "(153]366) (1]121)", "(153]366) (1]152)"},
    {"(183]213)", "(183]244)", "(183]274)", "(183]305)", "(183]335)", "(183]366)", "(183]366) (1]31)", "(183]366) (1]60)", "(183]366) (1]91)", "(183]366) (1]121)", "(183]366) (1]152)", "(183]366) (1]182)"},
    {"(214]244)", "(214]274)", "(214]305)", "(214]335)", "(214]366)", "(214]366) (1]31)", "(214]366) (1]60)", "(214]366) (1]91)", "(214]366) (1]121)", "(214]366) (1]152)", "(214]366) (1]182)", "(214]366) (1]213)"},
    {"(245]274)", "(245]305)", "(245]335)", "(245]366)", "(245]366) (1]31)", "(245]366) (1]60)", "(245]366) (1]91)", "(245]366) (1]121)", "(245]366) (1]152)", "(245]366) (1]182)", "(245]366) (1]213)", "(245]366) (1]244)"},
    {"(275]305)", "(275]335)", "(275]366)", "(275]366) (1]31)", "(275]366) (1]60)", "(275]366) (1]91)", "(275]366) (1]121)", "(275]366) (1]152)", "(275]366) (1]182)", "(275]366) (1]213)", "(275]366) (1]244)", "(275]366) (1]274)"},
    {"(306]335)", "(306]366)", "(306]366) (1]31)", "(306]366) (1]60)", "(306]366) (1]91)", "(306]366) (1]121)", "(306]366) (1]152)", "(306]366) (1]182)", "(306]366) (1]213)", "(306]366) (1]244)", "(306]366) (1]274)", "(306]366) (1]305)"},
    {"(336]366)", "(336]366) (1]31)", "(336]366) (1]60)", "(336]366) (1]91)", "(336]366) (1]121)", "(336]366) (1]152)", "(336]366) (1]182)", "(336]366) (1]213)", "(336]366) (1]244)", "(336]366) (1]274)", "(336]366) (1]305)", "(336]366) (1]335)"},
};
// Each month holds the middles of its days 1-10, 11-20 and 21 to the end. January gives (1 + 10) /
// 2 = 5.5, then 15.5 and (21 + 31) / 2 = 26; February, days 32 to 60, ends with (52 + 60) / 2 =
// 56.
const char* const kDecadalMiddles[12] = {"5.5 15.5 26", "36.5 46.5 56", "65.5 75.5 86", "96.5 106.5 116.5", "126.5 136.5 147", "157.5 167.5 177.5", "187.5 197.5 208", "218.5 228.5 239", "249.5 259.5 269.5", "279.5 289.5 300", "310.5 320.5 330.5", "340.5 350.5 361"};
// Half the sum of a month's first and last day numbers: (1 + 31) / 2 = 16 for January, (92 + 121)
// / 2 = 106.5 for April.
const char* const kMonthlyMiddles[12] = {"16", "46", "76", "106.5", "137", "167.5", "198", "229", "259.5", "290", "320.5", "351"};

// Runs that pass December go on with January's numbers. From November for 4 months the daily text
// is (306]366) (1]60), and months 11 to 14 pick the middles at indices 10, 11, 0 and 1.
TEST(SiteDates, EveryRunOfMonthsMatchesTheLeapYearCalendar) {
  for (int first = 1; first <= 12; ++first) {
    for (int months = 1; months <= 12; ++months) {
      SCOPED_TRACE(std::to_string(first) + " " + std::to_string(months));
      EXPECT_EQ(DailyDateCommand(first, months).value(),
                std::string("enter 'Date;data ") + kDailyRanges[first - 1][months - 1] + "\r\n");
      std::string decadal = "enter 'Date\r\n";
      std::string monthly = "enter 'Date;data ";
      for (int month = first; month < first + months; ++month) {
        decadal += std::string(kDecadalMiddles[(month - 1) % 12]) + "\r\n";
        std::string field = kMonthlyMiddles[(month - 1) % 12];
        // Pads each middle with blanks to six characters, the last one too. The longest have five,
        // so the subtraction cannot wrap below zero and a blank always parts neighbours.
        monthly += field + std::string(6 - field.size(), ' ');
      }
      EXPECT_EQ(DecadalDateCommand(first, months).value(), decadal + "\r\n");
      EXPECT_EQ(MonthlyDateCommand(first, months).value(), monthly + "\r\n");
    }
  }
}

// Both arguments must lie in 1 to 12: a run may cross the end of the year, but not start outside
// it or last longer than 12 months.
TEST(SiteDates, RunsOutsideTheYearGiveNothing) {
  const struct {
    int first, months;
  } kRows[] = {{0, 12}, {13, 1}, {1, 0}, {1, 13}, {12, 13}, {-1, 2}};
  for (const auto& row : kRows) {
    SCOPED_TRACE(std::to_string(row.first) + " " + std::to_string(row.months));
    EXPECT_EQ(DailyDateCommand(row.first, row.months), std::nullopt);
    EXPECT_EQ(DecadalDateCommand(row.first, row.months), std::nullopt);
    EXPECT_EQ(MonthlyDateCommand(row.first, row.months), std::nullopt);
  }
}

}  // namespace
}  // namespace tolvar::dialogues::climatic

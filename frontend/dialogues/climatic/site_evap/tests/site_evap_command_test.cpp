// The site dialogue's command from its values: the Const lines and the worked examples of the
// day numbers as golden rows (under the C, "," and Turkish locales), the day-number column
// given, renamed or copied, the free-column messages, and the refusals of entries the command
// cannot carry (no NaN, no month past the table, nothing that is not a number).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "frontend/dialogues/climatic/common/tests/rain_worksheet.h"
#include "frontend/dialogues/climatic/site_evap/site_evap_form.h"
#include "frontend/dialogues/climatic/site_evap/tests/site_evap_worksheet.h"
#include "frontend/dialogues/support/testing/golden.h"

namespace tolvar::dialogues::climatic {
namespace {

using climatic::testing::SheetView;
using climatic::testing::SiteWeather;
using dialogues::testing::BuildFrom;
using dialogues::testing::Changes;
using dialogues::testing::ExpectGolden;
using dialogues::testing::GoldenRow;

// The site of FAO-56's worked example: 1800 m, latitude 10 degrees 30 minutes north.
Changes Site(Changes changes) {
  changes.emplace("TxtAltitude", "1800");
  changes.emplace("TxtLatDegrees", "10");
  changes.emplace("txtLatMinutes", "30");
  return changes;
}
// Day numbers for data of another kind than daily ("Optday3" monthly, "Optday2" decadal).
Changes Days(const char* option, Changes changes) {
  changes.emplace("Optday1", "0");
  changes.emplace(option, "1");
  return Site(std::move(changes));
}
const std::string kConst = "remove 'const\r\nent 'Const;data 10.5 1800 0.23 0.25 0.5 0.054392632\r\n";

TEST(SiteEvapCommand, ConstLinesAndTheWorkedExamplesOfTheDayNumbers) {
  const SheetView sheet{SiteWeather(false)};
  const GoldenRow kRows[] = {
      // The defaults: daily data for 12 months from January.
      {Site({}), kConst + "enter 'Date;data (1]366)\r\n"},
      {Site({{"cboMonth", "July"}}), kConst + "enter 'Date;data (183]366) (1]182)\r\n"},
      {Site({{"cboMonth", "March"}, {"TxtMonths", "6"}}), kConst + "enter 'Date;data (61]244)\r\n"},
      {Days("Optday3", {{"cboMonth", "July"}}),
       kConst + "enter 'Date;data 198   229   259.5 290   320.5 351   16    46    76    106.5 137   167.5 \r\n"},
      {Days("Optday3", {}),
       kConst + "enter 'Date;data 16    46    76    106.5 137   167.5 198   229   259.5 290   320.5 351   \r\n"},
      {Days("Optday2", {{"cboMonth", "April"}, {"TxtMonths", "2"}}),
       kConst + "enter 'Date\r\n96.5 106.5 116.5\r\n126.5 136.5 147\r\n\r\n"},
      // From November for 4 months: January and February of the next year as in the first.
      {Days("Optday2", {{"cboMonth", "November"}, {"TxtMonths", "4"}}),
       kConst + "enter 'Date\r\n310.5 320.5 330.5\r\n340.5 350.5 361\r\n5.5 15.5 26\r\n36.5 46.5 56\r\n\r\n"},
      // A count of months is a whole number, however written.
      {Site({{"cboMonth", "March"}, {"TxtMonths", "2.0"}}), kConst + "enter 'Date;data (61]121)\r\n"},
      {Site({{"cboMonth", "March"}, {"TxtMonths", "4,0"}}), kConst + "enter 'Date;data (61]182)\r\n"},
      // South, blank minutes, "," typed for the decimal point: written with ".", read as meant;
      // a number written with digits and a point goes exactly as typed.
      {{{"TxtAltitude", "0"}, {"TxtLatDegrees", "10,5"}, {"OptLat0", "0"}, {"OptLat1", "1"}, {"cboAlbedo", "0,2"},
        {"txtangstrom0", " 0,25"}, {"txtangstrom1", "0.50"}},
       "remove 'const\r\nent 'Const;data -10.5 0 0.2 0.25 0.50 0.06739551\r\nenter 'Date;data (1]366)\r\n"},
      {Site({{"cboAlbedo", "0.20"}, {"TxtAltitude", " 1800"}, {"txtangstrom0", "2.5E-1"}}),
       "remove 'const\r\nent 'Const;data 10.5  1800 0.20 2.5E-1 0.5 0.054392632\r\nenter 'Date;data (1]366)\r\n"},
      {Site({{"txtLatMinutes", " "}, {"TxtLatDegrees", "7"}, {"TxtAltitude", "250,5"}}),
       "remove 'const\r\nent 'Const;data 7 250.5 0.23 0.25 0.5 0.06544867\r\nenter 'Date;data (1]366)\r\n"},
      // The ends of the ranges are taken.
      {Site({{"TxtLatDegrees", "90"}, {"txtLatMinutes", "0"}, {"cboAlbedo", "1"}, {"txtangstrom0", "0"}}),
       "remove 'const\r\nent 'Const;data 90 1800 1 0 0.5 0.054392632\r\nenter 'Date;data (1]366)\r\n"},
      {Site({{"txtLatMinutes", "20"}}),
       "remove 'const\r\nent 'Const;data 10.333333 1800 0.23 0.25 0.5 0.054392632\r\nenter 'Date;data (1]366)\r\n"},
  };
  ExpectGolden(kSiteEvapForm, kRows, *sheet);
}

TEST(SiteEvapCommand, TheDayNumbersOfAColumnAreNamedOrCopied) {
  const SheetView sheet{SiteWeather(true)};
  const auto InColumn = [](std::string entry, Changes changes = {}) {
    changes.emplace("cboDay", std::move(entry));
    return Days("Optday0", std::move(changes));
  };
  const Changes kCopy = {{"OptChange1", "0"}, {"OptChange0", "1"}};
  const GoldenRow kRows[] = {
      {InColumn("X9(date)"), kConst},
      {InColumn("X9"), kConst},
      {InColumn("X7(Rain)"), kConst + "name 'Rain' 'Date'"},
      {InColumn("X7(Rain)", kCopy), kConst + "ent 'Date;data X7"},
      {InColumn("X8"), kConst + "name X8 'Date'"},
      {InColumn(" X8 ", kCopy), kConst + "name X8 'Date'"},
      // The month count plays no part here.
      {InColumn("X9(date)", {{"TxtMonths", "40"}}), kConst},
      {InColumn(""), {}, "The column containing the day numbers must be given"},
      {InColumn("  "), {}, "The column containing the day numbers must be given"},
      {InColumn("Rain"), {}, "The column containing the day numbers must be given"},
      {InColumn("X7:QUIt"), {}, "The column of day numbers cannot contain \":\" or \";\" outside a name in apostrophes"},
  };
  ExpectGolden(kSiteEvapForm, kRows, *sheet);
}

TEST(SiteEvapCommand, EntriesTheCommandCannotCarryAreRefused) {
  const SheetView sheet{SiteWeather(false)};
  const std::string kMonths = "The number of months must be a whole number from 1 to 12";
  const GoldenRow kRows[] = {
      {Site({{"TxtMonths", "13"}}), {}, kMonths},
      {Site({{"TxtMonths", "0"}}), {}, kMonths},
      {Site({{"TxtMonths", "12.6"}}), {}, kMonths},
      // Only whole months have a meaning: a fraction is refused, never rounded.
      {Site({{"TxtMonths", "2.5"}}), {}, kMonths},
      {Site({{"TxtMonths", "3,5"}}), {}, kMonths},
      {Site({{"TxtMonths", "0,5"}}), {}, kMonths},
      {Site({{"TxtMonths", "-3"}}), {}, kMonths},
      {Days("Optday3", {{"TxtMonths", "24"}}), {}, kMonths},
      {Days("Optday2", {{"TxtMonths", "twelve"}}), {}, kMonths},
      {Site({{"TxtAltitude", "45077"}}), {}, "The altitude must be at most 45076 metres"},
      {Site({{"TxtAltitude", "1e300"}}), {}, "The altitude must be at most 45076 metres"},
      {Site({{"TxtAltitude", "-1e300"}}), {}, "The altitude is out of range"},
      {Site({{"TxtAltitude", "high"}}), {}, "The altitude must be a number"},
      {Site({{"TxtAltitude", "1800:QUIt"}}), {}, "The altitude must be a number"},
      {Site({{"TxtLatDegrees", "north"}}), {}, "The degrees of latitude must be a number"},
      {Site({{"txtLatMinutes", "x"}}), {}, "The minutes of latitude must be a number"},
      // What the latitude is computed from, and the fractions of the radiation, within range.
      {Site({{"TxtLatDegrees", "1e39"}}), {}, std::string(kSiteLatitudeDegreesRange)},
      {Site({{"TxtLatDegrees", "95"}}), {}, std::string(kSiteLatitudeDegreesRange)},
      {Site({{"TxtLatDegrees", "-10"}}), {}, std::string(kSiteLatitudeDegreesRange)},
      {Site({{"TxtLatDegrees", "90"}, {"txtLatMinutes", "1"}}), {}, std::string(kSiteLatitudeDegreesRange)},
      {Site({{"txtLatMinutes", "75"}}), {}, std::string(kSiteLatitudeMinutesRange)},
      {Site({{"txtLatMinutes", "60"}}), {}, std::string(kSiteLatitudeMinutesRange)},
      {Site({{"txtLatMinutes", "-5"}}), {}, std::string(kSiteLatitudeMinutesRange)},
      {Site({{"cboAlbedo", "1.5"}}), {}, SiteFractionRangeMessage("The albedo")},
      {Site({{"cboAlbedo", "-0,1"}}), {}, SiteFractionRangeMessage("The albedo")},
      {Site({{"txtangstrom0", "2"}}), {}, SiteFractionRangeMessage("The Angstrom coefficient a")},
      {Site({{"txtangstrom1", "1.01"}}), {}, SiteFractionRangeMessage("The Angstrom coefficient b")},
      {Site({{"cboAlbedo", "grass"}}), {}, "The albedo must be a number"},
      {Site({{"txtangstrom0", "0.25;x"}}), {}, "The Angstrom coefficient a must be a number"},
      {Site({{"txtangstrom1", "0.5 0.6"}}), {}, "The Angstrom coefficient b must be a number"},
  };
  ExpectGolden(kSiteEvapForm, kRows, *sheet);
}

TEST(SiteEvapCommand, TooFewFreeColumnsAreSaid) {
  // One free column: nothing goes.
  const SheetView full{SiteWeather(false, 9)};
  const CommandOutcome refused = BuildFrom(kSiteEvapForm, Site({}), *full);
  EXPECT_EQ(refused.refusal,
            "Worksheet has 9 columns of which 8 have data\r\nUse Manage => Resize and/or Manage => Remove (Clear) to "
            "give at least 27 free columns");
  EXPECT_EQ(refused.refusalStyle, BoxStyle::kInformation);
  EXPECT_EQ(BuildFrom(kSiteEvapForm, Site({})).refusal.substr(0, 41), "Worksheet has 0 columns of which 0 have d");
  // Two to 26 free: the command goes after the warning.
  const SheetView crowded{SiteWeather(false, 34)};
  const CommandOutcome warned = BuildFrom(kSiteEvapForm, Site({}), *crowded);
  EXPECT_EQ(warned.text, kConst + "enter 'Date;data (1]366)\r\n");
  ASSERT_EQ(warned.notes.size(), 1u);
  EXPECT_EQ(warned.notes[0].text,
            "Worksheet has 34 columns of which 8 have data.\r\nThis dialogue can be executed, then use Manage => "
            "Resize and/or Manage => Remove (Clear) to give at least 25 free columns");
  EXPECT_EQ(warned.notes[0].style, BoxStyle::kInformation);
  const SheetView roomy{SiteWeather(false, 35)};
  EXPECT_TRUE(BuildFrom(kSiteEvapForm, Site({}), *roomy).notes.empty());
}

TEST(SiteEvapCommand, TheNoteOfTheDayColumnSaysWhatBecomesOfIt) {
  const SheetView sheet{SiteWeather(true)};
  const std::string kGiven = "This column will be given the name 'Date'";
  const struct {
    const char* entry;
    SiteDayColumnNote note;
  } kRows[] = {
      {"X9(date)", {}},
      {"X7(Rain)",
       {true,
        "The column of day numbers is called 'Rain'\r\nIt should be called 'Date. You may choose to change its name or "
        "to make a copy of the column."}},
      {"X7",
       {true,
        "The column of day numbers is called X7\r\nIt should be called 'Date. You may choose to change its name or to "
        "make a copy of the column."}},
      {"X8", {false, kGiven}},
      {"", {false, kGiven}},
      {"Rain", {false, kGiven}},
  };
  for (const auto& row : kRows) EXPECT_EQ(NoteOfSiteDayColumn(*sheet, row.entry), row.note) << row.entry;
}

}  // namespace
}  // namespace tolvar::dialogues::climatic

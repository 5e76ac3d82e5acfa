// Penman-Monteith evaporation without windows: the conversion lines of every form, byte for byte,
// over a year of daily weather with the site columns Const and Date; the refusals (free columns,
// site columns, lengths of every box in use); when OK is enabled; and when the Names frame shows.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/climatic/common/tests/rain_worksheet.h"
#include "frontend/dialogues/climatic/penman/penman_form.h"
#include "frontend/dialogues/climatic/penman/tests/penman_weather.h"
#include "frontend/dialogues/support/testing/golden.h"

namespace tolvar::dialogues::climatic {
namespace {

using dialogues::testing::Changes;
using dialogues::testing::ExpectGolden;
using dialogues::testing::GoldenRow;
using dialogues::testing::ValuesFrom;
using testing::SheetView;
using testing::WorkedExampleWeather;

// The options of the four quantities chosen (radiation, wind, temperature, humidity), then the
// other changes.
Changes Forms(int rad, int wind, int temp, int hum, Changes more) {
  const auto choose = [&more](std::string_view array, int members, int chosen) {
    for (int k = 0; k < members; ++k) more.emplace(ControlKey(array, k), k == chosen ? "1" : "0");
  };
  choose("OptRad", 3, rad);
  choose("OptWind", 3, wind);
  choose("OptTemp", 2, temp);
  choose("OptHum", 6, hum);
  return more;
}

// The worked example's boxes (X3 sunshine without a name, X2 Wind, X1 Tmx, X4 Tmn, X5 RHx,
// X6 RHn), with these changes.
Changes PenmanExample(Changes more) {
  Changes changes = {{"cboRad", "X3"},         {"cboWind", "X2(Wind)"}, {"cboTemp0", "X1(Tmx)"},
                     {"cboTemp1", "X4(Tmn)"}, {"cboHum0", "X5(RHx)"},  {"cboHum1", "X6(RHn)"},
                     {"cboHum2", "X1(Tmx)"},  {"cboHum3", "X4(Tmn)"}};
  for (auto& [key, value] : more) changes[key] = value;
  return changes;
}

constexpr char kWarn[] = "restore:warn off\r\n";
constexpr char kRest[] = "'msc='Wind'*0.011574\r\n'tmean=('Tmx' + 'Tmn')/2\r\n"
                         "'ed'=0.611*exp(17.27*'Tmean/('Tmean+237.3))*('RHx'+'RHn')/200";

TEST(PenmanCommandTest, TheConversionLinesOfEveryForm) {
  const SheetView weather(WorkedExampleWeather());
  const std::string rest = kRest;
  const GoldenRow kRows[] = {
      // The worked example: Change names, Run Penman-Monteith with its graph.
      {Forms(0, 0, 0, 0, PenmanExample({{"chkPenman", "1"}, {"ChkPenGraph", "1"}})),
       "restore:warn off\r\nname X3 'suh'\r\n'msc='Wind'*0.011574\r\n'tmean=('Tmx' + 'Tmn')/2\r\n"
       "'ed'=0.611*exp(17.27*'Tmean/('Tmean+237.3))*('RHx'+'RHn')/200\r\n@pencalc 1"},
      // The macro without its graph; none unticked, whatever the graph box holds.
      {Forms(0, 0, 0, 0, PenmanExample({{"chkPenman", "1"}})), kWarn + std::string("name X3 'suh'\r\n") + rest + "\r\n@pencalc 0"},
      {Forms(0, 0, 0, 0, PenmanExample({{"ChkPenGraph", "1"}})), kWarn + std::string("name X3 'suh'\r\n") + rest},
      // Copy Columns copies into a new column of the name.
      {Forms(0, 0, 0, 0, PenmanExample({{"OptChange1", "0"}, {"OptChange0", "1"}})), kWarn + std::string("ent 'suh;data X3\r\n") + rest},
      // Radiation: cal/cm2 is converted; MJ/m2 renames or copies a column of another name.
      {Forms(1, 0, 0, 0, PenmanExample({})), kWarn + std::string("'mjo=X3/23.9\r\n") + rest},
      {Forms(2, 0, 0, 0, PenmanExample({{"cboRad", "X2(Wind)"}})), kWarn + std::string("name 'Wind' 'mjo'\r\n") + rest},
      {Forms(2, 0, 0, 0, PenmanExample({{"cboRad", "X2(Wind)"}, {"OptChange1", "0"}, {"OptChange0", "1"}})),
       kWarn + std::string("ent 'mjo;data X2\r\n") + rest},
      // Wind.
      {Forms(0, 1, 0, 0, PenmanExample({})),
       kWarn + std::string("name X3 'suh'\r\n'msc='Wind'*0.018627\r\n'tmean=('Tmx' + 'Tmn')/2\r\n"
                           "'ed'=0.611*exp(17.27*'Tmean/('Tmean+237.3))*('RHx'+'RHn')/200")},
      {Forms(1, 2, 0, 5, PenmanExample({})),
       kWarn + std::string("'mjo=X3/23.9\r\nname 'Wind' 'msc'\r\n'tmean=('Tmx' + 'Tmn')/2\r\n"
                           "'ed'=0.611*exp(17.27*'RHx'/('RHx'+237.3))")},
      // Temperature as one mean column, renamed or copied.
      {Forms(1, 0, 1, 1, PenmanExample({})),
       kWarn + std::string("'mjo=X3/23.9\r\n'msc='Wind'*0.011574\r\nname 'Tmx' 'Tmean'\r\n"
                           "'ed'=0.611*exp(17.27*'Tmean/('Tmean+237.3))*'RHx'/100")},
      {Forms(1, 0, 1, 4, PenmanExample({{"OptChange1", "0"}, {"OptChange0", "1"}})),
       kWarn + std::string("'mjo=X3/23.9\r\n'msc='Wind'*0.011574\r\nent 'tmean;data X1\r\nent 'ed;data X5")},
      // Wet and dry bulb: each wet bulb temperature with the dry bulb one of its kind.
      {Forms(1, 0, 0, 2, PenmanExample({})),
       kWarn + std::string("'mjo=X3/23.9\r\n'msc='Wind'*0.011574\r\n'tmean=('Tmx' + 'Tmn')/2\r\n"
                           "'ed'=0.611*exp(17.27*'RHx'/('RHx'+237.3))-'const(6)*('Tmx'-'RHx')\r\n"
                           "'ed'=('ed+0.611*exp(17.27*'RHn'/('RHn'+237.3))-'const(6)*('Tmn'-'RHn'))/2")},
      {Forms(1, 0, 0, 3, PenmanExample({})),
       kWarn + std::string("'mjo=X3/23.9\r\n'msc='Wind'*0.011574\r\n'tmean=('Tmx' + 'Tmn')/2\r\n"
                           "'ed'=0.611*exp(17.27*'RHx'/('RHx'+237.3))-'const(6)*('RHn'-'RHx')")},
      // Vapour pressure renamed.
      {Forms(1, 0, 0, 4, PenmanExample({})),
       kWarn + std::string("'mjo=X3/23.9\r\n'msc='Wind'*0.011574\r\n'tmean=('Tmx' + 'Tmn')/2\r\nname 'RHx' 'ed'")},
      // A column goes in as the worksheet names it, whatever the item's text says, and blanks
      // around an entry do not count.
      {Forms(0, 0, 0, 0, PenmanExample({{"cboWind", " X2(Tmx) "}, {"cboRad", "x3"}})),
       kWarn + std::string("name X3 'suh'\r\n") + rest},
  };
  ExpectGolden(kPenmanForm, kRows, *weather);
}

TEST(PenmanCommandTest, ColumnsThatAlreadyCarryTheNamesAreLeftAsTheyAre) {
  const SheetView named(testing::PenmanWeather(
      {.sunshine = "MJO", .wind = "msc", .tmax = "TMean", .tmin = "tmin", .rhmax = "ed", .rhmin = "RHmin"}));
  const Changes boxes = {{"cboRad", "X1(MJO)"}, {"cboWind", "X2(msc)"}, {"cboTemp0", "X3(TMean)"}, {"cboHum0", "X5(ed)"}};
  Changes macro = boxes;
  macro["chkPenman"] = "1";
  Changes copying = boxes;
  copying["OptChange1"] = "0";
  copying["OptChange0"] = "1";
  const GoldenRow kRows[] = {
      {boxes, "restore:warn off"},
      {macro, "restore:warn off\r\n@pencalc 0"},
      {copying, "restore:warn off"},
      {Forms(0, 2, 1, 4, {{"cboRad", "X1(MJO)"}, {"cboWind", "X2(msc)"}, {"cboTemp0", "X3(TMean)"}, {"cboHum0", "X5(ed)"}}),
       "restore:warn off\r\nname 'MJO' 'suh'"},
  };
  ExpectGolden(kPenmanForm, kRows, *named);
}

TEST(PenmanCommandTest, RefusesWhatThePenmanCalculationCannotUse) {
  const SheetView weather(WorkedExampleWeather());
  const std::string lengths(kPenmanLengthsMessage);
  worksheet::Worksheet shortTmin = WorkedExampleWeather();
  shortTmin.columns[3].values.resize(365);
  const SheetView shortened(shortTmin);
  const GoldenRow kRows[] = {
      // Entries that name no data column, or an empty one.
      {Forms(0, 0, 0, 0, PenmanExample({{"cboWind", "Wind"}})), "", lengths},
      {Forms(0, 0, 0, 0, PenmanExample({{"cboWind", "'Wind'"}})), "", lengths},
      {Forms(0, 0, 0, 0, PenmanExample({{"cboWind", "K2"}})), "", lengths},
      {Forms(0, 0, 0, 0, PenmanExample({{"cboWind", "X40"}})), "", lengths},
      // Every box in use counts: the second temperature box and humidity boxes 1 to 3 too.
      {Forms(0, 0, 0, 0, PenmanExample({{"cboTemp1", "X40"}})), "", lengths},
      {Forms(0, 0, 0, 0, PenmanExample({{"cboHum1", "X40"}})), "", lengths},
      {Forms(0, 0, 0, 2, PenmanExample({{"cboHum2", "X40"}})), "", lengths},
      {Forms(0, 0, 0, 2, PenmanExample({{"cboHum3", "X7(Const)"}})), "", lengths},
      // ... and a box not in use does not.
      {Forms(0, 0, 1, 1, PenmanExample({{"cboTemp1", "X40"}, {"cboHum1", "X40"}, {"cboHum3", "X40"}})),
       kWarn + std::string("name X3 'suh'\r\n'msc='Wind'*0.011574\r\nname 'Tmx' 'Tmean'\r\n"
                           "'ed'=0.611*exp(17.27*'Tmean/('Tmean+237.3))*'RHx'/100")},
      // Typed text that could end the command.
      {Forms(0, 0, 0, 0, PenmanExample({{"cboHum1", "X6:QUIt"}})), "",
       *TypedTextProblem("X6:QUIt", "The humidity column")},
  };
  ExpectGolden(kPenmanForm, kRows, *weather);
  // A shorter second temperature column, and a Date column of another length.
  const GoldenRow kShort[] = {{Forms(0, 0, 0, 0, PenmanExample({})), "", lengths}};
  ExpectGolden(kPenmanForm, kShort, *shortened);
  worksheet::Worksheet shortDate = WorkedExampleWeather();
  shortDate.columns[7].values.resize(365);
  const SheetView dates(shortDate);
  const GoldenRow kDate[] = {{Forms(0, 0, 0, 0, PenmanExample({})), "", std::string(kPenmanDateLengthMessage)}};
  ExpectGolden(kPenmanForm, kDate, *dates);
}

TEST(PenmanCommandTest, NeedsFreeColumnsAndTheSiteColumns) {
  const Changes example = Forms(0, 0, 0, 0, PenmanExample({}));
  const SheetView tooSmall(WorkedExampleWeather(32));  // 8 with data, 24 free
  EXPECT_EQ(dialogues::testing::BuildFrom(kPenmanForm, example, *tooSmall).refusal,
            "Worksheet has 32 columns of which 8 have data\r\n"
            "Use Manage => Resize and/or Manage => Remove (Clear) to give at least 25 free columns");
  EXPECT_EQ(dialogues::testing::BuildFrom(kPenmanForm, example).refusal, PenmanFreeColumnsMessage(0, 0));
  for (const std::size_t site : {6u, 7u}) {
    worksheet::Worksheet ws = WorkedExampleWeather();
    ws.columns[site].name = "Other";
    const SheetView without(ws);
    EXPECT_EQ(dialogues::testing::BuildFrom(kPenmanForm, example, *without).refusal, kPenmanSiteColumnsMessage);
  }
}

TEST(PenmanCommandTest, OkWaitsForEveryBoxTheFormsUse) {
  struct Case {
    Changes changes;
    bool ready;
  };
  const Case kCases[] = {
      {Forms(0, 0, 0, 0, PenmanExample({})), true},
      {Forms(0, 0, 0, 0, PenmanExample({{"cboRad", "  "}})), false},
      {Forms(0, 0, 0, 0, PenmanExample({{"cboTemp1", ""}})), false},
      {Forms(0, 0, 1, 0, PenmanExample({{"cboTemp1", ""}})), true},
      {Forms(0, 0, 0, 2, PenmanExample({{"cboHum3", " "}})), false},
      {Forms(0, 0, 0, 2, PenmanExample({{"cboHum2", ""}})), false},
      {Forms(0, 0, 0, 3, PenmanExample({{"cboHum2", ""}, {"cboHum3", ""}})), true},
      {Forms(0, 0, 0, 3, PenmanExample({{"cboHum1", ""}})), false},
      {Forms(0, 0, 0, 5, PenmanExample({{"cboHum1", ""}})), true},
  };
  for (const Case& c : kCases) EXPECT_EQ(PenmanReady(ValuesFrom(kPenmanForm, c.changes)), c.ready);
}

TEST(PenmanCommandTest, TheNamesMatterForAColumnOfAnotherNameThatAFormRenames) {
  const SheetView weather(WorkedExampleWeather());
  using Flags = std::array<bool, kPenmanQuantities>;
  struct Case {
    Changes changes;
    Flags needed;
  };
  const Case kCases[] = {
      // Sun hours from X3 without a name: named by OK, but no other name to change.
      {Forms(0, 0, 0, 0, PenmanExample({})), {false, false, false, false}},
      // Calculations never rename.
      {Forms(1, 1, 0, 5, PenmanExample({{"cboRad", "X2(Wind)"}})), {false, false, false, false}},
      {Forms(0, 0, 0, 0, PenmanExample({{"cboRad", "X2(Wind)"}})), {true, false, false, false}},
      {Forms(2, 2, 1, 4, PenmanExample({})), {false, true, true, true}},
      // Entries that are no columns, blank ones, and a column already so named.
      {Forms(2, 2, 1, 4, PenmanExample({{"cboRad", "Wind"}, {"cboWind", " "}, {"cboTemp0", "X40"}, {"cboHum0", "X3"}})),
       {false, false, false, false}},
  };
  for (const Case& c : kCases) EXPECT_EQ(PenmanRenameNeeded(ValuesFrom(kPenmanForm, c.changes), *weather), c.needed);
  const SheetView named(testing::PenmanWeather({.sunshine = "suh", .wind = "MSC", .tmax = "tmean", .rhmax = "Ed"}));
  EXPECT_EQ(PenmanRenameNeeded(ValuesFrom(kPenmanForm, Forms(0, 2, 1, 4, {{"cboRad", "X1(suh)"}, {"cboWind", "X2(MSC)"},
                                                                         {"cboTemp0", "X3(tmean)"}, {"cboHum0", "X5(Ed)"}})),
                               *named),
            (Flags{false, false, false, false}));
}

}  // namespace
}  // namespace tolvar::dialogues::climatic

// The crop performance index command from the dialogue's values: the worked example and the edge
// cases of each option as golden rows, the CROp line a year, the graph lines of each layout, the
// irrigation parameter lines in front, and the parameter column read back into the boxes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "frontend/dialogues/climatic/common/climatic_year.h"
#include "frontend/dialogues/climatic/common/tests/rain_worksheet.h"
#include "frontend/dialogues/climatic/crop/tests/crop_worksheets.h"
#include "frontend/dialogues/climatic/crop/crop_form.h"
#include "frontend/dialogues/climatic/crop/crop_irrigation.h"
#include "frontend/dialogues/support/testing/golden.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"

namespace tolvar::dialogues::climatic {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using dialogues::testing::BuildFrom;
using dialogues::testing::Changes;
using dialogues::testing::ExpectGolden;
using dialogues::testing::GoldenRow;
using dialogues::testing::WorksheetWithColumns;
using testing::CropDecadeWorksheet;
using testing::SheetView;

constexpr char kExample[] = "CROp X1;EVAp 50;COEffs X2;STArt 1 30 1;SURplus 100 3\r\n";
constexpr char kAxes[] = ";yax 0 101;href 40 60 80 90 100";
constexpr char kDefaultBlock[] = "ENTer X30\r\n 1  5000  3  .1  500   0\r\n\r\n";

// The worked example's entries (X1 rainfall, 50 evaporation, X2 coefficients) and the changes.
Changes Example(Changes changes = {}) {
  changes.emplace("txtData", "X1");
  changes.emplace("cboEvap", "50");
  changes.emplace("cboCoeffs", "X2");
  return changes;
}
// Irrigation included with the parameters of a new column X30, and the changes.
Changes Irrigated(Changes changes = {}) {
  changes.emplace("chkIrrigation", "1");
  changes.emplace("optNew0", "1");
  changes.emplace("cboIrrig", "X30");
  return Example(std::move(changes));
}
// The results of X1-X3 saved, one column a year (X6-X8), plotted in the layout.
Changes EachYearPlotted(int layout) {
  Changes changes = {{"txtData", "X1-X3"}, {"cboEvap", "X5(evap)"}, {"cboCoeffs", "X4(coef)"}, {"chkSave", "1"},
                     {"Optsave0", "1"},    {"Optsave1", "0"},          {"txtInto", "X6-X8"},        {"ChkGraph", "1"},
                     {"OptGraph1", "0"}};
  changes["OptGraph" + std::to_string(layout)] = "1";
  return changes;
}

class CropCommandTest : public ::testing::Test {
 protected:
  SheetView decades{CropDecadeWorksheet()};
};

TEST_F(CropCommandTest, TheOptionsGoAsTheirBoxesSay) {
  const GoldenRow kRows[] = {
      {Example(), kExample},
      // The capacity: 60 (blanks around it too) is the server's own; other texts as typed.
      {Example({{"txtCapacity", " 60 "}}), kExample},
      {Example({{"txtCapacity", "65"}}), "CROp X1;EVAp 50;COEffs X2;CAPacity 65;STArt 1 30 1;SURplus 100 3\r\n"},
      {Example({{"txtCapacity", "060"}}), "CROp X1;EVAp 50;COEffs X2;CAPacity 060;STArt 1 30 1;SURplus 100 3\r\n"},
      {Example({{"txtCapacity", "62,5"}}), "CROp X1;EVAp 50;COEffs X2;CAPacity 62,5;STArt 1 30 1;SURplus 100 3\r\n"},
      {Example({{"txtCapacity", " 62.50 "}, {"cboEvap", "4,5"}}),
       "CROp X1;EVAp 4,5;COEffs X2;CAPacity 62.50;STArt 1 30 1;SURplus 100 3\r\n"},
      {Example({{"optAnalysis0", "0"}, {"optAnalysis1", "1"}}),
       "CROp X1;EVAp 50;COEffs X2;PERiods 4;STArt 1 30 1;SURplus 100 3\r\n"},
      // A fraction of the evaporation goes negative, whichever sign it was typed with.
      {Example({{"optTotal0", "0"}, {"optTotal1", "1"}, {"TxtValue", "0.5"}}),
       "CROp X1;EVAp 50;COEffs X2;STArt 1 -0.5 1;SURplus 100 3\r\n"},
      {Example({{"optTotal0", "0"}, {"optTotal1", "1"}, {"TxtValue", "-0.5"}}),
       "CROp X1;EVAp 50;COEffs X2;STArt 1 -0.5 1;SURplus 100 3\r\n"},
      {Example({{"optTotal0", "0"}, {"optTotal1", "1"}, {"TxtValue", " 0,5"}}),
       "CROp X1;EVAp 50;COEffs X2;STArt 1 -0,5 1;SURplus 100 3\r\n"},
      {Example({{"TxtValue", "-30"}}), kExample},
      // The sign is the number's: the exponent's is none, and blanks may stand before it.
      {Example({{"optTotal0", "0"}, {"optTotal1", "1"}, {"TxtValue", "5E-1"}}),
       "CROp X1;EVAp 50;COEffs X2;STArt 1 -5E-1 1;SURplus 100 3\r\n"},
      {Example({{"optTotal0", "0"}, {"optTotal1", "1"}, {"TxtValue", " -5E-1"}}),
       "CROp X1;EVAp 50;COEffs X2;STArt 1 -5E-1 1;SURplus 100 3\r\n"},
      {Example({{"optTotal0", "0"}, {"optTotal1", "1"}, {"TxtValue", "+0.5"}}),
       "CROp X1;EVAp 50;COEffs X2;STArt 1 -0.5 1;SURplus 100 3\r\n"},
      {Example({{"TxtValue", "- 30"}}), kExample},
      {Example({{"TxtValue", "3.0E1"}}), "CROp X1;EVAp 50;COEffs X2;STArt 1 3.0E1 1;SURplus 100 3\r\n"},
      {Example({{"TxtValue", ""}}), "CROp X1;EVAp 50;COEffs X2;STArt 1;SURplus 100 3\r\n"},
      {Example({{"txtEarly", " "}, {"txtPeriods", ""}}), "CROp X1;EVAp 50;COEffs X2;STArt 1 30;SURplus 100 3\r\n"},
      // A fixed start: the column of starting periods by name, else the earliest period.
      {Example({{"optTotal0", "0"}, {"optTotal2", "1"}, {"cboFrom", "X9(start)"}, {"txtEarly", "5"}}),
       "CROp X1;EVAp 50;COEffs X2;STArt 'start';SURplus 100 3\r\n"},
      {Example({{"optTotal0", "0"}, {"optTotal2", "1"}, {"txtEarly", "5"}}),
       "CROp X1;EVAp 50;COEffs X2;STArt 5;SURplus 100 3\r\n"},
      {Example({{"optStart", "0"}, {"optCond", "1"}}),
       "CROp X1;EVAp 50;COEffs X2;STArt 1;FROm 1;SOIl 0;INDex 100;SURplus 100 3\r\n"},
      {Example({{"optStart", "0"}, {"optCond", "1"}, {"txtSoil", ""}, {"txtIndex", " "}}),
       "CROp X1;EVAp 50;COEffs X2;STArt 1;FROm 1;SURplus 100 3\r\n"},
      // The surplus: a drop over one period is the server's own; no drop, no periods.
      {Example({{"txtNoPeriods", "2"}}), "CROp X1;EVAp 50;COEffs X2;STArt 1 30 1;SURplus 100 3 2\r\n"},
      {Example({{"txtNoPeriods", " 2"}, {"txtDrop", "2.50"}, {"txtSurplus", "100,5"}}),
       "CROp X1;EVAp 50;COEffs X2;STArt 1 30 1;SURplus 100,5 2.50  2\r\n"},
      {Example({{"optStart", "0"}, {"optCond", "1"}, {"txtSta", " 2"}, {"txtSoil", "10,5"}}),
       "CROp X1;EVAp 50;COEffs X2;STArt  2;FROm 1;SOIl 10,5;INDex 100;SURplus 100 3\r\n"},
      {Example({{"txtNoPeriods", "2"}, {"txtDrop", " "}}), "CROp X1;EVAp 50;COEffs X2;STArt 1 30 1;SURplus 100\r\n"},
      {Example({{"txtSurplus", ""}}), "CROp X1;EVAp 50;COEffs X2;STArt 1 30 1\r\n"},
      {Example({{"chkIndexChange", "1"}}), "CROp X1;EVAp 50;COEffs X2;STArt 1 30 1;SURplus 100 3;CHA\r\n"},
      // Rainfall efficiency: the second pair only with the first.
      {Example({{"txtCoeff1", "0.6"}, {"TxtLimit1", "25"}}), kExample},
      {Example({{"txtCoeff0", "0,8"}, {"TxtLimit0", "10"}, {"txtCoeff1", "0.6"}, {"TxtLimit1", "25"}}),
       "CROp X1;EVAp 50;COEffs X2;STArt 1 30 1;SURplus 100 3;EFF 0,8 10 0.6 25\r\n"},
      // Columns chosen from the lists go by name.
      {Example({{"cboEvap", "X5(evap)"}, {"cboCoeffs", "X4(coef)"}}),
       "CROp X1;EVAp 'evap';COEffs 'coef';STArt 1 30 1;SURplus 100 3\r\n"},
      {Example({{"chkSave", "1"}, {"txtInto", "X31"}}),
       "CROp X1;INTo X31;EVAp 50;COEffs X2;STArt 1 30 1;SURplus 100 3\r\n"},
      {Example({{"txtData", "X1-X3"}, {"chkSave", "1"}, {"txtInto", "X31"}}),
       "CROp X1-X3;INTo X31;EVAp 50;COEffs X2;STArt 1 30 1;SURplus 100 3\r\n"},
      // One line a year into one column a year.
      {Example({{"txtData", "X1-X3"}, {"chkSave", "1"}, {"Optsave0", "1"}, {"Optsave1", "0"}, {"txtInto", "X31-X33"}}),
       "CROp X1;INTo X31;EVAp 50;COEffs X2;STArt 1 30 1;SURplus 100 3\r\n"
       "CROp X2;INTo X32;EVAp 50;COEffs X2;STArt 1 30 1;SURplus 100 3\r\n"
       "CROp X3;INTo X33;EVAp 50;COEffs X2;STArt 1 30 1;SURplus 100 3\r\n"},
      // Refusals.
      {Example({{"txtData", "X1-X3"}, {"chkSave", "1"}, {"txtInto", "X31, X32"}}), {}, std::string(kCropIntoCounts)},
      {Example({{"cboEvap", " "}}), {}, std::string(kCropNoEvaporation)},
      {Example({{"cboCoeffs", ""}}), {}, std::string(kCropNoCoefficients)},
      {Example({{"txtData", "X1:QUIt"}}),
       {},
       "The rainfall data cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Example({{"txtDrop", "3;CAP 10"}}),
       {},
       "The drop in index cannot contain \":\" or \";\" outside a name in apostrophes"},
  };
  ExpectGolden(kCropForm, kRows);
}

TEST_F(CropCommandTest, TheIrrigationParametersGoInFrontWhenWritten) {
  const std::string crop = "CROp X1;EVAp 50;COEffs X2;STArt 1 30 1;SURplus 100 3;RES X30\r\n";
  const GoldenRow kRows[] = {
      {Irrigated(), kDefaultBlock + crop},
      {Irrigated({{"OptOptions0", "0"}, {"OptOptions2", "1"}, {"txtIrrigate3", "0,05"}}),
       "ENTer X30\r\n 1  5000  3  .05  500   2\r\n\r\n" + crop},
      {Irrigated({{"cboIrrig", "X30(irr)"}}),
       std::string(kDefaultBlock) + "CROp X1;EVAp 50;COEffs X2;STArt 1 30 1;SURplus 100 3;RES 'irr'\r\n"},
      {Irrigated({{"optNew0", "0"}, {"optNew1", "1"}, {"txtIrrigate0", "-2"}}),
       "REStore\r\nWARn off\r\nENTer X30\r\n-2  5000  3  .1  500   0\r\n\r\n" + crop},
      // Neither mode chosen: the column is written only when a parameter was changed.
      {Irrigated({{"optNew0", "0"}}), crop},
      {Irrigated({{"optNew0", "0"}, {"txtIrrigate1", "6000"}}), "ENTer X30\r\n 1  6000  3  .1  500   0\r\n\r\n" + crop},
      // Not included: nothing of it.
      {Irrigated({{"chkIrrigation", "0"}}), kExample},
      // A parameter or the column missing, or a parameter that is no number: nothing goes.
      {Irrigated({{"txtIrrigate2", " "}}), {}, std::string(kCropIrrigationBlank)},
      {Irrigated({{"cboIrrig", ""}}), {}, std::string(kCropIrrigationNoColumn)},
      {Irrigated({{"txtIrrigate0", "one"}}), {}, "Cropped area must be a number"},
      {Irrigated({{"txtIrrigate3", "0.1.2"}}), {}, "Leakage (fraction of contents) must be a number"},
      {Irrigated({{"cboIrrig", "X30\r\nQUIt"}}), {}, "The column for the irrigation parameters cannot contain a line break"},
  };
  ExpectGolden(kCropForm, kRows);
}

TEST_F(CropCommandTest, TheGraphLinesFollowTheLayoutAndTakeAFreeColumnForTheAxis) {
  const std::string crop = ";EVAp 'evap';COEffs 'coef';STArt 1 30 1;SURplus 100 3\r\n";
  const std::string eachYear = "CROp X1;INTo X6" + crop + "CROp X2;INTo X7" + crop + "CROp X3;INTo X8" + crop;
  const std::string period = "ENTer X9;data (1]36):name X9 'Period'\r\n";
  const std::string plot = std::string(" 'Period") + kAxes + ";xax 0  36\r\n";
  Changes oneYear = {{"txtData", "X1"}, {"cboEvap", "X5(evap)"}, {"cboCoeffs", "X4(coef)"}, {"chkSave", "1"},
                     {"txtInto", "X6"}, {"ChkGraph", "1"}};
  Changes finalValues = oneYear;
  finalValues["txtData"] = "X1-X3";
  Changes irrigated = oneYear;
  irrigated.insert({{"chkIrrigation", "1"}, {"optNew0", "1"}, {"cboIrrig", "X7"}});
  Changes newName = oneYear;
  newName["txtInto"] = "'yield'";
  const GoldenRow kRows[] = {
      {oneYear, "CROp X1;INTo X6" + crop + "ENTer X7;data (1]36):name X7 'Period'\r\nLINe X6 1 1  64\r\nPLOt X6" + plot},
      {finalValues, "CROp X1-X3;INTo X6" + crop + "ENTer X7;data (1]3):name X7 'Year\r\nLINe X6 1 1  64\r\nPLOt X6 'Year" +
                        kAxes + "\r\n"},
      {EachYearPlotted(kCropSeparate),
       eachYear + period + "LINe X6 1 1  64\r\nPLOt X6" + plot + "LINe X7 1 1  65\r\nPLOt X7" + plot +
           "LINe X8 1 1  66\r\nPLOt X8" + plot},
      {EachYearPlotted(kCropCombined),
       eachYear + period + "LINe X6 1 1  64\r\nLINe X7 1 1  65\r\nLINe X8 1 1  66\r\nPLOt X6-X8" + plot},
      {EachYearPlotted(kCropStacked), eachYear + period + "@cromplot \"X6-X8\"  36"},
      // Nor the one the server gives a new name to save into, X6, the lowest free column.
      {newName, "CROp X1;INTo 'yield'" + crop + "ENTer X7;data (1]36):name X7 'Period'\r\nLINe 'yield' 1 1  64\r\nPLOt 'yield'" + plot},
      // The axis column is never the one the irrigation parameters are about to take.
      {irrigated, "ENTer X7\r\n 1  5000  3  .1  500   0\r\n\r\nCROp X1;INTo X6" +
                      crop.substr(0, crop.size() - 2) + ";RES X7\r\nENTer X8;data (1]36):name X8 'Period'\r\nLINe X6 1 1  64\r\nPLOt X6" + plot},
  };
  ExpectGolden(kCropForm, kRows, *decades);

  // With a column named Period no index column is written.
  const SheetView withPeriod(CropDecadeWorksheet("Period"));
  EXPECT_EQ(BuildFrom(kCropForm, oneYear, *withPeriod).text,
            "CROp X1;INTo X6" + crop + "LINe X6 1 1  64\r\nPLOt X6" + plot);
  // Every free column taken by the results: no axis, nothing sent.
  const SheetView full(WorksheetWithColumns({{"", 36}, {"coef", 12}, {}}));
  const Changes allTaken = {{"txtData", "X1"},  {"cboEvap", "50"},  {"cboCoeffs", "X2"},
                            {"chkSave", "1"},   {"txtInto", "X3"},  {"ChkGraph", "1"}};
  const CommandOutcome noAxis = BuildFrom(kCropForm, allTaken, *full);
  EXPECT_EQ(noAxis.refusal, kCropNoXColumn);
  EXPECT_EQ(noAxis.text, "");
  // The stacked graphs' macro takes the columns in double quotes: a quote typed there is refused.
  Changes quoted = EachYearPlotted(kCropStacked);
  quoted["txtInto"] = "X6-X8\"";
  const CommandOutcome refused = BuildFrom(kCropForm, quoted, *decades);
  EXPECT_THAT(refused.refusal, HasSubstr("The columns to save into"));
  EXPECT_EQ(refused.text, "");
}

// The graphs go against 'Period', or 'Year' for one saved column of several years: the results
// may not go into that column, by name or by the column that bears it.
TEST_F(CropCommandTest, NoResultGoesIntoTheIndexColumnOfItsGraphs) {
  const auto refused = [](Changes changes, std::string_view name) {
    return GoldenRow{std::move(changes), "", IndexColumnMessage(name)};
  };
  const auto plotted = [](const char* data, const char* into) {
    return Changes{{"txtData", data}, {"cboEvap", "X5(evap)"}, {"cboCoeffs", "X4(coef)"}, {"chkSave", "1"},
                   {"txtInto", into}, {"ChkGraph", "1"}};
  };
  const std::string crop = ";EVAp 'evap';COEffs 'coef';STArt 1 30 1;SURplus 100 3\r\n";
  const GoldenRow kRows[] = {
      refused(plotted("X1", "'Period'"), "Period"),
      refused(plotted("X1-X3", "'year'"), "Year"),
      // Against the years, a result named 'Period' is no index; the year column keeps off its column, X6.
      {plotted("X1-X3", "'Period'"), "CROp X1-X3;INTo 'Period'" + crop +
                                         "ENTer X7;data (1]3):name X7 'Year\r\nLINe 'Period' 1 1  64\r\nPLOt 'Period' 'Year" +
                                         kAxes + "\r\n"},
  };
  ExpectGolden(kCropForm, kRows, *decades);
  const SheetView withPeriod(CropDecadeWorksheet("Period"));
  const GoldenRow kWithPeriod[] = {refused(plotted("X1", "X13"), "Period")};
  ExpectGolden(kCropForm, kWithPeriod, *withPeriod);
  EXPECT_EQ(BuildFrom(kCropForm, plotted("X1", "X13"), *withPeriod).focus, "txtInto");
}

TEST_F(CropCommandTest, ThePreviewIsTheCropLineAndAnEditedOneReplacesItWithoutTheParameters) {
  const CommandOutcome built = BuildFrom(kCropForm, Irrigated());
  EXPECT_EQ(built.preview, "CROp X1;EVAp 50;COEffs X2;STArt 1 30 1;SURplus 100 3;RES X30");

  const CommandOutcome edited = BuildFrom(kCropForm, Irrigated({{"txtPreview", "CROp X1;EVAp 40;COEffs X2"}}));
  EXPECT_EQ(edited.text, "CROp X1;EVAp 40;COEffs X2\r\n");
  EXPECT_EQ(edited.preview, "CROp X1;EVAp 40;COEffs X2");
  EXPECT_TRUE(BuildFrom(kCropForm, Example({{"txtPreview", "CROp X1:QUIt"}})).Refused());

  // One line a year: nothing for the preview or the recall list.
  EXPECT_EQ(BuildFrom(kCropForm, EachYearPlotted(kCropStacked), *decades).preview, "");
}

TEST_F(CropCommandTest, AParameterColumnComesBackIntoTheBoxes) {
  struct Case {
    std::vector<double> values;
    std::array<std::string, 5> boxes;
    int code;
  };
  const Case kCases[] = {
      {{2, 4000, 2.5, 0.05, 300, 2.5}, {"2", "4000", "2.5", "0.050", "300"}, 2},  // halves to even
      {{1, 5000, 3, 0.2, 500}, {"1", "5000", "3", "0.2", "500"}, 0},
      {{1, 5000, 3, 0.0125, 500, 7}, {"1", "5000", "3", "0.013", "500"}, 0},
      {{1, 5000, 3, 0.1, 500, -1}, {"1", "5000", "3", "0.1", "500"}, 0},
      {{1, 5000, 3, 0, 500, 3}, {"1", "5000", "3", "0", "500"}, 3},
  };
  for (const Case& c : kCases) {
    worksheet::Worksheet ws = WorksheetWithColumns({{"", 0}, {"irrig", 0}});
    ws.columns[1].type = worksheet::kVariate;
    ws.columns[1].values = c.values;
    const SheetView view(ws);
    const std::optional<CropIrrigationValues> values = CropIrrigationValuesOf(*view, "X2(irrig)");
    ASSERT_TRUE(values);
    EXPECT_EQ(values->boxes, c.boxes) << c.values[3];
    EXPECT_EQ(values->rainfallCode, c.code) << c.values.size();
  }
  EXPECT_FALSE(CropIrrigationValuesOf(*decades, "rain"));
  // "Edit existing" offers the columns of six values, then those of five.
  EXPECT_THAT(CropIrrigationColumnItems(*decades), ElementsAre("X11(irrig)", "X12"));
}

TEST_F(CropCommandTest, TheProposalsFollowTheValues) {
  using V = ControlValues;
  EXPECT_EQ(CropIntoCount(V{{"chkSave", "0"}, {"txtData", "X1-X3"}, {"Optsave0", "1"}, {"Optsave1", "0"}}), 0);
  EXPECT_EQ(CropIntoCount(V{{"chkSave", "1"}, {"txtData", "X1-X3"}, {"Optsave0", "1"}, {"Optsave1", "0"}}), 3);
  EXPECT_EQ(CropIntoCount(V{{"chkSave", "1"}, {"txtData", "X1-X3"}, {"Optsave0", "0"}, {"Optsave1", "1"}}), 1);
  EXPECT_EQ(CropIntoCount(V{{"chkSave", "1"}, {"txtData", "X4"}, {"Optsave0", "0"}, {"Optsave1", "1"}}), 1);
  EXPECT_EQ(CropSoilWithinCapacity(V{{"txtCapacity", "40"}, {"txtSoil", "50"}}), "40");
  EXPECT_EQ(CropSoilWithinCapacity(V{{"txtCapacity", "40"}, {"txtSoil", "40"}}), std::nullopt);
  EXPECT_EQ(CropSoilWithinCapacity(V{{"txtCapacity", "none"}, {"txtSoil", "40"}}), std::nullopt);
}

}  // namespace
}  // namespace tolvar::dialogues::climatic

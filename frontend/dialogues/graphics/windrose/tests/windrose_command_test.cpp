// The wind rose dialogue's builder, byte for byte, over a real worksheet file: X1 "Speed" and X2
// data, X3 "Site" a factor of 3 levels, X4 "Dir" directions, X5 "Speed" a factor of 6 levels,
// X6 "Quarter" a factor of 6 levels.

#include "frontend/dialogues/graphics/windrose/windrose_command.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/dialogues/graphics/windrose/windrose_form.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/testing/golden.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"

namespace tolvar::dialogues::graphics {
namespace {

using ::testing::ElementsAre;
using dialogues::testing::GoldenRow;

worksheet::Worksheet Winds() {
  worksheet::Worksheet ws = dialogues::testing::WorksheetWithColumns({{"Gust", 12},
                                                           {"", 12},
                                                           {"Site", 12, 0, worksheet::kFactor},
                                                           {"Dir", 12},
                                                           {"Speed", 12, 0, worksheet::kFactor},
                                                           {"Quarter", 12, 0, worksheet::kFactor},
                                                           {"", 0}});
  ws.columns[2].degreesOfFreedom = 2;
  ws.columns[4].degreesOfFreedom = 5;
  ws.columns[5].degreesOfFreedom = 5;
  return ws;
}

class WindroseCommandTest : public ::testing::Test {
 protected:
  void SetUp() override { files.Open(view, Winds()); }
  dialogues::testing::WorksheetFiles files;
  dialogues::testing::WorksheetFileView view;
};

TEST_F(WindroseCommandTest, ChoicesToTheCommand) {
  const GoldenRow kRows[] = {
      {{{"cboDirection", "X4(Dir)"}}, "ROSe X4"},
      {{{"cboDirection", "X4(Dir)"}, {"cboSpeed", "X5(Speed)"}, {"cboSectors", "16"}}, "ROSe X4;BY X5(Speed);SEC 16"},
      {{{"cboDirection", "X4"}, {"cboSpeed", "X5"}, {"cboSectors", "32"}, {"txtTitle", "Winds at Kew"}},
       "ROSe X4;BY X5;SEC 32;TIT \"Winds at Kew\""},
      // The number 8 is the server's own: however it is written, no sectors go.
      {{{"cboDirection", "X4(Dir)"}, {"cboSectors", "8.0"}}, "ROSe X4"},
      {{{"cboDirection", "X4(Dir)"}, {"cboSectors", "08"}}, "ROSe X4"},
      {{{"cboDirection", "X4(Dir)"}, {"cboSectors", "8,0"}}, "ROSe X4"},
      {{{"cboDirection", "X6(Quarter)"}, {"cboSectors", "6"}}, "ROSe X6;SEC 6"},
      {{{"cboDirection", "X4(Dir)"}, {"cboSectors", "12,5"}}, "ROSe X4;SEC 12.5"},
      // Any other text goes as it reads; an empty box reads as 0, so the option goes alone.
      {{{"cboDirection", "X4(Dir)"}, {"cboSectors", " 16"}}, "ROSe X4;SEC  16"},
      {{{"cboDirection", "X4(Dir)"}, {"cboSectors", "16.0"}}, "ROSe X4;SEC 16.0"},
      {{{"cboDirection", "X4(Dir)"}, {"cboSectors", ""}}, "ROSe X4;SEC "},
      {{{"cboDirection", "X4(Dir)"}, {"cboSectors", ""}, {"txtTitle", "Kew"}}, "ROSe X4;SEC ;TIT \"Kew\""},
      // A title of blanks is no title; a title goes as typed, blanks and all.
      {{{"cboDirection", "X4(Dir)"}, {"txtTitle", "   "}}, "ROSe X4"},
      {{{"cboDirection", "X4(Dir)"}, {"txtTitle", " Kew "}}, "ROSe X4;TIT \" Kew \""},
      // Typed names of columns.
      {{{"cboDirection", "'Dir'"}, {"cboSpeed", "'Speed'"}}, "ROSe 'Dir';BY 'Speed'"},
      // What could alter the command, or names nothing, is refused.
      {{{"cboDirection", "X4;REM X1"}},
       "",
       "The wind direction cannot contain \":\" or \";\" outside a name in apostrophes"},
      {{{"cboDirection", "X9"}}, "", "The wind direction, \"X9\", names no column of the worksheet"},
      {{{"cboDirection", "'Wind'"}}, "", "The wind direction, \"'Wind'\", names no column of the worksheet"},
      {{{"cboDirection", "X4"}, {"cboSpeed", "X5:REM X1"}},
       "",
       "The classes cannot contain \":\" or \";\" outside a name in apostrophes"},
      {{{"cboDirection", "X4"}, {"cboSpeed", "Calm"}}, "", "The classes, \"Calm\", names no column of the worksheet"},
      {{{"cboDirection", "X4"}, {"cboSectors", "16;REM X1"}},
       "",
       "The number of sectors cannot contain \":\" or \";\" outside a name in apostrophes"},
      {{{"cboDirection", "X4"}, {"cboSectors", "many"}}, "", "The number of sectors must be a number"},
      {{{"cboDirection", "X4"}, {"cboSectors", "16x"}}, "", "The number of sectors must be a number"},
      {{{"cboDirection", "X4"}, {"cboSectors", "1e300"}}, "", "The number of sectors must be a number"},
      {{{"cboDirection", "X4"}, {"txtTitle", "Kew\" ;REM X1"}}, "", "The title cannot contain a double quote (\")"},
  };
  dialogues::testing::ExpectGolden(kWindroseForm, kRows, view);
}

TEST_F(WindroseCommandTest, TheDirectionDecidesTheClassesAndTheSectorsOfAFactor) {
  // What the form's rules RefillLeavingOut (from the factor columns) and LevelsOfFactor read.
  auto classItems = [this](std::string_view direction) {
    return CollectElementNames(view, kColumns, LeavingOut(view, {.withData = true, .factor = true}, direction));
  };
  EXPECT_THAT(classItems("X4(Dir)"), ElementsAre("X3(Site)", "X5(Speed)", "X6(Quarter)"));
  EXPECT_THAT(classItems("X5(Speed)"), ElementsAre("X3(Site)", "X6(Quarter)"));
  EXPECT_THAT(classItems("'speed'"), ElementsAre("X3(Site)", "X6(Quarter)"));
  EXPECT_THAT(classItems(""), ElementsAre("X3(Site)", "X5(Speed)", "X6(Quarter)"));
  EXPECT_EQ(FactorLevels(view, "X6(Quarter)"), 6);
  EXPECT_EQ(FactorLevels(view, "X3"), 3);
  EXPECT_EQ(FactorLevels(view, "X4(Dir)"), std::nullopt);
  EXPECT_EQ(FactorLevels(view, "X99"), std::nullopt);
  EXPECT_EQ(FactorLevels(view, ""), std::nullopt);
}

TEST(WindroseFormTest, RestoresTheDirectionBeforeTheClasses) {
  const std::vector<std::string_view> kept(kWindroseForm.kept.begin(), kWindroseForm.kept.end());
  EXPECT_EQ(kept, (std::vector<std::string_view>{"cboDirection", "cboSpeed", "cboSectors", "txtTitle"}));
}

}  // namespace
}  // namespace tolvar::dialogues::graphics

// The plot commands on the real `tlvstart`: each BOX, FPLot and ROSe command as the plot
// dialogues send it, and the message line from which the front end draws its chart.

#include "server/tests/running_server.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tolvar::standin::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

class PlotCommands : public RunningServer {
 protected:
  void SetUp() override {
    Start();
    CreateSheet();
    ASSERT_EQ(D().Run("NAMe X2 'Yield' X5 'Site'").Output(), "");
  }
};

TEST_F(PlotCommands, EachCommandBecomesTheMessageOfItsItems) {
  const std::pair<const char*, const char*> cases[] = {
      // Box and dot plots: column lists written out, options as typed.
      {"BOX X1-X3;HIGh", "BOX X1,X2,X3;HIGh"},
      {"BOX X1-X3;BY X5X6;HIGh", "BOX X1,X2,X3;BY X5,X6;HIGh"},
      {"BOX 'Yield', X4;BY 'Site'X6;NOT;MEA 1;SDE 2;WID 20;TIT \"Two; or not\";HIGh",
       "BOX X2,X4;BY X5,X6;NOT;MEA 1;SDE 2;WID 20;TIT \"Two; or not\";HIGh"},
      {"box x1;jit;wid 10;dot;nos;high", "BOX X1;jit;wid 10;dot;nos;high"},
      {"BOX X1;WID20;HIGh", "BOX X1;WID20;HIGh"},
      // Factor charts: the statistic as its code and column, the chart kind as its key.
      {"FPLot 'Site';MEA'Yield';Pie", "FPL 'Site';STA 4,'Yield';PIE"},
      {"FPLot 'Site';BY 'Year';WEI X7;COUnt;Bar", "FPL 'Site';BY 'Year';WEI X7;STA 1;BAR"},
      {"FPLot X5;FIL X8;PERcent;HBar;TIT \"Share \"", "FPL X5;FIL X8;STA 2;HBA;TIT \"Share \""},
      {"FPLot X5;SDEX4;Line", "FPL X5;STA 9,X4;LIN"},
      {"FPLot X5;COUX4;Bar", "FPL X5;STA 1,X4;BAR"},
      {"FPLot X5;SUM'Yield';MED X2;Bar", "FPL X5;STA 3,'Yield';STA 5,X2;BAR"},
      {"FPLot X5;MIN X2;MAX X2;VAR X2;Line", "FPL X5;STA 6,X2;STA 7,X2;STA 8,X2;LIN"},
      {"FPLot X5;MEA;Bar", "FPL X5;STA 4;BAR"},
      // Wind roses: the items as typed.
      {"ROSe X4;BY X5(Speed);SEC 16", "ROS X4;BY X5(Speed);SEC 16"},
      {"ROSe 'Dir';TIT \"Station A\"", "ROS 'Dir';TIT \"Station A\""},
  };
  for (const auto& [command, line] : cases) {
    const Collected c = D().Run(command);
    EXPECT_TRUE(c.ended) << command;
    EXPECT_EQ(c.Output(), "") << command;
    EXPECT_THAT(c.Messages(), ElementsAre(line)) << command;
  }
}

TEST_F(PlotCommands, WhatTheServerRefusesSendsNoMessage) {
  const std::pair<const char*, const char*> cases[] = {
      {"BOX X1-X99;HIGh", "Error: The worksheet has no element X99"},
      {"BOX 'Height';HIGh", "Error: No column is named 'Height'"},
      {"BOX X1;BY L2", "Error: BOX works on data columns only, not on L2"},
      {"BOX", "Error: BOX needs the columns to plot"},
      {"FPLot ;COUnt;Bar", "Error: FPLot needs a category factor"},
      {"ROSe ;SEC 16", "Error: ROSe needs a direction column"},
  };
  for (const auto& [command, output] : cases) {
    const Collected c = D().Run(command);
    EXPECT_THAT(c.Output(), StartsWith(output)) << command;
    EXPECT_THAT(c.Messages(), IsEmpty()) << command;
  }
  ASSERT_EQ(D().Run("CLOse").Output(), "");
  EXPECT_THAT(D().Run("BOX X1;HIGh").Output(), StartsWith("Error: No worksheet is open"));
}

}  // namespace
}  // namespace tolvar::standin::testing

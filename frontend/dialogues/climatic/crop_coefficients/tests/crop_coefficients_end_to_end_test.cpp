// The crop coefficients dialogue against the stand-in server over a real transfer folder:
// coefficients typed into the stage grid (one with ",") reach the server byte for byte.

#include <gtest/gtest.h>

#include <string>

#include "frontend/dialogues/climatic/common/tests/rain_worksheet.h"
#include "frontend/dialogues/climatic/crop_coefficients/dlg_crop_coefficients.h"
#include "frontend/dialogues/support/testing/server_world.h"
#include "platform/ui/grid/flex_grid.h"

namespace tolvar::dialogues::climatic {
namespace {

using dialogues::testing::DialogueDriver;
using dialogues::testing::ServerWorld;

TEST(CropCoefficientsEndToEnd, TypedCoefficientsReachTheServerByteForByte) {
  ServerWorld w;
  link::test::LinkHarness& h = w.harness;
  w.OpenWorksheet(climatic::testing::RainWorksheet({.years = 3, .columns = 10}), "rain.wor");
  w.WaitForServer();
  const std::string before = testkit::ReadWholeFile(h.RecordFile());

  dlg_CropCoefficients dialogue(w.services);
  DialogueDriver d(dialogue);
  d.Open();
  d.Tick("optTyped");
  d.SetText("txtStages", "2");
  grid::GridModel& grid = dialogue.Grid().Model();
  grid.SetTextMatrix(1, 1, "0.3");
  grid.SetTextMatrix(1, 2, "20");
  grid.SetTextMatrix(2, 1, "1,2");
  grid.SetTextMatrix(2, 2, "30");
  grid.SetTextMatrix(3, 1, "0.6");
  d.Tick("chkSmooth");
  d.SetText("txtSmooth", "2");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  w.WaitForServer();
  EXPECT_EQ(testkit::ReadWholeFile(h.RecordFile()), before + "FAO X4;VAL 0.3 1.2 0.6 ;LEN 20 30 0;SMO 3\r\n\r\n");
}

}  // namespace
}  // namespace tolvar::dialogues::climatic

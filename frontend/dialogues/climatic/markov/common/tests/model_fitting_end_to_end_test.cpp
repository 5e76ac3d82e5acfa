// The three model-fitting dialogues from their menu items against the stand-in server over a
// real transfer folder, on a worksheet holding the prepared columns of the first-order chain
// and amounts: each macro call reaches the server byte for byte (the recorder ends each
// submission with an empty line). The server's Markov macros are not the stand-in's: fixture
// rules answer their calls.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "frontend/dialogues/climatic/catalogue.h"
#include "frontend/dialogues/climatic/markov/common/tests/markov_worksheet.h"
#include "frontend/dialogues/support/testing/server_world.h"
#include "platform/ui/controls_buttons.h"

namespace tolvar::dialogues::climatic::markov {
namespace {

using dialogues::testing::DialogueDriver;
using dialogues::testing::ServerWorld;
using ::testing::HasSubstr;

constexpr char kMacroRules[] =
    "when @marwfit*\n  output The chance of rain fitted\nend\n"
    "when @marwseta*\n  output The mean rain per rain day fitted\nend\n"
    "when @marwcalc*\n  output The model given for every day\nend\n";

std::unique_ptr<ui::Form> FromMenu(std::string_view menuItem, DialogueServices& services) {
  for (const CatalogueEntry& entry : ClimaticDialogues())
    if (entry.menuItem == menuItem) return entry.make(services);
  throw std::logic_error("no dialogue for " + std::string(menuItem));
}

TEST(ModelFittingEndToEnd, EachDialogueFromItsMenuItemSendsItsMacroCall) {
  ServerWorld w(link::test::HarnessOptions{.fixtures = kMacroRules, .record = true});
  w.OpenWorksheet(testing::MarkovWorksheet({.names = {"l_r", "l_rr", "l_rd", "tr", "trr", "trd"}}), "rain.wor");
  w.WaitForServer();
  const auto sent = [&w](std::string_view menuItem, std::string_view offered, const std::string& expected) {
    const std::string before = testkit::ReadWholeFile(w.harness.RecordFile());
    std::unique_ptr<ui::Form> form = FromMenu(menuItem, w.services);
    DialogueDriver d(*form);
    d.Open();
    if (!offered.empty()) {
      EXPECT_EQ(d.Text("optType", 1), "1") << menuItem;  // First, the highest that can be fitted
      EXPECT_EQ(dynamic_cast<ui::OptionButton&>(d.Control("optType", 1)).Caption(), offered) << menuItem;
    }
    d.PressOk();
    EXPECT_FALSE(d.IsOpen()) << menuItem;
    w.WaitForServer();
    EXPECT_EQ(testkit::ReadWholeFile(w.harness.RecordFile()).substr(before.size()), expected + "\r\n\r\n") << menuItem;
  };
  sent("mnuClimaticMarkovProb", "First", "@marwfit1 2");
  sent("mnuClimaticMarkovAmounts", "First", "@marwseta 2 1");
  sent("mnuClimaticMarkovInterpolate", "", "@marwcalc");
  const std::string output = w.harness.log.OutputText();
  EXPECT_THAT(output, HasSubstr("The chance of rain fitted"));
  EXPECT_THAT(output, HasSubstr("The mean rain per rain day fitted"));
  EXPECT_THAT(output, HasSubstr("The model given for every day"));
}

}  // namespace
}  // namespace tolvar::dialogues::climatic::markov

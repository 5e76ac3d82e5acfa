#pragma once
// The fixture of the fitting dialogues' driver tests: the bench with a worksheet of prepared
// columns current, the dialogue, its driver, and what it shows of the order options.
//
//   class MarFitDialogueTest : public testing::FittingDialogueTest<FittingDialogueOf<kFitProbabilitiesForm>, 4> {};

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "frontend/dialogues/climatic/markov/common/tests/markov_worksheet.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/testing/qt_application.h"

namespace tolvar::dialogues::climatic::markov::testing {

// A worksheet of these prepared columns, and the dialogue as it opens on it: the order options
// that can be chosen ("013") and the one chosen ("" for none), OK, the explanation.
struct OpenedOn {
  std::vector<std::string> names;
  std::string offered, chosen;
  bool ok;
  std::string explanation;
};

template <class D, int Options>
class FittingDialogueTest : public ::testing::Test {
 protected:
  // The worksheet "rain.wor" (the one the kept values belong to) with the columns named so.
  void Sheet(const std::vector<std::string>& names) {
    bench.OpenWorksheet(MarkovWorksheet({.names = names}), "rain.wor");
  }
  std::string Explanation() const { return dynamic_cast<ui::Label&>(d.Control("txtExplain")).Caption(); }
  std::string Offered() const {
    std::string offered;
    for (int member = 0; member < Options; ++member)
      if (d.Usable("optType", member)) offered += std::to_string(member);
    return offered;
  }
  std::string ChosenOrder() const {
    for (int member = 0; member < Options; ++member)
      if (d.Text("optType", member) == "1") return std::to_string(member);
    return "";
  }
  // Opens the dialogue on each worksheet, checks it and cancels.
  void ExpectOpenedOn(std::span<const OpenedOn> cases) {
    for (const OpenedOn& c : cases) {
      Sheet(c.names);
      d.Open();
      EXPECT_EQ(Offered(), c.offered) << ::testing::PrintToString(c.names);
      EXPECT_EQ(ChosenOrder(), c.chosen) << ::testing::PrintToString(c.names);
      EXPECT_EQ(d.Usable("cmdOkay"), c.ok) << ::testing::PrintToString(c.names);
      EXPECT_EQ(Explanation(), c.explanation);
      EXPECT_TRUE(d.Usable("cmdCancel"));
      EXPECT_TRUE(d.Usable("cmdHelp"));
      d.PressCancel();
    }
  }

  dialogues::testing::DialogueBench bench;
  D dialogue{bench.services};
  dialogues::testing::DialogueDriver d{dialogue};
};

}  // namespace tolvar::dialogues::climatic::markov::testing

#pragma once
// The fixture of a dialogue's driver tests: the bench with the test's worksheet current, the
// dialogue made from its form, and the driver that sets its controls by name.
//
//   worksheet::Worksheet Trial();   // the test's worksheet
//   class KaplanDialogueTest : public FormDialogueTest<kKaplanForm, Trial> {};
//   TEST_F(KaplanDialogueTest, ...) { d.Open(); ...; EXPECT_THAT(bench.commands.Sent(), ...); }

#include <gtest/gtest.h>

#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/worksheet/file/worksheet.h"

namespace tolvar::dialogues::testing {

template <const DialogueForm& Form, worksheet::Worksheet (*Sheet)()>
class FormDialogueTest : public ::testing::Test {
 protected:
  void SetUp() override { bench.OpenWorksheet(Sheet()); }

  DialogueBench bench;
  Dialogue dialogue{Form, bench.services};
  DialogueDriver d{dialogue};
};

}  // namespace tolvar::dialogues::testing

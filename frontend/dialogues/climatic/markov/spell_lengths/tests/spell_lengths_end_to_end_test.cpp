// Climatic > Markov Modelling > Spell Lengths against the stand-in server over a real transfer
// folder, on a worksheet with the fitted columns of order 1: the spell lengths of three periods
// with their graph reach the server byte for byte.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "frontend/dialogues/climatic/markov/common/tests/markov_worksheet.h"
#include "frontend/dialogues/climatic/markov/spell_lengths/spell_lengths_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/testing/server_world.h"

namespace tolvar::dialogues::climatic::markov {
namespace {

using dialogues::testing::DialogueDriver;
using testing::kFittedOrder1;
using testing::MarkovWorksheet;

class SpellLengthsEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    w.OpenWorksheet(MarkovWorksheet({.names = kFittedOrder1}), "markov.wor");
    w.WaitForServer();
    before = testkit::ReadWholeFile(w.harness.RecordFile());
  }
  // What the server received since the worksheet was opened.
  std::string Received() const { return testkit::ReadWholeFile(w.harness.RecordFile()).substr(before.size()); }

  dialogues::testing::ServerWorld w;
  std::string before;
  Dialogue dialogue{kSpellLengthsForm, w.services};
  DialogueDriver d{dialogue};
};

TEST_F(SpellLengthsEndToEnd, ThreePeriodsWithTheirGraph) {
  d.Open();
  d.SetText("txtOrderProb", "1");
  EXPECT_EQ(d.Text("txtData"), "'f_rd' 'f_rr'");
  d.SetText("txtDays", "10 20 30");
  d.SetText("TxtLengths", "5 10 15");
  EXPECT_EQ(d.Text("txtInto"), "X33-X35");
  d.Tick("chkGraph");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  w.WaitForServer();
  EXPECT_EQ(Received(),
            "MSpell 'f_rd' 'f_rr';ORDer 1;PROb X33-X35;DAYs 10 20 30;LENgth 5 10 15\r\n"
            "ENTer X36;Data 10 20 30\r\n"
            "LINe X33 1 1  64\r\nSYMbol X33 1 1  64\r\nLINe X34 1 1  65\r\nSYMbol X34 2 1  65\r\n"
            "LINe X35 1 1  66\r\nSYMbol X35 3 1  66\r\n"
            "PLOt X33-X35X36;href 0 0.2 0.4 0.6 0.8 1\r\nREMove X36\r\n\r\n");
}

}  // namespace
}  // namespace tolvar::dialogues::climatic::markov

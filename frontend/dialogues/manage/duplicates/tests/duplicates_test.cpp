// The duplicate check dialogue: its lines from control values (under the C locale and a ","
// locale), its two messages, and the form driven by name: free columns proposed for the
// frequencies, the echo and the scrolling.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "frontend/dialogues/manage/duplicates/dlg_check_duplicates.h"
#include "frontend/dialogues/manage/duplicates/duplicates_command.h"
#include "frontend/dialogues/support/tests/comma_locale.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"

namespace tolvar::dialogues::manage {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::DialogueBench;
using testing::DialogueDriver;

// Starts from the form's design values, so a case names only what it changes; the gap size, for
// one, is "1" unless a case sets it. The changes go in last and can therefore replace the empty
// txtInto.
ControlValues Values(const std::map<std::string, std::string>& changes) {
  ControlValues values = DesignValues(dlg_CheckDuplicates::kForm);
  values.Set("txtInto", "");
  for (const auto& [key, value] : changes) values.Set(key, value);
  return values;
}

TEST(DuplicatesCommand, GoldenCommands) {
  // Targets are paired with data in order, so 'Height', the fourth column, gets X12, the fourth of
  // X9-X12. A gap size of "1", one that is no number and a negative one all give a bare GAP, while
  // "5" gives GAP 5. Without chkGap the size is not used at all.
  const std::vector<std::pair<std::map<std::string, std::string>, std::string>> cases = {
      {{{"txtData", "X1 X2"}}, "DUP X1\r\nDUP X2\r\n"},
      {{{"txtData", "X1 X2"}, {"chkSave", "1"}, {"txtInto", "X7 X8"}, {"chkCumulative", "1"}, {"chkGap", "1"},
        {"txtGapSize", "5"}},
       "DUP X1;FRE X7;CUM;GAP 5\r\nDUP X2;FRE X8;CUM;GAP 5\r\n"},
      {{{"txtData", "X1"}, {"chkGap", "1"}}, "DUP X1;GAP\r\n"},
      {{{"txtData", "X1"}, {"chkGap", "1"}, {"txtGapSize", "abc"}}, "DUP X1;GAP\r\n"},
      {{{"txtData", "X1"}, {"chkGap", "1"}, {"txtGapSize", "-2"}}, "DUP X1;GAP\r\n"},
      {{{"txtData", "X1"}, {"chkGap", "1"}, {"txtGapSize", "2,5"}}, "DUP X1;GAP 2.5\r\n"},
      {{{"txtData", "X1"}, {"txtGapSize", "5"}}, "DUP X1\r\n"},
      {{{"txtData", "X1-X3, 'Height'"}, {"chkSave", "1"}, {"txtInto", "X9-X12"}},
       "DUP X1;FRE X9\r\nDUP X2;FRE X10\r\nDUP X3;FRE X11\r\nDUP 'Height';FRE X12\r\n"},
      // Without "Save results" the Into box is not looked at.
      {{{"txtData", "X1 X2"}, {"txtInto", "X7"}}, "DUP X1\r\nDUP X2\r\n"},
  };
  // Each case runs under both locales because "2,5" has to be read as 2.5 and written with a point
  // in either one.
  testing::UnderCAndCommaLocale([&] {
    for (const auto& [changes, command] : cases) {
      const CommandOutcome outcome = DuplicatesCommand(Values(changes));
      EXPECT_EQ(outcome.refusal, "") << command;
      EXPECT_EQ(outcome.text, command);
    }
  });
}

TEST(DuplicatesCommand, MessagesSendNothing) {
  // Three columns with two targets, a text that names no column, and a ";" that would otherwise
  // begin a subcommand of its own inside the line.
  const std::vector<std::pair<std::map<std::string, std::string>, std::string>> cases = {
      {{{"txtData", "X1-X3"}, {"chkSave", "1"}, {"txtInto", "X7 X8"}}, std::string(kOneFrequencyColumnEachMessage)},
      {{{"txtData", "abc"}}, std::string(kColumnsNotRecognisedMessage)},
      {{{"txtData", "X1;FRE X2"}}, "The data to be checked cannot contain \":\" or \";\" outside a name in apostrophes"},
  };
  for (const auto& [changes, message] : cases) {
    const CommandOutcome outcome = DuplicatesCommand(Values(changes));
    EXPECT_EQ(outcome.refusal, message);
    // A refusal leaves the command text empty, so there is nothing that could be sent by mistake.
    EXPECT_EQ(outcome.text, "");
  }
  EXPECT_EQ(DuplicatesCommand(Values({{"txtData", "abc"}})).refusalStyle, BoxStyle::kInformation);
}

TEST(DuplicatesDialogue, ProposesFreeColumnsAndEchoesItsCaption) {
  DialogueBench bench;
  // Four filled columns and six empty ones, one of them locked, which leaves five that can be
  // proposed.
  bench.OpenWorksheet(testing::WorksheetWithColumns(
      {{"", 20}, {"", 20}, {"", 20}, {"", 20}, {"", 0}, {"", 0, 1}, {"", 0}, {"", 0}, {"", 0}, {"", 0}}));
  dlg_CheckDuplicates dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Check duplication");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.SetText("txtData", "X1-X4");
  EXPECT_EQ(d.Text("txtInto"), "X5, X7-X9");  // X6 is locked
  // Ticked only after the data was entered: the targets proposed while the box was hidden must
  // still be there for the command.
  d.Tick("chkSave");
  d.Tick("chkCumulative");
  d.SaveScreenshot("dlg_CheckDuplicates");
  d.PressOk();
  // The four lines go out together as a single command, not as four.
  EXPECT_THAT(bench.commands.Sent(),
              ElementsAre("DUP X1;FRE X5;CUM\r\nDUP X2;FRE X7;CUM\r\nDUP X3;FRE X8;CUM\r\nDUP X4;FRE X9;CUM\r\n"));
  // This dialogue does write its caption to the output, unlike the copy columns form, whose rules
  // turn the echo off.
  EXPECT_EQ(bench.output.Text(), "\r\nCheck duplication\r\n\r\n");
  EXPECT_THAT(bench.worksheetWindow.calls, ElementsAre("ResetOrigin 3 1 5"));

  // Too few free columns for six: the message, nothing sent, the dialogue open.
  bench.commands.Clear();
  d.Open();
  // The tick is kept from the last run, and without it the shortage of targets below would not be
  // looked at.
  EXPECT_EQ(d.Text("chkSave"), "1");
  // Repeated columns count each time, so this needs six targets where five are free. The proposal
  // is then empty instead of five columns long.
  d.SetText("txtData", "X1-X4, X1, X2");
  EXPECT_EQ(d.Text("txtInto"), "");
  bench.prompts.Answer(ui::Reply::Ok, std::string(kOneFrequencyColumnEachMessage));
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  EXPECT_EQ(bench.prompts.Questions().back().text, kOneFrequencyColumnEachMessage);
  d.PressCancel();
}

}  // namespace
}  // namespace tolvar::dialogues::manage

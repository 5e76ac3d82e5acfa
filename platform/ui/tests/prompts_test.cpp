// The prompt service: the scripted service answers from its queue and fails a test on any
// question it was not given, without ever waiting; the requests' helpers.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/ui/prompts.h"
#include "platform/ui/testing/qt_application.h"
#include "platform/ui/testing/scripted_prompts.h"
#include "platform/ui/testing/user_actions.h"
#include "platform/ui/tests/sample_dialogue.h"

namespace tolvar::ui::test {
namespace {

// Code under test that asks a question.
bool AskToReopen(Prompts& prompts, const std::string& file) {
  // Any reply other than Yes counts as a refusal, No and Dismissed included.
  return prompts.MessageBox("Do you want to re-open the worksheet " + file + "?", MessageButtons::YesNo) == Reply::Yes;
}

TEST(ScriptedPromptsTest, AnswersAYesNoQuestionFromTheTest) {
  ScriptedPrompts prompts;
  prompts.SetDefaultTitle("Tolvar+ for Windows");
  // Answers are used in the order given. The first also demands that the question contain these
  // words; the second accepts any message box.
  prompts.Answer(Reply::Yes, "re-open the worksheet").Answer(Reply::No);
  EXPECT_TRUE(AskToReopen(prompts, "UNTITLED.WOR"));
  EXPECT_FALSE(AskToReopen(prompts, "UNTITLED.WOR"));
  ASSERT_EQ(prompts.Questions().size(), 2u);
  // Refers into the service's own record of questions, so no further question is asked while it is
  // in use.
  const ScriptedPrompts::Question& asked = prompts.Questions().at(0);
  EXPECT_EQ(asked.text, "Do you want to re-open the worksheet UNTITLED.WOR?");
  // AskToReopen passes no title, so the default title was filled in.
  EXPECT_EQ(asked.title, "Tolvar+ for Windows");
  EXPECT_EQ(asked.buttons, MessageButtons::YesNo);
}

// A box closed by Esc or its close box answers its escape reply, unless the question tells that
// apart.
TEST(ScriptedPromptsTest, ADismissedBoxAnswersItsEscapeReplyUnlessToldApart) {
  ScriptedPrompts prompts;
  // One answer for each of the four boxes below. One left over would fail the test when the
  // service is destroyed.
  prompts.Answer(Reply::Dismissed).Answer(Reply::Dismissed).Answer(Reply::Dismissed).Answer(Reply::Dismissed);
  EXPECT_EQ(prompts.MessageBox("Go on?", MessageButtons::YesNo), Reply::No);
  EXPECT_EQ(prompts.MessageBox("Go on?", MessageButtons::YesNoCancel), Reply::Cancel);
  // A box with OK alone has no other button to fall back on, so dismissing it counts as OK.
  EXPECT_EQ(prompts.MessageBox("Done.", MessageButtons::Ok), Reply::Ok);
  MessageRequest request;
  request.text = "Do you want to re-open the worksheet A.WOR?";
  request.buttons = MessageButtons::YesNo;
  request.tellDismissed = true;
  EXPECT_EQ(prompts.MessageBox(request), Reply::Dismissed);
}

TEST(ScriptedPromptsTest, AnUnexpectedBoxFailsTheTestAndIsAnsweredSafely) {
  ScriptedPrompts prompts;
  // Starts as true, so that the false checked below can only come from the answer.
  bool reopened = true;
  EXPECT_NONFATAL_FAILURE(reopened = AskToReopen(prompts, "A.WOR"), "Unexpected message box");
  EXPECT_FALSE(reopened) << "answered No";
  // The macro wants exactly one failure with this text. If the inner comparison failed as well
  // there would be two, so the Cancel reply is really checked.
  EXPECT_NONFATAL_FAILURE(
      EXPECT_EQ(prompts.MessageBox("Unable to create the folder", MessageButtons::OkCancel), Reply::Cancel),
      "Unexpected message box");
  EXPECT_NONFATAL_FAILURE(EXPECT_EQ(prompts.InputBox("Give the name", "Create new folder", "x"), ""),
                          "Unexpected input box");
  EXPECT_NONFATAL_FAILURE(EXPECT_TRUE(prompts.ChooseFile({}).cancelled), "Unexpected file box");
}

TEST(ScriptedPromptsTest, AWrongKindOrTextOrALeftOverAnswerFailsTheTest) {
  // The service lives inside the block so that its destructor, which reports unused answers, runs
  // while failures are being caught. The message box leaves the input answer in the queue, and the
  // InputBox call then uses it up; otherwise a second failure would spoil the count.
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedPrompts prompts;
        prompts.AnswerInput("data");
        AskToReopen(prompts, "A.WOR");
        prompts.InputBox("Name");  // takes the answer meant for it
      },
      "Expected a input box but got the message box");
  // The kind is right but the question does not contain "overwrite". As just one failure is
  // accepted, the answer must count as used and not be reported again as left over.
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedPrompts prompts;
        prompts.Answer(Reply::Yes, "overwrite");
        AskToReopen(prompts, "A.WOR");
      },
      "saying \"overwrite\"");
  // The temporary service is destroyed at the end of the statement, and that is when the unused
  // answer is reported.
  EXPECT_NONFATAL_FAILURE({ ScriptedPrompts().Answer(Reply::Ok, "Saved"); }, "was never asked for");
}

TEST(ScriptedPromptsTest, ABoxFromAModalDialogueFailsTheTestInsteadOfWaiting) {
  ScriptedPrompts prompts;
  SampleDialogue dialogue(prompts);
  dialogue.refuseOk = true;
  // If the box waited for a user, the click on Cancel would never be reached and the modal loop
  // would not end.
  EXPECT_NONFATAL_FAILURE(RunModal(dialogue,
                                   [&] {
                                     dialogue.cmdOkay->Click();  // asks; nothing scripted
                                     dialogue.cmdCancel->Click();
                                   }),
                          "Unexpected message box");
  EXPECT_FALSE(dialogue.IsLoaded());
}

TEST(ScriptedPromptsTest, TheOtherChoosersAnswerFromTheQueue) {
  ScriptedPrompts prompts;
  // Queued in the order of the calls below: file, folder, font, colour. The empty folder answer
  // stands for a cancelled box.
  prompts.AnswerFile("/data/rain.wor", 2)
      .AnswerFolder(std::nullopt)
      .AnswerFont(FontChoice{"Courier", 12, false, false, false, false})
      .AnswerColour(Colour{224, 224, 224});
  FileRequest request;
  request.mode = FileMode::Save;
  request.title = "Save Worksheet";
  request.flags = kFileOverwritePrompt | kFileHideReadOnly;
  const FileChoice file = prompts.ChooseFile(request);
  EXPECT_FALSE(file.cancelled);
  EXPECT_EQ(file.path, "/data/rain.wor");
  EXPECT_EQ(file.filterIndex, 2);
  // Choosers are recorded along with message boxes, together with the request they were given.
  EXPECT_EQ(prompts.Questions().at(0).file.title, "Save Worksheet");
  EXPECT_EQ(prompts.ChooseFolder({"Browse for Folder", "/data"}), "") << "cancelled";
  EXPECT_EQ(prompts.ChooseFont({})->name, "Courier");
  // 224 + 224 * 256 + 224 * 65536 = 14737632.
  EXPECT_EQ(prompts.ChooseColour({})->ToNumber(), 14737632u);
}

TEST(PromptRequestsTest, MessageStyleNumbers) {
  // The style is a sum of parts: 4 gives the Yes and No buttons, 32 the question icon and 256
  // makes the second button the default, which is index 1 counting from zero.
  const MessageRequest question = MessageFromStyle("Sure?", 4 + 32 + 256);
  EXPECT_EQ(question.buttons, MessageButtons::YesNo);
  EXPECT_EQ(question.icon, MessageIcon::Question);
  EXPECT_EQ(question.defaultButton, 1);
  const MessageRequest critical = MessageFromStyle("Failed", 16, "Tolvar");
  // A style of 16 sets the icon alone; with no part for the buttons the box gets OK.
  EXPECT_EQ(critical.buttons, MessageButtons::Ok);
  EXPECT_EQ(critical.icon, MessageIcon::Critical);
  EXPECT_EQ(critical.title, "Tolvar");
}

TEST(PromptRequestsTest, FilterTexts) {
  const std::vector<FilterEntry> entries =
      ParseFilter("Worksheets (*.wor)|*.wor|Excel (*.xls, *.xlsx)|*.xls; *.xlsx|All Files (*.*)|*.*|");
  // The text is read in pairs of description and patterns, and the bar at the very end does not
  // start a fourth entry.
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[1].description, "Excel (*.xls, *.xlsx)");
  // Patterns are split at the semicolon and lose the space after it, while the comma in the
  // description stays untouched.
  EXPECT_EQ(entries[1].patterns, (std::vector<std::string>{"*.xls", "*.xlsx"}));
  EXPECT_EQ(entries[2].patterns, std::vector<std::string>{"*.*"});
  EXPECT_TRUE(ParseFilter("").empty());
  EXPECT_EQ(ParseFilter("Text|*.txt|Lonely").size(), 1u) << "a description without pattern is dropped";
}

TEST(PromptRequestsTest, ColourNumbersHaveRedInTheLowestByte) {
  EXPECT_EQ(Colour::FromNumber(0x0000FF), (Colour{255, 0, 0}));
  // 1 + 2 * 256 + 3 * 65536 is 0x030201: red lowest, then green, then blue, the reverse of the
  // usual RRGGBB notation.
  EXPECT_EQ((Colour{1, 2, 3}).ToNumber(), 0x030201u);
}

}  // namespace
}  // namespace tolvar::ui::test

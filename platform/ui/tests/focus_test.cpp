// Focus moves: Validate before the move, LostFocus with the control that receives the focus,
// GotFocus after; a refused move drops the click that caused it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_text.h"
#include "platform/ui/form.h"
#include "platform/ui/testing/qt_application.h"
#include "platform/ui/testing/user_actions.h"

namespace tolvar::ui::test {
namespace {

// A preview box whose text OK sends only when the focus goes from it straight to OK.
class PreviewDialogue final : public Form {
 public:
  PreviewDialogue() : Form("dlg_Preview") {}

  std::vector<std::string> sent;
  std::vector<std::string> focusLog;
  bool refusePercent = true;

  // The control pointers are null until CreateControls fills them, so they can be used only once
  // the form has been loaded.
  TextBox* txtPercent = nullptr;
  TextBox* txtPreview = nullptr;
  CommandButton* cmdPreview = nullptr;
  CommandButton* cmdOkay = nullptr;
  CommandButton* cmdHelp = nullptr;

 protected:
  void CreateControls() override {
    SetCaption("Start of the rains");
    Move(0, 0, 6000, 3000);
    txtPercent = &Add<TextBox>("txtPercent");
    txtPercent->Move(120, 120, 1200, 300);
    // Setting cancel to true refuses the move. Only the exact text "150" is refused; empty text or
    // "15" passes.
    txtPercent->OnValidate = [this](bool& cancel) {
      focusLog.push_back("txtPercent.Validate");
      cancel = refusePercent && txtPercent->Text() == "150";
    };
    txtPercent->OnLostFocus = [this](Control* next) {
      // next is null when no control receives the focus, and the log then says "none".
      focusLog.push_back("txtPercent.LostFocus>" + (next ? next->Name() : std::string("none")));
    };
    txtPreview = &Add<TextBox>("txtPreview");
    txtPreview->Move(120, 600, 4000, 300);
    txtPreview->OnLostFocus = [this](Control* next) {
      // OK must run while the preview text is still in the box. On a move to any other control the
      // text is cleared, so a later OK finds it empty and sends "built".
      if (next == cmdOkay)
        cmdOkay->Click();
      else
        txtPreview->SetText("");
    };
    cmdPreview = &Add<CommandButton>("cmdPreview");
    cmdPreview->Move(4300, 600, 1200, 375);
    cmdPreview->OnClick = [this] {
      txtPreview->SetText("SPElls X1-X3;START 100");
      // Moves the focus on from the button, so that the next click leaves the preview box and its
      // lost-focus handler learns where the focus goes.
      txtPreview->SetFocus();
    };
    cmdPreview->OnGotFocus = [this] { focusLog.push_back("cmdPreview.GotFocus"); };
    cmdOkay = &Add<CommandButton>("cmdOkay");
    cmdOkay->SetDefault(true);
    cmdOkay->Move(4300, 1200, 1200, 375);
    cmdOkay->OnClick = [this] {
      // The text is read before Unload closes the form. Empty text means no preview is pending.
      sent.push_back(txtPreview->Text().empty() ? "built" : txtPreview->Text());
      Unload();
    };
    cmdHelp = &Add<CommandButton>("cmdHelp");
    // A move to this button skips Validate, so Help can be reached while a field holds a refused
    // value. LostFocus still runs.
    cmdHelp->SetCausesValidation(false);
    cmdHelp->Move(4300, 1800, 1200, 375);
    cmdHelp->OnClick = [this] { focusLog.push_back("cmdHelp.Click"); };
  }
};

class FocusTest : public ::testing::Test {
 protected:
  void SetUp() override { ShowAndActivate(dialogue); }
  void TearDown() override {
    dialogue.Unload();
    ProcessEvents();
  }
  PreviewDialogue dialogue;
};

TEST_F(FocusTest, LostFocusNamesTheControlThatReceivesTheFocus) {
  // Without the focus in this box first, the click would have no Validate or LostFocus of
  // txtPercent to log.
  dialogue.txtPercent->SetFocus();
  ClickLikeUser(*dialogue.cmdPreview);
  EXPECT_EQ(dialogue.focusLog,
            (std::vector<std::string>{"txtPercent.Validate", "txtPercent.LostFocus>cmdPreview", "cmdPreview.GotFocus"}));
  EXPECT_EQ(dialogue.ActiveControl(), dialogue.txtPreview) << "Preview moved the focus on to the preview box";
}

TEST_F(FocusTest, ARefusedValueKeepsTheFocusAndDropsTheClick) {
  TypeLikeUser(*dialogue.txtPercent, "150");
  // Drops what typing may have logged, so the next check sees the click alone.
  dialogue.focusLog.clear();
  ClickLikeUser(*dialogue.cmdPreview);
  EXPECT_EQ(dialogue.focusLog, std::vector<std::string>{"txtPercent.Validate"});
  EXPECT_EQ(dialogue.ActiveControl(), dialogue.txtPercent);
  EXPECT_TRUE(dialogue.txtPreview->Text().empty()) << "Preview's click did not happen";

  ClickLikeUser(*dialogue.cmdHelp);  // Help does not ask for validation
  // The log was not cleared after the refused click, so its Validate is still first; Help added
  // just the last two entries.
  EXPECT_EQ(dialogue.focusLog,
            (std::vector<std::string>{"txtPercent.Validate", "txtPercent.LostFocus>cmdHelp", "cmdHelp.Click"}));
}

// A handler that moves the window system's focus (as a message box does when it closes) starts
// no second round of focus events.
TEST_F(FocusTest, AFocusChangeInsideAFocusHandlerStartsNoNewMove) {
  TypeLikeUser(*dialogue.txtPercent, "150");
  dialogue.txtPercent->OnValidate = [this](bool& cancel) {
    dialogue.focusLog.push_back("txtPercent.Validate");
    // Goes to the Qt widget directly instead of through the form's SetFocus, as an outside focus
    // change would.
    dialogue.txtPreview->Widget()->setFocus();
    cancel = true;
  };
  dialogue.focusLog.clear();
  ClickLikeUser(*dialogue.cmdPreview);
  // A nested move would have logged a second Validate or a LostFocus entry.
  EXPECT_EQ(dialogue.focusLog, std::vector<std::string>{"txtPercent.Validate"});
  EXPECT_EQ(dialogue.ActiveControl(), dialogue.txtPercent);
}

TEST_F(FocusTest, PreviewThenOkSendsThePreviewTextOnce) {
  ClickLikeUser(*dialogue.cmdPreview);
  // The focus goes from the preview box straight to OK, so the lost-focus handler runs OK and the
  // form unloads. A second run from the click itself would add another entry.
  ClickLikeUser(*dialogue.cmdOkay);
  EXPECT_EQ(dialogue.sent, std::vector<std::string>{"SPElls X1-X3;START 100"});
  EXPECT_FALSE(dialogue.IsLoaded());
}

TEST_F(FocusTest, PreviewThenAnotherControlThenOkSendsAFreshCommand) {
  ClickLikeUser(*dialogue.cmdPreview);
  // Help takes the focus without validation, but LostFocus still runs and clears the preview.
  ClickLikeUser(*dialogue.cmdHelp);
  EXPECT_TRUE(dialogue.txtPreview->Text().empty());
  ClickLikeUser(*dialogue.cmdOkay);
  EXPECT_EQ(dialogue.sent, std::vector<std::string>{"built"});
}

TEST_F(FocusTest, EnterInThePreviewBoxRunsOkWithoutLeavingIt) {
  ClickLikeUser(*dialogue.cmdPreview);
  TypeLikeUser(*dialogue.txtPreview, ";END 200");
  // Enter presses the default button without moving the focus. The lost-focus handler therefore
  // has no chance to clear the text before OK reads it, typed ending included.
  PressKey(Qt::Key_Return);
  EXPECT_EQ(dialogue.sent, std::vector<std::string>{"SPElls X1-X3;START 100;END 200"});
}

}  // namespace
}  // namespace tolvar::ui::test

// The find and replace dialogue over a real rich text box: its two layouts, Find Next with the
// message after the whole area, Replace and Replace All on the box (one undo step), its values
// at the next opening, and closing with its target's window.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <QTextEdit>

#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/dialogues/text/replace/dlg_replace.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_text.h"
#include "platform/ui/richtext/rich_text_box.h"
#include "platform/ui/testing/qt_application.h"
#include "platform/ui/testing/scripted_prompts.h"
#include "platform/ui/testing/user_actions.h"

namespace tolvar::dialogues::text {
namespace {

using dialogues::testing::DialogueDriver;

// A window with one rich text box, as the output and command windows have.
class TextWindow final : public ui::Form {
 public:
  TextWindow() : Form("frmText") {}
  ui::RichTextBox* box = nullptr;

 protected:
  void CreateControls() override {
    SetCaption("Commands");
    box = &Add<ui::RichTextBox>("rtbText");
    box->Move(0, 0, 6000, 3000);
  }
};

class ReplaceDialogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.Show();
    dialogue.SetTarget(*window.box);
  }
  void TearDown() override {
    if (dialogue.IsLoaded()) dialogue.Unload();
    if (window.IsLoaded()) window.Unload();
  }
  std::string Selection() const {
    return std::to_string(window.box->SelStart()) + "+" + std::to_string(window.box->SelLength());
  }

  ui::test::ScriptedPrompts prompts;
  TextWindow window;
  dlg_Replace dialogue{prompts};
  DialogueDriver d{dialogue};
};

TEST_F(ReplaceDialogueTest, TheFindLayoutAndTheReplaceLayout) {
  dialogue.Show();
  EXPECT_EQ(dialogue.Caption(), "Find");
  for (const char* hidden : {"txtReplace", "lblReplace", "cmdReplace", "cmdReplaceAll"})
    EXPECT_FALSE(d.Control(hidden).Visible()) << hidden;
  EXPECT_TRUE(d.Usable("cmdRepOptn"));
  EXPECT_EQ(static_cast<ui::CommandButton&>(d.Control("CancelButton")).Caption(), "Close");
  d.SetText("txtFind", "rain");
  d.SaveScreenshot("dlg_Replace_find");
  d.Click("cmdRepOptn");
  EXPECT_EQ(dialogue.Caption(), "Replace");
  for (const char* shown : {"txtReplace", "lblReplace", "cmdReplace", "cmdReplaceAll"}) EXPECT_TRUE(d.Usable(shown)) << shown;
  EXPECT_FALSE(d.Control("cmdRepOptn").Visible());
  d.SetText("txtReplace", "rainfall");
  d.Tick("chkMatchCase");
  d.SaveScreenshot("dlg_Replace");
}

TEST_F(ReplaceDialogueTest, FindNextGoesOnFromTheCaretWrapsAndThenSaysTheAreaWasSearched) {
  window.box->SetText("one two\r\none two");
  window.box->SetSelStart(3);
  dialogue.Show();
  d.SetText("txtFind", "two");
  std::vector<std::string> found;
  prompts.Answer(ui::Reply::Ok, "Required area has been searched");
  for (int press = 0; press < 3; ++press) {
    d.Click("cmdFind");
    found.push_back(Selection());
  }
  // The CR LF counts two; nothing between the start and the caret; the last match stays selected.
  EXPECT_THAT(found, ::testing::ElementsAre("4+3", "13+3", "13+3"));
  ASSERT_FALSE(prompts.Questions().empty());
  const auto& message = prompts.Questions().back();
  EXPECT_EQ(message.text, "Required area has been searched");
  EXPECT_EQ(message.title, "Tolvar+");
  EXPECT_EQ(message.icon, ui::MessageIcon::Exclamation);
  d.Click("cmdFind");  // the same pass again
  EXPECT_EQ(Selection(), "4+3");
}

TEST_F(ReplaceDialogueTest, ReplaceAndReplaceAllChangeTheBoxAndReplaceAllIsOneUndoStep) {
  window.box->SetText("cat\r\ndog cat\r\nCAT concat");
  dialogue.cmdRepOptn_Click();
  dialogue.Show();
  d.SetText("txtFind", "cat");
  d.SetText("txtReplace", "bird");
  d.Click("cmdReplace");  // finds
  EXPECT_EQ(Selection(), "0+3");
  d.Click("cmdReplace");  // replaces
  EXPECT_EQ(window.box->Text(), "bird\r\ndog cat\r\nCAT concat");
  const QSizeF page = window.box->Editor()->document()->pageSize();
  d.Click("cmdReplaceAll");
  EXPECT_EQ(window.box->Text(), "bird\r\ndog bird\r\nbird conbird");
  EXPECT_EQ(window.box->Editor()->document()->pageSize(), page) << "the box keeps its text width";
  ui::test::ProcessEvents();
  EXPECT_GT(window.box->Editor()->document()->documentLayout()->documentSize().height(), 0) << "laid out again";
  window.box->Editor()->undo();
  EXPECT_EQ(window.box->Text(), "bird\r\ndog cat\r\nCAT concat");

  // Each match is replaced where it stands: the text around it keeps its format.
  window.box->SetText("cat and dog");
  window.box->SetSelStart(8);
  window.box->SetSelLength(3);
  window.box->SetSelBold(true);
  d.SetText("txtFind", "cat");
  d.Click("cmdReplaceAll");
  EXPECT_EQ(window.box->Text(), "bird and dog");
  window.box->SetSelStart(9);
  window.box->SetSelLength(3);
  EXPECT_EQ(window.box->SelBold(), std::optional<bool>(true)) << "\"dog\" is still bold";

  window.box->SetLocked(true);  // a read-only window's text stays
  d.SetText("txtFind", "dog");
  d.Click("cmdReplaceAll");
  EXPECT_EQ(window.box->Text(), "bird and dog");
}

TEST_F(ReplaceDialogueTest, ValuesComeBackAtTheNextOpeningAndTheDialogueClosesWithItsTarget) {
  dialogue.cmdRepOptn_Click();
  dialogue.Show();
  d.SetText("txtFind", "rain");
  d.SetText("txtReplace", "snow");
  d.Tick("chkWholeWrd");
  d.Tick("chkEnd");
  d.Click("CancelButton");
  EXPECT_FALSE(dialogue.IsLoaded());

  dialogue.SetTarget(*window.box);
  dialogue.Show();
  EXPECT_EQ(d.Text("txtFind"), "rain");
  EXPECT_EQ(d.Text("txtReplace"), "snow");
  EXPECT_EQ(d.Text("chkWholeWrd"), "1");
  EXPECT_EQ(d.Text("chkEnd"), "1");
  EXPECT_EQ(d.Text("chkMatchCase"), "0");
  EXPECT_EQ(dialogue.Caption(), "Find");  // each opening starts in the find layout

  window.Unload();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  EXPECT_FALSE(dialogue.HasTarget());
  EXPECT_FALSE(dialogue.IsLoaded());
}

}  // namespace
}  // namespace tolvar::dialogues::text

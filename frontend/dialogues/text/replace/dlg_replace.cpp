#include "frontend/dialogues/text/replace/dlg_replace.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include "frontend/dialogues/support/frame/dialogue_services.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_text.h"
#include "platform/ui/prompts.h"
#include "platform/ui/richtext/rich_text_box.h"

namespace tolvar::dialogues::text {
namespace {

constexpr std::string_view kSearchedMessage = "Required area has been searched";
constexpr std::string_view kMessageTitle = "Tolvar+";

// Twips.
constexpr int kButtonLeft = 4800;
constexpr int kButtonWidth = 1455;
constexpr int kButtonHeight = 375;
constexpr int kButtonStep = 480;

QString ToQt(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// ---- The editor as target ---------------------------------------------------------------------

// The raw text keeps the document's positions: one paragraph separator between blocks.
QString EditorFindTarget::Text() const { return editor_.document()->toRawText(); }
qsizetype EditorFindTarget::SelStart() const { return editor_.textCursor().selectionStart(); }
qsizetype EditorFindTarget::SelLength() const {
  const QTextCursor cursor = editor_.textCursor();
  return cursor.selectionEnd() - cursor.selectionStart();
}
QString EditorFindTarget::SelText() const { return editor_.textCursor().selectedText(); }

void EditorFindTarget::Select(qsizetype start, qsizetype length) {
  QTextCursor cursor(editor_.document());
  cursor.setPosition(static_cast<int>(start));
  cursor.setPosition(static_cast<int>(start + length), QTextCursor::KeepAnchor);
  editor_.setTextCursor(cursor);
}

void EditorFindTarget::ReplaceSelection(const QString& text) {
  QTextCursor cursor = editor_.textCursor();
  cursor.insertText(text);  // one undo step; the replacement takes the match's format
  editor_.setTextCursor(cursor);
}

void EditorFindTarget::ReplaceWholeText(const QString& text) {
  // One insertion in one edit block (paragraph separators become paragraphs): one undo step,
  // and the document is laid out once, not once per match.
  QTextCursor cursor(editor_.document());
  cursor.beginEditBlock();
  cursor.select(QTextCursor::Document);
  cursor.insertText(text);
  cursor.endEditBlock();
  cursor.setPosition(0);
  editor_.setTextCursor(cursor);
}

bool EditorFindTarget::Editable() const { return !editor_.isReadOnly(); }

// ---- The dialogue -----------------------------------------------------------------------------

dlg_Replace::dlg_Replace(ui::Prompts& prompts) : Form("dlg_Replace"), prompts_(prompts) {}

dlg_Replace::~dlg_Replace() { QObject::disconnect(gone_); }

void dlg_Replace::SetTarget(ui::RichTextBox& target) {
  QObject::disconnect(gone_);
  editor_ = target.Editor();
  gone_ = QObject::connect(editor_.data(), &QObject::destroyed, [this] { TargetGone(); });
}

void dlg_Replace::CreateControls() {
  SetCaption("Find");
  lblFind = &Add<ui::Label>("lblFind");
  lblFind->SetCaption("Find what:");
  lblFind->Move(120, 150, 1260, 255);
  txtFind = &Add<ui::TextBox>("txtFind");
  txtFind->Move(1440, 120, 3180, 315);
  lblReplace = &Add<ui::Label>("lblReplace");
  lblReplace->SetCaption("Replace with:");
  lblReplace->Move(120, 555, 1260, 255);
  txtReplace = &Add<ui::TextBox>("txtReplace");
  txtReplace->Move(1440, 525, 3180, 315);
  chkEnd = &Add<ui::CheckBox>("chkEnd");
  chkEnd->SetCaption("Search to end only");
  chkEnd->Move(120, 1020, 3000, 255);
  chkMatchCase = &Add<ui::CheckBox>("chkMatchCase");
  chkMatchCase->SetCaption("Match Case");
  chkMatchCase->Move(120, 1320, 3000, 255);
  chkWholeWrd = &Add<ui::CheckBox>("chkWholeWrd");
  chkWholeWrd->SetCaption("Find whole word only");
  chkWholeWrd->Move(120, 1620, 3000, 255);

  const auto button = [this](const char* name, const char* caption, int row) {
    ui::CommandButton& made = Add<ui::CommandButton>(name);
    made.SetCaption(caption);
    made.Move(kButtonLeft, 120 + row * kButtonStep, kButtonWidth, kButtonHeight);
    return &made;
  };
  cmdFind = button("cmdFind", "Find Next", 0);
  cmdFind->SetDefault(true);
  cmdReplace = button("cmdReplace", "Replace", 1);
  cmdReplaceAll = button("cmdReplaceAll", "Replace All", 2);
  cmdRepOptn = button("cmdRepOptn", "Replace...", 1);
  CancelButton = button("CancelButton", "Close", 3);
  CancelButton->SetCancel(true);
  Move(0, 0, 6480, 2340);

  cmdFind->OnClick = [this] { cmdFind_Click(); };
  cmdReplace->OnClick = [this] { cmdReplace_Click(); };
  cmdReplaceAll->OnClick = [this] { cmdReplaceAll_Click(); };
  cmdRepOptn->OnClick = [this] { cmdRepOptn_Click(); };
  CancelButton->OnClick = [this] { Unload(); };
}

void dlg_Replace::LayOut(bool replaceLayout) {
  replaceLayout_ = replaceLayout;
  SetCaption(replaceLayout ? "Replace" : "Find");
  SetControlsVisible(replaceLayout, {cmdReplace, cmdReplaceAll, lblReplace, txtReplace});
  SetControlsVisible(!replaceLayout, {cmdRepOptn});
  CancelButton->Move(kButtonLeft, 120 + (replaceLayout ? 3 : 2) * kButtonStep, kButtonWidth, kButtonHeight);
}

void dlg_Replace::cmdRepOptn_Click() {
  if (!IsLoaded()) Load();
  LayOut(true);
}

void dlg_Replace::Form_Load() {
  LayOut(false);
  SetTopMost(*this);
  if (editor_) {
    const EditorFindTarget target(*editor_);
    search_.Begin(target);
  }
  txtFind->SetText(saved_.find);
  txtReplace->SetText(saved_.replace);
  chkEnd->SetValue(saved_.toEnd);
  chkMatchCase->SetValue(saved_.matchCase);
  chkWholeWrd->SetValue(saved_.wholeWord);
}

void dlg_Replace::Form_Unload(bool& /*cancel*/) {
  saved_ = {txtFind->Text(), txtReplace->Text(), chkEnd->Value(), chkMatchCase->Value(), chkWholeWrd->Value()};
  QObject::disconnect(gone_);
  editor_.clear();
}

int dlg_Replace::Options() const {
  return (chkMatchCase->Value() != 0 ? kFindMatchCase : 0) + (chkWholeWrd->Value() != 0 ? kFindWholeWord : 0);
}

bool dlg_Replace::TargetThere() {
  if (editor_) return true;
  TargetGone();
  return false;
}

void dlg_Replace::TargetGone() {
  // Not inside the deletion that told us: the dialogue unloads once the event loop is back.
  QTimer::singleShot(0, Window(), [this] {
    if (IsLoaded()) Unload();
  });
}

void dlg_Replace::FocusTarget() {
  if (editor_) editor_->setFocus();
}

void dlg_Replace::cmdFind_Click() {
  if (!TargetThere()) return;
  EditorFindTarget target(*editor_);
  if (!search_.FindNext(target, ToQt(txtFind->Text()), Options(), chkEnd->Value() != 0)) AreaSearched();
  FocusTarget();
}

void dlg_Replace::AreaSearched() {
  ClearTopMost(*this);
  prompts_.MessageBox(std::string(kSearchedMessage), ui::MessageButtons::Ok, ui::MessageIcon::Exclamation,
                      std::string(kMessageTitle));
  SetTopMost(*this);
}

void dlg_Replace::cmdReplace_Click() {
  if (!TargetThere()) return;
  EditorFindTarget target(*editor_);
  if (search_.Replace(target, ToQt(txtFind->Text()), ToQt(txtReplace->Text()), Options(), chkEnd->Value() != 0) ==
      FindReplaceSearch::ReplaceResult::kAreaSearched)
    AreaSearched();
  FocusTarget();
}

void dlg_Replace::cmdReplaceAll_Click() {
  if (!TargetThere()) return;
  EditorFindTarget target(*editor_);
  search_.ReplaceAll(target, ToQt(txtFind->Text()), ToQt(txtReplace->Text()), chkMatchCase->Value() != 0);
  FocusTarget();
}

}  // namespace tolvar::dialogues::text

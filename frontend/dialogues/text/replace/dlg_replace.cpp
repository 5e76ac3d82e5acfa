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

using ui::ControlRow;
using ui::kCheckBox;
using ui::kCommandButton;
using ui::kLabel;
using ui::kTextBox;

constexpr std::string_view kSearchedMessage = "Required area has been searched";
constexpr std::string_view kMessageTitle = "Tolvar+";

// The button column: Close moves down a row in the replace layout.
constexpr int kButtonLeft = 4800;  // twips
constexpr int kButtonWidth = 1455;
constexpr int kButtonHeight = 375;
constexpr int kCloseInReplaceLayout = 1560;

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "lblFind", .kind = kLabel, .caption = "Find what:", .at = {120, 150, 1260, 255}},
    {.name = "txtFind", .kind = kTextBox, .at = {1440, 120, 3180, 315}},
    {.name = "lblReplace", .kind = kLabel, .caption = "Replace with:", .at = {120, 555, 1260, 255}, .visible = false},
    {.name = "txtReplace", .kind = kTextBox, .at = {1440, 525, 3180, 315}, .visible = false},
    {.name = "chkEnd", .kind = kCheckBox, .caption = "Search to end only", .at = {120, 1020, 3000, 255}},
    {.name = "chkMatchCase", .kind = kCheckBox, .caption = "Match Case", .at = {120, 1320, 3000, 255}},
    {.name = "chkWholeWrd", .kind = kCheckBox, .caption = "Find whole word only", .at = {120, 1620, 3000, 255}},
    {.name = "cmdFind", .kind = kCommandButton, .caption = "Find Next", .at = {kButtonLeft, 120, kButtonWidth, kButtonHeight}},
    {.name = "cmdReplace", .kind = kCommandButton, .caption = "Replace", .at = {kButtonLeft, 600, kButtonWidth, kButtonHeight}, .visible = false},
    {.name = "cmdReplaceAll", .kind = kCommandButton, .caption = "Replace All", .at = {kButtonLeft, 1080, kButtonWidth, kButtonHeight}, .visible = false},
    {.name = "cmdRepOptn", .kind = kCommandButton, .caption = "Replace...", .at = {kButtonLeft, 600, kButtonWidth, kButtonHeight}},
    {.name = "CancelButton", .kind = kCommandButton, .caption = "Close", .at = {kButtonLeft, 1080, kButtonWidth, kButtonHeight}},
};
constexpr std::string_view kKept[] = {"txtFind", "txtReplace", "chkEnd", "chkMatchCase", "chkWholeWrd"};
// clang-format on

// The find layout, in which every opening starts (cmdRepOptn_Click switches to the replace
// layout). Close (and Esc) closes; the dialogue has no OK, Help or Reset.
constinit const ui::FormLayout kReplaceForm = {.name = "dlg_Replace", .caption = "Find", .size = {0, 0, 6480, 2340},
                                           .controls = kControls, .kept = kKept,
                                           .buttons = {.ok = {}, .cancel = "CancelButton", .help = {}, .reset = {}}};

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

void EditorFindTarget::ReplaceMatches(const std::vector<qsizetype>& starts, qsizetype length, const QString& with) {
  // One edit block: one undo step. A text edit lays a changed range out at once, every line of a
  // long listing before the window answers again, but lays a document out anew in steps as it
  // shows, as a plain text editor does: so the layout rests (a page of no size) during the edit
  // and then starts over. The caret moves to the start while it rests too: the old caret at the
  // text's end would have everything up to there laid out to repaint it. From the last match to
  // the first, so that the positions before each replacement stay as they were.
  QTextDocument& document = *editor_.document();
  const QSizeF page = document.pageSize();
  document.setPageSize(QSizeF(0, 0));
  QTextCursor cursor(&document);
  cursor.beginEditBlock();
  for (auto at = starts.rbegin(); at != starts.rend(); ++at) {
    cursor.setPosition(static_cast<int>(*at));
    cursor.setPosition(static_cast<int>(*at + length), QTextCursor::KeepAnchor);
    cursor.insertText(with);  // in the match's format
  }
  cursor.endEditBlock();
  cursor.setPosition(0);
  editor_.setTextCursor(cursor);
  document.setPageSize(page);
}

bool EditorFindTarget::Editable() const { return !editor_.isReadOnly(); }

// ---- The dialogue -----------------------------------------------------------------------------

dlg_Replace::dlg_Replace(ui::Prompts& prompts) : TableForm(kReplaceForm), prompts_(prompts) {}

dlg_Replace::~dlg_Replace() { QObject::disconnect(gone_); }

void dlg_Replace::SetTarget(ui::RichTextBox& target) {
  QObject::disconnect(gone_);
  editor_ = target.Editor();
  gone_ = QObject::connect(editor_.data(), &QObject::destroyed, [this] { TargetGone(); });
}

void dlg_Replace::WireControls() {
  Named<ui::CommandButton>("cmdFind").SetDefault(true);
  OnClick("cmdFind", [this] { cmdFind_Click(); });
  OnClick("cmdReplace", [this] { cmdReplace_Click(); });
  OnClick("cmdReplaceAll", [this] { cmdReplaceAll_Click(); });
  OnClick("cmdRepOptn", [this] { cmdRepOptn_Click(); });
}

void dlg_Replace::cmdRepOptn_Click() {
  if (!IsLoaded()) Load();
  SetCaption("Replace");
  for (const std::string_view name : {"cmdReplace", "cmdReplaceAll", "lblReplace", "txtReplace"})
    NamedControl(name).SetVisible(true);
  NamedControl("cmdRepOptn").SetVisible(false);
  NamedControl("CancelButton").Move(kButtonLeft, kCloseInReplaceLayout, kButtonWidth, kButtonHeight);
}

void dlg_Replace::AfterLoad() {
  SetTopMost(*this);
  if (editor_) {
    const EditorFindTarget target(*editor_);
    search_.Begin(target);
  }
}

// Closed in any way, the values come back at the next opening.
void dlg_Replace::Form_Unload(bool& /*cancel*/) {
  KeptState().values = KeptValues();
  QObject::disconnect(gone_);
  editor_.clear();
}

int dlg_Replace::Options() const {
  return (Ticked("chkMatchCase") ? kFindMatchCase : 0) + (Ticked("chkWholeWrd") ? kFindWholeWord : 0);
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
  if (!search_.FindNext(target, ToQt(Named<ui::TextBox>("txtFind").Text()), Options(), Ticked("chkEnd"))) AreaSearched();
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
  if (search_.Replace(target, ToQt(Named<ui::TextBox>("txtFind").Text()), ToQt(Named<ui::TextBox>("txtReplace").Text()),
                      Options(), Ticked("chkEnd")) == FindReplaceSearch::ReplaceResult::kAreaSearched)
    AreaSearched();
  FocusTarget();
}

void dlg_Replace::cmdReplaceAll_Click() {
  if (!TargetThere()) return;
  EditorFindTarget target(*editor_);
  search_.ReplaceAll(target, ToQt(Named<ui::TextBox>("txtFind").Text()), ToQt(Named<ui::TextBox>("txtReplace").Text()),
                     Ticked("chkMatchCase"));
  FocusTarget();
}

}  // namespace tolvar::dialogues::text

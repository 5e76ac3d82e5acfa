#include "frontend/shell/frm_input.h"

#include <QString>
#include <QTextEdit>

#include "frontend/core/link/server_link.h"
#include "frontend/core/text/text_files.h"
#include "frontend/core/text/text_utils.h"
#include "frontend/dialogues/support/frame/file_choosers.h"
#include "frontend/shell/document_members.h"
#include "frontend/shell/keyword_help_key.h"
#include "frontend/shell/text_controls.h"
#include "frontend/shell/window_placement.h"
#include "platform/conventions/ascii_case.h"
#include "platform/conventions/atomic_file.h"
#include "platform/ui/prompts.h"
#include "platform/ui/richtext/rich_text_box.h"
#include "platform/ui/richtext/rtf.h"

namespace tolvar::shell {
namespace {

namespace richtext = ui::richtext;

constexpr std::string_view kInteractivePrefix = "Interactive ";
constexpr double kInputFontSize = 10;
constexpr qsizetype kNameTextLength = 40;  // of a window's text that names it in a question
constexpr std::string_view kAnotherTextName = "\r\n\r\nChoose another name for the text.";

constexpr std::size_t InputRecord() { return static_cast<std::size_t>(config::WindowKind::Input); }

// The file name's extension with its dot; "" when the name has none.
std::string InputExtensionOf(const std::string& path) {
  const std::string name = coretext::FileNameFromPath(path);
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot);
}

}  // namespace

frmInput::frmInput(ui::MdiFrame& frame, TextWindowServices services)
    : ChildForm("frmInput", frame), services_(std::move(services)) {
  OfferDocumentMembers(commands_, *this);
  // The Edit menu reaches the text box through these when the focus is elsewhere in the window.
  for (auto [member, action] : {std::pair{&commands_.Undo, "Undo"}, {&commands_.Cut, "Cut"}, {&commands_.Copy, "Copy"},
                                {&commands_.Paste, "Paste"}, {&commands_.Clear, "Clear"},
                                {&commands_.SelectAll, "SelectAll"}}) {
    // A copy: clang 14 cannot capture a structured binding.
    *member = [this, action = action] {
      if (rtbInput) EditTextControl(rtbInput->Editor(), action);
    };
  }
}

frmInput::~frmInput() = default;

void frmInput::CreateControls() {
  rtbInput = &Add<ui::RichTextBox>("rtbInput");
  richtext::CharFormat design;
  design.fontName = "Courier New";
  design.size = kInputFontSize;
  rtbInput->SetDefaultFormat(design);
  rtbInput->SetWrapAtWindow(false);  // command lines are not wrapped at the window's width
  rtbInput->OnChange = [this] { rtbInput_Change(); };
  rtbInput->OnKeyDown = [this](ui::KeyArgs& key) { rtbInput_KeyDown(key); };
  keywordHelpKey_ = std::make_unique<KeywordHelpKey>([this] { return QString::fromStdString(CaretLine()).size() > 2; });
  rtbInput->Editor()->installEventFilter(keywordHelpKey_.get());
}

void frmInput::Form_Load() {
  cascadeIndex_ = services_.openTextWindows++;
  PlaceChildWindow(*this, Frame(), services_.config.windowPositions[InputRecord()], cascadeIndex_);
  SetChanged(false);
  interactive_ = false;
  closeAgreed_ = false;
}

std::string frmInput::DisplayFile(const DisplayFileOptions& options) {
  const std::string directory = options.directory.empty() ? services_.workingFolder() : options.directory;
  std::string path = options.fileName;
  if (path.empty()) {
    path = services_.files.ChooseInputFile(options.readOnly, 0, directory, options.extension, options.filter, 1,
                                           "Open " + options.caption, 0);
    if (path.empty()) {
      if (IsLoaded()) Unload();
      return {};
    }
  } else {
    // A bare name: the folder and the extension are added (a dot in a folder does not count).
    if (coretext::FileNameFromPath(path).find('.') == std::string::npos) path += options.extension;
    if (path.front() != '/') path = directory + path;
  }
  if (!IsLoaded()) Load();
  fileExtension_ = InputExtensionOf(path);
  if (fileExtension_.empty()) fileExtension_ = options.extension;
  readOnly_ = options.readOnly;
  rtbInput->SetLocked(readOnly_);
  sourceFile_ = path;
  if (LoadFile(path)) {
    // A file that may not be written is saved under a new name.
    SetTag(coretext::IsFileWriteBarred(path) ? std::string() : path);
    shownName_ = coretext::FileNameFromPath(path);
  } else {
    SetTag({});
    shownName_.clear();
  }
  updateOnActivate_ = options.update;
  ShowCaption();
  Show();
  return path;
}

void frmInput::DisplayText(std::string_view text, bool readOnly, std::string_view caption, std::string_view extension) {
  if (!IsLoaded()) Load();
  loading_ = true;
  rtbInput->SetText(text);
  loading_ = false;
  SetChanged(!text.empty());
  closeAgreed_ = false;
  readOnly_ = readOnly;
  rtbInput->SetLocked(readOnly_);
  shownName_ = caption;
  ShowCaption();
  Show();
  fileExtension_ = extension;
}

bool frmInput::LoadFile(const std::string& path) {
  const coretext::FileErrorReport report = [this](const std::string& message) { ReportFileError(message); };
  coretext::OpenFile file = coretext::OpenFileChecked(path, coretext::FileOpenMode::Input, report);
  if (!file) return false;
  const std::optional<std::string> bytes = coretext::ReadAllBytes(file, report);
  if (!bytes) return false;
  richtext::TextFileFormat format;
  richtext::RichDocument document;
  try {
    document = richtext::DocumentFromFile(path, *bytes, rtbInput->DefaultFormat(), &format);
  } catch (const richtext::RtfError& error) {
    ReportFileError(path + " could not be read as rich text:\r\n" + error.what());
    return false;
  }
  loading_ = true;
  rtbInput->SetDocument(document);
  rtbInput->SetSelStart(0);
  loading_ = false;
  fileFormat_ = format;
  SetChanged(false);
  closeAgreed_ = false;
  return true;
}

void frmInput::ReportFileError(const std::string& message) {
  services_.prompts.MessageBox(message, ui::MessageButtons::Ok, ui::MessageIcon::Exclamation,
                               std::string(link::kProgramTitle));
}

void frmInput::ShowCaption() {
  std::string caption = interactive_ ? std::string(kInteractivePrefix) : std::string();
  caption.append(readOnly_ ? "Viewing" : "Editing").append(" ").append(shownName_);
  SetCaption(caption);
  ShowEditedMark(*this, changed_);
}

void frmInput::SetInteractive(bool interactive) {
  interactive_ = interactive;
  ShowCaption();
}

void frmInput::SetFont(double fontSize, std::string_view fontName, bool bold, bool italic, std::uint32_t colour) {
  if (!IsLoaded()) return;
  SetSelectionFont(*rtbInput, fontSize, fontName, bold, italic, colour);
}

bool frmInput::SaveForm() {
  if (!IsLoaded()) return false;
  // A file that may not be written is saved under a new name, chosen beside it; the user
  // learns why first, as the worksheet's Save tells it.
  if (Tag().empty()) {
    if (const auto refusal = sourceFile_.empty() ? std::nullopt : coretext::FileWriteRefusal(sourceFile_))
      ReportFileError(coretext::CannotBeWritten(sourceFile_, *refusal) + std::string(kAnotherTextName));
    SetTag(ChooseSaveFile(sourceFile_));
  }
  return WriteToFile();
}

bool frmInput::SaveFormAs() {
  const std::string current = Tag().empty() ? sourceFile_ : Tag();
  SetTag({});
  if (!IsLoaded()) return false;
  SetTag(ChooseSaveFile(current));
  return WriteToFile();
}

std::string frmInput::ChooseSaveFile(const std::string& current) {
  const int filterIndex = conv::EqualsIgnoreCase(fileExtension_, ".tlv") ? 2 : 1;
  const SaveBoxStart start = SaveBoxStartFor(current);
  return services_.files.ChooseOutputFile(0, start.folder, start.name, fileExtension_, std::string(kTextWindowFilter),
                                          filterIndex, "Save Text File As", 0);
}

bool frmInput::WriteToFile() {
  if (Tag().empty()) return false;
  // The whole text, exactly: no line break is added.
  try {
    conv::WriteFileAtomically(Tag(), richtext::FileFromDocument(Tag(), rtbInput->Document(), fileFormat_));
  } catch (const std::exception& error) {
    ReportFileError("The text could not be saved.\r\n" + std::string(error.what()));
    return false;
  }
  SetChanged(false);
  sourceFile_ = Tag();
  shownName_ = coretext::FileNameFromPath(Tag());
  ShowCaption();
  ShowSaved(*this, Tag());
  return true;
}

// Which window a question is about: its caption, with its file, or else how its text begins
// (new windows share their captions).
std::string frmInput::WindowName() const {
  std::string name = Caption();
  if (!Tag().empty()) return name + " (" + Tag() + ")";
  const std::string text = rtbInput ? rtbInput->Text() : std::string();
  const std::size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string::npos) return name;
  QString begins = QString::fromStdString(text.substr(start, text.find_first_of("\r\n", start) - start));
  if (begins.size() > kNameTextLength) begins = begins.left(kNameTextLength) + QStringLiteral("...");
  return name + ", which begins \"" + begins.toStdString() + "\"";
}

bool frmInput::CloseForm() {
  if (changed_) {
    // At exit each changed window asks in turn: the one asking comes to the front and is named.
    if (IsShown()) Frame().ActivateChild(*this);
    switch (services_.prompts.MessageBox(WindowName() + "\r\n\r\nDo you want to save  the edited text?",
                                         ui::MessageButtons::YesNoCancel, ui::MessageIcon::None, "Close")) {
      case ui::Reply::Yes:
        // A save that did not happen keeps the text open.
        if (!SaveForm()) return false;
        break;
      case ui::Reply::Cancel:
        return false;
      default:
        break;
    }
  }
  closeAgreed_ = true;
  return true;
}

void frmInput::SetChanged(bool changed) {
  changed_ = changed;
  ShowEditedMark(*this, changed);
}

void frmInput::ResetSize() {
  services_.config.windowPositions[InputRecord()] = services_.config.savedWindowPositions[InputRecord()];
  if (IsLoaded()) PlaceChildWindow(*this, Frame(), services_.config.windowPositions[InputRecord()], cascadeIndex_);
}

void frmInput::Form_Activate() {
  if (services_.onActivation) services_.onActivation(*this, true);
  // A window that follows its file reads it again, unless the user has changed the text.
  if (updateOnActivate_ && !changed_ && !sourceFile_.empty()) LoadFile(sourceFile_);
}

void frmInput::Form_Deactivate() {
  if (services_.onActivation) services_.onActivation(*this, false);
}

void frmInput::Form_Resize() {
  if (rtbInput) rtbInput->Move(0, 0, ScaleWidth(), ScaleHeight());
}

void frmInput::Form_QueryUnload(bool& cancel, ui::UnloadMode /*mode*/) {
  // File > Close has asked already.
  cancel = !closeAgreed_ && !CloseForm();
}

void frmInput::Form_Unload(bool& /*cancel*/) {
  --services_.openTextWindows;
  if (services_.onUnload) services_.onUnload(*this);
}

void frmInput::rtbInput_Change() {
  if (loading_) return;
  SetChanged(true);
  closeAgreed_ = false;
}

std::string frmInput::CaretLine() const {
  if (!rtbInput) return {};
  const std::optional<ControlText> text = TextOfControl(rtbInput->Editor());
  return text ? text->caretLine : std::string();
}

void frmInput::rtbInput_KeyDown(ui::KeyArgs& key) {
  if (key.KeyCode == ui::kKeyReturn) {
    // The whole line, taken before the key breaks it at the caret.
    if (interactive_ && services_.submitCommand) services_.submitCommand(CaretLine());
  } else if (key.KeyCode == ui::kKeyF1) {
    const QString line = QString::fromStdString(CaretLine());
    if (line.size() > 2) {
      dialogues::ShowHelpKeyword(services_.help, services_.helpFolder, "Refguide", line.left(3).toStdString());
      rtbInput->SetFocus();
      key.KeyCode = 0;
    }
  }
}

}  // namespace tolvar::shell

// Saving the worksheet, closing the window, the title the user types, the columns' lock and
// factor attributes, and the stand-alone mode over a worksheet file of the window's own.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string_view>
#include <utility>

#include "frontend/core/text/text_files.h"
#include "frontend/core/text/text_utils.h"
#include "frontend/worksheet/model/worksheet_window_model.h"
#include "platform/conventions/ascii_case.h"
#include "platform/conventions/atomic_file.h"
#include "platform/conventions/command_text_checks.h"
#include "platform/conventions/numbers.h"

namespace tolvar::worksheet {
namespace {

constexpr std::string_view kSaveQuestion = "Do you want to save  the changes to the current worksheet?";
constexpr std::string_view kSaveQuestionTitle = "Save ";
constexpr std::string_view kNotSaved = "The worksheet could not be written. ";
constexpr std::string_view kLeftAsItWas = "\r\n\r\nThe worksheet was not saved: the file keeps what it held before.";
constexpr std::string_view kServerCannotOpen =
    "The worksheet was saved, but the server goes on with the worksheet it had: it cannot be given the path ";
constexpr std::string_view kFileInUse =
    "The worksheet cannot be opened as it is already open for writing by another process";
constexpr std::string_view kEditorSaveQuestion = "Do you want to save  the worksheet?";
constexpr std::string_view kSavedInUse =
    "The worksheet cannot be saved under this name as the file is open in another program";
constexpr std::string_view kSavedWithoutMatrix =
    "The worksheet's SSP matrix could not be read from its file, so it was saved without a matrix.";
constexpr std::string_view kNotKeptForRestart =
    "The worksheet as the window shows it could not be written for the restarted server, so the server opens "
    "it as it was left: recent edits may be missing from it.\r\n\r\n";
// KeepForNextStart joins the parts in this order: this sentence, the failure, kOfferedAsLeft, the
// file's path and kEditsLost. That is why the later parts begin with line breaks or a colon.
constexpr std::string_view kNotKeptForNextStart =
    "The worksheet as the window shows it could not be kept for the next start. ";
constexpr std::string_view kOfferedAsLeft =
    "\r\n\r\nThe next start offers the worksheet as the server last wrote it, from ";
constexpr std::string_view kEditsLost = ": the edits made since then are lost.";
constexpr std::string_view kAnotherName = "\r\n\r\nChoose another name for the worksheet.";
constexpr std::string_view kTitleTooLong = "The title holds at most 80 characters";
// The number is also written out in kTitleTooLong, so both have to change together.
constexpr std::size_t kTitleMaximum = 80;
constexpr std::string_view kFactorPrompt =
    "Specify the number n of factor levels, or the label Ln that contains the factors";
constexpr std::string_view kTooFewLevels = "At least one data value exceeds the number of levels";
constexpr std::string_view kInvalidLabel = "Invalid label";
constexpr std::string_view kTooFewLabels = "Insufficient number of label values";

// Keeps the final slash: "a/b/c" gives "a/b/", and a bare name gives "./", the working folder.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

// Strips spaces alone; tabs and line breaks stay. Text made up of spaces becomes empty.
std::string TrimBlanks(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The hash is fit for comparing within one run of the program. std::hash promises no stable value
// between runs, so it must not be stored in a file.
std::size_t ImageHash(const std::vector<std::uint8_t>& bytes) {
  return std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool FileExists(const std::string& path) {
  std::error_code error;
  // The error_code overload does not throw for a path that cannot be examined; such a path counts
  // as not existing.
  return std::filesystem::exists(path, error);
}

// The text ending with a full stop.
std::string AsSentence(std::string text) {
  if (!text.empty() && text.back() != '.') text += '.';
  return text;
}

}  // namespace

// ---- saving ------------------------------------------------------------------------------------

// An existing file that may not be written is refused as opening it for writing would be; a
// new file needs a folder that takes it (a file that is there is written in place).
std::string WorksheetWindowModel::WritableName(std::string name, bool mayAskAnotherName) {
  // Each refusal is explained before the user is asked for another name, and the new name goes
  // through the same checks. An empty result means that no name was settled on and nothing may be
  // written.
  while (!name.empty()) {
    std::optional<std::string> refusal = coretext::FileWriteRefusal(name);
    if (!refusal && !FileExists(name)) refusal = coretext::FolderWriteRefusal(FolderOf(name));
    if (!refusal) return name;
    host_.ShowMessage(
        coretext::CannotBeWritten(name, *refusal) + std::string(mayAskAnotherName ? kAnotherName : kLeftAsItWas), "");
    // Without leave to ask, one refusal ends the attempt. This is the case when the caller of
    // SaveFormAs gave the name itself.
    if (!mayAskAnotherName) return {};
    name = host_.ChooseWorksheetToSave(coretext::FileNameFromPath(name));
  }
  return name;
}

bool WorksheetWindowModel::WriteTo(const std::string& path) {
  // The lock this window holds on the path would otherwise count as use by another program and
  // block every save to its own file.
  const bool ownFile = fileLock_ && fileLock_->Path() == path;
  if (!ownFile && WorksheetLock::InUse(path)) {
    host_.ShowMessage(std::string(kSavedInUse) + std::string(kLeftAsItWas), "");
    return false;
  }
  try {
    const std::vector<std::uint8_t> bytes = WriteWorksheet(ForSaving());
    conv::WriteFileAtomically(path, bytes);  // the file keeps its mode, owner, links and names
    // Recorded after the write has succeeded, so SameAsSaved compares against what the file really
    // holds.
    savedFile_ = {path, ImageHash(bytes)};
  } catch (const std::exception& error) {
    host_.ShowMessage(std::string(kNotSaved) + error.what() + std::string(kLeftAsItWas), "");
    return false;
  }
  // A rename put a new file in place: the lock goes over to it.
  if (ownFile) {
    fileLock_->Renew();
  } else if (!showsServerWorksheet_) {
    // A stand-alone worksheet saved under a new name is guarded there from now on, and the lock on
    // the former file is replaced. The server's worksheet takes no lock here.
    fileLock_ = WorksheetLock::Take(path);
  }
  if (matrixNotRead_) {
    host_.ShowMessage(kSavedWithoutMatrix, "");
    // The flag is cleared so that the loss of the matrix is reported once and not at each later
    // save.
    matrixNotRead_ = false;
  }
  return true;
}

// Compares the image that would be written now with the hash of the last one written. This finds
// out whether a worksheet marked as changed really differs.
bool WorksheetWindowModel::SameAsSaved() const {
  // A hash taken for another path says nothing about the file the worksheet now belongs to.
  if (!savedFile_ || savedFile_->path != tag_) return false;
  try {
    return ImageHash(WriteWorksheet(ForSaving())) == savedFile_->hash;
  } catch (const std::exception&) {
    // A worksheet that cannot be turned into a file image counts as different, so the user is
    // still asked about saving it.
    return false;
  }
}

bool WorksheetWindowModel::SaveForm(bool reopen, bool windowNormal) { return Save(reopen, windowNormal, true); }

// Takes one of two ways. The server's own file is left to the server, which just gets the
// outstanding edits; any other file is written by the window. False means nothing was saved, and
// the window's changes stay marked.
bool WorksheetWindowModel::Save(bool reopen, bool windowNormal, bool mayAskAnotherName) {
  if (!loaded_) return false;
  const std::string current = host_.CurrentWorksheetPath();
  // False during a resize's reload or after the server has closed the worksheet. The server can
  // take no edits then, so the window writes the file even when the tag is the server's path.
  const bool serverHasIt = showsServerWorksheet_ && !reloadPending_ && !host_.ServerClosedWorksheet();
  if (serverHasIt && !current.empty() && tag_ == current) {
    // The server's own file: the server writes it.
    SubmitTitle();
    // True is returned once the edits have been submitted; the window does not wait here to see
    // the file written.
    SubmitGridChanges();
    changed_ = false;
    return true;
  }
  std::string name = tag_;
  if (conv::EqualsIgnoreCase(name, kUntitledWorksheet)) {
    std::string proposed = coretext::FileNameFromPath(current);
    // The placeholder name is not offered as a proposal, so the chooser starts empty.
    if (conv::EqualsIgnoreCase(proposed, kUntitledWorksheet)) proposed.clear();
    // It opened untitled as its own file may not be written: the user learns why first.
    if (const auto refusal = unwritableOrigin_.empty() ? std::nullopt : coretext::FileWriteRefusal(unwritableOrigin_))
      host_.ShowMessage(coretext::CannotBeWritten(unwritableOrigin_, *refusal) + std::string(kAnotherName), "");
    name = host_.ChooseWorksheetToSave(proposed);
  } else if (!temporaryCopyPath_.empty() && FileExists(name)) {
    // The worksheet came from a copy; the working folder's file of its name is another one.
    name = host_.ChooseWorksheetToSave(name);
  }
  name = WritableName(std::move(name), mayAskAnotherName);
  // Reached when the chooser was cancelled or the name was refused. Nothing has been submitted or
  // written yet, so leaving here changes nothing.
  if (name.empty()) return false;
  // The file gets the edits through ForSaving, while the server's own worksheet learns of them
  // just through these commands. Without them the two would drift apart.
  if (serverHasIt) {
    SubmitTitle();
    SubmitGridChanges();
  }
  if (!WriteTo(name)) return false;
  // The new identity is taken on after the write. If WriteTo fails, the tag, the notes on the
  // worksheet's origin and the changed mark stay as they were.
  tag_ = name;
  unwritableOrigin_.clear();
  temporaryCopyPath_.clear();
  changed_ = false;
  if (!showsServerWorksheet_ && !windowName_.empty())
    caption_ = coretext::FileNameFromPath(host_.LongPathName(name)) + " - " + windowName_;
  host_.AddToRecentFiles(name);
  if (reopen && showsServerWorksheet_) {
    // The server may see the file under a different path from the window's. An empty answer means
    // it has none for this file: the save still counts, but the server goes on with its former
    // worksheet.
    const std::string serverName = host_.ServerPathName(name);
    if (serverName.empty()) {
      host_.ShowMessage(std::string(kServerCannotOpen) + name, "");
    } else {
      host_.SubmitCommand("OPEn @" + serverName + (windowNormal ? ":DED ON" : ""), true);
      // The saved file takes the place of the server's working copy, which has had its day.
      if (!current.empty()) host_.DiscardWorksheetCopy(current);
    }
  }
  return true;
}

// With an empty file name the user is asked for one; a given name is used without a chooser, and a
// refusal then ends the attempt.
bool WorksheetWindowModel::SaveFormAs(const std::string& fileName, bool windowNormal) {
  if (!loaded_) return false;
  std::string name = fileName;
  if (name.empty()) {
    std::string proposed = coretext::FileNameFromPath(host_.CurrentWorksheetPath());
    if (conv::EqualsIgnoreCase(proposed, kUntitledWorksheet)) proposed.clear();
    name = host_.ChooseWorksheetToSave(proposed);
    if (name.empty()) return false;
  }
  // The name is the user's choice now: it is written whatever file of that name was there.
  const std::string tag = std::exchange(tag_, name);
  // Save would ask again about a file that already exists if the worksheet came from a copy. With
  // the copy's path set aside it skips that question.
  const std::string copy = std::exchange(temporaryCopyPath_, std::string());
  // On failure the former tag and copy path are put back, so a later plain save still aims at the
  // file it did before.
  if (Save(true, windowNormal, fileName.empty())) return true;
  tag_ = tag;
  temporaryCopyPath_ = copy;
  return false;
}

// ---- closing -----------------------------------------------------------------------------------

bool WorksheetWindowModel::CloseForm(bool windowNormal, bool programEnding) {
  // The stand-alone editor has no server to inform: it offers to save, releases its lock and is
  // done. In this function true means the window may close.
  if (host_.WorksheetEditor() && !showsServerWorksheet_) {
    if (changed_ && loaded_) {
      const std::optional<bool> save = host_.AskYesNoCancel(kEditorSaveQuestion, kSaveQuestionTitle);
      // An empty answer is Cancel and keeps the window open, unlike No, which closes it and gives
      // up the changes.
      if (!save) return false;
      // A save that did not happen (cancelled, refused) keeps the window and its changes.
      if (*save && !SaveForm(false, windowNormal)) return false;
      changed_ = false;
    }
    fileLock_.reset();
    return true;
  }
  // A resize waiting for its reload keeps the window open, unless the whole program is ending.
  if (!programEnding && KeepForReload(windowNormal)) return false;
  // Cleared first so that a path left from an earlier closing cannot be deleted after this one.
  tempWorksheetToDelete_.clear();
  if (!AskToSaveChanges(windowNormal)) return false;
  const std::string current = host_.CurrentWorksheetPath();
  // Worked out again after AskToSaveChanges, because a save in there may have changed the tag.
  const bool serverFile = showsServerWorksheet_ && !current.empty() && tag_ == current;
  if (serverFile && !host_.ServerClosedWorksheet()) {
    // The server writes its own file as it closes it (or quits): the edits go first.
    SubmitTitle();
    SubmitGridChanges();
  }
  // A program that is ending sends no close command and keeps the current path; the rest of the
  // function is for closing just the window while the server goes on.
  if (programEnding || !showsServerWorksheet_) {
    if (!showsServerWorksheet_) fileLock_.reset();
    return true;
  }
  fileLock_.reset();
  // The server's file is marked for deletion if it lies directly in the transfer folder and nobody
  // asked to keep it. With the folder "/t/", "/t/a" matches and "/u/a" does not. The folder must
  // end with a slash, since the name is simply appended.
  if (!host_.KeepWorksheetCopy() &&
      conv::EqualsIgnoreCase(current, host_.TransferFolder() + coretext::FileNameFromPath(current)))
    tempWorksheetToDelete_ = current;
  // The wish to keep the copy holds for one closing and is used up here.
  host_.ClearKeepWorksheetCopy();
  if (!current.empty() && !host_.ServerClosedWorksheet()) {
    host_.SubmitCommand("CLOse", false);
    // Set as soon as the command has been submitted, so that SubmitTitle and Deactivate send
    // nothing more for this worksheet.
    host_.SetServerClosedWorksheet(true);
  }
  host_.ClearCurrentWorksheetPath();
  return true;
}

// True means the closing may go on. The server's own file raises no question, since CloseForm
// sends its edits to the server, which writes the file.
bool WorksheetWindowModel::AskToSaveChanges(bool windowNormal) {
  const std::string current = host_.CurrentWorksheetPath();
  const bool serverFile = showsServerWorksheet_ && !current.empty() && tag_ == current;
  if (!changed_ || !loaded_ || serverFile) return true;
  // The server's refresh of edits sent as the worksheet was saved marks it changed again.
  if (SameAsSaved()) {
    changed_ = false;
    return true;
  }
  // A save that did not happen (cancelled, refused) keeps the worksheet and its changes.
  if (host_.AskYesNo(kSaveQuestion, kSaveQuestionTitle) && !SaveForm(false, windowNormal)) return false;
  // Also reached when the user answers No: the changes are given up and must not raise the
  // question again.
  changed_ = false;
  return true;
}

void WorksheetWindowModel::DeleteTempWorksheet() {
  // The path is taken out before it is used, so a second call finds it empty and does nothing.
  const std::string path = std::exchange(tempWorksheetToDelete_, std::string());
  if (!path.empty()) host_.DiscardWorksheetCopy(path);
}

// Guards the two keeping functions: the window's worksheet must not be written over a server file
// that it does not show.
bool WorksheetWindowModel::ShowsServerFile(const std::string& serverFile) const {
  return loaded_ && showsServerWorksheet_ && !serverFile.empty() && serverFile == filePath_;
}

// Writes the window's worksheet straight into the server's file and returns the failure text, or
// nothing on success. The callers word the message, since a failure means something different to
// each.
std::optional<std::string> WorksheetWindowModel::WriteShownWorksheet(const std::string& serverFile) {
  try {
    conv::WriteFileAtomically(host_.LongPathName(serverFile), WriteWorksheet(ForSaving()));
  } catch (const std::exception& error) {
    return std::string(error.what());
  }
  // The file holds every edit now: nothing waits for the server, not even a resize's reload.
  titleEdited_ = false;
  // These edits are in the file already. If they were still waiting, the server would get them a
  // second time after opening it.
  ForgetPendingEdits();
  reloadPending_ = rereadOnReload_ = false;
  return std::nullopt;
}

// False covers two cases: the window does not show this file, which passes silently, and a failed
// write, which is reported here.
bool WorksheetWindowModel::KeepForRestart(const std::string& serverFile) {
  if (!ShowsServerFile(serverFile)) return false;
  const std::optional<std::string> failure = WriteShownWorksheet(serverFile);
  if (failure) host_.ShowMessage(std::string(kNotKeptForRestart) + *failure, "");
  return !failure;
}

bool WorksheetWindowModel::KeepForNextStart(const std::string& serverFile) {
  if (!ShowsServerFile(serverFile)) return false;
  const std::optional<std::string> failure = WriteShownWorksheet(serverFile);
  // The failure text is made to end with a full stop because another sentence follows it in the
  // message.
  if (failure)
    host_.ShowMessage(std::string(kNotKeptForNextStart) + AsSentence(*failure) + std::string(kOfferedAsLeft) +
                          host_.LongPathName(serverFile) + std::string(kEditsLost),
                      "");
  return !failure;
}

// Leaving the window hands the outstanding edits to the server. During a reload or after the
// server's close there is no open worksheet to take them.
void WorksheetWindowModel::Deactivate() {
  if (!showsServerWorksheet_ || reloadPending_ || host_.ServerClosedWorksheet()) return;
  SubmitTitle();
  SubmitGridChanges();
}

// ---- the title ---------------------------------------------------------------------------------

bool WorksheetWindowModel::SetEditedTitle(const std::string& title) {
  // An unchanged title is accepted at once, without marking the worksheet as changed or sending a
  // command.
  if (title == title_) return true;
  // The title later goes to the server between double quotes in SubmitTitle, so text that cannot
  // stand there is refused before it is stored.
  if (auto problem = conv::QuotedTextProblem(title, "The title")) {
    host_.ShowMessage(*problem, "");
    return false;
  }
  if (title.size() > kTitleMaximum) {
    host_.ShowMessage(kTitleTooLong, "");
    return false;
  }
  title_ = title;
  titleEdited_ = true;
  changed_ = true;
  return true;
}

void WorksheetWindowModel::SubmitTitle() {
  if (!titleEdited_ || !showsServerWorksheet_ || host_.ServerClosedWorksheet()) return;
  // Cleared before sending, so each edit of the title is submitted once however often saving or
  // leaving the window calls this.
  titleEdited_ = false;
  // Sent even when it reads as the server's title did: an earlier one may be on its way.
  host_.SubmitCommand("TITle \"" + title_ + "\"", true);
}

// ---- lock and factor attributes ----------------------------------------------------------------

std::vector<std::int32_t> WorksheetWindowModel::MarkedColumns() const {
  // Stays empty when another grid is the current one, so the lock and factor functions then do
  // nothing.
  std::vector<std::int32_t> columns;
  if (!loaded_ || currentGridIndex_ != kColumnsGrid) return columns;
  const grid::GridModel& g = Grid(kColumnsGrid);
  const auto count = static_cast<std::int32_t>(ws_.columns.size());
  // Starts at 1 to leave out the heading column and stops at the worksheet's last column. Marking
  // columns 2 to 4 gives 2, 3 and 4. Callers rely on this range when they index with n - 1.
  for (std::int32_t n = std::max(g.Col(), 1); n <= g.ColSel() && n <= count; ++n) columns.push_back(n);
  return columns;
}

void WorksheetWindowModel::SetLock() {
  for (const std::int32_t n : MarkedColumns()) {
    Column& column = ws_.columns[static_cast<std::size_t>(n) - 1];
    // Columns already locked are passed over, so marking a mixed range queues commands just for
    // those that change.
    if ((column.lock & 1) != 0) continue;
    column.lock |= 1;
    // Commands gather in pendingCommandText_, each ended by a carriage return, while the window's
    // own copy changes at once.
    pendingCommandText_ += "LOC X" + std::to_string(n) + "\r";
    changed_ = true;
    SetColumnHeading(n);
  }
}

void WorksheetWindowModel::UnsetLock() {
  for (const std::int32_t n : MarkedColumns()) {
    Column& column = ws_.columns[static_cast<std::size_t>(n) - 1];
    // Tests and clears the whole value, not just the bit that SetLock sets, so a column locked
    // through any other bit is released too.
    if (column.lock == 0) continue;
    column.lock = 0;
    pendingCommandText_ += "UNL X" + std::to_string(n) + "\r";
    changed_ = true;
    SetColumnHeading(n);
  }
}

// Asks separately for each marked column. A cancelled or refused answer ends the loop, and columns
// already handled stay factors. For each column the checks come before its changes, so a refused
// one is left untouched.
void WorksheetWindowModel::SetFactor() {
  for (const std::int32_t n : MarkedColumns()) {
    const std::string number = std::to_string(n);
    const std::optional<std::string> typed = host_.AskText(kFactorPrompt, "Set X" + number + " as a Factor");
    if (!typed) return;  // cancelled
    const std::string answer = TrimBlanks(*typed);
    const auto index = static_cast<std::size_t>(n) - 1;
    Column& column = ws_.columns[index];
    double largest = 0;
    // Missing values are skipped, as their codes are not levels. The search starts at 0, so a
    // column without positive values needs no levels.
    for (const double value : column.values)
      if (ws_.MissingCodeOf(value) == 0) largest = std::max(largest, value);
    const double levelsNeeded = std::round(largest);
    std::int32_t labelColumn = 0;
    std::int32_t levels = 0;
    if (conv::IsNumeric(answer)) {
      // A plain number is the count of levels. If the largest value is 3, the answer 2 is refused,
      // while 3 or 4 is taken.
      const double asked = std::round(conv::Val(answer));
      if (asked < levelsNeeded) return host_.ShowMessage(kTooFewLevels, "");
      if (asked < 1 || asked > kMaxColumnLength) return host_.ShowMessage(kInvalidLabel, "");
      levels = static_cast<std::int32_t>(asked);
      pendingCommandText_ += "FAC X" + number + " " + std::to_string(levels) + "\r";
    } else {
      // An answer such as "L2" or "l2" names label column 2. Any other text gives 0, which the
      // range check below refuses.
      const double j = !answer.empty() && (answer[0] == 'L' || answer[0] == 'l') && conv::IsNumeric(answer.substr(1))
                           ? std::round(conv::Val(answer.substr(1)))
                           : 0;
      if (j < 1 || j > static_cast<double>(ws_.labelColumns.size())) return host_.ShowMessage(kInvalidLabel, "");
      labelColumn = static_cast<std::int32_t>(j);
      // The number of labels in the column serves as the number of levels, so it has to cover the
      // largest value as a typed count would.
      levels = static_cast<std::int32_t>(ws_.labelColumns[static_cast<std::size_t>(labelColumn) - 1].labels.size());
      if (levels < levelsNeeded) return host_.ShowMessage(kTooFewLabels, "");
      pendingCommandText_ += "FAC X" + number + " L" + std::to_string(labelColumn) + "\r";
    }
    column.type = kFactor;
    // One less than the levels: 4 levels give 3. The lower bound covers an empty label column,
    // which would otherwise give -1.
    column.degreesOfFreedom = std::max(levels - 1, 0);
    columnStates_[index].labelColumn = labelColumn;
    // The old link to a label column goes first, so a factor set again does not end up linked to
    // two of them. A plain level count leaves it with none.
    std::erase_if(ws_.links, [&](const Link& link) {
      return link.from == ElementRef{ElementKind::Column, n} && link.to.kind == ElementKind::LabelColumn;
    });
    if (labelColumn > 0) ws_.links.push_back({{ElementKind::Column, n}, {ElementKind::LabelColumn, labelColumn}});
    changed_ = true;
    ShowColumn(n);
    SetColumnHeading(n);
  }
}

// Undoes SetFactor: type, degrees of freedom, label column and link are all reset. Columns that
// are not factors are skipped and queue no command.
void WorksheetWindowModel::UnsetFactor() {
  for (const std::int32_t n : MarkedColumns()) {
    const auto index = static_cast<std::size_t>(n) - 1;
    Column& column = ws_.columns[index];
    if (column.type != kFactor) continue;
    column.type = kVariate;
    column.degreesOfFreedom = 0;
    columnStates_[index].labelColumn = 0;
    std::erase_if(ws_.links, [&](const Link& link) {
      return link.from == ElementRef{ElementKind::Column, n} && link.to.kind == ElementKind::LabelColumn;
    });
    // The command queued for this is an assignment of the column to itself, such as "X3 = X3".
    pendingCommandText_ += "X" + std::to_string(n) + " = X" + std::to_string(n) + "\r";
    changed_ = true;
    ShowColumn(n);
    SetColumnHeading(n);
  }
}

// Without a stored matrix this does nothing, so no removal is sent and the worksheet is not marked
// as changed.
void WorksheetWindowModel::ClearSSP() {
  if (!loaded_ || ws_.matrix.order == 0) return;
  ws_.matrix = Matrix{};
  ws_.entry(ElementKind::Matrix).inUse = 0;
  pendingCommandText_ += "REM V1\r";
  changed_ = true;
}

// ---- the stand-alone mode ----------------------------------------------------------------------

bool WorksheetWindowModel::EditNew(const std::string& windowName) {
  SizeExchange area = host_.StandardSizes();
  // Clears whatever the standard sizes carried in this field, so that the test below reflects the
  // dialogue alone.
  area.cancelled = false;
  host_.ShowSizesDialogue(area);
  if (area.cancelled) return false;
  // The indexes are the element kinds: 0 strings, 1 label columns, 2 constants, 3 columns, 4 the
  // matrix. Constants have no length here, and the matrix gives just its order.
  WorksheetSizes sizes;
  sizes.strings = area.sizes.number[0];
  sizes.stringLength = area.sizes.length[0];
  sizes.labelColumns = area.sizes.number[1];
  sizes.labelsPerColumn = area.sizes.length[1];
  sizes.constants = area.sizes.number[2];
  sizes.columns = area.sizes.number[3];
  sizes.columnLength = area.sizes.length[3];
  sizes.matrixOrder = area.sizes.number[4];
  Worksheet ws = NewWorksheet(sizes, area.missingCodes[0]);
  // NewWorksheet is given the first code alone, so all three are filled in here and their count in
  // the header is worked out again.
  for (std::size_t i = 0; i < 3; ++i) ws.missingCodes[i] = area.missingCodes[i];
  const auto& codes = ws.missingCodes;
  // The same count as DistinctCodes makes for a resize; both have to change together. Three
  // different codes give 1 + 1 + 1 = 3.
  ws.header[13] = 1 + (codes[0] != codes[1] ? 1 : 0) + (codes[2] != codes[0] && codes[2] != codes[1] ? 1 : 0);
  std::vector<std::uint8_t> image;
  try {
    // Runs before the window's fields are touched, so sizes that cannot be stored leave the
    // worksheet shown before in place.
    image = WriteWorksheet(ws);  // proves that the sizes can be stored
    titleEdited_ = false;
    ParseWorksheetImage(image);
  } catch (const std::exception& error) {
    host_.ShowMessage(error.what(), kEditWorksheetTitle);
    return false;
  }
  title_.clear();
  caption_.clear();  // the window's own name
  windowName_ = windowName;
  // The new worksheet belongs to no file yet, so the lock on the former one is released.
  fileLock_.reset();
  unwritableOrigin_.clear();
  matrixNotRead_ = false;
  filePath_.clear();
  showsServerWorksheet_ = reloadPending_ = false;
  // This tag makes the first save ask for a name.
  tag_ = kUntitledWorksheet;
  temporaryCopyPath_.clear();
  pendingCommandText_.clear();
  editRow_ = editCol_ = 0;
  SetCurrentGridIndex(kColumnsGrid);
  // A new worksheet exists nowhere but in the window, so closing it has to offer a save even
  // before the first edit.
  changed_ = true;
  return true;
}

bool WorksheetWindowModel::EditExisting(std::string fileName, std::string directory, const std::string& windowName) {
  if (directory.empty()) directory = lastEditFolder_;
  bool readOnly = false;
  if (fileName.empty()) {
    fileName = host_.ChooseWorksheetToEdit(directory);
    if (fileName.empty()) return false;
    // Worked out for a file picked in the chooser. One that may not be written is opened without
    // the in-use test, as it will be saved under another name.
    readOnly = coretext::IsFileWriteBarred(fileName);
  }
  // A file open in another program is not opened.
  if (!readOnly && CheckFileFree(fileName)) return false;
  // The tag, lock and caption below change after the load has succeeded, so a file that cannot be
  // read does not take them over.
  if (!LoadWorksheetFile(fileName, false)) return false;
  showsServerWorksheet_ = reloadPending_ = false;
  temporaryCopyPath_.clear();
  pendingCommandText_.clear();
  windowName_ = windowName;
  // A file that may not be written is saved under another name.
  fileLock_.reset();
  unwritableOrigin_.clear();
  if (coretext::IsFileWriteBarred(fileName)) unwritableOrigin_ = fileName;
  else fileLock_ = WorksheetLock::Take(fileName);
  // Without a lock, because the file may not be written or the lock was not obtained, the
  // worksheet counts as untitled. A save then asks for a name instead of writing to the file it
  // came from.
  tag_ = fileLock_ ? fileName : std::string(kUntitledWorksheet);
  caption_ = coretext::FileNameFromPath(host_.LongPathName(fileName)) + " - " + windowName;
  // The next chooser starts in this folder. A bare file name has no folder part and leaves the
  // remembered one alone.
  if (const std::size_t slash = fileName.rfind('/'); slash != std::string::npos)
    lastEditFolder_ = fileName.substr(0, slash + 1);
  return true;
}

// Reports a file in use to the user itself, so the caller just has to stop. Despite the name, true
// means that the file is not free.
bool WorksheetWindowModel::CheckFileFree(const std::string& path) {
  // This window's own lock does not count.
  const bool inUse = !(fileLock_ && fileLock_->Path() == path) && WorksheetLock::InUse(path);
  if (inUse) host_.ShowMessage(kFileInUse, "");
  return inUse;
}

}  // namespace tolvar::worksheet

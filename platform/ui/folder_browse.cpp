/*
 * Lets the user walk the folder tree and hands the chosen folder back in FolderBrowseResult.
 * Loading builds the controls, fills the drive list and opens the start folder, or the current one
 * if that fails. Opening a folder goes through SetPath, which rebuilds the list and entries_
 * together, so that a line's index finds its full path. OK stores the highlighted folder and sets
 * chosen_ before unloading; Form_Unload empties the result when chosen_ is not set.
 */
#include "platform/ui/folder_browse.h"

#include <QDir>
#include <QStorageInfo>
#include <QWidget>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/prompts.h"
#include "platform/ui/twips.h"

namespace tolvar::ui {
namespace {

namespace fs = std::filesystem;

// The layout is given in pixels, but Move takes twips.
void Place(Control& control, int left, int top, int width, int height) {
  control.Move(PixelsToTwips(left), PixelsToTwips(top), PixelsToTwips(width), PixelsToTwips(height));
}

// The drives: the file system's roots and the mounted volumes, the root first.
std::vector<std::string> Drives() {
  std::vector<std::string> drives;
  for (const QFileInfo& root : QDir::drives()) drives.push_back(fs::path(root.absoluteFilePath().toStdString()).string());
  std::vector<std::string> volumes;
  // Volumes that are not ready or are read-only are left out.
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
    if (volume.isValid() && volume.isReady() && !volume.isReadOnly()) volumes.push_back(volume.rootPath().toStdString());
  std::sort(volumes.begin(), volumes.end());
  // Roots stay in front, and a volume already listed as a root is not added twice.
  for (const std::string& volume : volumes)
    if (std::find(drives.begin(), drives.end(), volume) == drives.end()) drives.push_back(volume);
  return drives;
}

// The drive (root or mounted volume) that holds `folder`: the longest one it starts with.
std::string DriveOf(const std::string& folder, const std::vector<std::string>& drives) {
  std::string best;
  for (const std::string& drive : drives) {
    // Compared by path components, not characters: "/mnt/database" relative to "/mnt/data" is
    // "../database" and is rejected, though the text starts the same. "/mnt/data/x" matches both
    // "/" and "/mnt/data", and the longer wins.
    const fs::path relative = fs::path(folder).lexically_relative(drive);
    if (!relative.empty() && *relative.begin() != ".." && drive.size() > best.size()) best = drive;
  }
  return best;
}

// A name for one new folder: not empty, not "." or "..", no separator.
bool IsFolderName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

}  // namespace

dlg_FolderBrowse::dlg_FolderBrowse(Prompts& prompts) : Form("dlg_FolderBrowse"), prompts_(prompts) {}

// Falls back to the open folder when no line is highlighted or the list does not exist yet.
std::string dlg_FolderBrowse::Highlighted() const {
  const int index = Dir1 ? Dir1->ListIndex() : -1;
  return index >= 0 && index < static_cast<int>(entries_.size()) ? entries_[static_cast<std::size_t>(index)] : path_;
}

void dlg_FolderBrowse::CreateControls() {
  SetCaption("Browse for Folder");
  Window()->setFixedSize(380, 330);
  Drive1 = &Add<ComboBox>("Drive1");
  Drive1->SetStyle(ComboStyle::DropDownList);
  Place(*Drive1, 12, 12, 356, 26);
  Drive1->OnClick = [this] { Drive1_Change(); };
  Dir1 = &Add<ListBox>("Dir1");
  Place(*Dir1, 12, 46, 356, 230);
  Dir1->OnDblClick = [this] {
    // A copy, which stays good while SetPath empties entries_.
    const std::string chosen = Highlighted();
    SetPath(chosen);
  };
  btnCreate = &Add<CommandButton>("btnCreate");
  btnCreate->SetCaption("Create new folder");
  Place(*btnCreate, 12, 288, 150, 28);
  btnCreate->OnClick = [this] { btnCreate_Click(); };
  btnOK = &Add<CommandButton>("btnOK");
  btnOK->SetCaption("OK");
  btnOK->SetDefault(true);
  Place(*btnOK, 198, 288, 80, 28);
  btnOK->OnClick = [this] { btnOK_Click(); };
  btnCancel = &Add<CommandButton>("btnCancel");
  btnCancel->SetCaption("Cancel");
  btnCancel->SetCancel(true);
  Place(*btnCancel, 288, 288, 80, 28);
  btnCancel->OnClick = [this] { btnCancel_Click(); };
}

void dlg_FolderBrowse::Form_Load() {
  const std::vector<std::string> drives = Drives();
  for (const std::string& drive : drives) Drive1->AddItem(drive);
  // Cleared so that a later test can tell whether the start folder was opened.
  path_.clear();
  chosen_ = false;
  // An invalid start folder is ignored: the lists keep the current drive and folder.
  std::error_code error;
  if (!FolderBrowseResult.empty() && fs::is_directory(FolderBrowseResult, error)) {
    // A relative start folder is made absolute and freed of "." and "..", so that DriveOf can
    // compare it with the drives.
    const std::string folder = fs::absolute(FolderBrowseResult, error).lexically_normal().string();
    const std::string drive = DriveOf(folder, drives);
    const auto found = std::find(drives.begin(), drives.end(), drive);
    if (found != drives.end()) Drive1->SetListIndex(static_cast<int>(found - drives.begin()));
    // Comes after the drive is selected: if that selection opens the drive through Drive1_Change,
    // the start folder still has the last word.
    SetPath(folder);
  }
  if (path_.empty()) {
    const std::string current = fs::current_path(error).string();
    const auto found = std::find(drives.begin(), drives.end(), DriveOf(current, drives));
    if (found != drives.end()) Drive1->SetListIndex(static_cast<int>(found - drives.begin()));
    // The first drive stands in when the current folder cannot be determined.
    SetPath(current.empty() ? drives.front() : current);
  }
}

void dlg_FolderBrowse::SetPath(const std::string& folder) {
  std::error_code error;
  fs::path open = fs::path(folder).lexically_normal();
  // "/home/me/" becomes "/home/me", so its last component can serve as the name shown. A root such
  // as "/" has no relative part and stays as it is.
  if (open.has_relative_path() && !open.has_filename()) open = open.parent_path();  // no trailing separator
  // Subfolders are gathered before the list or path_ is touched, so the error return below leaves
  // the old folder open.
  std::vector<fs::path> subfolders;
  for (fs::directory_iterator it(open, fs::directory_options::skip_permission_denied, error), end; !error && it != end;
       it.increment(error)) {
    // Has its own error code, so one entry that cannot be examined is skipped without ending the
    // loop.
    std::error_code kind;
    if (it->is_directory(kind)) subfolders.push_back(it->path());
  }
  if (error) return;
  std::sort(subfolders.begin(), subfolders.end());

  std::vector<fs::path> chain;
  for (fs::path step = open;; step = step.parent_path()) {
    chain.insert(chain.begin(), step);
    // Stops at the root, which is its own parent, or at the first part of a relative path. For
    // "/home/me" the chain becomes "/", "/home", "/home/me".
    if (step == step.parent_path() || step.parent_path().empty()) break;
  }
  path_ = open.string();
  entries_.clear();
  Dir1->Clear();
  int depth = 0;
  for (const fs::path& step : chain) {
    // A root has no file name, so its whole path is shown.
    const std::string name = step.has_filename() ? step.filename().string() : step.string();
    Dir1->AddItem(std::string(static_cast<std::size_t>(depth) * 2, ' ') + name);
    entries_.push_back(step.string());
    ++depth;
  }
  // The open folder is the last line of the chain, index 2 for "/home/me". Its subfolders follow,
  // one level deeper, indented by 6 spaces.
  const int current = static_cast<int>(entries_.size()) - 1;
  for (const fs::path& sub : subfolders) {
    Dir1->AddItem(std::string(static_cast<std::size_t>(depth) * 2, ' ') + sub.filename().string());
    entries_.push_back(sub.string());
  }
  // Highlighting the open folder makes OK return it unless another line is picked.
  Dir1->SetListIndex(current);
}

void dlg_FolderBrowse::Drive1_Change() {
  // Nothing is opened while the controls are still being created or when no drive is selected.
  if (IsLoaded() && Drive1->ListIndex() >= 0) SetPath(Drive1->Text());
}

void dlg_FolderBrowse::btnCreate_Click() {
  // Taken once, so the question and the new path name the same folder.
  const std::string in = Highlighted();
  const std::string name = prompts_.InputBox("Give the name of the new folder in " + in, "Create new folder");
  if (name.empty()) return;
  const std::string made = (fs::path(in) / name).string();
  // The name is checked first, so a refused one never reaches the file system. create_directory
  // returns false for a folder that exists without setting error, so its result is tested too.
  std::error_code error;
  // One new folder inside the highlighted one: a name with a separator, "." or "..", or one
  // that exists already, is refused like any folder that cannot be made.
  if (!IsFolderName(name) || !fs::create_directory(made, error) || error) {
    prompts_.MessageBox("Unable to create the folder \r\n" + made, MessageButtons::Ok, MessageIcon::Exclamation);
    return;
  }
  // Opens the new folder, which also highlights it for OK.
  SetPath(made);
}

void dlg_FolderBrowse::btnOK_Click() {
  FolderBrowseResult = Highlighted();
  // Must be set before Unload, which runs Form_Unload and would otherwise empty the result.
  chosen_ = true;
  Unload();
}

// Runs inside Unload before the controls are torn down; cancel is left alone, so the form closes.
void dlg_FolderBrowse::Form_Unload(bool& /*cancel*/) {
  // Closed without OK (Cancel, the close box, Esc): nothing chosen.
  if (!chosen_) FolderBrowseResult.clear();
}

void dlg_FolderBrowse::btnCancel_Click() {
  FolderBrowseResult.clear();
  Unload();
}

}  // namespace tolvar::ui

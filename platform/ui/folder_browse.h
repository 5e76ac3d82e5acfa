#pragma once
// The folder chooser: a drive list, a folder list and buttons to create a folder, accept or
// cancel. The folder list shows the open folder's ancestors from the drive's root down, then its
// subfolders; a double click opens an entry, and the highlighted entry is what OK returns and
// where "Create new folder" creates. Its two questions (the new folder's name, a folder that
// cannot be made) go through the prompt service. QtPrompts shows it for every ChooseFolder.

#include <string>
#include <vector>

#include "platform/ui/form.h"

namespace tolvar::ui {

class CommandButton;
class ComboBox;
class ListBox;
class Prompts;

class dlg_FolderBrowse final : public Form {
 public:
  explicit dlg_FolderBrowse(Prompts& prompts);

  // The exchange value: the caller sets the folder to start in (or "") before showing the
  // chooser; OK sets it to the highlighted folder, Cancel to "".
  std::string FolderBrowseResult;

  // The open folder of the folder list, and the folder highlighted in it.
  std::string Path() const { return path_; }
  std::string Highlighted() const;

 protected:
  void CreateControls() override;
  void Form_Load() override;
  void Form_Unload(bool& cancel) override;

 private:
  void SetPath(const std::string& folder);  // ignored when the folder cannot be read
  void Drive1_Change();
  void btnCreate_Click();
  void btnOK_Click();
  void btnCancel_Click();

  Prompts& prompts_;
  std::string path_;
  bool chosen_ = false;
  std::vector<std::string> entries_;  // the full path of each line of the folder list
  ComboBox* Drive1 = nullptr;
  ListBox* Dir1 = nullptr;
  CommandButton* btnCreate = nullptr;
  CommandButton* btnOK = nullptr;
  CommandButton* btnCancel = nullptr;
};

}  // namespace tolvar::ui

#pragma once
// The About box that Help > About shows without waiting: the program's name, what it is, its
// version text and who makes it. "Details" opens the getting-started help; "OK" closes it.

#include <string>

#include "platform/ui/form.h"

namespace tolvar::ui {
class CommandButton;
class Help;
class Label;
}  // namespace tolvar::ui

namespace tolvar::shell {

class dlg_About final : public ui::Form {
 public:
  // `versionText` as the configuration keeps it ("Version 0.1"); `helpFolder` ends with a
  // separator; `help` opens the help files.
  dlg_About(std::string versionText, std::string helpFolder, ui::Help& help);

 protected:
  void CreateControls() override;
  void Form_Load() override;

 private:
  void cmdMore_Click();
  void cmdOK_Click();

  std::string versionText_;
  std::string helpFolder_;
  ui::Help& help_;
  ui::Label* lblTitle = nullptr;
  ui::Label* lblDescription = nullptr;
  ui::Label* lblVersion = nullptr;
  ui::Label* lblMaker = nullptr;
  ui::CommandButton* cmdMore = nullptr;
  ui::CommandButton* cmdOK = nullptr;
};

}  // namespace tolvar::shell

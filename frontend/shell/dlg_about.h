#pragma once
// The About box that Help > About shows without waiting: the program's name, what it is, its
// version text and who makes it. "Details" opens the getting-started help; "OK" (or Esc) closes
// it.

#include <string>

#include "platform/ui/forms/table_form.h"

namespace tolvar::ui {
class Help;
}  // namespace tolvar::ui

namespace tolvar::shell {

class dlg_About final : public ui::TableForm {
 public:
  // `versionText` as the configuration keeps it ("Version 0.1"); `helpFolder` ends with a
  // separator; `help` opens the help files.
  dlg_About(std::string versionText, std::string helpFolder, ui::Help& help);

 protected:
  void WireControls() override;
  void AfterLoad() override;

 private:
  std::string versionText_;
  std::string helpFolder_;
  ui::Help& help_;
};

}  // namespace tolvar::shell

#pragma once
// The program's table windows as the main window keeps them: the list of table windows
// (frontend/tables/window) with what they need of the program: the current worksheet's columns
// for new engines, message boxes and the output window for the engines, the clipboard, printing,
// help, the stored window geometry "frmTable", the main window's family of table windows.

#include <memory>

#include "frontend/tables/engine/tables_backend.h"
#include "frontend/tables/window/table_windows.h"

namespace tolvar::shell {

class frmMain;

class ProgramTableWindows {
 public:
  explicit ProgramTableWindows(frmMain& main);
  ~ProgramTableWindows();

  tables::window::TableWindowList& List() { return *list_; }

 private:
  class CurrentColumns;
  class Services;
  std::unique_ptr<CurrentColumns> columns_;
  std::unique_ptr<Services> services_;
  tables::TableCounter counter_;
  std::unique_ptr<tables::window::TableWindowList> list_;
};

}  // namespace tolvar::shell

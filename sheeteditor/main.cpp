// Gridpad: the stand-alone worksheet editor. It opens, edits, resizes and saves worksheet files
// without the statistics server, several at once.
//
//   Gridpad [working-folder [settings-folder]] [file.wor ...]
//
// The main program starts it with its working folder and settings folder; each argument that
// names an existing file is a worksheet to open in a window of its own.

#include <QApplication>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/conventions/writes_in_progress.h"
#include "platform/system/desktop.h"
#include "platform/system/folders.h"
#include "platform/ui/help.h"
#include "platform/ui/qt_prompts.h"
#include "sheeteditor/frm_gridpad.h"

int main(int argc, char** argv) {
  using namespace tolvar;
  conv::PrepareProgramSignals();
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Gridpad"));

  std::vector<std::string> folderArguments;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    std::error_code error;
    (std::filesystem::is_regular_file(argument, error) ? files : folderArguments).push_back(argument);
  }
  const gridpad::GridpadFolders folders =
      gridpad::FoldersFromArguments(folderArguments, gridpad::DefaultFolders(sys::ProgramFolder()));

  ui::QtPrompts prompts;
  sys::Desktop desktop;
  ui::Help help(desktop);
  gridpad::frmMain main(prompts, help, folders, gridpad::ReadGridpadSettings(folders.settings));
  main.OnUnloaded = ui::EndProgram;  // File > Exit and the close box end the program
  main.Show();
  for (const std::string& file : files) main.OpenWorksheet(file);
  return QApplication::exec();
}

// ODBCPULL: rows of an ODBC data source into a worksheet. With "/c", a worksheet and a
// retrieval file on the command line it reruns the retrieval without any window.
#include "odbcpull/core/command_line.h"
#include "odbcpull/core/retrieval.h"
#include "odbcpull/ui/task_window.h"
#include "platform/conventions/writes_in_progress.h"
#include "platform/system/desktop.h"
#include "platform/ui/help.h"
#include "platform/ui/qt_prompts.h"

#include <QApplication>
#include <QTimer>

#include <filesystem>
#include <iostream>

int main(int argc, char* argv[]) {
  using namespace tolvar;
  conv::PrepareProgramSignals();
  std::vector<std::string> arguments(argv + 1, argv + argc);
  const odbcpull::CommandLine line = odbcpull::ParseCommandLine(arguments);
  if (line.IsBatch()) {
    std::error_code ignored;  // a start folder that does not exist leaves the current one
    if (!line.startFolder.empty()) std::filesystem::current_path(line.startFolder, ignored);
    return odbcpull::RunBatch(line.retrievalFile, line.worksheet, std::cerr);
  }

  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tolvar ODBC Query"));
  ui::QtPrompts prompts;
  sys::Desktop desktop;
  ui::Help help(desktop);
  help.SetApplicationHelpFile(odbcpull::ProgramHelpFile(QCoreApplication::applicationFilePath().toStdString()));
  odbcpull::frmOdbcTask task(prompts, help, line);
  task.OnUnloaded = ui::EndProgram;  // Exit, close after save and the close box end the program
  task.Show();
  QTimer::singleShot(0, task.Window(), [&task] { task.Start(); });
  const int code = QApplication::exec();
  task.Unload();
  return code;
}

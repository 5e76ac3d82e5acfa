// tolvar: the main program. It starts the statistics server `tlvstart` from its own folder and
// drives it through the transfer folder; the main window does the rest.
//
//   tolvar [worksheet.wor]

#include <QApplication>

#include <string>

#include "frontend/shell/frm_main.h"
#include "frontend/shell/toolbar_icons.h"
#include "frontend/shell/worksheet_window_host.h"
#include "platform/conventions/writes_in_progress.h"
#include "platform/system/desktop.h"
#include "platform/system/processes.h"
#include "platform/ui/help.h"
#include "platform/ui/qt_prompts.h"

int main(int argc, char** argv) {
  using namespace tolvar;
  // The programs it starts get the default signals again (sys::Processes).
  conv::PrepareProgramSignals();
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tolvar"));
  QApplication::setWindowIcon(shell::ToolbarIcon("OpenExcel"));

  ui::QtPrompts prompts;
  sys::Desktop desktop;
  ui::Help help(desktop);
  sys::Processes processes;

  startup::SessionEnvironment environment = startup::SessionEnvironment::FromSystem();
  environment.versionText = startup::MakeVersionText(TOLVAR_VERSION_MAJOR, TOLVAR_VERSION_MINOR, TOLVAR_VERSION_PATCH, "");
  shell::MainWindowOptions options;
  // One optional worksheet, as the command line gives it (a path with blanks may be quoted).
  for (int i = 1; i < argc; ++i) options.commandLine += (i > 1 ? " " : "") + std::string(argv[i]);
  options.worksheetWindowFactory = shell::ProgramWorksheetWindow();

  shell::frmMain main(shell::ProgramServices{prompts, help, processes, desktop}, std::move(environment),
                      std::move(options));
  main.Show();
  if (main.StartupStopped() || !main.IsLoaded()) return 1;
  return QApplication::exec();
}

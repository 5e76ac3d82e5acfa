#pragma once
// The services every dialogue uses around its command: handing the command to the server,
// echoing the dialogue's title into the output window, messages, help, reading numbers the user
// typed, showing and enabling groups of controls, keeping a window on top.
//
// They are objects passed in (DialogueServices); the program builds them over the server link,
// the output window and the main window, tests over recorders (testing/dialogue_bench.h).

#include <cstdint>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "frontend/dialogues/support/model/command_text.h"
#include "frontend/dialogues/support/model/outside_names.h"
#include "platform/ui/prompts.h"

namespace tolvar::link {
class OutputWindow;
}
namespace tolvar::graphs::charts {
class GraphWindowMaker;
}
namespace tolvar::ui {
class Control;
class EditedWindow;
class Form;
class Help;
}  // namespace tolvar::ui

namespace tolvar::dialogues {

class ProgramContext;
namespace tables {
using tolvar::tables::window::TableHost;
using tolvar::tables::window::TableWindowMaker;
}  // namespace tables
namespace text {
class MacroHost;
}

// The title of boxes that belong to the program rather than to one window.
inline constexpr std::string_view kProgramTitle = "Tolvar";
// The dialogues' help files in the help folder.
inline constexpr std::string_view kDialogueHelpFile = "Dialogue.hlp";
inline constexpr std::string_view kDialogueHtmlHelpFile = "dialogues.chm";

// Where dialogues hand their commands: the server link in the program (link_command_sink.h),
// a recorder in tests.
class CommandSink {
 public:
  virtual ~CommandSink() = default;
  // Hands one command text to the server, its output shown. Throws (with a message for the
  // user) when the command cannot be handed over; nothing was sent then.
  virtual void SendCommand(std::string_view text) = 0;
};

// What the main window learns from dialogues.
class DialogueEvents {
 public:
  virtual ~DialogueEvents() = default;
  // The dialogue was completed with OK and has saved its values: it goes to the front of the
  // last-dialogues list, and Recall > Last Dialog and the toolbar buttons "Last10Dlgs" and
  // "EditLastDlg" are enabled.
  virtual void DialogueCompleted(ui::Form& dialogue) = 0;
};

// Everything a dialogue reaches outside itself. The objects outlive the dialogues.
struct DialogueServices {
  const WorksheetView& worksheet;
  WorksheetWindowActions& worksheetWindow;  // scrolls the worksheet after a command
  CommandSink& commands;
  link::OutputWindow& output;
  ui::Prompts& prompts;
  ui::Help& help;
  DialogueEvents& events;
  std::string helpFolder;  // ends with "/"
  // Folders, options, file choosers and the exchange areas (program_context.h).
  ProgramContext& program;

  // The services of one area, where the program has them (null where it has none): the maker of
  // table windows, the table window a window's dialogue is made for, the macro services, the
  // maker of graph windows that shows a chart a dialogue built.
  tables::TableWindowMaker* tableWindows = nullptr;
  tables::TableHost* table = nullptr;
  graphs::charts::GraphWindowMaker* graphWindows = nullptr;
  text::MacroHost* macros = nullptr;
  // The window a window's dialogue edits (its kept values, its cancelled state): the table
  // window that `table` names (NameWindow).
  ui::EditedWindow* window = nullptr;
};

// The services of a dialogue of that table window: the window the builders read and the window
// the dialogue edits.
template <class Window>
DialogueServices& NameWindow(DialogueServices& services, Window& window) {
  services.table = &window;
  services.window = &window;
  return services;
}

// The area service a dialogue needs; std::logic_error naming the dialogue when the services
// lack it.
template <class Service>
Service& AreaService(Service* service, std::string_view dialogue) {
  if (!service) throw std::logic_error(std::string(dialogue) + " is made without the services of its area");
  return *service;
}

// Appends CR LF, the title, CR LF, CR LF to the output window in bold Arial, 4 points larger
// than the window's text: the heading of the command's output.
void EchoToOutput(link::OutputWindow& output, std::string_view title);

// A message box in the style numbers of the windows' code (1: OK and Cancel, 4: Yes and No,
// plus 16/32/48/64 for an icon); an empty title takes the active window's caption.
ui::Reply ShowMessage(ui::Prompts& prompts, std::string text, int style, std::string title = {});

// The front end's error report: a warning box (exclamation icon, OK) titled `title` holding
// "Error <number> <context>: <description>", e.g. the context "when opening or reading a
// worksheet" with the title "Edit Worksheet".
void ReportError(ui::Prompts& prompts, std::string_view context, std::string_view title, std::int32_t number,
                 std::string_view description);

// The dialogue help file at the form's help context id (or the given one).
void ShowDialogueHelp(ui::Help& help, std::string_view helpFolder, const ui::Form& form);
void ShowDialogueHtmlHelp(ui::Help& help, std::string_view helpFolder, const ui::Form& form);
void ShowDialogueHelpTopic(ui::Help& help, std::string_view helpFolder, std::int32_t contextId);

// A number typed by the user into the box that `what` names, with "." or "," as the decimal
// separator ("2.5", "2,5"). Anything else shows "<what> must be a number" once and gives the
// worksheet's missing-value code 0 (0 without a worksheet).
double ParseNumber(ui::Prompts& prompts, const WorksheetView& ws, std::string_view text, std::string_view what);

// Shows or hides (enables or disables) each control given; null entries are passed over.
void SetControlsVisible(bool visible, std::span<ui::Control* const> controls);
void SetControlsVisible(bool visible, std::initializer_list<ui::Control*> controls);
void SetControlsEnabled(bool enabled, std::span<ui::Control* const> controls);
void SetControlsEnabled(bool enabled, std::initializer_list<ui::Control*> controls);

// Keeps the form's window above the other windows of the desktop, or lets it go back among them.
void SetTopMost(ui::Form& form);
void ClearTopMost(ui::Form& form);

// True when a regular file of that path exists (a folder counts as missing). A path whose file
// name holds * or ? is true when any regular file of its folder matches.
bool FileExists(const std::string& path);

}  // namespace tolvar::dialogues

#pragma once
// What the data exchange dialogues use of the program beyond the worksheet and the server:
// its folders and options, the form in which a path goes into a command, the file choosers,
// the areas through which the main window and the worksheet window exchange values with
// the import and worksheet sizes dialogues, and the output window's selection and the clipboard.
// The main window implements it over the session; the test bench over a folder of its own.

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "frontend/core/config/configuration.h"
#include "frontend/dialogues/support/model/plot_commands.h"
#include "frontend/dialogues/support/model/server_figures.h"
#include "frontend/worksheet/view/size_exchange.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/richtext/rich_document.h"

namespace tolvar::config {
struct Configuration;
}

namespace tolvar::dialogues {

class FileChoosers;

// The converter, looked for in the program folder and then in the utility folder.
inline constexpr std::string_view kConverterProgram = "Sheetmill";
inline constexpr std::string_view kConverterMissingMessage = "Sheetmill program cannot be found";

// Values handed between a dialogue and whoever shows it.
struct DataExchange {
  // Import: on the way in the file to convert; on the way out the worksheet written, or "".
  std::string importFilePath;
  // The worksheet sizes dialogue's area.
  worksheet::SizeExchange sizes;
  // The X column of the last plot the user asked for (the plot dialogue's OK stores its X text,
  // trimmed); the graph windows take the bottom axis's label format from this column.
  std::string plotXColumn;
  // Columns one dialogue leaves for the next, written one after another without separators
  // (X31-X34X35X37): the Markov counts' result columns, which the Markov preparation offers as
  // its data. Set when a command whose outcome carries them went (CommandOutcome::carryOver).
  std::string carriedOverColumns;
  // What a dialogue shown for another's ends hands back with OK (CommandOutcome::answer: the
  // calendar picker's day number as typed); emptied as such a dialogue opens (AnswersItsCaller),
  // so Cancel and any other close leave "".
  std::string answer;
};

class ProgramContext {
 public:
  virtual ~ProgramContext() = default;

  // Each ends with "/".
  virtual std::string ProgramFolder() const = 0;
  virtual std::string UtilityFolder() const = 0;
  virtual std::string WorkingFolder() const = 0;
  virtual std::string SettingsFolder() const = 0;
  // The option "warnings on": questions before overwriting files.
  virtual bool WarningsOn() const = 0;
  // The configuration's missing-value codes for new worksheets.
  virtual std::array<float, 3> StandardMissingValues() const = 0;
  // The form in which a path goes into a command for the server: relative to the working folder
  // when it lies there, an alias when it holds characters a command cannot carry; "" when
  // neither the file nor its folder exists. Throws std::runtime_error (with a message for the
  // user) when no safe form can be made.
  virtual std::string ServerPathName(const std::string& path) const = 0;
  // The real path behind a path the server was given or reported.
  virtual std::string LongPathName(const std::string& path) const = 0;
  // A new folder of a name no one else holds, mode 0700, in the user's private temporary folder:
  // its real path, ending with "/". Throws std::runtime_error (with a message for the user) when
  // there is no such folder.
  virtual std::string NewPrivateFolder() const;
  // A path for a work file that the program writes and reads back within one command: the file
  // `name` in a new private folder (NewPrivateFolder), in the form ServerPathName gives; the file
  // does not exist yet. Throws as NewPrivateFolder.
  std::string PrivateWorkFile(const std::string& name) const;
  virtual FileChoosers& Choosers() = 0;
  virtual DataExchange& Exchange() = 0;

  // ---- What the Options dialogue changes ----
  // The configuration: every setting's current and saved value.
  virtual config::Configuration& Settings() = 0;
  // The current values of the main window's own settings (toolbar, status bar, Climatic menu)
  // changed: the main window shows them.
  virtual void SettingsApplied() {}
  // Writes the saved values into the user's configuration files at once; "" when written,
  // else why not.
  virtual std::string SaveSettings() { return {}; }
  // The form of a folder for the server's CD command: as ServerPathName, never relative.
  virtual std::string ServerFolderName(const std::string& folder) const { return folder; }
  // The server's copy of the binary settings file, in the working folder; "" when none.
  virtual std::string ServerSettingsFile() const { return {}; }
  // The worksheet sizes dialogue over `request` (as the worksheet window's resize shows it,
  // with the current maximum sizes as limits); `cancelled` tells a Cancel.
  virtual void EditSizes(worksheet::SizeExchange& request) { request.cancelled = true; }
  // The calendar picker ("dlg_Calendar"), shown modally: the day number its OK leaves, as typed
  // (DataExchange::answer); "" when the user cancelled or closed it.
  virtual std::string PickDayNumber() { return {}; }
  // The month (1 to 12) with which the configuration starts the climatic year.
  virtual int StartMonth() const = 0;
  // A seed for a simulation the user may repeat: a whole number from 0 to 9999, drawn afresh
  // at each call.
  virtual int RandomSeed();
  // The seven graph and table settings as the server link holds them (the configuration's at
  // start, replaced by the server's COL message): the plot dialogues compare their colours with them.
  virtual config::GraphTableSettings GraphTableSettings() const { return config::kDefaultGraphTableSettings; }
  // The current line and symbol defaults of graphs: the configuration's Graph section as start-up
  // read it and as the Options dialogue's default buttons change it while the program runs.
  virtual GraphDefaults CurrentGraphDefaults() const = 0;
  // Shows the dialogue of that name in the program's catalogue modally for a dialogue whose
  // button opens it (OpensDialogue), handing it `input` (Dialogue::SetOpenerInput) first; false,
  // once the user was told, when the program has no such dialogue (a program of no catalogue: always).
  virtual bool ShowDialogueFor(std::string_view /*dialogue*/, const std::string& /*input*/) { return false; }
  // The last analysis of variance's error, as the server link holds it (its ANO message).
  virtual AnovaError LastAnovaError() const { return {}; }
  // The output window's selection, with its formats (its plain text ends lines with CR LF).
  virtual ui::richtext::RichDocument OutputSelection() const = 0;
  // The clipboard the program's windows share.
  virtual ui::Clipboard& Clipboard() = 0;
  // A dialogue put something on the clipboard: Edit > Paste is enabled and Edit > Undo disabled.
  virtual void ClipboardFilled() = 0;
};

// The converter's full path: in the program folder, else in the utility folder; "" when it is
// in neither.
std::string FindConverter(const ProgramContext& program);

// `path` as given when it is absolute, else in the working folder.
std::string InWorkingFolder(const ProgramContext& program, const std::string& path);

// A configuration's worksheet sizes as the sizes dialogue shows them, and back. The
// configuration may keep a matrix order in the matrix's length alone (its number 0); the
// dialogue gets the order as both.
inline worksheet::SizeRecord SizeRecordOf(const settings::WorksheetSizes& sizes) {
  worksheet::SizeRecord record{sizes.number, sizes.length};
  constexpr std::size_t kMatrix = 4;
  const std::int32_t order = std::max<std::int32_t>(record.number[kMatrix], record.length[kMatrix]);
  record.number[kMatrix] = static_cast<std::int16_t>(order);
  record.length[kMatrix] = order;
  return record;
}
inline settings::WorksheetSizes WorksheetSizesOf(const worksheet::SizeRecord& record) {
  return {record.number, record.length};
}

}  // namespace tolvar::dialogues

/*
 * Runs the main program's resize dialogue inside Gridpad by giving it substitutes for the services
 * it expects. Show copies the caller's sizes into the exchange area of the program context, runs
 * the form over it and copies the results back. The form and its services are kept between calls,
 * so state left in the exchange area would be seen by the next one. Calls that need the server
 * throw, while output and most worksheet window calls do nothing.
 */
#include "sheeteditor/sizes_dialogue.h"

#include <stdexcept>

#include "frontend/core/link/link_interfaces.h"
#include "frontend/dialogues/data/resize/dlg_resize.h"
#include "frontend/dialogues/support/frame/dialogue_services.h"
#include "frontend/dialogues/support/frame/file_choosers.h"
#include "frontend/dialogues/support/frame/program_context.h"
#include "frontend/worksheet/model/worksheet_view.h"
#include "frontend/worksheet/model/worksheet_window_model.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/help.h"

namespace tolvar::gridpad {
namespace {

// Throws instead of ignoring the command, so that no caller can take it as sent.
class NoServer final : public dialogues::CommandSink {
 public:
  void SendCommand(std::string_view) override { throw std::runtime_error("Gridpad has no statistics server."); }
};

class NoOutput final : public link::OutputWindow {
 public:
  void AppendText(const std::string&, const std::string&, int, bool) override {}
};

// Column formats, widths and the origin have no window to act on, so those calls pass silently;
// resizing the matrix throws.
class NoWorksheetWindow final : public worksheet::WorksheetWindowActions {
 public:
  void ResetOrigin(int, std::int32_t, std::int32_t, bool) override {}
  void ResizeSSPMatrix(std::int32_t) override { throw std::runtime_error("Gridpad has no statistics server."); }
  void SetColumnFormat(std::int32_t, const std::string&) override {}
  void SetConstantFormat(std::int32_t, const std::string&) override {}
  void SetColumnAlignment(std::int32_t, std::int32_t, std::int32_t) override {}
  std::int32_t GetColumnWidth(std::int32_t) const override { return 0; }
};

class NoLastDialogues final : public dialogues::DialogueEvents {
 public:
  void DialogueCompleted(ui::Form&) override {}
};

class EditorProgram final : public dialogues::ProgramContext {
 public:
  // The chooser's callback captures this object, so it must stay at one address; Parts holds it in
  // place behind a pointer. The callback reads folders_, which is declared first and so is ready
  // before the choosers are built.
  EditorProgram(ui::Prompts& prompts, const GridpadFolders& folders)
      : folders_(folders), choosers_(prompts, [this] { return folders_.working; }) {}

  std::string ProgramFolder() const override { return {}; }
  std::string UtilityFolder() const override { return {}; }
  std::string WorkingFolder() const override { return folders_.working; }
  std::string SettingsFolder() const override { return folders_.settings; }
  bool WarningsOn() const override { return true; }
  // These are the codes of the exchange area, so while Show runs they start as the codes of its
  // request.
  std::array<float, 3> StandardMissingValues() const override { return exchange_.sizes.missingCodes; }
  std::string ServerPathName(const std::string&) const override { return {}; }
  std::string LongPathName(const std::string& path) const override { return path; }
  dialogues::FileChoosers& Choosers() override { return choosers_; }
  dialogues::DataExchange& Exchange() override { return exchange_; }
  config::Configuration& Settings() override { return settings_; }
  int StartMonth() const override { return 1; }
  dialogues::GraphDefaults CurrentGraphDefaults() const override { return dialogues::GraphDefaultsOf(settings_); }
  ui::richtext::RichDocument OutputSelection() const override { return {}; }
  ui::Clipboard& Clipboard() override { return ui::SystemClipboard(); }
  void ClipboardFilled() override {}

 private:
  GridpadFolders folders_;
  dialogues::FileChoosers choosers_;
  dialogues::DataExchange exchange_;
  config::Configuration settings_;
};

}  // namespace

// The order of the members matters: services is built from the members above it, and the dialogue,
// built from services, comes last so that it is destroyed first.
struct SizesDialogue::Parts {
  Parts(ui::Prompts& prompts, ui::Help& help, const GridpadFolders& folders, worksheet::WorksheetHost& host)
      : program(prompts, folders),
        noWorksheet(host),
        view(noWorksheet, host),
        services{view, window, server, output, prompts, help, events, folders.help, program} {}

  EditorProgram program;
  // No worksheet is opened in this model; it is there to give the view something to stand on.
  worksheet::WorksheetWindowModel noWorksheet;
  worksheet::WorksheetModelView view;
  NoWorksheetWindow window;
  NoServer server;
  NoOutput output;
  NoLastDialogues events;
  dialogues::DialogueServices services;
  std::unique_ptr<dialogues::data::dlg_Resize> dialogue;
};

SizesDialogue::SizesDialogue(ui::Prompts& prompts, ui::Help& help, const GridpadFolders& folders,
                             worksheet::WorksheetHost& host)
    : parts_(std::make_unique<Parts>(prompts, help, folders, host)) {}

// Defined here because the unique_ptr can delete Parts only where that type is complete.
SizesDialogue::~SizesDialogue() = default;

// Later calls return the same form, so the reference holds as long as this object lives.
ui::Form& SizesDialogue::Form() {
  if (!parts_->dialogue) parts_->dialogue = std::make_unique<dialogues::data::dlg_Resize>(parts_->services);
  return *parts_->dialogue;
}

void SizesDialogue::Show(worksheet::SizeExchange& request) {
  worksheet::SizeExchange& area = parts_->program.Exchange().sizes;
  area = request;
  area.cancelled = false;
  Form().ShowModal();
  // The limits are not copied back, as they only go in. The rest is copied after a Cancel too, so
  // the caller has to look at cancelled before using the sizes.
  request.sizes = area.sizes;
  request.missingCodes = area.missingCodes;
  request.cancelled = area.cancelled;
  // The exchange area outlives this call, so a Cancel is not left standing in it.
  area.cancelled = false;
}

}  // namespace tolvar::gridpad

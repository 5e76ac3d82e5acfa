/*
 * Fills the dialogue from the shared importFilePath and, for a spreadsheet, has the converter list
 * its sheets and named ranges. On OK, PlanImport turns the boxes into a refusal, a question or the
 * converter's arguments, and CarryOut acts on the result. importFilePath is both input and result:
 * FillLists reads it, CarryOut clears it and sets it to the new worksheet on success, and
 * unloading clears it unless imported_ is set. sheetNames_ and rangeNames_ carry the listed names
 * from opening to OK, so that PlanImport can tell them from typed ones.
 */
#include "frontend/dialogues/data/import/dlg_import.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "frontend/core/text/text_utils.h"
#include "frontend/dialogues/data/exchange/converter_call.h"
#include "frontend/dialogues/data/import/import_command.h"
#include "frontend/dialogues/support/frame/file_choosers.h"
#include "frontend/dialogues/support/frame/program_context.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/conventions/numbers.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::data {
namespace {

namespace fs = std::filesystem;

// A sheet list is a few lines; anything far larger is not one.
constexpr std::uintmax_t kMaxSheetListBytes = 4 * 1024 * 1024;

// The server works on a copy of the current worksheet named like its file, and a second file
// of that name cannot be opened beside it: importing into one would overwrite a file only to
// find it cannot be opened.
bool SameWorksheet(const std::string& output, const std::string& current) {
  // The error_code form of equivalent returns false instead of throwing when a path does not
  // exist, as with a new output. The file names are compared last, so "/a/rain.wor" and
  // "/b/rain.wor" count as the same worksheet.
  std::error_code error;
  return output == current || fs::equivalent(output, current, error) || FileNameFromPath(output) == FileNameFromPath(current);
}

// Returns nothing if the file's size cannot be read, it is over the limit, or opening or reading
// it fails. An empty file is no failure: it gives an empty text. The size is checked first, so an
// oversized file is not loaded.
std::optional<std::string> ReadSheetListFile(const std::string& path) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(path, error);
  if (error || size > kMaxSheetListBytes) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return text;
}

}  // namespace

void dlg_Import::WireControls() {
  // Unticked, the sheet and cell range are forgotten.
  OnClick("chkSpread", [this] {
    // The handler acts only when the click has left the box unticked; ticking it keeps both texts.
    if (Ticked("chkSpread")) return;
    Named<ui::ComboBox>("cboSheet").SetText("");
    Named<ui::TextBox>("txtRange").SetText("");
  });
  // Both events lead to the same method, which does no harm when run twice: it sets the same text
  // again.
  OnChange("cboSheet", [this] { NameOutputAfterSheet(); });
  OnClick("cboSheet", [this] { NameOutputAfterSheet(); });
  OnClick("cmdBrowseOutput", [this] {
    auto& box = Named<ui::TextBox>("txtSaveAsFile");
    box.SetText(Services().program.Choosers().ChooseOutputFile(0, "", "", ".wor", "Worksheets (*.wor)|*.wor", 1,
                                                                "Save as Worksheet", 0));
    box.SetSelStart(static_cast<int>(box.Text().size()));
  });
}

// An empty sheet name is ignored, so clearing cboSheet when chkSpread is unticked leaves the
// proposed worksheet name alone.
void dlg_Import::NameOutputAfterSheet() {
  const std::string sheet = Named<ui::ComboBox>("cboSheet").Text();
  // The sheet names the worksheet, which is a worksheet whatever the sheet is called.
  if (!sheet.empty()) Named<ui::TextBox>("txtSaveAsFile").SetText(WorksheetFileName(sheet));
}

// Drops the state of an earlier opening first, so that names listed for another file cannot reach
// PlanImport. Without a converter it stops after the message and leaves the boxes unfilled.
void dlg_Import::FillLists() {
  imported_ = false;
  sheetNames_.clear();
  rangeNames_.clear();
  ProgramContext& program = Services().program;
  if (FindConverter(program).empty()) {
    ShowBox(std::string(kConverterMissingMessage));
    return;
  }
  const std::string importPath = program.Exchange().importFilePath;
  auto& file = Named<ui::TextBox>("txtImportFile");
  file.SetText(importPath);
  file.SetSelStart(static_cast<int>(importPath.size()));
  Named<ui::TextBox>("txtSaveAsFile").SetText(DefaultOutputName(importPath));
  if (IsSpreadsheet(importPath)) ListSheets(importPath);
  // Filled whether or not the sheets could be listed, since a failed list does not stop the
  // import.
  const std::array<float, 3> missing = program.StandardMissingValues();
  for (int i = 0; i < 3; ++i) Named<ui::TextBox>("txtMissing", i).SetText(conv::CStrSingle(missing[static_cast<std::size_t>(i)]));
}

// The converter writes its list to a file in the settings folder, which is read back into the
// member lists and the two combo boxes and then removed. optRange is disabled first and enabled
// again only when a named range was found, so both early returns leave it disabled.
void dlg_Import::ListSheets(const std::string& importPath) {
  auto& optRange = Named<ui::OptionButton>("optRange");
  optRange.SetEnabled(false);
  ProgramContext& program = Services().program;
  const std::string listFile = program.SettingsFolder() + std::string(kSheetListFile);
  std::error_code ignored;
  fs::remove(listFile, ignored);  // a list left from an earlier run must not be taken for this file's
  const std::string input = InWorkingFolder(program, importPath);
  const auto arguments = SheetListArguments(input, listFile, FileExists(input));
  // Stays without a value when no arguments could be built, the converter failed or its list could
  // not be read; all three end in the same message below.
  std::optional<std::string> text;
  if (arguments) {
    const ConverterCall call =
        CallConverter(Services(), *arguments, "Sheetmill is listing the sheets of " + FileNameFromPath(input), listFile);
    // A cancel ends without that message; the list file goes first, as it may be half written.
    if (call.cancelled) {
      fs::remove(listFile, ignored);
      return;
    }
    if (call.exitCode == 0) text = ReadSheetListFile(listFile);
  }
  fs::remove(listFile, ignored);
  if (!text) {
    Services().prompts.MessageBox("Unable to open file " + listFile + "\r\nWorksheet and defined name information cannot be displayed.",
                                  ui::MessageButtons::Ok, ui::MessageIcon::None, std::string(kProgramTitle));
    return;
  }
  const SheetList list = ParseSheetList(*text);
  sheetNames_ = list.sheets;
  rangeNames_ = list.namedRanges;
  auto& sheets = Named<ui::ComboBox>("cboSheet");
  for (const std::string& name : list.sheets) sheets.AddItem(name);
  // A single sheet leaves nothing to choose, so it is selected at once.
  if (list.sheets.size() == 1) sheets.SetListIndex(0);
  auto& ranges = Named<ui::ComboBox>("cboNamedRange");
  if (list.namedRanges.empty()) {
    optRange.SetValue(false);
  } else {
    optRange.SetEnabled(true);
    for (const std::string& name : list.namedRanges) ranges.AddItem(name);
    if (list.namedRanges.size() == 1) ranges.SetListIndex(0);
  }
}

// OK runs the converter; no command of the dialogue's own goes to the server.
bool dlg_Import::CarryOut(Trigger /*trigger*/) {
  ProgramContext& program = Services().program;
  DataExchange& exchange = program.Exchange();
  // Cleared before anything can fail, so each return of false leaves no path behind. A second OK
  // still works, because the file to import is read from txtImportFile.
  exchange.importFilePath.clear();
  const std::string current = CurrentWorksheetName(Worksheet());
  // Gathers what PlanImport needs to know about the world outside the boxes. An empty current path
  // means that no worksheet is open and switches off the comparison with it.
  const ImportSituation situation{program.WorkingFolder(), current.empty() ? current : program.LongPathName(current),
                                  program.WarningsOn(), [](const std::string& path) { return FileExists(path); },
                                  SameWorksheet, sheetNames_, rangeNames_};
  const ImportPlan plan = PlanImport(CurrentValues(), situation);
  if (!plan.refusal.empty()) return Send(CommandOutcome::Refuse(plan.refusal).FocusOn(plan.focus));
  // Any reply but Yes keeps the dialogue open, with the converter not yet started.
  if (!plan.question.empty() && ShowMessage(Services().prompts, plan.question, 4, Caption()) != ui::Reply::Yes)
    return false;
  ConverterCall call = CallConverter(Services(), plan.arguments,
                                     "Sheetmill is importing " + FileNameFromPath(Named<ui::TextBox>("txtImportFile").Text()),
                                     plan.output);
  if (call.cancelled) return false;
  if (call.exitCode == 0 && !FileExists(plan.output)) call.exitCode = 6;  // it said so, but wrote nothing
  if (call.exitCode != 0) {
    ShowBox(ConverterFailureText(kImportErrorLead, call));
    return false;
  }
  SendConversionNote(Services(), plan.note, Caption());
  // The path and the flag belong together: without imported_, Form_QueryUnload would clear the
  // path again.
  exchange.importFilePath = plan.output;
  imported_ = true;
  return true;
}

// Until OK is pressed, importFilePath still names the file to import, which the caller would take
// for a new worksheet if the dialogue were closed without importing. The mode is not looked at, so
// this holds for each way of unloading.
void dlg_Import::Form_QueryUnload(bool& /*cancel*/, ui::UnloadMode /*mode*/) {
  if (!imported_) Services().program.Exchange().importFilePath.clear();
}

}  // namespace tolvar::dialogues::data

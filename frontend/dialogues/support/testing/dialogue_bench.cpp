#include "frontend/dialogues/support/testing/dialogue_bench.h"

#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "frontend/core/config/config_store.h"
#include "frontend/dialogues/support/frame/control_state.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/worksheet/file/worksheet_file.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_range.h"
#include "platform/ui/controls_text.h"
#include "platform/ui/form.h"

namespace tolvar::dialogues::testing {
namespace {

std::string Describe(std::string_view name, int index) {
  return index < 0 ? std::string(name) : std::string(name) + "(" + std::to_string(index) + ")";
}

template <class List>
std::vector<std::string> ItemsOf(const List& list) {
  std::vector<std::string> items;
  for (int i = 0; i < list.ListCount(); ++i) items.push_back(list.List(i));
  return items;
}

}  // namespace

std::string RecordingOutputWindow::Text() const {
  std::string text;
  for (const Append& append : appends) text += append.text;
  return text;
}

void LastDialoguesRecorder::DialogueCompleted(ui::Form& dialogue) { list.Add(dialogue, dialogue.Caption(), dialogue.Tag()); }

std::vector<std::string> LastDialoguesRecorder::Captions() const {
  std::vector<std::string> captions;
  for (const auto& entry : list.Entries()) captions.push_back(entry.caption);
  return captions;
}

BenchProgram::BenchProgram(ui::Prompts& prompts, std::filesystem::path folder)
    : programFolder((folder / "program").string() + "/"),
      utilityFolder((folder / "utility").string() + "/"),
      workingFolder((folder / "work").string() + "/"),
      settingsFolder((folder / "settings").string() + "/"),
      choosers(prompts, [this] { return WorkingFolder(); }) {
  for (const std::string& made : {programFolder, utilityFolder, workingFolder, settingsFolder})
    std::filesystem::create_directories(made);
}

std::string BenchProgram::WorkingFolder() const {
  return serverPaths ? serverPaths->WorkingFolder() : workingFolder;
}

std::string BenchProgram::LongPathName(const std::string& path) const {
  return serverPaths ? serverPaths->LongPathName(path) : path;
}

std::string BenchProgram::ServerPathName(const std::string& path) const {
  if (serverPaths) return serverPaths->ShortPathName(path);
  const std::string full = InWorkingFolder(*this, path);
  if (full.starts_with(workingFolder)) return full.substr(workingFolder.size());
  return full;
}

std::string BenchProgram::SaveSettings() {
  if (settingsSaveFolder.empty()) return {};
  return config::SaveConfiguration(settings, settingsSaveFolder, programFolder);
}

void BenchProgram::EditSizes(worksheet::SizeExchange& request) {
  sizesRequests.push_back(request);
  request.cancelled = !sizesAnswer;
  if (sizesAnswer) sizesAnswer(request);
}

void BenchProgram::InstallConverter(const std::string& builtConverter) {
  const std::filesystem::path link = std::filesystem::path(programFolder) / std::string(kConverterProgram);
  std::error_code ignored;
  std::filesystem::remove(link, ignored);
  std::filesystem::create_symlink(builtConverter, link);
}

DialogueBench::DialogueBench()
    : services{worksheet.View(), worksheetWindow, commands, output, prompts, help, events, "/opt/tolvar/Help/", program} {}

std::string DialogueBench::OpenWorksheet(const worksheet::Worksheet& ws, const std::string& name) {
  const std::filesystem::path path = folder_.Path() / name;
  worksheet::SaveWorksheetFile(ws, path);
  worksheet.Open(path);
  return path.string();
}

void DialogueDriver::Open() { dialogue_.Load(); }

bool DialogueDriver::IsOpen() const { return dialogue_.IsLoaded(); }

void DialogueDriver::SaveScreenshot(std::string_view file) const {
  const char* folder = std::getenv("TOLVAR_SCREENSHOTS");
  if (!folder || !*folder || !dialogue_.IsLoaded() || !dialogue_.Window()) return;
  const std::filesystem::path path = std::filesystem::path(folder) / (std::string(file) + ".png");
  if (!dialogue_.Window()->grab().save(QString::fromStdString(path.string())))
    throw std::runtime_error("Cannot save the screenshot " + path.string());
}

ui::Control& DialogueDriver::Control(std::string_view name, int index) const {
  if (!dialogue_.IsLoaded()) throw std::logic_error(dialogue_.Name() + " is not open");
  ui::Control* control = dialogue_.FindControl(name, index);
  if (!control) throw std::invalid_argument(dialogue_.Name() + " has no control " + Describe(name, index));
  return *control;
}

std::string DialogueDriver::Text(std::string_view name, int index) const {
  return ControlValueText(Control(name, index)).value_or("");
}

bool DialogueDriver::Usable(std::string_view name, int index) const {
  const ui::Control& control = Control(name, index);
  return control.Showing() && control.Enabled();
}

ui::Control& DialogueDriver::Usable(std::string_view name, int index, std::string_view action) const {
  ui::Control& control = Control(name, index);
  if (!control.Showing()) ADD_FAILURE() << "cannot " << action << " " << Describe(name, index) << ": it is hidden";
  else if (!control.Enabled()) ADD_FAILURE() << "cannot " << action << " " << Describe(name, index) << ": it is disabled";
  return control;
}

void DialogueDriver::SetText(std::string_view name, std::string_view text, int index) {
  ui::Control& control = Usable(name, index, "type into");
  if (auto* box = dynamic_cast<ui::TextBox*>(&control)) box->SetText(text);
  else if (auto* combo = dynamic_cast<ui::ComboBox*>(&control)) combo->SetText(text);
  else ADD_FAILURE() << Describe(name, index) << " takes no text";
}

void DialogueDriver::SetValue(std::string_view name, int value, int index) {
  ui::Control& control = Usable(name, index, "set");
  if (auto* check = dynamic_cast<ui::CheckBox*>(&control)) check->SetValue(value);
  else if (auto* option = dynamic_cast<ui::OptionButton*>(&control)) option->SetValue(value != 0);
  else if (auto* spinner = dynamic_cast<ui::UpDown*>(&control)) spinner->SetValue(value);
  else ADD_FAILURE() << Describe(name, index) << " takes no value";
}

void DialogueDriver::Choose(std::string_view name, std::string_view item, int index) {
  ui::Control& control = Usable(name, index, "choose in");
  int found = -1;
  if (auto* list = dynamic_cast<ui::ListBox*>(&control)) {
    found = FindListIndex(ItemsOf(*list), item);
    if (found >= 0) list->SetListIndex(found);
  } else if (auto* combo = dynamic_cast<ui::ComboBox*>(&control)) {
    found = FindListIndex(ItemsOf(*combo), item);
    if (found >= 0) combo->SetListIndex(found);
  } else {
    ADD_FAILURE() << Describe(name, index) << " is no list";
    return;
  }
  if (found < 0) ADD_FAILURE() << Describe(name, index) << " offers no item " << item;
}

void DialogueDriver::Select(std::string_view name, const std::vector<std::string>& items, int index) {
  auto* list = dynamic_cast<ui::ListBox*>(&Usable(name, index, "select in"));
  if (!list) {
    ADD_FAILURE() << Describe(name, index) << " is no list box";
    return;
  }
  const std::vector<std::string> offered = ItemsOf(*list);
  for (int i = 0; i < list->ListCount(); ++i) list->SetSelected(i, false);
  for (const std::string& item : items) {
    const int found = FindListIndex(offered, item);
    if (found < 0) ADD_FAILURE() << Describe(name, index) << " offers no item " << item;
    else list->SetSelected(found, true);
  }
}

void DialogueDriver::Click(std::string_view name, int index) {
  ui::Control& control = Usable(name, index, "press");
  if (!control.Showing() || !control.Enabled()) return;
  if (auto* button = dynamic_cast<ui::CommandButton*>(&control)) {
    // The focus moves to the button first, as a mouse click moves it, so lost-focus rules run;
    // a rule that already pressed the button (Apply handing over to OK) takes the click.
    bool pressed = false;
    const std::function<void()> original = button->OnClick;
    button->OnClick = [&pressed, original] {
      pressed = true;
      if (original) original();
    };
    button->SetFocus();
    if (!dialogue_.IsLoaded()) return;  // the controls are gone with the window
    button->OnClick = original;
    if (!pressed) button->Click();
  } else if (control.OnClick) {
    control.OnClick();
  }
}

void DialogueDriver::DoubleClick(std::string_view name, int index) {
  ui::Control& control = Usable(name, index, "double-click");
  if (control.OnDblClick) control.OnDblClick();
}

}  // namespace tolvar::dialogues::testing

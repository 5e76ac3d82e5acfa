/*
 * Turns a dialogue's plain arguments into calls on the output window, prompts, help and controls
 * passed in, and keeps no state between calls. The help calls join folder and file name first, the
 * list forms of the visibility and enabling calls go through the span forms, and both top-most
 * calls share one helper. Text that is no number is reported and replaced by a missing value,
 * while a file check that meets an error quietly counts as no match.
 */
#include "frontend/dialogues/support/frame/dialogue_services.h"

#include <fnmatch.h>

#include <cmath>

#include <QWidget>

#include <filesystem>
#include <system_error>

#include "frontend/core/link/link_interfaces.h"
#include "frontend/core/text/error_texts.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/conventions/numbers.h"
#include "platform/ui/control.h"
#include "platform/ui/form.h"
#include "platform/ui/help.h"

namespace tolvar::dialogues {
namespace {

constexpr std::string_view kEchoFont = "Arial";
constexpr int kEchoFontIncrease = 4;

void SetStaysOnTop(ui::Form& form, bool onTop) {
  QWidget* window = form.Window();
  if (!window) return;
  // Must be read before the flag changes, because afterwards the window is hidden either way. A
  // window that was not on screen yet is not shown by this call.
  const bool shown = window->isVisible();
  window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
  if (shown) window->show();  // changing the flags hides the window
}

// No separator is added: "help/" and "Dialogue.hlp" give "help/Dialogue.hlp", so the folder has to
// bring its own slash.
std::string HelpFile(std::string_view folder, std::string_view file) { return std::string(folder) + std::string(file); }

}  // namespace

void EchoToOutput(link::OutputWindow& output, std::string_view title) {
  output.AppendText("\r\n" + std::string(title) + "\r\n\r\n", std::string(kEchoFont), kEchoFontIncrease, true);
}

ui::Reply ShowMessage(ui::Prompts& prompts, std::string text, int style, std::string title) {
  return prompts.MessageBox(ui::MessageFromStyle(std::move(text), style, std::move(title)));
}

void ReportError(ui::Prompts& prompts, std::string_view context, std::string_view title, std::int32_t number,
                 std::string_view description) {
  prompts.MessageBox(ReportErrorText(number, context, description), ui::MessageButtons::Ok, ui::MessageIcon::Exclamation,
                     std::string(title));
}

void ShowDialogueHelp(ui::Help& help, std::string_view helpFolder, const ui::Form& form) {
  help.ShowContext(HelpFile(helpFolder, kDialogueHelpFile), form.HelpContextID());
}

void ShowDialogueHtmlHelp(ui::Help& help, std::string_view helpFolder, const ui::Form& form) {
  help.ShowContext(HelpFile(helpFolder, kDialogueHtmlHelpFile), form.HelpContextID());
}

void ShowDialogueHelpTopic(ui::Help& help, std::string_view helpFolder, std::int32_t contextId) {
  help.ShowContext(HelpFile(helpFolder, kDialogueHelpFile), contextId);
}

double ParseNumber(ui::Prompts& prompts, const WorksheetView& ws, std::string_view text, std::string_view what) {
  // A value that parses but is infinite or NaN is refused like any other text that is no number.
  if (const std::optional<double> value = conv::ParseNumber(text); value && std::isfinite(*value)) return *value;
  prompts.MessageBox(NotANumberIn(what), ui::MessageButtons::Ok, ui::MessageIcon::None, std::string(kProgramTitle));
  return WsGetMissingValue(ws, 0);
}

void SetControlsVisible(bool visible, std::span<ui::Control* const> controls) {
  for (ui::Control* control : controls)
    if (control) control->SetVisible(visible);
}

void SetControlsVisible(bool visible, std::initializer_list<ui::Control*> controls) {
  // The explicit span selects the other overload; passing the list on as it is would make this
  // function call itself without end.
  SetControlsVisible(visible, std::span<ui::Control* const>(controls.begin(), controls.size()));
}

void SetControlsEnabled(bool enabled, std::span<ui::Control* const> controls) {
  for (ui::Control* control : controls)
    if (control) control->SetEnabled(enabled);
}

void SetControlsEnabled(bool enabled, std::initializer_list<ui::Control*> controls) {
  SetControlsEnabled(enabled, std::span<ui::Control* const>(controls.begin(), controls.size()));
}

void SetTopMost(ui::Form& form) { SetStaysOnTop(form, true); }
void ClearTopMost(ui::Form& form) { SetStaysOnTop(form, false); }

bool FileExists(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path p(path);
  const std::string name = p.filename().string();
  if (name.find_first_of("*?") == std::string::npos) return fs::is_regular_file(p, ec);
  const fs::path folder = p.has_parent_path() ? p.parent_path() : fs::path(".");
  // An entry whose type cannot be read is passed over, since increment sets ec afresh before the
  // loop tests it. A folder that cannot be opened ends the loop at once, giving false.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec) && ::fnmatch(name.c_str(), it->path().filename().c_str(), 0) == 0) return true;
  return false;
}

}  // namespace tolvar::dialogues

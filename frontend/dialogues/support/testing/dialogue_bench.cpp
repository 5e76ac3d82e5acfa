/*
 * Implements the bench that lets a dialogue run in a test without the real program around it.
 * DialogueBench owns the recorders, scripted prompts and folders and gathers them into one
 * DialogueServices, which a test hands to its dialogue. The dialogue's calls then end up in lists
 * and counters that the test reads afterwards, while answers must be set before the step that asks
 * for them. BenchProgram answers path questions from its own folders until a test sets
 * serverPaths, and from that object afterwards.
 */
#include "frontend/dialogues/support/testing/dialogue_bench.h"

#include "frontend/tables/window/model/table_host.h"

#include <gtest/gtest.h>

#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "frontend/core/config/config_store.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/worksheet/file/worksheet_file.h"
#include "platform/system/folders.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_range.h"
#include "platform/ui/controls_text.h"
#include "platform/ui/form.h"
#include "platform/ui/forms/control_state.h"

namespace tolvar::dialogues::testing {
// Joins the pieces in order with nothing between them; fonts and sizes are left out, so compare
// `appends` to check those.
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

// Each folder string ends in "/", which ServerPathName relies on. The choosers' lambda holds
// `this` and asks at each call, so it follows a serverPaths set later.
BenchProgram::BenchProgram(ui::Prompts& prompts, std::filesystem::path folder)
    : programFolder((folder / "program").string() + "/"),
      utilityFolder((folder / "utility").string() + "/"),
      workingFolder((folder / "work").string() + "/"),
      settingsFolder((folder / "settings").string() + "/"),
      privateFolder((folder / "private").string() + "/"),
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

// With the working folder /t/work/, /t/work/a.txt becomes a.txt, while /t/workshop/a.txt stays
// whole because the prefix includes the slash.
std::string BenchProgram::ServerPathName(const std::string& path) const {
  if (serverPaths) return serverPaths->ShortPathName(path);
  const std::string full = InWorkingFolder(*this, path);
  if (full.starts_with(workingFolder)) return full.substr(workingFolder.size());
  return full;
}

std::string BenchProgram::NewPrivateFolder() const {
  return sys::NewPrivateWorkFolder(privateFolder);
}

std::string BenchProgram::SaveSettings() {
  if (settingsSaveFolder.empty()) return {};
  return config::SaveConfiguration(settings, settingsSaveFolder, programFolder);
}

// Counts the showing before looking for an answer, so a Cancel counts too.
std::string BenchProgram::PickDayNumber() {
  ++dayNumberPicks;
  if (dayNumberAnswers.empty()) return {};
  std::string answer = std::move(dayNumberAnswers.front());
  dayNumberAnswers.pop_front();
  return answer;
}

// Recorded even when nothing shows; an empty input leaves a trailing space, as in "dlg_Display ".
bool BenchProgram::ShowDialogueFor(std::string_view dialogue, const std::string& input) {
  openings.push_back(std::string(dialogue) + " " + input);
  return showDialogue && showDialogue(dialogue, input);
}

void BenchProgram::EditSizes(worksheet::SizeExchange& request) {
  // Copied before the answer runs, so the record keeps the request as asked. `cancelled` is set
  // first as well, so sizesAnswer can still turn it on.
  sizesRequests.push_back(request);
  request.cancelled = !sizesAnswer;
  if (sizesAnswer) sizesAnswer(request);
}

void BenchProgram::InstallConverter(const std::string& builtConverter) {
  const std::filesystem::path link = std::filesystem::path(programFolder) / std::string(kConverterProgram);
  // Removing an absent link is no error here; if the name is still taken, create_symlink throws.
  std::error_code ignored;
  std::filesystem::remove(link, ignored);
  std::filesystem::create_symlink(builtConverter, link);
}

DialogueBench::DialogueBench()
    : services{worksheet.View(), worksheetWindow, commands, output, prompts, help, events, "/opt/tolvar/Help/", program} {}

// A deque keeps references to earlier copies valid as more are added. Later changes to `services`
// don't reach a copy already made.
DialogueServices& DialogueBench::With(tables::TableHost& table) {
  withArea_.push_back(services);
  NameWindow(withArea_.back(), table);
  return withArea_.back();
}

DialogueServices& DialogueBench::With(tables::TableWindowMaker& windows) {
  withArea_.push_back(services);
  withArea_.back().tableWindows = &windows;
  return withArea_.back();
}

DialogueServices& DialogueBench::With(text::MacroHost& macros) {
  withArea_.push_back(services);
  withArea_.back().macros = &macros;
  return withArea_.back();
}

// FormDialogueTest calls this from SetUp, when its dialogue has already been constructed.
std::string DialogueBench::OpenWorksheet(const worksheet::Worksheet& ws, const std::string& name) {
  const std::filesystem::path path = folder_.Path() / name;
  worksheet::SaveWorksheetFile(ws, path);
  worksheet.Open(path);
  return path.string();
}

void ExpectOkRefuses(DialogueBench& bench, DialogueDriver& d, std::string_view box, std::string_view typed,
                     std::string_view message) {
  // Compared as a count, so commands sent by earlier steps don't disturb the check.
  const std::size_t sent = bench.commands.Sent().size();
  d.SetText(box, typed);
  bench.prompts.Answer(ui::Reply::Ok, std::string(message));
  d.PressOk();
  EXPECT_TRUE(d.IsOpen()) << box << " " << typed;
  EXPECT_EQ(d.Text(box), typed);
  EXPECT_EQ(bench.commands.Sent().size(), sent) << box << " " << typed;
}

}  // namespace tolvar::dialogues::testing

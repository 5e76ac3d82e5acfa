// The rule BrowseFileInto on a small form, driven through the test prompts: what each Browse
// button asks the file box (open, save or input box; title, flags, type, help), where it starts (the working folder,
// then where that button last chose a file), what a choice and a cancel leave in the text box;
// and the flag OpensWithoutWorksheet, the window tag that lets a dialogue be recalled without a
// worksheet.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QString>

#include <optional>
#include <string>
#include <string_view>

#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/model/dialogue_form.h"
#include "frontend/dialogues/support/model/file_filters.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues {
namespace {

using testing::DialogueBench;
using testing::DialogueDriver;

// The format chosen gives the saved file's extension and its entry of the filter.
BrowseType BrowseSampleFormat(const ControlValues& values) {
  constexpr std::string_view kExtensions[] = {".txt", ".dat", ".csv"};
  for (int format = 0; format < 3; ++format)
    if (values.Ticked("optFormat", format)) return {kExtensions[format], format + 1};
  return {kExtensions[0], 1};
}

constexpr FileBrowse kSampleOpenBrowse = {.title = "Text File",
                                          .filter = "Text files (*.txt)|*.txt",
                                          .extension = ".txt",
                                          .flags = kBrowseMustExist | kBrowseHideReadOnly,
                                          .helpContext = 77};
constexpr FileBrowse kSampleEmptyingBrowse = {.title = "Data File",
                                              .filter = "Data files (*.dat)|*.dat",
                                              .extension = "*",
                                              .flags = kBrowseHideReadOnly | kBrowseMustExist | kBrowseShortNames,
                                              .cancelEmpties = true};
// The input box, titled as it stands, for a file it may create.
constexpr FileBrowse kSampleInputBrowse = {.title = "Select New Worksheet",
                                           .filter = "Worksheets (*.wor)|*.wor",
                                           .extension = "wor",
                                           .flags = kBrowseCreatePrompt,
                                           .box = BrowseBox::kInput,
                                           .cancelEmpties = true};
constexpr FileBrowse kSampleSaveBrowse = {.title = "Output",
                                          .filter = "Text (*.txt)|*.txt|Data (*.dat)|*.dat|Comma (*.csv)|*.csv",
                                          .flags = kBrowseOverwritePrompt | kBrowseHideReadOnly,
                                          .box = BrowseBox::kSave,
                                          .typeOf = BrowseSampleFormat};

// clang-format off
constexpr ControlRow kBrowseSampleControls[] = {
    {.name = "txtOpen", .kind = kTextBox, .at = {120, 120, 3000, 315}},
    {.name = "cmdOpen", .kind = kCommandButton, .caption = "Browse...", .at = {3240, 120, 1200, 315}},
    {.name = "txtEmptying", .kind = kTextBox, .at = {120, 540, 3000, 315}, .value = "old.dat"},
    {.name = "cmdEmptying", .kind = kCommandButton, .caption = "Browse...", .at = {3240, 540, 1200, 315}},
    {.name = "txtSave", .kind = kTextBox, .at = {120, 960, 3000, 315}},
    {.name = "cmdSave", .kind = kCommandButton, .caption = "Browse...", .at = {3240, 960, 1200, 315}},
    {.name = "optFormat", .kind = kOptionButton, .index = 0, .caption = "Text", .at = {120, 1380, 1200, 285},
     .value = "1"},
    {.name = "optFormat", .kind = kOptionButton, .index = 1, .caption = "Data", .at = {1440, 1380, 1200, 285}},
    {.name = "optFormat", .kind = kOptionButton, .index = 2, .caption = "Comma", .at = {2760, 1380, 1200, 285}},
    {.name = "txtInput", .kind = kTextBox, .at = {120, 1800, 3000, 315}},
    {.name = "cmdInput", .kind = kCommandButton, .caption = "Browse...", .at = {3240, 1800, 1200, 315}},
};
// clang-format on

constexpr FormRule kBrowseSampleRules[] = {
    OpensWithoutWorksheet(),
    BrowseFileInto("txtOpen", "cmdOpen", kSampleOpenBrowse),
    BrowseFileInto("txtEmptying", "cmdEmptying", kSampleEmptyingBrowse),
    BrowseFileInto("txtSave", "cmdSave", kSampleSaveBrowse),
    BrowseFileInto("txtInput", "cmdInput", kSampleInputBrowse),
};
constexpr FormRule kBrowseSampleNoFlagRules[] = {BrowseFileInto("txtOpen", "cmdOpen", kSampleOpenBrowse)};

CommandOutcome BrowseSampleCommand(const CommandInputs& /*in*/) { return CommandOutcome::Send("BROWSE"); }

constinit const DialogueForm kBrowseSampleForm = {.name = "dlg_BrowseSample",
                                                  .caption = "Browse",
                                                  .size = {0, 0, 4800, 2600},
                                                  .controls = kBrowseSampleControls,
                                                  .rules = kBrowseSampleRules,
                                                  .build = BrowseSampleCommand};
constinit const DialogueForm kBrowseSampleNoFlagForm = {.name = "dlg_BrowseSampleNoFlag",
                                                        .caption = "Browse for a worksheet's file",
                                                        .size = {0, 0, 4800, 2100},
                                                        .controls = kBrowseSampleControls,
                                                        .rules = kBrowseSampleNoFlagRules,
                                                        .build = BrowseSampleCommand};

// One press of a Browse button, in turn on one dialogue: the file box's answer, what it was
// asked and what the text box then reads.
struct BrowseSampleStep {
  std::string_view button;
  int format = 0;                           // the option chosen before the press
  std::optional<std::string_view> answer;  // none: Cancel
  // The box asked: its title (of the open or the save box), flags, extension and filter entry,
  // and the folder it starts in ("": the working folder).
  std::string_view title;
  std::uint32_t flags = 0;
  std::string_view extension;
  int filterIndex = 1;
  std::string_view startsIn;
  std::string_view box;
  std::string_view boxText;
};

constexpr std::uint32_t kOpenFlags = ui::kFileMustExist | ui::kFileHideReadOnly;
constexpr std::uint32_t kEmptyingFlags = ui::kFileHideReadOnly | ui::kFileMustExist | 0x40000;
constexpr std::uint32_t kSaveFlags = ui::kFileOverwritePrompt | ui::kFileHideReadOnly;
constexpr std::uint32_t kInputFlags = ui::kFileCreatePrompt | ui::kFileHideReadOnly;
constexpr std::nullopt_t kCancel = std::nullopt;

// clang-format off
const BrowseSampleStep kBrowseSampleSteps[] = {
    // A choice fills the box; the next Browse of that button starts in its folder; a cancel
    // leaves the box as it was and the folder remembered.
    {"cmdOpen", 0, "/data/a/one.txt", "Open Text File", kOpenFlags, ".txt", 1, "", "txtOpen", "/data/a/one.txt"},
    {"cmdOpen", 0, kCancel, "Open Text File", kOpenFlags, ".txt", 1, "/data/a/", "txtOpen", "/data/a/one.txt"},
    {"cmdOpen", 0, "/data/år/två.txt", "Open Text File", kOpenFlags, ".txt", 1, "/data/a/", "txtOpen", "/data/år/två.txt"},
    // Each button has its own folder; this one's cancel empties its box, and forgets no folder.
    {"cmdEmptying", 0, kCancel, "Open Data File", kEmptyingFlags, "*", 1, "", "txtEmptying", ""},
    {"cmdEmptying", 0, "/data/b/two.dat", "Open Data File", kEmptyingFlags, "*", 1, "", "txtEmptying", "/data/b/two.dat"},
    {"cmdEmptying", 0, kCancel, "Open Data File", kEmptyingFlags, "*", 1, "/data/b/", "txtEmptying", ""},
    {"cmdEmptying", 0, kCancel, "Open Data File", kEmptyingFlags, "*", 1, "/data/b/", "txtEmptying", ""},
    {"cmdOpen", 0, kCancel, "Open Text File", kOpenFlags, ".txt", 1, "/data/år/", "txtOpen", "/data/år/två.txt"},
    // The save box, whose extension and filter entry follow the format chosen at each press.
    {"cmdSave", 2, "/out/x.csv", "Save Output", kSaveFlags, ".csv", 3, "", "txtSave", "/out/x.csv"},
    {"cmdSave", 1, "/out/y.dat", "Save Output", kSaveFlags, ".dat", 2, "/out/", "txtSave", "/out/y.dat"},
    {"cmdSave", 0, kCancel, "Save Output", kSaveFlags, ".txt", 1, "/out/", "txtSave", "/out/y.dat"},
    // The input box: its title as it stands, its read-only box hidden.
    {"cmdInput", 0, "/new/sum.wor", "Select New Worksheet", kInputFlags, "wor", 1, "", "txtInput", "/new/sum.wor"},
    {"cmdInput", 0, kCancel, "Select New Worksheet", kInputFlags, "wor", 1, "/new/", "txtInput", ""},
};
// clang-format on

TEST(FileBrowse, EachPressAsksItsBoxStartsWhereItsButtonLastChoseAndFillsItsTextBox) {
  DialogueBench bench;
  Dialogue dialogue(kBrowseSampleForm, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  const std::string working = bench.program.WorkingFolder();
  for (std::size_t at = 0; at < std::size(kBrowseSampleSteps); ++at) {
    const BrowseSampleStep& step = kBrowseSampleSteps[at];
    SCOPED_TRACE("step " + std::to_string(at) + ": " + std::string(step.button));
    d.Tick("optFormat", step.format);
    bench.prompts.AnswerFile(step.answer ? std::optional<std::string>(*step.answer) : std::nullopt, step.format + 1);
    d.Click(step.button);
    ASSERT_EQ(bench.prompts.Questions().size(), at + 1);
    const ui::FileRequest& asked = bench.prompts.Questions().back().file;
    EXPECT_EQ(asked.mode, step.title.starts_with("Save") ? ui::FileMode::Save : ui::FileMode::Open);
    EXPECT_EQ(asked.title, step.title);
    EXPECT_EQ(asked.flags, step.flags);
    EXPECT_EQ(asked.defaultExtension, step.extension);
    EXPECT_EQ(asked.filterIndex, step.filterIndex);
    EXPECT_EQ(asked.initialFolder, step.startsIn.empty() ? working : std::string(step.startsIn));
    EXPECT_EQ(d.Text(step.box), step.boxText);
  }

  // The filter as given, completed by the chooser; the help context goes with the box.
  const ui::FileRequest& first = bench.prompts.Questions().front().file;
  EXPECT_THAT(first.filter, ::testing::StartsWith("Text files (*.txt)|*.txt|"));
  EXPECT_EQ(first.helpContextId, 77);
  // The input box's filter is joined by the graphs pair, as every input box's.
  const ui::FileRequest& input = bench.prompts.Questions().back().file;
  EXPECT_THAT(input.filter, ::testing::StartsWith("Worksheets (*.wor)|*.wor|"));
  EXPECT_THAT(input.filter, ::testing::HasSubstr(std::string(kGraphFilesFilter)));
  d.PressCancel();
}

TEST(FileBrowse, TheCaretFollowsTheChosenPathAndTheFoldersLastTheRun) {
  DialogueBench bench;
  Dialogue dialogue(kBrowseSampleForm, bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  const std::string chosen = "/data/år/två.txt";
  bench.prompts.AnswerFile(chosen);
  d.Click("cmdOpen");
  const auto& box = static_cast<ui::TextBox&>(d.Control("txtOpen"));
  EXPECT_EQ(box.SelStart(), QString::fromStdString(chosen).size()) << "after the last character";
  EXPECT_EQ(box.SelLength(), 0);
  d.PressCancel();

  // Closed and opened again, the dialogue (alive for the run) starts where it last chose.
  d.Open();
  bench.prompts.AnswerFile(std::nullopt);
  d.Click("cmdOpen");
  EXPECT_EQ(bench.prompts.Questions().back().file.initialFolder, "/data/år/");
  d.PressCancel();
}

TEST(FileBrowse, OnlyADialogueThatOpensWithoutWorksheetCarriesItsTag) {
  DialogueBench bench;
  Dialogue recallable(kBrowseSampleForm, bench.services);
  Dialogue needsWorksheet(kBrowseSampleNoFlagForm, bench.services);
  EXPECT_EQ(recallable.Tag(), "NoWorksheet");
  EXPECT_EQ(needsWorksheet.Tag(), "");
  // The last-dialogues list keeps the tag, which lets Edit > Recall open it without a worksheet.
  for (Dialogue* dialogue : {&recallable, &needsWorksheet}) {
    DialogueDriver d(*dialogue);
    d.Open();
    d.PressOk();
  }
  const auto& entries = bench.events.list.Entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].caption, "Browse for a worksheet's file");
  EXPECT_EQ(entries[0].tag, "");
  EXPECT_EQ(entries[1].tag, "NoWorksheet");
}

}  // namespace
}  // namespace tolvar::dialogues

// The Export dialogue driven by the names of its controls, with the real converter in the
// bench's program folder: a worksheet written as .csv and as .xls is read back by pandas and
// xlrd (Debian's python3) and compared with the worksheet; a failed export shows the
// converter's words and sends no note.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "frontend/dialogues/data/export/dlg_export.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "platform/ui/testing/qt_application.h"

namespace tolvar::dialogues::data {
namespace {

namespace fs = std::filesystem;
using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr const char* kPython = "/usr/bin/python3";

// Reads an exported file back with pandas (text) or xlrd (Excel): one line per column,
// "name=v1,v2,..." with NA for a missing value.
constexpr const char* kReadBack = R"PY(
import sys
path = sys.argv[1]
if path.endswith('.xls'):
    import xlrd
    sheet = xlrd.open_workbook(path).sheet_by_index(0)
    columns = [(str(sheet.cell_value(0, c)), [sheet.cell_value(r, c) for r in range(1, sheet.nrows)]) for c in range(sheet.ncols)]
else:
    import pandas
    frame = pandas.read_csv(path, skipinitialspace=True, na_values=['*'])
    columns = [(str(c), list(frame[c])) for c in frame.columns]
def text(v):
    try:
        f = float(v)
    except (TypeError, ValueError):
        return 'NA'
    return 'NA' if f != f else repr(f)
for name, values in columns:
    print(name.strip() + '=' + ','.join(text(v) for v in values))
)PY";

// Runs the script through the shell and returns what it printed, one element per line without its
// line ending. Standard error is merged in, so a Python traceback shows up in the failed
// comparison.
std::vector<std::string> ReadBack(const fs::path& folder, const std::string& file) {
  const fs::path script = folder / "read_back.py";
  // The stream is a temporary, destroyed at the end of this statement, so the script is flushed
  // and closed before Python opens it.
  std::ofstream(script) << kReadBack;
  // The single quotes keep the shell from splitting a name such as "rain; out:1.csv" at its blank
  // or ";".
  const std::string command = std::string(kPython) + " '" + script.string() + "' '" + file + "' 2>&1";
  // pclose as the deleter closes the pipe and waits for Python on return. A unique_ptr does not
  // call its deleter on null, so a failed popen simply gives no lines.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::vector<std::string> lines;
  // fgets takes at most 4095 characters at a time, so a longer line would arrive as two elements;
  // the short columns here stay far below that.
  char buffer[4096];
  while (pipe && fgets(buffer, sizeof buffer, pipe.get())) {
    std::string line(buffer);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// Two columns of four rows. The -9999 in Height is the missing value, which the tests expect back
// as NA; the other numbers are exact in binary, so their text can be compared directly.
worksheet::Worksheet RainSample() {
  worksheet::Worksheet ws = dialogues::testing::WorksheetWithColumns({{"Height", 4}, {"Yield", 4}});
  ws.columns[0].values = {1.5, 2.25, -9999, 4};
  ws.columns[1].values = {10, 0.125, 30, -7};
  return ws;
}

class ExportDialogueTest : public ::testing::Test {
 protected:
  // The worksheet is opened before a test creates its dialogue, so that there is a current
  // worksheet to propose when the dialogue opens.
  void SetUp() override {
    bench.program.InstallConverter(SHEETMILL_PATH);
    worksheetPath = bench.OpenWorksheet(RainSample(), "rain.wor");
  }
  DialogueBench bench;
  std::string worksheetPath;
};

// One dialogue object exports twice, so the second opening also shows that the boxes keep their
// text. Both formats must give back the same RainSample.
TEST_F(ExportDialogueTest, WorksheetToCsvAndXls) {
  dlg_Export dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Export");
  EXPECT_EQ(dialogue.Tag(), "NoWorksheet");
  EXPECT_EQ(d.Text("txtWorksheet"), worksheetPath);  // the current worksheet
  EXPECT_FALSE(d.Usable("cmdOkay"));
  // The blank, ";" and ":" must come through the converter's argument, the note and the file's
  // name unchanged.
  d.SetText("txtExport", "rain; out:1.csv");
  d.SaveScreenshot("dlg_Export");
  d.PressOk();
  ASSERT_FALSE(d.IsOpen());
  const std::string csv = bench.program.workingFolder + "rain; out:1.csv";
  // The note is the only command sent. It names the worksheet by its file name alone but the
  // export by its full path, although the name was typed without a folder.
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("NOTe \"rain.wor\" exported to \"" + csv + "\""));
  EXPECT_THAT(bench.output.appends, IsEmpty());
  // The script prints NaN and whatever is no number as NA, and the rest through repr of a float,
  // hence "4.0" for 4.
  EXPECT_THAT(ReadBack(bench.Folder(), csv), ElementsAre("Height=1.5,2.25,NA,4.0", "Yield=10.0,0.125,30.0,-7.0"));

  // Cleared so that the next ElementsAre sees the second export's note alone.
  bench.commands.Clear();
  d.Open();
  EXPECT_EQ(d.Text("txtExport"), "rain; out:1.csv");  // the last export's names come back
  d.SetText("txtExport", "rain.xls");
  d.PressOk();
  ASSERT_FALSE(d.IsOpen());
  const std::string xls = bench.program.workingFolder + "rain.xls";
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("NOTe \"rain.wor\" exported to \"" + xls + "\""));
  EXPECT_THAT(ReadBack(bench.Folder(), xls), ElementsAre("Height=1.5,2.25,NA,4.0", "Yield=10.0,0.125,30.0,-7.0"));
}

// Four failures in turn on one dialogue: a missing worksheet, a damaged one, a cancelled wait and
// an absent converter. Each time the dialogue must stay open, since CarryOut returns false. The
// reply to a box is set up before PressOk, because the box appears while OK is being carried out.
TEST_F(ExportDialogueTest, FailuresShowTheConvertersWordsAndSendNothing) {
  dlg_Export dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  d.SetText("txtWorksheet", "missing.wor");
  d.SetText("txtExport", "out.csv");
  bench.prompts.Answer(ui::Reply::Ok, "Error when exporting: Input file not found\r\nError: Input File");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());

  // A damaged worksheet: the reader fails (exit code 5).
  const fs::path damaged = bench.Folder() / "damaged.wor";
  std::ofstream(damaged, std::ios::binary) << "@\r junk junk";
  d.SetText("txtWorksheet", damaged.string());
  bench.prompts.Answer(ui::Reply::Ok, "Error when exporting: No valid data within file\r\n");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  // The box goes on after the lead and the general message given to Answer; this checks that the
  // reader's own words are in it too.
  EXPECT_THAT(bench.prompts.Questions().back().text, HasSubstr("Cannot read TOLVAR worksheet"));
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  EXPECT_FALSE(fs::exists(bench.program.workingFolder + "out.csv"));

  // A cancelled wait: no note, no file.
  d.SetText("txtWorksheet", worksheetPath);
  // The worksheet is a good one again, so only the cancelled wait can stop this export.
  bench.prompts.CancelWait();
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  EXPECT_FALSE(fs::exists(bench.program.workingFolder + "out.csv"));
  d.PressCancel();

  // With the program gone, FindConverter returns an empty path and CarryOut shows its message
  // before any converter is started.
  fs::remove(fs::path(bench.program.programFolder) / "Sheetmill");
  d.Open();
  d.SetText("txtExport", "out.csv");
  bench.prompts.Answer(ui::Reply::Ok, "Sheetmill program cannot be found");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  d.PressCancel();
}

// The two buttons are used alternately, so a folder memory shared between them would show up as a
// wrong starting folder in the second round.
TEST_F(ExportDialogueTest, BrowseButtonsRememberTheirFolders) {
  dlg_Export dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  bench.prompts.AnswerFile("/w/sheets/a.wor");
  d.Click("cmdBrowseWorksheet");
  bench.prompts.AnswerFile("/out/x.txt");
  d.Click("cmdBrowseExport");
  EXPECT_EQ(d.Text("txtWorksheet"), "/w/sheets/a.wor");
  EXPECT_EQ(d.Text("txtExport"), "/out/x.txt");
  bench.prompts.AnswerFile(std::nullopt);  // cancelled: the text stays
  d.Click("cmdBrowseWorksheet");
  bench.prompts.AnswerFile(std::nullopt);
  d.Click("cmdBrowseExport");
  EXPECT_EQ(d.Text("txtWorksheet"), "/w/sheets/a.wor");
  EXPECT_EQ(d.Text("txtExport"), "/out/x.txt");

  const auto& q = bench.prompts.Questions();
  // An assertion rather than an expectation: it ends the test before the indexing below could run
  // past a shorter list.
  ASSERT_EQ(q.size(), 4u);
  EXPECT_EQ(q[0].file.title, "Open Select Worksheet for Export");
  // The comparison demands every bit of the mask and allows other flags besides.
  EXPECT_EQ(q[0].file.flags & 0x41004u, 0x41004u);
  // Nothing has been chosen yet, so the first chooser starts in the working folder.
  EXPECT_EQ(q[0].file.initialFolder, bench.program.workingFolder);
  EXPECT_EQ(q[1].file.title, "Open Select Export File");
  EXPECT_THAT(q[1].file.filter, HasSubstr("ASCII Text File (*.txt)|*.txt|Excel 5 (*.xls)|*.xls|Morvask Spreadsheet (*.mvs)|*.mvs|Morvask Command File (*.mvc)|*.mvc"));
  // Questions 2 and 3 are the second round, which starts in the folders of the files chosen in the
  // first.
  EXPECT_EQ(q[2].file.initialFolder, "/w/sheets/");
  EXPECT_EQ(q[3].file.initialFolder, "/out/");
  d.PressCancel();
}

}  // namespace
}  // namespace tolvar::dialogues::data

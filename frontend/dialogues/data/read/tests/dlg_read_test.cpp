// The Import ASCII dialogue driven by the names of its controls: the proposed target columns,
// the two kinds of file, the option boxes and their frames, Browse, the worked example through
// OK, and its values at the next opening.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "frontend/dialogues/data/read/read_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/data/read/tests/worked_example.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_range.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::data {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;

// X1-X4 hold data (X2 named Height), X5-X10 are empty; L2 holds labels.
worksheet::Worksheet ReadSample() {
  // Each pair is a column's name and its number of values, and the position gives the column
  // number. The six pairs with 0 are the free columns, so 6 is the largest number of fields that
  // still gets a proposal.
  worksheet::Worksheet ws = dialogues::testing::WorksheetWithColumns(
      {{"", 6}, {"Height", 6}, {"", 3}, {"", 3}, {"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0}});
  // The index counts from 0, so this is L2. The other label columns stay without labels, which is
  // why CboTexts offers L2 alone.
  ws.labelColumns[1].labels = {"yes", "no"};
  return ws;
}

// Reads the entries of a list box or combo box in order. The cast is unchecked, so the caller must
// name the control's real type as List.
template <class List>
std::vector<std::string> Items(DialogueDriver& d, std::string_view name) {
  auto& list = static_cast<List&>(d.Control(name));
  std::vector<std::string> items;
  for (int i = 0; i < list.ListCount(); ++i) items.push_back(list.List(i));
  return items;
}

// The order of the members matters: the dialogue takes the bench's services and the driver takes
// the dialogue, so each must be built after the one it uses and destroyed before it. SetUp opens
// the worksheet before the dialogue, because the lists and the proposed targets come from its
// columns.
class ReadDialogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bench.OpenWorksheet(ReadSample(), "rain.wor");
    d.Open();
  }
  // A successful OK has already closed the dialogue, so only one that a test leaves open is
  // cancelled.
  void TearDown() override {
    if (d.IsOpen()) d.PressCancel();
  }

  // A text file in the bench's working folder.
  std::string TextFile(const std::string& name) {
    // The name is appended directly, which relies on the folder's text ending in a separator.
    const std::string path = bench.program.WorkingFolder() + name;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the dialogue gets its path.
    std::ofstream(path) << "1 2 3\n";
    return path;
  }

  DialogueBench bench;
  Dialogue dialogue{kReadForm, bench.services};
  DialogueDriver d{dialogue};
};

TEST_F(ReadDialogueTest, OpensWithItsListsAndFiveProposedColumns) {
  EXPECT_EQ(dialogue.Caption(), "Import data from an ASCII file into the current worksheet");
  EXPECT_THAT(Items<ui::ListBox>(d, "lstInto"), ElementsAre("X5", "X6", "X7", "X8", "X9", "X10"));
  // The empty columns X5-X10 are missing because these combo boxes are filled with withData set; a
  // named column shows its name in brackets.
  for (const char* combo : {"CboFields", "cboStarts", "CboLengths", "cboNumbers"})
    EXPECT_THAT(Items<ui::ComboBox>(d, combo), ElementsAre("X1", "X2(Height)", "X3", "X4")) << combo;
  EXPECT_THAT(Items<ui::ComboBox>(d, "CboTexts"), ElementsAre("L2"));

  EXPECT_EQ(d.Text("OptType", 0), "1");
  EXPECT_EQ(d.Text("txtColumns"), "5");
  // Nothing has been typed yet: the proposal comes from the initial "5" in txtColumns, counted
  // from the first free column.
  EXPECT_EQ(d.Text("txtInto"), "X5-X9");
  EXPECT_EQ(d.Text("TxtOmit", 0), "0");
  EXPECT_EQ(d.Text("txtLines"), "1");
  for (const char* frame : {"FraOmit", "FraLines", "FraFields", "FraFixed", "FraRecode"}) EXPECT_FALSE(d.Usable(frame)) << frame;

  // OK waits for a file and target columns; blanks alone are neither.
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.SetText("txtImportFile", "  ");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.SetText("txtImportFile", "survey.txt");
  EXPECT_TRUE(d.Usable("cmdOkay"));
  d.SetText("txtInto", " ");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.SetText("txtInto", "");
  // Picked columns are written one by one with commas, even neighbours, unlike the compressed list
  // of a proposal.
  d.Select("lstInto", {"X7", "X8"});
  d.Click("cmdInto");
  EXPECT_EQ(d.Text("txtInto"), "X7, X8");
  EXPECT_TRUE(d.Usable("cmdOkay"));
}

TEST_F(ReadDialogueTest, TheNumberOfFieldsProposesTheFirstFreeColumns) {
  d.SetText("txtColumns", "3");
  EXPECT_EQ(d.Text("txtInto"), "X5-X7");
  // The arrows step from the number typed, within 1 to 127.
  auto& arrows = static_cast<ui::UpDown&>(d.Control("UpDown2"));
  EXPECT_EQ(arrows.Min(), 1);
  EXPECT_EQ(arrows.Max(), 127);
  // The arrows change the text of their buddy box, and that change must bring a new proposal just
  // as typing does.
  arrows.Step(+1);
  EXPECT_EQ(d.Text("txtColumns"), "4");
  EXPECT_EQ(d.Text("txtInto"), "X5-X8");
  d.SetText("txtColumns", "1");
  // Already at the minimum of 1, so the step down changes nothing.
  arrows.Step(-1);
  EXPECT_EQ(d.Text("txtColumns"), "1");
  // More than the free columns, or a number beyond any worksheet, proposes none.
  d.SetText("txtImportFile", "survey.txt");
  // With six free columns, 7 is the first number too many; 99999999999 does not fit in 32 bits,
  // and 0 and -3 lie below 1. The file name was entered before the loop, so the empty targets
  // alone keep OK disabled.
  for (const char* tooMany : {"7", "40000", "99999999999", "0", "-3"}) {
    d.SetText("txtColumns", tooMany);
    EXPECT_EQ(d.Text("txtInto"), "") << tooMany;
    EXPECT_FALSE(d.Usable("cmdOkay")) << tooMany;
  }
  d.SetText("txtColumns", "6");
  EXPECT_EQ(d.Text("txtInto"), "X5-X10");
  EXPECT_EQ(static_cast<ui::UpDown&>(d.Control("UpDown3")).Max(), 1000);
  EXPECT_EQ(static_cast<ui::UpDown&>(d.Control("UpDown1")).Max(), 10000);
}

TEST_F(ReadDialogueTest, ASingleColumnHasNoOptionsButOmittingLines) {
  // Two boxes are ticked first so that the switch to a single column has something to untick and a
  // frame to hide.
  d.Tick("chkLines");
  d.Tick("ChkFixed");
  EXPECT_TRUE(d.Usable("FraFixed"));
  d.Tick("OptType", 1);
  EXPECT_EQ(d.Text("txtColumns"), "1");
  EXPECT_FALSE(d.Usable("txtColumns"));
  EXPECT_TRUE(static_cast<ui::TextBox&>(d.Control("txtColumns")).Locked());
  EXPECT_FALSE(d.Usable("UpDown2"));
  EXPECT_EQ(d.Text("txtInto"), "X5");
  for (const char* box : {"chkLines", "ChkFields", "ChkFixed", "ChkRecode"}) {
    EXPECT_FALSE(d.Usable(box)) << box;
    EXPECT_EQ(d.Text(box), "0") << box;
  }
  EXPECT_FALSE(d.Usable("FraFixed"));
  EXPECT_FALSE(d.Usable("FraLines"));
  EXPECT_TRUE(d.Usable("ChkOmit"));

  // Back to data columns: the boxes are offered again, unticked as the single column left them.
  d.Tick("OptType", 0);
  EXPECT_TRUE(d.Usable("txtColumns"));
  EXPECT_FALSE(static_cast<ui::TextBox&>(d.Control("txtColumns")).Locked());
  EXPECT_TRUE(d.Usable("UpDown2"));
  for (const char* box : {"chkLines", "ChkFields", "ChkFixed", "ChkRecode"}) {
    EXPECT_TRUE(d.Usable(box)) << box;
    EXPECT_EQ(d.Text(box), "0") << box;
  }
}

TEST_F(ReadDialogueTest, BoxesShowTheirFramesAndFieldsExcludeFixedFormat) {
  const std::vector<std::pair<const char*, const char*>> frames = {
      {"ChkOmit", "FraOmit"}, {"chkLines", "FraLines"}, {"ChkFields", "FraFields"}, {"ChkFixed", "FraFixed"},
      {"ChkRecode", "FraRecode"}};
  for (const auto& [box, frame] : frames) {
    d.Tick(box);
    EXPECT_TRUE(d.Usable(frame)) << frame;
    d.Untick(box);
    EXPECT_FALSE(d.Usable(frame)) << frame;
  }

  d.Tick("ChkFields");
  d.Tick("ChkFixed");
  EXPECT_EQ(d.Text("ChkFields"), "0");
  EXPECT_FALSE(d.Usable("FraFields"));
  EXPECT_TRUE(d.Usable("FraFixed"));
  // The exclusion has to work in both directions, so the box that was just unticked by the other
  // is now ticked again.
  d.Tick("ChkFields");
  EXPECT_EQ(d.Text("ChkFixed"), "0");
  EXPECT_FALSE(d.Usable("FraFixed"));
  d.SetText("txtFields", "1 3 5");
  d.Choose("CboFields", "X2(Height)");
  d.SaveScreenshot("dlg_Read_fields");

  // Recoding: "Keep label column" only for typed codes, the values only for "Specified".
  d.Tick("ChkRecode");
  EXPECT_FALSE(d.Usable("ChkKeepLabel"));
  d.SetText("txtTexts", "yes no");
  EXPECT_TRUE(d.Usable("ChkKeepLabel"));
  // Blanks do not count as typed codes, so the offer to keep the label column goes away again.
  d.SetText("txtTexts", "  ");
  EXPECT_FALSE(d.Usable("ChkKeepLabel"));
  for (const char* hidden : {"LblInto", "txtNumbers", "cboNumbers"}) EXPECT_FALSE(d.Usable(hidden)) << hidden;
  EXPECT_FALSE(d.Usable("lblOr", 3));
  d.Tick("OptRecode", 1);
  for (const char* shown : {"LblInto", "txtNumbers", "cboNumbers"}) EXPECT_TRUE(d.Usable(shown)) << shown;
  EXPECT_TRUE(d.Usable("lblOr", 3));
  d.Tick("OptRecode", 0);
  EXPECT_FALSE(d.Usable("txtNumbers"));
}

TEST_F(ReadDialogueTest, BrowseFillsTheFileAndRemembersItsFolder) {
  const std::string chosen = TextFile("survey.txt");
  const std::string chosenFolder = bench.program.WorkingFolder();
  // The answer has to be queued before the click, because the click asks for the file at once.
  bench.prompts.AnswerFile(chosen);
  d.Click("cmdBrowseImport");
  EXPECT_EQ(d.Text("txtImportFile"), chosen);
  const ui::FileRequest& first = bench.prompts.Questions().at(0).file;
  EXPECT_EQ(first.title, "Open Select ASCII File for Import");
  // The sum of three single bits, 4 + 4096 + 262144, one for each flag set in kTextFileBrowse.
  EXPECT_EQ(first.flags, 266244u);
  EXPECT_EQ(first.initialFolder, bench.program.WorkingFolder());
  EXPECT_EQ(first.defaultExtension, "*");
  EXPECT_EQ(first.filterIndex, 1);
  EXPECT_THAT(first.filter, ::testing::StartsWith(
                                "All Files (*.*)|*.*|Data files (*.dat)|*.dat|Comma separated files (*.csv)|*.csv|"
                                "Output files (*.out)|*.out|Rich Text Format (*.rtf)|*.rtf|Text files (*.txt)|*.txt|"
                                "Macro files (*.tlv)|*.tlv"));
  EXPECT_TRUE(d.Usable("cmdOkay"));

  // The next Browse starts in that folder; cancelling empties the field and OK waits again.
  const std::string elsewhere = (bench.Folder() / "other").string() + "/";
  std::filesystem::create_directories(elsewhere);
  // The working folder is moved away so that the next check can tell the remembered folder from
  // the current one.
  bench.program.workingFolder = elsewhere;
  bench.prompts.AnswerFile(std::nullopt);
  d.Click("cmdBrowseImport");
  EXPECT_EQ(bench.prompts.Questions().at(1).file.initialFolder, chosenFolder);
  EXPECT_EQ(d.Text("txtImportFile"), "");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  // The cancel forgot no folder.
  bench.prompts.AnswerFile(std::nullopt);
  d.Click("cmdBrowseImport");
  EXPECT_EQ(bench.prompts.Questions().at(2).file.initialFolder, chosenFolder);
}

TEST_F(ReadDialogueTest, WorkedExampleThroughOkAndBackAtTheNextOpening) {
  const std::string file = TextFile("survey.txt");
  testing::EnterReadWorkedExample(d, file);
  d.Tick("chkLines");
  d.Tick("ChkRecode");
  d.Tick("OptRecode", 1);
  d.SetText("txtTexts", "yes no");
  d.Tick("ChkKeepLabel");
  d.SetText("txtNumbers", "1 0");
  d.SaveScreenshot("dlg_Read");
  // Unticking takes these options out of the command but leaves what was typed in their frames;
  // the recode texts are expected back at the next opening although their frame is hidden.
  d.Untick("chkLines");
  d.Untick("ChkRecode");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  // The targets take X5-X7, so the typed starts and lengths go into the next free columns, X8 and
  // X9, and the last line removes just those two.
  EXPECT_THAT(bench.commands.Sent(),
              ElementsAre("ent X8;data 1 8 15\r\nent X9;data 6 6 6\r\nread X5-X7;omit 2;fixed X8 X9;file @survey.txt\r\n"
                          "rem X8X9\r\n"));
  EXPECT_EQ(bench.output.Text(), "");  // no heading
  EXPECT_THAT(bench.events.Captions(), ElementsAre("Import data from an ASCII file into the current worksheet"));

  // The next opening on the same worksheet: every entry but the targets, which are proposed anew.
  d.Open();
  EXPECT_EQ(d.Text("txtImportFile"), file);
  EXPECT_EQ(d.Text("txtColumns"), "3");
  EXPECT_EQ(d.Text("txtInto"), "X5-X7");
  EXPECT_TRUE(d.Usable("FraOmit"));
  EXPECT_EQ(d.Text("TxtOmit", 0), "2");
  EXPECT_TRUE(d.Usable("FraFixed"));
  EXPECT_EQ(d.Text("TxtStarts"), "1 8 15");
  EXPECT_EQ(d.Text("TxtLengths"), "6 6 6");
  EXPECT_FALSE(d.Usable("FraRecode"));
  EXPECT_EQ(d.Text("txtTexts"), "yes no");
  EXPECT_EQ(d.Text("OptRecode", 1), "1");
  EXPECT_TRUE(d.Usable("cmdOkay"));
  d.PressOk();
  ASSERT_EQ(bench.commands.Sent().size(), 2u);
  // The bench only records the command, so X5-X10 are still free and the same entries must give
  // the same text, temporary columns included.
  EXPECT_EQ(bench.commands.Sent()[1], bench.commands.Sent()[0]);
}

TEST_F(ReadDialogueTest, ASingleColumnComesBackAsASingleColumn) {
  d.SetText("txtImportFile", TextFile("one.txt"));
  d.Tick("OptType", 1);
  d.Tick("ChkOmit");
  d.SetText("TxtOmit", "HEADER", 1);
  d.PressOk();
  // Only the text box, index 1, was filled, so the text appears in quotes in place of a number of
  // lines. No list was typed, hence no temporary column and no "rem" line.
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("ent X5;omit \"HEADER\";file @one.txt\r\n"));
  d.Open();
  EXPECT_THAT(Items<ui::ListBox>(d, "lstInto"), ElementsAre("X5", "X6", "X7", "X8", "X9", "X10"));  // filled once
  EXPECT_EQ(d.Text("OptType", 1), "1");
  EXPECT_EQ(d.Text("txtColumns"), "1");
  EXPECT_FALSE(d.Usable("txtColumns"));
  EXPECT_FALSE(d.Usable("ChkFixed"));
  EXPECT_EQ(d.Text("txtInto"), "X5");
  EXPECT_EQ(d.Text("TxtOmit", 1), "HEADER");
}

TEST_F(ReadDialogueTest, ARefusalIsAPlainBoxAndKeepsEveryEntry) {
  d.SetText("txtImportFile", TextFile("survey.txt"));
  d.SetText("txtColumns", "3");
  d.Tick("ChkFixed");
  d.SetText("TxtStarts", "1 8");
  // Two starting positions against three target columns is the mismatch that gets refused. The
  // reply is queued together with a piece of the message expected in the box.
  bench.prompts.Answer(ui::Reply::Ok, "The number of items in the Fixed format option");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  const auto& box = bench.prompts.Questions().at(0);
  EXPECT_EQ(box.title, "Tolvar");
  EXPECT_EQ(box.buttons, ui::MessageButtons::Ok);
  EXPECT_EQ(d.Text("TxtStarts"), "1 8");
  EXPECT_EQ(d.Text("txtInto"), "X5-X7");

  // A typed text that would start another command is refused the same way.
  d.SetText("TxtStarts", "1 8 15:REMove X1");
  bench.prompts.Answer(ui::Reply::Ok, "The starting positions cannot contain");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());

  d.SetText("TxtStarts", "1 8 15");
  d.PressOk();
  // The same open dialogue recovers once the entry is corrected. The lengths were left empty, so
  // only X8 is taken, and "fixed" names that single column.
  EXPECT_THAT(bench.commands.Sent(),
              ElementsAre("ent X8;data 1 8 15\r\nread X5-X7;fixed X8;file @survey.txt\r\nrem X8\r\n"));
}

}  // namespace
}  // namespace tolvar::dialogues::data

// The Import dialogue driven by the names of its controls, with the real converter in the
// bench's program folder: a text file and a workbook's second sheet become worksheet files
// that hold the file's columns; a broken file, a cancelled wait and the checks leave
// importFilePath empty and send nothing; a cancelled write in place gives the old worksheet back,
// a cancelled write beside leaves nothing beside the file (a link's target), and a cancel that
// comes once the converter has finished keeps its output and says so.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QProcess>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <utility>

#include "frontend/dialogues/data/import/dlg_import.h"
#include "frontend/dialogues/data/import/import_command.h"
#include "frontend/dialogues/support/tests/sample_worksheets.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/worksheet/file/worksheet_file.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/testing/qt_application.h"
#include "testing/files.h"
#include "testing/temporary_folder.h"

namespace tolvar::dialogues::data {
namespace {

namespace fs = std::filesystem;
using dialogues::testing::DialogueBench;
using dialogues::testing::DialogueDriver;
using ui::test::ScriptedPrompts;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

const fs::path kWorkbook = fs::path(TOLVAR_SOURCE_DIR) / "converter/formats/excel/tests/testdata/gnumeric_biff5.xls";

std::vector<std::string> Items(DialogueDriver& d, std::string_view name) {
  auto& box = static_cast<ui::ComboBox&>(d.Control(name));
  std::vector<std::string> items;
  for (int i = 0; i < box.ListCount(); ++i) items.push_back(box.List(i));
  return items;
}

std::size_t Waits(const ScriptedPrompts& prompts) {
  std::size_t n = 0;
  for (const auto& q : prompts.Questions()) n += q.kind == ScriptedPrompts::Kind::Wait;
  return n;
}

class ImportDialogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bench.program.InstallConverter(SHEETMILL_PATH);
    data = bench.Folder() / "data";
    fs::create_directories(data);
  }
  // Puts a file to import into the bench's data folder and hands it to the dialogue.
  std::string Offer(const std::string& name, const std::string& bytes) {
    const fs::path path = data / name;
    std::ofstream(path, std::ios::binary) << bytes;
    bench.program.exchange.importFilePath = path.string();
    return path.string();
  }
  std::string OfferWorkbook(const std::string& name) {
    const fs::path path = data / name;
    fs::copy_file(kWorkbook, path);
    bench.program.exchange.importFilePath = path.string();
    return path.string();
  }
  std::vector<std::string> FilesInWork() const { return FilesIn(bench.program.workingFolder); }
  static std::vector<std::string> FilesIn(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder, ignored)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  // The converter's temporary folders of its runs, in the private temporary folder.
  std::vector<fs::path> RunFolders() const {
    std::vector<fs::path> folders;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(bench.program.privateFolder, ignored)) folders.push_back(entry.path());
    return folders;
  }
  // A cancelled import: every question scripted was asked (a row left behind would answer the
  // next row's), the dialogue stays, nothing is imported and nothing sent.
  void ExpectCancelled(DialogueDriver& d) {
    ASSERT_EQ(bench.prompts.Unanswered(), 0u);
    EXPECT_TRUE(d.IsOpen());
    EXPECT_EQ(bench.program.exchange.importFilePath, "");
    EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  }
  // An existing worksheet docs/target.wor that an import is to write over: a file, a link to
  // real/target_real.wor, or a file with a second name real/second.wor; or none yet.
  enum class Kind { Plain, ThroughALink, TwoNames, New };
  struct Existing {
    fs::path docs, real, target, written;
  };
  Existing ExistingWorksheet(const std::string& label, Kind kind) {
    Existing e{bench.Folder() / ("docs " + label), bench.Folder() / ("real " + label), {}, {}};
    fs::create_directories(e.docs);
    fs::create_directories(e.real);
    e.target = e.docs / "target.wor";
    e.written = kind == Kind::ThroughALink ? e.real / "target_real.wor" : e.target;
    if (kind != Kind::New) testkit::WriteWholeFile(e.written, "the old worksheet");
    if (kind == Kind::ThroughALink) fs::create_symlink(fs::path("..") / e.real.filename() / "target_real.wor", e.target);
    if (kind == Kind::TwoNames) fs::create_hard_link(e.target, e.real / "second.wor");
    return e;
  }
  // The converter of the bench is a script that runs the real converter and, once it has ended,
  // marks that with `marker` and waits to be ended: a run cancelled after its output is whole.
  void InstallFinishedThenWaiting(const fs::path& marker) {
    const fs::path script = bench.Folder() / "finished then waiting";
    testkit::WriteWholeFile(script, "#!/bin/sh\n'" SHEETMILL_PATH "' \"$@\" || exit $?\n: > '" + marker.string() +
                                        "'\nexec sleep 60\n");
    fs::permissions(script, fs::perms::owner_all);
    bench.program.InstallConverter(script.string());
  }

  DialogueBench bench;
  fs::path data;
};

TEST_F(ImportDialogueTest, TextFileBecomesAWorksheet) {
  const std::string csv = Offer("rain; site:2.csv", "Height,Site\n1.5,10\n2.25,20\n,30\n");
  dlg_Import dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_EQ(dialogue.Caption(), "Import");
  EXPECT_EQ(dialogue.Tag(), "NoWorksheet");
  EXPECT_EQ(d.Text("txtImportFile"), csv);
  EXPECT_EQ(d.Text("txtSaveAsFile"), "rain; site:2.wor");
  EXPECT_FALSE(d.Usable("chkSpread"));
  EXPECT_FALSE(d.Usable("cboSheet"));
  // A double quote would end the note's quoted name: refused.
  d.SetText("txtSaveAsFile", "rain \"2\"");
  bench.prompts.Answer(ui::Reply::Ok, "The name of the worksheet cannot contain a double quote");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  d.SetText("txtSaveAsFile", "rain; site:2");
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());

  const std::string out = bench.program.workingFolder + "rain; site:2.wor";
  EXPECT_EQ(bench.program.exchange.importFilePath, out);
  EXPECT_EQ(Waits(bench.prompts), 1u);
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("NOTe Transfer from \"" + csv + "\" to \"" + out + "\""));
  EXPECT_THAT(bench.output.appends, IsEmpty());  // no caption echoed

  const worksheet::Worksheet ws = worksheet::LoadWorksheetFile(out).worksheet;
  ASSERT_GE(ws.columns.size(), 2u);
  EXPECT_EQ(ws.columns[0].name, "Height");
  EXPECT_EQ(ws.columns[1].name, "Site");
  EXPECT_EQ(ws.columns[0].values.at(0), 1.5);
  EXPECT_EQ(ws.columns[0].values.at(1), 2.25);
  EXPECT_NE(ws.MissingCodeOf(ws.columns[0].values.at(2)), 0);
  EXPECT_EQ(ws.columns[1].values.at(2), 30);
}

TEST_F(ImportDialogueTest, SecondSheetOfAWorkbook) {
  const std::string book = OfferWorkbook("field book.xls");
  bench.OpenWorksheet(dialogues::testing::WorksheetWithColumns({{"A", 3}}), "current.wor");
  bench.program.standardMissingValues = {-9999.0f, 0.5f, -1.0f};
  dlg_Import dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  // Listing the sheets ran the converter once and left no list file behind.
  EXPECT_EQ(Waits(bench.prompts), 1u);
  EXPECT_FALSE(fs::exists(bench.program.settingsFolder + "sheets.out"));
  EXPECT_THAT(Items(d, "cboSheet"), ElementsAre("DATA2", "DATA", "PLOTS"));
  EXPECT_THAT(Items(d, "cboNamedRange"), ElementsAre("BLOCK", "YIELDS"));
  EXPECT_TRUE(d.Usable("optRange"));
  EXPECT_TRUE(d.Usable("chkSpread"));
  EXPECT_EQ(d.Text("txtSaveAsFile"), "field book.wor");
  EXPECT_EQ(d.Text("txtMissing", 1), "0.5");
  EXPECT_EQ(d.Text("txtMissing", 2), "-1");

  d.Choose("cboSheet", "DATA");
  EXPECT_EQ(d.Text("txtSaveAsFile"), "DATA.wor");  // the sheet names the worksheet
  d.SaveScreenshot("dlg_Import");
  d.PressOk();
  ASSERT_FALSE(d.IsOpen());

  const std::string out = bench.program.workingFolder + "DATA.wor";
  EXPECT_EQ(bench.program.exchange.importFilePath, out);
  EXPECT_THAT(bench.commands.Sent(), ElementsAre("NOTe Transfer from \"" + book + "\"/m=-9999,0.5,-1 (\"DATA\") to \"" + out + "\""));
  const worksheet::Worksheet ws = worksheet::LoadWorksheetFile(out).worksheet;
  std::vector<std::string> names;
  for (const auto& c : ws.columns) names.push_back(c.name);
  EXPECT_THAT(names, ::testing::IsSupersetOf({"Yield", "Plot"}));
  const auto column = [&ws](std::string_view name) {
    for (const auto& c : ws.columns)
      if (c.name == name) return c;
    return worksheet::Column{};
  };
  // The second sheet's first rows: Yield 2.87, 3.24, 3.61, missing; Plot 1, 2, 3, 4.
  const worksheet::Column yield = column("Yield");
  ASSERT_GE(yield.values.size(), 4u);
  // The worksheet file keeps 31 bits of mantissa.
  EXPECT_NEAR(yield.values[0], 2.87, 1e-8);
  EXPECT_NEAR(yield.values[2], 3.61, 1e-8);
  EXPECT_NE(ws.MissingCodeOf(yield.values[3]), 0);
  EXPECT_EQ(column("Plot").values.at(3), 4);

  // The next opening on the same current worksheet brings the sheet back.
  bench.program.exchange.importFilePath = book;
  d.Open();
  EXPECT_EQ(d.Text("cboSheet"), "DATA");
  d.PressCancel();
  EXPECT_EQ(bench.program.exchange.importFilePath, "");
}

// A workbook made from a CSV file has one sheet named like that file ("survey.csv"): the sheet
// still names a worksheet, which the converter writes as one (not as a text file).
TEST_F(ImportDialogueTest, ASheetNamedLikeAFileNamesAWorksheet) {
  const std::string csv = Offer("survey.csv", "A,B\n1,10\n2,\n3,30\n4,\n");
  QProcess ssconvert;
  ssconvert.start("ssconvert", {QString::fromStdString(csv), QString::fromStdString((data / "survey.xls").string())});
  ASSERT_TRUE(ssconvert.waitForFinished(60000) && ssconvert.exitCode() == 0)
      << "ssconvert (gnumeric, which scripts/setup installs): " << ssconvert.readAllStandardError().toStdString();
  bench.program.exchange.importFilePath = (data / "survey.xls").string();
  dlg_Import dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  ASSERT_THAT(Items(d, "cboSheet"), ElementsAre("SURVEY.CSV"));  // the converter lists names in capitals
  EXPECT_EQ(d.Text("txtSaveAsFile"), "SURVEY.CSV.wor");
  d.SaveScreenshot("dlg_Import_sheet_named_like_a_file");
  d.PressOk();
  ASSERT_FALSE(d.IsOpen());

  const std::string out = bench.program.workingFolder + "SURVEY.CSV.wor";
  EXPECT_EQ(bench.program.exchange.importFilePath, out);
  const worksheet::Worksheet ws = worksheet::LoadWorksheetFile(out).worksheet;
  ASSERT_GE(ws.columns.size(), 2u);
  EXPECT_EQ(ws.columns[1].name, "B");
  ASSERT_EQ(ws.columns[1].values.size(), 4u);
  EXPECT_EQ(ws.columns[1].values[2], 30);
  EXPECT_NE(ws.MissingCodeOf(ws.columns[1].values[3]), 0);
}

// A missing value that is no number is refused at OK, naming its box, before the converter
// runs; a decimal comma reads as a point.
TEST_F(ImportDialogueTest, MissingValuesThatAreNoNumberAreRefused) {
  OfferWorkbook("book.xls");
  dlg_Import dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  const std::size_t listed = Waits(bench.prompts);
  for (const char* typed : {"abc", "2x"}) {
    d.SetText("txtMissing", typed, 1);
    bench.prompts.Answer(ui::Reply::Ok, "The second missing value must be a number");
    d.PressOk();
    EXPECT_TRUE(d.IsOpen()) << typed;
    EXPECT_TRUE(d.Control("txtMissing", 1).HasFocus()) << typed;
    EXPECT_EQ(d.Text("txtMissing", 1), typed);
    EXPECT_EQ(Waits(bench.prompts), listed) << typed;
    EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  }
  d.SetText("txtMissing", "-0,5", 1);
  d.Choose("cboSheet", "DATA");
  d.PressOk();
  ASSERT_FALSE(d.IsOpen());
  ASSERT_EQ(bench.commands.Sent().size(), 1u);
  EXPECT_THAT(bench.commands.Sent()[0], HasSubstr("/m=-9999,-0.5,"));
}

TEST_F(ImportDialogueTest, NamedRangeAndCellRangeRules) {
  OfferWorkbook("book.xls");
  dlg_Import dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_TRUE(d.Usable("txtRange"));
  EXPECT_FALSE(d.Usable("cboNamedRange"));
  d.SetText("txtRange", "a1:b3");
  bench.prompts.Answer(ui::Reply::Ok, "You must then also give the sheet name");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());

  d.Tick("optRange");
  EXPECT_TRUE(d.Usable("cboNamedRange"));
  EXPECT_FALSE(d.Usable("txtRange"));
  d.Choose("cboNamedRange", "YIELDS");
  d.SetText("txtSaveAsFile", "yields");
  d.PressOk();
  ASSERT_FALSE(d.IsOpen());
  const worksheet::Worksheet ws = worksheet::LoadWorksheetFile(bench.program.workingFolder + "yields.wor").worksheet;
  ASSERT_FALSE(ws.columns.empty());

  // A sheet and a cell range: only those cells.
  bench.program.exchange.importFilePath = (data / "book.xls").string();
  d.Open();
  d.Tick("optSheet");
  d.Choose("cboSheet", "DATA");
  d.SetText("txtRange", "b1:c4");
  d.SetText("txtSaveAsFile", "cells");
  d.PressOk();
  ASSERT_FALSE(d.IsOpen());
  EXPECT_THAT(bench.commands.Sent().back(), ::testing::EndsWith("(\"DATA\" b1 to c4) to \"" + bench.program.workingFolder + "cells.wor\""));
  const worksheet::Worksheet cells = worksheet::LoadWorksheetFile(bench.program.workingFolder + "cells.wor").worksheet;
  ASSERT_GE(cells.columns.size(), 3u);
  EXPECT_EQ(cells.columns[2].name, "");  // room for more, nothing in it
  EXPECT_EQ(cells.columns[0].name, "Yield");
  EXPECT_EQ(cells.columns[1].name, "Plot");
  EXPECT_EQ(cells.columns[1].values.at(2), 3);

  // Unticking the spreadsheet options empties the sheet and the range.
  bench.program.exchange.importFilePath = (data / "book.xls").string();
  d.Open();
  d.Tick("optSheet");
  d.Choose("cboSheet", "PLOTS");
  d.SetText("txtRange", "a1:b2");
  d.Untick("chkSpread");
  EXPECT_FALSE(d.Usable("fraSpread"));
  d.Tick("chkSpread");
  EXPECT_EQ(d.Text("cboSheet"), "");
  EXPECT_EQ(d.Text("txtRange"), "");
  d.PressCancel();
}

TEST_F(ImportDialogueTest, BrokenFileShowsTheConvertersWords) {
  // A compound file header with nothing sensible behind it.
  std::string bytes = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
  bytes.append(600, '\0');
  Offer("broken.xls", bytes);
  bench.prompts.Answer(ui::Reply::Ok, "Worksheet and defined name information cannot be displayed.");
  dlg_Import dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  EXPECT_THAT(Items(d, "cboSheet"), IsEmpty());
  EXPECT_FALSE(d.Usable("optRange"));
  bench.prompts.Answer(ui::Reply::Ok, "Error when importing: ");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());  // the entries stay for another try
  const std::string& message = bench.prompts.Questions().back().text;
  EXPECT_THAT(message, HasSubstr("Error when importing: Data is all missing values\r\n"));
  EXPECT_THAT(message, HasSubstr("Cannot read the compound file"));
  EXPECT_EQ(bench.program.exchange.importFilePath, "");
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  EXPECT_FALSE(fs::exists(bench.program.workingFolder + "broken.wor"));
  d.PressCancel();
}

TEST_F(ImportDialogueTest, CancelledWaitLeavesNoFile) {
  Offer("rain.csv", "Height\n1\n2\n");
  dlg_Import dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  // What a converter ended half-way leaves: the new file beside the output that it writes.
  const fs::path temporary = fs::path(bench.program.workingFolder) / ".rain.wor.ab12cd34ef.tmp";
  std::ofstream(temporary) << "half";
  bench.prompts.CancelWait();
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_THAT(FilesInWork(), IsEmpty());
  EXPECT_EQ(bench.program.exchange.importFilePath, "");
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  d.PressCancel();
}

// A worksheet with a second name is written in place. A converter cancelled half-way through
// that leaves it cut, its old bytes in the writer's private copy, in the converter's own
// temporary folder of this run: they come back whole under both names, and the copy goes, never
// another copy of a file of that name in the system's temporary folder. When this run's folder
// is gone, the cut file stays and the user is told. Cancelled before the first byte, the file
// is as it was and its copy goes too.
TEST_F(ImportDialogueTest, CancelledWriteInPlaceGetsTheOldContentsBack) {
  const std::string old = "the old worksheet, which the user keeps under two names\r\n";
  struct Row {
    const char* label;
    const char* written;  // what the converter writes over the start before it is ended
    bool runFolderLost;
    std::string after;
  };
  for (const Row& row : {Row{"the copy kept", "cut", false, old}, Row{"the copy lost", "cut", true, "cut" + old.substr(3)},
                         Row{"before the first byte", "", false, old}}) {
    SCOPED_TRACE(row.label);
    const testkit::TemporaryFolderSetting temporary(bench.Folder() / (std::string("tmp ") + row.label));
    bench.program.InstallConverter(SHEETMILL_PATH);
    Offer("rain.csv", row.written);  // what the stand-in converter writes
    const fs::path out = fs::path(bench.program.workingFolder) / "rain.wor";
    const fs::path second = bench.Folder() / (std::string("second ") + row.label + ".wor");
    fs::remove(out);
    std::ofstream(out, std::ios::binary) << old;
    fs::create_hard_link(out, second);
    // Another write in place of a file of that name, at the same time, keeps its copy there.
    const fs::path another = temporary.Path() / "tolvar-old-rain.wor.Ab12Cd";
    bench.program.warningsOn = false;  // no question: overwritten
    dlg_Import dialogue(bench.services);
    DialogueDriver d(dialogue);
    d.Open();
    bench.program.InstallConverter(HALTED_WRITER_PATH);
    // The user cancels once the converter has cut the file, or has kept its old bytes.
    bench.prompts.CancelWait().Meanwhile([&] {
      const auto ready = [&] {
        if (*row.written != '\0') return testkit::ReadWholeFile(out).starts_with(row.written);
        for (const fs::path& folder : RunFolders())
          for (const auto& copy : fs::directory_iterator(folder))
            if (testkit::ReadWholeFile(copy.path()) == old) return true;
        return false;
      };
      for (int i = 0; i < 1000 && !ready(); ++i) ::usleep(10000);
      ASSERT_TRUE(ready());
      testkit::WriteWholeFile(another, "another file's old worksheet");
      if (row.runFolderLost)
        for (const fs::path& folder : RunFolders()) fs::remove_all(folder);
    });
    if (row.runFolderLost)
      bench.prompts.Answer(ui::Reply::Ok, "wrote over " + out.string() +
                                              " in place, and its old contents were not found: the file may be cut");
    d.PressOk();
    ASSERT_NO_FATAL_FAILURE(ExpectCancelled(d));
    ASSERT_TRUE(fs::exists(out));
    EXPECT_EQ(fs::hard_link_count(out), 2u);
    EXPECT_EQ(testkit::ReadWholeFile(out), row.after);
    EXPECT_EQ(testkit::ReadWholeFile(second), testkit::ReadWholeFile(out));
    EXPECT_EQ(testkit::ReadWholeFile(another), "another file's old worksheet");
    EXPECT_THAT(FilesIn(temporary.Path()), ElementsAre(another.filename()));
    EXPECT_THAT(RunFolders(), IsEmpty());
    EXPECT_THAT(FilesInWork(), ElementsAre("rain.wor"));
    d.PressCancel();
  }
}

// Cancelled half-way through a write beside the file: the converter's new file goes, from beside
// the link's target when the name is a link, and the old file stays as it was.
TEST_F(ImportDialogueTest, CancelledWriteBesideLeavesNothing) {
  for (const bool throughALink : {false, true}) {
    SCOPED_TRACE(throughALink ? "through a link" : "plain");
    const Existing e = ExistingWorksheet(throughALink ? "beside link" : "beside plain",
                                         throughALink ? Kind::ThroughALink : Kind::Plain);
    Offer("rain.csv", "cut");
    dlg_Import dialogue(bench.services);
    DialogueDriver d(dialogue);
    d.Open();
    d.SetText("txtSaveAsFile", e.target.string());
    bench.program.InstallConverter(HALTED_WRITER_PATH);
    bench.prompts.Answer(ui::Reply::Yes, "The worksheet already exists. Do you want to overwrite it?");
    bench.prompts.CancelWait().Meanwhile([&] {
      const auto begun = [&] { return FilesIn(e.written.parent_path()).size() > 1; };  // the new file beside
      for (int i = 0; i < 1000 && !begun(); ++i) ::usleep(10000);
      ASSERT_TRUE(begun());
    });
    d.PressOk();
    ASSERT_NO_FATAL_FAILURE(ExpectCancelled(d));
    EXPECT_EQ(fs::is_symlink(e.target), throughALink);
    EXPECT_EQ(testkit::ReadWholeFile(e.target), "the old worksheet");
    EXPECT_THAT(FilesIn(e.docs), ElementsAre("target.wor"));
    EXPECT_EQ(FilesIn(e.real), throughALink ? std::vector<std::string>{"target_real.wor"} : std::vector<std::string>{});
    EXPECT_THAT(RunFolders(), IsEmpty());
    d.PressCancel();
  }
}

// Cancelled once the converter has finished: the file it renamed into place is whole (a new one
// too), and so is a file with two names it wrote in place; each stays, the user is told, and nothing is left
// beside the file (a link's target) or in the private temporary folder. Through a link, the link
// stays a link.
TEST_F(ImportDialogueTest, CancelAfterTheConverterFinishedKeepsItsOutput) {
  for (const auto& [kind, label] : {std::pair{Kind::Plain, "plain"}, std::pair{Kind::ThroughALink, "link"},
                                     std::pair{Kind::TwoNames, "two names"}, std::pair{Kind::New, "new"}}) {
    SCOPED_TRACE(label);
    const Existing e = ExistingWorksheet(label, kind);
    const fs::path marker = bench.Folder() / (std::string("finished ") + label);
    Offer("rain.csv", "Height\n1\n2\n");
    dlg_Import dialogue(bench.services);
    DialogueDriver d(dialogue);
    d.Open();
    d.SetText("txtSaveAsFile", e.target.string());
    InstallFinishedThenWaiting(marker);
    if (kind != Kind::New)
      bench.prompts.Answer(ui::Reply::Yes, "The worksheet already exists. Do you want to overwrite it?");
    bench.prompts.CancelWait().Meanwhile([&] {
      for (int i = 0; i < 3000 && !fs::exists(marker); ++i) ::usleep(10000);
      ASSERT_TRUE(fs::exists(marker));
    });
    bench.prompts.Answer(ui::Reply::Ok, "The conversion had already finished when it was cancelled: " +
                                            e.target.string() + " holds the whole new output" +
                                            (kind == Kind::New ? "." : ", and its old contents are gone."));
    d.PressOk();
    ASSERT_NO_FATAL_FAILURE(ExpectCancelled(d));
    EXPECT_EQ(fs::is_symlink(e.target), kind == Kind::ThroughALink);
    const worksheet::Worksheet ws = worksheet::LoadWorksheetFile(e.target).worksheet;
    ASSERT_FALSE(ws.columns.empty());
    EXPECT_EQ(ws.columns[0].name, "Height");
    if (kind == Kind::TwoNames) {
      EXPECT_EQ(testkit::ReadWholeFile(e.real / "second.wor"), testkit::ReadWholeFile(e.target));
    }
    EXPECT_THAT(FilesIn(e.docs), ElementsAre("target.wor"));
    const std::vector<std::string> inReal = kind == Kind::ThroughALink ? std::vector<std::string>{"target_real.wor"}
                                            : kind == Kind::TwoNames   ? std::vector<std::string>{"second.wor"}
                                                                       : std::vector<std::string>{};
    EXPECT_EQ(FilesIn(e.real), inReal);
    EXPECT_THAT(RunFolders(), IsEmpty());
    d.PressCancel();
  }
}

TEST_F(ImportDialogueTest, ExistingAndOpenWorksheets) {
  Offer("rain.csv", "Height\n1\n2\n");
  const std::string out = bench.program.workingFolder + "rain.wor";
  std::ofstream(out) << "old";
  dlg_Import dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  bench.prompts.Answer(ui::Reply::No, "The worksheet already exists. Do you want to overwrite it?");
  d.PressOk();
  EXPECT_TRUE(d.IsOpen());
  EXPECT_EQ(Waits(bench.prompts), 0u);  // the converter did not run
  bench.program.warningsOn = false;     // no question: overwritten
  d.PressOk();
  EXPECT_FALSE(d.IsOpen());
  EXPECT_FALSE(worksheet::LoadWorksheetFile(out).worksheet.columns.empty());

  // The current worksheet's own file, and another of its name (the server's copy of the current
  // one bears it), are refused before the converter runs.
  const std::string current = bench.OpenWorksheet(dialogues::testing::WorksheetWithColumns({{"A", 3}}), "current.wor");
  bench.program.exchange.importFilePath = (data / "rain.csv").string();
  bench.commands.Clear();
  d.Open();
  for (const std::string& name : {current, (data / "current.wor").string()}) {
    d.SetText("txtSaveAsFile", name);
    bench.prompts.Answer(ui::Reply::Ok, "Cannot import to a worksheet that is currently open");
    d.PressOk();
    EXPECT_TRUE(d.IsOpen());
  }
  EXPECT_EQ(Waits(bench.prompts), 1u);  // only the first import ran the converter
  EXPECT_THAT(bench.commands.Sent(), IsEmpty());
  d.PressCancel();
}

TEST_F(ImportDialogueTest, BrowseAndMissingConverter) {
  Offer("rain.csv", "Height\n1\n");
  dlg_Import dialogue(bench.services);
  DialogueDriver d(dialogue);
  d.Open();
  bench.prompts.AnswerFile("/somewhere/else.wor");
  d.Click("cmdBrowseOutput");
  EXPECT_EQ(d.Text("txtSaveAsFile"), "/somewhere/else.wor");
  const auto& request = bench.prompts.Questions().back().file;
  EXPECT_EQ(request.title, "Save as Worksheet");
  EXPECT_EQ(request.defaultExtension, ".wor");
  bench.prompts.AnswerFile(std::nullopt);  // cancelled: the field empties and OK is off
  d.Click("cmdBrowseOutput");
  EXPECT_EQ(d.Text("txtSaveAsFile"), "");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.PressCancel();

  fs::remove(fs::path(bench.program.programFolder) / "Sheetmill");
  bench.program.exchange.importFilePath = (data / "rain.csv").string();
  bench.prompts.Answer(ui::Reply::Ok, "Sheetmill program cannot be found");
  d.Open();
  EXPECT_EQ(d.Text("txtImportFile"), "");
  EXPECT_FALSE(d.Usable("cmdOkay"));
  d.PressCancel();
  EXPECT_EQ(bench.program.exchange.importFilePath, "");
}

}  // namespace
}  // namespace tolvar::dialogues::data

// Saving the worksheet (atomically, never over another file without asking), closing the
// window, the typed title reaching the server, the lock and factor attributes, and the
// stand-alone mode over a worksheet file of the window's own.

#include <gmock/gmock.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "frontend/worksheet/model/tests/model_test_support.h"
#include "testing/file_owner.h"
#include "testing/files.h"

namespace tolvar::worksheet::test {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr const char* kSaveQuestion = "Do you want to save  the changes to the current worksheet?";

// A line break is CR LF: a CR alone shows as a stray character.
bool HasLoneCarriageReturn(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) return true;
  return false;
}

class Saving : public ModelFixture {
 protected:
  // The server opened a copy of the user's file `original` at `copy`.
  void OpenCopy(const std::string& copy, const std::string& original) {
    host.currentPath = copy;
    model.ReadCurrent(copy, original, false);
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& m : host.messages) texts.push_back(m.text);
    return texts;
  }
  // Every cell text of the four grids.
  static std::vector<std::string> GridTexts(const WorksheetWindowModel& m) {
    std::vector<std::string> texts;
    for (int g = 0; g < kGridCount; ++g) {
      const grid::GridModel& grid = m.Grid(g);
      for (std::int32_t r = 0; r < grid.Rows(); ++r)
        for (std::int32_t c = 0; c < grid.Cols(); ++c) texts.push_back(grid.TextMatrix(r, c));
    }
    return texts;
  }
  void SelectColumns(std::int32_t first, std::int32_t last) {
    grid::GridModel& g = model.Grid(kColumnsGrid);
    g.Select(2, first, 2, last);
  }
};

TEST_F(Saving, SaveAsWritesTheGridAndTheServerOpensTheFile) {
  const std::string path = Write(SampleWorksheet());
  Open(path);
  ASSERT_TRUE(model.SetEditedTitle("Second survey"));
  host.chosenFile = Path("saved.wor");
  ASSERT_TRUE(model.SaveFormAs());

  EXPECT_THAT(host.proposedNames, ElementsAre("sample.wor"));
  EXPECT_THAT(host.commands, ElementsAre("TITle \"Second survey\" [discard]",
                                         "OPEn @short:" + Path("saved.wor") + ":DED ON [discard]"));
  EXPECT_EQ(model.Tag(), Path("saved.wor"));
  EXPECT_FALSE(model.Changed());
  EXPECT_THAT(host.recentFiles, ElementsAre(Path("saved.wor")));
  // The server's file before is handed back (the link deletes it when it is a working copy).
  EXPECT_THAT(host.discarded, ElementsAre(path));

  // Read back: the typed worksheet equals the one in memory, and a window reading the file
  // shows the same grids.
  const Worksheet saved = LoadWorksheetFile(Path("saved.wor")).worksheet;
  EXPECT_EQ(saved.title, "Second survey");
  const Worksheet& shown = model.Data();
  ASSERT_EQ(saved.columns.size(), shown.columns.size());
  for (std::size_t i = 0; i < saved.columns.size(); ++i) {
    EXPECT_EQ(saved.columns[i].values, shown.columns[i].values) << "X" << i + 1;
    EXPECT_EQ(saved.columns[i].name, shown.columns[i].name) << "X" << i + 1;
    EXPECT_EQ(saved.columns[i].type, shown.columns[i].type) << "X" << i + 1;
    EXPECT_EQ(saved.columns[i].lock, shown.columns[i].lock) << "X" << i + 1;
  }
  EXPECT_EQ(saved.strings, shown.strings);
  EXPECT_EQ(saved.constants, shown.constants);
  EXPECT_EQ(saved.links, shown.links);
  EXPECT_EQ(saved.matrix.packed, shown.matrix.packed);
  RecordingHost otherHost;
  WorksheetWindowModel other(otherHost);
  otherHost.currentPath = Path("saved.wor");
  other.ReadCurrent(Path("saved.wor"), Path("saved.wor"), false);
  EXPECT_EQ(GridTexts(other), GridTexts(model));
  EXPECT_EQ(other.Title(), "Second survey");

  // A minimised or maximised window: the server opens the file without showing it anew.
  ASSERT_TRUE(model.SaveFormAs(Path("minimised.wor"), false));
  EXPECT_EQ(host.commands.back(), "OPEn @short:" + Path("minimised.wor") + " [discard]");
}

TEST_F(Saving, AFileTheServerCannotBeGivenIsSavedAndNotOpened) {
  Open(Write(SampleWorksheet()));
  host.chosenFile = Path("a;b.wor");
  ASSERT_TRUE(model.SaveFormAs());
  EXPECT_TRUE(fs::exists(Path("a;b.wor")));
  EXPECT_THAT(host.commands, IsEmpty());  // no "OPEn" that the ";" would cut
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_THAT(host.messages[0].text, HasSubstr("the server goes on with the worksheet it had"));
}

// A name given to Save As that cannot be written is refused with the reason, in one clean
// message; no other name is asked for.
TEST_F(Saving, AFileThatCannotBeWrittenKeepsWhatItHeld) {
  struct Case {
    const char* what;
    std::function<std::string()> target;  // prepares the refusal and names the file
    std::string reason;                   // after the file's name
  };
  const Case cases[] = {
      {"a read-only file",
       [&] {
         const std::string file = Write(SampleWorksheet(), "locked.wor");
         ::chmod(file.c_str(), 0444);
         return file;
       },
       " cannot be written: it is read-only."},
      {"a new file in a read-only folder",
       [&] {
         fs::create_directories(Path("shut"));
         ::chmod(Path("shut").c_str(), 0555);
         return Path("shut/new.wor");
       },
       " cannot be written: its folder is read-only."},
      {"a folder that does not exist", [&] { return Path("gone/new.wor"); }, ": No such file or directory"},
  };
  Open(Write(SampleWorksheet()));
  ASSERT_TRUE(model.SetEditedTitle("Changed title"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host.messages.clear();
    const std::string file = c.target();
    const bool existed = fs::exists(file);
    const std::string before = existed ? testkit::ReadWholeFile(file) : std::string();
    EXPECT_FALSE(model.SaveFormAs(file));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_THAT(host.messages[0].text, HasSubstr(file + c.reason));
    EXPECT_THAT(host.messages[0].text, HasSubstr("the file keeps what it held before"));
    EXPECT_FALSE(HasLoneCarriageReturn(host.messages[0].text)) << host.messages[0].text;
    EXPECT_THAT(host.proposedNames, IsEmpty());
    if (existed) EXPECT_EQ(testkit::ReadWholeFile(file), before);
    else EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(model.Changed());
    EXPECT_EQ(model.Tag(), Path("sample.wor"));
  }
  ::chmod(Path("shut").c_str(), 0755);
  for (const auto& entry : fs::directory_iterator(folder.Path()))
    EXPECT_FALSE(entry.path().filename().string().ends_with(".tmp")) << "a temporary file was left behind";
}

// Save on a worksheet whose file may not be written says which file and why, in one clean
// message, and then asks for another name: the user's file read-only when it was opened (the
// worksheet opened untitled, in the server's window or the stand-alone editor), or made
// read-only since.
TEST_F(Saving, SaveSaysWhyTheFileCannotBeWrittenBeforeItAsksForAnotherName) {
  struct Case {
    const char* what;
    std::string file;
    std::function<void()> barBefore;  // before the worksheet opens
    std::function<void()> barAfter;   // once it is open
    std::string reason;
    std::string proposed;  // the name the Save As box proposes
    bool standAlone = false;
  };
  fs::create_directories(Path("shut"));
  fs::create_directories(Path("Transfer"));
  const auto readOnly = [&](const std::string& path) { return [path] { ::chmod(path.c_str(), 0444); }; };
  const Case cases[] = {
      {"read-only when opened", Path("locked.wor"), readOnly(Path("locked.wor")), [] {}, "it is read-only", "copy.wor"},
      {"read-only when the editor opened it", Path("edited.wor"), readOnly(Path("edited.wor")), [] {},
       "it is read-only", "", true},
      {"made read-only since", Path("later.wor"), [] {}, readOnly(Path("later.wor")), "it is read-only", "later.wor"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write(SampleWorksheet(), c.file.substr(folder.Path().string().size() + 1));
    const std::string before = testkit::ReadWholeFile(c.file);
    c.barBefore();
    RecordingHost fresh;
    host = fresh;
    if (c.standAlone) ASSERT_TRUE(model.EditExisting(c.file, "", "Worksheet1"));
    else OpenCopy(Write(SampleWorksheet(), "Transfer/copy.wor"), c.file);
    c.barAfter();
    ASSERT_TRUE(model.SetEditedTitle("Changed title"));
    host.chosenFile = Path("elsewhere.wor");
    ASSERT_TRUE(model.SaveForm());
    ::chmod(Path("shut").c_str(), 0755);

    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "The file " + c.file + " cannot be written: " + c.reason +
                                         ".\r\n\r\nChoose another name for the worksheet.");
    EXPECT_THAT(host.proposedNames, ElementsAre(c.proposed));
    EXPECT_EQ(testkit::ReadWholeFile(c.file), before);
    EXPECT_EQ(LoadWorksheetFile(Path("elsewhere.wor")).worksheet.title, "Changed title");
    EXPECT_EQ(model.Tag(), Path("elsewhere.wor"));

    // Saved elsewhere, the worksheet saves there without a word.
    host.messages.clear();
    ASSERT_TRUE(model.SaveForm());
    EXPECT_THAT(host.messages, IsEmpty());
    EXPECT_EQ(host.proposedNames.size(), 1u);
    fs::remove(Path("elsewhere.wor"));
  }
}

// Save writes into the file the worksheet came from, as the user has it: its mode, owner and
// group stay; opened through a link to a file in another folder, the linked file takes the edit
// and the link stays; a file of two names stays one file; and a file whose folder was made
// read-only since is saved all the same. Nothing is said.
TEST_F(Saving, SaveKeepsWhatTheFileIs) {
  fs::create_directories(Path("Transfer"));
  fs::create_directories(Path("elsewhere"));
  fs::create_directories(Path("shut"));
  const auto make = [&](const std::string& name, mode_t mode) {
    testkit::MakeAnothers(Write(SampleWorksheet(), name), mode);
  };
  struct Case {
    const char* what;
    std::function<void()> make;
    std::string opened;   // the name the worksheet was opened by
    std::string written;  // the file that must hold the edit
    std::function<void()> barAfter = [] {};
  };
  const Case cases[] = {
      {"mode 0600", [&] { make("private.wor", 0600); }, "private.wor", "private.wor"},
      {"mode 0640", [&] { make("group.wor", 0640); }, "group.wor", "group.wor"},
      {"mode 0664", [&] { make("shared.wor", 0664); }, "shared.wor", "shared.wor"},
      {"a link to another folder",
       [&] {
         make("elsewhere/linked.wor", 0640);
         fs::create_symlink(Path("elsewhere/linked.wor"), Path("link.wor"));
       },
       "link.wor", "elsewhere/linked.wor"},
      {"two names",
       [&] {
         make("first.wor", 0644);
         fs::create_hard_link(Path("first.wor"), Path("second.wor"));
       },
       "first.wor", "second.wor"},
      {"its folder made read-only since", [&] { make("shut/inside.wor", 0644); }, "shut/inside.wor",
       "shut/inside.wor", [&] { ::chmod(Path("shut").c_str(), 0555); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.make();
    struct stat before {};
    ASSERT_EQ(::stat(Path(c.written).c_str(), &before), 0);
    RecordingHost fresh;
    host = fresh;
    OpenCopy(Write(SampleWorksheet(), "Transfer/copy.wor"), Path(c.opened));
    c.barAfter();
    ASSERT_TRUE(model.SetEditedTitle(std::string("Saved: ") + c.what));
    ASSERT_TRUE(model.SaveForm());
    ::chmod(Path("shut").c_str(), 0755);
    EXPECT_THAT(host.messages, IsEmpty());
    EXPECT_EQ(LoadWorksheetFile(Path(c.written)).worksheet.title, std::string("Saved: ") + c.what);
    EXPECT_EQ(LoadWorksheetFile(Path(c.opened)).worksheet.title, std::string("Saved: ") + c.what);
    testkit::ExpectStillAnothers(Path(c.written), before.st_mode & 07777);
    struct stat after {};
    ASSERT_EQ(::stat(Path(c.written).c_str(), &after), 0);
    EXPECT_EQ(after.st_nlink, before.st_nlink);
  }
  EXPECT_TRUE(fs::is_symlink(Path("link.wor")));
}

TEST_F(Saving, AnUntitledWorksheetAsksForANameAndCancelChangesNothing) {
  const std::string path = Write(SampleWorksheet(), "UNTITLED.WOR");
  host.currentPath = path;
  model.ReadCurrent(path, kUntitledWorksheet, true);
  model.SetChanged(true);
  EXPECT_FALSE(model.SaveForm());
  EXPECT_THAT(host.proposedNames, ElementsAre(""));  // "UNTITLED.WOR" is no name to propose
  EXPECT_TRUE(model.Changed());
  EXPECT_THAT(host.commands, IsEmpty());

  host.chosenFile = Path("named.wor");
  EXPECT_TRUE(model.SaveForm());
  EXPECT_TRUE(fs::exists(Path("named.wor")));
  EXPECT_EQ(model.Tag(), Path("named.wor"));
  EXPECT_THAT(host.commands, IsEmpty());  // Save, unlike Save As, leaves the server on its copy
  EXPECT_THAT(host.discarded, IsEmpty());
}

TEST_F(Saving, AWorksheetFromATemporaryCopyDoesNotOverwriteTheWorkingFolderFile) {
  host.transferFolder = Path("Transfer/");
  host.workingFolder = Path("Working/");
  fs::create_directories(host.transferFolder);
  fs::create_directories(host.workingFolder);
  const std::string copy = Write(SampleWorksheet(), "Transfer/survey.wor");
  Worksheet other = SampleWorksheet();
  other.title = "Another worksheet";
  const std::string working = Write(other, "Working/survey.wor");
  const std::string before = testkit::ReadWholeFile(working);
  OpenCopy(copy, copy);
  EXPECT_EQ(model.Tag(), working);

  EXPECT_FALSE(model.SaveForm());  // asked, and cancelled
  EXPECT_THAT(host.proposedNames, ElementsAre(working));
  EXPECT_EQ(testkit::ReadWholeFile(working), before);

  host.chosenFile = working;  // the user chose to replace it
  EXPECT_TRUE(model.SaveForm());
  EXPECT_EQ(LoadWorksheetFile(working).worksheet.title, "Sample survey");
  // From now on the file is the user's: saving asks nothing.
  host.chosenFile.clear();
  EXPECT_TRUE(model.SaveForm());
  EXPECT_EQ(host.proposedNames.size(), 2u);

  // Without a file of that name, the copy is saved there at once.
  fs::remove(working);
  OpenCopy(copy, copy);
  EXPECT_TRUE(model.SaveForm());
  EXPECT_EQ(host.proposedNames.size(), 2u);
  EXPECT_TRUE(fs::exists(working));
}

TEST_F(Saving, ClosingAsksAboutSavingAndClosesTheServersWorksheet) {
  host.transferFolder = Path("Transfer/");
  fs::create_directories(host.transferFolder);
  const std::string user = Write(SampleWorksheet(), "mine.wor");
  const std::string copy = Write(SampleWorksheet(), "Transfer/mine.wor");
  struct Case {
    const char* what;
    std::string current;      // the server's file
    std::string original;     // the file the window is to save to
    bool keep = false;        // the server's close message said KEEP
    bool serverClosed = false;
    bool programEnding = false;
    bool asked;
    std::vector<std::string> commands;
    std::string deleted;
  };
  const Case cases[] = {
      {"the user's file", copy, user, false, false, false, true, {"CLOse"}, copy},
      {"the server's own file", user, user, false, false, false, false, {"LOC X1\r [discard]", "CLOse"}, ""},
      {"a copy the server keeps", copy, user, true, false, false, true, {"CLOse"}, ""},
      {"a worksheet the server closed", copy, user, false, true, false, true, {}, copy},
      {"the program ending", copy, user, false, false, true, true, {}, ""},
      {"the program ending on the server's own file", user, user, false, false, true, false, {"LOC X1\r [discard]"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenCopy(c.current, c.original);
    SelectColumns(1, 1);
    model.SetLock();
    host.commands.clear();
    host.messages.clear();
    host.answerYes = false;
    host.keepCopy = c.keep;
    host.serverClosed = c.serverClosed;
    ASSERT_TRUE(model.Changed());
    EXPECT_TRUE(model.CloseForm(true, c.programEnding));
    EXPECT_EQ(!host.messages.empty(), c.asked);
    if (c.asked) {
      EXPECT_EQ(host.messages[0].text, kSaveQuestion);
      EXPECT_EQ(host.messages[0].title, "Save ");
    }
    EXPECT_EQ(host.commands, c.commands);
    EXPECT_EQ(model.TempWorksheetToDelete(), c.deleted);
    if (!c.programEnding) {  // the server closes the worksheet as it quits
      EXPECT_TRUE(host.serverClosed);
      EXPECT_EQ(host.currentPath, "");
      EXPECT_FALSE(host.keepCopy);
    }
    model.SubmitGridChanges();  // the queue of a case that did not send it
  }
  // The copy is handed back when the window unloads; it goes once the server has closed it.
  OpenCopy(copy, user);
  host.answerYes = false;
  host.serverClosed = false;
  host.discarded.clear();
  ASSERT_TRUE(model.CloseForm(true));
  model.DeleteTempWorksheet();
  EXPECT_THAT(host.discarded, ElementsAre(copy));
  EXPECT_EQ(model.TempWorksheetToDelete(), "");
}

// A restarted server opens the worksheet's file again: the window first writes into it what it
// shows, the edits the stopped server never carried out included (one sent to it as it died,
// one still waiting, a typed title), and nothing is left to send.
TEST_F(Saving, ARestartedServerOpensTheWorksheetAsTheWindowShowsIt) {
  const std::string path = Write(SampleWorksheet());
  Open(path);
  const auto type = [&](std::int32_t column, std::int32_t item, std::string_view text) {
    model.SetCurrentGridIndex(kColumnsGrid);
    model.SetEditCell(item + 1, column);
    return model.ValidateCellEdit(text, false);
  };
  ASSERT_TRUE(type(1, 1, "41"));
  model.SubmitGridChanges();  // to the server that has just died
  ASSERT_TRUE(type(1, 2, "42"));
  ASSERT_TRUE(model.SetEditedTitle("Typed"));

  EXPECT_FALSE(model.KeepForRestart(Path("other.wor")));  // not the file the window shows
  ASSERT_TRUE(model.KeepForRestart(path));
  const Worksheet kept = LoadWorksheetFile(path).worksheet;
  EXPECT_EQ(kept.columns[0].values.at(0), 41);
  EXPECT_EQ(kept.columns[0].values.at(1), 42);
  EXPECT_EQ(kept.title, "Typed");
  EXPECT_EQ(kept.columns[1].values, model.Data().columns[1].values);
  EXPECT_FALSE(model.HasPendingGridChanges());
  host.commands.clear();
  model.Deactivate();
  EXPECT_THAT(host.commands, IsEmpty());
  EXPECT_TRUE(host.messages.empty());

  // A file that cannot be written (its folder went) is reported, and the edits wait.
  fs::create_directories(Path("gone"));
  const std::string gone = Write(SampleWorksheet(), "gone/inside.wor");
  Open(gone);
  ASSERT_TRUE(type(1, 1, "44"));
  fs::remove_all(Path("gone"));
  EXPECT_FALSE(model.KeepForRestart(gone));
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_THAT(host.messages[0].text, HasSubstr("recent edits may be missing"));
  EXPECT_TRUE(model.HasPendingGridChanges());

  // At the exit after the server died, the same failure is said in the words of the exit.
  host.messages.clear();
  EXPECT_FALSE(model.KeepForNextStart(gone));
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_THAT(host.messages[0].text, ::testing::StartsWith("The worksheet as the window shows it could not be kept "
                                                           "for the next start. Cannot create a file beside " +
                                                           gone + ": No such file or directory.\r\n\r\n"));
  EXPECT_THAT(host.messages[0].text, ::testing::Not(HasSubstr("restarted server")));
  EXPECT_TRUE(model.HasPendingGridChanges());
}

TEST_F(Saving, TheRefreshOfEditsSentWhileSavingAsksNothingMore) {
  host.transferFolder = Path("Transfer/");
  fs::create_directories(host.transferFolder);
  const std::string user = Write(SampleWorksheet(), "mine.wor");
  const std::string copy = Write(SampleWorksheet(), "Transfer/mine.wor");
  OpenCopy(copy, user);
  SelectColumns(1, 1);
  model.SetLock();
  ASSERT_TRUE(model.SaveForm());
  EXPECT_THAT(host.commands, ElementsAre("LOC X1\r [discard]"));
  EXPECT_EQ(LoadWorksheetFile(user).worksheet.columns[0].lock, 1);
  // The server carries the edit out and the window reads it again.
  Worksheet locked = SampleWorksheet();
  locked.columns[0].lock = 1;
  Write(locked, "Transfer/mine.wor");
  model.UpdateWorksheet(copy, 3, 1, "!");
  EXPECT_TRUE(model.Changed());
  EXPECT_TRUE(model.AskToSaveChanges(true));
  EXPECT_THAT(host.messages, IsEmpty());
  EXPECT_FALSE(model.Changed());
  // A change the file does not hold asks again.
  locked.columns[1].values = {2, 2};
  Write(locked, "Transfer/mine.wor");
  model.UpdateWorksheet(copy, 3, 1, " !");
  host.answerYes = false;
  EXPECT_TRUE(model.AskToSaveChanges(true));
  EXPECT_THAT(Texts(), ElementsAre(kSaveQuestion));
}

TEST_F(Saving, YesToTheQuestionSavesAndASaveThatDoesNotHappenKeepsTheWindow) {
  const std::string path = Write(SampleWorksheet(), "UNTITLED.WOR");
  host.currentPath = path;
  model.ReadCurrent(path, kUntitledWorksheet, true);
  model.SetChanged(true);
  host.answerYes = true;
  EXPECT_FALSE(model.CloseForm(true));  // the name box was cancelled
  EXPECT_TRUE(model.Changed());
  EXPECT_THAT(host.commands, IsEmpty());

  host.chosenFile = Path("kept.wor");
  EXPECT_TRUE(model.CloseForm(true));
  EXPECT_TRUE(fs::exists(Path("kept.wor")));
  EXPECT_FALSE(model.Changed());
  EXPECT_THAT(host.commands, ElementsAre("CLOse"));
}

TEST_F(Saving, ATypedTitleReachesTheServerAndSurvivesARefresh) {
  const std::string path = Write(SampleWorksheet());
  Open(path);
  for (const std::string& bad : std::vector<std::string>{"say \"hi\"", "two\r\nlines", std::string(81, 'a')}) {
    host.messages.clear();
    EXPECT_FALSE(model.SetEditedTitle(bad)) << bad;
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(model.Title(), "Sample survey");
  }
  EXPECT_THAT(Texts(), ElementsAre("The title holds at most 80 characters"));
  EXPECT_FALSE(model.Changed());

  ASSERT_TRUE(model.SetEditedTitle("Rain: 1990; wet 'days'"));
  EXPECT_TRUE(model.Changed());
  // A command changes X1; the refresh keeps the typed title.
  Worksheet changed = SampleWorksheet();
  changed.columns[0].values = {1, 2};
  Write(changed);
  model.UpdateWorksheet(path, 3, 1, "!");
  EXPECT_EQ(model.Title(), "Rain: 1990; wet 'days'");
  EXPECT_EQ(Shown(1, 2), "2");

  model.Deactivate();
  EXPECT_THAT(host.commands, ElementsAre("TITle \"Rain: 1990; wet 'days'\" [discard]"));
  model.Deactivate();
  EXPECT_EQ(host.commands.size(), 1u);
  // The server's refresh after the command brings the title back from the file.
  changed.title = "Rain: 1990; wet 'days'";
  Write(changed);
  model.UpdateWorksheet(path, -1, 1, "");
  EXPECT_EQ(model.Title(), "Rain: 1990; wet 'days'");
}

TEST_F(Saving, LockAndFactorAttributesQueueTheirCommands) {
  Open(Write(SampleWorksheet()));
  SelectColumns(1, 3);  // X3 is locked already
  model.SetLock();
  EXPECT_EQ(model.PendingCommandText(), "LOC X1\rLOC X2\r");
  EXPECT_EQ(model.Grid(kColumnsGrid).TextMatrix(0, 1), "X1*");
  SelectColumns(3, 3);
  model.UnsetLock();
  EXPECT_EQ(model.GetElementLock(3, 3), 0);
  SelectColumns(3, 1);  // a selection to the left of the cursor marks nothing
  model.SetLock();
  EXPECT_EQ(model.PendingCommandText(), "LOC X1\rLOC X2\rUNL X3\r");
  model.SubmitGridChanges();
  EXPECT_THAT(host.commands, ElementsAre("LOC X1\rLOC X2\rUNL X3\r [discard]"));
  EXPECT_EQ(model.PendingCommandText(), "");

  struct Case {
    std::int32_t column;
    std::optional<std::string> answer;
    std::string message;  // "" when the column becomes a factor
    std::string queued;
  };
  const Case cases[] = {
      {1, "3", "At least one data value exceeds the number of levels", ""},  // X1 holds 9
      {1, "L1", "Insufficient number of label values", ""},                 // L1 has 2 labels
      {1, "L9", "Invalid label", ""},
      {1, "", "Invalid label", ""},
      {1, std::nullopt, "", ""},  // cancelled: nothing at all
      {5, "L2", "", "FAC X5 L2\r"},
      {4, " 12 ", "", "FAC X4 12\r"},  // X4's largest value is 4.25; the codes do not count
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    host.messages.clear();
    host.typedText = c.answer;
    SelectColumns(c.column, c.column);
    model.SetFactor();
    ASSERT_FALSE(host.messages.empty());
    EXPECT_EQ(host.messages[0].title, "Set X" + std::to_string(c.column) + " as a Factor");
    if (c.message.empty()) {
      EXPECT_EQ(host.messages.size(), 1u);
    } else {
      ASSERT_EQ(host.messages.size(), 2u);
      EXPECT_EQ(host.messages[1].text, c.message);
    }
    EXPECT_EQ(model.PendingCommandText(), c.queued);
    model.SubmitGridChanges();
  }
  EXPECT_EQ(model.GetElementType(3, 5), "F");
  EXPECT_EQ(model.GetElementDf(3, 5), 2);
  EXPECT_EQ(model.GetElementLabel(3, 5), 2);
  EXPECT_EQ(Shown(5, 1), "a");
  EXPECT_EQ(model.GetElementDf(3, 4), 11);
  EXPECT_EQ(model.Grid(kColumnsGrid).TextMatrix(0, 4), "X4 - F");

  SelectColumns(1, 2);  // X1 is a variate, X2 a factor
  model.UnsetFactor();
  EXPECT_EQ(model.PendingCommandText(), "X2 = X2\r");
  EXPECT_EQ(model.GetElementType(3, 2), "V");
  EXPECT_EQ(Shown(2, 1), "1");

  model.ClearSSP();
  model.ClearSSP();  // no matrix left: nothing more
  EXPECT_EQ(model.PendingCommandText(), "X2 = X2\rREM V1\r");
  EXPECT_EQ(model.GetAValue(4, 5), 0);
  // Nothing is marked while another grid shows.
  model.SetCurrentGridIndex(kStringsGrid);
  model.SetLock();
  EXPECT_EQ(model.PendingCommandText(), "X2 = X2\rREM V1\r");
}

TEST_F(Saving, EditNewMakesAWorksheetOfTheSizesTheDialogueGives) {
  SizeExchange shown;
  host.sizesDialogue = [&](SizeExchange& area) {
    shown = area;
    area.cancelled = false;
    area.sizes.number[3] = 5;
    area.sizes.length[3] = 20;
    area.missingCodes = {-1.0F, -2.0F, -2.0F};
  };
  ASSERT_TRUE(model.EditNew());
  EXPECT_EQ(shown.sizes, host.standardSizes.sizes);
  EXPECT_EQ(model.GetAValue(3, 0), 5);
  EXPECT_EQ(model.GetAValue(3, 1), 20);
  EXPECT_EQ(model.GetMissingValue(2), -2.0);
  EXPECT_EQ(model.GetCValue(13), 2);
  EXPECT_EQ(model.GetElementType(3, 1), " ");
  EXPECT_EQ(model.Grid(kColumnsGrid).Cols(), 6);
  EXPECT_TRUE(model.Changed());
  EXPECT_FALSE(model.ShowsServerWorksheet());

  // Saving asks for a name, writes the file and sends nothing: no server works on it.
  host.chosenFile = Path("new.wor");
  ASSERT_TRUE(model.SaveFormAs());
  EXPECT_THAT(host.commands, IsEmpty());
  const Worksheet saved = LoadWorksheetFile(Path("new.wor")).worksheet;
  EXPECT_EQ(saved.columns.size(), 5u);
  EXPECT_EQ(saved.entry(ElementKind::Column).length, 20);
  EXPECT_EQ(saved.missingCodes[1], -2.0);

  host.sizesDialogue = nullptr;  // Cancel
  EXPECT_FALSE(model.EditNew());
  EXPECT_EQ(model.GetAValue(3, 0), 5);
}

TEST_F(Saving, EditExistingEditsAndSavesTheFileInPlace) {
  const std::string path = Write(SampleWorksheet());
  ASSERT_TRUE(model.EditExisting(path, "", "Worksheet1"));
  EXPECT_EQ(model.Caption(), "sample.wor - Worksheet1");
  EXPECT_EQ(model.LastEditFolder(), folder.Path().string() + "/");
  EXPECT_EQ(model.Tag(), path);
  EXPECT_EQ(model.Title(), "Sample survey");
  SelectColumns(1, 1);
  model.SetLock();
  ASSERT_TRUE(model.SetEditedTitle("Edited alone"));
  model.Deactivate();
  ASSERT_TRUE(model.SaveForm());
  EXPECT_THAT(host.commands, IsEmpty());
  const Worksheet saved = LoadWorksheetFile(path).worksheet;
  EXPECT_EQ(saved.title, "Edited alone");
  EXPECT_EQ(saved.columns[0].lock, 1);
  EXPECT_EQ(saved.columns[0].values, SampleWorksheet().columns[0].values);
  EXPECT_TRUE(model.CloseForm(true));  // nothing to ask, nothing to close on a server
  EXPECT_THAT(host.messages, IsEmpty());

  // Without a name the open box asks, starting in the last folder.
  host.chosenFile = "";
  EXPECT_FALSE(model.EditExisting("", "", "Worksheet1"));
  EXPECT_THAT(host.proposedNames, ElementsAre(folder.Path().string() + "/"));
  // A file that is no worksheet is refused, and no server is told anything.
  testkit::WriteWholeFile(Path("notes.wor"), "plain text");
  EXPECT_FALSE(model.EditExisting(Path("notes.wor"), "", "Worksheet1"));
  EXPECT_THAT(Texts(), ElementsAre("This is not a valid worksheet"));
  EXPECT_THAT(host.commands, IsEmpty());
}

TEST_F(Saving, CheckFileFreeFindsAWriterWithoutCreatingTheFile) {
  EXPECT_FALSE(model.CheckFileFree(Path("missing.wor")));
  EXPECT_FALSE(fs::exists(Path("missing.wor")));
  const std::string path = Write(SampleWorksheet());
  EXPECT_FALSE(model.CheckFileFree(path));
  EXPECT_THAT(host.messages, IsEmpty());

  // Another writer holds a lock on the file.
  const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  ASSERT_EQ(::fcntl(fd, F_OFD_SETLK, &lock), 0);
  EXPECT_TRUE(model.CheckFileFree(path));
  EXPECT_THAT(Texts(), ElementsAre("The worksheet cannot be opened as it is already open for writing by another process"));
  EXPECT_FALSE(model.EditExisting(path, "", "Worksheet1"));
  EXPECT_FALSE(model.HasWorksheet());
  ::close(fd);
  EXPECT_FALSE(model.CheckFileFree(path));
}

// The user's file that the server works on a copy of is in use for other programs (its
// worksheet lock) until the window closes the worksheet; the window itself still saves it.
TEST_F(Saving, TheFileTheServerHasACopyOfIsInUseUntilClosed) {
  const std::string original = Write(SampleWorksheet());
  const std::string copy = Path("copy.wor");
  fs::copy_file(original, copy);
  OpenCopy(copy, original);
  EXPECT_TRUE(WorksheetLock::InUse(original));
  EXPECT_FALSE(WorksheetLock::InUse(copy)) << "the server's own file is the server's to hold";
  host.currentPath.clear();
  EXPECT_TRUE(model.CloseForm(true));
  EXPECT_FALSE(WorksheetLock::InUse(original));
}

}  // namespace
}  // namespace tolvar::worksheet::test

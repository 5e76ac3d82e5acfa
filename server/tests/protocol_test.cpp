// The real `tlvstart` over a real transfer folder: start-up, the command and reply files,
// echo, questions, macros and their interruption, the recorder, fixtures, parent death
// and the transfer folder's safety.

#include "frontend/core/settingsfile/settings_file.h"
#include "frontend/worksheet/file/worksheet_file.h"
#include "server/tests/running_server.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/types.h>

#include <tuple>

namespace tolvar::standin::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

TEST_F(RunningServer, ReadyBlockArrivesWithinOneSecond) {
  // Preparing the folders is kept out of the measured time; the clock starts just before the
  // server process does.
  Prepare();
  const auto started = std::chrono::steady_clock::now();
  D().Start();
  const Collected ready = D().Collect(1s);
  EXPECT_LT(std::chrono::steady_clock::now() - started, 1s);
  ASSERT_TRUE(ready.ended);
  ASSERT_EQ(ready.events.size(), 1u);  // C1/D1 alone
  EXPECT_THAT(ready.events[0].text, HasSubstr("does not carry out statistical analyses"));
  // The TAB before the final CR LF is the mark that ends a command's output. The ready block
  // carries it too, which is why Collect reports the start as ended.
  EXPECT_THAT(ready.events[0].text, ::testing::EndsWith("\t\r\n"));
  EXPECT_FALSE(std::filesystem::exists(D().Transfer() / "C1.tra"));  // the driver took it
}

TEST_F(RunningServer, EchoNameUpdateAndQuit) {
  Start();
  CreateSheet();
  Collected c = D().Run("COM On");
  EXPECT_THAT(c.Messages(), ElementsAre("COM\t0\t1"));
  // The command that turns the echo on is not echoed itself; the next one is.
  EXPECT_EQ(c.Output(), "");

  c = D().Run("NAMe X1 'Height'");
  ASSERT_TRUE(c.ended);
  EXPECT_EQ(c.Output(), "NAMe X1 'Height'\r\n");
  // An UPD message gives the element kind (3 for data columns), the number of elements changed and
  // a map with one position per element. Here X1 is marked and the other 29 of 30 columns are
  // blank.
  EXPECT_THAT(c.Messages(), ElementsAre("UPD\t0\t3\t1\t!" + Blanks(29)));
  EXPECT_EQ(ReadSheet().columns[0].name, "Height");

  // QUIt is submitted without collecting a reply, since the process exit is the result to wait
  // for.
  D().Submit("QUIt");
  EXPECT_EQ(D().WaitForExit(5s), 0);
}

TEST_F(RunningServer, NoOutputBlockButTheLastEndsTheCommand) {
  Start();
  // The echo must be on, or the typed TAB would not reach the output at all.
  ASSERT_TRUE(D().Run("COM On").ended);
  // The echo of a line ending in TAB is flushed before the WAR message.
  const Collected c = D().Run("WARn ON\t");
  ASSERT_TRUE(c.ended);
  // Counts the output blocks that carry the end mark, a TAB in front of the closing CR LF. A
  // second one would make the front end take the command as finished too early. The size is tested
  // first because the index is unsigned and would wrap for a shorter text.
  int finals = 0;
  for (const ServerEvent& e : c.events)
    finals += e.kind == ServerEvent::Kind::Output && e.text.size() > 2 && e.text[e.text.size() - 3] == '\t';
  EXPECT_EQ(finals, 1);
  // The typed TAB at the line end is absent from the echo, so it cannot pass for the end mark.
  EXPECT_EQ(c.Output(), "WARn ON\r\n");
}

TEST_F(RunningServer, CommandFilesAreDeletedAndCountersAdvance) {
  Start();
  // The ready block was C1, so these three rounds use up C2 to C4 while the command files run from
  // 1 to 3.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(D().Run("NOTe round " + std::to_string(i)).ended);
  for (const char* name : {"A1.tra", "B1.tra", "A3.tra", "B3.tra"})
    EXPECT_FALSE(std::filesystem::exists(D().Transfer() / name)) << name;
  // Counters went on: the fourth command's output is block 5 (after the ready block).
  D().Submit("NOTe four");
  EXPECT_TRUE(D().Collect().ended);
  EXPECT_FALSE(std::filesystem::exists(D().Transfer() / "C5.tra"));
}

TEST_F(RunningServer, EnterRemoveAndLockedColumns) {
  Start();
  CreateSheet();
  // As the worksheet window sends typed edits: lines ended by CR, data closed by an empty line.
  Collected c = D().Run("ENT S2\rNorth\rENT K1\r 2.5\rENT L1\r\"Low\"\r\"High\"\r\rENT X1\r 1\r 2.5\r-3\r\rENT X3\r 1\r 2\r\rFAC X3 L1\r");
  ASSERT_TRUE(c.ended);
  EXPECT_EQ(c.Output(), "");
  // Changes are gathered over the whole submission and sent as one message per element kind: 0 for
  // S, 1 for K, 2 for L and 3 for X. X1 and X3 therefore share the last message, with a count of 2
  // and the map "! !".
  EXPECT_THAT(c.Messages(), ElementsAre("UPD\t0\t0\t1\t !" + Blanks(8), "UPD\t0\t1\t1\t!" + Blanks(9),
                                        "UPD\t0\t2\t1\t!" + Blanks(99), "UPD\t0\t3\t2\t! !" + Blanks(27)));
  worksheet::Worksheet ws = ReadSheet();
  EXPECT_EQ(ws.strings[1], "North");
  EXPECT_EQ(ws.constants[0], 2.5);
  EXPECT_THAT(ws.labelColumns[0].labels, ElementsAre("Low", "High"));
  EXPECT_THAT(ws.columns[0].values, ElementsAre(1, 2.5, -3));
  EXPECT_EQ(ws.columns[2].type, worksheet::kFactor);
  // A factor with the two levels Low and High has one degree of freedom.
  EXPECT_EQ(ws.columns[2].degreesOfFreedom, 1);
  // LabelColumnOf takes the column number counted from 1, unlike the index into columns.
  EXPECT_EQ(ws.LabelColumnOf(3), 1);

  c = D().Run("REM X1");
  EXPECT_THAT(c.Messages(), ElementsAre("UPD\t0\t3\t1\t!" + Blanks(29)));
  // Removing empties the column but keeps its place, so the numbers of the other columns do not
  // shift.
  EXPECT_THAT(ReadSheet().columns[0].values, IsEmpty());

  ASSERT_TRUE(D().Run("ENT X2\r 4\r 5\r\rLOC X2").ended);
  // The lock is one bit of the field, so the other bits are masked out before the comparison.
  EXPECT_EQ(ReadSheet().columns[1].lock & 1, 1);
  // Comparing the file's bytes also catches a rewrite that leaves the values alike but alters
  // something else.
  const std::string before = ReadWholeFile(Sheet());
  c = D().Run("ENT X2\r 9\r\r");
  ASSERT_TRUE(c.ended);
  EXPECT_EQ(c.Output(), "Error: X2 is locked\r\n");
  EXPECT_THAT(c.Messages(), IsEmpty());
  EXPECT_EQ(ReadWholeFile(Sheet()), before);
  // The data lines of the refused command were not taken for commands.
  EXPECT_THAT(ReadSheet().columns[1].values, ElementsAre(4, 5));
}

TEST_F(RunningServer, BadInputGivesAnErrorLineAndChangesNothing) {
  Start();
  CreateSheet();
  // X1 gets a value first, so that a failing command that cleared its target before checking would
  // be noticed.
  ASSERT_TRUE(D().Run("ENT X1\r 1\r\r").ended);
  testing::WriteWholeFile(D().Working() / "junk.wor", "this is no worksheet");
  struct Case {
    const char* command;
    const char* error;
    std::vector<std::string> messages;
  };
  // Errors about a file also send an ERR message with the name as typed and 0 for no reply
  // expected. The other errors appear in the output alone.
  const Case cases[] = {
      {"NAMe X99 'Age'", "Error: The worksheet has no element X99", {}},
      {"NAMe X1 'Rain fall'", "Error: Invalid character in column name", {}},
      {"ENTer X1;DATa 1 (2]", "Error: Cannot read the data", {}},
      {"ENTer Q7;DATa 1", "Error: \"Q7\" is not an element of the worksheet", {}},
      {"SORt X1", "Error: SORt needs the columns to sort", {}},
      {"OPEn @junk.wor", "Error: This is not a valid worksheet", {"ERR\t0\t0\t0\tjunk.wor"}},
      {"OPEn @absent.wor", "Error: ", {"ERR\t0\t0\t0\tabsent.wor"}},
      {"@nothere 1 2", "Error: There is no macro file", {"ERR\t0\t0\t0\tnothere"}},
      {"CREate survey.wor", "Error: Expected \"@\"", {}},
      {"CREate @big.wor;COL 500 10", "Error: The worksheet cannot hold 500 data columns", {}},
  };
  const std::string before = ReadWholeFile(Sheet());
  for (const Case& k : cases) {
    const Collected c = D().Run(k.command);
    ASSERT_TRUE(c.ended) << k.command;
    // The beginning is enough here, because details may follow the fixed part of the text.
    EXPECT_THAT(c.Output(), StartsWith(k.error)) << k.command;
    EXPECT_EQ(c.Messages(), k.messages) << k.command;
    EXPECT_EQ(ReadWholeFile(Sheet()), before) << k.command;
  }
  // The worksheet is still current and works.
  EXPECT_THAT(D().Run("NAMe X1 'Rain'").Messages(), ElementsAre(StartsWith("UPD\t0\t3")));
}

TEST_F(RunningServer, OtherCommandsAreAcknowledged) {
  Start();
  // Two commands in one submission, so the answers must come one per command, in order, with the
  // options included.
  const Collected c = D().Run("REGress X1 X2;lev\r\nHISt X1;NOF");
  ASSERT_TRUE(c.ended);
  EXPECT_EQ(c.Output(),
            "The stand-in server does not carry out this command: REGress X1 X2;lev\r\n"
            "The stand-in server does not carry out this command: HISt X1;NOF\r\n");
}

TEST_F(RunningServer, ColSetsThePartsGivenAndAnswersWithAllSeven) {
  Start();
  // From 3 1 1 7 9 0 15, one command after the other; a refused command changes nothing.
  const std::tuple<const char*, std::string, std::vector<std::string>> cases[] = {
      {"COL", "", {"COL\t0\t3\t1\t1\t7\t9\t0\t15"}},
      {"COL 7 4", "", {"COL\t0\t3\t1\t1\t7\t9\t4\t7"}},
      {"COL;HIS 16", "", {"COL\t0\t16\t1\t1\t7\t9\t4\t7"}},
      {"col 15 0;gra 2 1;his 3;pal 0;zer 1", "", {"COL\t0\t3\t0\t1\t2\t1\t0\t15"}},
      {"COL;GRA 5", "", {"COL\t0\t3\t0\t1\t5\t1\t0\t15"}},
      {"COL 1;PAL x", "Error: COL needs whole numbers, not x\r\n", {}},
      {"COL;HIS 1 2", "Error: COL;HIS takes at most one number\r\n", {}},
      {"COL;LIN 1", "Error: COL has no option ;LIN\r\n", {}},
      {"COL;PAL -1", "Error: COL needs whole numbers, not -1\r\n", {}},
      {"COL", "", {"COL\t0\t3\t0\t1\t5\t1\t0\t15"}},
  };
  for (const auto& [command, output, messages] : cases) {
    const Collected c = D().Run(command);
    ASSERT_TRUE(c.ended) << command;
    EXPECT_EQ(c.Output(), output) << command;
    // In "COL 1;PAL x" the 1 is valid by itself, yet the closing COL still shows 15. A command
    // must therefore be checked as a whole before any part is stored.
    EXPECT_EQ(c.Messages(), messages) << command;
  }
}

TEST_F(RunningServer, StateCommandsSendTheirMessages) {
  Start();
  // The folder has to exist before the CD case runs, as CD refuses a folder that is not there.
  std::filesystem::create_directory(D().Working() / "sub");
  // A switch answers with its new state, 1 or 0. SPO without a file turns the spooling off and
  // leaves the name field empty but present, so the number of fields stays the same.
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"WARn ON", {"WAR\t0\t1"}},
      {"WAR Off", {"WAR\t0\t0"}},
      {"COM OFF", {"COM\t0\t0"}},
      {"SPO @run.out;APP", {"SPO\t0\t1\t1\trun.out"}},
      {"SPO", {"SPO\t0\t0\t0\t"}},
      {"VIEw", {"VIE\t0\t"}},
      {"VIEw pencalc", {"VIE\t0\tpencalc"}},
      {"DED OFF", {"DED\t0\t0"}},
      {"CD @sub", {"CD \t0\tsub"}},
  };
  for (const auto& [command, messages] : cases) {
    const Collected c = D().Run(command);
    ASSERT_TRUE(c.ended) << command;
    EXPECT_EQ(c.Output(), "") << command;
    EXPECT_EQ(c.Messages(), messages) << command;
  }
  // Relative names now lie in the new folder.
  EXPECT_THAT(D().Run("CREate @in.wor").Messages(), ElementsAre("CRE\t0\t" + (D().Working() / "sub" / "in.wor").string()));
  // A refused CD sends ERR with the name as typed and no "CD " message, so the front end is not
  // told of a move.
  const Collected bad = D().Run("CD @nowhere");
  EXPECT_THAT(bad.Output(), StartsWith("Error: There is no folder"));
  EXPECT_THAT(bad.Messages(), ElementsAre("ERR\t0\t0\t0\tnowhere"));
}

TEST_F(RunningServer, LogFileRecordsTheCommandsRun) {
  Start();
  EXPECT_THAT(D().Run("NOTe before").Messages(), IsEmpty());
  // ";REView" also writes the commands run before the log was opened, which is why "NOTe before"
  // heads the file. The message keeps the name as typed, while the file gets the ending ".log".
  EXPECT_THAT(D().Run("LOG @mylog;REView").Messages(), ElementsAre("LOG\t0\t0\t1\tmylog"));
  D().Run("NOTe one\r\nNAMe X1 'A'\r\nNOTe two");  // the NAMe fails: no worksheet
  EXPECT_THAT(D().Run("LOG").Messages(), ElementsAre("LOG\t0\t0\t0\t"));
  D().Run("NOTe after");
  // The failed NAMe is left out, the LOG that closes the file is its last line, and "NOTe after"
  // comes too late. The LOG command that opened the file is not recorded.
  EXPECT_EQ(ReadWholeFile(D().Working() / "mylog.log"), "NOTe before\r\nNOTe one\r\nNOTe two\r\nLOG\r\n");

  // ";APP" keeps the earlier content and ";ALL" records failing commands as well, so the same NAMe
  // that was left out before now appears.
  EXPECT_THAT(D().Run("LOG @mylog.log;APP;ALL").Messages(), ElementsAre("LOG\t0\t0\t1\tmylog.log"));
  D().Run("NAMe X1 'A'");
  EXPECT_THAT(ReadWholeFile(D().Working() / "mylog.log"), ::testing::EndsWith("LOG\r\nNAMe X1 'A'\r\n"));
}

// A log named by a link is written in its target, and the link stays; a link to nothing is
// refused, saying so, and nothing is made at its target.
TEST_F(RunningServer, LogFileThroughALinkIsWrittenInItsTarget) {
  Start();
  const std::filesystem::path logs = D().Root() / "logs";
  std::filesystem::create_directories(logs);
  // The old content is there to show whether the target is really emptied through the link.
  WriteWholeFile(logs / "real.log", "an old log\r\n");
  std::filesystem::create_symlink(logs / "real.log", D().Working() / "linked.log");
  EXPECT_THAT(D().Run("LOG @linked;REView").Messages(), ElementsAre("LOG\t0\t0\t1\tlinked"));
  D().Run("NOTe through");
  D().Run("LOG");
  // Replacing the name with a new file would also give the right text, but it would destroy the
  // link; hence both checks.
  EXPECT_TRUE(std::filesystem::is_symlink(D().Working() / "linked.log"));
  EXPECT_EQ(ReadWholeFile(logs / "real.log"), "NOTe through\r\nLOG\r\n");  // emptied first, as without ;APPend

  std::filesystem::create_symlink(logs / "missing.log", D().Working() / "dangling.log");
  const Collected refused = D().Run("LOG @dangling");
  EXPECT_EQ(refused.Output(), "Error: Cannot open the log file " + (D().Working() / "dangling.log").string() +
                                  ": it is a link to " + (logs / "missing.log").string() + ", which does not exist\r\n");
  EXPECT_THAT(refused.Messages(), ElementsAre("ERR\t0\t0\t0\tdangling"));
  // An ordinary open that creates missing files would follow the link and make this file, so its
  // absence shows that the link was examined first.
  EXPECT_FALSE(std::filesystem::exists(logs / "missing.log"));
}

TEST_F(RunningServer, SettingsFileGivesSizesAndStartingFlags) {
  Prepare();
  // The settings are saved between Prepare and Begin: the echo flag is taken up at the start, so
  // the file must lie in the working folder by then.
  settings::SettingsFile s = settings::DefaultSettingsFile();
  // Index 3 is the data columns, the same kind number that UPD messages use.
  s.standardSizes.number[3] = 12;
  s.standardSizes.length[3] = 7;
  s.missingCodes = {9999, 8888, 9988};
  s.echoFlag = -1;
  settings::SaveSettingsFile(s, D().Working() / settings::kSettingsFileName);
  Begin();
  const Collected c = D().Run("CREate @survey.wor");
  EXPECT_EQ(c.Output(), "CREate @survey.wor\r\n");  // echo was on from the settings file
  const worksheet::Worksheet ws = ReadSheet();
  EXPECT_EQ(ws.columns.size(), 12u);
  EXPECT_EQ(ws.entry(worksheet::ElementKind::Column).length, 7);
  EXPECT_EQ(ws.missingCodes, (std::array<double, 3>{9999, 8888, 9988}));
  // (1]8) gives eight values, one more than the length of 7 from the settings file.
  EXPECT_THAT(D().Run("ENT X1;DATa (1]8)").Output(), HasSubstr("Error: The data hold more than 7 values"));

  // A broken settings file: a warning, and the built-in sizes.
  testing::WriteWholeFile(D().Working() / settings::kSettingsFileName, "short");
  // The file was damaged while the server was running, and the warning comes with this CREate, so
  // the settings are read again when a worksheet is made.
  const Collected broken = D().Run("CREate @other.wor");
  EXPECT_THAT(broken.Output(), HasSubstr("Warning: "));
  // 30 is the built-in number of columns; 12 here would mean that the earlier settings had been
  // carried over.
  EXPECT_EQ(worksheet::LoadWorksheetFile(D().Working() / "other.wor").worksheet.columns.size(), 30u);
}

TEST_F(RunningServer, ErrQuestionWaitsForTheReply) {
  Start();
  CreateSheet();
  // All three commands go in one submission, so the question falls in the middle of it, with an
  // unsaved change before it and a command after it.
  D().Submit("ENT X1\r 1\r\rASK ERR 1 Overwrite X1?\rNOTe went on");
  // Pending changes reach the file before the question: the front end refreshes first.
  Collected asked = D().CollectUntilMessage("ERR");
  EXPECT_THAT(asked.Messages(), ElementsAre(StartsWith("UPD\t0\t3"), "ERR\t1\t0\t0\tOverwrite X1?"));
  EXPECT_FALSE(asked.ended);
  // A short wait without an end shows that the server is held by the question and has not run the
  // NOTe.
  EXPECT_FALSE(D().Collect(300ms).ended);  // still waiting
  D().Reply("N");
  const Collected rest = D().Collect();
  ASSERT_TRUE(rest.ended);
  // The rest of the same submission runs once the reply has come, whatever the reply says.
  EXPECT_EQ(rest.Output(), "Reply: N\r\nwent on\r\n");
  // G1 and H1 carry the reply; the server must delete them as it does command files.
  EXPECT_FALSE(std::filesystem::exists(D().Transfer() / "G1.tra"));
  EXPECT_FALSE(std::filesystem::exists(D().Transfer() / "H1.tra"));
}

// A reply is awaited for ERR with level 1 and for EXI with level 1 and a text. Waiting in the
// other cases would block the server, because the front end sends nothing for them.
TEST_F(RunningServer, QuestionsAreAnsweredOnlyWhenTheFrontEndAnswersThem) {
  Start();
  // No reply expected: the command ends at once.
  for (const char* command : {"ASK ERR 0 status text", "ASK ERR 2 even level", "ASK EXI 0 status", "ASK EXI 1"}) {
    const Collected c = D().Run(command);
    EXPECT_TRUE(c.ended) << command;
    EXPECT_EQ(c.Output(), "") << command;
  }
  D().Submit("ASK EXI 1 @Choose the data file");
  EXPECT_THAT(D().CollectUntilMessage("EXI").Messages(), ElementsAre("EXI\t1\t@Choose the data file"));
  D().Reply("@/home/u/rain.dat");
  EXPECT_EQ(D().Collect().Output(), "Reply: @/home/u/rain.dat\r\n");
  D().Submit("ASK EXI 1 How many?");
  D().CollectUntilMessage("EXI");
  // An empty reply is still a reply: the server must go on with an empty text and not wait for
  // another.
  D().Reply("");  // a cancelled input box
  EXPECT_EQ(D().Collect().Output(), "Reply: \r\n");
}

TEST_F(RunningServer, MacroStopsSoonAfterTheInterruptFile) {
  Prepare();
  WriteWholeFile(D().Root() / "slow.txt", "when SLOW*\n  delay 20\nend\n");
  // The variable has to be set before Begin, since a process receives its environment when it is
  // started.
  D().SetEnvironment("TLVSTART_FIXTURES", (D().Root() / "slow.txt").string());
  std::string macro;
  for (int i = 0; i < 1000; ++i) macro += "SLOW " + std::to_string(i) + "\r\n";
  WriteWholeFile(D().Working() / "slow.tlv", macro);
  Begin();

  D().Submit("@slow");  // 1000 lines of 20 ms each: 20 s when not interrupted
  EXPECT_FALSE(D().Collect(300ms).ended);
  D().Interrupt();
  // The clock starts after the interrupt file is written, so the second allowed covers the
  // server's reaction and not the 300 ms before it.
  const auto interrupted = std::chrono::steady_clock::now();
  const Collected c = D().Collect(5s);
  ASSERT_TRUE(c.ended);
  EXPECT_LT(std::chrono::steady_clock::now() - interrupted, 1s);
  EXPECT_EQ(c.Output(), "The macro was interrupted.\r\n");
  // A file left behind could stop the next macro as well, so the server removes it once it has
  // acted on it.
  EXPECT_FALSE(std::filesystem::exists(D().Transfer() / "ESCAPE.TRA"));
}

TEST_F(RunningServer, MacrosTakeParametersAndNest) {
  Start();
  CreateSheet();
  WriteWholeFile(D().Working() / "inner.tlv", "NAMe %p1 '%p2'\r\n");
  // The data lines of ENT come from the macro itself and end at its empty line. %p1 is passed on
  // to the inner macro as X4, and %p3, for which no value was given, becomes empty.
  WriteWholeFile(D().Working() / "outer.tlv", "ENT %p1\r\n 1\r\n 2\r\n\r\n@inner %p1 Rain\r\nNOTe done %p3\r\n");
  const Collected c = D().Run("@outer.tlv X4 unused");
  ASSERT_TRUE(c.ended);
  EXPECT_EQ(c.Output(), "done\r\n");
  // The change by ENT and the one by the nested macro are reported together: one column, marked at
  // the fourth position.
  EXPECT_THAT(c.Messages(), ElementsAre("UPD\t0\t3\t1\t" + Blanks(3) + "!" + Blanks(26)));
  EXPECT_EQ(ReadSheet().columns[3].name, "Rain");

  // Macro files follow the program's text-file rule: UTF-8 when they are, else Windows-1252.
  // (The output comes back in the transfer files' Windows-1252.)
  WriteWholeFile(D().Working() / "utf8.tlv", "NOTe 5\xC3\x97\xC2\xB1 2\r\n");
  // E9 followed by a blank is not valid UTF-8, so this file has to be read as Windows-1252.
  WriteWholeFile(D().Working() / "cp1252.tlv", "NOTe caf\xE9 20\xB0\r\n");
  // The two-byte UTF-8 characters come back as the single bytes D7 and B1.
  EXPECT_EQ(D().Run("@utf8").Output(), "5\xD7\xB1 2\r\n");
  EXPECT_EQ(D().Run("@cp1252").Output(), "caf\xE9 20\xB0\r\n");

  // A macro that calls itself would recurse without end; the depth limit turns that into an error.
  WriteWholeFile(D().Working() / "loop.tlv", "@loop\r\n");
  EXPECT_THAT(D().Run("@loop").Output(), HasSubstr("Error: Macros call each other more than 16 deep"));
}

// The server's own macros (such as startspe, the start of the rains) stand in as a macro file
// in the working folder or as a fixture rule; the rule comes first.
TEST_F(RunningServer, ServerMacrosAsMacroFilesOrFixtureRules) {
  Prepare();
  WriteWholeFile(D().Working() / "startspe.tlv", "NOTe start of the rains from the file\r\n");
  WriteWholeFile(D().Root() / "rules.txt", "when @cromplot*\n  output crop plot\n  message PLO\nend\n");
  D().SetEnvironment("TLVSTART_FIXTURES", (D().Root() / "rules.txt").string());
  Begin();
  EXPECT_EQ(D().Run("@startspe").Output(), "start of the rains from the file\r\n");
  // No cromplot.tlv was written, so the answer can come from the fixture rule alone. Its pattern
  // ends in "*" to take the parameters.
  const Collected c = D().Run("@cromplot \"X5\" 120");
  EXPECT_EQ(c.Output(), "crop plot\r\n");
  EXPECT_THAT(c.Messages(), ElementsAre("PLO"));
}

TEST_F(RunningServer, RecorderKeepsEveryCommandByteForByte) {
  Prepare();
  const std::filesystem::path record = D().Root() / "record.log";
  D().SetEnvironment("TLVSTART_RECORD", record.string());
  Begin();
  // The texts differ in line ends, byte values and number of commands, because the record must not
  // be decoded, normalised or split before it is written.
  const std::vector<std::string> texts = {
      "COM On\r\n",
      "NOTe caf\xE9 \x80 5\r\n",                    // Windows-1252 bytes stay as they came
      "ENT X3\r 1\r 2\r\r\r\n",                      // CR-ended lines of the worksheet window
      "WARn OFF\r\nNOTe a\tb\r\nWARn ON\r\n",
  };
  std::string expected;
  for (const std::string& t : texts) {
    ASSERT_TRUE(D().Run(t).ended);
    expected += t + "\r\n";  // the front end adds the closing empty line
  }
  // The whole file is compared, so an extra line from the start-up or from the server's own work
  // would fail the test.
  EXPECT_EQ(ReadWholeFile(record), expected);
}

TEST_F(RunningServer, FixturesAnswerWithOutputGraphsTablesAndQuestions) {
  Prepare();
  WriteWholeFile(D().Root() / "scatter.tgr", "SERIES 1\r\nPOINTS 3\r\n");
  WriteWholeFile(D().Root() / "canned.txt", R"(when PLOt X1 X2*
  output Plot of X1 against X2
  graph scatter.tgr
  message PLO
end
when TABulate*
  table TABBEGIN;FAC Sex X3;STA X5 1;TABEND
end
when REGress*
  question ERR|1|0|0|Singular matrix. Go on?
  output carried on
  message ANO|2.5|14
end
when CREate @special*
  error canned failure
end
)");
  D().SetEnvironment("TLVSTART_FIXTURES", (D().Root() / "canned.txt").string());
  Begin();

  // The typed command differs from the pattern in case, abbreviation and options, so the rule is
  // matched here in the way a user would type it.
  Collected c = D().Run("plo x1 x2;TITle \"A\"");
  ASSERT_TRUE(c.ended);
  EXPECT_EQ(c.Output(), "Plot of X1 against X2\r\n");
  EXPECT_THAT(c.Messages(), ElementsAre("PLO"));
  for (const ServerEvent& e : c.events) {  // I1.tra was there with E1/F1
    if (e.kind == ServerEvent::Kind::Message) {
      EXPECT_EQ(e.graph, "SERIES 1\r\nPOINTS 3\r\n");
    }
  }

  EXPECT_THAT(D().Run("TABulate X5;CLAss X3").Messages(), ElementsAre("TABBEGIN;FAC Sex X3;STA X5 1;TABEND"));

  D().Submit("REGress X1 X2");
  // The question holds up the rule in the middle: its output and ANO message follow after the
  // reply.
  EXPECT_THAT(D().CollectUntilMessage("ERR").Messages(), ElementsAre("ERR\t1\t0\t0\tSingular matrix. Go on?"));
  D().Reply("Y");
  c = D().Collect();
  EXPECT_EQ(c.Output(), "Reply: Y\r\ncarried on\r\n");
  EXPECT_THAT(c.Messages(), ElementsAre("ANO\t2.5\t14"));

  // A rule takes precedence over the server's own commands.
  EXPECT_EQ(D().Run("CREate @special.wor").Output(), "Error: canned failure\r\n");
  // The file must be missing too: an error text alone would not show that the built-in CREate had
  // been skipped.
  EXPECT_FALSE(std::filesystem::exists(D().Working() / "special.wor"));
}

TEST_F(RunningServer, FixtureRulesFillTheColumnsTheCommandNamesForResults) {
  Prepare();
  // The words after "fill-after" are option names that are looked for in the command. The command
  // need not contain them all: SQU and INTo are not used in the first run below.
  WriteWholeFile(D().Root() / "canned.txt", R"(when MARkov*
  fill-after COUnts TOT LOG SQU INTo
  output counted
end
)");
  D().SetEnvironment("TLVSTART_FIXTURES", (D().Root() / "canned.txt").string());
  Begin();
  CreateSheet();
  ASSERT_TRUE(D().Run("ENT X1\r 1\r 0\r 3\r\rENT X2\r 5\r\r").ended);

  // The results as long as the first data column; options of other words are left alone.
  Collected c = D().Run("MARkov X1 X2;ORDer 1;cou X3, X4;THR 0.85;tot X5-X6;SEP ;LOG X7");
  ASSERT_TRUE(c.ended);
  EXPECT_EQ(c.Output(), "counted\r\n");
  // cou gives X3 and X4, tot gives X5 and X6, and LOG gives X7. That makes five marks after two
  // blanks, with 23 blanks to fill the 30 positions.
  EXPECT_THAT(c.Messages(), ElementsAre("UPD\t0\t3\t5\t  !!!!!" + Blanks(23)));
  worksheet::Worksheet ws = ReadSheet();
  // Three zeros follow the length of X1, the first data column named, and not the single value of
  // X2.
  for (std::size_t i = 2; i < 7; ++i) EXPECT_THAT(ws.columns[i].values, ElementsAre(0, 0, 0)) << i;
  EXPECT_THAT(ws.columns[7].values, IsEmpty());

  // A locked or missing column: an error, and nothing is filled.
  ASSERT_TRUE(D().Run("LOC X9").ended);
  const std::string before = ReadWholeFile(Sheet());
  // X8 is free and stands before the locked X9, so it would be filled if the columns were checked
  // one at a time. The targets have to be checked together first, and the rule's own output is not
  // sent either.
  c = D().Run("MARkov X1;COUnts X8 X9");
  EXPECT_EQ(c.Output(), "Error: X9 is locked\r\n");
  EXPECT_THAT(c.Messages(), IsEmpty());
  c = D().Run("MARkov X2;ORDer 0;INTo X8 X99");
  EXPECT_THAT(c.Output(), StartsWith("Error: "));
  EXPECT_THAT(c.Messages(), IsEmpty());
  EXPECT_EQ(ReadWholeFile(Sheet()), before);
}

TEST_F(RunningServer, BadStartOrFixtureFileEndsWithCodeTwo) {
  // The start file is replaced by a single line, where five are needed.
  Prepare({{}, "only one line\r\n"});
  D().Start();
  EXPECT_EQ(D().WaitForExit(5s), 2);

  Prepare();
  // The rule has no "end". The fault must stop the server at the start with code 2, before a
  // command could meet a half-read rule.
  WriteWholeFile(D().Root() / "bad.txt", "when A\n");
  D().SetEnvironment("TLVSTART_FIXTURES", (D().Root() / "bad.txt").string());
  D().Start();
  EXPECT_EQ(D().WaitForExit(5s), 2);
}

TEST_F(RunningServer, LinksPlantedInTheTransferFolderAreReplacedNotFollowed) {
  Prepare();
  const std::filesystem::path outside = D().Root() / "outside.txt";
  WriteWholeFile(outside, "keep me");
  WriteWholeFile(D().Root() / "graph.txt", "when PLOt*\n  graph-line G\n  message PLO\nend\n");
  D().SetEnvironment("TLVSTART_FIXTURES", (D().Root() / "graph.txt").string());
  Begin();
  // Under the names of the server's next output block, message and graph file.
  for (const char* name : {"C2.tra", "E1.tra", "I1.tra"})
    std::filesystem::create_symlink(outside, D().Transfer() / name);
  const Collected c = D().Run("PLOt X1");
  ASSERT_TRUE(c.ended);
  ASSERT_THAT(c.Messages(), ElementsAre("PLO"));
  for (const ServerEvent& e : c.events) {
    if (e.kind == ServerEvent::Kind::Message) {
      EXPECT_EQ(e.graph, "G\r\n");
    }
  }
  // Writing through any of the links would have changed this file, so each name must be replaced
  // by a new file instead of opened as it stands.
  EXPECT_EQ(ReadWholeFile(outside), "keep me");

  // A command file that is a link is refused, and the server goes on.
  WriteWholeFile(D().Root() / "evil.txt", "QUIt\r\n");
  // The number is taken from the driver's own counter, so that the driver and the server still
  // agree on the next number when Run is used again below.
  const int n = D().TakeCommandNumber();
  std::filesystem::create_symlink(D().Root() / "evil.txt", D().Transfer() / TransferDriver::FileName('A', n));
  WriteWholeFile(D().Transfer() / TransferDriver::FileName('B', n), "");
  const Collected refused = D().Collect();
  ASSERT_TRUE(refused.ended);
  EXPECT_THAT(refused.Output(), StartsWith("Error: Cannot open"));
  // Had the linked text been carried out, QUIt would have ended the server and this command would
  // get no answer.
  EXPECT_TRUE(D().Run("NOTe still here").ended);
}

// The front end as a process of its own, killed without warning.
TEST(ServerLife, EndsWhenItsParentIsKilled) {
  TransferDriver driver(kServer);
  WriteWholeFile(driver.Transfer() / "Start.tra", driver.DefaultStartFile());
  // The server is started by the forked process, so its id has to be handed back through a pipe.
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  const pid_t parent = fork();
  ASSERT_GE(parent, 0);
  if (parent == 0) {
    // The stand-in front end: starts the server, reports its id, then waits to be killed.
    std::string program = kServer, start = (driver.Transfer() / "Start.tra").string();
    char* argv[] = {program.data(), start.data(), nullptr};
    pid_t server = -1;
    // _exit leaves at once, without running the exit handlers and buffers that the child copied
    // from the test program.
    if (posix_spawn(&server, program.c_str(), nullptr, nullptr, argv, environ) != 0) _exit(1);
    if (write(pipeFds[1], &server, sizeof server) != sizeof server) _exit(1);
    // pause returns after a handled signal, so it is called in a loop to keep the process alive
    // until it is killed.
    for (;;) pause();
  }
  pid_t server = -1;
  ASSERT_EQ(read(pipeFds[0], &server, sizeof server), static_cast<ssize_t>(sizeof server));
  close(pipeFds[0]);
  close(pipeFds[1]);
  // The server must be up before its parent is killed; otherwise the test would say nothing about
  // a running server noticing the loss.
  ASSERT_TRUE(driver.Collect().ended);  // the server runs and is ready

  // SIGKILL cannot be caught, so the parent has no chance to tell the server or to clean up.
  ASSERT_EQ(kill(parent, SIGKILL), 0);
  int status = 0;
  // The parent is reaped here. The server cannot be waited for in this way, because it is not a
  // child of the test process.
  ASSERT_EQ(waitpid(parent, &status, 0), parent);
  const auto killed = std::chrono::steady_clock::now();
  // Gone, or a zombie waiting for whoever adopted it.
  const auto ended = [server] {
    // Signal 0 delivers nothing and merely asks whether the process exists. It still succeeds for
    // a zombie, so the state has to be read as well.
    if (kill(server, 0) != 0) return true;
    const std::string stat = ReadWholeFile("/proc/" + std::to_string(server) + "/stat");
    // The program name stands in brackets and may itself contain blanks or brackets, so the search
    // runs from the end. In "4711 (tlvstart) Z 1" the state letter is two characters after the
    // last ")".
    const std::size_t close = stat.rfind(')');
    return close == std::string::npos || stat.size() < close + 3 || stat[close + 2] == 'Z' || stat[close + 2] == 'X';
  };
  while (!ended() && std::chrono::steady_clock::now() - killed < 5s) std::this_thread::sleep_for(10ms);
  EXPECT_TRUE(ended());
  // The loop waits up to 5 s, but the server must be gone within 2 s; the longer wait separates a
  // slow end from none.
  EXPECT_LT(std::chrono::steady_clock::now() - killed, 2s);
  // A server that failed the test is killed here, so that it does not outlive the test run.
  if (!ended()) kill(server, SIGKILL);
}

}  // namespace
}  // namespace tolvar::standin::testing

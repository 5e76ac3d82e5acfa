// Message lines read into records, and the handlers' rules that need no server.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/core/link/tests/link_test_support.h"

namespace tolvar::link::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

TEST(MessageRecords, CodesAndFields) {
  EXPECT_EQ(MessageCodeOf("err\t1\t0\t0\tx"), MessageCode::Unknown);  // compared exactly
  EXPECT_EQ(MessageCodeOf("CD \t0\tsub"), MessageCode::Cd);
  EXPECT_EQ(MessageCodeOf("CD\t0\tsub"), MessageCode::Unknown);
  EXPECT_EQ(MessageCodeOf("TABBEGIN;FAC Sex X3"), MessageCode::Tab);
  EXPECT_EQ(MessageCodeOf("TIDY"), MessageCode::Tid);  // the first three characters of field 1
  for (int i = 0; i < kMessageCodeCount; ++i)
    EXPECT_EQ(MessageCodeOf(std::string(MessageCodeText(static_cast<MessageCode>(i))) + "\t0"),
              static_cast<MessageCode>(i));

  // Only the first line counts; the rest of a line keeps its TABs.
  const ServerMessage err = ParseServerMessage("ERR\t1\t7\t8\tNo data\tin X3\r\nsecond line\r\n");
  EXPECT_EQ(err.line, "ERR\t1\t7\t8\tNo data\tin X3");
  EXPECT_EQ(std::get<ErrorQuestion>(err.body).level, 1);
  EXPECT_EQ(std::get<ErrorQuestion>(err.body).text, "No data\tin X3");
  EXPECT_EQ(std::get<ErrorQuestion>(ParseServerMessage("ERR\tx").body).level, 0);
  EXPECT_EQ(std::get<ErrorQuestion>(ParseServerMessage("ERR\t-1").body).level, -1);

  struct Switch {
    const char* line;
    bool on;
  };
  for (const Switch& s : {Switch{"WAR\t0\t1", true}, Switch{"WAR\t0\t1 ", false}, Switch{"WAR\t0\t01", false},
                          Switch{"WAR\t0", false}, Switch{"COM\t0\t1", true}})
    EXPECT_EQ(std::get<SwitchSetting>(ParseServerMessage(s.line).body).on, s.on) << s.line;

  const auto origin = [](const char* line) { return std::get<ViewOrigin>(ParseServerMessage(line).body); };
  EXPECT_EQ(origin("CHA\t0\tX12\t5").kindIndex, 3);
  EXPECT_EQ(origin("CHA\t0\tX12\t5").number, 12);
  EXPECT_EQ(origin("CHA\t0\tX12\t5").row, 5);
  EXPECT_EQ(origin("CHA\t0\tV1\t2").kindIndex, -1);
  EXPECT_EQ(origin("CHA\t0\tx1\t2").kindIndex, -1);
  EXPECT_EQ(origin("CHA\t0\t").row, 1);

  EXPECT_EQ(std::get<GraphTableSettingsMessage>(ParseServerMessage("COL\t0\t4\t5").body).values,
            (std::array<std::int32_t, 7>{4, 5, 0, 0, 0, 0, 0}));
  EXPECT_EQ(std::get<AnovaResult>(ParseServerMessage("ANO\t0.125\t9").body).errorMeanSquare, 0.125);

  const auto tid = [](const char* line) { return std::get<ColumnDisplay>(ParseServerMessage(line).body); };
  EXPECT_EQ(tid("TID\tX3\tFORMAT\tday of YEAR\tMONTH\t4").format, "day of YEAR4");
  EXPECT_EQ(tid("TID\tX3\tFORMAT\t3\tALIGN\t3").alignment, 2);
  EXPECT_EQ(tid("TID\tX3\tFORMAT\t3\tWIDTH\t9\tALIGN\t3").alignment, -1);  // reading stops at WIDTH
  EXPECT_EQ(tid("TID\tQ3").column, 0);

  const SpoolSetting spool = std::get<SpoolSetting>(ParseServerMessage("SPO\t0\t1\t1\tout.txt").body);
  EXPECT_TRUE(spool.append && spool.on);
  EXPECT_EQ(spool.file, "out.txt");
  EXPECT_EQ(std::get<UnknownMessage>(ParseServerMessage("XYZ\t3").body).number, 3);
}

TEST(MessageRecords, StrictFieldsAndKindsAreChecked) {
  for (const char* line : {"CD \t\tsub", "CD \t1.5\tsub", "DRI\tx\t/", "EDI\t\tm", "LIS\t", "LIS\tyes", "COL\tz",
                           "CHA\t?\tX1\t1", "UPD\t0\t5\t0\t!", "UPD\t0\t-1\t0\t!"})
    EXPECT_THROW(ParseServerMessage(line), MessageError) << line;
  EXPECT_TRUE(std::get<ListingSetting>(ParseServerMessage("LIS\t0").body).off);
  EXPECT_NO_THROW(ParseServerMessage("DED\tx\ty"));  // checked only while a worksheet is current
}

class HandlerTest : public ::testing::Test {
 protected:
  void SetUp() override { h.link->PrepareTransferFolder(); }
  void Send(const std::string& line) { h.link->HandleServerMessage(line + "\r\n"); }
  std::vector<std::string> Updates() const { return h.log.CallsStartingWith("UpdateWorksheet("); }

  LinkHarness h;
};

TEST_F(HandlerTest, ChangeStringsMergeUntilTheRefresh) {
  Send("CRE\t0\t/w/a.wor");
  // Element 1 then element 2 of the columns: both marked, sent once.
  Send("UPD\t0\t3\t1\t! ");
  Send("UPD\t0\t3\t1\t !");
  EXPECT_THAT(Updates(), IsEmpty());  // the server is not ready: the command's end refreshes
  h.link->RefreshWorksheetAfterCommand();
  EXPECT_THAT(Updates(), ElementsAre("UpdateWorksheet(/w/a.wor, 3, 1, \"!!\")"));
  EXPECT_FALSE(h.link->WorksheetChangesPending());

  // The next command starts afresh; positions beyond the stored string are not taken, and an
  // all-blank string is replaced.
  h.log.Clear();
  Send("UPD\t0\t3\t1\t!  ");
  Send("UPD\t0\t3\t1\t  !!");
  Send("UPD\t0\t0\t1\t   ");
  Send("UPD\t0\t0\t1\t !");
  h.link->RefreshWorksheetAfterCommand();
  EXPECT_THAT(Updates(), ElementsAre("UpdateWorksheet(/w/a.wor, 0, 1, \" !\")", "UpdateWorksheet(/w/a.wor, 3, 1, \"! !\")"));

  // No kind named: every column is compared.
  h.log.Clear();
  Send("UPD\t0\t\t0\t");
  h.link->RefreshWorksheetAfterCommand();
  EXPECT_THAT(Updates(), ElementsAre("UpdateWorksheet(/w/a.wor, -1, 1, \"\")"));

  // Nothing came: nothing is refreshed.
  h.log.Clear();
  h.link->RefreshWorksheetAfterCommand();
  EXPECT_THAT(Updates(), IsEmpty());
}

TEST_F(HandlerTest, FolderChangesFollowTheServer) {
  const std::string working = h.folders.workingFolder;
  Send("CD \t0\tsub");
  EXPECT_EQ(h.link->WorkingFolder(), working + "sub/");
  Send("CD \t0\t../up/");
  EXPECT_EQ(h.link->WorkingFolder(), working + "sub/../up/");
  Send("CD \t0\t/data");
  EXPECT_EQ(h.link->WorkingFolder(), "/data/");
  EXPECT_EQ(h.paths->WorkingFolder(), "/data/");
}

TEST_F(HandlerTest, QuestionsWriteTheirReplies) {
  h.prompts.Answer(ui::Reply::No, "Warning: Go on?");
  Send("ERR\t1\t0\t0\tGo on?");
  EXPECT_EQ(ReadWholeFile(h.Transfer("G1.tra")), "N\r\n");
  EXPECT_EQ(ReadWholeFile(h.Transfer("H1.tra")), "");
  EXPECT_EQ(h.prompts.Questions().back().icon, ui::MessageIcon::Question);

  Send("ERR\t2\t0\t0\tquiet");  // even: nothing
  Send("ERR\t-3\t0\t0\tquiet");  // odd: "N" without a box
  EXPECT_EQ(ReadWholeFile(h.Transfer("G2.tra")), "N\r\n");

  WriteWholeFile(h.Working("long name data.dat"), "1\r\n");
  h.prompts.AnswerFile(h.Working("long name data.dat"));
  Send("EXI\t1\t@Choose the data file");
  // A name the server's language cannot carry goes as its safe alias.
  const std::string reply = ReadWholeFile(h.Transfer("G3.tra"));
  EXPECT_EQ(reply.substr(0, 1), "@");
  EXPECT_EQ(h.paths->LongPathName(reply.substr(1, reply.size() - 3)), h.Working("long name data.dat"));
  EXPECT_TRUE(sys::ServerPaths::IsSafeForServer(reply.substr(1, reply.size() - 3)));

  Send("EXI\t1\t");  // an empty prompt: nothing at all
  Send("EXI\t0\tReading the data");
  EXPECT_EQ(h.link->Counters().reply, 4);
  EXPECT_THAT(h.log.Calls(), ::testing::Contains("OnStatusPanel(server, \"Reading the data\")"));

  h.prompts.AnswerInput(std::nullopt);
  Send("EXI\t1\tHow many?");  // cancelled: an empty reply
  EXPECT_EQ(ReadWholeFile(h.Transfer("G4.tra")), "");
  EXPECT_TRUE(std::filesystem::exists(h.Transfer("H4.tra")));
}

TEST_F(HandlerTest, MacrosAreLookedForInTheFolders) {
  WriteWholeFile(h.Working("here.tlv"), "NOTe\r\n");
  EXPECT_EQ(h.link->FindFileInFolders("here"), h.Working("here.tlv"));
  EXPECT_EQ(h.link->FindFileInFolders("nowhere"), "");
  Send("EDI\t0\tnowhere");  // silently nothing
  Send("VIE\t0\t");         // no spool file: nothing
  EXPECT_THAT(h.log.Calls(), IsEmpty());

  Send("LOG\t0\t0\t1\tmy.log.txt");
  EXPECT_EQ(h.link->LogFileName(), "my.log.txt");
  Send("LOG\t0\t0\t0\tsession");
  EXPECT_EQ(h.link->LogFileName(), "");

  // A second SPO closes the first file before opening the next.
  Send("SPO\t0\t0\t1\tfirst");
  Send("SPO\t0\t0\t1\tsecond.txt");
  EXPECT_EQ(h.link->SpoolFileName(), h.Working("second.txt"));
  EXPECT_TRUE(std::filesystem::exists(h.Working("first.spo")));
  Send("SPO\t0\t0\t0\t");
  EXPECT_FALSE(h.link->Spooling());

  // The spool file is written in place: a link is followed into its target, and stays a link;
  // a link to nothing is refused, saying so, and nothing is made at its target.
  WriteWholeFile(h.Working("target.txt"), "kept");
  std::filesystem::create_symlink(h.Working("target.txt"), h.Working("linked.spo"));
  Send("SPO\t0\t1\t1\tlinked");
  EXPECT_TRUE(h.link->Spooling());
  EXPECT_EQ(h.link->SpoolFileName(), h.Working("target.txt"));
  Send("SPO\t0\t0\t0\t");
  EXPECT_TRUE(std::filesystem::is_symlink(h.Working("linked.spo")));
  EXPECT_EQ(ReadWholeFile(h.Working("target.txt")), "kept");
  std::filesystem::create_symlink(h.Working("missing.txt"), h.Working("dangling.spo"));
  h.prompts.Answer(ui::Reply::Ok, "Error 53 while opening " + h.Working("dangling.spo") + " for Output: \r" +
                                      "it is a link to " + h.Working("missing.txt") + ", which does not exist");
  Send("SPO\t0\t0\t1\tdangling");
  EXPECT_FALSE(h.link->Spooling());
  EXPECT_FALSE(std::filesystem::exists(h.Working("missing.txt")));

  // DED is checked only while a worksheet is current.
  Send("DED\tx\ty");
  EXPECT_THAT(h.log.Calls(), IsEmpty());
  Send("OPE\t0\t/w/b.wor");
  Send("DED\t0\t0");
  Send("DED\tx\t1");
  EXPECT_THAT(h.log.CallsStartingWith("DisplayWindow("), ElementsAre("DisplayWindow(1)"));
  EXPECT_THAT(h.log.CallsStartingWith("OnUnexpectedError(\"when handling internal messages\""),
              ElementsAre(HasSubstr("Field 2 of the message must be a whole number")));
}

}  // namespace
}  // namespace tolvar::link::test

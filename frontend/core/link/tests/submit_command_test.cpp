// Command and reply files as the link writes them (no server runs: the files stay to be read).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "frontend/core/link/tests/link_test_support.h"

namespace tolvar::link::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

class SubmitCommandTest : public ::testing::Test {
 protected:
  void SetUp() override { h.link->PrepareTransferFolder(); }
  std::string File(char letter, int n) { return ReadWholeFile(h.Transfer(TransferFileName(letter, n))); }
  bool Exists(char letter, int n) { return std::filesystem::exists(h.Transfer(TransferFileName(letter, n))); }

  LinkHarness h;
};

TEST_F(SubmitCommandTest, WritesTheCommandFileByteForByte) {
  struct Case {
    const char* text;
    bool discard;
    std::string bytes;     // of A<n>.tra
    const char* lastLine;  // LastCommandLine afterwards
  };
  const Case cases[] = {
      {"COM On", false, "COM On\r\n\r\n", "COM On"},
      {"COM On\r\n", false, "COM On\r\n\r\n", "COM On"},
      {":NOTe one colon", false, "NOTe one colon\r\n\r\n", "NOTe one colon"},
      {"::NOTe two colons", false, ":NOTe two colons\r\n\r\n", ":NOTe two colons"},
      {"WARn OFF\r\nREGress X1 X2;lev", false, "WARn OFF\r\nREGress X1 X2;lev\r\n\r\n", "REGress X1 X2;lev"},
      // Discarded: the file is the same, LastCommandLine stays.
      {"WARn OFF\r\nREGress X3 X4", true, "WARn OFF\r\nREGress X3 X4\r\n\r\n", "REGress X1 X2;lev"},
      {"", false, "\r\n\r\n", ""},
      {"TITle 'Café'", false, "TITle 'Caf\xE9'\r\n\r\n", "TITle 'Café'"},
      // A lone CR is no line break of the command text.
      {"NOTe a\rb", false, "NOTe a\rb\r\n\r\n", "NOTe a\rb"},
  };
  int n = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    h.link->SubmitCommand(c.text, c.discard);
    EXPECT_EQ(File('A', n), c.bytes);
    EXPECT_TRUE(Exists('B', n));
    EXPECT_EQ(File('B', n), "");
    EXPECT_EQ(h.link->LastCommandLine(), c.lastLine);
    EXPECT_EQ(h.link->Counters().command, n + 1);
    ++n;
  }
  EXPECT_EQ(h.link->State(), ServerState::Busy);
  EXPECT_THAT(h.log.Calls(), Contains("OnStatusPanel(server, \"SERVER BUSY\")"));
  EXPECT_THAT(h.log.Calls(), Contains("OnInterruptMacroEnabled(true)"));
  EXPECT_EQ(h.timer.restarts.back(), h.timing.busyPoll);
  EXPECT_EQ(h.timer.restarts.size(), std::size(cases));
}

TEST_F(SubmitCommandTest, ThreeSubmissionsFromAFreshStart) {
  for (const char* text : {"NOTe 1", "NOTe 2", "NOTe 3"}) h.link->SendCommand(text);
  for (int n = 1; n <= 3; ++n) {
    EXPECT_TRUE(Exists('A', n));
    EXPECT_TRUE(Exists('B', n));
  }
  EXPECT_FALSE(Exists('A', 4));
  EXPECT_EQ(h.link->Counters().command, 4);
}

TEST_F(SubmitCommandTest, ACommandThatCannotBeWrittenLeavesNothingBehind) {
  // A character the server's code page cannot hold.
  EXPECT_THROW(h.link->SendCommand("TITle 'Łódź'"), std::invalid_argument);
  EXPECT_FALSE(Exists('A', 1));

  // A file of that name is already there (a stale one, or a link planted to redirect the write):
  // nothing is written through it, no marker appears, the counter stays.
  const std::string victim = h.root.Path().string() + "/victim.txt";
  WriteWholeFile(victim, "untouched");
  std::filesystem::create_symlink(victim, h.Transfer("A1.tra"));
  EXPECT_THROW(h.link->SendCommand("NOTe x"), TransferError);
  EXPECT_EQ(ReadWholeFile(victim), "untouched");
  EXPECT_FALSE(Exists('B', 1));
  EXPECT_EQ(h.link->Counters().command, 1);
  EXPECT_EQ(h.link->State(), ServerState::None);
}

TEST(TransferCounters, StopAtTheirLastNumberWithAMessage) {
  EXPECT_EQ(NextTransferNumber(1, 'A'), 2);
  EXPECT_EQ(NextTransferNumber(kLastTransferNumber - 1, 'C'), kLastTransferNumber);
  for (const char letter : {'A', 'C', 'E', 'G'}) {
    try {
      NextTransferNumber(kLastTransferNumber, letter);
      ADD_FAILURE() << letter << ": no error at the last number";
    } catch (const TransferCounterError& error) {
      EXPECT_EQ(std::string(error.what()), "The transfer files have reached their last number, " + std::string(1, letter) +
                                               "2147483647.tra.\r\nRestart the server (Edit > Recall > Restart Server) "
                                               "to go on.");
      EXPECT_EQ(UnexpectedErrorNumber(error), 6);  // the box tells an overflow
    }
  }
}

TEST_F(SubmitCommandTest, RepliesWriteTheirTextAndMarker) {
  EXPECT_TRUE(h.link->ReplyToServer(""));
  EXPECT_TRUE(h.link->ReplyToServer("Y"));
  EXPECT_TRUE(h.link->ReplyToServer("@data/in.dat"));
  EXPECT_EQ(File('G', 1), "");
  EXPECT_EQ(File('H', 1), "");
  EXPECT_EQ(File('G', 2), "Y\r\n");
  EXPECT_EQ(File('G', 3), "@data/in.dat\r\n");
  EXPECT_TRUE(Exists('H', 3));
  EXPECT_EQ(h.link->Counters().reply, 4);
  EXPECT_EQ(h.timer.restarts.back(), h.timing.busyPoll);

  // A reply file that cannot be made is reported; no marker, the counter stays.
  WriteWholeFile(h.Transfer("G4.tra"), "stale");
  h.prompts.Answer(ui::Reply::Ok, "Error 58 while opening " + h.Transfer("G4.tra") + " for Output");
  EXPECT_FALSE(h.link->ReplyToServer("N"));
  EXPECT_FALSE(Exists('H', 4));
  EXPECT_EQ(h.link->Counters().reply, 4);
  EXPECT_EQ(h.prompts.Questions().back().title, "Tolvar");
}

TEST_F(SubmitCommandTest, InterruptAndStartupSettings) {
  h.link->InterruptMacro();
  EXPECT_EQ(ReadWholeFile(h.Transfer("ESCAPE.TRA")), "");
  h.link->InterruptMacro();  // still waiting for the server: no error

  // Settings p0..p6 = 3, 0, 1, 2, 1, 0, 1.
  h.link->SendStartupSettings();
  EXPECT_EQ(File('A', 1), "COL 1 0;GRA 2 1;HIS 3;PAL 0;ZER 1\r\n\r\n");
  EXPECT_TRUE(h.link->DiscardNextOutput());
  EXPECT_EQ(h.link->LastCommandLine(), "");
}

}  // namespace
}  // namespace tolvar::link::test

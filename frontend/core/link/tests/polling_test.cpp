// The polling tick on blocks and messages written by hand beside an idle stand-in server (which
// keeps the dead-server check quiet and writes nothing until it gets a command).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <new>
#include <system_error>

#include "frontend/core/link/tests/link_test_support.h"

namespace tolvar::link::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

class PollingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h = std::make_unique<LinkHarness>(options);
    h->StartAndWaitReady();
    h->log.Clear();
  }

  // The next output block, as the server would write it.
  void WriteBlock(std::string_view bytes) {
    const int n = h->link->Counters().output + pendingBlocks++;
    WriteWholeFile(h->Transfer(TransferFileName('C', n)), bytes);
    WriteWholeFile(h->Transfer(TransferFileName('D', n)), "");
  }
  void WriteMessage(std::string_view text) {
    const int n = h->link->Counters().message + pendingMessages++;
    WriteWholeFile(h->Transfer(TransferFileName('E', n)), text);
    WriteWholeFile(h->Transfer(TransferFileName('F', n)), "");
  }
  void Tick() {
    h->link->PollingTick();
    pendingBlocks = pendingMessages = 0;
  }
  bool BecameReady() const { return !h->log.CallsStartingWith("OnServerState(\"ready\")").empty(); }

  HarnessOptions options;
  std::unique_ptr<LinkHarness> h;
  int pendingBlocks = 0;
  int pendingMessages = 0;
};

TEST_F(PollingTest, TheFinalBlockIsRecognisedOnItsStoredBytes) {
  struct Case {
    std::string bytes;
    bool echo;
    bool final;
    std::string shown;
  };
  const Case cases[] = {
      {"abc\t\r\n", true, true, "abc"},
      {"abc\t\r\n", false, true, "\r\nabc"},
      {"line\r\n\t\r\n", false, true, "\r\nline\r\n"},
      {"line\n\t\n", false, true, "\r\nline\n"},         // TAB LF ends a command too
      {"caf\xE9\r\n\t\r\n", true, true, "café\r\n"},     // Windows-1252 text
      {"\t\n", false, false, "\t\n\r\n"},                // two bytes never end a command
      {"\t\r", false, false, "\t\r\n"},
      {"ab\t", false, false, "ab\t\r\n"},                // TAB without a line end
      {"ab\tc\r\n", false, false, "ab\tc\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    h->log.Clear();
    h->link->SetEchoCommands(c.echo);
    WriteBlock(c.bytes);
    Tick();
    EXPECT_EQ(BecameReady(), c.final);
    EXPECT_EQ(h->log.OutputText(), c.shown);
  }
}

TEST_F(PollingTest, BlocksWaitingAtOneTickAreShownInCounterOrder) {
  const int first = h->link->Counters().output;
  WriteBlock("one\r\n");
  WriteBlock("two\r\n");
  WriteBlock("three\r\n\t\r\n");
  Tick();
  EXPECT_EQ(h->log.OutputText(), "one\r\ntwo\r\n\r\nthree\r\n");
  EXPECT_EQ(h->link->Counters().output, first + 3);
  for (int n = first; n < first + 3; ++n) {
    EXPECT_FALSE(std::filesystem::exists(h->Transfer(TransferFileName('C', n))));
    EXPECT_FALSE(std::filesystem::exists(h->Transfer(TransferFileName('D', n))));
  }
}

TEST_F(PollingTest, MissingBlocksAndMessagesAreReportedAndPassedOver) {
  const int first = h->link->Counters().output;
  // Two markers in a row without their blocks: two file errors, one "Lost Data" question.
  WriteWholeFile(h->Transfer(TransferFileName('D', first)), "");
  WriteWholeFile(h->Transfer(TransferFileName('D', first + 1)), "");
  // A block that is a link to another file is not read through it.
  WriteWholeFile(h->root.Path() / "elsewhere.txt", "SECRET\r\n");
  std::filesystem::create_symlink(h->root.Path() / "elsewhere.txt", h->Transfer(TransferFileName('C', first + 2)));
  WriteWholeFile(h->Transfer(TransferFileName('D', first + 2)), "");
  WriteWholeFile(h->Transfer(TransferFileName('F', h->link->Counters().message)), "");
  h->prompts.Answer(ui::Reply::Ok, "Error 53 while opening " + h->Transfer(TransferFileName('C', first)) + " for Input: \rFile not found")
      .Answer(ui::Reply::Yes, "Some of Tolvar's output is missing. Do you want to continue?")
      .Answer(ui::Reply::Ok, "Error 53 while opening " + h->Transfer(TransferFileName('C', first + 1)))
      .Answer(ui::Reply::Ok, "Error 75 while opening " + h->Transfer(TransferFileName('C', first + 2)))
      .Answer(ui::Reply::Ok, "Error 53 while opening " + h->Transfer(TransferFileName('E', 1)))
      .Answer(ui::Reply::No, "An Tolvar message is missing. Do you want to continue?");
  Tick();
  EXPECT_EQ(h->link->Counters().output, first + 3);
  EXPECT_EQ(h->link->Counters().message, 2);
  EXPECT_EQ(h->prompts.Questions().at(1).title, "Lost Data");
  EXPECT_EQ(h->prompts.Questions().at(1).icon, ui::MessageIcon::Exclamation);
  EXPECT_EQ(h->prompts.Questions().at(0).title, "Tolvar");
  EXPECT_THAT(h->log.Calls(), Contains("OnExitRequested()"));
  EXPECT_THAT(h->log.OutputText(), Not(HasSubstr("SECRET")));
}

TEST_F(PollingTest, OutputComesBeforeTheNextMessageAndAFailingHandlerStopsNothing) {
  WriteBlock("before\r\n");
  WriteMessage("CD \tnot a number\tsub\r\n");  // a strict field that is no number
  WriteMessage("WAR\t0\t1\r\nsecond line is not read\r\n");
  Tick();
  EXPECT_THAT(h->log.Calls(),
              ElementsAre("AppendText(\"before\r\n\", \"\", 0, false)",
                          "OnUnexpectedError(\"when handling internal messages\", 5, \"Field 2 of the message must be a "
                          "whole number, not \"not a number\"\")",
                          "OnStatusPanel(warn, \"Warnings On \")"));
  EXPECT_TRUE(h->link->WarningsOn());
  EXPECT_EQ(h->link->Counters().message, 3);
}

TEST_F(PollingTest, AfterACancelledShutdownTheServerIsReadAgain) {
  h->link->ShutDown();
  WriteBlock("kept\r\n");
  Tick();
  EXPECT_THAT(h->log.CallsStartingWith("AppendText"), ::testing::IsEmpty());
  h->link->CancelShutDown();
  Tick();
  EXPECT_THAT(h->log.CallsStartingWith("AppendText"), ElementsAre("AppendText(\"kept\r\n\", \"\", 0, false)"));
}

TEST(PollingLostData, ALostFinalBlockDoesNotLeaveTheServerBusy) {
  // The stand-in holds on to these commands, so every block after them is written here.
  LinkHarness h({.fixtures = "when NOTe hold*\n  delay 600000\nend\n"});
  h.StartAndWaitReady();
  h.link->SendCommand("NOTe hold one");
  const int lost = h.link->Counters().output;
  WriteWholeFile(h.Transfer(TransferFileName('D', lost)), "");  // its final block is gone
  h.log.Clear();
  h.prompts.Answer(ui::Reply::Ok, "Error 53 while opening " + h.Transfer(TransferFileName('C', lost)))
      .Answer(ui::Reply::Yes, "Some of Tolvar's output is missing. Do you want to continue?");
  h.link->PollingTick();
  EXPECT_EQ(h.link->State(), ServerState::Ready);
  const std::vector<std::string> ended{"OnStatusPanel(server, \"Server ready\")", "OnInterruptMacroEnabled(false)"};
  EXPECT_THAT(h.log.Calls(), ::testing::IsSupersetOf(ended));
  EXPECT_EQ(h.timer.restarts.back(), h.timing.readyPoll);

  // The next command ends with its own final block.
  h.link->SendCommand("NOTe hold two");
  EXPECT_EQ(h.link->State(), ServerState::Busy);
  WriteWholeFile(h.Transfer(TransferFileName('C', lost + 1)), "two\r\n\t\r\n");
  WriteWholeFile(h.Transfer(TransferFileName('D', lost + 1)), "");
  h.link->PollingTick();
  EXPECT_EQ(h.link->State(), ServerState::Ready);
  EXPECT_THAT(h.log.OutputText(), HasSubstr("two\r\n"));
}

// An output window that cannot keep the text once `full` is set, as on a full disk.
class FullDiskOutput final : public OutputWindow {
 public:
  bool full = false;
  void AppendText(const std::string&, const std::string&, int, bool) override {
    if (full)
      throw std::filesystem::filesystem_error("Cannot keep the output", std::make_error_code(std::errc::no_space_on_device));
  }
};

TEST(PollingErrors, AnUnexpectedErrorCarriesTheRuntimeNumber) {
  FullDiskOutput output;
  HarnessOptions options;
  options.output = &output;
  LinkHarness h(options);
  h.StartAndWaitReady();
  h.log.Clear();
  output.full = true;
  h.link->SendCommand("NOTe disk full");
  ASSERT_TRUE(h.Pump([&] { return !h.log.CallsStartingWith("OnUnexpectedError").empty(); }));
  EXPECT_THAT(h.log.CallsStartingWith("OnUnexpectedError"),
              ElementsAre(::testing::StartsWith("OnUnexpectedError(\"when reading the server's output\", 61, ")));

  // The numbers of the errors that reach the box: a transfer file's own, the system's as file
  // errors, the rest as the runtime numbered them.
  const TransferError missing("Error 53 while opening x", coretext::RuntimeFileErrorFrom(ENOENT));
  EXPECT_EQ(UnexpectedErrorNumber(missing), 53);
  EXPECT_EQ(UnexpectedErrorNumber(std::system_error(std::make_error_code(std::errc::permission_denied))), 75);
  EXPECT_EQ(UnexpectedErrorNumber(std::bad_alloc()), 7);
  EXPECT_EQ(UnexpectedErrorNumber(std::out_of_range("x")), 9);
  EXPECT_EQ(UnexpectedErrorNumber(std::runtime_error("x")), 5);
}

// A prompt service whose boxes let the timer tick meanwhile, as a modal box does.
class TickingPrompts final : public ui::Prompts {
 public:
  std::function<void()> whileAsking;
  int asked = 0;

 protected:
  ui::Reply AskMessage(const ui::MessageRequest&) override {
    ++asked;
    if (whileAsking) whileAsking();
    return ui::Reply::Yes;
  }
  std::optional<std::string> AskInput(const ui::InputRequest&) override { return std::nullopt; }
  ui::FileChoice AskFile(const ui::FileRequest&) override { return {}; }
  std::optional<std::string> AskFolder(const ui::FolderRequest&) override { return std::nullopt; }
  std::optional<ui::FontChoice> AskFont(const ui::FontChoice&, const std::string&) override { return std::nullopt; }
  std::optional<ui::Colour> AskColour(const ui::Colour&, const std::string&) override { return std::nullopt; }
};

TEST(PollingReentry, ATickDuringAQuestionDoesNothing) {
  TickingPrompts prompts;
  LinkHarness h({.prompts = &prompts});
  h.StartAndWaitReady();
  const int message = h.link->Counters().message;
  WriteWholeFile(h.Transfer(TransferFileName('E', message)), "ERR\t1\t0\t0\tGo on?\r\n");
  WriteWholeFile(h.Transfer(TransferFileName('F', message)), "");
  WriteWholeFile(h.Transfer(TransferFileName('E', message + 1)), "WAR\t0\t1\r\n");
  WriteWholeFile(h.Transfer(TransferFileName('F', message + 1)), "");
  int nestedTicks = 0;
  prompts.whileAsking = [&] {
    for (int i = 0; i < 3; ++i, ++nestedTicks) h.link->PollingTick();
    EXPECT_FALSE(h.link->WarningsOn());
  };
  h.link->PollingTick();
  EXPECT_EQ(nestedTicks, 3);
  EXPECT_EQ(prompts.asked, 1);
  EXPECT_TRUE(h.link->WarningsOn());
  // One answer only (the idle stand-in leaves it where it is).
  EXPECT_EQ(ReadWholeFile(h.Transfer("G1.tra")), "Y\r\n");
  EXPECT_FALSE(std::filesystem::exists(h.Transfer("G2.tra")));
  EXPECT_EQ(h.link->Counters().message, message + 2);
}

}  // namespace
}  // namespace tolvar::link::test

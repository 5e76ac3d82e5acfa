// Every internal message code, sent by the stand-in's fixtures and followed through the link:
// the state it sets or the window call it makes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/core/link/tests/link_test_support.h"

namespace tolvar::link::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// One rule per case: "TESt <name>" makes the server send what the rule says.
constexpr const char* kFixtures = R"(
when TESt ERR0
  message ERR|0|0|0|bad.dat
end
when TESt ERR1
  question ERR|1|0|0|Singular matrix. Go on?
  output after the question
end
when TESt EXI
  question EXI|1|Number of groups?
end
when TESt CRE
  message CRE|0|/data/new.wor
end
when TESt OPE
  message OPE|0|/data/old.wor
end
when TESt CLOKEEP
  message CLO|0|keep
end
when TESt CLO
  message CLO|0|
end
when TESt WAR
  message WAR|0|1
end
when TESt COM
  message COM|0|1
  output echoed
end
when TESt COMOFF
  message COM|0|0
end
when TESt ECH
  message ECH
end
when TESt SPO
  message SPO|0|0|1|spool1
end
when TESt LOG
  message LOG|0|0|1|session
end
when TESt UPD
  message UPD|0|3|1|!\s
  message UPD|0|3|1|\s!
  output updated
end
when TESt SPA
  message SPA
end
when TESt STA
  message STA
end
when TESt HIS
  graph-line SERIES 1
  message HIS
end
when TESt PLO
  graph-line TITLE Plot
  message PLO
end
when TESt BOX
  message BOX|0|X1 X2
end
when TESt FPL
  message FPL|0|X3
end
when TESt ROS
  message ROS|0|X4 X5
end
when TESt QUI
  message QUI
end
when TESt CD
  message CD|0|sub
end
when TESt DRI
  message DRI|0|/mnt/d
end
when TESt DED
  message DED|0|1
end
when TESt EDI
  message EDI|0|mymacro
end
when TESt VIE
  message VIE|0|mymacro
end
when TESt VIESPOOL
  message VIE|0|
end
when TESt CHA
  message CHA|0|X12|5
end
when TESt COL
  message COL|0|1|2|3|4|5|6|7
end
when TESt LIN
  message LIN
end
when TESt SYM
  message SYM
end
when TESt DIC
  message DIC
end
when TESt ANO
  message ANO|2.5|14
end
when TESt LIS
  message LIS|0
  output not listed
end
when TESt LISON
  message LIS|1
end
when TESt TAB
  table TABBEGIN;FAC Sex X3;STA X5 1;TABEND
end
when TESt TID
  message TID|X3|ALIGN|2
end
when TESt XYZ2
  message XYZ|2
end
when TESt XYZ3
  message XYZ|3
end
)";

// The calls every command makes, whatever its messages: the state, the status bar, the output.
bool IsCommandRoutine(const std::string& call) {
  // Only the server panel of the status bar is routine; calls for the ws and warn panels stay in
  // as effects. Output text is left out here, so the cases check it through OutputText instead.
  return call.starts_with("OnServerState(") || call.starts_with("OnStatusPanel(server, ") ||
         call.starts_with("OnInterruptMacroEnabled(") || call.starts_with("AppendText(");
}

// Keeps the calls in the order they were made, so an ElementsAre on the result checks the sequence
// and also that nothing else was called.
std::vector<std::string> EffectsOf(const LinkCallLog& log) {
  std::vector<std::string> effects;
  for (const std::string& call : log.Calls())
    if (!IsCommandRoutine(call)) effects.push_back(call);
  return effects;
}

// before runs ahead of the command, to script an answer or set link state; check runs once the
// link is Ready again.
struct Case {
  const char* name;  // the fixture rule, run as "TESt <name>"
  std::function<void(LinkHarness&)> before;
  std::function<void(LinkHarness&)> check;
};

// Looks only at the folder itself, not below it. HIS uses it to see that the graph file is gone
// from the transfer folder once it has been shown.
bool HasGraphFile(const std::string& folder) {
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().starts_with("I")) return true;
  return false;
}

// One server and one link serve the whole table. The current worksheet, the spool file, the
// switches and the reply counter therefore carry over from case to case, and a case moved or
// removed can break later ones.
TEST(MessageCodes, EveryCodeHasItsEffect) {
  LinkHarness h({.fixtures = kFixtures});
  // The EDI and VIE messages say just mymacro; the calls expected from them carry this full path
  // with its extension.
  WriteWholeFile(h.Working("mymacro.tlv"), "NOTe macro\r\n");
  h.StartAndWaitReady();
  const std::string working = h.folders.workingFolder;

  const auto none = [](LinkHarness&) {};
  // Holds when the command made routine calls only; the code is accepted and nothing else happens.
  const auto noEffect = [](LinkHarness& x) { EXPECT_THAT(EffectsOf(x.log), IsEmpty()); };
  // The order matters: CLOKEEP closes the worksheet CRE opened, CLO closes the one from OPE, and
  // the second CRE gives UPD and DED a current worksheet. VIESPOOL reads what SPO spooled. CD and
  // DRI come last because they change the working folder that the spool and macro cases rely on.
  const std::vector<Case> cases = {
      {"ERR0", none,
       [](LinkHarness& x) {
         EXPECT_THAT(x.log.Calls(), Contains("OnStatusPanel(server, \"Error: bad.dat\")"));
         // The counter starts at 1, so 1 here means that an ERR of level 0 is shown without
         // writing a reply.
         EXPECT_EQ(x.link->Counters().reply, 1);
       }},
      {"ERR1", [](LinkHarness& x) { x.prompts.Answer(ui::Reply::No, "Warning: Singular matrix. Go on?"); },
       [](LinkHarness& x) { EXPECT_THAT(x.log.OutputText(), HasSubstr("Reply: N\r\nafter the question\r\n")); }},
      {"EXI", [](LinkHarness& x) { x.prompts.AnswerInput("3", "Number of groups?"); },
       [](LinkHarness& x) { EXPECT_THAT(x.log.OutputText(), HasSubstr("Reply: 3\r\n")); }},
      {"CRE", none,
       [](LinkHarness& x) {
         // No active worksheet file has been set at this point, so the server's path appears in
         // both places; compare OPE below.
         EXPECT_THAT(EffectsOf(x.log), ElementsAre("ReadCurrent(/data/new.wor, /data/new.wor, true)",
                                                   "OnStatusPanel(ws, \"Current Worksheet: new.wor \")",
                                                   "OnWorksheetMenusEnabled(true)"));
         EXPECT_EQ(x.link->CurrentWorksheetPath(), "/data/new.wor");
       }},
      {"CLOKEEP", none,
       [](LinkHarness& x) {
         EXPECT_THAT(EffectsOf(x.log), ElementsAre("Unload()", "OnStatusPanel(ws, \"No Current Worksheet \")",
                                                   "OnWorksheetMenusEnabled(false)"));
         // The fixture sends keep in lower case, so this also covers the comparison that ignores
         // case.
         EXPECT_TRUE(x.link->KeepWorksheetCopy());
         EXPECT_TRUE(x.link->ServerClosedWorksheet());
         EXPECT_EQ(x.link->CurrentWorksheetPath(), "");
       }},
      {"OPE", [](LinkHarness& x) { x.link->SetActiveWorksheetFile("/home/me/survey.wor"); },
       [](LinkHarness& x) {
         // The server's path comes first, then the active file that was set before the command.
         EXPECT_EQ(EffectsOf(x.log).at(0), "ReadCurrent(/data/old.wor, /home/me/survey.wor, false)");
         // The name serves one opening: it is empty afterwards and does not stick to the next
         // worksheet.
         EXPECT_EQ(x.link->ActiveWorksheetFile(), "");
       }},
      {"CLO", none,
       [](LinkHarness& x) {
         EXPECT_THAT(EffectsOf(x.log), Contains("Unload()"));
         // CLOKEEP had set this to true; a CLO with an empty last field must set it back.
         EXPECT_FALSE(x.link->KeepWorksheetCopy());
       }},
      {"CRE", none, [](LinkHarness& x) { EXPECT_EQ(x.link->CurrentWorksheetPath(), "/data/new.wor"); }},
      {"UPD", none,
       [](LinkHarness& x) {
         // Two messages for kind 3 during the command, merged and applied once at its end.
         EXPECT_THAT(EffectsOf(x.log), ElementsAre("UpdateWorksheet(/data/new.wor, 3, 1, \"!!\")"));
         EXPECT_FALSE(x.link->WorksheetChangesPending());
       }},
      {"DED", none, [](LinkHarness& x) { EXPECT_THAT(EffectsOf(x.log), ElementsAre("DisplayWindow(0)")); }},
      {"WAR", none,
       [](LinkHarness& x) {
         EXPECT_TRUE(x.link->WarningsOn());
         EXPECT_THAT(EffectsOf(x.log), ElementsAre("OnStatusPanel(warn, \"Warnings On \")"));
       }},
      {"COM", none,
       [](LinkHarness& x) {
         EXPECT_TRUE(x.link->EchoCommands());
         EXPECT_THAT(x.log.OutputText(), HasSubstr("echoed"));
       }},
      {"COMOFF", none, [](LinkHarness& x) { EXPECT_FALSE(x.link->EchoCommands()); }},
      {"ECH", none, noEffect},
      {"SPA", none, noEffect},
      {"STA", none, noEffect},
      {"LIN", none, noEffect},
      {"SYM", none, noEffect},
      {"DIC", none, noEffect},
      {"SPO", none,
       [&](LinkHarness& x) {
         EXPECT_TRUE(x.link->Spooling());
         // The message names only spool1; the link adds the working folder and the extension.
         EXPECT_EQ(x.link->SpoolFileName(), working + "spool1.spo");
         // A second command while spooling is on puts known text into the file. VIESPOOL looks for
         // the same text, so it depends on this line.
         x.Run("NOTe into the spool file");
         EXPECT_THAT(ReadWholeFile(working + "spool1.spo"), HasSubstr("\r\ninto the spool file\r\n"));
       }},
      {"VIESPOOL", none,
       [](LinkHarness& x) {
         const std::vector<std::string> effects = EffectsOf(x.log);
         // Leaves the lambda on a wrong count, so effects[0] below is not read from an empty
         // vector.
         ASSERT_EQ(effects.size(), 1u);
         // Start, middle and end are matched one by one, because the spool file may hold more than
         // the text this test knows.
         EXPECT_THAT(effects[0], ::testing::StartsWith("DisplayTextInNewWindow("));
         EXPECT_THAT(effects[0], HasSubstr("\r\ninto the spool file\r\n"));
         EXPECT_THAT(effects[0], ::testing::EndsWith("\"Current Spool File\", readOnly true)"));
         // Viewing the spool file must not end the spooling.
         EXPECT_TRUE(x.link->Spooling());
       }},
      {"LOG", none, [](LinkHarness& x) { EXPECT_EQ(x.link->LogFileName(), "session.log"); }},
      {"HIS", none,
       [](LinkHarness& x) {
         EXPECT_THAT(EffectsOf(x.log), ElementsAre(::testing::StartsWith("ShowGraphFile(" + x.Transfer("I"))));
         EXPECT_EQ(x.log.GraphFileContents().back(), "SERIES 1\r\n");
         EXPECT_FALSE(HasGraphFile(x.Transfer()));
       }},
      {"PLO", none, [](LinkHarness& x) { EXPECT_EQ(x.log.GraphFileContents().back(), "TITLE Plot\r\n"); }},
      {"BOX", none, [](LinkHarness& x) { EXPECT_THAT(EffectsOf(x.log), ElementsAre("OpenGraphWindow(\"BOX\t0\tX1 X2\")")); }},
      {"FPL", none, [](LinkHarness& x) { EXPECT_THAT(EffectsOf(x.log), ElementsAre("OpenGraphWindow(\"FPL\t0\tX3\")")); }},
      {"ROS", none, [](LinkHarness& x) { EXPECT_THAT(EffectsOf(x.log), ElementsAre("OpenGraphWindow(\"ROS\t0\tX4 X5\")")); }},
      {"EDI", none,
       [&](LinkHarness& x) {
         EXPECT_THAT(EffectsOf(x.log),
                     ElementsAre("DisplayFileInCommandWindow(" + working + "mymacro.tlv, \".tlv\", readOnly false)"));
       }},
      {"VIE", none,
       [&](LinkHarness& x) {
         EXPECT_THAT(EffectsOf(x.log), ElementsAre("DisplayFileInNewWindow(" + working + "mymacro.tlv, readOnly true)"));
       }},
      {"CHA", none, [](LinkHarness& x) { EXPECT_THAT(EffectsOf(x.log), ElementsAre("ResetOrigin(3, 5, 12, true)")); }},
      {"COL", none,
       [](LinkHarness& x) {
         // The harness starts the link with 3, 0, 1, 2, 1, 0, 1, so these values can only have
         // come from the message.
         EXPECT_EQ(x.link->GraphTableSettings(), (std::array<std::int32_t, 7>{1, 2, 3, 4, 5, 6, 7}));
       }},
      {"ANO", none,
       [](LinkHarness& x) {
         // 2.5 has an exact binary form, so a plain comparison will do.
         EXPECT_EQ(x.link->AnovaErrorMeanSquare(), 2.5);
         EXPECT_EQ(x.link->AnovaErrorDf(), 14);
       }},
      {"LIS", none,
       [](LinkHarness& x) {
         EXPECT_TRUE(x.link->OutputListingOff());
         // The end of a command must still be noticed while its output is not listed. LISON
         // follows and switches the listing on again for the later cases.
         EXPECT_EQ(x.link->State(), ServerState::Ready);
         EXPECT_THAT(x.log.OutputText(), Not(HasSubstr("not listed")));
       }},
      {"LISON", none, [](LinkHarness& x) { EXPECT_FALSE(x.link->OutputListingOff()); }},
      {"TAB", none,
       [](LinkHarness& x) {
         EXPECT_THAT(EffectsOf(x.log), ElementsAre("ShowTable(1 factors, 1 statistics)"));
         const tables::TableStructure& t = x.link->TableStructure();
         // at throws on an empty list, so a table without factors fails the test instead of
         // reading past the end.
         EXPECT_EQ(t.Factors.at(0).Name, "Sex");
         EXPECT_EQ(t.Factors.at(0).Column, 3);
       }},
      {"TID", none,
       [](LinkHarness& x) {
         // ALIGN 2 arrives as 1 because the parser takes 1 off. The message has no FORMAT, and the
         // format call is still expected, with an empty text.
         EXPECT_THAT(EffectsOf(x.log), ElementsAre("SetColumnAlignment(3, 1, 0)", "SetColumnFormat(3, \"\")"));
       }},
      {"XYZ2", [](LinkHarness& x) { x.prompts.Answer(ui::Reply::Ok, "XYZ\t2"); },
       [](LinkHarness& x) {
         EXPECT_EQ(x.prompts.Questions().back().buttons, ui::MessageButtons::Ok);
         // Started at 1 and raised by the replies to ERR1 and EXI; the even number 2 asks for
         // none, so it stays at 3.
         EXPECT_EQ(x.link->Counters().reply, 3);
       }},
      // Odd: an empty reply as well (the stand-in does not wait for it, so it stays to be seen).
      {"XYZ3", [](LinkHarness& x) { x.prompts.Answer(ui::Reply::Ok, "XYZ\t3"); },
       [](LinkHarness& x) {
         // The reply takes the number the counter had before, 3, hence the names G3 and H3, and
         // the counter moves on to 4.
         EXPECT_EQ(x.link->Counters().reply, 4);
         EXPECT_EQ(ReadWholeFile(x.Transfer("G3.tra")), "");
         EXPECT_TRUE(std::filesystem::exists(x.Transfer("H3.tra")));
       }},
      {"CD", none,
       [&](LinkHarness& x) {
         // A relative folder is joined to the current one and gets a closing slash. DRI then sends
         // an absolute path, which replaces the folder altogether.
         EXPECT_EQ(x.link->WorkingFolder(), working + "sub/");
         EXPECT_THAT(EffectsOf(x.log), ElementsAre("OnWorkingFolderChanged(" + working + "sub/)"));
       }},
      {"DRI", none, [](LinkHarness& x) { EXPECT_EQ(x.link->WorkingFolder(), "/mnt/d/"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared before each case so that its checks see only its own calls. The link keeps its
    // state.
    h.log.Clear();
    // Must come before Run, since a question is asked while the command is still running.
    c.before(h);
    // A timeout in Run returns from Run alone, so check still follows; the trace above names the
    // case in each failure.
    h.Run(std::string("TESt ") + c.name);
    c.check(h);
    // Asked for every case because many checks look at one value or one call and would pass over a
    // reported error.
    EXPECT_THAT(h.log.CallsStartingWith("OnUnexpectedError"), IsEmpty());
  }

  // QUI last: the program goes, and the link reads nothing more.
  h.log.Clear();
  // Not Run, which waits for Ready: here the wait has to be for the shutdown request instead.
  h.link->SendCommand("TESt QUI");
  ASSERT_TRUE(h.Pump([&] { return h.link->ShutDownRequested(); }));
  EXPECT_THAT(EffectsOf(h.log), ElementsAre("OnShutDown()"));
  EXPECT_FALSE(h.link->WaitForServerReady());
}

}  // namespace
}  // namespace tolvar::link::test

#pragma once
// The services of an options dialogue over the stand-in server: the server link over a real
// transfer folder with the server's recorder log, started and ready; the program's own path
// forms; recording for the rest.

#include "frontend/core/link/tests/link_test_support.h"
#include "frontend/dialogues/support/frame/link_command_sink.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"

namespace tolvar::dialogues::options::testing {

struct ServerServices {
  ServerServices() {
    harness.StartAndWaitReady();
    program.serverPaths = harness.paths.get();
  }
  // Ticks the link until the commands sent have ended.
  bool WaitForServer() {
    return harness.Pump([&] { return harness.link->State() == link::ServerState::Ready; });
  }

  link::test::LinkHarness harness{{.record = true}};
  dialogues::testing::ModelWorksheet worksheet;
  dialogues::testing::RecordingWorksheetWindow worksheetWindow;
  LinkCommandSink commands{*harness.link};
  sys::Desktop desktop{[](const QUrl&) { return true; }};
  ui::Help help{desktop};
  dialogues::testing::LastDialoguesRecorder events;
  testkit::TemporaryFolder folder{"options-e2e"};
  dialogues::testing::BenchProgram program{harness.prompts, folder.Path()};
  DialogueServices services{worksheet.View(), worksheetWindow, commands, harness.log, harness.prompts,
                            help,             events,          "/opt/tolvar/Help/", program};
};

}  // namespace tolvar::dialogues::options::testing

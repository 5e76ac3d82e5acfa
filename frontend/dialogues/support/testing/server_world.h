#pragma once
// A dialogue's services over the stand-in server: the server link over a real transfer folder
// with the server's recorder log (and the fixtures the options give), the program's own path
// forms, the worksheet model that reads the worksheet the server has open, and recording for the
// rest. `OpenWorksheet` writes a worksheet file, has the server open it and reads it as the
// worksheet window would; `Saved` reads the file the server rewrote.

#include <gtest/gtest.h>

#include <string>

#include "frontend/core/link/tests/link_test_support.h"
#include "frontend/dialogues/support/frame/link_command_sink.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "frontend/worksheet/file/worksheet_file.h"

namespace tolvar::dialogues::testing {

struct ServerWorld {
  explicit ServerWorld(link::test::HarnessOptions options = {.record = true}) : harness(std::move(options)) {
    program.serverPaths = harness.paths.get();
    program.heldGraphTableSettings = [this] { return harness.link->GraphTableSettings(); };
    program.heldAnovaError = [this] {
      return AnovaError{harness.link->AnovaErrorMeanSquare(), harness.link->AnovaErrorDf()};
    };
  }

  void OpenWorksheet(const worksheet::Worksheet& ws, const std::string& name) {
    worksheet::SaveWorksheetFile(ws, harness.Working(name));
    harness.StartAndWaitReady();
    harness.Run("OPEn @" + name);
    ASSERT_FALSE(harness.link->CurrentWorksheetPath().empty()) << "the server opened no worksheet";
    worksheet.Open(harness.link->CurrentWorksheetPath());
  }
  // Ticks the link until the commands sent have ended.
  void WaitForServer() {
    ASSERT_TRUE(harness.Pump([&] { return harness.link->State() == link::ServerState::Ready; })) << "the command never ended";
  }
  // The worksheet window model re-reads what the server's commands changed: every change the
  // link has told the worksheet window of (and the harness recorded) is handed to the model.
  void ShowServerChanges() {
    for (const std::string& call : harness.log.CallsStartingWith("UpdateWorksheet(")) {
      // UpdateWorksheet(<file>, <kind>, <count>, "<change string>")
      const std::size_t quote = call.rfind(", \"");
      const std::string changes = call.substr(quote + 3, call.size() - quote - 5);
      const std::size_t countAt = call.rfind(", ", quote - 1);
      const std::size_t kindAt = call.rfind(", ", countAt - 1);
      const std::string file = call.substr(16, kindAt - 16);
      worksheet.Update(file, std::stoi(call.substr(kindAt + 2)), std::stoi(call.substr(countAt + 2)), changes);
    }
  }
  worksheet::Worksheet Saved() const {
    return worksheet::LoadWorksheetFile(harness.link->CurrentWorksheetPath()).worksheet;
  }

  link::test::LinkHarness harness;
  ModelWorksheet worksheet;
  RecordingWorksheetWindow worksheetWindow;
  LinkCommandSink commands{*harness.link};
  sys::Desktop desktop{[](const QUrl&) { return true; }};
  ui::Help help{desktop};
  LastDialoguesRecorder events;
  testkit::TemporaryFolder folder{"dialogue-e2e"};
  BenchProgram program{harness.prompts, folder.Path()};
  DialogueServices services{worksheet.View(), worksheetWindow, commands, harness.log, harness.prompts, help, events, "/opt/tolvar/Help/", program};
};

}  // namespace tolvar::dialogues::testing

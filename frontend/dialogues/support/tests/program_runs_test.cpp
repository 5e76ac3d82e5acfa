// Running another program and cancelling the wait: the program gets the temporary folder it is
// given, and Cancel asks it to end (SIGTERM), so that it can remove what it was writing; one
// that will not end is killed.

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "frontend/dialogues/support/frame/program_runs.h"
#include "frontend/dialogues/support/testing/dialogue_bench.h"
#include "testing/files.h"

namespace tolvar::dialogues {
namespace {

namespace fs = std::filesystem;

TEST(ProgramRuns, CancelAsksTheProgramToEndAndKillsOneThatWillNot) {
  struct Row {
    const char* label;
    const char* onTerm;  // the script's trap for SIGTERM
    bool cleansUp;       // it marks that it ended on SIGTERM
  };
  for (const Row& row : {Row{"ends on SIGTERM", "echo ended > \"$TMPDIR/ended\"; exit 1", true},
                         Row{"ignores SIGTERM", "", false}}) {
    SCOPED_TRACE(row.label);
    testing::DialogueBench bench;
    const fs::path temporary = bench.Folder() / "own tmp";
    fs::create_directories(temporary);
    const fs::path script = bench.Folder() / "waits.sh";
    testkit::WriteWholeFile(script, std::string("#!/bin/sh\ntrap '") + row.onTerm +
                                        "' TERM\necho \"$TMPDIR\" > \"$TMPDIR/started\"\n"
                                        "while :; do sleep 0.05; done\n");
    fs::permissions(script, fs::perms::owner_all);
    bench.prompts.CancelWait().Meanwhile([&] {
      for (int i = 0; i < 1000 && !fs::exists(temporary / "started"); ++i) ::usleep(10000);
      ASSERT_TRUE(fs::exists(temporary / "started"));
    });
    const auto start = std::chrono::steady_clock::now();
    const ProgramRun run = RunAndWait(bench.prompts, script.string(), {}, "waiting", {}, temporary.string());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_TRUE(run.cancelled);
    EXPECT_EQ(run.exitCode, -1);
    EXPECT_EQ(testkit::ReadWholeFile(temporary / "started"), temporary.string() + "\n");
    EXPECT_EQ(fs::exists(temporary / "ended"), row.cleansUp);
  }
}

}  // namespace
}  // namespace tolvar::dialogues

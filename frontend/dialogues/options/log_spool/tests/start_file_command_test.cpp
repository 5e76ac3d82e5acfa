// The commands of Start Logging Commands to a File and Start Spooling Output to a File: the
// options follow the file in their order; a file the server cannot be given is refused.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "frontend/dialogues/options/log_spool/start_file_forms.h"
#include "frontend/dialogues/support/testing/golden.h"

namespace tolvar::dialogues::options {
namespace {

using dialogues::testing::BuildFrom;
using dialogues::testing::ExpectGolden;
using dialogues::testing::GoldenRow;
using dialogues::testing::NoWorksheet;

// The server's form of a path as the program makes it: relative names stay relative to the
// working folder; "" when neither the file nor its folder exists; no form for ";".
ProgramFacts ServerForms() {
  ProgramFacts facts;
  facts.serverPathName = [](const std::string& path) -> std::string {
    if (path.find("gone/") != std::string::npos) return {};
    if (path.find(';') != std::string::npos) throw std::runtime_error("the name holds \";\"");
    return path;
  };
  return facts;
}

TEST(StartFileCommand, OptionsFollowTheFileInTheirOrder) {
  const GoldenRow log[] = {
      {{{"txtFileName", "mylog"}, {"chkAppend", "1"}, {"chkAll", "1"}, {"chkPast", "1"}}, "LOG @mylog.log;APP;ALL;REView"},
      {{{"txtFileName", "mylog"}, {"chkPast", "1"}}, "LOG @mylog.log;REView"},
      {{{"txtFileName", " /data/run.txt "}, {"chkAll", "1"}}, "LOG @/data/run.txt;ALL"},
      {{{"txtFileName", "  "}}, "", "Please give the name of the file"},
  };
  ExpectGolden(kLogStartForm, log, NoWorksheet(), ServerForms());
  const GoldenRow spool[] = {
      {{{"txtFileName", "run.out"}}, "SPO @run.out"},
      {{{"txtFileName", "results"}, {"chkAppend", "1"}}, "SPO @results.spo;APP"},
  };
  ExpectGolden(kSpoolStartForm, spool, NoWorksheet(), ServerForms());
  // A name that cannot be named in a command, or whose folder is gone, sends nothing.
  EXPECT_THAT(BuildFrom(kLogStartForm, {{"txtFileName", "a;b"}}, NoWorksheet(), ServerForms()).refusal,
              ::testing::HasSubstr("cannot be named in a command"));
  EXPECT_THAT(BuildFrom(kSpoolStartForm, {{"txtFileName", "/gone/x"}}, NoWorksheet(), ServerForms()).refusal,
              ::testing::HasSubstr("neither it nor its folder exists"));
}

}  // namespace
}  // namespace tolvar::dialogues::options

// The export's converter arguments and note: the two names in, the exact argument list and
// note out, under the C locale and a "," locale; names that would break the note are refused.

#include <gtest/gtest.h>

#include "frontend/dialogues/data/export/export_command.h"
#include "frontend/dialogues/data/export/export_form.h"
#include "frontend/dialogues/support/testing/golden.h"
#include "frontend/dialogues/support/tests/comma_locale.h"

namespace tolvar::dialogues::data {
namespace {

ControlValues Values(const std::string& worksheet, const std::string& exportFile) {
  return dialogues::testing::ValuesFrom(kExportForm, {{"txtWorksheet", worksheet}, {"txtExport", exportFile}});
}

TEST(ExportCommand, GoldenArgumentsAndNotes) {
  struct Golden {
    std::string worksheet, exportFile;
    std::vector<std::string> arguments;
    std::string note;
  };
  const std::vector<Golden> cases = {
      // The worked example: the note names the worksheet's file and the full export path.
      {"/work/rain.wor", "/out/rain.xls", {"\"/work/rain.wor\"", "\"/out/rain.xls\""},
       "NOTe \"rain.wor\" exported to \"/out/rain.xls\""},
      // Names without folders lie in the working folder.
      {"rain.wor", "rain.txt", {"\"/w f/rain.wor\"", "\"/w f/rain.txt\""}, "NOTe \"rain.wor\" exported to \"/w f/rain.txt\""},
      // Blanks, ";" and ":" and an ending the converter may not know pass unchanged.
      {"/d/my sheet; 1:2.wor", "/o/a b;c:d.zzz", {"\"/d/my sheet; 1:2.wor\"", "\"/o/a b;c:d.zzz\""},
       "NOTe \"my sheet; 1:2.wor\" exported to \"/o/a b;c:d.zzz\""},
  };
  testing::UnderCAndCommaLocale([&] {
    for (const Golden& c : cases) {
      const ExportPlan plan = PlanExport(Values(c.worksheet, c.exportFile), c.worksheet.front() == '/' ? "/work/" : "/w f/");
      EXPECT_EQ(plan.refusal, "");
      EXPECT_EQ(plan.arguments, c.arguments);
      EXPECT_EQ(plan.note, c.note);
    }
  });
}

TEST(ExportCommand, NamesThatWouldBreakTheNoteAreRefused) {
  EXPECT_EQ(PlanExport(Values("/d/\"x\".wor", "/o/a.csv"), "/w/").refusal,
            "The name of the worksheet cannot contain a double quote (\")");
  EXPECT_EQ(PlanExport(Values("/d/x.wor", "/o/a.csv\r\nDEL X1"), "/w/").refusal,
            "The name of the export file cannot contain a line break");
  EXPECT_TRUE(PlanExport(Values("/d/x.wor", "/o/a\".csv"), "/w/").arguments.empty());
}

}  // namespace
}  // namespace tolvar::dialogues::data

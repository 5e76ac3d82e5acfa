// The import's converter arguments, note and checks: the dialogue's values in, the exact
// argument list and note out, under the C locale and under a locale with "," as the decimal
// separator; and the reading of the converter's sheet list.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <charconv>
#include <map>
#include <set>

#include "frontend/dialogues/data/exchange/converter_arguments.h"
#include "frontend/dialogues/data/import/import_command.h"
#include "frontend/dialogues/data/import/import_form.h"
#include "frontend/dialogues/support/testing/golden.h"
#include "frontend/dialogues/support/tests/comma_locale.h"

namespace tolvar::dialogues::data {
namespace {

using ::testing::ElementsAre;
using Arguments = std::vector<std::string>;

// The form's values with the missing-value boxes as the dialogue opens them (the standard
// codes), changed by `changes`.
ControlValues Values(std::map<std::string, std::string> changes) {
  for (int i = 0; i < 3; ++i) changes.try_emplace("txtMissing" + std::to_string(i), "-9999");
  return dialogues::testing::ValuesFrom(kImportForm, changes);
}

ImportSituation Situation(std::set<std::string> existing = {}, std::string current = {}) {
  ImportSituation s;
  s.workingFolder = "/work/";
  s.currentWorksheetPath = std::move(current);
  s.fileExists = [existing](const std::string& path) { return existing.count(path) > 0; };
  s.sameFile = [](const std::string& a, const std::string& b) { return a == b; };
  s.sheetNames = {"Sheet1", "DATA", "2023", "survey.csv"};
  s.rangeNames = {"Plots"};
  return s;
}

struct Golden {
  std::map<std::string, std::string> changes;
  Arguments arguments;
  std::string note;
};

TEST(ImportCommand, GoldenArgumentsAndNotes) {
  const std::vector<Golden> cases = {
      // The worked example: a sheet and a cell range with the default missing values.
      {{{"txtImportFile", "/data/sales.xls"}, {"txtSaveAsFile", "sales.wor"}, {"cboSheet", "Sheet1"},
        {"txtRange", "b3:e20"}},
       {"\"/data/sales.xls\"/m=-9999,-9999,-9999", "\"/work/sales.wor\"", "S:Sheet1", "b3:e20"},
       "NOTe Transfer from \"/data/sales.xls\"/m=-9999,-9999,-9999 (\"Sheet1\" b3 to e20) to \"/work/sales.wor\""},
      // Not a spreadsheet: no options, no sheet.
      {{{"txtImportFile", "/data/rain.csv"}, {"txtSaveAsFile", "rain.wor"}, {"cboSheet", "Sheet1"}},
       {"\"/data/rain.csv\"", "\"/work/rain.wor\""},
       "NOTe Transfer from \"/data/rain.csv\" to \"/work/rain.wor\""},
      // A relative import file and an output without extension lie in the working folder.
      {{{"txtImportFile", "rain.csv"}, {"txtSaveAsFile", "  result  "}},
       {"\"/work/rain.csv\"", "\"/work/result.wor\""},
       "NOTe Transfer from \"/work/rain.csv\" to \"/work/result.wor\""},
      // The output is a worksheet whatever its name ends in; ".wor" in any case stays.
      {{{"txtImportFile", "/data/rain.csv"}, {"txtSaveAsFile", "/x/result.dat"}},
       {"\"/data/rain.csv\"", "\"/x/result.dat.wor\""},
       "NOTe Transfer from \"/data/rain.csv\" to \"/x/result.dat.wor\""},
      {{{"txtImportFile", "/data/rain.csv"}, {"txtSaveAsFile", "/x/Result.WOR"}},
       {"\"/data/rain.csv\"", "\"/x/Result.WOR\""},
       "NOTe Transfer from \"/data/rain.csv\" to \"/x/Result.WOR\""},
      // A sheet whose name holds a "." (a workbook made from a CSV file) names a worksheet too.
      {{{"txtImportFile", "/d/survey.xls"}, {"txtSaveAsFile", "survey.csv"}, {"cboSheet", "survey.csv"}},
       {"\"/d/survey.xls\"/m=-9999,-9999,-9999", "\"/work/survey.csv.wor\"", "S:survey.csv"},
       "NOTe Transfer from \"/d/survey.xls\"/m=-9999,-9999,-9999 (\"survey.csv\") to \"/work/survey.csv.wor\""},
      // Blanks, ";" and ":" in names stay inside their argument and inside the note's quotes.
      {{{"txtImportFile", "/data/my data; v1:2.xlsx"}, {"txtSaveAsFile", "out put; a:b"}, {"chkSpread", "0"}},
       {"\"/data/my data; v1:2.xlsx\"/m=-9999,-9999,-9999", "\"/work/out put; a:b.wor\""},
       "NOTe Transfer from \"/data/my data; v1:2.xlsx\"/m=-9999,-9999,-9999 to \"/work/out put; a:b.wor\""},
      // Missing values: empty boxes repeat the one before; a first 0 is -9999; "." decimals in
      // the shortest form that reads back.
      {{{"txtImportFile", "/d/a.xls"}, {"txtSaveAsFile", "a"}, {"txtMissing0", "0"}, {"txtMissing1", ""},
        {"txtMissing2", "5"}},
       {"\"/d/a.xls\"/m=-9999,-9999,5", "\"/work/a.wor\""},
       "NOTe Transfer from \"/d/a.xls\"/m=-9999,-9999,5 to \"/work/a.wor\""},
      {{{"txtImportFile", "/d/a.xls"}, {"txtSaveAsFile", "a"}, {"txtMissing0", "7"}, {"txtMissing1", ""},
        {"txtMissing2", ""}},
       {"\"/d/a.xls\"/m=7,7,7", "\"/work/a.wor\""},
       "NOTe Transfer from \"/d/a.xls\"/m=7,7,7 to \"/work/a.wor\""},
      {{{"txtImportFile", "/d/a.xls"}, {"txtSaveAsFile", "a"}, {"txtMissing0", " 2.5 "}, {"txtMissing1", "0.1"},
        {"txtMissing2", "-1,5e20"}},
       {"\"/d/a.xls\"/m=2.5,0.1,-1.5e+20", "\"/work/a.wor\""},
       "NOTe Transfer from \"/d/a.xls\"/m=2.5,0.1,-1.5e+20 to \"/work/a.wor\""},
      // A named range: its own argument, and the cell range is not used.
      {{{"txtImportFile", "/d/a.xls"}, {"txtSaveAsFile", "a"}, {"optSheet", "0"}, {"optRange", "1"},
        {"cboNamedRange", "Plots"}, {"txtRange", "b3:e20"}},
       {"\"/d/a.xls\"/m=-9999,-9999,-9999", "\"/work/a.wor\"", "R:Plots"},
       "NOTe Transfer from \"/d/a.xls\"/m=-9999,-9999,-9999 (\"Plots\") to \"/work/a.wor\""},
      // A typed sheet number goes as typed; a listed sheet named like a number by its name.
      {{{"txtImportFile", "/d/a.xls"}, {"txtSaveAsFile", "a"}, {"cboSheet", "2"}},
       {"\"/d/a.xls\"/m=-9999,-9999,-9999", "\"/work/a.wor\"", "2"},
       "NOTe Transfer from \"/d/a.xls\"/m=-9999,-9999,-9999 (\"2\") to \"/work/a.wor\""},
      {{{"txtImportFile", "/d/a.xls"}, {"txtSaveAsFile", "a"}, {"cboSheet", "2023"}},
       {"\"/d/a.xls\"/m=-9999,-9999,-9999", "\"/work/a.wor\"", "S:2023"},
       "NOTe Transfer from \"/d/a.xls\"/m=-9999,-9999,-9999 (\"2023\") to \"/work/a.wor\""},
      // Without the spreadsheet options the sheet is not passed, the missing values are.
      {{{"txtImportFile", "/d/a.xls"}, {"txtSaveAsFile", "a"}, {"chkSpread", "0"}, {"cboSheet", "DATA"}},
       {"\"/d/a.xls\"/m=-9999,-9999,-9999", "\"/work/a.wor\""},
       "NOTe Transfer from \"/d/a.xls\"/m=-9999,-9999,-9999 to \"/work/a.wor\""},
      // data.2006.xls is a spreadsheet ("." anywhere before "xls").
      {{{"txtImportFile", "/d/data.2006.XLS"}, {"txtSaveAsFile", "data.wor"}},
       {"\"/d/data.2006.XLS\"/m=-9999,-9999,-9999", "\"/work/data.wor\""},
       "NOTe Transfer from \"/d/data.2006.XLS\"/m=-9999,-9999,-9999 to \"/work/data.wor\""},
  };
  testing::UnderCAndCommaLocale([&] {
    for (const Golden& c : cases) {
      const ImportPlan plan = PlanImport(Values(c.changes), Situation());
      EXPECT_EQ(plan.refusal, "") << c.note;
      EXPECT_EQ(plan.question, "") << c.note;
      EXPECT_EQ(plan.arguments, c.arguments) << c.note;
      EXPECT_EQ(plan.note, c.note);
    }
  });
}

TEST(ImportCommand, ChecksBeforeTheConverterRuns) {
  const std::map<std::string, std::string> xls = {{"txtImportFile", "/d/a.xls"}, {"txtSaveAsFile", "a"}};
  auto with = [&](std::map<std::string, std::string> more) {
    more.insert(xls.begin(), xls.end());
    return Values(more);
  };
  struct Refused {
    ControlValues values;
    std::string message;
  };
  const std::vector<Refused> refusals = {
      {with({{"txtRange", "b3:e20"}}), std::string(kRangeWithoutSheetMessage)},
      // A box may hold what OK did not judge (it was hidden): it is refused naming the box.
      {with({{"txtMissing1", "1e999"}}), "The second missing value must be a number"},
      {with({{"chkSpread", "0"}, {"txtMissing2", "-1.5e20abc"}}), "The third missing value must be a number"},
      {with({{"txtMissing0", "abc"}, {"txtMissing2", "x"}}), "The first missing value must be a number"},
      // What would end the quoted names of the note or its command.
      {Values({{"txtImportFile", "/d/say \"hi\".csv"}, {"txtSaveAsFile", "a"}}),
       "The name of the file to be imported cannot contain a double quote (\")"},
      {Values({{"txtImportFile", "/d/a.csv"}, {"txtSaveAsFile", "a\nOPEn x"}}),
       "The name of the worksheet cannot contain a line break"},
      {with({{"cboSheet", "my \"sheet\""}}), "The sheet name cannot contain a double quote (\")"},
      {with({{"cboSheet", "DATA"}, {"txtRange", "b3:e20;DEL X1"}}),
       "The cell range cannot contain \":\" or \";\" outside a name in apostrophes"},
      {with({{"cboSheet", "DATA"}, {"txtRange", "b3:e20:OPE x"}}),
       "The cell range cannot contain \":\" or \";\" outside a name in apostrophes"},
  };
  for (const Refused& r : refusals) {
    const ImportPlan plan = PlanImport(r.values, Situation());
    EXPECT_EQ(plan.refusal, r.message);
    EXPECT_TRUE(plan.note.empty());
  }
  // The current worksheet's own file.
  EXPECT_EQ(PlanImport(with({}), Situation({}, "/work/a.wor")).refusal, kOpenWorksheetMessage);
  // An existing worksheet: asked with warnings on, overwritten without asking with them off.
  ImportSituation exists = Situation({"/work/a.wor"});
  EXPECT_EQ(PlanImport(with({}), exists).question, kOverwriteQuestion);
  exists.warningsOn = false;
  EXPECT_EQ(PlanImport(with({}), exists).question, "");
  // With "Range name" chosen the cell range is no reason to refuse.
  EXPECT_EQ(PlanImport(with({{"optSheet", "0"}, {"optRange", "1"}, {"txtRange", "b3"}}), Situation()).refusal, "");
}

TEST(ImportCommand, MissingValuesReadBackExactly) {
  testing::UnderCAndCommaLocale([] {
    for (const char* typed : {"0.1", "-9999", "1e-300", "123456789.123", "0.30000000000000004", "-2.5"}) {
      const std::string boxes[3] = {typed, "", ""};
      const std::string option = *MissingValueOption(boxes);
      const std::string first = option.substr(3, option.find(',') - 3);
      double back = 0, expected = 0;
      std::from_chars(first.data(), first.data() + first.size(), back);
      std::from_chars(typed, typed + std::char_traits<char>::length(typed), expected);
      EXPECT_EQ(back, expected) << typed << " gave " << option;
    }
  });
}

TEST(ImportCommand, ProposedNamesAndSpreadsheets) {
  EXPECT_EQ(DefaultOutputName("/d/data.2006.xls"), "data.wor");
  EXPECT_EQ(DefaultOutputName("/d.x/README"), "README");
  EXPECT_EQ(DefaultOutputName("rain.csv"), "rain.wor");
  EXPECT_TRUE(IsSpreadsheet("/d/Book.XLSX"));
  EXPECT_TRUE(IsSpreadsheet("/d/a.xls.bak"));
  EXPECT_FALSE(IsSpreadsheet("/d/a.csv"));
  // The spreadsheet box shows for a spreadsheet, its options while it is ticked too.
  EXPECT_TRUE(ImportsSpreadsheet(Values({{"txtImportFile", "/d/a.xls"}, {"chkSpread", "0"}})));
  EXPECT_FALSE(ImportsSpreadsheet(Values({{"txtImportFile", "/d/a.csv"}})));
  EXPECT_TRUE(SpreadsheetOptionsShown(Values({{"txtImportFile", "/d/a.xls"}})));
  EXPECT_FALSE(SpreadsheetOptionsShown(Values({{"txtImportFile", "/d/a.xls"}, {"chkSpread", "0"}})));
  EXPECT_FALSE(SpreadsheetOptionsShown(Values({{"txtImportFile", "/d/a.csv"}})));
}

TEST(ImportCommand, FileArgumentsKeepOptionsApartFromNames) {
  EXPECT_EQ(*ConverterFileArgument("/d/a b.xls", "/w", true), "\"/d/a b.xls\"/w");
  // A double quote inside the name of an existing file: unquoted, the options still found.
  EXPECT_EQ(*ConverterFileArgument("/d/say \"hi\".xls", "/w", true), "/d/say \"hi\".xls/w");
  EXPECT_FALSE(ConverterFileArgument("/d/say \"hi\".wor", "", false));
  EXPECT_THAT(*SheetListArguments("/d/a b.xls", "/s/sheets.out", true), ElementsAre("\"/d/a b.xls\"/w", "\"/s/sheets.out\""));
}

TEST(ImportCommand, SheetListFile) {
  struct Case {
    std::string text;
    SheetList list;
  };
  const std::vector<Case> cases = {
      {"File: /d/book one.xls\nSheets: 3\nDATA2\nDATA\nPLOTS\nNamed Ranges: 2\nBLOCK\nYIELDS\n",
       {{"DATA2", "DATA", "PLOTS"}, {"BLOCK", "YIELDS"}}},
      // CR LF line ends, a TAB after the count, a name holding ": ".
      {"File: x\r\nSheets: 2\t(two)\r\nJan: wet\r\nFeb\r\nNamed Ranges: 0\r\n", {{"Jan: wet", "Feb"}, {}}},
      // Counts beyond the lines there are, negative counts, no last line end.
      {"File: x\nSheets: 9\nA\nB", {{"A", "B"}, {}}},
      {"File: x\nSheets: -3\nNamed Ranges: 1\nR", {{}, {"R"}}},
      // A name line that reads like a key is still a name.
      {"File: x\nSheets: 1\nNamed Ranges: 5\nNamed Ranges: 1\nQ\n", {{"Named Ranges: 5"}, {"Q"}}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseSheetList(c.text), c.list) << c.text;
}

}  // namespace
}  // namespace tolvar::dialogues::data

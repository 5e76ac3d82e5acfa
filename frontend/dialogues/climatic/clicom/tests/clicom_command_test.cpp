// The daily import's command from its values: the CLICOM options and the call of a user's
// import macro as golden rows, the paths in the server's form, and the refusals.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "frontend/dialogues/climatic/clicom/clicom_form.h"
#include "frontend/dialogues/support/testing/golden.h"

namespace tolvar::dialogues::climatic {
namespace {

using dialogues::testing::BuildFrom;
using dialogues::testing::Changes;
using dialogues::testing::ExpectGolden;
using dialogues::testing::GoldenRow;
using dialogues::testing::NoWorksheet;

// A worksheet is current; paths go as typed, but those under "gone/" (no such folder) and those
// holding "#" (no safe form).
ProgramFacts ClicomFacts(std::string current = "/work/rain.wor") {
  ProgramFacts facts;
  facts.currentWorksheet = std::move(current);
  facts.serverPathName = [](const std::string& path) -> std::string {
    if (path.starts_with("gone/")) return "";
    if (path.find('#') != std::string::npos) throw std::runtime_error("it holds a character commands cannot carry");
    return path;
  };
  return facts;
}

// CLICOM data from daily.dat with the options shown and the changes.
Changes Options(Changes changes) {
  changes.emplace("txtImportFile", "daily.dat");
  changes.emplace("chkOptions", "1");
  return changes;
}
// Other ASCII data: daily.txt through the macro ascread.tlv, with the changes.
Changes Ascii(Changes changes) {
  changes.emplace("optClicom", "0");
  changes.emplace("optASCII", "1");
  changes.emplace("txtImportFile", "daily.txt");
  changes.emplace("txtMacroName", "ascread.tlv");
  return changes;
}

TEST(ClicomCommand, ClicomFilesWithTheirOptions) {
  const GoldenRow kRows[] = {
      // Without "Options" the file alone, whatever the option boxes hold.
      {{{"txtImportFile", " daily.dat "}, {"txtElement", "2"}, {"txtFrom", "1961"}, {"txtInto", "X1"}},
       "CLIcom @daily.dat"},
      {Options({{"txtElement", "2"}, {"txtInto", "X1-X3"}, {"txtFrom", "1961"}, {"txtYear", "3"}, {"txtStart", "3"},
                {"txtMonth", "6"}, {"txtMissing", "-99"}, {"txtTrace", "-1"}}),
       "CLIcom @daily.dat;ELEment 2;INTo X1-X3;FROm 1961;YEArs 3;STArt 3;MONths 6;MISsing -99;TRAce -1"},
      // By observation: no element number.
      {Options({{"optType0", "0"}, {"optType1", "1"}, {"txtElement", "2"}}), "CLIcom @daily.dat;OBS"},
      // An element number of 0 is left out; one that is no number is refused.
      {Options({{"txtElement", "0"}}), "CLIcom @daily.dat"},
      {Options({{"txtElement", "rain"}}), {}, "The element number must be a number"},
      // Starting month 1 and twelve months or more say nothing; 2 and 11 say both.
      {Options({{"txtStart", "1"}, {"txtMonth", "12"}}), "CLIcom @daily.dat"},
      {Options({{"txtStart", "2"}, {"txtMonth", "11"}}), "CLIcom @daily.dat;STArt 2;MONths 11"},
      {Options({{"txtMonth", "13"}}), "CLIcom @daily.dat"},
      // A code of 0 is never sent; a negative one is; typed with "," it goes with ".".
      {Options({{"txtMissing", "0"}, {"txtTrace", "0,0"}}), "CLIcom @daily.dat"},
      {Options({{"txtMissing", "-99,5"}, {"txtTrace", "0,5"}}), "CLIcom @daily.dat;MISsing -99.5;TRAce 0.5"},
      // Each option carries the box's text as typed: blanks and a number's own writing stay.
      {Options({{"txtFrom", " 1961"}, {"txtYear", "3.0"}, {"txtMissing", "-99.50"}, {"txtElement", " 2"}}),
       "CLIcom @daily.dat;ELEment  2;FROm  1961;YEArs 3.0;MISsing -99.50"},
  };
  ExpectGolden(kClicomForm, kRows, NoWorksheet(), ClicomFacts());
}

TEST(ClicomCommand, OtherFilesCallTheUsersMacro) {
  const GoldenRow kRows[] = {
      {Ascii({}), "@ascread.tlv @daily.txt 0 2 X1"},
      // Years not above 0 or empty are one; omitted lines empty are none; whole numbers written
      // otherwise are the numbers they are.
      {Ascii({{"txtYearASCII", "0"}, {"txtOmit", ""}}), "@ascread.tlv @daily.txt 0 1 X1"},
      {Ascii({{"txtYearASCII", ""}, {"txtOmit", "2,0"}}), "@ascread.tlv @daily.txt 2 1 X1"},
      {Ascii({{"txtYearASCII", "3E1"}, {"txtOmit", " 4.0 "}}), "@ascread.tlv @daily.txt 4 30 X1"},
      // The first column; several elements go between double quotes.
      {Ascii({{"txtAsciiInto", " 5 "}}), "@ascread.tlv @daily.txt 0 2 X5"},
      {Ascii({{"txtAsciiInto", "5 6"}}), "@ascread.tlv @daily.txt 0 2 \"X5 6\""},
      // No worksheet is needed: the macro may make one.
      {Ascii({{"txtMacroName", " /lib/Climlib/ascread.tlv "}}), "@/lib/Climlib/ascread.tlv @daily.txt 0 2 X1"},
  };
  ExpectGolden(kClicomForm, kRows, NoWorksheet(), ClicomFacts());
  ExpectGolden(kClicomForm, kRows, NoWorksheet(), ClicomFacts(""));
}

TEST(ClicomCommand, RefusalsSendNothing) {
  const std::string noWorksheet(kClicomNoWorksheetMessage);
  const GoldenRow kRows[] = {
      {Ascii({{"txtMacroName", "  "}}), "", std::string(kClicomNoMacroMessage)},
      // Paths without a server form.
      {{{"txtImportFile", "gone/daily.dat"}}, "", "The file gone/daily.dat cannot be found: neither it nor its folder exists"},
      {{{"txtImportFile", "a#b.dat"}}, "",
       "The file a#b.dat cannot be named in a command: it holds a character commands cannot carry"},
      {Ascii({{"txtMacroName", "gone/ascread.tlv"}}), "",
       "The file gone/ascread.tlv cannot be found: neither it nor its folder exists"},
      // Typed text that would end the command or its quotes.
      {Options({{"txtInto", "X1:REMove X2"}}), "",
       "The columns to save into cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Options({{"txtMissing", "9;ERAse"}}), "",
       "The missing value code cannot contain \":\" or \";\" outside a name in apostrophes"},
      {Options({{"txtElement", "2\r\nERAse"}}), "", "The element number cannot contain a line break"},
      {Ascii({{"txtAsciiInto", "5 6\""}}), "", "The first column cannot contain a double quote (\")"},
      {Ascii({{"txtAsciiInto", "1:ERAse"}}), "",
       "The first column cannot contain \":\" or \";\" outside a name in apostrophes"},
      // Counts beyond 32 bits.
      {Ascii({{"txtOmit", "1E12"}}), "", "The number of lines to omit is too large"},
      {Ascii({{"txtYearASCII", "3000000000"}}), "", "The number of years is too large"},
      // Letters are no count: refused naming the box, never read as 0 lines or 1 year; nor is a
      // fraction rounded to a count the user did not type.
      {Ascii({{"txtOmit", "two"}}), "", "The number of lines to omit must be a whole number"},
      {Ascii({{"txtYearASCII", "3 years"}}), "", "The number of years must be a whole number"},
      {Ascii({{"txtOmit", "2,5"}}), "", "The number of lines to omit must be a whole number"},
      {Ascii({{"txtYearASCII", "3.5"}}), "", "The number of years must be a whole number"},
  };
  ExpectGolden(kClicomForm, kRows, NoWorksheet(), ClicomFacts());

  // CLICOM data needs a current worksheet.
  const GoldenRow kNoWorksheet[] = {{{{"txtImportFile", "daily.dat"}}, "", noWorksheet}};
  ExpectGolden(kClicomForm, kNoWorksheet, NoWorksheet(), ClicomFacts(""));
}

TEST(ClicomCommand, TheWorksheetShowsTheFirstColumnImportedInto) {
  const struct {
    Changes changes;
    std::optional<std::string> scrolledTo;
  } kCases[] = {
      {Options({{"txtInto", "X4-X6"}}), "X4-X6"},
      {Options({}), std::nullopt},
      {{{"txtImportFile", "daily.dat"}, {"txtInto", "X4"}}, std::nullopt},  // options not shown
      {Ascii({{"txtAsciiInto", "5 6"}}), "X5 6"},
  };
  for (const auto& c : kCases) {
    const CommandOutcome outcome = BuildFrom(kClicomForm, c.changes, NoWorksheet(), ClicomFacts());
    ASSERT_FALSE(outcome.Refused()) << outcome.refusal;
    EXPECT_EQ(outcome.scrollTo ? std::optional(outcome.scrollTo->elements) : std::nullopt, c.scrolledTo);
  }
}

}  // namespace
}  // namespace tolvar::dialogues::climatic

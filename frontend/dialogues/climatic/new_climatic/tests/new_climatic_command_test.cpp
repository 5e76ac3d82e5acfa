// The new climatic worksheet's command: the worked example and the entries' edge cases under
// each locale, the refusals (among them a code after an empty box, and names that would send
// "@" with nothing after it), the question before an existing file is replaced, the size
// options and the code boxes at opening.

#include <gtest/gtest.h>

#include <string>

#include "frontend/dialogues/climatic/common/tests/written_file_facts.h"
#include "frontend/dialogues/climatic/new_climatic/new_climatic_form.h"
#include "frontend/dialogues/support/testing/golden.h"
#include "testing/locales.h"

namespace tolvar::dialogues::climatic {
namespace {

using dialogues::testing::Changes;
using dialogues::testing::NoWorksheet;
using dialogues::testing::ValuesFrom;

// The example's server: its default sizes differ from the climatic ones in the data columns.
constexpr std::string_view kClimaticColumns = ";COL 100 366";

// The rows below lean on these facts: "/data/rain.wor" goes to the server as "rain.wor",
// "kept.wor" exists already, and the folder "/gone" does not exist.
ProgramFacts Facts() { return climatic::testing::WrittenFileFacts(); }

// The size options are handed in as text, so these tests check where they stand in the command and
// not how they are worked out.
CommandOutcome Build(const Changes& changes, std::string_view sizeOptions = kClimaticColumns) {
  // The values start from the form's own and then take the changes. A row that does not mention
  // chkDisplay therefore has it ticked and ends in ":DED ON". A key such as "txtMissing0" is the
  // control's name followed by its index.
  const ControlValues values = ValuesFrom(kNewClimaticForm, changes);
  const ProgramFacts facts = Facts();
  return NewClimaticCommand({values, NoWorksheet(), facts}, sizeOptions);
}

// The form itself gives the code boxes no text, since the dialogue fills them when it opens. Rows
// that stand for an ordinary opening have to add the codes through With, and rows without them
// expect no ";MIS".
const Changes kDefaultCodes = {{"txtMissing0", "9999"}, {"txtMissing1", "8888"}, {"txtMissing2", "9988"}};
Changes With(Changes changes) {
  for (const auto& [key, value] : kDefaultCodes) changes.emplace(key, value);
  return changes;
}

// Each row compares the whole command, so the order of the options and the exact blanks are
// checked too. The row with 9999.0, then 8888 typed after a blank, expects two blanks between
// them: one is the separator and one was typed.
TEST(NewClimaticCommandTest, TheExampleAndTheEntriesEdgeCases) {
  const struct {
    Changes changes;
    std::string command;
  } kRows[] = {
      {With({{"txtWsName", "rain"}}), "CREate @rain.wor;TITle ;MIS 9999 8888 9988;COL 100 366:DED ON"},
      {With({{"txtWsName", "/data/rain.wor"}}), "CREate @rain.wor;TITle ;MIS 9999 8888 9988;COL 100 366:DED ON"},
      // A name with a dot keeps its extension; ".wor" goes by the file's own name, not its folder's.
      {{{"txtWsName", "rain.dat"}}, "CREate @rain.dat;TITle ;COL 100 366:DED ON"},
      {{{"txtWsName", "/data/sites.2020/rain"}}, "CREate @sites.2020/rain.wor;TITle ;COL 100 366:DED ON"},
      {{{"txtWsName", "  rain  "}}, "CREate @rain.wor;TITle ;COL 100 366:DED ON"},
      // A title with blanks between double quotes; without "Other options" the box and its
      // options are ignored.
      {{{"txtWsName", "rain"}, {"chkOptions", "1"}, {"txtTitle", "Rain at Kisumu"}, {"chkMemory", "1"}, {"chkOnly", "1"}},
       "CREate @rain.wor;TITle \"Rain at Kisumu\";NOT;ONL;COL 100 366:DED ON"},
      {{{"txtWsName", "rain"}, {"txtTitle", "Rain at Kisumu"}, {"chkMemory", "1"}, {"chkOnly", "1"}},
       "CREate @rain.wor;TITle ;COL 100 366:DED ON"},
      {{{"txtWsName", "rain"}, {"chkOptions", "1"}, {"chkOnly", "1"}}, "CREate @rain.wor;TITle ;ONL;COL 100 366:DED ON"},
      {{{"txtWsName", "rain"}, {"chkLike", "1"}, {"txtLike", "old"}},
       "CREate @rain.wor;LIKe @old.wor;TITle ;COL 100 366:DED ON"},
      {{{"txtWsName", "rain"}, {"chkLike", "1"}, {"txtLike", ""}}, "CREate @rain.wor;TITle ;COL 100 366:DED ON"},
      {{{"txtWsName", "rain"}, {"txtLike", "old"}}, "CREate @rain.wor;TITle ;COL 100 366:DED ON"},
      // The codes: an empty box after the filled ones; each code as typed, for the server to read
      // (a decimal comma, a number's own writing and blanks included).
      {{{"txtWsName", "rain"}, {"txtMissing0", "9999"}}, "CREate @rain.wor;TITle ;MIS 9999;COL 100 366:DED ON"},
      {{{"txtWsName", "rain"}, {"txtMissing0", "9999"}, {"txtMissing1", "8888"}},
       "CREate @rain.wor;TITle ;MIS 9999 8888;COL 100 366:DED ON"},
      {{{"txtWsName", "rain"}, {"txtMissing0", "-99,5"}, {"txtMissing1", "0.25"}},
       "CREate @rain.wor;TITle ;MIS -99,5 0.25;COL 100 366:DED ON"},
      {{{"txtWsName", "rain"}, {"txtMissing0", "9999.0"}, {"txtMissing1", " 8888"}, {"txtMissing2", "9.988E3"}},
       "CREate @rain.wor;TITle ;MIS 9999.0  8888 9.988E3;COL 100 366:DED ON"},
      {With({{"txtWsName", "rain"}, {"chkDisplay", "0"}}), "CREate @rain.wor;TITle ;MIS 9999 8888 9988;COL 100 366"},
  };
  // A locale may write a decimal comma or group digits, and neither may reach the command: every
  // row must give the same text under each one.
  testkit::UnderEachLocale([&] {
    for (const auto& row : kRows) {
      const CommandOutcome outcome = Build(row.changes);
      EXPECT_EQ(outcome.refusal, "") << row.command;
      EXPECT_EQ(outcome.text, row.command);
      // None of the names in these rows belongs to an existing file, so a question here would mean
      // that the wrong name was looked up.
      EXPECT_EQ(outcome.question, "") << row.command;
    }
  });
}

// The first case keeps the codes and drops the sizes; the second has no codes, so the sizes come
// straight after the title option, whose trailing blank stays.
TEST(NewClimaticCommandTest, SizeOptionsComeAfterTheCodesAndMayBeNone) {
  EXPECT_EQ(Build(With({{"txtWsName", "rain"}}), "").text, "CREate @rain.wor;TITle ;MIS 9999 8888 9988:DED ON");
  EXPECT_EQ(Build({{"txtWsName", "rain"}, {"chkDisplay", "0"}}, ";STR 10;COL 100 366").text,
            "CREate @rain.wor;TITle ;STR 10;COL 100 366");
}

// Each row holds one bad entry and expects its exact message. In the row with 9999 and 9988 the
// middle box is empty, so the third is refused even though the first is filled. An entry such as
// "9999:QUIt" is refused because its ":" would end this command and start another.
TEST(NewClimaticCommandTest, RefusesWhatWouldSendNoNameOrAlterTheCommand) {
  const struct {
    Changes changes;
    std::string refusal;
  } kRows[] = {
      {{{"txtWsName", "   "}}, std::string(kNewClimaticNoName)},
      // Was sent as ";MIS 9988", which made the 29th of February's code the missing one.
      {{{"txtWsName", "rain"}, {"txtMissing2", "9988"}}, std::string(kNewClimaticCodesOutOfOrder)},
      {{{"txtWsName", "rain"}, {"txtMissing0", "9999"}, {"txtMissing2", "9988"}}, std::string(kNewClimaticCodesOutOfOrder)},
      {{{"txtWsName", "rain"}, {"txtMissing1", "8888"}}, std::string(kNewClimaticCodesOutOfOrder)},
      {{{"txtWsName", "rain"}, {"txtMissing0", "9999:QUIt"}},
       "The missing value code cannot contain \":\" or \";\" outside a name in apostrophes"},
      {{{"txtWsName", "rain"}, {"txtMissing0", "9999"}, {"txtMissing1", "8888;ERAse"}},
       "The trace code cannot contain \":\" or \";\" outside a name in apostrophes"},
      {{{"txtWsName", "rain"}, {"txtMissing0", "9999"}, {"txtMissing1", "8888"}, {"txtMissing2", "9988\r\nQUIt"}},
       "The code of February 29th cannot contain a line break"},
      {{{"txtWsName", "rain"}, {"chkOptions", "1"}, {"txtTitle", "Rain \"1990\""}},
       "The title cannot contain a double quote (\")"},
      {{{"txtWsName", "rain"}, {"chkOptions", "1"}, {"txtTitle", "Rain\r\nQUIt"}}, "The title cannot contain a line break"},
      {{{"txtWsName", "rain;QUIt"}},
       "The file name rain;QUIt.wor cannot be used: give a name of letters, digits and the characters . _ + ~ -"},
      {{{"txtWsName", "/gone/rain"}}, "The file /gone/rain.wor cannot be written: its folder does not exist"},
      {{{"txtWsName", "odd;dir/rain"}}, "The file odd;dir/rain.wor cannot be named in a command: the folder cannot be named"},
      {{{"txtWsName", "rain"}, {"chkLike", "1"}, {"txtLike", "/gone/old"}},
       "The file /gone/old.wor cannot be found: neither it nor its folder exists"},
  };
  testkit::UnderEachLocale([&] {
    for (const auto& row : kRows) {
      const CommandOutcome outcome = Build(row.changes);
      EXPECT_EQ(outcome.refusal, row.refusal);
      // A refusal must carry no command text, whichever step of the build it came from.
      EXPECT_EQ(outcome.text, "") << row.refusal;
    }
  });
}

// The command is built in full and the question travels beside it, so the caller can still send
// the text after a Yes.
TEST(NewClimaticCommandTest, AnExistingFileIsAskedAboutBeforeItIsReplaced) {
  const CommandOutcome kept = Build({{"txtWsName", "kept"}});
  EXPECT_EQ(kept.text, "CREate @kept.wor;TITle ;COL 100 366:DED ON");
  EXPECT_EQ(kept.question, "The file kept.wor exists already.\r\nDo you want to replace it with a new worksheet?");
  // The model worksheet is read, not replaced.
  EXPECT_EQ(Build({{"txtWsName", "rain"}, {"chkLike", "1"}, {"txtLike", "old.wor"}}).question, "");
}

// Goes through the builder held in the form and not through Build, so the column sizes that Build
// adds by default are absent.
TEST(NewClimaticCommandTest, TheFormsOwnBuilderAsksForTheServersDefaultSizes) {
  // The blank before ":DED ON" belongs to the empty title option, not to the display part.
  EXPECT_EQ(dialogues::testing::BuildFrom(kNewClimaticForm, {{"txtWsName", "rain"}}, NoWorksheet(), Facts()).text,
            "CREate @rain.wor;TITle :DED ON");
}

TEST(NewClimaticCommandTest, SizeOptionsNameTheKindsThatDifferFromTheServersDefault) {
  // The five numbers differ from one another, so an option that took its number from the wrong
  // kind would show in the text.
  const worksheet::SizeRecord standard = {{10, 20, 50, 32, 0}, {80, 20, 1, 200, 0}};
  // Changes a copy of the standard sizes, so each row differs from the default only in what its
  // lambda sets.
  auto changed = [&](auto change) {
    worksheet::SizeRecord sizes = standard;
    change(sizes);
    return sizes;
  };
  const struct {
    worksheet::SizeRecord requested;
    std::string options;
  } kRows[] = {
      {standard, ""},
      {changed([](auto& s) { s.number[3] = 100, s.length[3] = 366; }), ";COL 100 366"},
      {changed([](auto& s) { s.length[1] = 36; }), ";LAB 20 36"},
      {changed([](auto& s) { s.number[0] = 30; }), ";STR 30"},
      {changed([](auto& s) { s.length[0] = 90; }), ";STR 10"},
      {changed([](auto& s) { s.number[2] = 100; }), ";CON 100"},
      {changed([](auto& s) { s.number[4] = 20, s.length[4] = 20; }), ";SSP 20"},
      {changed([](auto& s) { s.length[4] = 20; }), ";SSP 20"},
      {changed([](auto& s) {
         s.number = {30, 20, 100, 100, 20};
         s.length = {80, 36, 1, 366, 20};
       }),
       ";STR 30;LAB 20 36;CON 100;COL 100 366;SSP 20"},
  };
  // The last row changes every kind and so fixes the order STR, LAB, CON, COL, SSP. Its label
  // number stays 20 but is still written, because LAB names both figures when only the length
  // differs.
  for (const auto& row : kRows) EXPECT_EQ(NewClimaticSizeOptions(row.requested, standard), row.options);
}

// The worksheet's missing value is -9999 throughout. Three codes equal to it leave all boxes
// empty, but one alone, as in -9999, 8888, 9988, is shown with the others. With 9999 three times
// only the first box is filled, while 9999, 9999, 9988 needs the repeated code in the middle so
// that the third box can be read.
TEST(NewClimaticCommandTest, CodeBoxesLeaveEmptyWhatTheBoxBeforeSays) {
  using Texts = std::array<std::string, 3>;
  const struct {
    std::array<double, 3> climatic;
    Texts texts;
  } kRows[] = {
      {{9999, 8888, 9988}, {"9999", "8888", "9988"}},
      {{-9999, -9999, -9999}, {"", "", ""}},
      {{-9999, 8888, 9988}, {"-9999", "8888", "9988"}},
      {{9999, 8888, 8888}, {"9999", "8888", ""}},
      {{9999, 9999, 9999}, {"9999", "", ""}},
      {{9999, 9999, 9988}, {"9999", "9999", "9988"}},
  };
  // The codes are turned from numbers into text here, so the locale could change how they are
  // written; each must come out as the same plain digits.
  testkit::UnderEachLocale([&] {
    for (const auto& row : kRows) EXPECT_EQ(NewClimaticCodeTexts(row.climatic, -9999), row.texts) << row.climatic[0];
  });
}

}  // namespace
}  // namespace tolvar::dialogues::climatic

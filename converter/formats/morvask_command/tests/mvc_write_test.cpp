// The command file writer: golden texts of the statements it writes for each kind of data
// set and option, its line layout, and names, paths and texts from a crafted input that
// cannot end a statement or a comment early.
#include "converter/formats/excel/tests/excel_test_support.h"
#include "converter/formats/morvask_command/morvask_command_format.h"
#include "converter/formats/worksheet/worksheet_format.h"
#include "platform/conventions/codepage.h"

namespace tolvar::converter::testing {
namespace {

// The file the writer makes, with CR LF line ends shown as LF.
std::string Written(TestState& t, DataSet& ds, const std::string& path = "out.mvc", bool* ok = nullptr) {
  MemorySink sink;
  const bool written = WriteMorvaskCommandFile(t.state, ds, OutputTarget{path, FileType::MorvaskCommand}, sink);
  if (ok) *ok = written;
  sink.Close();
  std::string text;
  // A CR is dropped only when an LF follows it, so a lone CR written by mistake stays in the text
  // and makes an exact comparison fail.
  for (std::size_t i = 0; i < sink.data().size(); ++i)
    if (!(sink.data()[i] == '\r' && i + 1 < sink.data().size() && sink.data()[i + 1] == '\n')) text.push_back(sink.data()[i]);
  return text;
}

// Level values are 10, 20, 30 and so on, labels L1, L2 and so on, so a value in the output can't
// be confused with the ordinal code 1, 2, 3 of its level. Either list can be left empty to test a
// factor that has only a level count. levels must be above zero, because the row codes are taken
// modulo it.
DataColumn& Factor(DataSet& ds, const std::string& name, int levels, bool values, bool labels) {
  DataColumn& f = Add(ds, ColumnKind::Factor, name);
  f.levelCount = levels;
  for (int i = 0; i < levels; ++i) {
    if (values) f.levelValues.push_back(10.0 * (i + 1));
    if (labels) f.labels.push_back("L" + std::to_string(i + 1));
  }
  // Codes count from 1 and start again after the last level: with 2 levels, rows 0, 1, 2, 3 get 1,
  // 2, 1, 2. With 200 levels and 2 rows only codes 1 and 2 occur, yet the declaration must still
  // say 200.
  for (std::size_t r = 0; r < f.numbers.size(); ++r) f.numbers[r] = static_cast<double>(r % levels + 1);
  return f;
}

TEST(MvcWrite, VariateTextAndOptions) {
  const struct {
    const char* what;
    bool quiet, breakFlag, noReturn;
    const char* path;
    // The exact tail after the RESTRICT line. It is empty for noReturn, which drops the blank line
    // along with the statement.
    const char* ending;
    // The READ statement up to the structure name. It is expected before both x and s, so quiet
    // has to reach numeric and text data alike.
    const char* read;
  } cases[] = {
      {"plain", false, false, false, "out.mvc", "RETURN [CLOSE=yes]\n\n", "READ"},
      {"/q", true, false, false, "out.mvc", "RETURN [CLOSE=yes]\n\n", "READ [print=*]"},
      {"/b", false, true, false, "out.mvc", "ENDBREAK\n\n", "READ"},
      {"/*", false, false, true, "out.mvc", "", "READ"},
      {"Q58T", false, false, false, "/tmp/Q58Tout.mvc", "RETURN [CLOSE=yes;DELETE=yes]\n\n", "READ"},
  };
  for (const auto& c : cases) {
    // A fresh state for each case keeps options and data sets of one case out of the next.
    TestState t;
    t.state.options.quiet = c.quiet;
    t.state.options.breakFlag = c.breakFlag;
    t.state.options.noReturn = c.noReturn;
    DataSet& ds = NewSheet(t, 3);
    ds.sourcePath = "in.sav";
    DataColumn& x = Add(ds, ColumnKind::Variate, "x");
    // The missing value must come out as * and 2e10 as 2e+10.
    x.numbers = {1.5, kMissingValue, 2e10};
    DataColumn& s = Add(ds, ColumnKind::Text, "s");
    s.texts.Set(0, "it's");
    // The tab becomes a blank, while the quote in row 0 is doubled. Row 2 is never set and must
    // still be written, as '', so that the number of texts matches nvalues=3.
    s.texts.Set(1, "a\tb");
    const std::string r = c.read;
    EXPECT_EQ(Written(t, ds, c.path),
              "\"Data taken from File: in.sav\"\n\n"
              "DELETE [redefine=yes] x,s\n"
              "VARIATE [nvalues=3] x\n" + r + " x\n1.5 * 2e+10 :\n"
              "TEXT [nvalues=3] s\n" + r + " s\n'it''s' 'a b' '' :\n"
              "RESTRICT x,s\n" + c.ending)
        << c.what;
  }
}

// The note must come out unchanged, with its leading blanks, and directly before the first DELETE.
// It brings its own line end, so the writer adds none.
TEST(MvcWrite, WhatTheReaderLeftLeadsTheFile) {
  TestState t;
  t.state.commandFileNotes = {"      SAS Transport: Exponent overflow in Column V at row 2\n"};
  DataSet& ds = NewSheet(t, 1);
  Add(ds, ColumnKind::Variate, "V").numbers = {1};
  EXPECT_TRUE(Written(t, ds).starts_with("      SAS Transport: Exponent overflow in Column V at row 2\nDELETE"));
}

// Ten levels fit into the FACTOR statement itself. Sixty are first read into _levels_ and
// _labels_, which the statement then refers to with #. The factor with 200 levels has neither
// values nor labels, so its count alone is written.
TEST(MvcWrite, FactorsInlineOrInStructuresByTheirSize) {
  TestState t;
  DataSet& ds = NewSheet(t, 2);
  Factor(ds, "ten", 10, true, true);
  Factor(ds, "sixty", 60, true, true);
  Factor(ds, "many", 200, false, false);
  t.state.options.noReturn = true;
  const std::string text = Written(t, ds);
  EXPECT_NE(text.find("FACTOR [modify=yes;nvalues=2;levels=!(10,20,30,40,50,60,70,80,90,100)\\\n;labels=!t('L1','L2',"),
            std::string::npos)
      << text;
  // The helper structures carry fixed names, so each use starts with a DELETE that allows them to
  // be redefined with another length.
  EXPECT_NE(text.find("DELETE [redefine=yes] _levels_\nVARIATE [nvalues=60] _levels_\nREAD _levels_\n10 20 30 "),
            std::string::npos);
  EXPECT_NE(text.find("DELETE [redefine=yes] _labels_\nTEXT [nvalues=60] _labels_\nREAD _labels_\n'L1' 'L2' "),
            std::string::npos);
  EXPECT_NE(text.find("FACTOR [modify=yes;nvalues=2;levels=!(#_levels_);labels=!t(#_labels_)] sixty\n"),
            std::string::npos);
  EXPECT_NE(text.find("FACTOR [modify=yes;nvalues=2;levels=200] many\nREAD many; frepresentation=ordinal\n1 2 :\n"),
            std::string::npos);
  // Statements are continued with a backslash, data lines broken plainly: no line is
  // longer than 78 characters.
  std::size_t start = 0;
  // lf - start leaves out the line end, so a line may hold at most 77 characters. The loop looks
  // at lines that end in LF; text after the last one would not be measured.
  for (std::size_t lf = text.find('\n'); lf != std::string::npos; start = lf + 1, lf = text.find('\n', start))
    EXPECT_LT(lf - start, 78u) << text.substr(start, lf - start);
  // Shows where data lines break. The first line holds 10 to 210: nine numbers of 3 characters
  // with their blank and twelve of 4, 75 in all, and one more would make 79. The next two lines
  // take nineteen numbers each, 220 to 400 and 410 to 590, which leaves 600 alone. The blank after
  // 590 stays before the break.
  EXPECT_NE(text.find("570 580 590 \n600 :\n"), std::string::npos) << text;
}

TEST(MvcWrite, WorksheetExtrasAndRestriction) {
  TestState t;
  WorksheetState& worksheet = WorksheetStateOf(t.state);
  worksheet.missing.count = 1;
  // This code takes the place of the first file code: M1 becomes -99, while M2 and M3 keep -8888
  // and -7777.
  worksheet.missing.codes[0] = -99;
  worksheet.read.read = true;
  worksheet.read.title = "Trial";
  worksheet.read.fileCodes = {-9999, -8888, -7777};
  worksheet.read.fileCodeCount = 3;
  worksheet.read.strings = {"first", ""};
  // Constants equal to the replaced file code must follow it, or they would no longer match M1. So
  // -9999 is written as -99 in K3, while -8888 stays as it is in K2.
  worksheet.read.constants = {2.5, -8888, -9999};
  DataSet& ds = NewSheet(t, 2);
  DataColumn& y = Add(ds, ColumnKind::Variate, "y");
  y.numbers = {1, 2};
  // The source number becomes the suffix in the pointer X, so y is reached by its number 4 in the
  // source and not by its position 1.
  y.sourceNumber = 4;
  ds.restriction = true;
  // The flag is inverted on writing: a restricted row gives 0 and a row that is kept gives 1,
  // hence "1 0". _rest_ has to be read before the RESTRICT statement that uses it.
  ds.rows[1].restricted = true;
  t.state.options.noReturn = true;
  EXPECT_EQ(Written(t, ds),
            "DELETE [redefine=yes] y\n"
            "VARIATE [nvalues=2] y\nREAD y\n1 2 :\n"
            "DELETE [redefine=yes] Title\nTEXT Title; 'Trial'\n"
            "DELETE [redefine=yes] M,M1,M2,M3\nPOINTER M; !p(M1,M2,M3)\n"
            "SCALAR M1; -99\nSCALAR M2; -8888\nSCALAR M3; -7777\n"
            "DELETE [redefine=yes] S,S1,S2\nTEXT S1; 'first'\nTEXT S2\nPOINTER S; !p(S1,S2)\n"
            "DELETE [redefine=yes] K,K1,K2,K3\nSCALAR K1; 2.5\nSCALAR K2; -8888\nSCALAR K3; -99\n"
            "POINTER K; !p(K1,K2,K3)\n"
            "DELETE [redefine=yes] X\nPOINTER [SUFFIXES=!(4)] X; !p(y)\n"
            "DELETE [redefine=yes] _rest_\nREAD [print=*;setnvalues=y] _rest_\n1 0 :\n"
            "RESTRICT y; _rest_\n");
}

TEST(MvcWrite, OneWayTablesShareTheGeneratedFactor) {
  TestState t;
  DataSet& ds = NewSheet(t, 2);
  ds.structureKind = StructureKind::Table;
  ds.tableVariant = 1;
  for (const char* name : {"a", "b"}) {
    // Each body column becomes a table of its own, but _tfc_1 is declared once, before the first,
    // with as many levels as there are rows.
    DataColumn& c = Add(ds, ColumnKind::TableBody, name);
    c.numbers = {1, 2};
  }
  t.state.options.noReturn = true;
  EXPECT_EQ(Written(t, ds),
            "FACTOR [modify=yes;levels=2] _tfc_1\n"
            "DELETE [redefine=yes] a\nTABLE [class=_tfc_1;margins=no] a\nREAD a\n1 2 :\n"
            "DELETE [redefine=yes] b\nTABLE [class=_tfc_1;margins=no] b\nREAD b\n1 2 :\n\n");
}

// A two-way table: the row factor from its first column, the column classification from
// the value columns' names (labels), the values row by row.
TEST(MvcWrite, TwoWayTableClassifiesItsValueColumns) {
  TestState t;
  DataSet& ds = NewSheet(t, 2);
  ds.structureKind = StructureKind::Table;
  ds.tableVariant = 2;
  // T names the table and Sex the factor made for the columns. The row factor keeps its own column
  // name, Year.
  ds.name = "T";
  ds.secondName = "Sex";
  ds.namingMode = 2;
  DataColumn& rows = Factor(ds, "Year", 2, false, true);
  rows.changed = true;
  for (const char* name : {"Male", "Female"}) {
    DataColumn& c = Add(ds, ColumnKind::TableBody, name);
    // Equal columns reveal the order of writing: row by row gives 1 1 2 2, column by column would
    // give 1 2 1 2.
    c.numbers = {1, 2};
  }
  t.state.options.noReturn = true;
  // The two factors are declared with modify=yes and without a DELETE, unlike the table, and must
  // come before it because its class option names them.
  EXPECT_EQ(Written(t, ds),
            "FACTOR [modify=yes;levels=2;labels=!t('L1','L2')] Year\n"
            "FACTOR [modify=yes;levels=2;labels=!t('Male','Female')] Sex\n"
            "DELETE [redefine=yes] T\nTABLE [class=Year,Sex;margins=no] T\nREAD T\n1 1 2 2 :\n\n");
}

TEST(MvcWrite, MatricesAndScalars) {
  TestState t;
  DataSet& ds = NewSheet(t, 2);
  ds.structureKind = StructureKind::SymmetricMatrix;
  ds.name = "S";
  DataColumn& c1 = Add(ds, ColumnKind::SymmetricColumn, "c1");
  c1.numbers = {1, 2};
  DataColumn& c2 = Add(ds, ColumnKind::SymmetricColumn, "c2");
  // A symmetric matrix with 2 rows has 2 * 3 / 2 = 3 distinct values. The fourth cell is left out
  // entirely and not written as *, as a missing value in a variate would be.
  c2.numbers = {3, kMissingValue};
  t.state.options.noReturn = true;
  EXPECT_EQ(Written(t, ds), "DELETE [redefine=yes] S\nSYMMETRICMATRIX [rows=2] S\nREAD S\n1 2 3 :\n");

  TestState m;
  DataSet& matrix = NewSheet(m, 2);
  matrix.structureKind = StructureKind::Matrix;
  matrix.name = "M";
  // The label column does not count as a matrix column, so columns=2 is expected for three sheet
  // columns. Its texts are read into _trows_ before MATRIX refers to them.
  DataColumn& rowNames = Add(matrix, ColumnKind::TextRowLabels, "r");
  rowNames.texts.Set(0, "a");
  rowNames.texts.Set(1, "b");
  for (const char* name : {"p", "q"}) {
    DataColumn& c = Add(matrix, ColumnKind::MatrixColumn, name);
    c.numbers = {1, 2};
  }
  m.state.options.noReturn = true;
  EXPECT_EQ(Written(m, matrix),
            "DELETE [redefine=yes] M\nDELETE [redefine=yes] _trows_\nTEXT [nvalues=2] _trows_\nREAD _trows_\n'a' 'b' :\n"
            "MATRIX [rows=!t(#_trows_);columns=2] M\nREAD M\n1 1 2 2 :\n");

  TestState s;
  DataSet& scalars = NewSheet(s, 1);
  scalars.structureKind = StructureKind::Scalars;
  DataColumn& k = Add(scalars, ColumnKind::Scalar, "k");
  k.numbers = {4};
  // The decimals go into an option of their own and leave the number alone: 4 is not written as
  // 4.0.
  k.decimals = 1;
  s.state.options.noReturn = true;
  EXPECT_EQ(Written(s, scalars), "DELETE [redefine=yes] k\nSCALAR k; 4; decimals=1\n\n");
}

// A crafted input: a name that tries to close the statement and start another, a source
// path that tries to close the comment, a pointer name with a line end.
// Every number is written in the shortest text that reads back as the same double; a text
// keeps its characters in UTF-8, except line breaks (blanks), the controls U+0080 to U+009F and
// the bytes of invalid UTF-8 ("?"): each said once naming its column. No byte of the file is
// invalid UTF-8, also where a worksheet's label cells are cut to 8 characters.
TEST(MvcWrite, NumbersExactTextsInUtf8AndWhatChangedSaid) {
  TestState t;
  t.state.options.noReturn = true;
  WorksheetState& worksheet = WorksheetStateOf(t.state);
  worksheet.read.read = true;
  // Twelve characters, cut to eight. The first four take 7 bytes, so a cut after 8 bytes would
  // fall inside the two-byte letter that follows and leave invalid UTF-8.
  worksheet.read.labelColumns = {{"\u0141\u00F3d\u017A\u0141\u00F3d\u017A\u0141\u00F3d\u017A"}};
  DataSet& ds = NewSheet(t, 4);
  // These need up to 17 significant digits to read back unchanged. The first three take 55
  // characters with their blanks and the fourth 23, 78 together, which is why it moves to a new
  // line.
  Add(ds, ColumnKind::Variate, "x").numbers = {3.141592653589793, 9007199254740992, 0.1 + 0.2, -3.1999999994258843e-07};
  DataColumn& note = Add(ds, ColumnKind::Text, "note");
  // The third and fourth texts both need a "?", for a control character and for a stray byte, but
  // share a single warning for the column. The blank after \x81 also ends the escape, which would
  // otherwise take in further hex digits.
  const char* notes[] = {"line one\nline two", "\u0141\u00F3d\u017A \u65E5\u672C", "a\u0081b\u0085", "bad\x81 byte"};
  for (std::size_t i = 0; i < 4; ++i) note.texts.Set(i, notes[i]);
  DataColumn& answer = Factor(ds, "answer", 2, false, false);
  // CR and LF are replaced one by one, so the label gets two blanks where the line broke.
  answer.labels = {"Yes", "Don't\r\nknow"};
  answer.levelKind = LevelKind::TextLabels;
  const std::string text = Written(t, ds);
  EXPECT_NE(text.find("READ x\n3.141592653589793 9007199254740992 0.30000000000000004 \n-3.1999999994258843e-07 :\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("READ note\n'line one line two' '\u0141\u00F3d\u017A \u65E5\u672C' 'a?b?' 'bad? byte' :\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find(";labels=!t('Yes','Don''t  know')"), std::string::npos) << text;
  EXPECT_NE(text.find("TEXT L1; !t('\u0141\u00F3d\u017A\u0141\u00F3d\u017A')\n"), std::string::npos) << text;
  EXPECT_TRUE(conv::IsValidUtf8(text));
  // The comparison is exact, so it also checks that shortening the worksheet's label cells gives
  // no message.
  EXPECT_EQ(t.messages.str(),
            "Warning: Line breaks in texts of column note were written as blanks!\n"
            "Warning: Texts of column note with characters that a command file cannot hold (such as U+0081) were "
            "written with \"?\" in their place!\n"
            "Warning: Line breaks in texts of column answer were written as blanks!\n");
}

TEST(MvcWrite, CraftedNamesAndPathsCannotInjectStatements) {
  TestState t;
  // In names a blank becomes an underscore, while line ends, quotes and punctuation are dropped,
  // which gives pSYSTEM_x.
  t.state.options.pointerName = "p\nSYSTEM 'x'";
  DataSet& ds = NewSheet(t, 1);
  // The source path stands in a comment between double quotes, so double quotes and line ends are
  // removed. Single quotes cannot end that comment and stay.
  ds.sourcePath = "/tmp/a\"\nSYSTEM 'rm -rf'\n\".sav";
  DataColumn& v = Add(ds, ColumnKind::Variate, "x'\n] y; SYSTEM \"z\"");
  v.numbers = {1};
  // A description is a quoted text and not a name, so it keeps its characters: the quote is
  // doubled and the line end becomes a blank.
  v.description = "label'\n";
  const std::string text = Written(t, ds);
  // Every line is one the writer made: no line starts with the injected word.
  EXPECT_EQ(text.find("\nSYSTEM"), std::string::npos) << text;
  EXPECT_NE(text.find("\"Data taken from File: /tmp/aSYSTEM 'rm -rf'.sav\"\n"), std::string::npos) << text;
  EXPECT_NE(text.find("VARIATE [nvalues=1] x_y_SYSTEM_z; extra='label'' '\n"), std::string::npos) << text;
  EXPECT_NE(text.find("POINTER pSYSTEM_x; !p(x_y_SYSTEM_z)\n"), std::string::npos) << text;
}

TEST(MvcWrite, ConvertsAnSpssFileEndToEnd) {
  TempFolder folder;
  const auto run = RunConverter({(std::filesystem::path(TOLVAR_SOURCE_DIR) / "converter/formats/spss/tests/testdata/labelled-str.sav").string(),
                                 (folder / "out.mvc").string()},
                                folder.path());
  // Stops the test here on failure, since the output file may then not exist.
  ASSERT_EQ(run.exitCode, 0) << run.messages;
  const std::string text = ReadFile(folder / "out.mvc");
  // This text is read from disk without the line end conversion in Written, so CR LF is checked
  // here.
  EXPECT_NE(text.find("FACTOR [modify=yes;nvalues=2;levels=2;labels=!t('Female','Male')] gender\r\n"), std::string::npos)
      << text;
}

}  // namespace
}  // namespace tolvar::converter::testing

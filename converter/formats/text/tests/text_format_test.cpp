// The delimited text reader and writer.
#include "converter/core/cell_text.h"
#include "converter/formats/text/delimited_text.h"
#include "converter/formats/text/tests/text_test_support.h"
#include "converter/formats/excel/tests/excel_test_support.h"
#include "converter/core/tests/test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

namespace tolvar::converter {
namespace {

using testing::Bytes;
using testing::TestState;
using testing::M;

const DataSet& TextFormatRead(TestState& t, std::string_view text) { return testing::ReadText(t, text); }
std::string Write(TestState& t, DataSet& ds, const char* name) { return testing::WriteText(t, ds, name); }

TEST(TextReader, HeaderNumbersAndTexts) {
  TestState t;
  const DataSet& ds = TextFormatRead(t, "a,b\n1,2\n3,x\n");
  ASSERT_EQ(ds.ColumnCount(), 2);
  EXPECT_EQ(ds.rowCount, 2);
  EXPECT_EQ(ds.columns[1]->name, "a");
  EXPECT_EQ(ds.columns[1]->kind, ColumnKind::Variate);
  EXPECT_EQ(ds.columns[1]->numbers, (std::vector<double>{1, 3}));
  EXPECT_EQ(ds.columns[2]->kind, ColumnKind::Text);
  EXPECT_EQ(ds.columns[2]->texts[0], "2");
  EXPECT_EQ(ds.columns[2]->texts[1], "x");
}

TEST(TextReader, TabsWithoutHeader) {
  TestState t;
  const DataSet& ds = TextFormatRead(t, "1\t2\n3\t4");  // no line end after the last line
  ASSERT_EQ(ds.ColumnCount(), 2);
  EXPECT_EQ(ds.rowCount, 2);
  EXPECT_EQ(ds.columns[1]->name, "C1");
  EXPECT_EQ(ds.columns[2]->numbers, (std::vector<double>{2, 4}));
  TestState u;
  const DataSet& texts = TextFormatRead(u, "1\tx\n2\ty\n");
  EXPECT_EQ(texts.columns[2]->texts[0], "x");
  EXPECT_EQ(texts.columns[2]->texts[1], "y");
}

TEST(TextReader, NameMarksForceKinds) {
  TestState t;
  const DataSet& ds = TextFormatRead(t, "Height!,Site$,Code#\n10,1,x\n20,2,3\n10,1,4z\n");
  ASSERT_EQ(ds.ColumnCount(), 3);
  EXPECT_EQ(ds.columns[1]->name, "Height");
  EXPECT_EQ(ds.columns[1]->kind, ColumnKind::Factor);
  EXPECT_EQ(ds.columns[1]->levelValues, (std::vector<double>{10, 20}));
  EXPECT_EQ(ds.columns[2]->name, "Site");
  EXPECT_EQ(ds.columns[2]->kind, ColumnKind::Text);
  EXPECT_EQ(ds.columns[3]->name, "Code");
  EXPECT_EQ(ds.columns[3]->kind, ColumnKind::Variate);
  EXPECT_EQ(ds.columns[3]->numbers, (std::vector<double>{M, 3, 4}));
}

TEST(TextReader, MissingMarksQuotesAndSkippedLines) {
  TestState t;
  const DataSet& ds = TextFormatRead(t, "x,y,z\n*,12*,\"Smith, J\"\n,5 ,'it''s'\n7,8,\"say \"\"hi\"\"\"\n");
  EXPECT_EQ(ds.columns[1]->numbers, (std::vector<double>{M, M, 7}));
  EXPECT_EQ(ds.columns[2]->numbers, (std::vector<double>{12, 5, 8}));
  EXPECT_EQ(ds.columns[3]->texts[0], "Smith, J");
  EXPECT_EQ(ds.columns[3]->texts[1], "it's");
  EXPECT_EQ(ds.columns[3]->texts[2], "say \"hi\"");
  TestState u;
  const DataSet& tabs = TextFormatRead(u, "\"title line\n\"another\n1\t2\n");
  EXPECT_EQ(tabs.rowCount, 1);
  EXPECT_EQ(tabs.columns[1]->numbers, (std::vector<double>{1}));
}

TEST(TextReader, ApostrophesInsideWordsDoNotQuote) {
  TestState t;
  const DataSet& ds = TextFormatRead(t, "name,n\nO'Brien,1\nD'Arcy,2\n");
  ASSERT_EQ(ds.ColumnCount(), 2);
  EXPECT_EQ(ds.columns[1]->texts[0], "O'Brien");
  EXPECT_EQ(ds.columns[2]->numbers, (std::vector<double>{1, 2}));
}

TEST(TextReader, LongLinesUtf8AndWindowsText) {
  std::string wide = "a";
  for (int i = 0; i < 3000; ++i) wide += ",c" + std::to_string(i);
  wide += "\n1";
  for (int i = 0; i < 3000; ++i) wide += "," + std::to_string(i);
  wide += "\n";
  TestState t;
  t.state.columnLimit = 4000;
  const DataSet& ds = TextFormatRead(t, wide);
  EXPECT_EQ(ds.ColumnCount(), 3001);
  EXPECT_EQ(ds.columns[3001]->numbers[0], 2999);

  TestState u;
  const DataSet& utf8 = TextFormatRead(u, "\xEF\xBB\xBFname,n\nZ\xC3\xBCrich,1\n");
  EXPECT_EQ(utf8.columns[1]->name, "name");
  EXPECT_EQ(utf8.columns[1]->texts[0], "Z\xC3\xBCrich");
  TestState w;
  const DataSet& cp1252 = TextFormatRead(w, "name,n\nZ\xFCrich,1\n");
  EXPECT_EQ(cp1252.columns[1]->texts[0], "Z\xC3\xBCrich");
}

TEST(TextReader, IsoDatesBecomeDayNumbers) {
  TestState t;
  const DataSet& ds = TextFormatRead(t, "when,at,mixed\n1999-01-01,2000-01-01 12:00:00,2000-01-01\n,2000-01-02 06:00:00,5\n");
  const DataColumn& when = *ds.columns[1];
  EXPECT_EQ(when.kind, ColumnKind::Variate);
  EXPECT_EQ(when.displayFormat, DisplayFormat::Date);
  EXPECT_EQ(when.numbers, (std::vector<double>{36161, M}));
  EXPECT_EQ(ds.columns[2]->numbers, (std::vector<double>{36526.5, 36527.25}));
  EXPECT_EQ(ds.columns[2]->dateLayout, 34);
  EXPECT_EQ(ds.columns[3]->kind, ColumnKind::Text);
}

TEST(TextReader, EmptyInputsHaveNoData) {
  for (const char* text : {"", "\n\n", "a,b\n"}) {
    TestState t;
    EXPECT_FALSE(testing::Succeeded(ReadDelimitedText(t.state, Bytes(text)), t.state)) << text;
  }
}

TEST(TextWriter, TabCommaAndPlainLayouts) {
  TestState t;
  DataSet& ds = const_cast<DataSet&>(TextFormatRead(t, "n,Site$,f!\n1.5,it's,2\n-20,b,1\n"));
  EXPECT_EQ(Write(t, ds, "out.tab"), "n\tSite\tf\r\n1.5\tit's\t2\r\n-20\tb\t1\r\n");
  // Comma-separated values are not padded, and quote only what needs quotes (/- changes nothing).
  EXPECT_EQ(Write(t, ds, "out.csv"), "n,Site,f!\r\n1.5,it's,2\r\n-20,b,1\r\n");
  t.state.settings.quoteTexts = false;
  EXPECT_EQ(Write(t, ds, "out.csv"), "n,Site,f!\r\n1.5,it's,2\r\n-20,b,1\r\n");
  const std::string plain = Write(t, ds, "/tmp/out.txt");
  EXPECT_TRUE(plain.starts_with("\"/tmp/out.txt (Created by SheetMill: ")) << plain;
  EXPECT_TRUE(plain.ends_with("-20 b    1 \r\n")) << plain;
  TextStateOf(t.state).noNamesLine = true;
  EXPECT_EQ(Write(t, ds, "out.tab"), "1.5\tit's\t2\r\n-20\tb\t1\r\n");
}

TEST(TextWriter, CommaOutputReadsBackTheSameValues) {
  TestState t;
  // The last text is cut to the longest text (90 characters) when read; written in quotes,
  // it must read back whole. Doubled quotes of the other kind than the field's stay doubled.
  std::string longText;
  for (int i = 0; i < 50; ++i) longText += "\xE2\x80\x9E\xC3\xBC";
  DataSet& ds = const_cast<DataSet&>(TextFormatRead(
      t, "x,label,day,k!\n0.125,'a,b',2001-02-03,1\n*,O'Neil,,2\n1e10,plain,2024-12-31,1\n2," + longText +
             ",,1\n3,say \"\"hi\"\",,2\n"));
  ASSERT_EQ(Utf8Length(GetCellText(ds, 2, 3).value_or("")), 90u);
  ASSERT_EQ(GetCellText(ds, 2, 4), "say \"\"hi\"\"");
  const std::string csv = Write(t, ds, "out.csv");
  TestState u;
  const DataSet& back = TextFormatRead(u, csv);
  ASSERT_EQ(back.ColumnCount(), ds.ColumnCount());
  for (int k = 1; k <= ds.ColumnCount(); ++k) {
    EXPECT_EQ(back.columns[k]->name, ds.columns[k]->name);
    EXPECT_EQ(back.columns[k]->kind, ds.columns[k]->kind) << k;
    for (std::int64_t r = 0; r < ds.rowCount; ++r)
      EXPECT_EQ(GetCellText(back, k, r), GetCellText(ds, k, r)) << k << " " << r;
  }
}

std::string Unescaped(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out.push_back(text[i]);
      continue;
    }
    const char c = text[++i];
    out.push_back(c == 'n' ? '\n' : c == 'r' ? '\r' : c == 't' ? '\t' : c);
  }
  return out;
}

// Compares a data set with pandas' reading of the same file, one cell per line: column, row,
// kind ("number", "date" or "text"), value ("<NA>" when missing; line ends, tabs and
// backslashes in texts escaped as in C). Numbers are compared within `tolerance` (relative),
// bit for bit when it is 0. Returns the number of cells compared.
int ExpectPandasReading(const DataSet& ds, const std::filesystem::path& expectedFile, double tolerance) {
  std::ifstream expected(expectedFile);
  std::string line;
  int checked = 0;
  while (std::getline(expected, line)) {
    std::istringstream fields(line);
    std::string column, kind, value;
    int row = 0;
    std::getline(fields, column, '\t');
    fields >> row;
    fields.ignore();
    std::getline(fields, kind, '\t');
    std::getline(fields, value);
    const DataColumn* c = nullptr;
    for (const auto& candidate : ds.columns)
      if (candidate->name == column) c = candidate.get();
    EXPECT_NE(c, nullptr) << column;
    if (c == nullptr) return checked;
    const auto r = static_cast<std::size_t>(row);
    if (kind == "text") {
      EXPECT_EQ(c->kind, ColumnKind::Text) << column;
      if (c->kind != ColumnKind::Text) return checked;
      EXPECT_EQ(c->texts[r], value == "<NA>" ? "" : Unescaped(value)) << column << " " << row;
    } else if (value == "<NA>") {
      EXPECT_LE(c->numbers[r], M) << column << " " << row;
    } else {
      EXPECT_NE(c->kind, ColumnKind::Text) << column;
      if (c->kind == ColumnKind::Text) return checked;
      const double v = std::stod(value);
      if (tolerance == 0) {
        EXPECT_EQ(c->numbers[r], v) << column << " " << row;
      } else {
        EXPECT_NEAR(c->numbers[r], v, std::fabs(v) * tolerance + 1e-9) << column << " " << row;
      }
      if (kind == "date") {
        EXPECT_EQ(c->displayFormat, DisplayFormat::Date) << column;
      }
    }
    ++checked;
  }
  return checked;
}

// A file written by python3-pandas (tests/testdata/make_pandas_csv.py) and pandas' own reading
// of it, one cell per line: column, row, kind, value.
TEST(TextReader, FileWrittenByPandas) {
  const std::filesystem::path data = std::filesystem::path(TOLVAR_SOURCE_DIR) / "converter/formats/text/tests/testdata";
  const std::string csv = testing::ReadFile(data / "pandas_mixed.csv");
  ASSERT_FALSE(csv.empty());
  TestState t;
  const DataSet& ds = TextFormatRead(t, csv);
  const int checked = ExpectPandasReading(ds, data / "pandas_mixed.expected", 1e-12);
  EXPECT_GT(checked, 100);
}

// Where the rules of one file meet: stray bytes in UTF-8, a quote never closed, a single
// column of the comma writer's quoted texts read again and again.
TEST(TextReader, StrayBytesUnclosedQuotesAndOneColumn) {
  TestState t;
  const DataSet& mixed = TextFormatRead(t, "name\nZ\xC3\xBCrich\nK\xF6ln\n");
  EXPECT_EQ(mixed.columns[1]->texts[0], "Z\xC3\xBCrich");
  EXPECT_EQ(mixed.columns[1]->texts[1], "K\xC3\xB6ln");
  const std::string warning = "Warning: test.csv is UTF-8 with 1 bytes that are not: read as Windows-1252!\n";
  EXPECT_EQ(t.messages.str(), warning);
  t.state.warnings.Close();
  EXPECT_NE(testing::ReadFile(t.state.warnings.path()).find(warning), std::string::npos);

  // A double quote that nothing closes is no part of the text (and is said: see
  // CutInsideAQuotedField); an apostrophe is.
  TestState u;
  const DataSet& unclosed = TextFormatRead(u, "a,b\n\"x,1\n2,3\n'y,4\n");
  ASSERT_EQ(unclosed.rowCount, 3);
  EXPECT_EQ(unclosed.columns[1]->texts[0], "x,1");
  EXPECT_EQ(unclosed.columns[1]->texts[2], "'y,4");
  EXPECT_EQ(unclosed.columns[2]->numbers, (std::vector<double>{M, 3, M}));
  EXPECT_NE(u.messages.str().find("starts in its record 1 (line 2)"), std::string::npos) << u.messages.str();

  // Texts that begin with a double quote come back from tab-separated text as they were.
  TestState q;
  DataSet& quotes = const_cast<DataSet&>(TextFormatRead(q, "name,n\n'\"abc',1\n'def\"',2\n"));
  const std::string tab = Write(q, quotes, "out.tab");
  EXPECT_EQ(tab, "name\tn\r\n\"\"\"abc\"\t1\r\ndef\"\t2\r\n");
  TestState r;
  const DataSet& back = TextFormatRead(r, tab);
  ASSERT_EQ(back.rowCount, 2);
  EXPECT_EQ(back.columns[1]->texts[0], "\"abc");
  EXPECT_EQ(back.columns[1]->texts[1], "def\"");

  std::string text = "name\nnorth\neast, far\nit's\n";
  std::string first;
  for (int round = 0; round < 3; ++round) {
    TestState w;
    DataSet& ds = const_cast<DataSet&>(TextFormatRead(w, text));
    ASSERT_EQ(ds.columns[1]->texts[1], "east, far") << round;
    text = Write(w, ds, "out.csv");
    if (round == 0) first = text;
    EXPECT_EQ(text, first);
  }
}


// Files written by pandas.to_csv in the dialects other programs use (tests/testdata/
// make_pandas_dialects.py, run now with Debian's python3-pandas): each reads into the
// values pandas.read_csv reads with the right separator, numbers bit for bit.
TEST(TextReader, PandasDialects) {
  if (!testing::HavePythonModule("pandas")) GTEST_SKIP() << "python3-pandas is not installed (scripts/setup installs it)";
  testing::TempFolder folder;
  const std::filesystem::path script =
      std::filesystem::path(TOLVAR_SOURCE_DIR) / "converter/formats/text/tests/testdata/make_pandas_dialects.py";
  ASSERT_EQ(testing::RunProcess({"/usr/bin/python3", script.string(), folder.path().string()}).exitCode, 0);
  for (const char* variant : {"default", "semicolon", "tab", "bar", "quote_all", "line_breaks", "delimiters_comma",
                              "delimiters_semicolon", "delimiters_tab", "cr_line_ends"}) {
    SCOPED_TRACE(variant);
    const std::string csv = testing::ReadFile(folder / (std::string(variant) + ".csv"));
    TestState t;
    const DataSet& ds = TextFormatRead(t, csv);
    EXPECT_EQ(ds.ColumnCount(), 5);
    EXPECT_EQ(ds.rowCount, 60);
    const int checked = ExpectPandasReading(ds, folder / (std::string(variant) + ".expected"), 0);
    EXPECT_EQ(checked, 300);
  }
}

// Files that pandas writes with quoted texts, cut inside the last quoted field, as a copy
// that stopped short leaves them: pandas refuses them; here the field keeps its text
// without the stray quote and a warning names the file and the record where it starts.
constexpr const char* kMakeCutFiles = R"(
import csv, sys, pandas
frame = pandas.DataFrame({"id": [1, 2], "name": ["alpha", "beta gamma"]})
for name, sep in (("comma", ","), ("semicolon", ";"), ("bar", "|"), ("tab", "\t")):
    text = frame.to_csv(sep=sep, index=False, quoting=csv.QUOTE_NONNUMERIC, lineterminator="\n")
    path = sys.argv[1] + "/" + name + ".csv"
    with open(path, "w") as f:
        f.write(text[:text.rindex("gam") + 3])
    try:
        pandas.read_csv(path, sep=sep)
        print(name, "read")
    except Exception:
        print(name, "refused")
)";

TEST(TextReader, CutInsideAQuotedField) {
  if (!testing::HavePythonModule("pandas")) GTEST_SKIP() << "python3-pandas is not installed (scripts/setup installs it)";
  testing::TempFolder folder;
  const testing::ProcessRun made =
      testing::RunProcess({"/usr/bin/python3", "-c", kMakeCutFiles, folder.path().string()}, ".", true);
  ASSERT_EQ(made.exitCode, 0) << made.output;
  EXPECT_EQ(made.output, "comma refused\nsemicolon refused\nbar refused\ntab refused\n");
  for (const char* name : {"comma", "semicolon", "bar", "tab"}) {
    SCOPED_TRACE(name);
    const std::string input = (folder / (std::string(name) + ".csv")).string();
    const std::filesystem::path output = folder / (std::string(name) + ".tab");
    const testing::ConverterRun run = testing::RunConverter({input, output.string()}, folder.path());
    ASSERT_EQ(run.exitCode, 0) << run.messages;
    EXPECT_EQ(run.messages, "Warning: Text file " + input +
                                " ends inside a quoted field that starts in its record 2 (line 3): the field is read "
                                "without its opening quote!\n 2 records transferred.\n Text Conversion Warnings are "
                                "given in file: TxtToNum.ERR!\n");
    EXPECT_EQ(testing::ReadFile(output), "id\tname\r\n1\talpha\r\n2\tbeta gam\r\n");
  }
}

}  // namespace
}  // namespace tolvar::converter

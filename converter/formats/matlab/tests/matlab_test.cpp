// The MATLAB level-4 reader and writer: real files and files written by scipy against
// scipy.io.loadmat, refused variants and malformed headers, the writer's names, missing
// values and padding, and its output read back here and by scipy.
#include "converter/core/tests/test_support.h"
#include "converter/formats/excel/tests/excel_test_support.h"
#include "converter/formats/matlab/matlab_format.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <sstream>

namespace tolvar::converter {
namespace {

using testing::TestState;
using testing::M;

std::filesystem::path TestData() {
  return std::filesystem::path(TOLVAR_SOURCE_DIR) / "converter/formats/matlab/tests/testdata";
}

// The source points into the string and copies nothing, so the string must live as long as the
// read. A temporary passed in the same expression as the reader call lasts until that expression
// ends, which is long enough.
ByteSource Source(const std::string& bytes) {
  return ByteSource{"t.mat", {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}};
}

// Bytes are taken by shifting, lowest first, so the result is little-endian whatever the byte
// order of the machine: 1000 gives E8 03 00 00.
std::string I32(std::int32_t v) {
  std::string s(4, '\0');
  for (int k = 0; k < 4; ++k) s[static_cast<std::size_t>(k)] = static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * k)) & 0xFF);
  return s;
}

std::string F64(double v) {
  std::string s(8, '\0');
  const auto u = std::bit_cast<std::uint64_t>(v);
  for (int k = 0; k < 8; ++k) s[static_cast<std::size_t>(k)] = static_cast<char>((u >> (8 * k)) & 0xFF);
  return s;
}

// Builds a whole file in memory: five 4-byte header fields, the name with its NUL, then the values
// column after column. Nothing is checked against anything else, so a test can pass counts that
// contradict the values and get a malformed file.
std::string Matrix(std::int32_t type, std::int32_t rows, std::int32_t columns, std::int32_t imaginary, const std::string& name,
                   const std::vector<double>& values) {
  // The name length counts the closing NUL, so "A" is written as 2 and the values start at byte 20
  // + 2 = 22.
  std::string s = I32(type) + I32(rows) + I32(columns) + I32(imaginary) + I32(static_cast<std::int32_t>(name.size() + 1)) + name;
  s.push_back('\0');
  for (double v : values) s += F64(v);
  return s;
}

bool HaveScipy() { return testing::HavePythonModule("scipy.io"); }

// scipy's reading of the file's first matrix: what this reader keeps of each value.
void ExpectScipyReading(const DataSet& ds, const std::filesystem::path& file) {
  const testing::ProcessRun run =
      testing::RunProcess({"/usr/bin/python3", (TestData() / "mat4_expected.py").string(), file.string()});
  // A failed ASSERT leaves this helper but not the test that called it.
  ASSERT_EQ(run.exitCode, 0) << file;
  std::istringstream in(run.output);
  std::string name;
  std::int32_t rows = 0, columns = 0;
  in >> name >> rows >> columns;
  EXPECT_EQ(ds.name, name);
  ASSERT_EQ(ds.rowCount, rows);
  ASSERT_EQ(ds.ColumnCount(), columns);
  // The script's numbers are consumed column by column, so the column loop has to be the outer
  // one.
  for (std::int32_t c = 1; c <= columns; ++c)
    for (std::int32_t r = 0; r < rows; ++r) {
      std::string text;
      in >> text;
      // The word is read first and then converted, because strtod understands "nan" and "inf"
      // while extracting a double from a stream is not required to.
      const double want = std::strtod(text.c_str(), nullptr);
      // Repeats the reader's rule on scipy's value: NaN and anything at or below M become M, the
      // rest is capped at kLargestValue. NaN is tested by itself since it compares false with
      // every number and would slip through both limits.
      const double kept = std::isnan(want) || want <= M ? M : std::min(want, kLargestValue);
      EXPECT_EQ(ds.ColumnAt(c)->numbers[static_cast<std::size_t>(r)], kept) << file << " column " << c << " row " << r;
    }
}

TEST(MatlabReader, FilesEqualScipy) {
  if (!HaveScipy()) GTEST_SKIP() << "python3-scipy is not installed (scripts/setup installs it)";
  testing::TempFolder folder;
  // The script fills the temporary folder with several.mat, column.mat and wide.mat, which the
  // rest of the test reads, so nothing further makes sense if it fails.
  ASSERT_EQ(testing::RunProcess({"/usr/bin/python3", (TestData() / "make_mat4.py").string(), folder.path().string()}).exitCode, 0);
  for (const std::filesystem::path& file : {TestData() / "testvec_4_GLNX86.mat", TestData() / "test_mat4_le_floats.mat",
                                           folder / "several.mat", folder / "column.mat"}) {
    SCOPED_TRACE(file.filename().string());
    TestState t;
    const std::string bytes = testing::ReadFile(file);
    // A read result holds an error or nothing, so false means that the file was read.
    ASSERT_FALSE(ReadMatlabFile(t.state, Source(bytes)));
    const DataSet& ds = *t.state.current;
    EXPECT_EQ(ds.structureKind, StructureKind::Matrix);
    EXPECT_EQ(ds.ColumnAt(1)->kind, ColumnKind::MatrixColumn);
    EXPECT_EQ(ds.ColumnAt(1)->name, "1");
    ExpectScipyReading(ds, file);
    // +Inf and 1e308 become the largest value the data set holds, -Inf and -1e307 missing.
    if (file.filename() == "several.mat") {
      // Warnings come in column order, after the whole matrix has been walked once. Column 1 has a
      // value beyond each end of the range and so gets two lines, the upper end first.
      EXPECT_EQ(t.messages.str(),
                "Warning: 1 numbers of column 1 above 9.99999e307 were set to 9.99999e307!\n"
                "Warning: 1 numbers of column 1 at or below -1e307 or beyond the range of a real were read as missing!\n"
                "Warning: 1 numbers of column 3 at or below -1e307 or beyond the range of a real were read as missing!\n"
                "Warning: 1 numbers of column 4 above 9.99999e307 were set to 9.99999e307!\n");
    }
  }
  // More columns than the output takes: the first ones, and a warning.
  TestState t;
  // The limit has to be set before the read, as the header step compares the matrix's column count
  // with it and keeps the smaller.
  t.state.columnLimit = 3;
  ASSERT_FALSE(ReadMatlabFile(t.state, Source(testing::ReadFile(folder / "wide.mat"))));
  EXPECT_EQ(t.state.current->ColumnCount(), 3);
  // The third column begins 2 columns x 2 rows x 8 bytes = 32 bytes into the values; these two
  // numbers show that dropping later columns does not move the earlier ones.
  EXPECT_EQ(t.state.current->ColumnAt(3)->numbers, (std::vector<double>{2, 602}));
  EXPECT_EQ(t.messages.str(), "Warning Columns above 3 NOT transfered!\n");
}

// Each file must fail in the header step, which runs before a data set is made. That is why the
// state must still have no current data set afterwards.
TEST(MatlabReader, RefusedFiles) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::string cut = Matrix(0, 2, 2, 0, "A", {1, 2, 3, 4});
  // Four values need 32 bytes and 31 are left, so the size check refuses the matrix although only
  // its last value is incomplete.
  cut.resize(cut.size() - 1);
  std::string longName = Matrix(0, 1, 1, 0, "A", {1});
  // Bytes 16 to 19 are the name length. The file has 30 bytes, so 10 follow the header where 1000
  // are announced.
  longName.replace(16, 4, I32(1000));
  for (const Case& c :
       {Case{"big-endian (type 1000)", testing::ReadFile(TestData() / "testdouble_4.2c_SOL2.mat")},
        Case{"complex", testing::ReadFile(TestData() / "testcomplex_4.2c_SOL2.mat")},
        Case{"text matrix", testing::ReadFile(TestData() / "teststring_4.2c_SOL2.mat")},
        Case{"sparse matrix", testing::ReadFile(TestData() / "testsparse_4.2c_SOL2.mat")},
        Case{"level 5", testing::ReadFile(TestData() / "testdouble_6.5.1_GLNX86.mat")},
        Case{"134217728 x 3 in 1 KB", testing::ReadFile(TestData() / "debigged_m4.mat")},
        Case{"imaginary part", Matrix(0, 1, 1, 1, "A", {1, 2})}, Case{"no rows", Matrix(0, 0, 1, 0, "A", {})},
        Case{"negative columns", Matrix(0, 1, -1, 0, "A", {1})}, Case{"name past the end", longName},
        Case{"values cut short", cut}, Case{"header cut short", std::string(12, '\0')}}) {
    SCOPED_TRACE(c.what);
    TestState t;
    const ReadResult r = ReadMatlabFile(t.state, Source(c.bytes));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->code, ExitCode::ReadFailed);
    EXPECT_FALSE(t.state.current);
  }
}

// Also checks the display width, which is the largest of 3, the name's length + 2 and the digits
// needed, capped at 20.
TEST(MatlabReader, MatrixAndWidths) {
  TestState t;
  // The six values fill column 1 and then column 2, so the NaN is row 2 of the second column.
  ASSERT_FALSE(ReadMatlabFile(t.state, Source(Matrix(0, 3, 2, 0, "A", {1, 2, 3, 123456, std::nan(""), 1e-20}))));
  const DataSet& ds = *t.state.current;
  EXPECT_EQ(ds.name, "A");
  EXPECT_EQ(ds.ColumnAt(1)->numbers, (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(ds.ColumnAt(2)->numbers, (std::vector<double>{123456, M, 1e-20}));
  // One digit is enough for 1, 2 and 3, and the name "1" asks for 1 + 2, so the result is 3.
  EXPECT_EQ(ds.ColumnAt(1)->width, 3);
  // 123456 needs 6 digits, the missing value is not counted, and 1e-20 lies below 1e-10 and so
  // takes the fixed 12.
  EXPECT_EQ(ds.ColumnAt(2)->width, 12);
}

// Writes with a state of its own, so that `said` receives the messages of this one write and none
// from the caller's state. The checks are EXPECT because ASSERT cannot be used in a function that
// returns a value.
std::string Write(DataSet& ds, std::string* said = nullptr) {
  TestState t;
  MemorySink sink;
  EXPECT_TRUE(WriteMatlabFile(t.state, ds, OutputTarget{"out.mat", FileType::Matlab}, sink));
  EXPECT_TRUE(sink.Close());
  if (said != nullptr) *said = t.messages.str();
  return sink.data();
}

TEST(MatlabWriter, NamesMissingValuesAndFactors) {
  TestState t;
  DataSet& ds = testing::NewSheet(t, 2);
  // The lengths are given because the expected names include their closing NUL, which a plain
  // literal would lose. A leading "_" becomes X and a later "%" becomes P, twelve characters are
  // cut to eight, and an empty name turns into "data".
  for (const auto& [name, written] : std::vector<std::pair<std::string, std::string>>{
           {"_tot%", std::string("XtotP\0", 6)}, {"LongerName12", std::string("LongerNa\0", 9)}, {"", std::string("data\0", 5)}}) {
    ds.name = name;
    testing::Add(ds, ColumnKind::Variate, "x").numbers = {1, M};
    const std::string out = Write(ds);
    EXPECT_EQ(out.substr(16, 4), I32(static_cast<std::int32_t>(written.size())));
    EXPECT_EQ(out.substr(20, written.size()), written);
    // The sheet has one numeric column whose second row is missing, so the file's last 8 bytes are
    // that value. The explicit length keeps the leading zero bytes.
    EXPECT_EQ(out.substr(out.size() - 8), std::string("\0\0\0\0\xFF\xFF\xFF\x7F", 8));
    // Taken off again so that the next name is tested with a single column too.
    ds.columns.pop_back();
  }

  // Factors as their level values, or their codes when they have none; what a label meant
  // and the text columns left out are said per column.
  DataSet& f = testing::NewSheet(t, 3);
  DataColumn& labelled = testing::Add(f, ColumnKind::Factor, "Sex");
  // This factor has labels but no level values, so its codes 2 and 1 are what is written.
  labelled.numbers = {2, 1, M};
  labelled.levelCount = 2;
  labelled.levelKind = LevelKind::TextLabels;
  labelled.labels = {"f", "m"};
  DataColumn& answer = testing::Add(f, ColumnKind::Factor, "Answer");
  answer.numbers = {3, 1, M};
  answer.levelCount = 3;
  answer.levelKind = LevelKind::TextLabels;
  // Code 3 stands for the level value 7 here, which tells a written level apart from a written
  // code.
  answer.levelValues = {1, 2, 7};
  answer.labels = {"Yes", "No", "Don't know"};
  DataColumn& levels = testing::Add(f, ColumnKind::Factor, "Dose");
  // Code 0 belongs to no level and must come back as missing, like M in the other factors.
  levels.numbers = {2, 1, 0};
  levels.levelCount = 2;
  levels.levelKind = LevelKind::LevelValues;
  levels.levelValues = {0.5, 10};
  testing::Add(f, ColumnKind::Text, "Note");
  std::string said;
  TestState back;
  ASSERT_FALSE(ReadMatlabFile(back.state, Source(Write(f, &said))));
  // Four columns were added and three come back, as the text column is not written.
  ASSERT_EQ(back.state.current->ColumnCount(), 3);
  EXPECT_EQ(back.state.current->ColumnAt(1)->numbers, (std::vector<double>{2, 1, M}));
  EXPECT_EQ(back.state.current->ColumnAt(2)->numbers, (std::vector<double>{7, 1, M}));
  EXPECT_EQ(back.state.current->ColumnAt(3)->numbers, (std::vector<double>{10, 0.5, M}));
  // The labels are listed beside the written numbers, hence 7 for "Don't know" and not its code 3.
  // Dose has no labels to lose and gets no warning.
  EXPECT_EQ(said,
            "Warning: Factor Sex is written as codes without its labels, as a MATLAB file holds numbers only: "
            "1 \"f\", 2 \"m\"!\n"
            "Warning: Factor Answer is written as codes without its labels, as a MATLAB file holds numbers only: "
            "1 \"Yes\", 2 \"No\", 7 \"Don't know\"!\n"
            "Warning: Text column Note is left out, as a MATLAB file holds numbers only!\n");
}

// Columns of fewer values than rows, and the lower triangle of a symmetric matrix, are padded
// with the missing NaN: the matrix keeps rows x columns values.
TEST(MatlabWriter, ShortColumnsArePadded) {
  TestState t;
  DataSet& ds = t.state.NewCurrentDataSet();
  ds.structureKind = StructureKind::SymmetricMatrix;
  ds.rowCount = 3;
  CreateRowIndex(ds);
  for (std::int32_t c = 0; c < 3; ++c) {
    DataColumn* column = NewColumn(ds, ColumnKind::SymmetricColumn, std::to_string(c + 1), 25);
    // Column c holds the rows from the diagonal down, so the three columns have 3, 2 and 1 values.
    AllocColumnValues(*column, 3 - c);
    for (std::int32_t i = 0; i < 3 - c; ++i) column->numbers[static_cast<std::size_t>(i)] = 10 * (c + 1) + i;
  }
  const std::string out = Write(ds);
  // 20 header bytes, 5 for a four-letter name and its NUL, and all 9 cells of 8 bytes, although
  // only 6 values are stored.
  EXPECT_EQ(out.size(), 20u + 5 + 9 * 8);
  TestState back;
  ASSERT_FALSE(ReadMatlabFile(back.state, Source(out)));
  EXPECT_EQ(back.state.current->ColumnAt(1)->numbers, (std::vector<double>{10, 11, 12}));
  // The writer shifts the row by the column's place: in column 2, row 0 becomes index -1 and is
  // padded, row 1 becomes index 0 and gives 20.
  EXPECT_EQ(back.state.current->ColumnAt(2)->numbers, (std::vector<double>{M, 20, 21}));
  EXPECT_EQ(back.state.current->ColumnAt(3)->numbers, (std::vector<double>{M, M, 30}));
}

TEST(MatlabWriter, ScipyReadsItBack) {
  if (!HaveScipy()) GTEST_SKIP() << "python3-scipy is not installed (scripts/setup installs it)";
  TestState t;
  DataSet& ds = testing::NewSheet(t, 3);
  ds.name = "heights";
  // -1e300 is still above M, so it must survive as a number next to a value that is really
  // missing.
  testing::Add(ds, ColumnKind::Variate, "a").numbers = {1.5, M, -1e300};
  testing::Add(ds, ColumnKind::Variate, "b").numbers = {0.1, 2, 3};
  const std::string out = Write(ds);
  testing::TempFolder folder;
  // scipy runs in another process and needs the bytes on disk; the reader here takes the same
  // bytes from memory.
  testing::WriteFile(folder / "out.mat", out);
  TestState back;
  ASSERT_FALSE(ReadMatlabFile(back.state, Source(out)));
  EXPECT_EQ(back.state.current->ColumnAt(1)->numbers, (std::vector<double>{1.5, M, -1e300}));
  ExpectScipyReading(*back.state.current, folder / "out.mat");
}

}  // namespace
}  // namespace tolvar::converter

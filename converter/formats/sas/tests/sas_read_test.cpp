// The SAS data set reader: the samples of both layouts (testdata/make_sas_samples.py), the
// edge cases of the format made from them, damaged files, and the refusal of the data sets
// of later releases (one written by readstat).
#include "converter/formats/sas/sas_format.h"
#include "converter/formats/sas/tests/statistics_file_support.h"
#include "converter/core/tests/text_cut_cases.h"
#include "converter/core/tests/test_support.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>

namespace tolvar::converter::testing {
namespace {

using testing::M;

std::string Sample(const std::string& name) {
  return ReadFile(std::filesystem::path(TOLVAR_SOURCE_DIR) / "converter/formats/sas/tests/testdata" / name);
}

struct SasRead {
  std::unique_ptr<TestState> t = std::make_unique<TestState>();
  ReadResult result;
  DataSet* ds = nullptr;
};

SasRead Read(const std::string& bytes, std::int32_t columnLimit = 2048) {
  SasRead r;
  r.t->state.columnLimit = columnLimit;
  r.result = ReadSasDataSet(r.t->state, Bytes(bytes, "test.sd2"));
  r.ds = r.t->state.current.get();
  return r;
}

void PutU16(std::string& b, std::size_t at, std::uint16_t v) {
  b[at] = static_cast<char>(v & 0xFF);
  b[at + 1] = static_cast<char>(v >> 8);
}
void PutU32(std::string& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<char>(v >> (8 * i));
}

// Where a sample's subheaders are: the first "NAME" subheader and the counts before it.
std::size_t NameAt(const std::string& file, int n = 0) {
  std::size_t at = file.find("NAME");
  for (int i = 0; i < n; ++i) at = file.find("NAME", at + 1);
  return at;
}

// A data set of release 6.10 whose one mixed page holds only the counts, which announce
// `variables` variables of a 1-byte row, and one row (324 bytes).
std::string AnnouncedVariables(std::uint32_t variables) {
  std::string f(324, '\0');
  f.replace(0, 3, "SAS");
  f.replace(8, 4, "6.10");
  PutU32(f, 92, 68);         // the page size
  PutU16(f, 256 + 8, 1);     // one pointer on the page
  PutU16(f, 256 + 10, 512);  // a mixed page
  PutU32(f, 272, 40);        // pointer 0: the counts at 296, 28 bytes
  PutU32(f, 276, 28);
  PutU32(f, 296 + 8, variables);
  PutU32(f, 296 + 20, 1);  // row length
  PutU32(f, 296 + 24, 1);  // rows
  return f;
}

const char* const kSamples[] = {"layout_a.sd2", "layout_b_mixed.sd2", "layout_b_pages.sd2"};

TEST(SasRead, SamplesOfBothLayouts) {
  for (const char* name : kSamples) {
    SCOPED_TRACE(name);
    SasRead r = Read(Sample(name));
    ASSERT_FALSE(r.result) << r.result->message;
    const DataSet& ds = *r.ds;
    ASSERT_EQ(ds.rowCount, 4);
    // The variable of type 3 makes no column; the one after it still reads its own bytes.
    ASSERT_EQ(ds.ColumnCount(), 4);
    EXPECT_EQ(ds.columns[1]->name, "NUM");
    EXPECT_EQ(ds.columns[1]->description, "A number");
    EXPECT_EQ(ds.columns[1]->numbers, (std::vector<double>{1.5, M, -2.25, M}));  // "." and ".A"
    EXPECT_EQ(ds.columns[2]->numbers, (std::vector<double>{1, 2, 3, 4}));        // 4 bytes: 00 00 F0 3F is 1
    const DataColumn& text = *ds.columns[3];
    EXPECT_EQ(text.kind, ColumnKind::Text);
    EXPECT_EQ(text.texts[0], "first text" + std::string(77, 'x'));  // 90 of the 120 characters, trimmed
    EXPECT_EQ(text.texts[2], "b");
    EXPECT_EQ(text.levelCount, 90);
    EXPECT_EQ(ds.columns[4]->name, "C4");  // a blank name: its position from 0
    EXPECT_EQ(ds.columns[4]->numbers, (std::vector<double>{10, 20, 30, 40}));
    EXPECT_EQ(r.t->messages.str(), TextCutWarning("TXT"));
  }
}

// A text keeps its first 90 characters, never part of one, whether the field holds UTF-8 or
// Windows-1252 (bytes are no measure: 60 letters of two bytes in a field of 120 are kept
// whole); a column whose texts lost more than blanks says so once, by name.
TEST(SasRead, TextsCutTo90CharactersAreSaidByColumn) {
  std::string accents60, accents10;
  for (int i = 0; i < 60; ++i) accents60 += "\u00e9";
  for (int i = 0; i < 10; ++i) accents10 += "\u00e9";
  std::vector<TextCutCase> cases = TextCutCases(true);
  cases.push_back({"UTF-8 of 120 bytes, 60 characters", accents60, true, accents60, false});
  cases.push_back({"UTF-8 of 120 bytes, 100 characters", std::string(80, 'x') + accents10 + accents10, true,
                   std::string(80, 'x') + accents10, true});
  for (const char* name : kSamples)
    for (const TextCutCase& c : cases) {
      SCOPED_TRACE(std::string(name) + ", " + c.what);
      std::string file = Sample(name);
      std::string field = c.stored;
      field.resize(120, ' ');
      file.replace(file.find("  first  text"), field.size(), field);
      SasRead r = Read(file);
      ASSERT_FALSE(r.result) << r.result->message;
      EXPECT_EQ(r.ds->columns[3]->texts[0], c.kept);
      EXPECT_EQ(r.t->messages.str(), c.cut ? TextCutWarning("TXT") : "");
    }
}

TEST(SasRead, ColumnLimitKeepsTheFirstVariables) {
  for (const char* name : kSamples) {
    SasRead r = Read(Sample(name), 2);
    ASSERT_FALSE(r.result) << name;
    EXPECT_EQ(r.ds->ColumnCount(), 2) << name;
    EXPECT_EQ(r.ds->columns[2]->numbers, (std::vector<double>{1, 2, 3, 4})) << name;
    EXPECT_EQ(r.t->messages.str(), "Warning Columns above 2 NOT transfered!\n");
  }
}

TEST(SasRead, DamagedFilesFailCleanly) {
  const std::string a = Sample("layout_a.sd2"), b = Sample("layout_b_mixed.sd2");
  const auto patched = [](std::string file, auto change) {
    change(file);
    return file;
  };
  const std::size_t firstPointer = 256 + 16;  // pointer 0 leads to the counts
  const std::size_t counts = 256 + (static_cast<unsigned char>(b[firstPointer]) | static_cast<unsigned char>(b[firstPointer + 1]) << 8);
  const std::pair<std::string, std::string> cases[] = {
      {patched(a, [](std::string& f) { PutU16(f, 122, 0); }), "0 variables, 4 rows of 144 bytes"},
      {patched(a, [](std::string& f) { PutU32(f, 126, 100000); }), "100000 rows of 144 bytes do not fit in the file"},
      {patched(a, [](std::string& f) { PutU16(f, 216 + 4, 9); }), "numeric length 9"},
      {patched(a, [](std::string& f) { PutU16(f, 216 + 2 * 106 + 4, 201); }), "character length 201"},
      {patched(a, [](std::string& f) { PutU16(f, 124, 20); }), "a variable lies outside the row"},
      {a.substr(0, a.size() - 1), "the file ends among the rows"},
      {patched(b, [&](std::string& f) { f.replace(counts + 112, 3, "CMP"); }),
       "the data set is compressed, which is not supported"},
      {patched(b, [&](std::string& f) { PutU32(f, firstPointer + 4, 513); }), "a subheader of 513 bytes"},
      {patched(b, [](std::string& f) { PutU16(f, NameAt(f, 1) + 70, 0); }), "variable number 0"},
      {patched(b, [](std::string& f) { PutU16(f, NameAt(f, 1) + 70, 6); }), "variable number 6"},
      {patched(b, [](std::string& f) { PutU32(f, NameAt(f, 2) + 64, 1000); }), "a variable lies outside the row"},
      {patched(b, [](std::string& f) { PutU16(f, NameAt(f, 1) + 68, 12); }), "variables overlap in the row"},
      {patched(b, [](std::string& f) { PutU16(f, 256 + 10, 256); }), "the first page holds data"},
      {b.substr(0, b.size() - 1024), "the file ends among the rows"},
      // More variables than the file has pointers for: refused before the descriptor loop.
      {AnnouncedVariables(0xFFFFFFFF), "4294967295 variables do not fit in the file"},
      {AnnouncedVariables(28), "28 variables do not fit in the file"},
  };
  for (const auto& [bytes, why] : cases) {
    SasRead r = Read(bytes);
    ASSERT_TRUE(r.result) << why;
    EXPECT_NE(r.result->message.find(why), std::string::npos) << r.result->message;
    EXPECT_EQ(r.t->state.current, nullptr);
  }
  // As many variables as the file has room for pointers pass that check (this file is then
  // refused for its row, which lies past the page).
  const SasRead fitting = Read(AnnouncedVariables(27));
  ASSERT_TRUE(fitting.result);
  EXPECT_NE(fitting.result->message.find("the file ends among the rows"), std::string::npos) << fitting.result->message;
  // Every truncation of every sample reads or fails cleanly.
  for (const char* name : kSamples) {
    const std::string whole = Sample(name);
    for (std::size_t n = 0; n < whole.size(); n += 7) Read(whole.substr(0, n));
  }
}

// Bytes that end just before a page no read may touch, so that a reader looking past the
// end of its input stops the test rather than reading what lies beyond.
class BytesBeforeGuardPage {
 public:
  explicit BytesBeforeGuardPage(std::string_view bytes) {
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    length_ = (bytes.size() + page - 1) / page * page + page;
    void* p = mmap(nullptr, length_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::runtime_error("mmap failed");
    base_ = static_cast<std::uint8_t*>(p);
    mprotect(base_ + length_ - page, page, PROT_NONE);
    data_ = base_ + length_ - page - bytes.size();
    if (!bytes.empty()) std::memcpy(data_, bytes.data(), bytes.size());
    size_ = bytes.size();
  }
  ~BytesBeforeGuardPage() { munmap(base_, length_); }
  BytesBeforeGuardPage(const BytesBeforeGuardPage&) = delete;
  BytesBeforeGuardPage& operator=(const BytesBeforeGuardPage&) = delete;
  ByteSource Source() const { return ByteSource{"test.sd2", {data_, size_}}; }

 private:
  std::uint8_t* base_ = nullptr;
  std::uint8_t* data_ = nullptr;
  std::size_t length_ = 0, size_ = 0;
};

TEST(SasRead, CutFilesNeverReadPastTheirEnd) {
  const std::string a = Sample("layout_a.sd2"), b = Sample("layout_b_mixed.sd2");
  // A file cut inside a field that the reader must read: the counts of layout A, the page
  // size and the first page header of layout B, the last byte of a row.
  const std::pair<std::string, std::string> cases[] = {
      {a.substr(0, 124), "the header is incomplete"},
      {b.substr(0, 240), "the file ends in its header"},
      {b.substr(0, 256 + 10), "the file ends before its first page"},
      {a.substr(0, a.size() - 1), "the file ends among the rows"},
  };
  for (const auto& [bytes, why] : cases) {
    const BytesBeforeGuardPage guarded(bytes);
    TestState t;
    const ReadResult result = ReadSasDataSet(t.state, guarded.Source());
    ASSERT_TRUE(result) << why;
    EXPECT_NE(result->message.find(why), std::string::npos) << result->message;
    EXPECT_EQ(t.state.current, nullptr);
  }
  // And every cut of every sample, each ending at the guard page: it fails, or (cut in the
  // padding after the last row) reads every row.
  for (const char* name : kSamples) {
    const std::string whole = Sample(name);
    for (std::size_t n = 0; n < whole.size(); ++n) {
      const BytesBeforeGuardPage guarded(std::string_view(whole).substr(0, n));
      TestState t;
      const ReadResult result = ReadSasDataSet(t.state, guarded.Source());
      if (!result) EXPECT_EQ(t.state.current->rowCount, 4) << name << " cut to " << n << " bytes";
    }
  }
}

TEST(SasRead, OtherReleases) {
  TempFolder folder;
  // A release that is none of the eight: no data (exit code 4).
  std::string other = Sample("layout_a.sd2");
  other.replace(8, 4, "6.05");
  WriteFile(folder / "other.sd2", other);
  ConverterRun run = RunConverter({(folder / "other.sd2").string(), (folder / "o.csv").string()}, folder.path());
  EXPECT_EQ(run.exitCode, 4);
  EXPECT_EQ(run.messages.substr(0, 37), "Note: SAS data set of release 6.05 is");
  // A data set of release 7 and later, written by readstat: refused (exit code 5).
  if (::access("/usr/bin/readstat", X_OK) != 0 || !HaveR({"foreign"}))
    GTEST_SKIP() << "needs readstat and R with foreign (readstat, r-cran-foreign); scripts/setup installs them";
  const std::string dta = (folder / "a.dta").string(), sas = (folder / "a.sas7bdat").string();
  ASSERT_EQ(RunProcess({"/usr/bin/Rscript", "-e",
                        "foreign::write.dta(data.frame(a = 1:3), commandArgs(TRUE)[1], version = 7L)", dta})
                .exitCode,
            0);
  ASSERT_EQ(RunProcess({"/usr/bin/readstat", dta, sas}).exitCode, 0);
  run = RunConverter({sas, (folder / "o.csv").string()}, folder.path());
  EXPECT_EQ(run.exitCode, 5);
  EXPECT_EQ(run.messages, "Sorry, SAS Version 7/8 files not yet supported.\n Error: No valid data in input file " +
                              sas + "!\n");
}

}  // namespace
}  // namespace tolvar::converter::testing

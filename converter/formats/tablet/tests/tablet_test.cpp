// The tablet reader and writer: the writer's output read back, tablets of several pages built
// here (page choice, the page list, identifiers out of sequence), matrix pages, factor codes,
// and malformed tablets.
#include "converter/core/tests/test_support.h"
#include "converter/core/tests/text_cut_cases.h"
#include "converter/formats/excel/tests/excel_test_support.h"
#include "converter/formats/tablet/tablet_format.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <map>

namespace tolvar::converter {
namespace {

using testing::TestState;
using namespace btb;
using testing::M;

ByteSource Source(const std::string& bytes, std::string name = "t.btb") {
  return ByteSource{std::move(name), {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}};
}

// A tablet built by hand, to the layout, for the reader's tests.
struct AttributeSpec {
  // The fields are filled by position in the tests, and here the integers come before the reals,
  // the reverse of ColumnSpec.
  std::string name;
  std::int32_t type;
  std::vector<std::int32_t> integers;
  std::vector<double> reals;
  std::vector<std::string> texts;
  std::int32_t Count() const {
    return static_cast<std::int32_t>(type == kInteger ? integers.size() : type == kReal ? reals.size() : texts.size());
  }
};
// Reals come before integers here, unlike in AttributeSpec. Only the vector that matches `type`
// should be filled, since Count() looks at that one alone while Builder::Values writes all three.
struct ColumnSpec {
  std::string name, cls;
  std::int32_t type;
  std::vector<double> reals;
  std::vector<std::int32_t> integers;
  std::vector<std::string> texts;
  std::vector<AttributeSpec> attributes;
  std::int32_t Count() const {
    return static_cast<std::int32_t>(type == kInteger ? integers.size() : type == kReal ? reals.size() : texts.size());
  }
};
struct PageSpec {
  std::string name, cls = "datamatrix";
  std::vector<ColumnSpec> columns;
  // Every page gets these two attributes unless a test replaces them, which adds two identifiers
  // per page with columns. The all-ones real is the same pattern as kMissingRealBits.
  std::vector<AttributeSpec> attributes = {{"A_MVREAL", kReal, {}, {std::bit_cast<double>(~0ULL)}, {}},
                                           {"A_MVINT", kInteger, {kMissingInteger}, {}, {}}};
};

// Encodes the layout independently of the writer's own buffer class, so the reader is also tried
// on bytes the writer would not produce, such as unpadded texts.
class Builder {
 public:
  void I32(std::int32_t v) {
    for (int k = 3; k >= 0; --k) s.push_back(static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * k)) & 0xFF));
  }
  void Real(double v) {
    const auto u = std::bit_cast<std::uint64_t>(v);
    for (int k = 7; k >= 0; --k) s.push_back(static_cast<char>((u >> (8 * k)) & 0xFF));
  }
  // Stores the exact length without padding: "abc" is a 3 and three bytes, where the writer would
  // store a 4 and add a zero. An empty text becomes -1, the form the writer uses for an absent
  // one.
  void Str(const std::string& t) {
    if (t.empty()) return I32(-1);
    I32(static_cast<std::int32_t>(t.size()));
    s += t;
  }
  void Values(std::int32_t type, const std::vector<std::int32_t>& ints, const std::vector<double>& reals,
              const std::vector<std::string>& texts) {
    for (std::int32_t v : ints) I32(v);
    for (double v : reals) Real(v);
    for (const std::string& t : texts) Str(t);
    (void)type;
  }
  std::string s;
};

// `skipId` numbers one identifier out of sequence (0: none); `claimedValues`, when not 0, is
// the value count given before the first column's values; `givenIds` replaces the identifiers
// at the places it names (counted from 1) by its values.
std::string Tablet(const std::vector<PageSpec>& pages, int skipId = 0, std::int32_t claimedValues = 0,
                   const std::map<int, std::int32_t>& givenIds = {}) {
  // Identifiers in the order the reader meets them: pages with columns, their columns, page
  // attributes, column attributes.
  int id = 0;
  // The counter moves on by one whatever is returned, so a replaced number disturbs only its own
  // place: with skipId 4 the sequence runs 3, 104, 5. An entry in givenIds wins over skipId.
  const auto next = [&] {
    ++id;
    if (const auto given = givenIds.find(id); given != givenIds.end()) return given->second;
    return id == skipId ? id + 100 : id;
  };
  // A page without columns takes no numbers and keeps the pair 0, 0.
  std::vector<std::pair<int, int>> pageIds(pages.size());
  for (std::size_t i = 0; i < pages.size(); ++i)
    if (!pages[i].columns.empty()) {
      pageIds[i].first = next();
      pageIds[i].second = next();
    }
  // All numbers are handed out before any byte is written, kind by kind across the pages. For
  // ThreePages() the pages take 1-6, the four columns 7-14 and the page attributes 15-20, so page
  // 1's section holds 7, 8, 15, 16 and page 2's begins with 9.
  std::vector<std::vector<std::pair<int, int>>> columnIds(pages.size());
  for (std::size_t i = 0; i < pages.size(); ++i)
    for (std::size_t k = 0; k < pages[i].columns.size(); ++k) {
      // Drawn in a statement of its own because the order in which function arguments are
      // evaluated is not fixed; two next() calls in one argument list could swap the pair.
      const int columnId = next();
      columnIds[i].emplace_back(columnId, next());
    }
  std::vector<std::vector<int>> pageAttributeIds(pages.size());
  for (std::size_t i = 0; i < pages.size(); ++i)
    if (!pages[i].columns.empty())
      for (std::size_t k = 0; k < pages[i].attributes.size(); ++k) pageAttributeIds[i].push_back(next());
  std::vector<std::vector<std::vector<int>>> columnAttributeIds(pages.size());
  for (std::size_t i = 0; i < pages.size(); ++i)
    for (const ColumnSpec& c : pages[i].columns) {
      columnAttributeIds[i].emplace_back();
      for (std::size_t k = 0; k < c.attributes.size(); ++k) columnAttributeIds[i].back().push_back(next());
    }

  Builder b;
  b.s = std::string(kWrittenHeader);
  // These are the first four bytes after the header; the "no pages" case in RefusedFiles
  // overwrites them with zeros. The same count is written once more just before the page records.
  b.I32(static_cast<std::int32_t>(pages.size()));
  b.I32(0);
  b.Str("BSpread");
  b.Str("made.here");
  b.I32(0);
  b.I32(0);
  b.Str("");
  b.I32(0);
  b.I32(-1);
  b.I32(static_cast<std::int32_t>(pages.size()));
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const PageSpec& p = pages[i];
    b.I32(static_cast<std::int32_t>(p.columns.size()));
    b.I32(pageIds[i].first);
    b.Str(p.cls);
    b.Str(p.name);
    b.I32(0);
    b.I32(static_cast<std::int32_t>(p.attributes.size()));
    b.I32(pageIds[i].second);
  }
  const auto attributeRecord = [&](const AttributeSpec& a, int attributeId) {
    b.I32(a.Count());
    b.Str("");
    b.Str(a.name);
    b.I32(a.type);
    b.I32(a.type);
    b.I32(attributeId);
  };
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const PageSpec& p = pages[i];
    // A page without columns has its page record above but no section of column and attribute
    // records.
    if (p.columns.empty()) continue;
    b.I32(static_cast<std::int32_t>(p.columns.size()));
    for (std::size_t k = 0; k < p.columns.size(); ++k) {
      const ColumnSpec& c = p.columns[k];
      b.I32(c.Count());
      b.Str(c.name);
      b.Str(c.cls);
      b.I32(c.type);
      b.I32(0);
      b.I32(c.type);
      b.I32(columnIds[i][k].first);
      b.I32(static_cast<std::int32_t>(c.attributes.size()));
      b.I32(columnIds[i][k].second);
    }
    b.I32(static_cast<std::int32_t>(p.attributes.size()));
    for (std::size_t k = 0; k < p.attributes.size(); ++k) attributeRecord(p.attributes[k], pageAttributeIds[i][k]);
  }
  bool first = true;
  for (std::size_t i = 0; i < pages.size(); ++i)
    for (std::size_t k = 0; k < pages[i].columns.size(); ++k) {
      const ColumnSpec& c = pages[i].columns[k];
      // Only this count, the one right before the values, can be falsified. The column record
      // above keeps the true one, so a claimed value also makes the two disagree.
      b.I32(first && claimedValues != 0 ? claimedValues : c.Count());
      first = false;
      b.Values(c.type, c.integers, c.reals, c.texts);
      b.I32(static_cast<std::int32_t>(c.attributes.size()));
      for (std::size_t m = 0; m < c.attributes.size(); ++m) attributeRecord(c.attributes[m], columnAttributeIds[i][k][m]);
    }
  // Attribute values come after the cells of all pages, first those of every page and then those
  // of every column, in the order of their records.
  for (const PageSpec& p : pages)
    for (const AttributeSpec& a : p.attributes) {
      b.I32(a.Count());
      b.Values(a.type, a.integers, a.reals, a.texts);
    }
  for (const PageSpec& p : pages)
    for (const ColumnSpec& c : p.columns)
      for (const AttributeSpec& a : c.attributes) {
        b.I32(a.Count());
        b.Values(a.type, a.integers, a.reals, a.texts);
      }
  return b.s;
}

ColumnSpec Variate(const std::string& name, std::vector<double> values) { return {name, "variate", kReal, std::move(values), {}, {}, {}}; }

// A ReadResult that tests false means success, and the messages are shown if it does not. The
// returned reference points into `t`, so `t` must stay alive while the data set is examined.
const DataSet& Read(TestState& t, const std::string& bytes) {
  EXPECT_FALSE(ReadBrelmontTablet(t.state, Source(bytes))) << t.messages.str();
  EXPECT_TRUE(t.state.current);
  return *t.state.current;
}

// Uses a state of its own, so any messages from writing stay out of the state the caller examines.
std::string Write(DataSet& ds) {
  TestState t;
  MemorySink sink;
  EXPECT_TRUE(WriteBrelmontTablet(t.state, ds, OutputTarget{"out.btb", FileType::BrelmontTablet}, sink));
  EXPECT_TRUE(sink.Close());
  return sink.data();
}

TEST(Tablet, WrittenDataSetReadsBack) {
  TestState t;
  DataSet& ds = testing::NewSheet(t, 3);
  ds.notes = {"Field trial"};
  // The third value is close to the top of the double range and must come back as an ordinary
  // number, next to a missing one.
  testing::Add(ds, ColumnKind::Variate, "Yield").numbers = {1.5, M, 9.99999e307};
  DataColumn& text = testing::Add(ds, ColumnKind::Text, "Site");
  // Row 1 is left unset on purpose: it must come back as an empty text, not as the page's "(null)"
  // marker.
  text.texts.Set(0, "north");
  text.texts.Set(2, "Zürich");
  // The two factors cover both ways of describing levels: this one has labels only, the next one
  // level values only. The missing code here must survive its trip through the missing integer.
  DataColumn& sex = testing::Add(ds, ColumnKind::Factor, "Sex");
  sex.numbers = {2, M, 1};
  sex.levelCount = 2;
  sex.levelKind = LevelKind::TextLabels;
  sex.labels = {"female", "male"};
  DataColumn& dose = testing::Add(ds, ColumnKind::Factor, "Dose");
  dose.numbers = {1, 3, 2};
  dose.levelCount = 3;
  dose.levelKind = LevelKind::LevelValues;
  dose.levelValues = {0.5, 1, 10};
  const std::string out = Write(ds);
  EXPECT_EQ(out.substr(0, kHeaderBytes), kWrittenHeader);

  TestState back;
  const DataSet& r = Read(back, out);
  EXPECT_EQ(back.messages.str(), "");  // every count and identifier in order
  ASSERT_EQ(r.ColumnCount(), 4);
  EXPECT_EQ(r.rowCount, 3);
  EXPECT_EQ(r.notes, std::vector<std::string>{"Field trial"});
  EXPECT_EQ(r.ColumnAt(1)->numbers, (std::vector<double>{1.5, M, 9.99999e307}));
  EXPECT_EQ(r.ColumnAt(2)->texts[0], "north");
  EXPECT_EQ(r.ColumnAt(2)->texts[1], "");
  EXPECT_EQ(r.ColumnAt(2)->texts[2], "Zürich");
  EXPECT_EQ(r.ColumnAt(3)->kind, ColumnKind::Factor);
  EXPECT_EQ(r.ColumnAt(3)->numbers, (std::vector<double>{2, M, 1}));
  EXPECT_EQ(r.ColumnAt(3)->labels, (std::vector<std::string>{"female", "male"}));
  EXPECT_EQ(r.ColumnAt(4)->levelValues, (std::vector<double>{0.5, 1, 10}));
  EXPECT_EQ(r.ColumnAt(4)->numbers, (std::vector<double>{1, 3, 2}));
  // And written again, the same bytes.
  EXPECT_EQ(Write(*back.state.current), out);
}

// The first cells 1, 3 and 7 tell a test which page was read. Beta's columns differ in length, and
// the last page has no name, so that the page list has to cope with both.
std::vector<PageSpec> ThreePages() {
  PageSpec a{"Alpha", "datamatrix", {Variate("x", {1, 2})}};
  PageSpec b{"Beta", "datamatrix", {Variate("y", {3, 4, 5}), Variate("z", {6})}};
  PageSpec c{"", "datamatrix", {Variate("w", {7})}};
  return {a, b, c};
}

TEST(Tablet, PageChoiceAndList) {
  // A page can be chosen by number or by name without regard to case. A name that matches nothing
  // falls back to the first page, and so does "02", which is not taken as page 2.
  for (const auto& [sheet, first] : std::vector<std::pair<std::string, double>>{{"", 1}, {"2", 3}, {"beta", 3}, {"3", 7}, {"gamma", 1}, {"02", 1}}) {
    SCOPED_TRACE(sheet);
    TestState t;
    t.state.sheet = sheet;
    EXPECT_EQ(Read(t, Tablet(ThreePages())).ColumnAt(1)->numbers[0], first);
  }
  TestState l;
  l.state.options.listSheets = true;
  // Listing counts as success yet leaves no current data set. Beta is listed with 3 rows, the
  // length of its longer column, and the unnamed page appears by its position.
  EXPECT_FALSE(ReadBrelmontTablet(l.state, Source(Tablet(ThreePages()), "three.btb")));
  EXPECT_TRUE(l.state.sheetsListed);
  EXPECT_FALSE(l.state.current);
  EXPECT_EQ(l.messages.str(),
            "File: three.btb\nPages: 3\nAlpha (1 columns x 2 rows)\nBeta (2 columns x 3 rows)\nPage 3 (1 columns x 1 rows)\n");
}

TEST(Tablet, IdentifierOutOfSequenceWarns) {
  TestState t;
  // Numbers 1 to 6 belong to the three pages, two each, so the fourth is the second one of page 2
  // and reads 104. The mismatch brings a warning only: page 1 is still read in full.
  const DataSet& ds = Read(t, Tablet(ThreePages(), 4));
  EXPECT_EQ(ds.ColumnAt(1)->numbers, (std::vector<double>{1, 2}));
  EXPECT_NE(t.messages.str().find("Brelmont Tablet Pointer ID mismatch\n"), std::string::npos);
}

// The identifier after the largest one is not its successor: the check does not wrap.
TEST(Tablet, IdentifierAfterTheLargestIsOutOfSequence) {
  TestState t;
  // The first page's pair becomes the largest and the smallest 32-bit integer. Adding 1 to the
  // largest with wraparound would give exactly the smallest, and the pair would pass as
  // consecutive.
  const DataSet& ds = Read(t, Tablet(ThreePages(), 0, 0, {{1, INT32_MAX}, {2, INT32_MIN}}));
  EXPECT_EQ(ds.ColumnAt(1)->numbers, (std::vector<double>{1, 2}));
  EXPECT_EQ(t.messages.str(),
            "Brelmont Tablet Pointer ID mismatch in columns structures\n"
            "Brelmont Tablet Pointer ID mismatch\n"
            "Brelmont Tablet Pointer ID mismatch in columns structures\n");
}

TEST(Tablet, FactorCodesAndColumnMatrix) {
  // The codes try both sides of the valid range 1 to 2. On a "colmatrix" page the factor turns
  // into its level values, so code 1 becomes 5, code 2 becomes 7 and the other three become
  // missing.
  ColumnSpec f{"F", "factor", kInteger, {}, {0, 1, 2, 3, kMissingInteger}, {}, {{"A_NLEVEL", kInteger, {2}, {}, {}}, {"A_LEVELS", kReal, {}, {5, 7}, {}}}};
  PageSpec page{"", "colmatrix", {f, Variate("v", {1, 2, 3, 4, 5})}};
  TestState t;
  const DataSet& ds = Read(t, Tablet({page}));
  EXPECT_EQ(ds.structureKind, StructureKind::Matrix);
  // The page has no name, so the matrix gets this default one.
  EXPECT_EQ(ds.name, "BMatrix");
  EXPECT_EQ(ds.ColumnAt(1)->kind, ColumnKind::MatrixColumn);
  EXPECT_EQ(ds.ColumnAt(1)->numbers, (std::vector<double>{M, 5, 7, M, M}));  // 0 and 3 are no level

  // With neither a level count, level values nor labels, the factor's codes cannot be interpreted
  // and the read fails.
  ColumnSpec bare{"F", "factor", kInteger, {}, {1}, {}, {}};
  TestState u;
  const ReadResult r = ReadBrelmontTablet(u.state, Source(Tablet({PageSpec{"", "datamatrix", {bare}}})));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->message, "Brelmont Tablet Factor levels are missing\n");
}

TEST(Tablet, MatrixPages) {
  TestState t;
  DataSet& ds = t.state.NewCurrentDataSet();
  ds.structureKind = StructureKind::SymmetricMatrix;
  ds.name = "S";
  ds.rowCount = 3;
  // The row index has to be created before the label column: the writer expects the labels in
  // column 1 and the matrix columns from 2 on.
  CreateRowIndex(ds);
  DataColumn* rows = NewColumnWithValues(ds, ColumnKind::TextRowLabels, "Rows", 3);
  for (int i = 0; i < 3; ++i) rows->texts.Set(static_cast<std::size_t>(i), std::string(1, static_cast<char>('a' + i)));
  for (int c = 0; c < 3; ++c) {
    DataColumn* column = NewColumn(ds, ColumnKind::SymmetricColumn, std::string(1, static_cast<char>('A' + c)), 25);
    // Each column starts at its diagonal cell, so the lengths are 3, 2 and 1 and the values 10,
    // 11, 12, then 20, 21, then 30. The tens digit names the column, which would expose a mix-up
    // of rows and columns.
    AllocColumnValues(*column, 3 - c);
    for (int i = 0; i < 3 - c; ++i) column->numbers[static_cast<std::size_t>(i)] = 10 * (c + 1) + i;
  }
  TestState back;
  const DataSet& s = Read(back, Write(ds));
  EXPECT_EQ(back.messages.str(), "");
  EXPECT_EQ(s.structureKind, StructureKind::SymmetricMatrix);
  // One label column and three matrix columns; the row index is not counted.
  ASSERT_EQ(s.ColumnCount(), 4);
  EXPECT_EQ(s.ColumnAt(1)->kind, ColumnKind::TextRowLabels);
  EXPECT_EQ(s.ColumnAt(1)->texts[2], "c");
  EXPECT_EQ(s.ColumnAt(2)->name, "A");
  EXPECT_EQ(s.ColumnAt(2)->numbers, (std::vector<double>{10, 11, 12}));
  EXPECT_EQ(s.ColumnAt(3)->numbers, (std::vector<double>{20, 21}));
  EXPECT_EQ(s.ColumnAt(4)->numbers, (std::vector<double>{30}));

  // A diagonal matrix whose element count differs from its rows is refused.
  ColumnSpec d{"D", "diagonal", kReal, {1, 2, 3}, {}, {},
               {{"A_NVAL", kInteger, {3}, {}, {}}, {"A_NDIM", kInteger, {2}, {}, {}}, {"A_LDIM", kInteger, {2}, {}, {}},
                {"A_SHAPE", kText, {}, {}, {"2d diagonal"}}}};
  // The attributes announce 2 rows while the column holds 3 elements. The explanation is looked
  // for in the message log, and no data set may be left behind.
  TestState u;
  const ReadResult r = ReadBrelmontTablet(u.state, Source(Tablet({PageSpec{"", "worksheet", {d}}})));
  ASSERT_TRUE(r);
  EXPECT_NE(u.messages.str().find("Brelmont Tablet Diagonal Matrix:\nMismatch between number of elements and number of rows\n"),
            std::string::npos);
  EXPECT_FALSE(u.state.current);
}

// A text keeps its first 90 characters (never part of one); a column whose texts lost more
// than blanks says so once, by name: text columns and the row labels of a matrix page.
TEST(Tablet, TextsCutTo90CharactersAreSaidByColumn) {
  for (const testing::TextCutCase& c : testing::TextCutCases(false)) {
    SCOPED_TRACE(c.what);
    TestState t;
    // Only the first text can exceed the limit. The short one beside it must stay as it is and
    // must not add a second warning.
    const ColumnSpec site{"Site", "text", kText, {}, {}, {c.stored, "short"}, {}};
    const DataSet& columns = Read(t, Tablet({PageSpec{"", "datamatrix", {site}}}));
    EXPECT_EQ(columns.ColumnAt(1)->texts[0], c.kept);
    EXPECT_EQ(columns.ColumnAt(1)->texts[1], "short");
    EXPECT_EQ(t.messages.str(), c.cut ? testing::TextCutWarning("Site") : "");

    // The same stored text now serves as a row label. The reader puts the labels in a column
    // called "Rows", and the warning has to use that name.
    const ColumnSpec diagonal{"D", "diagonal", kReal, {1, 2}, {}, {},
                              {{"A_NVAL", kInteger, {2}, {}, {}}, {"A_NDIM", kInteger, {2}, {}, {}},
                               {"A_LDIM", kInteger, {2}, {}, {}}, {"A_SHAPE", kText, {}, {}, {"2d diagonal"}},
                               {"A_CO_LABELS", kText, {}, {}, {c.stored, "second"}}}};
    TestState u;
    const DataSet& matrix = Read(u, Tablet({PageSpec{"", "worksheet", {diagonal}}}));
    EXPECT_EQ(matrix.ColumnAt(1)->name, "Rows");
    EXPECT_EQ(matrix.ColumnAt(1)->texts[0], c.kept);
    EXPECT_EQ(u.messages.str(), c.cut ? testing::TextCutWarning("Rows") : "");
  }
}

// Malformed tablets are refused with their message; counts never allocate past the file.
TEST(Tablet, RefusedFiles) {
  const std::string good = Tablet(ThreePages());
  std::string header = good;
  // Changes a byte inside the 44-byte magic, so the file is refused for its format and the message
  // names it.
  header[3] = 'x';
  std::string noPages = good;
  // The explicit length is needed because a string built from the bare literal would end at its
  // first zero byte and be empty.
  noPages.replace(kHeaderBytes, 4, std::string("\0\0\0\0", 4));
  // The value count before the column's values claims two billion reals.
  const std::string hugeValues = Tablet({PageSpec{"", "datamatrix", {Variate("x", {1})}}}, 0, 0x7FFFFFFF);
  struct Case {
    const char* what;
    std::string bytes;
    std::string message;
  };
  // Dropping 5 bytes removes the last page's A_MVINT value and one byte of its count, so the
  // damage shows only at the very end of the file. The 40-byte case stops inside the magic. Both
  // expect an empty message, unlike the wrong header and the missing pages.
  for (const Case& c : {Case{"wrong header", header, "t.btb\nis not in Brelmont Tablet file format\n"},
                        Case{"no pages", noPages, "No pages found in Brelmont Tablet file\n"},
                        Case{"cut short", good.substr(0, good.size() - 5), ""},
                        Case{"two billion values", hugeValues, ""},
                        Case{"header only", good.substr(0, 40), ""}}) {
    SCOPED_TRACE(c.what);
    TestState t;
    const ReadResult r = ReadBrelmontTablet(t.state, Source(c.bytes));
    // Here a result that tests true is the expected failure; the assertion also protects the `r->`
    // accesses below.
    ASSERT_TRUE(r);
    EXPECT_EQ(r->code, ExitCode::ReadFailed);
    EXPECT_EQ(r->message, c.message);
    EXPECT_FALSE(t.state.current);
  }
}

}  // namespace
}  // namespace tolvar::converter

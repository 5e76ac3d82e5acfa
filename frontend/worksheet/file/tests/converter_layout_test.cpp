// The reader also reads worksheets in the layout the converter and the ODBC program write:
// fixed bytes after the signature, a padded 100-character title, one V string of a single
// space each, filler words of five spaces, and name blocks of which only the first starts
// with the byte 128.

#include "platform/conventions/number_word.h"
#include "frontend/worksheet/file/worksheet_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolvar::worksheet {
namespace {

// The length 5 is passed on because a number word may hold zero bytes, at which a plain C string
// would end.
std::string NumberWord(double value) {
  std::uint8_t bytes[5];
  EncodeNumberWord(value, bytes, RealWriter::Converter);
  return std::string(reinterpret_cast<const char*>(bytes), 5);
}

// Also cuts a string longer than the width, so callers must keep their texts within it or lose the
// end.
std::string Padded(std::string s, std::size_t width) {
  s.resize(width, ' ');
  return s;
}

struct ConverterColumn {
  std::string name;
  std::vector<double> values;
  std::vector<std::string> labels;  // a factor when not empty
};

// A file as the converter writes it for the given columns of `rows` rows, with one missing
// code -9999. Every column has a name and at most one factor has labels.
std::vector<std::uint8_t> ConverterWorksheet(const std::string& title, const std::vector<ConverterColumn>& columns,
                                             int rows) {
  const int n = static_cast<int>(columns.size());
  const int capacity = 30;  // up to 14 columns of up to 1000 rows
  const int labelColumns = 1 + 5, labels = 12;
  std::string x0, x2, x3, lengths, linkFrom, linkTo, names(1, '\x80');
  std::vector<std::string> blocks;
  std::string l0, l1, l2, labelBlock, data;
  for (int e = 0; e < n; ++e) {
    const ConverterColumn& c = columns[static_cast<std::size_t>(e)];
    const auto count = static_cast<int>(c.values.size());
    // A length is written as two digits of base 224, each raised by 32: 3 rows give the bytes 32
    // and 35, and 300 rows would give 33 and 108.
    x0 += static_cast<char>(count / 224 + 32);
    x0 += static_cast<char>(count % 224 + 32);
    x2 += c.labels.empty() ? 'V' : 'F';
    // Degrees of freedom are one less than the labels, again raised by 32: three labels give 2,
    // stored as 34.
    x3 += c.labels.empty() ? ' ' : static_cast<char>(c.labels.size() + 31);
    if (!c.labels.empty()) {
      // The byte 0x22 is 34, which is 2 + 32 and reads back as lock 2.
      l0 += static_cast<char>(c.labels.size() + 32), l1 += '\x22', l2 += 'L';
      linkFrom += std::string{'\x03', static_cast<char>(e + 33)};
      // Relies on the 'L' just added to l2: its size is now this label column's 1-based number, so
      // the first one is stored as 33.
      linkTo += std::string{'\x01', static_cast<char>(static_cast<int>(l2.size()) - 1 + 33)};
      for (int j = 0; j < labels; ++j)
        labelBlock += Padded(j < static_cast<int>(c.labels.size()) ? c.labels[static_cast<std::size_t>(j)] : "", 8) + "\r";
    }
    lengths += static_cast<char>(c.name.size() + 32);
    // Each name needs one more byte for its end mark, hence >= and not >. In the test, columns 1
    // to 7 take 229 bytes; the 31 characters of column 8 would reach 260, so it opens the second
    // block.
    if (names.size() + c.name.size() >= 255) {
      blocks.push_back(Padded(names, 255));
      // Cleared to nothing, not to the byte 128, so the next block begins directly with a name.
      names.clear();
    }
    names += c.name + static_cast<char>(0x80 + e + 1);
    // Short columns are filled up to `rows` words; the length stored in x0 tells the reader where
    // the values end.
    for (int r = 0; r < rows; ++r) data += r < count ? NumberWord(c.values[static_cast<std::size_t>(r)]) : "     ";
  }
  blocks.push_back(Padded(names, 255));
  while (blocks.size() < 4) blocks.push_back(Padded("\x80", 255));
  labelBlock += std::string(static_cast<std::size_t>(9 * labels * (labelColumns - static_cast<int>(l2.size()))), ' ');
  // Puts a CR at the end of every 9-byte label slot, which the blank slots of the unused label
  // columns still lack. The block is a whole number of slots, so i + 8 stays inside it.
  for (std::size_t i = 0; i < labelBlock.size(); i += 9) labelBlock[i + 8] = '\r';
  data += std::string(static_cast<std::size_t>(5 * rows * (capacity - n)), ' ');

  std::string area;
  const auto item = [&](const std::string& s) { area += s + "\r"; };
  const std::string ten(10, ' ');
  // The order of the items is the format: five strings for each of five kinds, then link sources,
  // link targets, name lengths and name blocks, each ended by a CR.
  item(ten), item(ten), item(ten), item(""), item(ten);
  item(Padded(l0, labelColumns)), item(Padded(l1, labelColumns)), item(Padded(l2, labelColumns)), item(""),
      item(std::string(labelColumns, ' '));
  item(ten), item(ten), item(""), item(""), item(ten);
  item(Padded(x0, 2 * capacity)), item(std::string(capacity, ' ')), item(Padded(x2, capacity)),
      item(Padded(x3, capacity)), item(std::string(capacity, ' '));
  item(" "), item(" "), item(" "), item(" "), item("");
  item(Padded(linkFrom, 100)), item(Padded(linkTo, 100)), item(Padded(lengths, capacity));
  for (const auto& block : blocks) item(block);

  // Byte offsets counted from 0: ten strings of 81 bytes (810), the label columns, ten constants
  // of 5 bytes (50), then the data. They must agree with the order in which `file` is joined
  // below.
  const int s = 350 + static_cast<int>(area.size());
  const int l = s + 810, k = l + 9 * labelColumns * labels, x = k + 50;
  // 11 + 101 + 3 bytes make 115, where the header integers begin; 14 of them reach 185, three
  // missing codes 200 and thirty table entries 350.
  std::string head = std::string("@\r\xC1\x02\x67\x0C\x70\x00\x70\x01\x70", 11) + Padded(title + "\r", 101) +
                     std::string("\x03\x00\x00", 3);
  for (int c : {2, 0, 0, 1, 0, 100, labelColumns + 1, 3, 255, 1, capacity * rows, static_cast<int>(title.size()), 8, 1})
    head += NumberWord(c);
  head += NumberWord(-9999) + NumberWord(-9999) + NumberWord(-9999);
  // Six entries per kind, the third being its start offset. The matrix has order 0 and starts
  // right behind the n columns in use, within the data area.
  for (int v : {10, 80, s, 81, 81, 0, labelColumns, labels, l, 9 * labels, 9, labelColumns, 10, 1, k, 5, 5, 0,
                capacity, rows, x, 5 * rows, 5, n, 0, rows, x + 5 * rows * n, 5 * rows, 5, 0})
    head += NumberWord(v);

  std::string strings;
  for (int i = 0; i < 10; ++i) strings += std::string(80, ' ') + "\r";
  std::string constants;
  for (int i = 0; i < 10; ++i) constants += NumberWord(-9999);
  const std::string file = head + area + strings + labelBlock + constants + data;
  return std::vector<std::uint8_t>(file.begin(), file.end());
}

TEST(ConverterLayout, ReaderReadsTheConvertersWorksheets) {
  std::vector<ConverterColumn> columns;
  columns.push_back({"Soil_type_of_the_experimental_plot", {1, 2, 3}, {"dry", "wet", "flooded"}});
  columns.push_back({"Yield_in_tonnes_per_hectare_2023", {2.5, -9999, 0.1}, {}});
  for (int i = 3; i <= 12; ++i)
    columns.push_back({"Measurement_number_" + std::to_string(i) + "_of_the_day", {1.0 * i, i + 0.5}, {}});
  const std::vector<std::uint8_t> file = ConverterWorksheet("Data from trial.csv", columns, 3);

  const ReadResult read = ReadWorksheet(file);
  const Worksheet& ws = read.worksheet;
  EXPECT_TRUE(read.warnings.empty());
  EXPECT_EQ(ws.title, "Data from trial.csv");
  EXPECT_EQ(ws.header[5], 100);
  // The reader gives every column the worksheet has room for, not just the 12 that were filled.
  ASSERT_EQ(ws.columns.size(), 30u);
  for (std::size_t i = 0; i < columns.size(); ++i) {
    SCOPED_TRACE(columns[i].name);
    EXPECT_EQ(ws.columns[i].name, columns[i].name);  // the later blocks start without 128
    EXPECT_EQ(ws.columns[i].values.size(), columns[i].values.size());
  }
  // 0.1 has no exact number word and comes back slightly smaller. The missing code stays an
  // ordinary -9999 in a column, whereas the constants below read back as empty optionals.
  EXPECT_EQ(ws.columns[1].values, (std::vector<double>{2.5, -9999, 0.09999999997671694}));
  EXPECT_EQ(ws.columns[0].type, kFactor);
  EXPECT_EQ(ws.columns[0].degreesOfFreedom, 2);
  EXPECT_EQ(ws.columns[1].type, kVariate);
  EXPECT_TRUE(ws.columns[12].values.empty());
  EXPECT_EQ(ws.LabelColumnOf(1), 1);
  ASSERT_EQ(ws.labelColumns.size(), 6u);
  EXPECT_EQ(ws.labelColumns[0].labels, (std::vector<std::string>{"dry", "wet", "flooded"}));
  EXPECT_EQ(ws.labelColumns[0].lock, 2);
  EXPECT_EQ(ws.strings, std::vector<std::string>(10));
  EXPECT_EQ(ws.constants, std::vector<std::optional<double>>(10));
  EXPECT_EQ(ws.matrix.order, 0);

  // Saved again in the front end's layout, it reads back the same.
  const std::vector<std::uint8_t> saved = WriteWorksheet(ws);
  const Worksheet again = ReadWorksheet(saved).worksheet;
  for (std::size_t i = 0; i < ws.columns.size(); ++i) {
    // Compared with the first reading and not with the input, because 0.1 was already rounded
    // there; a second pass must change nothing more.
    EXPECT_EQ(again.columns[i].values, ws.columns[i].values);
    EXPECT_EQ(again.columns[i].name, ws.columns[i].name);
  }
  EXPECT_EQ(again.labelColumns[0].labels, ws.labelColumns[0].labels);
  EXPECT_EQ(again.links, ws.links);
  EXPECT_EQ(again.title, ws.title);
}

}  // namespace
}  // namespace tolvar::worksheet

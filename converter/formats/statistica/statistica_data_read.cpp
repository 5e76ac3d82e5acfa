// Reading the older Statistica data file ("CSS "): a header of section sizes, the variable
// sections, optional long names and value labels, then the cases from the next 512-byte
// boundary. Every section is read within the file; the rows are the cases the file holds.
#include "converter/core/byte_cursor.h"
#include "converter/core/cell_text.h"
#include "converter/core/errors.h"
#include "converter/core/text_format.h"
#include "converter/formats/statistica/statistica_format.h"
#include "platform/conventions/codepage.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace tolvar::converter {
namespace {

using namespace statistica;

ReadError Failed(std::string message = {}, std::int64_t offset = -1) {
  return {ExitCode::ReadFailed, std::move(message), offset};
}

// The sizes that locate all later sections. Fields that a version lacks stay 0 (labelCounts and s1
// in version 5, s2 in 5 and 7), so dataPosition can add them without asking for the version.
struct Header {
  std::int32_t cases = 0, variables = 0, version = 0;
  std::uint16_t textLength = 0;
  std::array<std::uint16_t, 3> headerSections{};
  std::uint16_t labelCounts = 0, s1 = 0, s2 = 0, longNames = 0;  // V, S1, S2, N
  std::array<std::uint16_t, 9> words{};
  std::string text;
  std::size_t size = 0;  // 134, 138 or 140 bytes

  // The words counted from 0: the case-name length and the value-label section size.
  std::uint16_t caseNameLength() const { return words[version == 5 ? 5 : version == 7 ? 3 : 2]; }
  std::uint16_t labelSection() const { return version == 5 ? 0 : words[version == 7 ? 2 : 1]; }
  // Adds up the header and all sections, then rounds up to a whole block: with blocks of 512 bytes
  // a sum of 700 gives 1024, and a sum of 1024 stays.
  std::uint64_t dataPosition() const {
    std::uint64_t t = size + labelCounts + s1 + s2 + longNames;
    for (std::uint16_t s : headerSections) t += s;
    // This word is a length within each case, not the size of a section, so it stays out of the
    // sum. The choice must agree with caseNameLength.
    const std::size_t caseNameWord = version == 5 ? 5 : version == 7 ? 3 : 2;
    for (std::size_t i = 0; i < words.size(); ++i)
      if (i != caseNameWord) t += words[i];
    return (t + kBlock - 1) / kBlock * kBlock;
  }
};

std::optional<ReadError> ReadHeader(ByteCursor& in, const std::string& path, Header& h) {
  std::string_view magic;
  in.Bytes(8, magic);
  // The size is tested first because substr(6, 2) throws on a view shorter than 6 bytes, as a very
  // short file may leave it.
  if (magic.size() != 8 || magic.substr(0, 4) != "CSS " || magic.substr(6, 2) != "\xFF\xFF")
    return Failed(Sprintf("%.100s is not a Statistica dataset.\n", path.c_str()));
  std::int32_t unused32;
  std::uint16_t unused16;
  if (!in.I32(h.cases) || !in.I32(h.variables) || !in.I32(unused32) || !in.I32(h.version)) return Failed();
  if (h.version != 5 && h.version != 7 && h.version != 8) return Failed("Sorry, Statistica dataset of unknown type\n");
  if (!in.U16(unused16) || !in.U16(h.textLength)) return Failed();
  for (std::uint16_t& s : h.headerSections)
    if (!in.U16(s)) return Failed();
  if (h.version >= 7 && (!in.U16(h.labelCounts) || !in.U16(h.s1))) return Failed();
  if (h.version == 8 && !in.U16(h.s2)) return Failed();
  if (!in.U16(h.longNames)) return Failed();
  for (std::uint16_t& w : h.words)
    if (!in.U16(w)) return Failed();
  std::string_view text;
  if (!in.Bytes(std::min<std::size_t>(h.textLength, kHeaderTextLength), text)) return Failed();
  h.text = conv::Cp1252ToUtf8(text.substr(0, text.find('\0')));
  // The fields before the text take 54, 58 or 60 bytes by version, which leaves 80 for the text.
  // The seek passes whatever a shorter text left unread.
  h.size = h.version == 5 ? 134 : h.version == 7 ? 138 : 140;
  if (!in.Seek(h.size)) return Failed();
  return std::nullopt;
}

// What the sections say about one variable, gathered before any column exists. The name is only a
// view, so the bytes it points to must outlive it.
struct DataFileVariable {
  std::string_view name;
  double code = 0.0;
  std::uint16_t labelCount = 0;
  std::string longName;
  std::vector<ValueLabel> labels;
};

std::string CutShort(const std::string& path) { return Sprintf("Statistica dataset %.100s is cut short.\n", path.c_str()); }

// The variable sections after the header, up to the value labels.
std::optional<ReadError> ReadVariables(ByteCursor& in, const std::string& path, const Header& h,
                                       std::vector<DataFileVariable>& variables) {
  const auto n = static_cast<std::size_t>(h.variables);
  // Dividing keeps a huge count from overflowing or reaching resize. It also proves that the
  // names, the skipped words and the codes below are all in the file, which is why those reads go
  // unchecked.
  if (n > in.left() / (kNameLength + 2 + 8)) return Failed(CutShort(path), static_cast<std::int64_t>(in.offset()));
  variables.resize(n);
  for (DataFileVariable& v : variables) in.Bytes(kNameLength, v.name);
  in.Skip(static_cast<std::int64_t>(2 * n));
  for (DataFileVariable& v : variables) in.F64(v.code);
  if (h.labelCounts > 0) {
    const std::size_t start = in.offset();
    // labelCounts is a size in bytes: a section of 10 bytes holds the counts of five variables,
    // and later variables keep 0.
    for (std::size_t i = 0; i < n && 2 * (i + 1) <= h.labelCounts; ++i)
      if (!in.U16(variables[i].labelCount)) return Failed(CutShort(path));
    if (!in.Seek(start + h.labelCounts) || !in.Skip(h.s1) || !in.Skip(h.s2)) return Failed(CutShort(path));
  }
  if (h.longNames > 0) {
    const std::size_t start = in.offset();
    std::size_t count = 0;
    // Only the start of an entry is held against the section size; the seek after the loop returns
    // to the section's end wherever the last entry stopped.
    while (count < n && in.offset() - start < h.longNames) {
      std::uint16_t number;
      std::uint8_t length;
      std::string_view text;
      if (!in.U16(number) || !in.U8(length) || !in.Bytes(length, text)) return Failed(CutShort(path));
      // Numbers count from 1. An entry for 0 or for a variable beyond n is passed over, and a
      // second entry for the same variable replaces the first.
      if (number >= 1 && number <= n && length > 0)
        variables[number - 1u].longName = conv::Cp1252ToUtf8(text.substr(0, kMaxNameLength));
      ++count;
    }
    if (!in.Seek(start + h.longNames)) return Failed(CutShort(path));
  }
  if (h.labelCounts > 0 && h.labelSection() > 0) {
    const std::size_t start = in.offset();
    // The entries have no variable number: they follow in variable order, labelCount for each, so
    // every one must be read to keep the place. Entries that would not fit in the section are left
    // out without an error.
    for (DataFileVariable& v : variables)
      for (std::uint16_t k = 0; k < v.labelCount && in.offset() - start + kValueLabelEntry <= h.labelSection(); ++k) {
        std::int32_t value;
        std::string_view text;
        if (!in.I32(value) || !in.Bytes(8, text) || !in.Skip(2)) return Failed(CutShort(path));
        text = text.substr(0, text.find('\0'));
        const std::size_t last = text.find_last_not_of(' ');
        // Drops trailing blanks but keeps one of a text that is all blanks: "yes  " becomes "yes",
        // three blanks become one, and an empty text stays empty.
        text = text.substr(0, last == std::string_view::npos ? std::min<std::size_t>(text.size(), 1) : last + 1);
        v.labels.push_back({static_cast<double>(value), conv::Cp1252ToUtf8(text)});
      }
  }
  return std::nullopt;
}

}  // namespace

// Reads the descriptions first, then works out from the file size how many cases can be filled,
// creates the columns and fills them case by case.
ReadResult ReadStatisticaFile(ConverterState& state, const ByteSource& input) {
  const std::string& path = input.name;
  ByteCursor in(input.bytes);
  Header h;
  if (auto error = ReadHeader(in, path, h)) return error;
  if (h.cases <= 0 || h.variables <= 0) return Failed(Sprintf("Statistica dataset %.100s is empty.\n", path.c_str()));
  std::vector<DataFileVariable> variables;
  if (auto error = ReadVariables(in, path, h, variables)) return error;

  const std::uint64_t dataAt = h.dataPosition();
  // At least 8, as there is at least one variable, so the division below is defined.
  const std::uint64_t caseBytes = h.caseNameLength() + 8ull * variables.size();
  // Only whole cases count: with names of 10 bytes and three variables a case has 34 bytes, and
  // 100 bytes of data hold two.
  const std::uint64_t present = dataAt < input.bytes.size() ? (input.bytes.size() - dataAt) / caseBytes : 0;
  // Rows for the cases the file holds: a count beyond them cannot be filled.
  const auto rows = static_cast<std::int32_t>(std::min<std::uint64_t>(static_cast<std::uint64_t>(h.cases), present));
  if (rows == 0) return Failed("Record data in Statistica file seems to be truncated!\n");

  // All refusals lie above this line, so a refused file never replaces the current data set; from
  // here on problems are only reported.
  DataSet& ds = state.NewCurrentDataSet();
  ds.rowCount = rows;
  CreateRowIndex(ds);
  if (!h.text.empty()) AppendDataSetNote(ds, h.text);

  DataColumn* caseNames = nullptr;
  // Variables go before case names when columns are short: with a limit of 10, the names get a
  // column for at most 8 variables.
  if (h.caseNameLength() > 0 && h.variables < ds.columnLimit - 1) {
    std::string name = kCaseNameColumn;
    state.MakeValid(name);
    caseNames = NewColumn(ds, ColumnKind::TextRowLabels, name, 90);
    if (caseNames != nullptr) {
      caseNames->decimals = 0;
      AllocColumnValues(*caseNames, rows);
    }
  }
  std::vector<DataColumn*> columns;
  for (std::size_t i = 0; i < variables.size(); ++i) {
    DataColumn* column =
        NewColumn(ds, ColumnKind::Variate, ColumnName(state, conv::Cp1252ToUtf8(variables[i].name), i), 25);
    // Stopping at the first failure keeps columns[i] matched to variables[i], which the loops
    // below rely on.
    if (column == nullptr) {
      state.Print(Sprintf("Too many variables in Statistica dataset %.100s, only the first %i will be imported.\n",
                          path.c_str(), ds.columnLimit));
      break;
    }
    column->decimals = -1;
    column->description = variables[i].longName;
    AllocColumnValues(*column, rows);
    columns.push_back(column);
  }

  bool cut = false;
  TextCuts caseNameCuts;
  // The position comes from the header's sizes, not from where the label reading ended. As rows is
  // at least 1 and no more than the whole cases present, this seek and the reads below stay within
  // the file.
  in.Seek(dataAt);
  for (std::int32_t row = 0; row < rows; ++row) {
    std::string_view name;
    // Read even without a column for it, to bring the cursor to the numbers.
    in.Bytes(h.caseNameLength(), name);
    if (caseNames != nullptr) {
      const std::string text = conv::Cp1252ToUtf8(name.substr(0, name.find('\0')));
      caseNames->texts.Set(static_cast<std::size_t>(row), TrimSpaces(caseNameCuts.Keep(text), kMaxTextLength));
    }
    // Runs over all variables, also those without a column, since the next case starts only after
    // the last number.
    for (std::size_t i = 0; i < variables.size(); ++i) {
      double v = 0;
      in.F64(v);
      if (i < columns.size())
        columns[i]->numbers[static_cast<std::size_t>(row)] = KeptValue(v, variables[i].code, ds.missingValue, cut);
    }
  }
  // Labels and widths wait until the numbers of all rows are in place.
  for (std::size_t i = 0; i < columns.size(); ++i) ApplyValueLabels(state, *columns[i], variables[i].labels);
  for (std::int32_t p = 1; p <= ds.ColumnCount(); ++p) ComputeColumnWidth(*ds.ColumnAt(p));
  if (caseNames != nullptr) caseNameCuts.Warn(state, caseNames->name);
  // Some cases are missing but at least one was read, so the same message is now a warning and the
  // read succeeds.
  if (rows < h.cases) state.Print("Record data in Statistica file seems to be truncated!\n");
  if (cut) SayCutNumbers(state, path);
  return std::nullopt;
}

}  // namespace tolvar::converter

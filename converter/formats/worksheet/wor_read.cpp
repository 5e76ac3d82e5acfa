// Reading a worksheet file's data columns (with the labels of their label columns).
// Every offset and count from the file is checked against the file's size.
#include "converter/core/cell_text.h"
#include "converter/core/dataset.h"
#include "converter/core/state.h"
#include "converter/core/text_format.h"
#include "converter/formats/worksheet/worksheet_format.h"
#include "frontend/worksheet/file/number_word.h"
#include "platform/conventions/codepage.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tolvar::converter {
namespace {

namespace ws = tolvar::worksheet;

constexpr std::uint8_t kCR = 0x0D;
constexpr std::int64_t kMaxMemoryBytes = 160'000'000;

// A fault in the file: which part and where.
class Damaged : public std::runtime_error {
 public:
  explicit Damaged(const std::string& what, std::int64_t offset = -1) : std::runtime_error(what), offset_(offset) {}
  std::int64_t offset() const { return offset_; }

 private:
  std::int64_t offset_;
};

// The reader's "no data" outcome: a warning line, and the run ends as unreadable.
ReadError NoColumnData(const std::string& path) {
  return {ExitCode::ReadFailed, Sprintf("Warning: No column data in TOLVAR file %.100s!\n", path.c_str())};
}

class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::int64_t size() const { return static_cast<std::int64_t>(bytes_.size()); }

  void Need(std::int64_t offset, std::int64_t length, const char* what) const {
    if (offset < 0 || length < 0 || offset > size() || length > size() - offset)
      throw Damaged(Sprintf("%s at byte %lld runs past the end of the file", what, static_cast<long long>(offset)),
                    offset);
  }
  std::int32_t Int(std::int64_t offset, const char* what) const {
    Need(offset, 5, what);
    return ws::ReadInt32(bytes_, static_cast<std::size_t>(offset));
  }
  double Real(std::int64_t offset, const char* what) const {
    Need(offset, 5, what);
    return ws::ReadServerReal(bytes_, static_cast<std::size_t>(offset)).value();
  }
  // A text item: the bytes up to its CR (at most `max`); the offset moves past the CR.
  std::string Item(std::int64_t& offset, std::size_t max, const char* what) const {
    Need(offset, 0, what);
    const std::string text = ws::ReadStringFromBytes(bytes_, static_cast<std::size_t>(offset), kCR, max);
    const std::int64_t end = offset + static_cast<std::int64_t>(text.size());
    if (end >= size() || bytes_[static_cast<std::size_t>(end)] != kCR)
      throw Damaged(Sprintf("%s at byte %lld has no end", what, static_cast<long long>(offset)), offset);
    offset = end + 1;
    return text;
  }
  std::string Bytes(std::int64_t offset, std::int64_t length, const char* what) const {
    Need(offset, length, what);
    return std::string(reinterpret_cast<const char*>(bytes_.data()) + offset, static_cast<std::size_t>(length));
  }

 private:
  std::span<const std::uint8_t> bytes_;
};

struct KindEntry {
  std::int32_t count, length, offset, bytesPerElement, bytesPerItem, inUse;
};

std::string TrimRight(std::string s) {
  while (s.size() > 1 && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace

ReadResult ReadWorksheetFile(ConverterState& state, const ByteSource& input) {
  const Reader in(input.bytes);
  const std::string& path = input.name;
  try {
    in.Need(0, 350, "the header");
    std::int32_t C[14];
    for (int i = 0; i < 14; ++i) C[i] = in.Int(115 + 5 * i, "a header number");
    const std::int64_t titleLength = std::clamp<std::int64_t>(C[11], 0, 100);
    std::string title = in.Bytes(11, titleLength, "the title");
    if (const std::size_t cr = title.find('\r'); cr != std::string::npos) title.resize(cr);
    const int fileCodeCount = std::clamp(C[13], 0, 3);
    std::array<double, 3> fileCodes{};
    for (int i = 0; i < 3; ++i) fileCodes[static_cast<std::size_t>(i)] = in.Real(185 + 5 * i, "a missing-value code");
    KindEntry A[5];
    for (int kind = 0; kind < 5; ++kind) {
      std::int32_t v[6];
      for (int j = 0; j < 6; ++j) v[j] = in.Int(200 + 30 * kind + 5 * j, "the element table");
      A[kind] = {v[0], v[1], v[2], v[3], v[4], v[5]};
    }
    const KindEntry& S = A[0];
    const KindEntry& Lk = A[1];
    const KindEntry& K = A[2];
    const KindEntry& X = A[3];

    const std::int64_t xCount = X.count;
    const std::int64_t rows = X.length;
    // rows * xCount * 8 >= kMaxMemoryBytes, by division: the product of two counts from
    // the file can overflow.
    if (xCount > 0 && rows > 0 && rows > (kMaxMemoryBytes / 8 - 1) / xCount) {
      return ReadError{ExitCode::ReadFailed, "Error: Not enough memory to read TOLVAR file!\n"};
    }
    if (xCount <= 0 || rows <= 0) {
      return NoColumnData(path);
    }
    if (xCount > 4096 || Lk.count < 0 || Lk.count > 4096 || S.count < 0 || S.count > 4096 || K.count < 0 ||
        K.count > 1000000)
      throw Damaged("the element table holds impossible counts");

    // The attribute area.
    std::int64_t at = 350;
    std::string items[25];
    for (std::string& item : items) item = in.Item(at, 32767, "an attribute string");
    const std::string link1 = in.Item(at, 32767, "link string 1");
    const std::string link2 = in.Item(at, 32767, "link string 2");
    const std::string nameLengths = in.Item(at, 32767, "the name-length string");
    std::string names;
    {
      const bool oneBlock = C[7] > 3;
      const std::int64_t blockCount = oneBlock ? 1 : C[7] + 1;
      const std::int64_t width = oneBlock ? C[7] : (C[8] > 0 && C[8] <= 32767 ? C[8] : 255);
      if (blockCount < 1 || width < 1 || width > 65535) throw Damaged("the name blocks have an impossible size");
      for (std::int64_t b = 0; b < blockCount; ++b) {
        std::int64_t blockAt = at;
        in.Need(at, 0, "a name block");
        const std::string block = ws::ReadStringFromBytes(input.bytes, static_cast<std::size_t>(blockAt), kCR,
                                                          static_cast<std::size_t>(width));
        names += block;
        at += width + 1;
      }
    }
    const std::string& S0 = items[0];
    const std::string& L0 = items[5];
    const std::string& X0 = items[15];
    const std::string& X2 = items[17];

    // Strings, label columns and constants are kept for a command file written later.
    WorksheetReadExtras& extras = WorksheetStateOf(state).read;
    extras = WorksheetReadExtras{};
    extras.read = true;
    extras.title = conv::Cp1252ToUtf8(title);
    extras.fileCodes = fileCodes;
    extras.fileCodeCount = fileCodeCount;
    for (std::int32_t i = 0; i < S.count; ++i) {
      const bool holds = static_cast<std::size_t>(i) < S0.size() && static_cast<unsigned char>(S0[i]) > ' ';
      std::string text;
      if (holds) {
        const std::int64_t offset = static_cast<std::int64_t>(S.offset) + static_cast<std::int64_t>(i) * S.bytesPerItem;
        text = TrimRight(in.Bytes(offset, std::min<std::int64_t>(80, std::max(S.length, 0)), "a string"));
      }
      extras.strings.push_back(conv::Cp1252ToUtf8(text));
    }
    const auto labelAt = [&](std::int64_t column, std::int64_t label) {
      return static_cast<std::int64_t>(Lk.offset) + column * Lk.bytesPerElement + label * Lk.bytesPerItem;
    };
    const std::int64_t labelWidth = std::clamp<std::int64_t>(C[12], 1, 255);
    const auto readLabel = [&](std::int64_t column, std::int64_t label) {
      std::string cell = in.Bytes(labelAt(column, label), labelWidth, "a label");
      if (const std::size_t cr = cell.find('\r'); cr != std::string::npos) cell.resize(cr);
      return conv::Cp1252ToUtf8(TrimRight(cell));
    };
    const auto labelCountOf = [&](std::int64_t column) -> std::int64_t {
      if (column < 0 || static_cast<std::size_t>(column) >= L0.size()) return 0;
      return std::min<std::int64_t>(std::max(static_cast<unsigned char>(L0[static_cast<std::size_t>(column)]) - 32, 0),
                                    std::max(Lk.length, 0));
    };
    for (std::int32_t l = 0; l < Lk.count; ++l) {
      std::vector<std::string> labels;
      for (std::int64_t m = 0; m < labelCountOf(l); ++m) labels.push_back(readLabel(l, m));
      extras.labelColumns.push_back(std::move(labels));
    }
    for (std::int32_t i = 0; i < K.count; ++i)
      extras.constants.push_back(in.Real(static_cast<std::int64_t>(K.offset) + static_cast<std::int64_t>(i) * K.bytesPerItem, "a constant"));

    // Missing codes: the file's first code is missing, codes 2 and 3 are kept, and the
    // codes of the option /m replace the file's first codes.
    enum class Action { Missing, Keep, Replace };
    Action actions[3] = {Action::Missing, Action::Keep, Action::Keep};
    double replacements[3] = {0, 0, 0};
    const WorksheetMissingCodes& given = WorksheetStateOf(state).missing;
    for (int i = 0; i < given.count && i < 3; ++i) {
      actions[i] = Action::Replace;
      replacements[i] = given.codes[static_cast<std::size_t>(i)];
    }
    const auto applyMissingCodes = [&](double v) {
      for (int i = 0; i < fileCodeCount; ++i) {
        if (v == fileCodes[static_cast<std::size_t>(i)]) {
          switch (actions[i]) {
            case Action::Missing: return kMissingValue;
            case Action::Keep: return v;
            case Action::Replace: return replacements[i];
          }
        }
      }
      return v < -1e35 ? kMissingValue : v;
    };

    // Column lengths.
    std::vector<std::int64_t> lengths(static_cast<std::size_t>(xCount), 0);
    std::int64_t rowCount = 0;
    for (std::int64_t i = 0; i < xCount; ++i) {
      if (static_cast<std::size_t>(2 * i + 1) >= X0.size()) break;
      const std::int64_t length = (static_cast<unsigned char>(X0[static_cast<std::size_t>(2 * i)]) - 32) * 224 +
                                  (static_cast<unsigned char>(X0[static_cast<std::size_t>(2 * i + 1)]) - 32);
      lengths[static_cast<std::size_t>(i)] = std::clamp<std::int64_t>(length, 0, rows);
      rowCount = std::max(rowCount, lengths[static_cast<std::size_t>(i)]);
    }
    if (rowCount <= 0) {
      return NoColumnData(path);
    }

    DataSet& dataSet = state.NewCurrentDataSet();
    dataSet.rowCount = static_cast<std::int32_t>(rowCount);
    CreateRowIndex(dataSet);
    if (!title.empty()) AppendDataSetNote(dataSet, conv::Cp1252ToUtf8(title));

    for (std::int64_t i = 0; i < xCount; ++i) {
      const std::int64_t length = lengths[static_cast<std::size_t>(i)];
      if (length <= 0) continue;
      const bool factor = static_cast<std::size_t>(i) < X2.size() && X2[static_cast<std::size_t>(i)] == 'F';
      std::string name;
      if (static_cast<std::size_t>(i) < nameLengths.size()) {
        const std::int64_t n = static_cast<unsigned char>(nameLengths[static_cast<std::size_t>(i)]) - 32;
        const std::size_t marker = i + 129 <= 255 ? names.find(static_cast<char>(i + 129)) : std::string::npos;
        if (n > 0 && marker != std::string::npos && static_cast<std::int64_t>(marker) >= n)
          name = names.substr(marker - static_cast<std::size_t>(n), static_cast<std::size_t>(n));
      }
      name = TrimSpaces(conv::Cp1252ToUtf8(name), kMaxNameLength);
      if (name.empty() || name == " ") name = Sprintf("X%li", static_cast<long>(i + 1));
      else state.MakeValid(name);
      DataColumn* column = NewColumn(dataSet, factor ? ColumnKind::Factor : ColumnKind::Variate, name, factor ? 40 : 25);
      if (column == nullptr) {
        state.Print(Sprintf("Warning Columns above %li NOT transfered!\n", static_cast<long>(dataSet.columnLimit)));
        break;
      }
      AllocColumnValues(*column, rowCount);
      const std::int64_t start = static_cast<std::int64_t>(X.offset) + i * X.bytesPerElement;
      in.Need(start, length * std::max(X.bytesPerItem, 5), "a data column");
      double largest = 0;
      for (std::int64_t j = 0; j < length; ++j) {
        const double v = applyMissingCodes(in.Real(start + j * X.bytesPerItem, "a data value"));
        column->numbers[static_cast<std::size_t>(j)] = v;
        if (v > kMissingValue) largest = std::max(largest, v);
      }
      if (factor) {
        // Limited before the conversion: a huge factor code cannot be held as a count.
        const std::int64_t levels = std::max<std::int64_t>(1, static_cast<std::int64_t>(std::min(std::ceil(largest), 2147483647.0)));
        column->levelCount = static_cast<std::int32_t>(levels);
        // The label column linked to this factor.
        std::int64_t labelColumn = -1;
        for (std::size_t p = 0; p + 1 < link1.size(); ++p) {
          if (link1[p] == 0x03 && static_cast<unsigned char>(link1[p + 1]) == i + 33) {
            if (p + 1 < link2.size() && link2[p] == 0x01) {
              labelColumn = static_cast<unsigned char>(link2[p + 1]) - 33;
              break;
            }
          }
        }
        if (labelColumn >= 0 && labelColumn < Lk.count) {
          if (labelCountOf(labelColumn) < levels) {
            state.Print(Sprintf("Warning: Too few labels for factor %.80s!\n", column->name.c_str()));
          } else {
            for (std::int64_t m = 0; m < levels; ++m) {
              std::string label = std::string(Utf8Prefix(readLabel(labelColumn, m), kMaxLabelLength));
              if (label.empty()) label.push_back(' ');
              column->labels.push_back(std::move(label));
            }
            column->levelKind = LevelKind::TextLabels;
            column->displayFormat = DisplayFormat::General;
          }
        }
      }
      column->decimals = -1;
      column->sourceNumber = static_cast<std::int32_t>(i + 1);
      ComputeColumnWidth(*column);
    }
    if (dataSet.ColumnCount() == 0) {
      state.current.reset();
      return NoColumnData(path);
    }
    return std::nullopt;
  } catch (const Damaged& damaged) {
    state.current.reset();
    return ReadError{ExitCode::ReadFailed,
                     Sprintf("Error: Cannot read TOLVAR worksheet %.100s: %s!\n", path.c_str(), damaged.what()),
                     damaged.offset()};
  } catch (const std::out_of_range&) {
    state.current.reset();
    return ReadError{ExitCode::ReadFailed,
                     Sprintf("Error: Cannot read TOLVAR worksheet %.100s: it is cut short!\n", path.c_str())};
  }
}

}  // namespace tolvar::converter

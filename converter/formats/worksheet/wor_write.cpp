// Writing the converter's data set as a worksheet file.
#include "converter/core/cell_text.h"
#include "converter/core/dataset.h"
#include "converter/core/foreign_fields.h"
#include "converter/core/kind_conversions.h"
#include "converter/core/state.h"
#include "converter/core/text_format.h"
#include "converter/formats/worksheet/worksheet_format.h"
#include "platform/conventions/number_word.h"
#include "platform/conventions/ascii_case.h"
#include "platform/conventions/codepage.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace tolvar::converter {
namespace {

namespace ws = tolvar::worksheet;

constexpr std::size_t kNameBlockWidth = 255;
constexpr std::size_t kMinNameBlocks = 4;
constexpr std::size_t kNamesBudget = 1020;
constexpr std::uint8_t kRecordEnd = 0x0D;

class WordWriter {
 public:
  explicit WordWriter(double firstCode) : firstCode_(firstCode) {}
  // The converter's real: missing values become the first missing code.
  void Real(std::vector<std::uint8_t>& out, double value) const {
    if (IsConverterMissing(value)) value = firstCode_;
    const std::size_t at = out.size();
    out.resize(at + ws::kNumberWordSize);
    ws::WriteServerReal(value, out, at, ws::RealWriter::Converter);
  }
  static void Integer(std::vector<std::uint8_t>& out, std::int32_t value) {
    const std::size_t at = out.size();
    out.resize(at + ws::kNumberWordSize);
    ws::WriteInt32(value, out, at);
  }

 private:
  double firstCode_;
};

void AppendItem(std::vector<std::uint8_t>& out, std::string_view text) {
  out.insert(out.end(), text.begin(), text.end());
  out.push_back(kRecordEnd);
}

// The file holds level numbers: level values other than 1, 2, ... would be lost.
bool IsUsableFactor(const DataColumn& c) {
  if (c.levelCount > kWorksheetMaxLabels) return false;
  for (std::size_t i = 0; i < c.levelValues.size(); ++i)
    if (c.levelValues[i] != static_cast<double>(i + 1)) return false;
  return true;
}

std::size_t NameBlocksNeeded(const std::vector<std::size_t>& lengths) {
  std::size_t blocks = 1, position = 1;
  for (std::size_t len : lengths) {
    if (position + len >= kNameBlockWidth) {
      ++blocks;
      position = 0;
    }
    position += len + 1;
  }
  return blocks;
}

// The "more than 223 labels" error, said once per file.
class LabelLimitNotice {
 public:
  explicit LabelLimitNotice(ConverterState& state) : state_(state) {}
  void Tell() {
    if (!told_) state_.Print("Error: Factors with more than 223 labels are not supported by Tolvar!\n");
    told_ = true;
  }

 private:
  ConverterState& state_;
  bool told_ = false;
};

// Whether a text of the column is longer than a factor label holds (once its blanks are trimmed).
bool HasTextsLongerThanLabels(const DataColumn& c) {
  for (std::size_t i = 0; i < c.texts.size(); ++i)
    if (Utf8Length(c.texts[i]) > static_cast<std::size_t>(kMaxLabelLength) &&
        Utf8Length(TrimSpaces(c.texts[i], kMaxTextLength)) > static_cast<std::size_t>(kMaxLabelLength))
      return true;
  return false;
}

// Whether two texts of the column differ in letter case only: they become one label.
bool HasTextsDifferingInCaseOnly(const DataColumn& c) {
  std::map<std::string, std::string> firstByLowerCase;
  for (std::size_t i = 0; i < c.texts.size(); ++i) {
    const std::string label(Utf8Prefix(TrimSpaces(c.texts[i], kMaxTextLength), kMaxLabelLength));
    if (label.empty() || label == " ") continue;
    const auto [known, added] = firstByLowerCase.emplace(conv::AsciiLower(label), label);
    if (!added && known->second != label) return true;
  }
  return false;
}

// Texts become factors (their labels hold 40 characters, and texts that differ in letter case
// only share one: both said); factors the file cannot hold become variates.
void PrepareFactors(ConverterState& state, DataSet& dataSet, const WorksheetState& options, LabelLimitNotice& notice) {
  const bool factorFlag = options.factors;
  for (std::size_t k = 1; k < dataSet.columns.size(); ++k) {
    DataColumn& c = *dataSet.columns[k];
    if (IsTextKind(c.kind)) {
      if (HasTextsLongerThanLabels(c))
        state.Warn(Sprintf("Warning: Texts of column %s longer than %d characters were cut to %d for its labels!\n",
                           c.name.c_str(), kMaxLabelLength, kMaxLabelLength));
      if (HasTextsDifferingInCaseOnly(c))
        state.Warn(Sprintf("Warning: Texts of column %s that differ in letter case only were written as one label!\n",
                           c.name.c_str()));
      ChangeColumnKind(state, c, c.kind, ColumnKind::Factor, true, true);
    }
    if (c.kind != ColumnKind::Factor || IsUsableFactor(c)) continue;
    const bool hasLabels = c.levelKind == LevelKind::TextLabels && !c.labels.empty();
    if (hasLabels && !factorFlag) continue;
    const auto valueCount = c.levelValues.size();
    if (!hasLabels && !factorFlag && valueCount >= 1 && valueCount <= 222) {
      MakeFactorLabelsFromLevels(c);
      continue;
    }
    notice.Tell();
    state.Print(options.build == WorksheetWriterBuild::OdbcPull
                    ? Sprintf("Factor %s converted to numeric levels\n", c.name.c_str())
                    : Sprintf("Factor %s labels written to Tolvar file as levels\n", c.name.c_str()));
    ChangeColumnKind(state, c, ColumnKind::Factor, ColumnKind::Variate, true, true);
  }
}

// False (with the message) when the data set has more columns or rows than the file holds.
bool WithinLimits(ConverterState& state, const DataSet& dataSet, WorksheetWriterBuild build) {
  if (dataSet.ColumnCount() > kWorksheetMaxColumns) {
    state.Print(Sprintf("Error: Too many columns in %.60s to save.\nTolvar has a maximum of 127 columns.\n%s",
                        dataSet.sourcePath.c_str(),
                        build == WorksheetWriterBuild::OdbcPull ? "Use a columns selection to save.\n" : ""));
    return false;
  }
  if (dataSet.rowCount > kWorksheetMaxRows) {
    // A column length is stored in two characters: 50175 values at most.
    state.Print(Sprintf("Error: Too many rows in %.60s to save.\nTolvar has a maximum of %d rows.\n",
                        dataSet.sourcePath.c_str(), kWorksheetMaxRows));
    return false;
  }
  return true;
}

struct LabelColumn {
  std::int32_t count;
  bool factor;
  std::vector<std::string> labels;  // Windows-1252, whole
};

struct DataColumnPlan {
  DataColumn* column;
  std::int32_t labelColumn = -1;
  bool truncated = false;
};

// Which columns become label columns (short text columns and the labels of factors) and
// which data columns; `labelWidth` is the longest label, at least the 8 characters of the
// file's own writers (header integer C12).
struct ColumnLayout {
  std::vector<LabelColumn> labelColumns;
  std::vector<DataColumnPlan> plans;
  std::int32_t labelWidth = kWorksheetLabelWidth;
};

// Whole labels in Windows-1252 for the texts of column `name`, distinct texts giving distinct
// labels: a label that would equal an earlier one (its characters made "?" or its trailing
// blanks gone) ends in a number instead. Warnings name the column when texts were changed so.
class LabelMaker {
 public:
  LabelMaker(ConverterState& state, std::string_view name) : state_(state), name_(name) {}
  ~LabelMaker() {
    encoded_.WarnOfReplaced(state_, "Texts of column " + name_, "a Tolvar worksheet");
    if (renumbered_ > 0)
      state_.Warn(Sprintf("Warning: %li labels of column %s would equal others: they end in a number instead!\n",
                          renumbered_, name_.c_str()));
  }
  LabelMaker(const LabelMaker&) = delete;
  LabelMaker& operator=(const LabelMaker&) = delete;

  std::string Label(std::string_view text) {
    const auto known = chosen_.find(std::string(text));
    if (known != chosen_.end()) return known->second;
    std::string label = encoded_.Encode(text);
    // Cells are filled with blanks: trailing blanks do not tell labels apart.
    while (!label.empty() && label.back() == ' ') label.pop_back();
    if (used_.count(label) != 0) {
      ++renumbered_;
      for (long n = 2;; ++n) {
        const std::string candidate = label + std::to_string(n);
        if (used_.count(candidate) == 0) {
          label = candidate;
          break;
        }
      }
    }
    used_.insert(label);
    chosen_.emplace(std::string(text), label);
    return label;
  }

 private:
  ConverterState& state_;
  std::string name_;
  std::map<std::string, std::string> chosen_;
  std::set<std::string> used_;
  Cp1252Texts encoded_{Cp1252Texts::Unassigned::Kept};
  long renumbered_ = 0;
};

// Values of number columns equal to a missing code of the file read back as missing: said
// per column with their count.
void WarnOfValuesEqualToMissingCodes(ConverterState& state, const DataSet& dataSet, const WorksheetMissingCodes& codes) {
  const auto count = static_cast<std::size_t>(std::max(codes.count, 1));
  for (std::size_t k = 1; k < dataSet.columns.size(); ++k) {
    const DataColumn& c = *dataSet.columns[k];
    if (IsTextKind(c.kind) || c.kind == ColumnKind::Factor) continue;
    for (std::size_t m = 0; m < count; ++m) {
      const double code = codes.codes[m];
      if (IsConverterMissing(code) || std::find(codes.codes.begin(), codes.codes.begin() + m, code) != codes.codes.begin() + m)
        continue;
      const auto equal = std::count(c.numbers.begin(), c.numbers.end(), code);
      if (equal > 0)
        state.Warn(Sprintf("Warning: %li values of column %s equal the missing code %.12g and will be read as missing!\n",
                           static_cast<long>(equal), c.name.c_str(), code));
    }
  }
}

// Numbers the file's real cannot hold, said per column: above 1e35 it holds 1e35, magnitudes
// below 2^-127 it holds as 0, and below -1e35 a number is missing (written as the first
// missing code).
void WarnOfNumbersOutsideTheReal(ConverterState& state, const DataSet& dataSet) {
  const double smallest = std::ldexp(1.0, -127);
  for (std::size_t k = 1; k < dataSet.columns.size(); ++k) {
    const DataColumn& c = *dataSet.columns[k];
    if (IsTextKind(c.kind) || c.kind == ColumnKind::Factor) continue;
    long capped = 0, zeroed = 0, missing = 0;
    for (double v : c.numbers) {
      if (IsConverterMissing(v) || dataSet.IsMissing(v)) continue;
      capped += v > ws::kLargestWorksheetNumber;
      zeroed += v != 0 && std::fabs(v) < smallest;
      missing += v < -ws::kLargestWorksheetNumber;
    }
    const char* name = c.name.c_str();
    if (capped > 0)
      state.Warn(Sprintf("Warning: %li numbers of column %s above 1e35 were written as 1e35!\n", capped, name));
    if (zeroed > 0)
      state.Warn(Sprintf("Warning: %li numbers of column %s too close to 0 for a Tolvar worksheet were written as 0!\n",
                         zeroed, name));
    if (missing > 0)
      state.Warn(Sprintf("Warning: %li numbers of column %s below -1e35 will be read as missing!\n", missing, name));
  }
}

// A worksheet real holds 32 significant bits and the converter cuts the rest: a date-time of
// today moves by up to 1.3 seconds, one after 2079 by up to 2.6. The largest move of a date
// column, when it reaches a millisecond, is said once per column.
void WarnOfDateTimesMoved(ConverterState& state, const DataSet& dataSet) {
  constexpr double kSecondsPerDay = 86400.0;
  for (std::size_t k = 1; k < dataSet.columns.size(); ++k) {
    const DataColumn& c = *dataSet.columns[k];
    if (c.displayFormat != DisplayFormat::Date || IsTextKind(c.kind) || c.kind == ColumnKind::Factor) continue;
    double largest = 0;
    for (double v : c.numbers) {
      if (IsConverterMissing(v) || dataSet.IsMissing(v) || std::fabs(v) > ws::kLargestWorksheetNumber) continue;
      std::uint8_t word[ws::kNumberWordSize];
      ws::EncodeNumberWord(v, word, ws::RealWriter::Converter);
      largest = std::max(largest, std::fabs(ws::NumberWordValue(word) - v) * kSecondsPerDay);
    }
    if (largest >= 0.001)
      state.Warn(
          Sprintf("Warning: Date-times of column %s were moved by up to %.3f seconds: a Tolvar worksheet number "
                  "holds 32 significant bits!\n",
                  c.name.c_str(), largest));
  }
}

ColumnLayout PlanColumns(ConverterState& state, DataSet& dataSet, bool factorFlag, LabelLimitNotice& notice) {
  const std::int32_t r = dataSet.rowCount;
  ColumnLayout layout;
  for (std::size_t k = 1; k < dataSet.columns.size(); ++k) {
    DataColumn& c = *dataSet.columns[k];
    if (IsTextKind(c.kind)) {
      if (r >= 224) continue;
      LabelColumn lc{r, false, {}};
      LabelMaker labels(state, c.name);
      for (std::int32_t j = 0; j < r; ++j) lc.labels.push_back(labels.Label(c.texts[static_cast<std::size_t>(j)]));
      layout.labelColumns.push_back(std::move(lc));
      continue;
    }
    DataColumnPlan plan{&c};
    if (c.kind == ColumnKind::Factor && c.levelKind == LevelKind::TextLabels && !c.labels.empty()) {
      const auto count = static_cast<std::int32_t>(c.labels.size());
      if (count > kWorksheetMaxLabels) {
        notice.Tell();
        if (!factorFlag) state.Print(Sprintf("Factor %s Truncated to 223 levels\n", c.name.c_str()));
        plan.truncated = true;
      }
      LabelColumn lc{std::min(count, kWorksheetMaxLabels), true, {}};
      LabelMaker labels(state, c.name);
      for (std::int32_t m = 0; m < lc.count; ++m) lc.labels.push_back(labels.Label(c.labels[static_cast<std::size_t>(m)]));
      plan.labelColumn = static_cast<std::int32_t>(layout.labelColumns.size());
      layout.labelColumns.push_back(std::move(lc));
    }
    layout.plans.push_back(plan);
  }
  for (const LabelColumn& lc : layout.labelColumns)
    for (const std::string& label : lc.labels)
      layout.labelWidth = std::max(layout.labelWidth, static_cast<std::int32_t>(label.size()));
  return layout;
}

// The attribute strings of label and data columns, the factor links and the data columns' names.
struct AttributeItems {
  std::string L0, L1, L2, L4;
  std::string X0, X1, X2, X3, X4;
  std::string link1, link2;
  std::vector<std::string> names;
  std::vector<std::size_t> nameLengths;
};

AttributeItems MakeAttributeItems(const ColumnLayout& layout, std::int32_t Lc, std::int32_t V, std::int32_t linkWidth) {
  AttributeItems a;
  a.L0.assign(static_cast<std::size_t>(Lc), ' ');
  a.L1 = a.L2 = a.L4 = a.L0;
  for (std::size_t l = 0; l < layout.labelColumns.size(); ++l) {
    a.L0[l] = static_cast<char>(layout.labelColumns[l].count + 32);
    if (layout.labelColumns[l].factor) a.L1[l] = 0x22;
    a.L2[l] = 'L';
  }
  a.X0.assign(static_cast<std::size_t>(2 * V), ' ');
  a.X1.assign(static_cast<std::size_t>(V), ' ');
  a.X2 = a.X3 = a.X4 = a.X1;
  a.link1.assign(static_cast<std::size_t>(linkWidth), ' ');
  a.link2 = a.link1;
  std::size_t linkPair = 0;
  for (std::size_t xi = 0; xi < layout.plans.size(); ++xi) {
    const DataColumnPlan& plan = layout.plans[xi];
    const DataColumn& c = *plan.column;
    if (c.kind == ColumnKind::Factor) {
      a.X2[xi] = 'F';
      a.X3[xi] = static_cast<char>(plan.truncated ? 254 : std::min(c.levelCount, kWorksheetMaxLabels) + 31);
      if (plan.labelColumn >= 0) {
        a.link1[2 * linkPair] = 0x03;
        a.link1[2 * linkPair + 1] = static_cast<char>(xi + 33);
        a.link2[2 * linkPair] = 0x01;
        a.link2[2 * linkPair + 1] = static_cast<char>(plan.labelColumn + 33);
        ++linkPair;
      }
    } else {
      a.X2[xi] = 'V';
    }
    EncodeTwoCharNumber(static_cast<std::int32_t>(c.ValueCount()), reinterpret_cast<std::uint8_t*>(&a.X0[2 * xi]));
    // Names are valid identifiers (ASCII); anything else is dropped here.
    std::string name;
    for (char ch : c.name)
      if (static_cast<unsigned char>(ch) >= 32 && static_cast<unsigned char>(ch) < 127) name.push_back(ch);
    a.names.push_back(name);
    a.nameLengths.push_back(name.size());
  }
  return a;
}

// Shorter names when they do not fit four name blocks.
void ShortenNames(std::vector<std::size_t>& nameLengths) {
  const auto e = nameLengths.size();
  std::size_t sum = 0, longest = 0;
  for (std::size_t len : nameLengths) {
    sum += len + 1;
    longest = std::max(longest, len);
  }
  if (sum > kNamesBudget && e > 0) {
    std::int64_t permitted = static_cast<std::int64_t>(longest) - static_cast<std::int64_t>((sum - kNamesBudget) / e);
    while (permitted > 6) {
      std::size_t newSum = 0;
      for (std::size_t& len : nameLengths) {
        len = std::min<std::size_t>(len, static_cast<std::size_t>(permitted));
        newSum += len + 1;
      }
      if (newSum < kNamesBudget) break;
      --permitted;
    }
  }
  // Names must not need a fifth block, which readers would not look at.
  while (NameBlocksNeeded(nameLengths) > kMinNameBlocks) {
    std::size_t longestNow = 0;
    for (std::size_t len : nameLengths) longestNow = std::max(longestNow, len);
    if (longestNow <= 1) break;
    for (std::size_t& len : nameLengths) len = std::min(len, longestNow - 1);
  }
}

// The name blocks: each name followed by its marker byte 0x80 + number; the name-length
// string in `nameLengthItem`.
std::vector<std::string> MakeNameBlocks(const AttributeItems& a, std::string& nameLengthItem) {
  std::vector<std::string> blocks;
  std::string block(kNameBlockWidth, ' ');
  block[0] = static_cast<char>(0x80);
  std::size_t position = 1;
  for (std::size_t x = 0; x < a.names.size(); ++x) {
    const std::size_t len = a.nameLengths[x];
    nameLengthItem[x] = static_cast<char>(len + 32);
    if (position + len >= kNameBlockWidth) {
      blocks.push_back(block);
      block.assign(kNameBlockWidth, ' ');
      position = 0;
    }
    block.replace(position, len, a.names[x].substr(0, len));
    block[position + len] = static_cast<char>(0x80 + x + 1);
    position += len + 1;
  }
  blocks.push_back(block);
  while (blocks.size() < kMinNameBlocks) {
    std::string empty(kNameBlockWidth, ' ');
    empty[0] = static_cast<char>(0x80);
    blocks.push_back(empty);
  }
  return blocks;
}

// The title: the data set's first note, else where the data came from; one line of at most
// 100 bytes of Windows-1252.
std::string FileTitle(const DataSet& dataSet) {
  std::string title = dataSet.notes.empty() ? Sprintf("Data from %.90s", dataSet.sourcePath.c_str())
                                            : dataSet.notes.front();
  title = conv::Utf8ToCp1252Lossy(title);
  for (char& ch : title)
    if (ch == '\r' || ch == '\n') ch = ' ';
  if (title.size() > 100) title.resize(100);
  return title;
}

// Everything before the data columns: header, attribute area, name blocks, strings, label
// columns and constants; each label column holds as many cells as the longest, and at least
// `leastLabelRows`. Empty when the layout came out inconsistent.
std::vector<std::uint8_t> MakeHead(const ColumnLayout& layout, const AttributeItems& a,
                                   const std::vector<std::string>& blocks, const std::string& nameLengthItem,
                                   const std::string& title, const WorksheetMissingCodes& codes, std::int32_t r,
                                   std::int32_t Lc, std::int32_t V, std::int32_t linkWidth, std::int32_t leastLabelRows) {
  const WordWriter words(codes.codes[0]);
  const auto k = static_cast<std::int32_t>(layout.labelColumns.size());
  const auto e = static_cast<std::int32_t>(layout.plans.size());
  std::int32_t L = leastLabelRows;
  for (const auto& lc : layout.labelColumns) L = std::max(L, lc.count);
  const auto h = static_cast<std::int32_t>(title.size());

  // Sizes and offsets.
  const std::int64_t T = 99 + 4 * static_cast<std::int64_t>(Lc) + 6 * static_cast<std::int64_t>(V);
  const std::int64_t sStart = 350 + T + 2 * (linkWidth + 1) + (V + 1) +
                              static_cast<std::int64_t>(blocks.size()) * static_cast<std::int64_t>(kNameBlockWidth + 1);
  const std::int64_t lStart = sStart + 810;
  const std::int64_t kStart = lStart + (layout.labelWidth + 1) * static_cast<std::int64_t>(Lc) * L;
  const std::int64_t xStart = kStart + 50;
  const std::int64_t vStart = xStart + 5 * static_cast<std::int64_t>(r) * V;

  std::vector<std::uint8_t> head;
  head.reserve(static_cast<std::size_t>(xStart));
  for (std::uint8_t b : {0x40, 0x0D, 0xC1, 0x02, 0x67, 0x0C, 0x70, 0x00, 0x70, 0x01, 0x70}) head.push_back(b);
  AppendItem(head, title);
  head.insert(head.end(), static_cast<std::size_t>(100 - h), ' ');
  for (std::uint8_t b : {0x03, 0x00, 0x00}) head.push_back(b);
  const std::int64_t labelItem = layout.labelWidth + 1;  // a label and its CR
  const std::int32_t header[14] = {2, 0, 0, 1, 0, linkWidth, Lc + 1, 3, 255, 1, V * r, h, layout.labelWidth,
                                   std::max(codes.count, 1)};
  for (std::int32_t c : header) WordWriter::Integer(head, c);
  for (double code : codes.codes) words.Real(head, code);
  const std::int64_t table[5][6] = {
      {10, 80, sStart, 81, 81, 0},
      {Lc, L, lStart, labelItem * L, labelItem, k},
      {10, 1, kStart, 5, 5, 0},
      {V, r, xStart, 5 * static_cast<std::int64_t>(r), 5, e},
      {0, r, vStart, 5 * static_cast<std::int64_t>(r), 5, 0},
  };
  for (const auto& row : table)
    for (std::int64_t v : row) WordWriter::Integer(head, static_cast<std::int32_t>(v));
  const std::string ten(10, ' ');
  for (const std::string& item : {ten, ten, ten, std::string(), ten}) AppendItem(head, item);
  for (const std::string& item : {a.L0, a.L1, a.L2, std::string(), a.L4}) AppendItem(head, item);
  for (const std::string& item : {ten, ten, std::string(), std::string(), ten}) AppendItem(head, item);
  for (const std::string& item : {a.X0, a.X1, a.X2, a.X3, a.X4}) AppendItem(head, item);
  for (const std::string& item : {std::string(" "), std::string(" "), std::string(" "), std::string(" "), std::string()})
    AppendItem(head, item);
  AppendItem(head, a.link1);
  AppendItem(head, a.link2);
  AppendItem(head, nameLengthItem);
  for (const std::string& block : blocks) AppendItem(head, block);
  for (int s = 0; s < 10; ++s) AppendItem(head, std::string(80, ' '));
  for (std::int32_t l = 0; l < Lc; ++l) {
    for (std::int32_t m = 0; m < L; ++m) {
      std::string cell(static_cast<std::size_t>(layout.labelWidth), ' ');
      if (static_cast<std::size_t>(l) < layout.labelColumns.size() &&
          m < static_cast<std::int32_t>(layout.labelColumns[static_cast<std::size_t>(l)].labels.size())) {
        const std::string& label = layout.labelColumns[static_cast<std::size_t>(l)].labels[static_cast<std::size_t>(m)];
        cell.replace(0, label.size(), label);
      }
      AppendItem(head, cell);
    }
  }
  for (int c = 0; c < 10; ++c) words.Real(head, codes.codes[0]);
  if (static_cast<std::int64_t>(head.size()) != xStart) return {};
  return head;
}

// The data columns, V of them (blank ones after the last); the file holds factor codes,
// never level values.
void WriteDataColumns(const DataSet& dataSet, const ColumnLayout& layout, double firstCode, std::int32_t V,
                      OutputSink& sink) {
  const WordWriter words(firstCode);
  const std::int32_t r = dataSet.rowCount;
  std::vector<std::uint8_t> column;
  column.reserve(static_cast<std::size_t>(r) * ws::kNumberWordSize);
  for (std::size_t x = 0; x < layout.plans.size() && sink.ok(); ++x) {
    const DataColumnPlan& plan = layout.plans[x];
    const DataColumn& c = *plan.column;
    column.clear();
    const double levelValues = static_cast<double>(c.levelValues.size());
    for (std::int32_t j = 0; j < r; ++j) {
      if (j >= c.ValueCount()) {
        column.insert(column.end(), ws::kNumberWordSize, ' ');
        continue;
      }
      double v = c.numbers[static_cast<std::size_t>(j)];
      if (c.kind == ColumnKind::Factor && v > dataSet.missingValue) {
        if (plan.truncated) {
          if (v < 1 || v > kWorksheetMaxLabels) v = firstCode;
        } else if (c.levelKind == LevelKind::LevelValues && v > levelValues) {
          v = firstCode;
        }
      }
      // Readers take a number below -1e35 for missing: the file says so in its own code, so
      // that every reader sees the missing value.
      if (v < -ws::kLargestWorksheetNumber) v = firstCode;
      words.Real(column, v);
    }
    sink.Write(column);
  }
  const std::string filler(static_cast<std::size_t>(r) * ws::kNumberWordSize, ' ');
  for (auto x = static_cast<std::int32_t>(layout.plans.size()); x < V; ++x) sink.Write(filler);
}

}  // namespace

bool WriteWorksheetFile(ConverterState& state, DataSet& dataSet, const OutputTarget&, OutputSink& sink) {
  if (dataSet.rowCount <= 0 || dataSet.ColumnCount() <= 0) return false;
  const WorksheetState& options = WorksheetStateOf(state);
  LabelLimitNotice notice(state);
  PrepareFactors(state, dataSet, options, notice);
  if (!WithinLimits(state, dataSet, options.build)) return false;
  WarnOfValuesEqualToMissingCodes(state, dataSet, options.missing);
  WarnOfNumbersOutsideTheReal(state, dataSet);
  WarnOfDateTimesMoved(state, dataSet);
  const std::int32_t n = dataSet.ColumnCount();
  const std::int32_t r = dataSet.rowCount;
  const std::int32_t V = r > 1000 ? std::min(n + 10, 127) : n <= 14 ? 30 : std::min(((n + 5) / 10 + 2) * 10, 127);

  const ColumnLayout layout = PlanColumns(state, dataSet, options.factors, notice);
  const std::int32_t Lc = std::min(static_cast<std::int32_t>(layout.labelColumns.size()) + 5, 127);
  // Two characters per linked factor; more than 50 need wider link strings.
  std::int32_t factorLinks = 0;
  for (const auto& p : layout.plans) factorLinks += p.labelColumn >= 0;
  const std::int32_t linkWidth = std::max(100, 2 * factorLinks);

  AttributeItems items = MakeAttributeItems(layout, Lc, V, linkWidth);
  ShortenNames(items.nameLengths);
  std::string nameLengthItem(static_cast<std::size_t>(V), ' ');
  const std::vector<std::string> blocks = MakeNameBlocks(items, nameLengthItem);
  const std::vector<std::uint8_t> head =
      MakeHead(layout, items, blocks, nameLengthItem, FileTitle(dataSet), options.missing, r, Lc, V, linkWidth,
               options.build == WorksheetWriterBuild::OdbcPull ? 0 : 12);
  if (head.empty()) return false;  // the layout is inconsistent
  sink.Write(head);
  WriteDataColumns(dataSet, layout, options.missing.codes[0], V, sink);
  return sink.ok();
}

}  // namespace tolvar::converter

// Writing the converter's data set as a worksheet file.
#include "converter/core/dataset.h"
#include "converter/core/kind_conversions.h"
#include "converter/core/state.h"
#include "converter/core/text_format.h"
#include "converter/formats/worksheet/worksheet_format.h"
#include "frontend/worksheet/file/number_word.h"
#include "platform/conventions/codepage.h"

#include <algorithm>
#include <cmath>

namespace tolvar::converter {
namespace {

namespace ws = tolvar::worksheet;

constexpr std::size_t kNameBlockWidth = 255;
constexpr std::size_t kMinNameBlocks = 4;
constexpr std::size_t kNamesBudget = 1020;
constexpr std::uint8_t kCR = 0x0D;

// Windows-1252 bytes of a text; characters it cannot store become "?".
std::string ToCp1252(std::string_view utf8) {
  if (auto bytes = conv::Utf8ToCp1252(utf8)) return *bytes;
  std::string out;
  std::size_t i = 0;
  while (i < utf8.size()) {
    std::size_t len = 1;
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c >= 0xF0) len = 4;
    else if (c >= 0xE0) len = 3;
    else if (c >= 0xC0) len = 2;
    len = std::min(len, utf8.size() - i);
    auto one = conv::Utf8ToCp1252(utf8.substr(i, len));
    out += one ? *one : std::string("?");
    i += len;
  }
  return out;
}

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
  out.push_back(kCR);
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

}  // namespace

bool WriteWorksheetFile(ConverterState& state, DataSet& dataSet, const OutputTarget&, OutputSink& sink) {
  if (dataSet.rowCount <= 0 || dataSet.ColumnCount() <= 0) return false;
  const bool factorFlag = WorksheetStateOf(state).factors;
  const WorksheetMissingCodes& codes = WorksheetStateOf(state).missing;
  const double firstCode = codes.codes[0];
  const WordWriter words(firstCode);

  // Step 2: texts become factors; factors the file cannot hold become variates.
  bool told223 = false;
  const auto tell223 = [&] {
    if (!told223) state.Print("Error: Factors with more than 223 labels are not supported by Tolvar!\n");
    told223 = true;
  };
  for (std::size_t k = 1; k < dataSet.columns.size(); ++k) {
    DataColumn& c = *dataSet.columns[k];
    if (IsTextKind(c.kind)) ChangeColumnKind(state, c, c.kind, ColumnKind::Factor, true, true);
    if (c.kind != ColumnKind::Factor || IsUsableFactor(c)) continue;
    const bool hasLabels = c.levelKind == LevelKind::TextLabels && !c.labels.empty();
    if (hasLabels && !factorFlag) continue;
    const auto valueCount = c.levelValues.size();
    if (!hasLabels && !factorFlag && valueCount >= 1 && valueCount <= 222) {
      MakeFactorLabelsFromLevels(c);
      continue;
    }
    tell223();
    state.Print(Sprintf("Factor %s labels written to Tolvar file as levels\n", c.name.c_str()));
    ChangeColumnKind(state, c, ColumnKind::Factor, ColumnKind::Variate, true, true);
  }

  // Step 3: limits.
  const std::int32_t n = dataSet.ColumnCount();
  const std::int32_t r = dataSet.rowCount;
  if (n > kWorksheetMaxColumns) {
    state.Print(Sprintf("Error: Too many columns in %.60s to save.\nTolvar has a maximum of 127 columns.\n",
                        dataSet.sourcePath.c_str()));
    return false;
  }
  if (r > kWorksheetMaxRows) {
    // A column length is stored in two characters: 50175 values at most.
    state.Print(Sprintf("Error: Too many rows in %.60s to save.\nTolvar has a maximum of %d rows.\n",
                        dataSet.sourcePath.c_str(), kWorksheetMaxRows));
    return false;
  }
  const std::int32_t V = r > 1000 ? std::min(n + 10, 127) : n <= 14 ? 30 : std::min(((n + 5) / 10 + 2) * 10, 127);

  // Step 5: label columns.
  struct LabelColumn {
    std::int32_t count;
    bool factor;
    std::vector<std::string> labels;  // Windows-1252, at most 8 bytes
  };
  std::vector<LabelColumn> labelColumns;
  struct DataColumnPlan {
    DataColumn* column;
    std::int32_t labelColumn = -1;
    bool truncated = false;
  };
  std::vector<DataColumnPlan> plans;
  const auto cut8 = [](std::string_view text) {
    std::string s = ToCp1252(text);
    if (s.size() > static_cast<std::size_t>(kWorksheetLabelWidth)) s.resize(kWorksheetLabelWidth);
    return s;
  };
  for (std::size_t k = 1; k < dataSet.columns.size(); ++k) {
    DataColumn& c = *dataSet.columns[k];
    if (IsTextKind(c.kind)) {
      if (r >= 224) continue;
      LabelColumn lc{r, false, {}};
      for (std::int32_t j = 0; j < r; ++j) lc.labels.push_back(cut8(c.texts[static_cast<std::size_t>(j)]));
      labelColumns.push_back(std::move(lc));
      continue;
    }
    DataColumnPlan plan{&c};
    if (c.kind == ColumnKind::Factor && c.levelKind == LevelKind::TextLabels && !c.labels.empty()) {
      const auto count = static_cast<std::int32_t>(c.labels.size());
      if (count > kWorksheetMaxLabels) {
        tell223();
        if (!factorFlag) state.Print(Sprintf("Factor %s Truncated to 223 levels\n", c.name.c_str()));
        plan.truncated = true;
      }
      LabelColumn lc{std::min(count, kWorksheetMaxLabels), true, {}};
      for (std::int32_t m = 0; m < lc.count; ++m) lc.labels.push_back(cut8(c.labels[static_cast<std::size_t>(m)]));
      plan.labelColumn = static_cast<std::int32_t>(labelColumns.size());
      labelColumns.push_back(std::move(lc));
    }
    plans.push_back(plan);
  }
  const auto k = static_cast<std::int32_t>(labelColumns.size());
  const std::int32_t Lc = std::min(k + 5, 127);
  std::int32_t L = 12;
  for (const auto& lc : labelColumns) L = std::max(L, lc.count);
  const auto e = static_cast<std::int32_t>(plans.size());
  // Two characters per linked factor; more than 50 need wider link strings.
  std::int32_t factorLinks = 0;
  for (const auto& p : plans) factorLinks += p.labelColumn >= 0;
  const std::int32_t linkWidth = std::max(100, 2 * factorLinks);

  // Step 6: attribute items, links and names.
  std::string L0(static_cast<std::size_t>(Lc), ' '), L1(L0), L2(L0), L4(L0);
  for (std::size_t l = 0; l < labelColumns.size(); ++l) {
    L0[l] = static_cast<char>(labelColumns[l].count + 32);
    if (labelColumns[l].factor) L1[l] = 0x22;
    L2[l] = 'L';
  }
  std::string X0(static_cast<std::size_t>(2 * V), ' '), X1(static_cast<std::size_t>(V), ' '), X2(X1), X3(X1), X4(X1);
  std::string link1(static_cast<std::size_t>(linkWidth), ' '), link2(link1);
  std::size_t linkPair = 0;
  std::vector<std::size_t> nameLengths;
  std::vector<std::string> names;
  for (std::int32_t x = 0; x < e; ++x) {
    const DataColumn& c = *plans[static_cast<std::size_t>(x)].column;
    const auto xi = static_cast<std::size_t>(x);
    if (c.kind == ColumnKind::Factor) {
      X2[xi] = 'F';
      X3[xi] = static_cast<char>(plans[xi].truncated ? 254 : std::min(c.levelCount, kWorksheetMaxLabels) + 31);
      if (plans[xi].labelColumn >= 0) {
        link1[2 * linkPair] = 0x03;
        link1[2 * linkPair + 1] = static_cast<char>(x + 33);
        link2[2 * linkPair] = 0x01;
        link2[2 * linkPair + 1] = static_cast<char>(plans[xi].labelColumn + 33);
        ++linkPair;
      }
    } else {
      X2[xi] = 'V';
    }
    EncodeTwoCharNumber(static_cast<std::int32_t>(c.ValueCount()), reinterpret_cast<std::uint8_t*>(&X0[2 * xi]));
    // Names are valid identifiers (ASCII); anything else is dropped here.
    std::string name;
    for (char ch : c.name)
      if (static_cast<unsigned char>(ch) >= 32 && static_cast<unsigned char>(ch) < 127) name.push_back(ch);
    names.push_back(name);
    nameLengths.push_back(name.size());
  }

  // Step 7: shorter names when they do not fit four name blocks.
  {
    std::size_t sum = 0, longest = 0;
    for (std::size_t len : nameLengths) {
      sum += len + 1;
      longest = std::max(longest, len);
    }
    if (sum > kNamesBudget && e > 0) {
      std::int64_t permitted = static_cast<std::int64_t>(longest) - static_cast<std::int64_t>((sum - kNamesBudget) / static_cast<std::size_t>(e));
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
  std::string nameLengthItem(static_cast<std::size_t>(V), ' ');
  std::vector<std::string> blocks;
  {
    std::string block(kNameBlockWidth, ' ');
    block[0] = static_cast<char>(0x80);
    std::size_t position = 1;
    bool holds = true;
    for (std::size_t x = 0; x < names.size(); ++x) {
      const std::size_t len = nameLengths[x];
      nameLengthItem[x] = static_cast<char>(len + 32);
      if (position + len >= kNameBlockWidth) {
        blocks.push_back(block);
        block.assign(kNameBlockWidth, ' ');
        position = 0;
      }
      block.replace(position, len, names[x].substr(0, len));
      block[position + len] = static_cast<char>(0x80 + x + 1);
      position += len + 1;
      holds = true;
    }
    if (holds) blocks.push_back(block);
    while (blocks.size() < kMinNameBlocks) {
      std::string empty(kNameBlockWidth, ' ');
      empty[0] = static_cast<char>(0x80);
      blocks.push_back(empty);
    }
  }

  // The title.
  std::string title = dataSet.notes.empty() ? Sprintf("Data from %.90s", dataSet.sourcePath.c_str())
                                            : dataSet.notes.front();
  title = ToCp1252(title);
  for (char& ch : title)
    if (ch == '\r' || ch == '\n') ch = ' ';
  if (title.size() > 100) title.resize(100);
  const auto h = static_cast<std::int32_t>(title.size());

  // Step 8: sizes and offsets.
  const std::int64_t T = 99 + 4 * static_cast<std::int64_t>(Lc) + 6 * static_cast<std::int64_t>(V);
  const std::int64_t sStart = 350 + T + 2 * (linkWidth + 1) + (V + 1) +
                              static_cast<std::int64_t>(blocks.size()) * static_cast<std::int64_t>(kNameBlockWidth + 1);
  const std::int64_t lStart = sStart + 810;
  const std::int64_t kStart = lStart + 9 * static_cast<std::int64_t>(Lc) * L;
  const std::int64_t xStart = kStart + 50;
  const std::int64_t vStart = xStart + 5 * static_cast<std::int64_t>(r) * V;

  std::vector<std::uint8_t> head;
  head.reserve(static_cast<std::size_t>(xStart));
  for (std::uint8_t b : {0x40, 0x0D, 0xC1, 0x02, 0x67, 0x0C, 0x70, 0x00, 0x70, 0x01, 0x70}) head.push_back(b);
  AppendItem(head, title);
  head.insert(head.end(), static_cast<std::size_t>(100 - h), ' ');
  for (std::uint8_t b : {0x03, 0x00, 0x00}) head.push_back(b);
  const std::int32_t header[14] = {2, 0, 0, 1, 0, linkWidth, Lc + 1, 3, 255, 1, V * r, h, 8, std::max(codes.count, 1)};
  for (std::int32_t c : header) WordWriter::Integer(head, c);
  for (double code : codes.codes) words.Real(head, code);
  const std::int64_t table[5][6] = {
      {10, 80, sStart, 81, 81, 0},
      {Lc, L, lStart, 9 * static_cast<std::int64_t>(L), 9, k},
      {10, 1, kStart, 5, 5, 0},
      {V, r, xStart, 5 * static_cast<std::int64_t>(r), 5, e},
      {0, r, vStart, 5 * static_cast<std::int64_t>(r), 5, 0},
  };
  for (const auto& row : table)
    for (std::int64_t v : row) WordWriter::Integer(head, static_cast<std::int32_t>(v));
  const std::string ten(10, ' ');
  for (const std::string& item : {ten, ten, ten, std::string(), ten}) AppendItem(head, item);
  for (const std::string& item : {L0, L1, L2, std::string(), L4}) AppendItem(head, item);
  for (const std::string& item : {ten, ten, std::string(), std::string(), ten}) AppendItem(head, item);
  for (const std::string& item : {X0, X1, X2, X3, X4}) AppendItem(head, item);
  for (const std::string& item : {std::string(" "), std::string(" "), std::string(" "), std::string(" "), std::string()})
    AppendItem(head, item);
  AppendItem(head, link1);
  AppendItem(head, link2);
  AppendItem(head, nameLengthItem);
  for (const std::string& block : blocks) AppendItem(head, block);
  for (int s = 0; s < 10; ++s) AppendItem(head, std::string(80, ' '));
  for (std::int32_t l = 0; l < Lc; ++l) {
    for (std::int32_t m = 0; m < L; ++m) {
      std::string cell(kWorksheetLabelWidth, ' ');
      if (static_cast<std::size_t>(l) < labelColumns.size() && m < static_cast<std::int32_t>(labelColumns[static_cast<std::size_t>(l)].labels.size())) {
        const std::string& label = labelColumns[static_cast<std::size_t>(l)].labels[static_cast<std::size_t>(m)];
        cell.replace(0, label.size(), label);
      }
      AppendItem(head, cell);
    }
  }
  for (int c = 0; c < 10; ++c) words.Real(head, firstCode);
  if (static_cast<std::int64_t>(head.size()) != xStart) return false;  // the layout is inconsistent
  sink.Write(head);

  // The data columns; the file holds factor codes, never level values.
  std::vector<std::uint8_t> column;
  column.reserve(static_cast<std::size_t>(r) * ws::kNumberWordSize);
  for (std::int32_t x = 0; x < e && sink.ok(); ++x) {
    const DataColumnPlan& plan = plans[static_cast<std::size_t>(x)];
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
      words.Real(column, v);
    }
    sink.Write(column);
  }
  const std::string filler(static_cast<std::size_t>(r) * ws::kNumberWordSize, ' ');
  for (std::int32_t x = e; x < V; ++x) sink.Write(filler);
  return sink.ok();
}

}  // namespace tolvar::converter

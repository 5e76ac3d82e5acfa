// Reading an S-PLUS text dump: the lines are first parsed into the tree of elements (every
// count checked against the lines that are left), then the data frame's columns are made
// from it: numbers, texts, factors and dates, and the row names.
#include "converter/core/cell_text.h"
#include "converter/core/day_numbers.h"
#include "converter/core/number_text.h"
#include "converter/core/state.h"
#include "converter/core/text_format.h"
#include "converter/formats/splus/splus_columns.h"
#include "converter/formats/splus_text/splus_text_format.h"
#include "platform/conventions/ascii_case.h"
#include "platform/conventions/codepage.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace tolvar::converter {
namespace {

constexpr std::int64_t kNaMarker = 0x7FF00001;
constexpr int kMaxDepth = 64;  // nesting of lists and structures
constexpr std::int64_t kHighestFactorCode = 99999;  // as in the binary data files
constexpr std::uint64_t kMaxCells = 200'000'000;

// One element: its name, mode and count, and its elements or the lines of its values.
struct Element {
  std::string_view name, mode;
  std::int64_t count = 0;
  std::size_t line = 0;  // the name line's number (0-based)
  std::vector<Element> elements;
  std::span<const std::string_view> values;
  bool Is(std::string_view m) const { return conv::EqualsIgnoreCase(mode, m); }
  bool Nested() const { return Is("list") || Is("structure"); }
  const Element* Find(std::string_view name) const {
    for (const Element& e : elements)
      if (conv::EqualsIgnoreCase(e.name, name)) return &e;
    return nullptr;
  }
};

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return lines;
}

// A count line: the NA marker for a line beginning with N, else its whole number (0 when
// it holds none).
std::int64_t CountOf(std::string_view line) {
  if (!line.empty() && line.front() == 'N') return kNaMarker;
  const LeadingNumber n = ReadLeadingNumber(line);
  if (!n.found || n.outOfRange || std::fabs(n.value) > 9e18) return 0;
  return static_cast<std::int64_t>(n.value);
}

// A value line: NA is missing; T, TRUE, F and FALSE are 1 and 0; any other text that is
// not a number is missing too.
double RealOf(std::string_view line, double missing) {
  const std::string t = TrimSpaces(line, line.size());
  if (t == "T" || t == "TRUE") return 1.0;
  if (t == "F" || t == "FALSE") return 0.0;
  const LeadingNumber n = ReadLeadingNumber(t);
  if (!n.found || n.end != t.size()) return missing;
  if (n.outOfRange) return n.value > 0 ? kLargestValue : missing;
  if (n.value <= missing) return missing;
  return std::min(n.value, kLargestValue);
}

class DumpParser {
 public:
  explicit DumpParser(std::span<const std::string_view> lines) : lines_(lines) {}
  std::size_t line() const { return at_; }

  // One element and everything inside it; false when the dump ends inside it.
  bool Parse(Element& e, int depth) {
    if (depth > kMaxDepth || lines_.size() - at_ < 3) return false;
    e.line = at_;
    e.name = lines_[at_++];
    e.mode = lines_[at_++];
    e.count = CountOf(lines_[at_++]);
    const std::size_t left = lines_.size() - at_;
    if (e.Nested()) {
      if (e.count < 0 || e.count == kNaMarker || static_cast<std::uint64_t>(e.count) > left / 3) return false;
      e.elements.resize(static_cast<std::size_t>(e.count));
      for (Element& inner : e.elements)
        if (!Parse(inner, depth + 1)) return false;
    } else {
      if (e.count < 0 || e.count == kNaMarker || static_cast<std::uint64_t>(e.count) > left) return false;
      e.values = lines_.subspan(at_, static_cast<std::size_t>(e.count));
      at_ += static_cast<std::size_t>(e.count);
    }
    return true;
  }

 private:
  std::span<const std::string_view> lines_;
  std::size_t at_ = 0;
};

enum class ColumnType { Numbers, Texts, Factor, Dates, Skip };

ColumnType StructureType(const Element& column) {
  const Element* cls = column.Find("class");
  if (cls == nullptr || !cls->Is("character") || cls->count == 0) return ColumnType::Skip;
  for (std::string_view name : cls->values) {
    if (conv::EqualsIgnoreCase(name, "AsIs")) continue;
    if (conv::EqualsIgnoreCase(name, "factor")) return ColumnType::Factor;
    if (conv::EqualsIgnoreCase(name, "dates")) return ColumnType::Dates;
    return ColumnType::Skip;
  }
  return ColumnType::Skip;
}

// The type of a column of ".Data"; nothing for a mode the dump may not hold there.
std::optional<ColumnType> TypeOf(const Element& column) {
  for (std::string_view m : {"logical", "integer", "single", "numeric"})
    if (column.Is(m)) return ColumnType::Numbers;
  if (column.Is("character")) return ColumnType::Texts;
  if (column.Is("complex")) return ColumnType::Skip;
  if (column.Is("structure")) return StructureType(column);
  return std::nullopt;
}

class DumpReader {
 public:
  DumpReader(ConverterState& state) : state_(state) {}

  ReadResult Read(std::span<const std::string_view> lines) {
    DumpParser parser(lines);
    Element root;
    if (!parser.Parse(root, 0)) return Fail(parser.line());
    if (!root.Is("structure") || root.count == 0) return Fail(root.line);
    std::int64_t rows = 0;
    for (const Element& component : root.elements) {
      if (conv::EqualsIgnoreCase(component.name, ".Data")) {
        if (data_ != nullptr) continue;  // a second ".Data" is skipped as other components are
        if (!component.Is("list") || component.count == 0) return Fail(component.line);
        data_ = &component;
        for (const Element& column : component.elements) {
          const std::optional<ColumnType> type = TypeOf(column);
          if (!type) return Fail(column.line);
          types_.push_back(*type);
          rows = std::max(rows, RowsOf(column, *type));
        }
      } else if (conv::EqualsIgnoreCase(component.name, "row.names")) {
        if (!component.Is("character")) return Fail(component.line);
        rowNames_ = &component;
        rows = std::max(rows, component.count);
      } else if (conv::EqualsIgnoreCase(component.name, "class")) {
        if (component.count != 1 || component.Nested() || !conv::EqualsIgnoreCase(component.values[0], "data.frame"))
          return Fail(component.line);
      }
    }
    if (data_ == nullptr || rows <= 0 || rows > INT32_MAX) return Fail(root.line);
    return Build(static_cast<std::int32_t>(rows));
  }

 private:
  static ReadResult Fail(std::size_t line) {
    return ReadError{ExitCode::ReadFailed, "", static_cast<std::int64_t>(line)};
  }

  // The rows a column holds: its count, or its ".Data"'s for factors and dates.
  static std::int64_t RowsOf(const Element& column, ColumnType type) {
    if (type == ColumnType::Numbers || type == ColumnType::Texts) return column.count;
    if (type == ColumnType::Factor || type == ColumnType::Dates)
      if (const Element* data = column.Find(".Data")) return data->Nested() ? 0 : data->count;
    return 0;
  }

  ReadResult Build(std::int32_t rows) {
    const std::size_t limit = static_cast<std::size_t>(std::max(state_.columnLimit, 0));
    const std::size_t columns = data_->elements.size();
    const std::uint64_t kept = std::min(columns, limit) + (rowNames_ != nullptr ? 1 : 0);
    if (static_cast<std::uint64_t>(rows) * kept > kMaxCells)
      return ReadError{ExitCode::DataTooLarge, "Error: Data too large for this version of SheetMill!\n"};
    DataSet& ds = state_.NewCurrentDataSet();
    ds.keepsEmptyRows = true;
    ds.rowCount = rows;
    if (!CreateRowIndex(ds)) return Fail(0);
    if (columns > limit)
      state_.Print(Sprintf("Warning Columns above %li NOT transfered!\n", static_cast<long>(state_.columnLimit)));
    if (rowNames_ != nullptr && ds.labelColumnCount < 2 &&
        static_cast<std::int64_t>(columns) < state_.columnLimit - ds.ColumnCount()) {
      DataColumn* labels = NewColumnWithValues(ds, ColumnKind::TextRowLabels, "RowName", rows);
      if (labels != nullptr) {
        SetTexts(*labels, rowNames_->values);
        splus::SetColumnWidth(*labels, 2, 2);
      }
    }
    for (std::size_t i = 0; i < std::min(columns, limit); ++i)
      if (!MakeColumn(ds, data_->elements[i], types_[i])) return Fail(data_->elements[i].line);
    for (const auto& [column, cuts] : cutColumns_) cuts.Warn(state_, column->name);
    return std::nullopt;
  }

  std::string CleanText(std::string_view line, std::size_t limit) const {
    const std::string_view text = Utf8Prefix(line, limit);
    return state_.settings.trimTexts ? TrimSpaces(text, limit) : std::string(text);
  }

  void SetTexts(DataColumn& column, std::span<const std::string_view> values) {
    TextCuts cuts;
    const std::size_t n = std::min(values.size(), column.texts.size());
    for (std::size_t i = 0; i < n; ++i) column.texts.Set(i, CleanText(cuts.Keep(values[i]), kMaxTextLength));
    if (cuts.cut()) cutColumns_.emplace_back(&column, cuts);
  }

  bool MakeColumn(DataSet& ds, const Element& element, ColumnType type) {
    if (type == ColumnType::Skip) return true;
    const ColumnKind kind = type == ColumnType::Texts ? ColumnKind::Text
                            : type == ColumnType::Factor ? ColumnKind::Factor
                                                         : ColumnKind::Variate;
    std::string name = splus::ColumnName(element.name);
    state_.MakeValid(name);
    DataColumn* column = NewColumnWithValues(ds, kind, name, ds.rowCount);
    if (column == nullptr) return true;  // the column limit: skipped
    bool ok = true;
    switch (type) {
      case ColumnType::Numbers: {
        const std::size_t n = std::min(element.values.size(), column->numbers.size());
        for (std::size_t i = 0; i < n; ++i) column->numbers[i] = RealOf(element.values[i], ds.missingValue);
        break;
      }
      case ColumnType::Texts: SetTexts(*column, element.values); break;
      case ColumnType::Factor: ok = ReadFactor(*column, element); break;
      case ColumnType::Dates: ok = ReadDates(*column, element); break;
      case ColumnType::Skip: break;
    }
    column->decimals = -1;
    splus::SetColumnWidth(*column, 2, 2);
    MarkColumnChanged(*column, false);
    return ok;
  }

  // Codes in ".Data" (NA and codes outside 1 to 99999 missing), then ".Label": at least as
  // many labels as the highest code.
  bool ReadFactor(DataColumn& column, const Element& factor) {
    std::int64_t highest = 0;
    for (const Element& part : factor.elements) {
      if (conv::EqualsIgnoreCase(part.name, ".Data")) {
        if (!part.Is("integer")) return false;
        const std::size_t n = std::min(part.values.size(), column.numbers.size());
        for (std::size_t i = 0; i < n; ++i) {
          const std::int64_t code = CountOf(part.values[i]);
          if (code == kNaMarker || code < 1 || code > kHighestFactorCode) continue;
          column.numbers[i] = static_cast<double>(code);
          highest = std::max(highest, code);
        }
      } else if (conv::EqualsIgnoreCase(part.name, ".Label")) {
        // Levels that no row uses still have their labels: at least the highest code.
        if (!part.Is("character") || part.count < highest) return false;
        column.labels.clear();
        for (std::string_view label : part.values) column.labels.push_back(CleanText(label, kMaxLabelLength));
        if (!column.labels.empty()) {
          column.levelKind = LevelKind::TextLabels;
          column.displayFormat = DisplayFormat::General;
          column.alignment = 0;
        }
      }
    }
    // Labels may come first; codes beyond them have no level.
    if (!column.labels.empty()) column.levelCount = static_cast<std::int32_t>(column.labels.size());
    else if (highest > 0) column.levelCount = static_cast<std::int32_t>(highest);
    return column.labels.empty() || highest <= static_cast<std::int64_t>(column.labels.size());
  }

  // Days from the origin (1 January 1960 unless "origin" says otherwise); only NA is
  // missing, days at and before the origin are dates too.
  bool ReadDates(DataColumn& column, const Element& dates) {
    column.displayFormat = DisplayFormat::Date;
    const double missing = column.dataSet->missingValue;
    int day = splus::kOriginDay, month = splus::kOriginMonth, year = splus::kOriginYear;
    if (const Element* origin = dates.Find("origin")) {
      const Element* parts = origin->Find(".Data");
      if (parts != nullptr && !parts->Nested()) {
        int* fields[] = {&day, &month, &year};
        for (std::size_t i = 0; i < 3 && i < parts->values.size(); ++i) {
          const double v = RealOf(parts->values[i], missing);
          *fields[i] = v > missing && std::fabs(v) < 1e9 ? static_cast<int>(v) : 0;
        }
      }
    }
    double start = DayNumberFromDate(day, month, year, column.dateBase, missing);
    if (start <= missing) start = 0;
    for (const Element& part : dates.elements) {
      if (!conv::EqualsIgnoreCase(part.name, ".Data")) continue;
      if (!part.Is("integer")) return false;
      const std::size_t n = std::min(part.values.size(), column.numbers.size());
      for (std::size_t i = 0; i < n; ++i) {
        const std::int64_t days = CountOf(part.values[i]);
        if (days != kNaMarker) column.numbers[i] = start + static_cast<double>(days);
      }
    }
    return true;
  }

  ConverterState& state_;
  const Element* data_ = nullptr;
  const Element* rowNames_ = nullptr;
  std::vector<ColumnType> types_;
  std::vector<std::pair<const DataColumn*, TextCuts>> cutColumns_;  // said once the data set is made
};

}  // namespace

ReadResult ReadSplusTextDump(ConverterState& state, const ByteSource& input) {
  const std::string text = conv::TextFileToUtf8(input.text());
  const std::vector<std::string_view> lines = SplitLines(text);
  return DumpReader(state).Read(lines);
}

}  // namespace tolvar::converter

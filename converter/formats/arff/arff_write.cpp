// Writing the data set as an ARFF file: text columns that look like classifications become
// nominal attributes, dates are written in the layout "yyyy-MM-dd HH:mm:ss" (with ".SSS" in a
// column whose times have milliseconds), numbers in the shortest text that reads back the
// same. Names and values that could not be read back bare are quoted and escaped.
#include "converter/core/cell_text.h"
#include "converter/core/day_numbers.h"
#include "converter/core/kind_conversions.h"
#include "converter/core/row_stream.h"
#include "converter/core/state.h"
#include "converter/core/text_format.h"
#include "converter/formats/arff/arff_format.h"
#include "converter/formats/arff/arff_tokens.h"
#include "platform/conventions/ascii_case.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <unordered_set>

namespace tolvar::converter {
namespace arff {
namespace {

// The present and distinct (ignoring case) values of a text column, counted as far as they
// decide whether it looks like a classification, and its distinct texts in the order they
// first came.
class TextLevels {
 public:
  explicit TextLevels(const ConverterSettings& settings)
      : limit_(static_cast<std::size_t>(std::max(settings.factorLevelLimit, 0))) {}
  void Add(std::string_view text) {
    if (tooMany_) return;
    const bool present = !text.empty() && text != " ";
    if (present) ++present_;
    if (exact_.contains(text)) return;
    exact_.emplace(text);
    texts_.emplace_back(text);
    if (present && lower_.insert(conv::AsciiLower(text)).second && lower_.size() > limit_) {
      tooMany_ = true;
      lower_.clear();
      exact_.clear();
      texts_.clear();
    }
  }
  // More distinct values than a classification has: the rest need not be seen.
  bool TooMany() const { return tooMany_; }
  bool FactorLike() const {
    const std::size_t distinct = lower_.size();
    return !tooMany_ && distinct >= 2 && distinct <= limit_ && 2 * present_ >= 3 * distinct;
  }
  const std::vector<std::string>& texts() const { return texts_; }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  std::size_t limit_;
  std::size_t present_ = 0;
  std::set<std::string> lower_;
  std::unordered_set<std::string, Hash, std::equal_to<>> exact_;
  std::vector<std::string> texts_;
  bool tooMany_ = false;
};

}  // namespace

bool IsFactorLike(const DataColumn& column) {
  if (column.IsFactor()) return false;
  std::size_t present = 0, distinct = 0;
  const auto limit = static_cast<std::size_t>(std::max(column.dataSet->settings.factorLevelLimit, 0));
  if (IsTextKind(column.kind)) {
    TextLevels levels(column.dataSet->settings);
    for (std::size_t i = 0; i < column.texts.size() && !levels.TooMany(); ++i) levels.Add(column.texts[i]);
    return levels.FactorLike();
  }
  std::vector<double> values;
  for (double v : column.numbers)
    if (!column.dataSet->IsMissing(v)) values.push_back(v);
  present = values.size();
  std::sort(values.begin(), values.end());
  for (std::size_t i = 0; i < values.size(); ++i) {
    const bool same = i > 0 && (values[i] == values[i - 1] ||
                                (values[i - 1] != 0 && std::fabs(values[i] / values[i - 1] - 1) < 1e-12));
    if (!same && ++distinct > limit) return false;
  }
  return distinct >= 2 && distinct <= limit && present >= 1 && 2 * present >= 3 * distinct;
}

}  // namespace arff

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::int32_t kDateLayout = 34;  // "yyyy-mm-dd hh-mm-ss"

std::string FileStem(const std::filesystem::path& path) {
  std::string name = path.filename().string();
  const std::size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.resize(dot);
  return std::string(Utf8Prefix(name, kMaxNameLength));
}

std::string NumberText(double v, double missing) {
  return FormatNumberTextExact(v, DisplayFormat::General, -1, missing);
}

// A spreadsheet day number as the date attribute's text, with three digits of milliseconds
// in a column that has them; "?" (and `lost` set) for a day before 1600, which has no date text.
std::string DateText(double v, bool milliseconds, bool& lost) {
  DateStyle style{0, kDateLayout};
  style.fixedMilliseconds = milliseconds;
  const std::string text = FormatDateText(v, style);
  if (text != "*") return arff::QuotedWhereNeeded(text);
  lost = true;
  return "?";
}

// The text of one cell, or "?" when it is missing.
std::string CellValue(const DataColumn& column, double v, std::size_t row, const DataSet& ds, bool milliseconds,
                      bool& dateLost) {
  if (IsTextKind(column.kind)) {
    const std::string_view text = column.texts[row];
    return text.empty() ? "?" : arff::QuotedWhereNeeded(text);
  }
  if (ds.IsMissing(v)) return "?";
  const bool date = column.displayFormat == DisplayFormat::Date;
  if (column.IsFactor()) {
    if (v < 1 || v > column.levelCount) return "?";
    const auto level = static_cast<std::size_t>(v) - 1;
    switch (column.levelKind) {
      case LevelKind::CodesOnly: return NumberText(v, ds.missingValue);
      case LevelKind::LevelValues:
        if (level >= column.levelValues.size()) return "?";
        return date ? DateText(column.levelValues[level], milliseconds, dateLost)
                    : NumberText(column.levelValues[level], ds.missingValue);
      case LevelKind::TextLabels:
        return level < column.labels.size() ? arff::QuotedWhereNeeded(column.labels[level]) : "?";
    }
  }
  return date ? DateText(v, milliseconds, dateLost) : NumberText(v, ds.missingValue);
}

// The attribute's type; `labels` are the nominal values of a text column written as one.
std::string AttributeType(const DataColumn& column, const std::vector<std::string>* labels, bool milliseconds) {
  if (labels == nullptr && column.IsFactor() && column.levelKind == LevelKind::TextLabels) labels = &column.labels;
  if (labels != nullptr) {
    std::string list = " {";
    for (std::size_t i = 0; i < labels->size(); ++i) {
      if (i > 0) list += ",";
      list += arff::QuotedWhereNeeded((*labels)[i]);
    }
    return list + "}";
  }
  if (IsTextKind(column.kind)) return " STRING";
  if (column.displayFormat != DisplayFormat::Date) return " NUMERIC";
  return milliseconds ? " DATE \"yyyy-MM-dd HH:mm:ss.SSS\"" : " DATE \"yyyy-MM-dd HH:mm:ss\"";
}

// The value of row `row` in column `column`; a symmetric matrix's column holds the rows
// from its own on, and the rows above it are its mirror image.
double NumberAt(const DataSet& ds, const DataColumn& column, std::size_t row) {
  if (column.kind != ColumnKind::SymmetricColumn) return row < column.numbers.size() ? column.numbers[row] : ds.missingValue;
  const auto own = static_cast<std::size_t>(std::max(column.position - ds.labelColumnCount, 0));
  if (row >= own) return row - own < column.numbers.size() ? column.numbers[row - own] : ds.missingValue;
  const DataColumn* mirror = ds.ColumnAt(static_cast<std::int32_t>(row) + ds.labelColumnCount);
  if (mirror == nullptr || mirror->kind != ColumnKind::SymmetricColumn) return ds.missingValue;
  return own - row < mirror->numbers.size() ? mirror->numbers[own - row] : ds.missingValue;
}

// A text column that looks like a classification is written as a nominal attribute: its
// values, surveyed first, become the labels the whole data set's factor would have.
struct Nominal {
  Nominal(std::int32_t p, const ConverterSettings& settings) : position(p), levels(settings) {}
  std::int32_t position = 0;
  arff::TextLevels levels;
  std::vector<std::string> labels;
  std::map<std::string, std::string, std::less<>> values;  // a text's value as written
};

class ArffBlocks : public BlockWriter {
 public:
  ArffBlocks(ConverterState& state, const DataSet& ds, const OutputTarget& target, OutputSink& sink)
      : state_(state), target_(target), sink_(sink),
        datesLost_(static_cast<std::size_t>(ds.ColumnCount()) + 1, 0),
        milliseconds_(static_cast<std::size_t>(ds.ColumnCount()) + 1, 0) {
    for (std::int32_t p = 1; p <= ds.ColumnCount(); ++p) {
      const DataColumn& column = *ds.ColumnAt(p);
      if (column.kind == ColumnKind::Text) nominals_.emplace_back(p, ds.settings);
      if (column.displayFormat == DisplayFormat::Date && !IsTextKind(column.kind)) {
        // A factor's dates are its level values, all known now.
        if (column.IsFactor())
          milliseconds_[static_cast<std::size_t>(p)] =
              std::any_of(column.levelValues.begin(), column.levelValues.end(), HasMilliseconds);
        else dateColumns_.push_back(p);
      }
    }
  }

  bool WantsSurvey() const override { return !nominals_.empty() || !dateColumns_.empty(); }

  // False once every text column has too many distinct values to be a classification and
  // every date column has been found to hold milliseconds.
  bool Survey(const DataSet& block) override {
    bool more = false;
    for (Nominal& n : nominals_) {
      const DataColumn& column = *block.ColumnAt(n.position);
      for (std::size_t i = 0; i < column.texts.size() && !n.levels.TooMany(); ++i) n.levels.Add(column.texts[i]);
      more = more || !n.levels.TooMany();
    }
    for (std::int32_t p : dateColumns_) {
      char& found = milliseconds_[static_cast<std::size_t>(p)];
      for (std::size_t r = 0; r < static_cast<std::size_t>(block.rowCount) && !found; ++r) {
        const double v = NumberAt(block, *block.ColumnAt(p), r);
        found = !block.IsMissing(v) && HasMilliseconds(v);
      }
      more = more || !found;
    }
    return more;
  }

  void Begin(const DataSet& ds) override {
    // The rows surveyed were read again: a file changed in between is not written.
    changed_ = static_cast<std::size_t>(ds.ColumnCount()) + 1 != datesLost_.size() ||
               std::any_of(nominals_.begin(), nominals_.end(),
                           [&](const Nominal& n) { return ds.ColumnAt(n.position)->kind != ColumnKind::Text; });
    if (changed_) return;
    MakeLabels(ds);
    line("%");
    line("% Written by Sheetmill");
    line("%");
    for (const std::string& note : ds.notes) line((note.starts_with(' ') ? "%" : "% ") + note);
    line("%");
    std::string relation = arff::QuotedName(ds.name.empty() ? FileStem(target_.path) : ds.name);
    if (relation.front() != '\'' && relation.front() != '"') relation = "'" + relation + "'";
    line("@RELATION " + relation);
    line("");
    std::size_t next = 0;
    for (std::int32_t p = 1; p <= ds.ColumnCount(); ++p) {
      const Nominal* nominal = next < nominals_.size() && nominals_[next].position == p ? &nominals_[next++] : nullptr;
      const std::vector<std::string>* labels = nominal != nullptr && !nominal->labels.empty() ? &nominal->labels : nullptr;
      line("@ATTRIBUTE " + arff::QuotedName(ds.ColumnAt(p)->name) +
           AttributeType(*ds.ColumnAt(p), labels, milliseconds_[static_cast<std::size_t>(p)]));
    }
    line("");
    line("@DATA");
  }

  void Rows(const DataSet& ds) override {
    if (changed_) return;
    std::string row;
    for (std::int32_t r = 0; r < ds.rowCount && sink_.ok(); ++r) {
      row.clear();
      const auto k = static_cast<std::size_t>(r);
      std::size_t next = 0;
      for (std::int32_t p = 1; p <= ds.ColumnCount(); ++p) {
        const DataColumn& column = *ds.ColumnAt(p);
        if (p > 1) row += ",";
        const Nominal* nominal = next < nominals_.size() && nominals_[next].position == p ? &nominals_[next++] : nullptr;
        if (nominal != nullptr && !nominal->labels.empty()) {
          const auto value = nominal->values.find(column.texts[k]);
          row += value == nominal->values.end() ? std::string("?") : value->second;
          continue;
        }
        bool lost = false;
        row += CellValue(column, IsTextKind(column.kind) ? 0.0 : NumberAt(ds, column, k), k, ds,
                         milliseconds_[static_cast<std::size_t>(p)], lost);
        if (lost) datesLost_[static_cast<std::size_t>(p)] = 1;
      }
      line(row);
    }
  }

  bool Finish(const DataSet& ds, std::int64_t) override {
    if (changed_) return false;
    for (std::int32_t p = 1; p <= ds.ColumnCount(); ++p)
      if (datesLost_[static_cast<std::size_t>(p)])
        state_.Warn(Sprintf("Warning: Dates of column %s before the year 1600 were written as missing!\n",
                            ds.ColumnAt(p)->name.c_str()));
    return sink_.ok();
  }

 private:
  // One line of the file: line breaks within it become blanks.
  void line(std::string_view text) {
    if (text.find_first_of("\r\n") == std::string_view::npos) sink_.Write(text);
    else
      for (char c : text) sink_.Put(c == '\n' || c == '\r' ? ' ' : c);
    sink_.Write(kLineEnd);
  }

  // The labels of each column that looks like a classification: those of the factor its
  // distinct texts make, in that factor's order, and each text's label as written.
  void MakeLabels(const DataSet& ds) {
    DataSet factors;
    factors.settings = ds.settings;
    factors.missingValue = ds.missingValue;
    factors.locked = ds.locked;
    for (Nominal& n : nominals_) {
      if (!n.levels.FactorLike()) continue;
      const std::vector<std::string>& texts = n.levels.texts();
      DataColumn factor;
      factor.kind = ColumnKind::Text;
      factor.dataSet = &factors;
      factor.readOnly = ds.ColumnAt(n.position)->readOnly;
      factor.texts = TextValues(texts.size());
      for (std::size_t i = 0; i < texts.size(); ++i) factor.texts.Set(i, texts[i]);
      if (!ConvertTextToFactor(factor, false, state_.settings.trimTexts)) continue;
      n.labels = factor.labels;
      for (std::size_t i = 0; i < texts.size(); ++i) {
        const double code = factor.numbers[i];
        if (code >= 1 && code <= static_cast<double>(n.labels.size()))
          n.values.emplace(texts[i], arff::QuotedWhereNeeded(n.labels[static_cast<std::size_t>(code) - 1]));
      }
    }
  }

  ConverterState& state_;
  OutputTarget target_;
  OutputSink& sink_;
  std::vector<Nominal> nominals_;
  std::vector<char> datesLost_;
  std::vector<std::int32_t> dateColumns_;  // date columns whose values the survey looks at
  std::vector<char> milliseconds_;         // per column: a date with milliseconds
  bool changed_ = false;
};

}  // namespace

std::unique_ptr<BlockWriter> OpenArffBlocks(ConverterState& state, const DataSet& dataSet, const OutputTarget& target,
                                            OutputSink& sink) {
  if (dataSet.ColumnCount() <= 0) return nullptr;
  return std::make_unique<ArffBlocks>(state, dataSet, target, sink);
}

bool WriteArffFile(ConverterState& state, DataSet& ds, const OutputTarget& target, OutputSink& sink) {
  if (ds.rowCount <= 0 || ds.ColumnCount() <= 0) return false;
  if (ds.name.empty()) ds.name = FileStem(target.path);
  return WriteAsOneBlock(state, &OpenArffBlocks, ds, target, sink);
}

}  // namespace tolvar::converter

// Writing a data set as text: tab-separated (".tab"), comma-separated values as other
// programs read them (".csv", RFC 4180), or aligned columns under a line that names the file
// (any other ending).
//
// Numbers are written so that they read back as the same number: in their column's display
// format when that text does, else in the shortest text that does. With the output option /f
// they are written as their columns display them. Dates are written with four-digit years.
#include "converter/core/cell_text.h"
#include "converter/core/day_numbers.h"
#include "converter/core/row_stream.h"
#include "converter/core/state.h"
#include "converter/core/text_format.h"
#include "converter/formats/text/delimited_text.h"
#include "platform/conventions/ascii_case.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <ctime>

namespace tolvar::converter {
namespace {

enum class Mode { Tab, Comma, Plain };

// Layouts 36 to 38 show a time of day or a duration, 39 and 40 the number itself: no year.
bool ShowsCalendarDate(std::int32_t layout) { return layout < 36 || layout > 40; }

// The layout that shows the same date with a four-digit year. Layout 33 has no such twin
// (see DateText); layouts without a pattern of their own print as layout 5.
std::int32_t FourDigitYearLayout(std::int32_t layout) {
  if (layout >= 1 && layout <= 24) return layout % 2 == 1 ? layout + 1 : layout;
  if (layout == 27 || (layout >= 33 && layout <= 40)) return layout;
  return 6;
}

bool HasTimeOfDay(const std::vector<double>& values, double missing) {
  return std::any_of(values.begin(), values.end(), [missing](double v) { return v > missing && v != std::floor(v); });
}

bool ReadsBackAs(std::string_view text, double value) {
  double back = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), back);
  return r.ec == std::errc() && r.ptr == text.data() + text.size() && back == value;
}

// A text in double quotes (doubled inside), which a reader takes whole, across lines too.
std::string DoubleQuoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    out.push_back(c);
    if (c == '"') out.push_back('"');
  }
  return out.append("\"");
}

// A field of comma-separated values: in double quotes when it holds a comma, a double quote
// or a line break (RFC 4180), and also when it starts with an apostrophe (which this
// program's reader takes as a quote of its older files) or starts or ends with a blank or a
// tab (which readers drop).
std::string CsvField(std::string_view text) {
  const bool quote = std::any_of(text.begin(), text.end(),
                                 [](char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; }) ||
                     (!text.empty() && (text.front() == '\'' || text.front() == ' ' || text.front() == '\t' ||
                                        text.back() == ' ' || text.back() == '\t'));
  return quote ? DoubleQuoted(text) : std::string(text);
}

// The value texts of one column, unquoted for comma-separated output (the caller quotes).
class ColumnTexts {
 public:
  // `anyTimeOfDay`: whether a value of a date column has a time of day.
  ColumnTexts(const DataSet& dataSet, const DataColumn& column, Mode mode, bool displayFormats, bool anyTimeOfDay)
      : dataSet_(dataSet), column_(column), mode_(mode), displayFormats_(displayFormats),
        date_(WrittenDateStyle(column, displayFormats, anyTimeOfDay)),
        exactNumbers_(!displayFormats && IsNumericKind(column.kind) && column.kind != ColumnKind::SymmetricColumn &&
                      (column.displayFormat == DisplayFormat::General ||
                       column.displayFormat == DisplayFormat::SignificantDigits)) {}

  bool lineBreaksReplaced() const { return lineBreaksReplaced_; }
  bool tabsReplaced() const { return tabsReplaced_; }

  // Texts and the labels of factors: the values a comma-separated file may need to quote.
  bool Textual() const {
    return IsTextKind(column_.kind) || (column_.kind == ColumnKind::Factor && column_.levelKind == LevelKind::TextLabels);
  }

  // The text of row r ("" when the column has no value there).
  std::string Text(std::int64_t r) const {
    const DataColumn& c = column_;
    std::int64_t index = r;
    if (c.kind == ColumnKind::SymmetricColumn) {
      const std::int64_t first = c.position - dataSet_.labelColumnCount;
      if (r <= first - 1) return {};
      index = r - first;
    }
    if (index < 0 || index >= c.ValueCount()) return {};
    const auto i = static_cast<std::size_t>(index);
    if (IsTextKind(c.kind)) return TextValue(c.texts[i]);
    const double v = c.numbers[i];
    if (c.kind == ColumnKind::Factor) {
      const double code = v;
      const bool whole = code >= 1 && code == std::floor(code);
      switch (c.levelKind) {
        case LevelKind::TextLabels:
          if (whole && code <= static_cast<double>(c.labels.size()))
            return TextValue(c.labels[static_cast<std::size_t>(code) - 1]);
          return {};
        case LevelKind::LevelValues:
          if (code <= dataSet_.missingValue) return MissingText();
          if (whole && code <= static_cast<double>(c.levelValues.size()))
            return NumberText(c.levelValues[static_cast<std::size_t>(code) - 1]);
          return {};
        case LevelKind::CodesOnly:
          if (code <= dataSet_.missingValue) return MissingText();
          return FormatNumberText(code, DisplayFormat::Fixed, 0, dataSet_.missingValue);
      }
    }
    return NumberText(v);
  }

  // Appends the text of row r, quoted for comma-separated values where it must be.
  void AppendTo(std::string& line, std::int64_t r) const {
    if (exactNumbers_ && r < static_cast<std::int64_t>(column_.numbers.size())) {
      char text[kExactNumberChars];
      if (const std::size_t n = ExactNumberChars(column_.numbers[static_cast<std::size_t>(r)], column_.displayFormat,
                                                 column_.decimals, dataSet_.missingValue, text)) {
        line.append(text, n);
        return;
      }
    }
    if (mode_ == Mode::Comma && Textual()) line += CsvField(Text(r));
    else line += Text(r);
  }

  bool LeftAligned() const {
    if (column_.alignment == 1) return true;
    if (column_.alignment == 2) return false;
    return Textual();
  }

 private:
  // Without /f a date column is written in the ISO layout, with the time of day when any
  // value has one (and the milliseconds of a time that has them); with /f in its own layout.
  // Either way with four-digit years.
  static DateStyle WrittenDateStyle(const DataColumn& column, bool displayFormats, bool anyTimeOfDay) {
    DateStyle style = ColumnDateStyle(column);
    if (!ShowsCalendarDate(style.layout)) return style;
    style.layout = displayFormats ? FourDigitYearLayout(style.layout) : anyTimeOfDay ? 34 : 27;
    style.secondFractions = !displayFormats;
    return style;
  }

  // Comma-separated values leave a missing number empty, as other programs expect.
  std::string MissingText() const { return mode_ == Mode::Comma ? std::string() : std::string("*"); }

  std::string NumberText(double v) const {
    const DataColumn& c = column_;
    const double missing = dataSet_.missingValue;
    if (v <= missing) return MissingText();
    if (c.displayFormat == DisplayFormat::Date && (displayFormats_ || date_.layout < 39 || date_.layout > 40))
      return DateText(v);
    if (displayFormats_) return FormatNumberText(v, c.displayFormat, c.decimals, missing, date_);
    if (c.displayFormat == DisplayFormat::General || c.displayFormat == DisplayFormat::SignificantDigits)
      return FormatNumberTextExact(v, c.displayFormat, c.decimals, missing);
    if (c.displayFormat != DisplayFormat::Date) {
      std::string shown = FormatNumberText(v, c.displayFormat, c.decimals, missing);
      if (ReadsBackAs(shown, v)) return shown;
    }
    return ShortestNumberText(v);
  }

  std::string DateText(double v) const {
    DateStyle style = date_;
    if (style.base == 0 && v < 0 && ShowsCalendarDate(style.layout)) {
      // Days before 31 December 1899, as the day count that starts in 1600.
      v += kSpreadsheetDayOffset + 1;
      style.base = 1;
    }
    std::string text = FormatDateText(v, style);
    // Layout 33 shows the years of the 1900s in two digits, and has no four-digit twin.
    if (style.layout == 33 && text.size() > 8 && text[8] == ' ') text.insert(6, "19");
    return text;
  }

  std::string TextValue(std::string_view text) const {
    if (mode_ == Mode::Comma) return std::string(text);
    // Tab-separated fields cannot hold a tab, and no line of either layout a line break.
    const bool breaks = HasLineBreak(text);
    const bool tabs = mode_ == Mode::Tab && text.find('\t') != std::string_view::npos;
    lineBreaksReplaced_ |= breaks;
    tabsReplaced_ |= tabs;
    std::string out = breaks || tabs ? BreaksAsBlanks(text, tabs) : std::string(text);
    // A text that begins with a double quote would be read as quoted (perhaps across lines).
    if (mode_ == Mode::Tab && !out.empty() && out[0] == '"') return DoubleQuoted(out);
    return out;
  }

  const DataSet& dataSet_;
  const DataColumn& column_;
  Mode mode_;
  bool displayFormats_;
  DateStyle date_;
  bool exactNumbers_;  // numbers written as FormatNumberTextExact writes them
  mutable bool lineBreaksReplaced_ = false;
  mutable bool tabsReplaced_ = false;
};

// One warning per column whose texts lost their line breaks or tabs.
void WarnOfReplacedBreaks(ConverterState& state, const std::vector<const DataColumn*>& columns,
                          const std::vector<ColumnTexts>& texts) {
  for (std::size_t k = 0; k < columns.size(); ++k) {
    if (texts[k].lineBreaksReplaced()) WarnOfBlankedLineBreaks(state, columns[k]->name);
    if (texts[k].tabsReplaced())
      state.Warn(Sprintf("Warning: Tabs in texts of column %s were written as blanks!\n", columns[k]->name.c_str()));
  }
}

// The name of a column in the names line, with the marks the reader understands unless /u:
// ":D" for a date column, "!" for a factor, and "$" for a text column whose every text would
// otherwise read back as a number or a date.
std::string MarkedName(const DataColumn& c, bool textsReadAsNumbers, bool marks) {
  std::string name = c.name;
  if (!marks) return name;
  if (c.displayFormat == DisplayFormat::Date) name += ":D";
  if (c.kind == ColumnKind::Factor) name += "!";
  if (IsTextKind(c.kind) && textsReadAsNumbers) name += "$";
  return name;
}

// What the writer must know of all of a column's values before its first line, gathered
// from the rows unless the reader gave it: whether a date has a time of day (the layout
// of every date), and whether every text would read back as a number ("$").
class ColumnFacts {
 public:
  ColumnFacts(const DataColumn& column, Mode mode, bool marks, bool displayFormats) {
    if (column.displayFormat == DisplayFormat::Date && !displayFormats &&
        ShowsCalendarDate(ColumnDateStyle(column).layout)) {
      if (column.IsFactor()) anyTimeOfDay_ = HasTimeOfDay(column.levelValues, kMissingValue);
      else if (column.anyTimeOfDay >= 0) anyTimeOfDay_ = column.anyTimeOfDay > 0;
      else timeOpen_ = true;
    }
    if (mode == Mode::Comma && marks && IsTextKind(column.kind)) {
      if (column.textsReadAsNumbers >= 0) textsReadAsNumbers_ = column.textsReadAsNumbers > 0;
      else numbersOpen_ = true;
    }
  }
  bool open() const { return timeOpen_ || numbersOpen_; }
  // Looks at the column's values in a block; false once nothing is left to learn.
  bool Survey(const DataColumn& column, double missing) {
    if (timeOpen_ && HasTimeOfDay(column.numbers, missing)) {
      anyTimeOfDay_ = true;
      timeOpen_ = false;
    }
    if (numbersOpen_) {
      for (std::size_t r = 0; r < column.texts.size() && textsReadAsNumbers_; ++r)
        textsReadAsNumbers_ = ReadsAsNumberOrDate(column.texts[r]);
      numbersOpen_ = textsReadAsNumbers_;
    }
    return open();
  }
  bool anyTimeOfDay() const { return anyTimeOfDay_; }
  bool textsReadAsNumbers() const { return textsReadAsNumbers_; }

 private:
  bool anyTimeOfDay_ = false, timeOpen_ = false;
  bool textsReadAsNumbers_ = true, numbersOpen_ = false;
};

std::string CreationLine(const OutputTarget& target) {
  std::filesystem::path base = target.path;
  base.replace_extension();
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[64];
  std::strftime(stamp, sizeof stamp, "%H:%M:%S %m/%d/%y", &local);
  return std::string("\"").append(Sprintf("%s.txt (Created by SheetMill: ", base.string().c_str())).append(stamp).append(")\"");
}

// What the text layouts share: the settings, each column's facts and texts, the line
// being made and the warnings at the end.
class TextBlockWriter : public BlockWriter {
 public:
  bool Finish(const DataSet& dataSet, std::int64_t rows) override {
    (void)dataSet;
    WarnOfReplacedBreaks(state_, columns_, texts_);
    return rows > 0 && sink_.ok();
  }

 protected:
  TextBlockWriter(ConverterState& state, const DataSet& dataSet, Mode mode, OutputSink& sink)
      : state_(state), sink_(sink), mode_(mode), namesLine_(!TextStateOf(state).noNamesLine),
        marks_(!state.options.plainNames), displayFormats_(state.options.fixedDecimals) {
    for (std::size_t k = 1; k < dataSet.columns.size(); ++k)
      facts_.emplace_back(*dataSet.columns[k], mode, marks_ && mode != Mode::Plain, displayFormats_);
  }

  // The columns' texts of the data set about to be written.
  void MakeTexts(const DataSet& dataSet) {
    columns_.clear();
    texts_.clear();
    for (std::size_t k = 1; k < dataSet.columns.size(); ++k) {
      columns_.push_back(dataSet.columns[k].get());
      texts_.emplace_back(dataSet, *dataSet.columns[k], mode_, displayFormats_, facts_[k - 1].anyTimeOfDay());
    }
  }

  static constexpr std::string_view kLineEnd = "\r\n";

  ConverterState& state_;
  OutputSink& sink_;
  Mode mode_;
  bool namesLine_, marks_, displayFormats_;
  std::vector<ColumnFacts> facts_;
  std::vector<const DataColumn*> columns_;
  std::vector<ColumnTexts> texts_;
  std::string line_;
};

// Aligned columns: each as wide as its longest value text plus one, under a line that names
// the file. The widths come from a survey of every row; a date column whose layout waits on
// whether any of its dates has a time of day is measured in both layouts.
class AlignedWriter final : public TextBlockWriter {
 public:
  AlignedWriter(ConverterState& state, const DataSet& dataSet, const OutputTarget& target, OutputSink& sink)
      : TextBlockWriter(state, dataSet, Mode::Plain, sink), target_(target) {
    longest_.assign(facts_.size(), {0, 0});
  }

  bool WantsSurvey() const override { return true; }
  bool Survey(const DataSet& block) override {
    for (std::size_t k = 0; k < facts_.size(); ++k) {
      const DataColumn& column = *block.columns[k + 1];
      if (facts_[k].open()) facts_[k].Survey(column, block.missingValue);
      for (const bool timeOfDay : {false, true}) {
        const ColumnTexts texts(block, column, Mode::Plain, displayFormats_, timeOfDay);
        std::size_t& longest = longest_[k][timeOfDay ? 1 : 0];
        for (std::int64_t r = 0; r < block.rowCount; ++r) longest = std::max(longest, Utf8Length(texts.Text(r)));
        if (column.displayFormat != DisplayFormat::Date) break;
      }
    }
    return true;
  }

  void Begin(const DataSet& dataSet) override {
    MakeTexts(dataSet);
    width_.clear();
    std::size_t bufferWidth = 0, position = 0;
    std::vector<std::size_t> start;
    std::vector<std::string> names;
    for (std::size_t k = 0; k < columns_.size(); ++k) {
      const DataColumn& c = *columns_[k];
      const bool timeOfDay = facts_[k].anyTimeOfDay() && c.displayFormat == DisplayFormat::Date;
      width_.push_back(longest_[k][timeOfDay ? 1 : 0] + 1);
      start.push_back(position);
      position += width_.back();
      std::string& name = names.emplace_back(c.name);
      if (marks_) {
        if (c.displayFormat == DisplayFormat::Date) name += ":D";
        if (c.kind == ColumnKind::Factor) name += "!";
      }
      bufferWidth += std::max(width_.back(), Utf8Length(c.name) + (c.kind == ColumnKind::Factor ? 2 : 1));
    }
    sink_.Write(CreationLine(target_));
    sink_.Write(kLineEnd);
    if (!namesLine_) return;
    std::string line(std::max(bufferWidth, position), ' ');
    std::size_t previousEnd = 0;
    for (std::size_t k = 0; k < columns_.size(); ++k) {
      const std::string& name = names[k];
      const std::size_t length = Utf8Length(name);
      const std::size_t earliest = k == 0 ? 0 : previousEnd + 1;
      std::size_t at;
      const std::size_t rightAligned = start[k] + width_[k] >= length + 1 ? start[k] + width_[k] - 1 - length : 0;
      if (length < width_[k] && (k == 0 || previousEnd <= start[k])) {
        at = texts_[k].LeftAligned() ? start[k] : rightAligned;
      } else {
        at = std::max(rightAligned, earliest);
      }
      at = std::max(at, earliest);
      // Names are placed by characters; the line is rebuilt from pieces to keep UTF-8 whole.
      if (line.size() < at + name.size() + 1) line.resize(at + name.size() + 1, ' ');
      line.replace(at, name.size(), name);
      previousEnd = at + name.size();
    }
    sink_.Write(line);
    sink_.Write(kLineEnd);
  }

  void Rows(const DataSet& block) override {
    for (std::int64_t r = 0; r < block.rowCount && sink_.ok(); ++r) {
      line_.clear();
      for (std::size_t k = 0; k < columns_.size(); ++k) {
        const std::string value = texts_[k].Text(r);
        const std::size_t length = Utf8Length(value);
        const std::size_t pad = width_[k] - 1 - std::min(length, width_[k] - 1);
        if (texts_[k].LeftAligned()) {
          line_ += value;
          line_.append(pad, ' ');
        } else {
          line_.append(pad, ' ');
          line_ += value;
        }
        line_.push_back(' ');
      }
      line_ += kLineEnd;
      sink_.Write(line_);
    }
  }

 private:
  OutputTarget target_;
  std::vector<std::array<std::size_t, 2>> longest_;  // without and with a time of day
  std::vector<std::size_t> width_;
};

Mode ModeOf(const OutputTarget& target) {
  if (target.type == FileType::TabText) return Mode::Tab;
  return conv::EndsWithIgnoreCase(target.path.string(), ".csv") ? Mode::Comma : Mode::Plain;
}

// Tab-separated and comma-separated lines, written a block of rows at a time.
class DelimitedWriter final : public TextBlockWriter {
 public:
  DelimitedWriter(ConverterState& state, const DataSet& dataSet, Mode mode, OutputSink& sink)
      : TextBlockWriter(state, dataSet, mode, sink) {}

  bool WantsSurvey() const override {
    return std::any_of(facts_.begin(), facts_.end(), [](const ColumnFacts& f) { return f.open(); });
  }
  bool Survey(const DataSet& block) override {
    bool open = false;
    for (std::size_t k = 0; k < facts_.size(); ++k)
      if (facts_[k].open()) open |= facts_[k].Survey(*block.columns[k + 1], block.missingValue);
    return open;
  }

  void Begin(const DataSet& dataSet) override {
    MakeTexts(dataSet);
    if (!namesLine_) return;
    std::string line;
    for (std::size_t k = 0; k < columns_.size(); ++k) {
      if (k) line.push_back(Separator());
      if (mode_ == Mode::Tab) line += columns_[k]->name;
      else line += CsvField(MarkedName(*columns_[k], facts_[k].textsReadAsNumbers(), marks_));
    }
    line += kLineEnd;
    sink_.Write(line);
  }

  void Rows(const DataSet& block) override {
    const std::int64_t rows = block.rowCount;
    const char separator = Separator();
    for (std::int64_t r = 0; r < rows && sink_.ok(); ++r) {
      line_.clear();
      for (std::size_t k = 0; k < texts_.size(); ++k) {
        if (k) line_.push_back(separator);
        texts_[k].AppendTo(line_, r);
      }
      // A blank line is no row to a reader: a row of one empty field is an empty quoted one.
      if (line_.empty()) line_ = "\"\"";
      line_ += kLineEnd;
      sink_.Write(line_);
    }
  }

 private:
  char Separator() const { return mode_ == Mode::Tab ? '\t' : ','; }
};

}  // namespace

std::unique_ptr<BlockWriter> OpenTextBlocks(ConverterState& state, const DataSet& dataSet,
                                            const OutputTarget& target, OutputSink& sink) {
  if (dataSet.ColumnCount() <= 0) return nullptr;
  const Mode mode = ModeOf(target);
  if (mode == Mode::Plain) return std::make_unique<AlignedWriter>(state, dataSet, target, sink);
  return std::make_unique<DelimitedWriter>(state, dataSet, mode, sink);
}

bool WriteDelimitedText(ConverterState& state, DataSet& dataSet, const OutputTarget& target, OutputSink& sink) {
  if (dataSet.rowCount <= 0 || dataSet.ColumnCount() <= 0) return false;
  return WriteAsOneBlock(state, OpenTextBlocks, dataSet, target, sink);
}

}  // namespace tolvar::converter

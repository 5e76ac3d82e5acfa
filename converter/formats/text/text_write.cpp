// Writing a data set as text: tab-separated (".tab"), aligned columns separated by commas
// (".csv"), or aligned columns under a line that names the file (any other ending).
#include "converter/core/cell_text.h"
#include "converter/core/state.h"
#include "converter/core/text_format.h"
#include "converter/formats/text/delimited_text.h"
#include "platform/conventions/ascii_case.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace tolvar::converter {
namespace {

enum class Mode { Tab, Comma, Plain };

// Copies a text without control characters, doubling each apostrophe.
std::string DoubleApostrophes(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  for (char c : text) {
    if (static_cast<unsigned char>(c) < 32 || c == 127) continue;
    out.push_back(c);
    if (c == '\'') out.push_back('\'');
  }
  return out;
}

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

// A text in double quotes (doubled inside), which a reader takes whole, across lines too;
// control characters other than line ends dropped.
std::string DoubleQuoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if ((static_cast<unsigned char>(c) < 32 && c != '\r' && c != '\n') || c == 127) continue;
    out.push_back(c);
    if (c == '"') out.push_back('"');
  }
  return out.append("\"");
}

// Each line break (CR LF, CR or LF) as a blank.
std::string LineBreaksAsBlanks(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out.push_back(text[i] == '\r' || text[i] == '\n' ? ' ' : text[i]);
  }
  return out;
}

class ColumnTexts {
 public:
  ColumnTexts(const DataSet& dataSet, const DataColumn& column, Mode mode, bool quote)
      : dataSet_(dataSet), column_(column), mode_(mode), quote_(quote), date_(ColumnDateStyle(column)) {}

  // Whether a text of the column had its line breaks made blanks.
  bool lineBreaksReplaced() const { return lineBreaksReplaced_; }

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
    if (IsTextKind(c.kind)) return Quoted(c.texts[i]);
    const double v = c.numbers[i];
    const double missing = dataSet_.missingValue;
    if (c.kind == ColumnKind::Factor) {
      const double code = v;
      const bool whole = code >= 1 && code == std::floor(code);
      switch (c.levelKind) {
        case LevelKind::TextLabels:
          if (whole && code <= static_cast<double>(c.labels.size()))
            return Quoted(c.labels[static_cast<std::size_t>(code) - 1]);
          return quote_ ? "''" : "";
        case LevelKind::LevelValues:
          if (code <= missing) return "*";
          if (whole && code <= static_cast<double>(c.levelValues.size()))
            return FormatNumberTextExact(c.levelValues[static_cast<std::size_t>(code) - 1], c.displayFormat, c.decimals,
                                    missing, date_);
          return {};
        case LevelKind::CodesOnly:
          return FormatNumberText(code, DisplayFormat::Fixed, 0, missing);
      }
    }
    return FormatNumberTextExact(v, c.displayFormat, c.decimals, missing, date_);
  }

  bool LeftAligned() const {
    if (column_.alignment == 1) return true;
    if (column_.alignment == 2) return false;
    return IsTextKind(column_.kind) || (column_.kind == ColumnKind::Factor && column_.levelKind == LevelKind::TextLabels);
  }

 private:
  std::string Quoted(std::string_view text) const {
    if (HasLineBreak(text)) {
      if (mode_ == Mode::Comma) return DoubleQuoted(text);
      lineBreaksReplaced_ = true;
      return LineBreaksAsBlanks(text);
    }
    // A text that begins with a double quote would be read as quoted (perhaps across lines).
    if (!quote_ && mode_ != Mode::Plain && !text.empty() && text[0] == '"') return DoubleQuoted(text);
    if (!quote_) return std::string(text);
    return std::string("'").append(DoubleApostrophes(text)).append("'");
  }

  const DataSet& dataSet_;
  const DataColumn& column_;
  Mode mode_;
  bool quote_;
  DateStyle date_;
  mutable bool lineBreaksReplaced_ = false;
};

// One warning per column whose texts lost their line breaks.
void WarnOfLineBreaks(ConverterState& state, const std::vector<const DataColumn*>& columns,
                      const std::vector<ColumnTexts>& texts) {
  for (std::size_t k = 0; k < columns.size(); ++k)
    if (texts[k].lineBreaksReplaced())
      state.Warn(Sprintf("Warning: Line breaks in texts of column %s were written as blanks!\n", columns[k]->name.c_str()));
}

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

}  // namespace

bool WriteDelimitedText(ConverterState& state, DataSet& dataSet, const OutputTarget& target, OutputSink& sink) {
  if (dataSet.rowCount <= 0 || dataSet.ColumnCount() <= 0) return false;
  const Mode mode = target.type == FileType::TabText                          ? Mode::Tab
                    : conv::EndsWithIgnoreCase(target.path.string(), ".csv") ? Mode::Comma
                                                                              : Mode::Plain;
  const bool quote = mode == Mode::Comma && state.settings.quoteTexts;
  const bool namesLine = !TextStateOf(state).noNamesLine;
  const bool marks = !state.options.plainNames;

  std::vector<const DataColumn*> columns;
  std::vector<ColumnTexts> texts;
  for (std::size_t k = 1; k < dataSet.columns.size(); ++k) {
    columns.push_back(dataSet.columns[k].get());
    texts.emplace_back(dataSet, *dataSet.columns[k], mode, quote);
  }
  const std::int64_t rows = dataSet.rowCount;
  const std::string_view lineEnd = "\r\n";

  if (mode == Mode::Tab) {
    if (namesLine) {
      std::string line;
      for (std::size_t k = 0; k < columns.size(); ++k) {
        if (k) line.push_back('\t');
        line += columns[k]->name;
      }
      sink.Write(line);
      sink.Write(lineEnd);
    }
    for (std::int64_t r = 0; r < rows && sink.ok(); ++r) {
      for (std::size_t k = 0; k < columns.size(); ++k) {
        if (k) sink.Put('\t');
        sink.Write(texts[k].Text(r));
      }
      sink.Write(lineEnd);
    }
    WarnOfLineBreaks(state, columns, texts);
    return sink.ok();
  }

  // Aligned modes: each column is as wide as its longest value text plus one.
  // The value texts are made once: kept from the width pass for the lines.
  std::vector<std::size_t> width(columns.size()), start(columns.size());
  std::vector<std::string> names(columns.size());
  std::vector<TextValues> made(columns.size());
  std::size_t bufferWidth = 0, position = 0;
  for (std::size_t k = 0; k < columns.size(); ++k) {
    std::size_t longest = 0;
    made[k] = TextValues(static_cast<std::size_t>(rows));
    made[k].Reserve(static_cast<std::size_t>(rows) * 8);
    for (std::int64_t r = 0; r < rows; ++r) {
      const std::string text = texts[k].Text(r);
      longest = std::max(longest, Utf8Length(text));
      made[k].Set(static_cast<std::size_t>(r), text);
    }
    width[k] = longest + 1;
    start[k] = position;
    position += width[k];
    const DataColumn& c = *columns[k];
    std::string name = c.name;
    if (marks) {
      if (c.displayFormat == DisplayFormat::Date) name += ":D";
      if (c.kind == ColumnKind::Factor) name += "!";
    }
    names[k] = name;
    bufferWidth += std::max(width[k], Utf8Length(c.name) + (c.kind == ColumnKind::Factor ? 2 : 1));
  }

  if (mode == Mode::Plain) {
    sink.Write(CreationLine(target));
    sink.Write(lineEnd);
  }
  if (namesLine) {
    std::string line(std::max(bufferWidth, position), ' ');
    std::size_t previousEnd = 0;
    std::size_t lastEnd = 0;
    for (std::size_t k = 0; k < columns.size(); ++k) {
      const std::string& name = names[k];
      const std::size_t length = Utf8Length(name);
      const std::size_t earliest = k == 0 ? 0 : previousEnd + 1;
      std::size_t at;
      const std::size_t rightAligned = start[k] + width[k] >= length + 1 ? start[k] + width[k] - 1 - length : 0;
      if (length < width[k] && (k == 0 || previousEnd <= start[k])) {
        at = texts[k].LeftAligned() ? start[k] : rightAligned;
      } else {
        at = std::max(rightAligned, earliest);
      }
      at = std::max(at, earliest);
      // Names are placed by characters; the line is rebuilt from pieces to keep UTF-8 whole.
      if (line.size() < at + name.size() + 1) line.resize(at + name.size() + 1, ' ');
      line.replace(at, name.size(), name);
      previousEnd = at + name.size();
      if (mode == Mode::Comma) line[previousEnd] = ',';
      lastEnd = previousEnd;
    }
    if (mode == Mode::Comma) line.resize(lastEnd);
    sink.Write(line);
    sink.Write(lineEnd);
  }
  std::string line;
  for (std::int64_t r = 0; r < rows && sink.ok(); ++r) {
    line.clear();
    for (std::size_t k = 0; k < columns.size(); ++k) {
      const std::string_view value = made[k][static_cast<std::size_t>(r)];
      const std::size_t length = Utf8Length(value);
      const std::size_t pad = width[k] - 1 - std::min(length, width[k] - 1);
      if (texts[k].LeftAligned()) {
        line += value;
        line.append(pad, ' ');
      } else {
        line.append(pad, ' ');
        line += value;
      }
      line.push_back(mode == Mode::Comma ? ',' : ' ');
    }
    if (mode == Mode::Comma && !line.empty()) line.pop_back();
    line += lineEnd;
    sink.Write(line);
  }
  WarnOfLineBreaks(state, columns, texts);
  return sink.ok();
}

}  // namespace tolvar::converter

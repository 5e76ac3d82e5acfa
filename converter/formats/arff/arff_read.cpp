// Reading an ARFF file: comments before the header become notes, "@RELATION" names the
// data set, each "@ATTRIBUTE" makes a column (numbers, texts, nominal values as a factor,
// dates), and each line after "@DATA" is a row, dense or sparse. Quoted names and values
// may hold blanks, commas and backslash escapes (\n, \t, \' and the others liac-arff writes).
#include "converter/core/cell_text.h"
#include "converter/core/number_text.h"
#include "converter/core/row_stream.h"
#include "converter/core/state.h"
#include "converter/formats/arff/arff_format.h"
#include "converter/formats/arff/arff_tokens.h"
#include "platform/conventions/ascii_case.h"
#include "platform/conventions/codepage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tolvar::converter {
namespace {

using arff::Token;

enum class AttributeType { Number, Text, Nominal, Date };

struct Attribute {
  std::string name;
  AttributeType type = AttributeType::Number;
  std::vector<std::string> labels;
  std::int32_t layout = 34;
};

// The file's lines, one at a time: line feeds, carriage returns and zero bytes end a line,
// other control characters become blanks, trailing blanks are dropped. The bytes are UTF-8
// or Windows-1252 by the rule of the program's text files (`conv::TextFileToUtf8`), decided
// over the whole file first; the lines are UTF-8.
class ArffLines {
 public:
  explicit ArffLines(const ByteSource& input) : input_(input), text_(input.text()) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    const bool marked = text_.starts_with(kByteOrderMark);
    const std::string_view body = marked ? text_.substr(kByteOrderMark.size()) : text_;
    bool multibyte = false;
    const bool valid = IsUtf8(body, multibyte);
    utf8_ = valid && (marked || multibyte);
    if (utf8_ && marked) at_ = kByteOrderMark.size();
    // Plain ASCII is the same in Windows-1252 and UTF-8.
    copied_ = utf8_ || (valid && !multibyte && !marked);
  }

  // The next line; false at the end of the file.
  bool Next(std::string& line) {
    if (at_ >= text_.size()) return false;
    const char* begin = text_.data() + at_;
    const char* end = text_.data() + text_.size();
    const char* stop = end;
    // A window at a time, so that a file without one of the endings is not searched whole
    // for each line.
    constexpr std::size_t kWindow = 4096;
    for (const char* window = begin; window < end && stop == end; window += kWindow) {
      const char* windowEnd = window + std::min(kWindow, static_cast<std::size_t>(end - window));
      for (const char ending : {'\n', '\r', '\0'})
        if (const void* found = std::memchr(window, ending, static_cast<std::size_t>(windowEnd - window)))
          stop = windowEnd = static_cast<const char*>(found);
    }
    std::string_view raw(begin, static_cast<std::size_t>(stop - begin));
    at_ += raw.size();
    if (at_ < text_.size()) {
      ++at_;
      if (*stop == '\r' && at_ < text_.size() && text_[at_] == '\n') ++at_;
    }
    while (!raw.empty() && (raw.back() == ' ' || static_cast<unsigned char>(raw.back()) < 32)) raw.remove_suffix(1);
    if (copied_) line.assign(raw);
    else line = conv::Cp1252ToUtf8(raw);
    for (char& c : line)
      if (static_cast<unsigned char>(c) < 32) c = ' ';
    return true;
  }

  // The memory of the bytes read so far may be taken back.
  void ReleaseRead() const { input_.Release(at_); }

 private:
  // `conv::IsValidUtf8` over the whole text, a piece at a time, each piece's memory given
  // back once read. Pieces end before a byte that starts a character, so that no character
  // is cut.
  bool IsUtf8(std::string_view body, bool& multibyte) const {
    constexpr std::size_t kPiece = std::size_t{16} << 20;
    const std::size_t offset = text_.size() - body.size();
    for (std::size_t at = 0; at < body.size();) {
      std::size_t end = std::min(body.size(), at + kPiece);
      while (end < body.size() && end > at && (static_cast<unsigned char>(body[end]) & 0xC0) == 0x80) --end;
      if (end == at) end = std::min(body.size(), at + kPiece);
      const std::string_view piece = body.substr(at, end - at);
      bool any = false;
      const bool valid = conv::IsValidUtf8(piece, &any);
      input_.Release(offset + end);
      if (!valid) return false;
      multibyte = multibyte || any;
      at = end;
    }
    return true;
  }

  const ByteSource& input_;
  std::string_view text_;
  std::size_t at_ = 0;
  bool utf8_ = false;
  bool copied_ = false;  // the lines need no conversion
};

bool IsKeyword(std::string_view line, std::string_view keyword) {
  return conv::StartsWithIgnoreCase(line, keyword) && line.size() > keyword.size() && line[keyword.size()] == ' ';
}

std::string_view SkipBlanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  return s;
}

// A name: quoted (to the closing quote) or up to the next blank; the rest after it.
std::string NameOf(std::string_view& rest) {
  rest = SkipBlanks(rest);
  Token token = arff::NextToken(rest, " ");
  return TrimSpaces(Utf8Prefix(token.text, kMaxNameLength), kMaxNameLength);
}

std::optional<Attribute> ParseAttribute(std::string_view line) {
  std::string_view rest = line.substr(std::string_view("@ATTRIBUTE").size());
  Attribute a;
  a.name = NameOf(rest);
  rest = SkipBlanks(rest);
  if (rest.empty()) return std::nullopt;
  switch (conv::AsciiUpper(rest.front())) {
    case 'N': case 'R': case 'I': a.type = AttributeType::Number; break;
    case '{': {
      a.type = AttributeType::Nominal;
      std::string_view list = rest.substr(1, rest.rfind('}') == std::string_view::npos ? std::string_view::npos : rest.rfind('}') - 1);
      while (!SkipBlanks(list).empty()) {
        list = SkipBlanks(list);
        const Token value = arff::NextToken(list, ",");
        const std::string text = value.quoted ? value.text : TrimSpaces(value.text, value.text.size());
        a.labels.emplace_back(Utf8Prefix(text, kMaxLabelLength));
      }
      break;
    }
    case 'D': {
      a.type = AttributeType::Date;
      const std::size_t blank = rest.find(' ');
      std::string_view format = blank == std::string_view::npos ? std::string_view() : SkipBlanks(rest.substr(blank));
      if (!format.empty() && (format.front() == '"' || format.front() == '\'')) {
        const std::size_t close = format.find(format.front(), 1);
        format = format.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1);
      }
      a.layout = arff::DateLayoutForFormat(format);
      break;
    }
    default: a.type = AttributeType::Text; break;
  }
  return a;
}

class ArffReader {
 public:
  explicit ArffReader(ConverterState& state) : state_(state) {}

  // Reads the file; with a sink, hands the rows on in blocks of `state.blockRows`.
  ReadResult Read(const ByteSource& input, RowSink* sink) {
    ArffLines lines(input);
    std::string line;
    std::string relation;
    bool header = false;
    while (lines.Next(line)) {
      if (!header && !line.empty() && line.front() == '%') {
        if (line.size() > 1) notes_.push_back(line.substr(1));
        continue;
      }
      if (!line.empty() && line.front() == '@') header = true;
      if (IsKeyword(line, "@RELATION")) {
        std::string_view rest = SkipBlanks(std::string_view(line).substr(9));
        relation = rest.empty() || (rest.front() != '"' && rest.front() != '\'')
                       ? TrimSpaces(Utf8Prefix(rest, kMaxNameLength), kMaxNameLength)
                       : NameOf(rest);
      } else if (IsKeyword(line, "@ATTRIBUTE")) {
        if (static_cast<std::int64_t>(attributes_.size()) >= state_.columnLimit) continue;
        if (auto a = ParseAttribute(line)) attributes_.push_back(std::move(*a));
      } else if (conv::StartsWithIgnoreCase(line, "@DATA")) {
        break;
      }
    }
    // The whole read takes every row as one block.
    const std::size_t blockRows =
        sink != nullptr ? static_cast<std::size_t>(std::max(state_.blockRows, 1)) : SIZE_MAX;
    std::vector<std::string> rows;
    NextRows(lines, rows, blockRows);
    lines.ReleaseRead();
    if (attributes_.empty())
      return ReadError{ExitCode::ReadFailed, "No valid data found in WEKA ARFF file!\n"};
    if (rows.empty() || rows.size() > INT32_MAX) return ReadError{ExitCode::ReadFailed, ""};
    DataSet& ds = state_.NewCurrentDataSet();
    ds.keepsEmptyRows = true;
    ds.name = relation;
    for (const std::string& note : notes_) AppendDataSetNote(ds, note);
    ds.rowCount = static_cast<std::int32_t>(rows.size());
    if (!CreateRowIndex(ds)) return ReadError{ExitCode::ReadFailed, "No valid data found in WEKA ARFF file!\n"};
    MakeColumns(ds);
    if (sink != nullptr) {
      StartBlock(ds, 0, 0);
      if (!sink->Begin(ds)) return std::nullopt;
    }
    std::int64_t firstRow = 0;
    while (!rows.empty()) {
      if (firstRow + static_cast<std::int64_t>(rows.size()) > INT32_MAX) return ReadError{ExitCode::ReadFailed, ""};
      if (sink != nullptr) StartBlock(ds, static_cast<std::int32_t>(rows.size()), firstRow);
      for (std::size_t r = 0; r < rows.size(); ++r) ReadRow(rows[r], r);
      if (sink == nullptr) break;
      if (!sink->Rows(ds)) return std::nullopt;
      firstRow += static_cast<std::int64_t>(rows.size());
      lines.ReleaseRead();
      NextRows(lines, rows, blockRows);
    }
    for (std::size_t k = 0; k < columns_.size(); ++k) {
      cuts_[k].Warn(state_, columns_[k]->name);
      ranges_[k].Warn(state_, columns_[k]->name);
      undeclared_[k].Warn(state_, columns_[k]->name, "not among its declared values");
      notDates_[k].Warn(state_, columns_[k]->name, "not days of the calendar in its date format");
      outsideLayout_[k].Warn(state_, columns_[k]->name,
                             std::string("not in its date format ") + arff::DateLayoutName(columns_[k]->dateLayout),
                             "day/month/year or as day numbers");
      ComputeColumnWidth(*columns_[k]);
      MarkColumnChanged(*columns_[k], false);
    }
    return std::nullopt;
  }

 private:
  // The next rows of the data, at most `most`: lines that are not empty or comments.
  static void NextRows(ArffLines& lines, std::vector<std::string>& rows, std::size_t most) {
    rows.clear();
    std::string line;
    while (rows.size() < most && lines.Next(line))
      if (!line.empty() && line.front() != '%') rows.push_back(std::move(line));
  }

  void MakeColumns(DataSet& ds) {
    for (const Attribute& a : attributes_) {
      std::string name = a.name;
      state_.MakeValid(name);
      const ColumnKind kind = a.type == AttributeType::Text      ? ColumnKind::Text
                              : a.type == AttributeType::Nominal ? ColumnKind::Factor
                                                                 : ColumnKind::Variate;
      DataColumn* column = NewColumnWithValues(ds, kind, name, ds.rowCount);
      if (column == nullptr) break;
      if (a.type == AttributeType::Nominal && !a.labels.empty()) {
        column->labels = a.labels;
        column->levelCount = static_cast<std::int32_t>(a.labels.size());
        column->levelKind = LevelKind::TextLabels;
        column->displayFormat = DisplayFormat::General;
      } else if (a.type == AttributeType::Date) {
        column->displayFormat = DisplayFormat::Date;
        column->dateBase = 0;
        column->dateLayout = a.layout;
      }
      columns_.push_back(column);
    }
    ranges_.resize(columns_.size());
    cuts_.resize(columns_.size());
    undeclared_.resize(columns_.size());
    notDates_.resize(columns_.size());
    outsideLayout_.resize(columns_.size());
  }

  void ReadRow(std::string_view line, std::size_t row) {
    if (line.front() != '{') {
      for (std::size_t k = 0; k < columns_.size() && !line.empty(); ++k) Store(k, row, arff::NextToken(line, ","));
      return;
    }
    for (DataColumn* column : columns_) {
      if (column->IsFactor()) column->numbers[row] = 1;
      else if (IsTextKind(column->kind)) column->texts.Set(row, " ");
      else column->numbers[row] = 0;
    }
    line.remove_prefix(1);
    while (true) {
      line = SkipBlanks(line);
      const LeadingNumber index = ReadLeadingNumber(line);
      if (!index.found || index.value < 0 || index.value >= static_cast<double>(columns_.size()) ||
          index.value != std::floor(index.value))
        return;
      line.remove_prefix(index.end);
      line = SkipBlanks(line);
      Store(static_cast<std::size_t>(index.value), row, arff::NextToken(line, ",}"));
    }
  }

  void Store(std::size_t k, std::size_t row, const Token& value) {
    DataColumn& column = *columns_[k];
    const bool missing = !value.quoted && !value.text.empty() && value.text.front() == '?';
    if (column.IsFactor()) {
      const std::string text = value.quoted ? value.text : TrimSpaces(value.text, value.text.size());
      double code = column.dataSet->missingValue;
      if (!missing) {
        for (std::size_t i = 0; i < column.labels.size(); ++i)
          if (column.labels[i] == Utf8Prefix(text, kMaxLabelLength)) {
            code = static_cast<double>(i + 1);
            break;
          }
        if (code == column.dataSet->missingValue && !text.empty()) undeclared_[k].Note(text);
      }
      column.numbers[row] = code;
    } else if (IsTextKind(column.kind)) {
      if (missing && value.text == "?") return column.texts.Set(row, "");
      std::string_view text = cuts_[k].Keep(value.text);
      if (state_.settings.trimTexts) return column.texts.Set(row, TrimSpaces(text, kMaxTextLength));
      while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
      column.texts.Set(row, text);
    } else {
      const double missingValue = column.dataSet->missingValue;
      double v = missingValue;
      if (missing) {
      } else if (column.displayFormat == DisplayFormat::Date) {
        const arff::ParsedDate day =
            arff::ParseDateText(value.text, 0, column.dateLayout, missingValue, state_.settings);
        if (!day.value) notDates_[k].Note(value.text);
        else if (*day.value > missingValue) v = ranges_[k].Keep(*day.value);
        if (day.outsideLayout) outsideLayout_[k].Note(value.text);
      } else if (const LeadingNumber n = ReadLeadingNumber(value.text); n.found) {
        v = ranges_[k].Keep(n);
      }
      column.numbers[row] = v;
    }
  }

  ConverterState& state_;
  std::vector<std::string> notes_;
  std::vector<Attribute> attributes_;
  std::vector<DataColumn*> columns_;
  std::vector<RangeChanges> ranges_;         // of each column
  std::vector<TextCuts> cuts_;               // of each column
  std::vector<UnreadValues> undeclared_;     // of each factor: values its "@ATTRIBUTE" line does not list
  std::vector<UnreadValues> notDates_;       // of each date column
  std::vector<UnreadValues> outsideLayout_;  // of each date column: read, but not in its layout
};

}  // namespace

ReadResult ReadArffFile(ConverterState& state, const ByteSource& input) {
  return ArffReader(state).Read(input, nullptr);
}

ReadResult StreamArffFile(ConverterState& state, const ByteSource& input, RowSink& sink) {
  return ArffReader(state).Read(input, &sink);
}

}  // namespace tolvar::converter

/*
 * Turns a grid into the table file's text and back, and into tab- or comma-separated text. Writing
 * builds the whole text in memory, one Line per record, before anything goes to disk. Reading
 * passes over the bytes twice: Lines first finds the end record, then each line becomes a Record
 * whose fields are checked as they are taken and put into a new grid. Writer and reader share the
 * field order and the escapes, so a change to one side needs the same change to the other. An
 * error in reading is thrown, which discards the unfinished grid.
 */
#include "frontend/tables/window/model/table_file.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/conventions/ascii_case.h"
#include "platform/conventions/atomic_file.h"

namespace tolvar::tables::window {
namespace {

// Both are written as the first line and compared exactly on reading, so a file with any other
// version text is refused.
constexpr std::string_view kMagic = "Tolvar table file";
constexpr std::string_view kVersion = "1";

// ---- writing ----

std::string Escape(std::string_view text) {
  // These four characters become two-character escapes, so no raw tab or line break is left inside
  // a field. The backslash is one of them because a text holding a backslash and a "t" would
  // otherwise come back as a tab.
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out;
}

std::string Number(double value) {
  char buffer[64];
  // Gives the shortest text that reads back as the same double, whatever the locale: 8.25 becomes
  // "8.25", with a point and never a comma. The buffer is ample for that form, so the result's
  // error code is not looked at.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// An unset value becomes an empty field, which keeps it apart from a set false or zero, written as
// "0". Floating-point values go through Number, since std::to_string would cut them to six
// decimals.
template <class T>
std::string Optional(const std::optional<T>& value) {
  if (!value) return {};
  if constexpr (std::is_same_v<T, bool>) return *value ? "1" : "0";
  else if constexpr (std::is_enum_v<T>) return std::to_string(static_cast<int>(*value));
  else if constexpr (std::is_floating_point_v<T>) return Number(*value);
  else return std::to_string(*value);
}

// One record being written: the constructor puts the tag, each << adds a tab and a field, and the
// destructor ends the line. Used as a temporary, it ends its record with the statement; a named
// Line would hold back the line end until its scope closes.
class Line {
 public:
  explicit Line(std::string& out, std::string_view tag) : out_(out) { out_ += tag; }
  ~Line() { out_ += "\r\n"; }
  Line& operator<<(std::string_view field) {
    out_ += '\t';
    out_ += Escape(field);
    return *this;
  }
  Line& operator<<(std::int64_t value) { return *this << std::string_view(std::to_string(value)); }
  Line& operator<<(std::int32_t value) { return *this << static_cast<std::int64_t>(value); }
  // The string_view is needed: a bare "1" is a char pointer, which converts to bool before
  // string_view, so this operator would call itself without end.
  Line& operator<<(bool value) { return *this << std::string_view(value ? "1" : "0"); }

 private:
  std::string& out_;
};

// ---- reading ----

std::string Unescape(std::string_view field, std::int64_t lineNumber) {
  std::string out;
  out.reserve(field.size());
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] != '\\') {
      out += field[i];
      continue;
    }
    // The index moves to the character after the backslash here, so the loop then goes on behind
    // the whole escape.
    if (++i == field.size()) throw TableFileError("Line " + std::to_string(lineNumber) + " ends in the middle of an escape.");
    switch (field[i]) {
      case '\\': out += '\\'; break;
      case 't': out += '\t'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      default: throw TableFileError("Line " + std::to_string(lineNumber) + " holds an unknown escape.");
    }
  }
  return out;
}

// One line split at its raw tabs and only then unescaped, so an escaped tab stays within its
// field. Field 0 is the tag and exists even for an empty line; a tab at the end of the line gives
// an empty last field. "size", tab, "2" makes two fields.
class Record {
 public:
  Record(std::string_view line, std::int64_t number) : number_(number) {
    std::size_t start = 0;
    for (;;) {
      const std::size_t tab = line.find('\t', start);
      fields_.push_back(Unescape(line.substr(start, tab == std::string_view::npos ? tab : tab - start), number));
      if (tab == std::string_view::npos) break;
      start = tab + 1;
    }
  }
  const std::string& Tag() const { return fields_.front(); }
  std::size_t Size() const { return fields_.size(); }
  // `fields` counts the tag, while the message leaves it out. Call this before taking fields by
  // number: an index past the end throws std::out_of_range, not a TableFileError.
  void Expect(std::size_t fields) const {
    if (fields_.size() != fields) Fail("has " + std::to_string(fields_.size() - 1) + " fields, not " + std::to_string(fields - 1));
  }
  const std::string& Text(std::size_t i) const { return fields_.at(i); }
  // The whole field must be digits with at most a leading minus, so "", "+1", "1 " and a number
  // too large for 64 bits fail. Both limits are allowed values; a `high` below `low`, as cols - 1
  // is in a grid without columns, refuses every number.
  std::int64_t Whole(std::size_t i, std::int64_t low, std::int64_t high) const {
    const std::string& f = fields_.at(i);
    std::int64_t value = 0;
    const auto result = std::from_chars(f.data(), f.data() + f.size(), value);
    if (result.ec != std::errc() || result.ptr != f.data() + f.size()) Fail("field " + std::to_string(i) + " is no whole number");
    if (value < low || value > high) Fail("field " + std::to_string(i) + " is out of range");
    return value;
  }
  double Real(std::size_t i, double low, double high) const {
    const std::string& f = fields_.at(i);
    double value = 0;
    const auto result = std::from_chars(f.data(), f.data() + f.size(), value);
    if (result.ec != std::errc() || result.ptr != f.data() + f.size()) Fail("field " + std::to_string(i) + " is no number");
    // Written as a negated test so that "nan", which from_chars accepts, fails as well: it
    // compares false with both limits.
    if (!(value >= low && value <= high)) Fail("field " + std::to_string(i) + " is out of range");
    return value;
  }
  bool Flag(std::size_t i) const { return Whole(i, 0, 1) == 1; }
  template <class T>
  std::optional<T> OptionalWhole(std::size_t i, std::int64_t low, std::int64_t high) const {
    if (fields_.at(i).empty()) return std::nullopt;
    return static_cast<T>(Whole(i, low, high));
  }
  std::optional<double> OptionalReal(std::size_t i, double low, double high) const {
    if (fields_.at(i).empty()) return std::nullopt;
    return Real(i, low, high);
  }
  [[noreturn]] void Fail(const std::string& why) const {
    throw TableFileError("Line " + std::to_string(number_) + " of the table file " + why + ".");
  }

 private:
  std::int64_t number_;
  std::vector<std::string> fields_;
};

// The lines of a file one at a time, numbered from 1, each without its "\n" or "\r\n".
class Lines {
 public:
  // Holds a view, so the bytes must outlive this object and the lines it hands out. A last line
  // without a line break still counts, and a line break at the very end starts no further line.
  explicit Lines(std::string_view bytes) : bytes_(bytes) {}
  bool Next(std::string_view& line) {
    if (start_ >= bytes_.size()) return false;
    const std::size_t end = bytes_.find('\n', start_);
    line = bytes_.substr(start_, end == std::string_view::npos ? end : end - start_);
    start_ = end == std::string_view::npos ? bytes_.size() : end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++number_;
    return true;
  }
  std::int64_t Number() const { return number_; }

 private:
  std::string_view bytes_;
  std::size_t start_ = 0;
  std::int64_t number_ = 0;
};

constexpr std::int64_t kMaxTwips = 1'000'000;
constexpr std::int64_t kMaxColour = 0xFFFFFF;

}  // namespace

TableFileKind TableFileKindFor(const std::filesystem::path& file) {
  // Only the part from the last dot counts: "a.rtf.csv" is comma-separated. A name that is just
  // ".rtf" has no extension and so means a table file.
  const std::string extension = conv::AsciiLower(file.extension().string());
  if (extension == ".rtf") return TableFileKind::RichText;
  if (extension == ".htm" || extension == ".html") return TableFileKind::WebPage;
  if (extension == ".txt") return TableFileKind::TabText;
  if (extension == ".csv") return TableFileKind::CsvText;
  return TableFileKind::TableFile;
}

std::string TableFileText(const grid::GridModel& grid) {
  // The reader needs the first three records in this order and "end" as the last; the records
  // between are told apart by their tags.
  std::string out;
  { Line(out, kMagic) << kVersion; }
  { Line(out, "size") << grid.Rows() << grid.Cols() << grid.FixedRows() << grid.FixedCols(); }
  {
    Line(out, "grid") << std::string_view(Number(grid.FontSize())) << grid.FontName()
                      << static_cast<std::int64_t>(grid.MergeCells()) << grid.AllowSelection()
                      << static_cast<std::int64_t>(grid.HighLightMode());
  }
  for (std::int32_t c = 0; c < grid.Cols(); ++c) {
    Line(out, "col") << c << grid.ColWidth(c) << static_cast<std::int64_t>(grid.ColAlignment(c)) << grid.ColHidden(c)
                     << grid.MergeCol(c) << grid.ColFormat(c) << grid.ColData(c);
  }
  for (std::int32_t r = 0; r < grid.Rows(); ++r) {
    Line(out, "row") << r << grid.RowHeight(r) << grid.RowHidden(r) << grid.MergeRow(r) << grid.RowData(r);
  }
  const grid::CellStyle none;
  for (std::int32_t r = 0; r < grid.Rows(); ++r) {
    for (std::int32_t c = 0; c < grid.Cols(); ++c) {
      const std::string text = grid.TextMatrix(r, c);
      const std::string_view data = grid.CellDataView(r, c);
      if (!text.empty() || !data.empty()) Line(out, "cell") << r << c << text << data;
      const grid::CellStyle& s = grid.Style(r, c);
      // A style equal to a default one gets no record; the reader leaves such a cell's style
      // alone.
      if (s == none) continue;
      Line(out, "style") << r << c << Optional(s.textStyle) << Optional(s.alignment) << Optional(s.backColor)
                         << Optional(s.foreColor) << Optional(s.floodColor) << Optional(s.floodPercent)
                         << Optional(s.fontSize) << Optional(s.bold) << Optional(s.italic) << Optional(s.underline)
                         << Optional(s.strikethru) << s.fontName;
    }
  }
  { Line(out, "end"); }
  return out;
}

std::unique_ptr<grid::GridModel> ReadTableFileText(std::string_view bytes) {
  // First the frame of the file (its first line, its end, nothing after it) without keeping any
  // line, then one record at a time: a file asking for a large grid costs that grid, not a
  // copy of every line.
  Lines scan(bytes);
  std::string_view line;
  if (!scan.Next(line)) throw TableFileError("This is not a table file.");
  const Record magic(line, scan.Number());
  if (magic.Tag() != kMagic) throw TableFileError("This is not a table file.");
  if (magic.Size() != 2 || magic.Text(1) != kVersion)
    throw TableFileError("The table file was written by a later version of the program.");
  std::int64_t endLine = 0;
  // The first line that is exactly "end" closes the file; after it only blank lines may follow. A
  // cell text "end" cannot be taken for it, as it stands behind its record's tag and its line
  // breaks are escaped.
  while (scan.Next(line)) {
    if (endLine == 0) {
      if (line == "end") endLine = scan.Number();
    } else if (!line.empty()) {
      throw TableFileError("The table file goes on after its end (line " + std::to_string(scan.Number()) + ").");
    }
  }
  if (endLine == 0) throw TableFileError("The table file is incomplete: its end is missing.");

  Lines lines(bytes);
  lines.Next(line);
  const auto next = [&] {
    lines.Next(line);
    return Record(line, lines.Number());
  };
  if (endLine < 4) throw TableFileError("The table file has no sizes.");
  const Record size = next();
  const Record settings = next();
  if (size.Tag() != "size" || settings.Tag() != "grid") throw TableFileError("The table file has no sizes.");

  size.Expect(5);
  const auto rows = static_cast<std::int32_t>(size.Whole(1, 0, grid::GridModel::kMaxRows));
  const auto cols = static_cast<std::int32_t>(size.Whole(2, 0, grid::GridModel::kMaxCols));
  // Checked before the grid is made, and in 64 bits so that the product cannot overflow. Without
  // columns each row counts as one cell, which keeps the row count limited too.
  if (static_cast<std::int64_t>(rows) * std::max(cols, std::int32_t{1}) > kMaxTableFileCells) size.Fail("asks for more cells than a table may have");
  const auto fixedRows = static_cast<std::int32_t>(size.Whole(3, 0, rows));
  const auto fixedCols = static_cast<std::int32_t>(size.Whole(4, 0, cols));

  auto grid = std::make_unique<grid::GridModel>(rows, cols, fixedRows, fixedCols);
  grid->SetRedraw(false);
  settings.Expect(6);
  grid->SetFontSize(settings.Real(1, 1, 400));
  grid->SetFontName(settings.Text(2));
  grid->SetMergeCells(static_cast<grid::MergeMode>(settings.Whole(3, 0, 5)));
  grid->SetAllowSelection(settings.Flag(4));
  grid->SetHighLight(static_cast<grid::HighLight>(settings.Whole(5, 0, 2)));

  while (lines.Number() + 1 < endLine) {
    const Record r = next();
    const std::string& tag = r.Tag();
    if (tag == "col") {
      r.Expect(8);
      const auto c = static_cast<std::int32_t>(r.Whole(1, 0, cols - 1));
      grid->SetColWidth(c, static_cast<std::int32_t>(r.Whole(2, -1, kMaxTwips)));
      // The range is checked before the cast, so only 0 to 9 reach the enum. The writer checks no
      // ranges: a value beyond the limits here would be saved but refused on loading.
      grid->SetColAlignment(c, static_cast<grid::Alignment>(r.Whole(3, 0, 9)));
      grid->SetColHidden(c, r.Flag(4));
      grid->SetMergeCol(c, r.Flag(5));
      grid->SetColFormat(c, r.Text(6));
      grid->SetColData(c, r.Text(7));
    } else if (tag == "row") {
      r.Expect(6);
      const auto row = static_cast<std::int32_t>(r.Whole(1, 0, rows - 1));
      grid->SetRowHeight(row, static_cast<std::int32_t>(r.Whole(2, -1, kMaxTwips)));
      grid->SetRowHidden(row, r.Flag(3));
      grid->SetMergeRow(row, r.Flag(4));
      grid->SetRowData(row, r.Text(5));
    } else if (tag == "cell") {
      r.Expect(5);
      const auto row = static_cast<std::int32_t>(r.Whole(1, 0, rows - 1));
      const auto c = static_cast<std::int32_t>(r.Whole(2, 0, cols - 1));
      grid->SetTextMatrix(row, c, r.Text(3));
      if (!r.Text(4).empty()) grid->SetCellData(row, c, r.Text(4));
    } else if (tag == "style") {
      // The tag, the row, the column and twelve style fields, in the order TableFileText writes
      // them.
      r.Expect(15);
      const auto row = static_cast<std::int32_t>(r.Whole(1, 0, rows - 1));
      const auto c = static_cast<std::int32_t>(r.Whole(2, 0, cols - 1));
      grid::CellStyle s;
      s.textStyle = r.OptionalWhole<int>(3, 0, 4);
      s.alignment = r.OptionalWhole<grid::Alignment>(4, 0, 9);
      s.backColor = r.OptionalWhole<grid::Colorref>(5, 0, kMaxColour);
      s.foreColor = r.OptionalWhole<grid::Colorref>(6, 0, kMaxColour);
      s.floodColor = r.OptionalWhole<grid::Colorref>(7, 0, kMaxColour);
      s.floodPercent = r.OptionalReal(8, -100, 100);
      s.fontSize = r.OptionalReal(9, 1, 400);
      s.bold = r.OptionalWhole<bool>(10, 0, 1);
      s.italic = r.OptionalWhole<bool>(11, 0, 1);
      s.underline = r.OptionalWhole<bool>(12, 0, 1);
      s.strikethru = r.OptionalWhole<bool>(13, 0, 1);
      s.fontName = r.Text(14);
      grid->SetStyle(row, c, s);
    } else {
      r.Fail("is no record of a table file");
    }
  }
  // A grid without rows or columns has no cell to put the cursor on.
  if (rows > 0 && cols > 0) {
    // The first cell past the fixed ones, or index 0 where they fill the grid: with 3 rows, all
    // fixed, the cursor goes to row 0.
    const std::int32_t row = fixedRows < rows ? fixedRows : 0, col = fixedCols < cols ? fixedCols : 0;
    grid->Select(row, col, row, col);
  }
  grid->SetRedraw(true);
  return grid;
}

void SaveTableFile(const grid::GridModel& grid, const std::filesystem::path& file) {
  conv::WriteFileAtomically(file, TableFileText(grid));
}

std::unique_ptr<grid::GridModel> LoadTableFile(const std::filesystem::path& file) {
  // Binary mode hands over the bytes unchanged; Lines takes off the "\r\n" itself.
  std::ifstream in(file, std::ios::binary);
  if (!in) throw TableFileError("The file " + file.string() + " cannot be opened.");
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) throw TableFileError("The file " + file.string() + " cannot be read.");
  return ReadTableFileText(bytes);
}

namespace {

// Every cell of a merged range gives its text, as the grid shows it over the range.
std::string DelimitedText(const grid::GridModel& grid, const grid::CellRange& block, char separator) {
  // The block includes both its ends, and one that ends before it starts gives an empty text. The
  // separator goes before each shown column but the first, so a hidden column leaves no stray one.
  // A shown row whose columns are all hidden still gives an empty line.
  std::string out;
  for (std::int32_t r = block.row1; r <= block.row2; ++r) {
    if (grid.RowHidden(r)) continue;
    bool first = true;
    for (std::int32_t c = block.col1; c <= block.col2; ++c) {
      if (grid.ColHidden(c)) continue;
      if (!first) out += separator;
      first = false;
      std::string text = grid.DisplayedText(r, c);
      if (separator == '\t') {
        for (char& ch : text) {
          // Each character is replaced on its own, so a "\r\n" inside a text becomes two blanks.
          if (ch == '\t' || ch == '\r' || ch == '\n') ch = ' ';
        }
        out += text;
      } else if (text.find_first_of(",\"\r\n") != std::string::npos) {
        out += '"';
        for (char ch : text) {
          // A quote inside a quoted field is doubled: 5" becomes "5""".
          if (ch == '"') out += '"';
          out += ch;
        }
        out += '"';
      } else {
        out += text;
      }
    }
    out += "\r\n";
  }
  return out;
}

// A grid without rows gives a last row of -1, for which DelimitedText writes nothing.
grid::CellRange WholeGrid(const grid::GridModel& grid) { return {0, 0, grid.Rows() - 1, grid.Cols() - 1}; }

}  // namespace

std::string GridToTabText(const grid::GridModel& grid) { return DelimitedText(grid, WholeGrid(grid), '\t'); }
std::string GridToCsvText(const grid::GridModel& grid) { return DelimitedText(grid, WholeGrid(grid), ','); }

std::string SelectionText(const grid::GridModel& grid) {
  grid::CellRange block = grid.Selection();
  // A single selected cell stands for no real selection, so the whole grid is taken.
  if (block.row1 == block.row2 && block.col1 == block.col2) block = WholeGrid(grid);
  return DelimitedText(grid, block, '\t');
}

}  // namespace tolvar::tables::window

/*
 * Turns a grid into one table, as an RTF string or as an HTML page, in two stages. LayOutTable
 * settles what both writers share: which rows and columns are visible, which cells a merged range
 * covers, and the text, colours, font and alignment of the rest. GridToRtf and GridToHtml then
 * walk that layout row by row and go back to the grid for sizes, the RTF writer for merged ranges
 * too. The RTF writer builds its body before its header, because the colour table in the header is
 * complete only when the body has asked for its colours.
 */
#include "platform/ui/richtext/grid_table.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include "platform/conventions/atomic_file.h"
#include "platform/ui/richtext/rtf.h"

namespace tolvar::ui::richtext {
namespace {

using grid::Alignment;
using grid::GridModel;

enum class Across { Left, Centre, Right };
enum class Down { Top, Centre, Bottom };

// One cell of the table as both writers need it.
struct TableCell {
  bool covered = false;  // inside a merged range whose first visible cell is another
  bool empty = false;    // a column of width 0: its place without its contents
  int colSpan = 1, rowSpan = 1;
  std::string text;      // lines separated by "\n"
  grid::Colorref back = 0, fore = 0;
  double fontSize = 0;
  bool bold = false, italic = false;
  Across across = Across::Left;
  Down down = Down::Centre;
};

struct Table {
  std::vector<std::int32_t> rows, cols;  // the visible grid rows and columns, in order
  std::vector<std::vector<TableCell>> cells;  // [visible row][visible column]
  std::string fontName;
  double fontSize = 0;
};

// The cell's text must be filled in before this runs: the nine explicit alignments return from the
// switch, but General falls out of it and looks at the text, so "12" goes right and "abc" goes
// left.
void PlaceAlignment(TableCell& cell, Alignment alignment) {
  switch (alignment) {
    case Alignment::LeftTop: cell.across = Across::Left; cell.down = Down::Top; return;
    case Alignment::LeftCenter: cell.across = Across::Left; cell.down = Down::Centre; return;
    case Alignment::LeftBottom: cell.across = Across::Left; cell.down = Down::Bottom; return;
    case Alignment::CenterTop: cell.across = Across::Centre; cell.down = Down::Top; return;
    case Alignment::CenterCenter: cell.across = Across::Centre; cell.down = Down::Centre; return;
    case Alignment::CenterBottom: cell.across = Across::Centre; cell.down = Down::Bottom; return;
    case Alignment::RightTop: cell.across = Across::Right; cell.down = Down::Top; return;
    case Alignment::RightCenter: cell.across = Across::Right; cell.down = Down::Centre; return;
    case Alignment::RightBottom: cell.across = Across::Right; cell.down = Down::Bottom; return;
    case Alignment::General: break;
  }
  cell.across = grid::ParseNumber(cell.text).has_value() ? Across::Right : Across::Left;
  cell.down = Down::Centre;
}

// Leaves "\n" as the one line separator the writers need to know: "a\r\nb" becomes "a\nb".
std::string WithoutCarriageReturns(std::string text) {
  std::erase(text, '\r');
  return text;
}

Table LayOutTable(const GridModel& grid, const GridTableColours& colours) {
  Table table;
  table.fontName = grid.FontName();
  table.fontSize = grid.FontSize();
  for (std::int32_t r = 0; r < grid.Rows(); ++r)
    if (!grid.RowHidden(r)) table.rows.push_back(r);
  for (std::int32_t c = 0; c < grid.Cols(); ++c)
    if (!grid.ColHidden(c)) table.cols.push_back(c);
  // Counts the visible indexes from `from` to `to`, both included, and finds the first of them, or
  // -1 when there is none. With visible columns 0, 2, 3 and a range 1 to 3 it gives count 2 and
  // first 2.
  const auto visibleBetween = [](const std::vector<std::int32_t>& visible, std::int32_t from, std::int32_t to) {
    int count = 0;
    std::int32_t first = -1;
    for (const std::int32_t i : visible)
      if (i >= from && i <= to) {
        if (first < 0) first = i;
        ++count;
      }
    return std::pair{count, first};
  };
  for (const std::int32_t r : table.rows) {
    // This reference stays good because table.cells does not grow again until the row is finished.
    std::vector<TableCell>& line = table.cells.emplace_back();
    for (const std::int32_t c : table.cols) {
      TableCell& cell = line.emplace_back();
      const grid::CellRange range = grid.MergedRange(r, c);
      const auto [colSpan, firstCol] = visibleBetween(table.cols, range.col1, range.col2);
      const auto [rowSpan, firstRow] = visibleBetween(table.rows, range.row1, range.row2);
      // The cell that stands for a range is the first visible one in both directions, not the
      // range's own corner, which may be hidden. A covered cell keeps the defaults of TableCell:
      // spans of 1, no text, centred vertically.
      if (firstCol != c || firstRow != r) {
        cell.covered = true;
        continue;
      }
      cell.colSpan = colSpan;
      cell.rowSpan = rowSpan;
      const bool fixed = r < grid.FixedRows() || c < grid.FixedCols();
      const grid::CellStyle& style = grid.Style(r, c);
      // A fixed cell ignores the colours of its style, but its font size, bold, italic and
      // alignment still come from there.
      cell.back = fixed ? colours.fixedBack : style.backColor.value_or(colours.back);
      cell.fore = fixed ? colours.fixedFore : style.foreColor.value_or(colours.fore);
      cell.fontSize = style.fontSize.value_or(grid.FontSize());
      cell.bold = style.bold.value_or(false);
      cell.italic = style.italic.value_or(false);
      cell.empty = grid.ColWidth(c) == 0;
      if (!cell.empty) cell.text = WithoutCarriageReturns(grid.DisplayedText(r, c));
      PlaceAlignment(cell, style.alignment.value_or(grid.ColAlignment(c)));
    }
  }
  return table;
}

// ---- RTF ----

class RtfColours {
 public:
  // Numbers start at 1 because entry 0 of an RTF colour table is the automatic colour, the empty
  // entry that Table writes first. The size is taken before the insertion, so the first colour
  // gets 1 and the second 2; a colour seen before returns its old number and leaves order_ alone.
  int Index(grid::Colorref colour) {
    const auto [at, added] = index_.try_emplace(colour, static_cast<int>(index_.size()) + 1);
    if (added) order_.push_back(colour);
    return at->second;
  }
  // Call it after the last Index, or later colours will be missing. Red is the lowest byte, so
  // 0x0000FF gives \red255\green0\blue0.
  std::string Table() const {
    std::string out = "{\\colortbl;";
    for (const grid::Colorref c : order_)
      out += "\\red" + std::to_string(c & 0xFF) + "\\green" + std::to_string((c >> 8) & 0xFF) + "\\blue" +
             std::to_string((c >> 16) & 0xFF) + ";";
    return out + "}";
  }

 private:
  std::map<grid::Colorref, int> index_;
  // Colours in the order of their numbers: the colour numbered n is at n - 1, which is what makes
  // the written table agree with index_.
  std::vector<grid::Colorref> order_;
};

// RTF gives font sizes in half points: 10 points is 20, and 8.25 points is 16.5, rounded to 17.
int HalfPoints(double points) { return static_cast<int>(std::lround(points * 2)); }

}  // namespace

// Each row takes two passes over the visible columns, first the cell definitions and then the
// contents. RTF pairs them by position, so both passes must write one entry for every visible
// column, covered ones included.
std::string GridToRtf(const GridModel& grid, const GridTableColours& colours, std::int32_t extraWidth) {
  const Table table = LayOutTable(grid, colours);
  RtfColours colourTable;
  std::string body;
  for (std::size_t i = 0; i < table.rows.size(); ++i) {
    const std::int32_t r = table.rows[i];
    body += "\\trowd\\trgaph60\\trrh" + std::to_string(grid.RowHeight(r));
    // \cellx wants the right edge of a cell, not its width, hence the running sum: widths 1000 and
    // 500 with 100 extra give 1100 and 1700.
    std::int64_t right = 0;
    for (std::size_t j = 0; j < table.cols.size(); ++j) {
      const TableCell& cell = table.cells[i][j];
      // A merged range: its first cell opens it, the others join it across or down.
      const bool joinsAcross = cell.covered && grid.MergedRange(r, table.cols[j]).col1 < table.cols[j];
      // In a range one row high and three visible columns wide, the cells get \clmgf, \clmrg and
      // \clmrg.
      if (cell.colSpan > 1) body += "\\clmgf";
      if (cell.rowSpan > 1) body += "\\clvmgf";
      if (cell.covered) body += joinsAcross ? "\\clmrg" : "\\clvmrg";
      body += cell.down == Down::Top ? "\\clvertalt" : cell.down == Down::Bottom ? "\\clvertalb" : "\\clvertalc";
      if (!cell.covered) body += "\\clcbpat" + std::to_string(colourTable.Index(cell.back));
      right += grid.ColWidth(table.cols[j]) + extraWidth;
      body += "\\cellx" + std::to_string(right);
    }
    body += "\r\n";
    for (std::size_t j = 0; j < table.cols.size(); ++j) {
      const TableCell& cell = table.cells[i][j];
      body += "\\pard\\intbl";
      body += cell.across == Across::Right ? "\\qr" : cell.across == Across::Centre ? "\\qc" : "\\ql";
      if (!cell.covered && !cell.text.empty()) {
        // The braces keep size, colour, bold and italic inside this cell; \pard resets paragraph
        // properties only.
        body += "{\\fs" + std::to_string(HalfPoints(cell.fontSize)) + "\\cf" + std::to_string(colourTable.Index(cell.fore));
        if (cell.bold) body += "\\b";
        if (cell.italic) body += "\\i";
        // The space ends the last control word and is not shown. Without it, the text "5" after
        // \cf2 would be read as \cf25.
        body += ' ';
        AppendRtfText(body, cell.text);
        body += '}';
      }
      // Written for empty and covered cells too, to match their \cellx.
      body += "\\cell\r\n";
    }
    body += "\\row\r\n";
  }
  std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n{\\fonttbl{\\f0\\fswiss ";
  AppendRtfText(out, table.fontName.empty() ? std::string("Arial") : table.fontName);
  out += ";}}\r\n" + colourTable.Table() + "\r\n\\f0\\fs" + std::to_string(HalfPoints(table.fontSize)) + "\r\n";
  out += body;
  // \pard leaves the table's paragraph settings, so the closing paragraph stands outside the
  // table.
  out += "\\pard\\par\r\n}\r\n";
  return out;
}

namespace {

// The buffer holds exactly "#", six digits and the end mark; the masks keep each part to two
// digits. Red comes from the lowest byte, so 0x0000FF becomes "#ff0000".
std::string CssColour(grid::Colorref colour) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
  return text;
}

// An inch is 1440 twips and 96 CSS pixels, so 15 twips make a pixel: 1000 twips give 67px.
std::string Pixels(std::int32_t twips) { return std::to_string(static_cast<int>(std::lround(twips / 15.0))) + "px"; }

// Four significant digits without trailing zeros: 8.25 gives "8.25pt" and 10 gives "10pt".
std::string Points(double points) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4g", points);
  std::string out = text;
  for (char& c : out)
    if (c == ',') c = '.';  // whatever the locale
  return out + "pt";
}

}  // namespace

std::string GridToHtml(const GridModel& grid, const std::string& title, const GridTableColours& colours) {
  const Table table = LayOutTable(grid, colours);
  std::string out = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" + EscapeHtml(title) +
                    "</title>\n</head>\n<body>\n";
  // The font name is quoted with &quot; because the style attribute itself stands in double
  // quotes.
  out += "<table style=\"border-collapse: collapse; font-family: &quot;" +
         EscapeHtml(table.fontName.empty() ? std::string("Arial") : table.fontName) + "&quot;; font-size: " +
         Points(table.fontSize) + "\">\n<colgroup>\n";
  for (const std::int32_t c : table.cols) out += "<col style=\"width: " + Pixels(grid.ColWidth(c)) + "\">\n";
  out += "</colgroup>\n";
  for (std::size_t i = 0; i < table.rows.size(); ++i) {
    out += "<tr style=\"height: " + Pixels(grid.RowHeight(table.rows[i])) + "\">\n";
    for (const TableCell& cell : table.cells[i]) {
      // Unlike RTF, HTML must have no cell here: the colspan and rowspan of the first cell already
      // take up the place, and another td would push the row to the right.
      if (cell.covered) continue;
      out += "<td";
      if (cell.colSpan > 1) out += " colspan=\"" + std::to_string(cell.colSpan) + "\"";
      if (cell.rowSpan > 1) out += " rowspan=\"" + std::to_string(cell.rowSpan) + "\"";
      out += " style=\"background-color: " + CssColour(cell.back) + "; color: " + CssColour(cell.fore) +
             "; font-size: " + Points(cell.fontSize);
      if (cell.bold) out += "; font-weight: bold";
      if (cell.italic) out += "; font-style: italic";
      out += std::string("; text-align: ") +
             (cell.across == Across::Right ? "right" : cell.across == Across::Centre ? "center" : "left");
      out += std::string("; vertical-align: ") +
             (cell.down == Down::Top ? "top" : cell.down == Down::Bottom ? "bottom" : "middle");
      out += "\">";
      // Each line is escaped by itself so that the <br> between lines stays markup: "a\nb" becomes
      // "a<br>b". The piece after the last "\n", or the whole text if there is none, follows the
      // loop.
      std::size_t start = 0;
      for (std::size_t lf; (lf = cell.text.find('\n', start)) != std::string::npos; start = lf + 1)
        out += EscapeHtml(std::string_view(cell.text).substr(start, lf - start)) + "<br>";
      out += EscapeHtml(std::string_view(cell.text).substr(start));
      out += "</td>\n";
    }
    out += "</tr>\n";
  }
  out += "</table>\n</body>\n</html>\n";
  return out;
}

void SaveGridAsRtf(const GridModel& grid, const std::filesystem::path& file, const GridTableColours& colours) {
  conv::WriteFileAtomically(file, GridToRtf(grid, colours));
}

// The page's title is the file's name without folder and extension: "prices.html" gives "prices".
void SaveGridAsHtml(const GridModel& grid, const std::filesystem::path& file, const GridTableColours& colours) {
  conv::WriteFileAtomically(file, GridToHtml(grid, file.stem().string(), colours));
}

}  // namespace tolvar::ui::richtext

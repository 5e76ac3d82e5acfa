#pragma once
// The table window's files: the table file ".ttb" (the grid's whole contents: counts, texts,
// cell data, formats, column and row settings, merging), the tab- and comma-separated texts,
// and which of the five kinds of file a name asks for. No Qt.
//
// The table file is UTF-8 text, one record a line ("\r\n"), fields separated by TAB with
// "\\", "\t", "\n" and "\r" escaped:
//
//   Tolvar table file	1
//   size	<rows>	<cols>	<fixed rows>	<fixed cols>
//   grid	<font size>	<font name>	<merge mode>	<allow selection>	<highlight>
//   col	<col>	<width>	<alignment>	<hidden>	<merge>	<format>	<data>
//   row	<row>	<height>	<hidden>	<merge>	<data>
//   cell	<row>	<col>	<text>	<data>
//   style	<row>	<col>	<text style>	<alignment>	<back>	<fore>	<flood>	<flood %>	<size>	<bold>	<italic>	<underline>	<strike>	<font>
//   end
//
// An unset style field is empty. Reading checks every field and count before it is used, one
// record at a time: a damaged file is a TableFileError naming the line, never a partly read grid.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/grid/grid_model.h"

namespace tolvar::tables::window {

class TableFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The most cells a table file may hold (a table of the engine's largest size fits).
inline constexpr std::int64_t kMaxTableFileCells = 4'194'304;

enum class TableFileKind { TableFile, TabText, CsvText, RichText, WebPage };

// Chosen by the file name's extension alone, in any letter case: ".rtf" rich text, ".htm" and
// ".html" a web page, ".txt" tab-separated, ".csv" comma-separated, anything else a table file.
// A folder or an earlier part of the name that holds ".rtf" or ".htm" does not count.
TableFileKind TableFileKindFor(const std::filesystem::path& file);

std::string TableFileText(const grid::GridModel& grid);
// A new grid from a table file's bytes; throws TableFileError.
std::unique_ptr<grid::GridModel> ReadTableFileText(std::string_view bytes);

// Whole files: the write is atomic (conv::FileWriteError when it fails), the read throws
// TableFileError for a file that cannot be read or is damaged.
void SaveTableFile(const grid::GridModel& grid, const std::filesystem::path& file);
std::unique_ptr<grid::GridModel> LoadTableFile(const std::filesystem::path& file);

// The visible rows and columns (fixed ones included) as the grid shows them, one line per row
// ending with "\r\n": fields separated by TAB (TAB and line breaks inside a text become blanks),
// or comma-separated with a field quoted when it holds a comma, a quote or a line break.
std::string GridToTabText(const grid::GridModel& grid);
std::string GridToCsvText(const grid::GridModel& grid);

// The copied text of the selection: the selected block, or the whole grid when at most one
// cell is selected; otherwise as GridToTabText (a merged range's text in each of its cells).
std::string SelectionText(const grid::GridModel& grid);

}  // namespace tolvar::tables::window

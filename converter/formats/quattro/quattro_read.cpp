// Reading a Quattro worksheet or notebook: the records into the sheet list, the named
// ranges and the cells of every sheet; then the chosen sheet's cells into columns.
#include "converter/core/state.h"
#include "converter/core/text_format.h"
#include "converter/formats/excel/biff_read.h"
#include "converter/formats/quattro/quattro_format.h"
#include "platform/conventions/ascii_case.h"
#include "platform/conventions/codepage.h"

#include <algorithm>

namespace tolvar::converter {
namespace quattro {
namespace {

using lotus::Record;
namespace rec = lotus::rec;

constexpr std::size_t kMaxQuattroBody = 8192;
constexpr std::uint16_t kLastQuattroType = 1200;
constexpr std::size_t kMaxSheetNameLength = 60;

std::string SheetNameText(std::span<const std::uint8_t> bytes) {
  const auto zero = std::find(bytes.begin(), bytes.end(), std::uint8_t{0});
  const std::string_view raw(reinterpret_cast<const char*>(bytes.data()), static_cast<std::size_t>(zero - bytes.begin()));
  return conv::AsciiUpper(std::string(Utf8Prefix(conv::Cp1252ToUtf8(raw), kMaxSheetNameLength)));
}

// A NAME record that names a range on one sheet: appended to the selection.
void ReadName(const Record& record, SheetSelection& selection) {
  const auto body = record.body;
  if (body.size() < 4) return;
  const std::uint8_t flags = body[2];
  const std::size_t nameLength = body[3];
  const std::size_t at = 4 + nameLength;
  if ((flags & 3) != 1 || body.size() < at + 2 + 8) return;
  if ((lotus::U16(body, at) >> 12) != 1) return;
  const std::size_t b = at + 2;
  const std::int32_t firstSheet = body[b + 1], lastSheet = body[b + 5];
  if (firstSheet != lastSheet) return;
  selection.AddNamedRange(SheetNameText(body.subspan(4, nameLength)), firstSheet, body[b], lotus::U16(body, b + 2),
                          body[b + 4], lotus::U16(body, b + 6));
}

std::string Wq1SheetName(std::string_view sourceName) {
  const std::string base = std::filesystem::path(sourceName).stem().string();
  return base + " (WQ1 File)";
}

bool IsPositiveNumber(std::string_view s) {
  return !s.empty() && s.size() <= 9 && s[0] >= '1' && s[0] <= '9' &&
         std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::size_t CommonPrefix(std::string_view a, std::string_view b) {
  std::size_t n = 0;
  while (n < a.size() && n < b.size() && a[n] == b[n]) ++n;
  return n;
}

}  // namespace

std::variant<Notebook, ReadError> ReadNotebook(const ByteSource& input, std::string_view sourceName) {
  auto bad = [&](std::string_view what, std::int64_t offset) { return lotus::BadFile("Quattro", input.name, what, offset); };
  Notebook book;
  SheetSelection& selection = book.selection;
  lotus::Bounds declared;
  bool haveRange = false, sheetOpen = false;
  std::int32_t currentSheet = 0;
  lotus::RecordStream records(input.bytes);
  for (bool first = true;; first = false) {
    const std::optional<Record> record = records.Next();
    if (!record) {
      book.end.WalkEnded(records);
      break;
    }
    const auto body = record->body;
    if (first && (record->type != rec::kBof || body.size() < 2))
      return bad("the file does not begin with a BOF record", record->offset);
    if (record->type == rec::kEof) {
      book.end.EofRead();
      break;
    }
    if (record->type > kLastQuattroType)
      return bad(Sprintf("record type %u is not of a Quattro file", record->type), record->offset);
    if (body.size() > kMaxQuattroBody) return bad(Sprintf("record %u is %zu bytes long", record->type, body.size()), record->offset);
    const lotus::CellLayout& layout = book.wq1 ? lotus::kWq1Layout : lotus::kNotebookLayout;
    switch (record->type) {
      case rec::kBof:
        if (!first) return bad("a second BOF record", record->offset);
        book.wq1 = lotus::U16(body, 0) == kWq1Version;
        continue;
      case rec::kPassword:
        return ReadError{ExitCode::ReadFailed,
                         Sprintf("Error: Quattro file %s is protected by a password!\n", input.name.c_str()), record->offset};
      case rec::kRange: {
        if (body.size() < 8) return bad("RANGE record shorter than 8 bytes", record->offset);
        declared = lotus::ReadBounds(*record, !book.wq1);
        if (declared.Cells() > lotus::kMaxDeclaredCells)
          return ReadError{ExitCode::SheetTooLarge, "Error: Too much data in Quattro file for SheetMill to handle!\n",
                           record->offset};
        selection.sheets.clear();
        selection.namedRanges.clear();
        book.cells.clear();
        if (!book.wq1)
          for (std::int32_t sheet = body[1]; sheet <= body[5]; ++sheet)
            selection.AddSheet(ColumnLetters(sheet - body[1]), 0, sheet);
        haveRange = true;
        continue;
      }
      case rec::kSheetStart:
        if (book.wq1) {
          currentSheet = 0;
        } else {
          if (body.size() != 1) return bad("sheet record not 1 byte long", record->offset);
          currentSheet = body[0];
          sheetOpen = true;
        }
        continue;
      case rec::kSheetEnd:
        if (!book.wq1) {
          if (body.size() != 1) return bad("sheet end record not 1 byte long", record->offset);
          sheetOpen = false;
        }
        continue;
      case rec::kSheetName:
        if (book.wq1) continue;
        if (!sheetOpen) return bad("sheet name outside a sheet", record->offset);
        for (SheetEntry& sheet : selection.sheets)
          if (sheet.sheetNumber == currentSheet) sheet.name = SheetNameText(body);
        continue;
      case rec::kName:
        ReadName(*record, selection);
        continue;
      default: break;
    }
    bool complete = true;
    std::optional<lotus::Cell> cell = lotus::ReadCell(*record, layout, true, complete);
    if (!complete) return bad(Sprintf("cell record %u shorter than its fields", record->type), record->offset);
    if (!cell) continue;
    if (!haveRange) return bad("cell record before the RANGE record", record->offset);
    book.end.CellRead(*cell);
    // The declared range need not start at A1: a cell is valid anywhere inside it.
    if (!declared.Contains(cell->row, cell->column))
      return bad(Sprintf("cell %s%d outside the declared range", ColumnLetters(cell->column).c_str(), cell->row + 1),
                 record->offset);
    if (cell->kind != CellKind::Empty) book.cells.push_back(std::move(*cell));
  }
  if (auto cut = book.end.CutInHeader("Quattro", input)) return *cut;
  if (!haveRange) return bad("no RANGE record", records.offset());
  book.declared = declared;
  if (book.wq1) selection.AddSheet(Wq1SheetName(sourceName), 0, 0);
  return book;
}

std::int32_t ChooseSheet(const SheetSelection& selection, std::string_view argument) {
  const auto sheets = static_cast<std::int32_t>(selection.sheets.size());
  const auto ranges = static_cast<std::int32_t>(selection.namedRanges.size());
  std::int32_t chosen = 0;
  const std::string arg = conv::AsciiUpper(std::string(argument));
  if (IsPositiveNumber(arg)) {
    chosen = std::stoi(arg) - 1;
  } else if (!arg.empty()) {
    const bool sheetsOnly = arg.rfind("S:", 0) == 0, rangesOnly = arg.rfind("R:", 0) == 0;
    const std::string_view wanted = sheetsOnly || rangesOnly ? std::string_view(arg).substr(2) : std::string_view(arg);
    std::size_t best = 0;
    // Of equal counts, a name matched to its end wins: "S:BUDGET" chooses BUDGET over BUDGET2.
    auto consider = [&](std::string_view name, std::int32_t index) {
      const std::size_t count = CommonPrefix(name, wanted);
      if (count > best || (count == best && name.size() == count)) {
        best = count;
        chosen = index;
      }
    };
    if (!rangesOnly)
      for (std::int32_t i = 0; i < sheets; ++i) consider(selection.sheets[static_cast<std::size_t>(i)].name, i);
    if (!sheetsOnly)
      for (std::int32_t j = 0; j < ranges; ++j)
        consider(selection.namedRanges[static_cast<std::size_t>(j)].name, sheets + j);
    if (best == 0 && arg.size() == 1 && arg[0] >= 'A' && arg[0] <= 'Z') chosen = arg[0] - 'A';
  }
  return std::clamp(chosen, 0, std::max(sheets + ranges - 1, 0));
}

}  // namespace quattro

ReadResult ReadQuattroFile(ConverterState& state, const ByteSource& input) {
  // A stream copied out of a compound file is reported under the compound file's name.
  struct ClearSourceName {
    std::string& name;
    ~ClearSourceName() { name.clear(); }
  } clear{state.sourceNames.quattro};
  const std::string sourceName = state.sourceNames.quattro.empty() ? input.name : state.sourceNames.quattro;
  auto read = quattro::ReadNotebook(input, sourceName);
  if (const ReadError* error = std::get_if<ReadError>(&read)) return *error;
  quattro::Notebook& book = std::get<quattro::Notebook>(read);
  book.end.WarnCut(state, "Quattro", sourceName, book.declared);
  SheetSelection& selection = book.selection;
  if (state.options.listSheets) {
    ListSheets(state, selection, sourceName);
    return std::nullopt;
  }
  const auto sheetCount = static_cast<std::int32_t>(selection.sheets.size());
  if (sheetCount + static_cast<std::int32_t>(selection.namedRanges.size()) == 0) return std::nullopt;
  selection.chosenIndex = quattro::ChooseSheet(selection, state.sheet);
  if (selection.chosenIndex >= sheetCount) {
    const NamedRangeEntry& range = selection.namedRanges[static_cast<std::size_t>(selection.chosenIndex - sheetCount)];
    const auto sheet = std::find_if(selection.sheets.begin(), selection.sheets.end(),
                                    [&](const SheetEntry& s) { return s.sheetNumber == range.sheetNumber; });
    if (sheet == selection.sheets.end()) return std::nullopt;
    selection.firstColumn = range.firstColumn;
    selection.firstRow = range.firstRow;
    selection.lastColumn = range.lastColumn;
    selection.lastRow = range.lastRow;
    selection.chosenIndex = static_cast<std::int32_t>(sheet - selection.sheets.begin());
  } else if (!state.range.empty()) {
    excel::ParseRangeArgument(state.range, selection);
  }
  const std::int32_t sheetNumber = selection.sheets[static_cast<std::size_t>(selection.chosenIndex)].sheetNumber;
  std::erase_if(book.cells, [&](const lotus::Cell& cell) { return cell.sheet != sheetNumber; });
  if (!lotus::BuildDataSet(state, selection, sourceName, book.cells, 8)) return ReadError{ExitCode::ReadFailed, {}};
  return std::nullopt;
}

}  // namespace tolvar::converter

// The Excel reader: opens a plain BIFF2-4 worksheet or the workbook stream of a compound
// file, reads the workbook globals, lists the sheets (/w) or chooses one sheet or named
// range, reads its cells and hands them to the sheet range extraction.
#include "converter/core/errors.h"
#include "converter/core/state.h"
#include "converter/core/text_format.h"
#include "converter/formats/excel/biff_read.h"
#include "converter/formats/excel/excel_format.h"
#include "converter/formats/excel/ole2.h"

#include <algorithm>
#include <cstring>

namespace tolvar::converter {
namespace excel {
namespace {

// Whether a workbook stream was found; when not, the reading ended with `result`.
enum class Opened { Workbook, Ended };

// An error the reader found in the file: the driver reports it, then that no data was found.
ReadError NoDataIn(std::string message) { return {ExitCode::NoData, std::move(message)}; }

// Streams of other programs' documents that a compound file may hold instead of a workbook.
struct ForeignStream {
  const char* name;
  FileType type;
  std::string SourceNames::*source;
};
constexpr ForeignStream kForeignStreams[] = {
    {"PerfectOffice_MAIN", FileType::Quattro, &SourceNames::quattro},
    {"Worksheet", FileType::MinitabWorksheet, &SourceNames::minitab},
    {"NativeContent_MAIN", FileType::QuattroPro, &SourceNames::quattroPro},
    {"Contents", FileType::StatisticaSpreadsheet, &SourceNames::statistica},
};

constexpr std::uint8_t kBiff5Bof[8] = {0x09, 0x08, 0x08, 0x00, 0x00, 0x05, 0x05, 0x00};
constexpr std::uint8_t kBiff8Bof[8] = {0x09, 0x08, 0x10, 0x00, 0x00, 0x06, 0x05, 0x00};

// A plain worksheet file: BOF of BIFF2, BIFF3 or BIFF4 that says "worksheet".
std::optional<BiffVersion> PlainVersion(std::span<const std::uint8_t> bytes) {
  // The record's type and length (each version's own), the version, the kind of sheet.
  ByteCursor in(bytes);
  std::uint16_t type = 0, length = 0, version = 0, kind = 0;
  if (!in.U16(type) || !in.U16(length) || !in.U16(version) || !in.U16(kind) || kind != 0x0010) return std::nullopt;
  if (type == rec::kBof2 && length == 4) return BiffVersion::Biff2;
  if (type == 0x0209 && length == 6) return BiffVersion::Biff3;
  if (type == 0x0409 && length == 6) return BiffVersion::Biff4;
  return std::nullopt;
}

std::string PlainSheetName(std::string_view path, bool biff2) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) slash = path.rfind('\\');
  std::string_view base = slash == std::string_view::npos ? path : path.substr(slash + 1);
  if (const std::size_t dot = base.rfind('.'); dot != std::string_view::npos) base = base.substr(0, dot);
  return std::string(base).append(biff2 ? " (Excel 2)" : " (Excel 3/4)");
}

// Runs the converter's reader of another program's document on a stream of a compound file.
Opened HandOverForeignStream(ConverterState& state, const ByteSource& input, const CompoundFile& file,
                             const DirectoryEntry& entry, const ForeignStream& kind, ReadResult& result) {
  const InputFormat* reader = state.formats != nullptr ? state.formats->FindReader(kind.type) : nullptr;
  if (reader == nullptr) {
    result = ReadError{ExitCode::ReadFailed,
                       Sprintf("Error: %s holds a %s stream, and this version of SheetMill cannot read it!\n",
                               input.name.c_str(), kind.name)};
    return Opened::Ended;
  }
  std::vector<std::uint8_t> storage;
  const auto bytes = file.ReadStream(entry, storage, kMaxWorkbookStreamBytes);
  // The reader reports its data under the compound file's name.
  state.sourceNames.*kind.source = input.name;
  struct Clear {
    ConverterState& s;
    std::string SourceNames::*field;
    ~Clear() { (s.sourceNames.*field).clear(); }
  } clear{state, kind.source};
  result = reader->read(state, ByteSource{input.name, bytes});
  return Opened::Ended;
}

// Finds the workbook stream (or hands a foreign stream on). `storage` keeps copied bytes.
Opened OpenWorkbook(ConverterState& state, const ByteSource& input, Workbook& book, std::vector<std::uint8_t>& storage,
                    ReadResult& result) {
  const auto bytes = input.bytes;
  if (const auto version = PlainVersion(bytes)) {
    book.plain = true;
    book.version = *version;
    book.stream = bytes;
    return Opened::Workbook;
  }
  try {
    const CompoundFile file(bytes);
    const DirectoryEntry* entry = file.FindStream("Workbook");
    if (entry == nullptr) entry = file.FindStream("Book");
    if (entry == nullptr) {
      for (const ForeignStream& kind : kForeignStreams)
        if (const DirectoryEntry* foreign = file.FindStream(kind.name))
          return HandOverForeignStream(state, input, file, *foreign, kind, result);
      result = NoDataIn(Sprintf("Error: %s holds no Excel workbook stream!\n", input.name.c_str()));
      return Opened::Ended;
    }
    book.stream = file.ReadStream(*entry, storage, kMaxWorkbookStreamBytes);
    std::optional<BiffVersion> version = GlobalsBofVersion(book.stream);
    if (!version) {
      // Some writers leave the directory pointing at the wrong sectors: look for the
      // workbook's first record at the head of every chain.
      // Chains may share sectors in a damaged file: the search reads at most a few times
      // the file's size.
      std::size_t budget = 4 * bytes.size() + (1u << 20);
      for (std::uint32_t head : file.ChainHeads()) {
        if (budget == 0) break;
        std::vector<std::uint8_t> chain = file.ChainBytes(head, budget);
        budget -= std::min(budget, chain.size());
        for (const auto* bof : {kBiff5Bof, kBiff8Bof}) {
          const auto at = std::search(chain.begin(), chain.end(), bof, bof + 8);
          if (at == chain.end()) continue;
          storage.assign(at, chain.end());
          book.stream = storage;
          version = bof == kBiff8Bof ? BiffVersion::Biff8 : BiffVersion::Biff5;
          break;
        }
        if (version) break;
      }
      if (!version) {
        result = NoDataIn(
            Sprintf("Error: The workbook stream of %s does not begin with a BOF record!\n", input.name.c_str()));
        return Opened::Ended;
      }
    }
    book.version = *version;
    return Opened::Workbook;
  } catch (const CompoundFileError& error) {
    result = NoDataIn(Sprintf("Error: Cannot read the compound file %s: %s!\n", input.name.c_str(), error.what()));
    return Opened::Ended;
  }
}

// The globals (or, for a plain file, its one sheet); an error when the reading ends here.
ReadResult ReadSheetList(ConverterState& state, const ByteSource& input, Workbook& book) {
  if (book.plain) {
    book.selection.AddSheet(PlainSheetName(input.name, book.version == BiffVersion::Biff2), 0, 0);
    return std::nullopt;
  }
  ReadWorkbookGlobals(book, state, input.name);
  if (book.passwordProtected)
    return NoDataIn(Sprintf("Error: Excel file %s is protected by a password!\n", input.name.c_str()));
  if (book.selection.sheets.empty())
    return ReadError{ExitCode::SheetNoWorksheets, "Empty Excel spreadsheet - no valid worksheets!\n"};
  return std::nullopt;
}

// Hands the sheet's cell grid (built from its cell list where the cells were not read into
// one) to the range extraction, which makes the current data set (none when the chosen sheet
// or range holds no data).
void HandOver(ConverterState& state, const ByteSource& input, Workbook& book, SheetCells& sheet) {
  const SheetSelection& selection = book.selection;
  const UsedRange used = sheet.used;
  // The grid spans the sheet's bounds, but only as far as the extraction looks: up to the
  // last used row and column (and, in the trait layout, the header block of the range).
  std::int32_t lastRow = std::max(used.lastRow, sheet.firstRow);
  if (selection.traitLayout) lastRow = std::max(lastRow, selection.lastRow + 1);
  lastRow = std::min(lastRow + 1, sheet.lastRow);
  const std::int32_t lastColumn = std::min(std::max(used.lastColumn, sheet.firstColumn + 1), sheet.lastColumn);
  const std::int32_t rows = std::max(lastRow - sheet.firstRow + 1, 1), columns = std::max(lastColumn - sheet.firstColumn + 1, 1);
  if (sheet.grid) {
    sheet.grid->Narrow(rows, columns);
    ExtractSheetRange(state, book.selection, input.name, *sheet.grid, sheet.notes, used, 5);
    return;
  }
  CellGrid grid(sheet.firstRow, sheet.firstColumn, rows, columns);
  // Each column gets room for its cells at once: the cells come row by row.
  std::vector<std::size_t> perColumn(static_cast<std::size_t>(lastColumn - sheet.firstColumn + 1), 0);
  for (const SheetCell& cell : sheet.cells)
    if (cell.column >= sheet.firstColumn && cell.column <= lastColumn) ++perColumn[cell.column - sheet.firstColumn];
  for (std::size_t k = 0; k < perColumn.size(); ++k)
    if (perColumn[k] > 0) grid.Reserve(sheet.firstColumn + static_cast<std::int32_t>(k), perColumn[k]);
  // The texts are cut to a cell already: the grid takes them as they are.
  grid.TakeTexts(std::move(sheet.texts));
  for (const SheetCell& cell : sheet.cells) {
    if (cell.kind == CellKind::Number) grid.PutNumber(cell.row, cell.column, CellNumber(book, cell), CellDateFormOf(book, cell));
    else grid.PutTakenText(cell.row, cell.column, cell.TextIndex(), sheet.textCut[cell.TextIndex()]);
  }
  std::vector<SheetCell>().swap(sheet.cells);
  std::vector<std::string>().swap(sheet.texts);
  std::vector<bool>().swap(sheet.textCut);
  ExtractSheetRange(state, book.selection, input.name, grid, sheet.notes, used, 5);
}

}  // namespace

std::optional<std::vector<SheetValues>> ReadAllSheets(ConverterState& state, const ByteSource& input) {
  Workbook book;
  std::vector<std::uint8_t> storage;
  ReadResult result;
  if (OpenWorkbook(state, input, book, storage, result) != Opened::Workbook) {
    if (result) state.Print(result->message);
    return std::nullopt;
  }
  if (const ReadResult listed = ReadSheetList(state, input, book)) {
    if (listed->code != ExitCode::NoData) throw ConversionAbort(listed->code, listed->message);
    state.Print(listed->message);
    return std::nullopt;
  }
  std::vector<SheetValues> sheets;
  for (const SheetEntry& entry : book.selection.sheets) {
    SheetValues values{entry.name, {}};
    if (entry.streamPosition >= 0) {
      SheetCells cells;
      try {
        cells = ReadSheetCells(book, static_cast<std::size_t>(entry.streamPosition), state);
      } catch (const ConversionAbort& abort) {
        if (abort.code() != ExitCode::SheetEmpty) throw;
      }
      for (const SheetCell& cell : cells.cells) {
        CellValue v{cell.row, cell.column, cell.kind == CellKind::Text, 0.0, {}};
        if (v.isText) v.text = cells.texts[cell.TextIndex()];
        else v.number = CellNumber(book, cell);
        values.cells.push_back(std::move(v));
      }
    }
    sheets.push_back(std::move(values));
  }
  return sheets;
}

std::optional<std::vector<std::uint8_t>> WorkbookStream(std::span<const std::uint8_t> file, bool& biff8) {
  try {
    const CompoundFile compound(file);
    const DirectoryEntry* entry = compound.FindStream("Workbook");
    biff8 = entry != nullptr;
    if (entry == nullptr) entry = compound.FindStream("Book");
    if (entry == nullptr) return std::nullopt;
    std::vector<std::uint8_t> storage;
    const auto bytes = compound.ReadStream(*entry, storage, kMaxWorkbookStreamBytes);
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
  } catch (const CompoundFileError&) {
    return std::nullopt;
  }
}

}  // namespace excel

ReadResult ReadExcelFile(ConverterState& state, const ByteSource& input) {
  using namespace excel;
  Workbook book;
  std::vector<std::uint8_t> storage;
  ReadResult result;
  if (OpenWorkbook(state, input, book, storage, result) == Opened::Ended) return result;
  if (ReadResult listed = ReadSheetList(state, input, book)) return listed;
  SheetSelection& selection = book.selection;
  const ExcelState& options = ExcelStateOf(state);
  selection.traitLayout = options.traitLayout;
  if (state.options.listSheets) {
    ListSheets(state, selection, input.name);
    return std::nullopt;
  }

  selection.chosenIndex =
      ChooseSheet(selection, state.sheet, options.traitLayout, options.traitRangeNumber);
  const auto sheetCount = static_cast<std::int32_t>(selection.sheets.size());
  const SheetEntry* sheet = nullptr;
  if (selection.chosenIndex >= sheetCount) {
    const NamedRangeEntry& range = selection.namedRanges[static_cast<std::size_t>(selection.chosenIndex - sheetCount)];
    selection.firstColumn = range.firstColumn;
    selection.firstRow = range.firstRow;
    selection.lastColumn = range.lastColumn;
    selection.lastRow = range.lastRow;
    for (const SheetEntry& s : selection.sheets)
      if (s.sheetNumber == range.sheetNumber) sheet = &s;
    if (sheet == nullptr) return std::nullopt;
  } else {
    sheet = &selection.sheets[static_cast<std::size_t>(selection.chosenIndex)];
    if (!state.range.empty()) ParseRangeArgument(state.range, selection);
  }
  if (sheet->streamPosition < 0) return std::nullopt;

  SheetCells cells = ReadSheetCells(book, static_cast<std::size_t>(sheet->streamPosition), state, true);
  if (cells.notASheet)
    return NoDataIn(Sprintf("Error: Sheet %s of %s does not begin with a BOF record!\n", sheet->name.c_str(),
                            input.name.c_str()));
  if (cells.passwordProtected)
    return NoDataIn(
        Sprintf("Error: Sheet %s of %s is protected by a password!\n", sheet->name.c_str(), input.name.c_str()));
  cells.stop.Warn(state, "Excel file " + input.name, "cells");
  // A chosen sheet or range without data builds no data set: the driver says so (exit 4).
  HandOver(state, input, book, cells);
  return std::nullopt;
}

}  // namespace tolvar::converter

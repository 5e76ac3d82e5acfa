// Reading a Lotus worksheet: the records into cells, then the cells into columns.
#include "converter/core/state.h"
#include "converter/core/text_format.h"
#include "converter/formats/lotus/lotus_format.h"

namespace tolvar::converter {
namespace lotus {
namespace {

// The limit is inclusive: a body of 512 bytes passes and one of 513 ends the reading. It is
// applied after the EOF test, so the length of an EOF record is not judged.
constexpr std::size_t kMaxLotusBody = 512;

bool IsLotusVersion(std::uint16_t version) { return version >= 0x0404 && version <= 0x0406; }

}  // namespace

// The order of the checks matters: BOF first, then RANGE, then cells, each of which must lie
// inside the range declared last. An error return drops all cells gathered so far; a walk that
// merely runs out of records keeps them.
std::variant<LotusCells, ReadError> ReadLotusCells(const ByteSource& input) {
  auto bad = [&](std::string_view what, std::int64_t offset) { return BadFile("Lotus", input.name, what, offset); };
  LotusCells sheet;
  bool haveRange = false;
  RecordStream records(input.bytes);
  for (bool first = true;; first = false) {
    const std::optional<Record> record = records.Next();
    if (!record) {
      sheet.end.WalkEnded(records);
      break;
    }
    // The length is tested here because U16 gives 0 past the end, so a BOF with an empty body
    // would otherwise be reported as version 0x0000.
    if (first && (record->type != rec::kBof || record->body.size() < 2))
      return bad("the file does not begin with a BOF record", record->offset);
    if (record->type == rec::kEof) {
      sheet.end.EofRead();
      break;
    }
    if (record->type > 255) return bad(Sprintf("record type %u is not of a Lotus worksheet", record->type), record->offset);
    if (record->body.size() > kMaxLotusBody)
      return bad(Sprintf("record %u is %zu bytes long", record->type, record->body.size()), record->offset);
    if (record->type == rec::kBof) {
      if (!first) return bad("a second BOF record", record->offset);
      const std::uint16_t version = U16(record->body, 0);
      if (!IsLotusVersion(version)) return bad(Sprintf("BOF record of version 0x%04X", version), record->offset);
      continue;
    }
    if (record->type == rec::kRange) {
      if (record->body.size() < 8) return bad("RANGE record shorter than 8 bytes", record->offset);
      sheet.declared = ReadBounds(*record, false);
      // Columns 0 to 999 by rows 0 to 65535 make 65,536,000 cells and are refused before any cell
      // is read. An inverted range counts 0 cells and passes, but then no cell can lie inside it.
      if (sheet.declared.Cells() > kMaxDeclaredCells)
        return ReadError{ExitCode::SheetTooLarge, "Error: Too much data in Lotus file for SheetMill to handle!\n",
                         record->offset};
      // A later RANGE record starts over, so the cells returned have all been checked against the
      // bounds returned with them.
      sheet.cells.clear();
      haveRange = true;
      continue;
    }
    bool complete = true;
    // STRING records are passed over here, so a formula cell gets its value from its FORMULA
    // record alone.
    std::optional<Cell> cell = ReadCell(*record, kLotusLayout, false, complete);
    // An empty result means either a short record or one that holds no cell, so `complete` has to
    // be looked at first.
    if (!complete) return bad(Sprintf("cell record %u shorter than its fields", record->type), record->offset);
    if (!cell) continue;
    if (!haveRange) return bad("cell record before the RANGE record", record->offset);
    // This copies the cell and must stay ahead of the move into the vector below, which may leave
    // its text empty.
    sheet.end.CellRead(*cell);
    // The declared range need not start at A1: a cell is valid anywhere inside it.
    if (!sheet.declared.Contains(cell->row, cell->column))
      return bad(Sprintf("cell %s%d outside the declared range", ColumnLetters(cell->column).c_str(), cell->row + 1),
                 record->offset);
    sheet.cells.push_back(std::move(*cell));
  }
  if (auto cut = sheet.end.CutInHeader("Lotus", input)) return *cut;
  return sheet;
}

}  // namespace lotus

// An empty result means success. The warning of a cut file is given before the data set is built,
// so it stands ahead of the messages of the building. A file with an EOF record but no cells gets
// through the reading and fails in BuildDataSet, with an error whose text is empty.
ReadResult ReadLotusFile(ConverterState& state, const ByteSource& input) {
  auto read = lotus::ReadLotusCells(input);
  if (const ReadError* error = std::get_if<ReadError>(&read)) return *error;
  const lotus::LotusCells& sheet = std::get<lotus::LotusCells>(read);
  sheet.end.WarnCut(state, "Lotus", input.name, sheet.declared);
  SheetSelection selection;
  selection.AddSheet("A", 0, 0);
  if (!lotus::BuildDataSet(state, selection, input.name, sheet.cells, 2)) return ReadError{ExitCode::ReadFailed, {}};
  return std::nullopt;
}

}  // namespace tolvar::converter

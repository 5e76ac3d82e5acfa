// Adding a sheet to an existing workbook (output option /a): the workbook is locked, read
// whole, its globals gain the new sheet's BOUNDSHEET record (and the FORMAT and XF records
// its columns need), every stream position that moves is corrected, the sheet is appended,
// and a new compound file with all the old streams is written. The driver then renames it
// over the old file, so the workbook is never half updated.
#include "converter/core/errors.h"
#include "converter/core/file_lock.h"
#include "converter/core/format_registry.h"
#include "converter/core/state.h"
#include "converter/core/text_format.h"
#include "converter/formats/excel/biff_read.h"
#include "converter/formats/excel/biff_write.h"
#include "converter/formats/excel/ole2.h"
#include "platform/conventions/codepage.h"

#include <algorithm>
#include <set>
#include <sstream>

namespace tolvar::converter::excel {
namespace {

struct Insertion {
  std::size_t at;  // before the byte at this stream position
  std::vector<std::uint8_t> bytes;
  bool boundSheet = false;  // the new sheet's BOUNDSHEET record
};

// What the globals of the existing workbook hold that adding a sheet touches.
struct Globals {
  std::vector<std::size_t> boundSheets;  // record positions
  std::vector<std::uint32_t> sheetPositions;  // the stream positions they give
  std::vector<std::string> sheetNames;
  std::size_t boundSheetsEnd = 0;
  std::size_t formatsEnd = 0, xfsEnd = 0, firstXf = 0;
  std::uint16_t xfCount = 0, lastFormatKey = 0, cellXf = 0;
  bool cellXfFound = false;
  std::size_t tabId = SIZE_MAX;        // record position
  std::size_t tabIdLength = 0;         // its body's length
  std::uint16_t highestTabId = 0;
  std::size_t selfSupBook = SIZE_MAX;  // record position
  std::size_t extSst = SIZE_MAX;       // record position
  bool encrypted = false;
};

bool Fail(ConverterState& state, const std::string& message) {
  state.Print(message);
  return false;
}

bool ReadGlobals(std::span<const std::uint8_t> stream, Flavour flavour, Globals& g) {
  RecordStream records(stream);
  Record r;
  if (!records.Next(r) || r.type != rec::kBof) return false;
  while (records.Next(r)) {
    if (flavour == Flavour::Biff5 && r.body.size() > kMaxRecordBody) return false;
    const std::size_t end = r.offset + 4 + r.body.size();
    ByteCursor in(r.body);
    switch (r.type) {
      case rec::kEof:
        return true;
      case rec::kFilePass:
        g.encrypted = true;
        return true;
      case rec::kBoundSheet: {
        // The sheet's stream position, its visibility and kind, its name.
        std::uint32_t position = 0;
        std::uint16_t kind = 0;
        std::uint8_t count = 0;
        std::string name;
        if (!in.U32(position) || !in.U16(kind)) return false;
        if (flavour == Flavour::Biff8 ? !ReadBiff8String(in, 1, name)
                                      : !in.U8(count) || !ReadCharacters(in, BiffVersion::Biff5, count, false, name))
          return false;
        g.boundSheets.push_back(r.offset);
        g.sheetPositions.push_back(position);
        g.sheetNames.push_back(name);
        g.boundSheetsEnd = end;
        break;
      }
      case rec::kFormat:
        // FORMAT and XF records too short for their key and flags are passed over, as the reader does.
        if (std::uint16_t key = 0; in.U16(key)) g.lastFormatKey = std::max(g.lastFormatKey, key);
        g.formatsEnd = end;
        break;
      case rec::kXf: {
        if (g.xfCount == 0) g.firstXf = r.offset;
        // The first XF that is not a style is the default for cells.
        std::uint16_t flags = 0;
        if (!g.cellXfFound && in.At(4).U16(flags) && (flags & 0x0004) == 0) {
          g.cellXf = g.xfCount;
          g.cellXfFound = true;
        }
        ++g.xfCount;
        g.xfsEnd = end;
        break;
      }
      case rec::kTabId:
        // The first TABID record: the ids of the sheets (a last odd byte holds none).
        if (g.tabId != SIZE_MAX) break;
        g.tabId = r.offset;
        g.tabIdLength = r.body.size();
        for (std::uint16_t id = 0; in.U16(id);) g.highestTabId = std::max(g.highestTabId, id);
        break;
      case rec::kSupBook: {
        std::uint16_t sheets = 0, marker = 0;
        if (in.U16(sheets) && in.U16(marker) && in.AtEnd() && marker == 0x0401) g.selfSupBook = r.offset;
        break;
      }
      case rec::kExtSst:
        g.extSst = r.offset;
        break;
      default:
        break;
    }
  }
  return false;  // no EOF
}

// The INDEX records of one sheet's substream (at its own level): their record positions.
bool FindIndexRecords(std::span<const std::uint8_t> stream, std::size_t position, std::vector<std::size_t>& indexes) {
  RecordStream records(stream, position);
  Record r;
  if (!records.Next(r) || r.type != rec::kBof) return false;
  int depth = 0;
  while (records.Next(r)) {
    if (r.type == rec::kBof) ++depth;
    else if (r.type == rec::kEof && depth-- == 0) break;
    else if (r.type == rec::kIndex && depth == 0) indexes.push_back(r.offset);
  }
  return true;
}

// Every stream position that lies after an insertion moves by its size: those of the sheets,
// of their INDEX records and of the EXTSST record.
void MoveStreamPositions(std::vector<std::uint8_t>& old, const Globals& g, const std::vector<std::size_t>& indexes,
                         Flavour flavour, const std::vector<Insertion>& insertions) {
  auto moved = [&](std::uint32_t position) {
    std::uint32_t shift = 0;
    for (const Insertion& i : insertions)
      if (i.at <= position) shift += static_cast<std::uint32_t>(i.bytes.size());
    return position + shift;
  };
  for (std::size_t k = 0; k < g.boundSheets.size(); ++k)
    if (g.sheetPositions[k] != 0) SetU32(old, g.boundSheets[k] + 4, moved(g.sheetPositions[k]));
  // The positions in a record's body from `first` on, one at the head of each entry of `step` bytes.
  auto moveAll = [&](std::size_t record, std::size_t first, std::size_t step) {
    Record r;
    if (!RecordStream(old, record).Next(r)) return;
    ByteCursor in = ByteCursor(r.body).At(first);
    const std::size_t bodyAt = record + 4;
    for (std::span<const std::uint8_t> entry; in.Take(step, entry);) {
      std::uint32_t position = 0;
      if (ByteCursor(entry).U32(position) && position != 0)
        SetU32(old, bodyAt + in.offset() - step, moved(position));
    }
  };
  for (std::size_t index : indexes) moveAll(index, flavour == Flavour::Biff8 ? 12 : 8, 4);
  if (g.extSst != SIZE_MAX) moveAll(g.extSst, 2, 8);
}

// The stream with the insertions made; `newBoundSheet` is where the added BOUNDSHEET record is.
std::vector<std::uint8_t> WithInsertions(const std::vector<std::uint8_t>& old, const std::vector<Insertion>& insertions,
                                         std::size_t& newBoundSheet) {
  std::vector<std::uint8_t> stream;
  std::size_t inserted = 0;
  for (const Insertion& i : insertions) inserted += i.bytes.size();
  stream.reserve(old.size() + inserted);
  std::size_t copied = 0;
  for (const Insertion& i : insertions) {
    stream.insert(stream.end(), old.begin() + static_cast<std::ptrdiff_t>(copied),
                  old.begin() + static_cast<std::ptrdiff_t>(i.at));
    if (i.boundSheet) newBoundSheet = stream.size();
    stream.insert(stream.end(), i.bytes.begin(), i.bytes.end());
    copied = i.at;
  }
  stream.insert(stream.end(), old.begin() + static_cast<std::ptrdiff_t>(copied), old.end());
  return stream;
}

}  // namespace

bool AddSheetToBytes(ConverterState& state, SheetPlan& plan, std::string sheetName, std::string_view path,
                     std::span<const std::uint8_t> file, std::vector<std::uint8_t>& result) {
  const std::string shown(conv::Utf8BytePrefix(path, 100));
  std::vector<WriteEntry> entries;
  std::size_t workbook = SIZE_MAX;
  std::uint32_t sectorSize = 512;
  try {
    const CompoundFile compound(file);
    sectorSize = compound.sectorSize();
    for (const DirectoryEntry& e : compound.entries()) {
      WriteEntry w;
      w.entry = e;
      if (e.type == EntryType::Stream) {
        std::vector<std::uint8_t> storage;
        const auto bytes = compound.ReadStream(e, storage, kMaxWorkbookStreamBytes);
        w.data.assign(bytes.begin(), bytes.end());
        if (workbook == SIZE_MAX && (e.NameIs("Workbook") || e.NameIs("Book"))) workbook = entries.size();
      } else if (e.type != EntryType::Root && e.type != EntryType::Storage) {
        w.entry = DirectoryEntry{};
        w.entry.colour = 0;
      }
      entries.push_back(std::move(w));
    }
    entries[0].entry.type = EntryType::Root;  // the first entry is the root, whatever it says
  } catch (const CompoundFileError& error) {
    return Fail(state, Sprintf("Write XLS File - could not open file %.100s\nError: %s!\n", shown.c_str(), error.what()));
  }
  if (workbook == SIZE_MAX)
    return Fail(state, Sprintf("Write XLS File - could not open file %.100s\nError: It holds no Excel workbook!\n", shown.c_str()));
  std::vector<std::uint8_t>& old = entries[workbook].data;
  const std::optional<BiffVersion> version = GlobalsBofVersion(old);
  if (!version) return Fail(state, "Excel Read Error: Missing Begining of stream marker.\n");
  const Flavour flavour = *version == BiffVersion::Biff8 ? Flavour::Biff8 : Flavour::Biff5;
  // The globals must read as the reader reads them, and the workbook must not be protected.
  std::ostringstream ignored;
  ConverterState probeState(ignored);
  Workbook probe;
  probe.version = flavour == Flavour::Biff8 ? BiffVersion::Biff8 : BiffVersion::Biff5;
  probe.stream = old;
  try {
    ReadWorkbookGlobals(probe, probeState);
  } catch (const ConversionAbort& abort) {
    return Fail(state, Sprintf("Excel Read Error: The workbook globals of %s are damaged.\n%s", shown.c_str(), abort.what()));
  }
  if (probe.passwordProtected)
    return Fail(state, Sprintf("Error: Excel file %s is protected by a password, so the sheet cannot be added!\n",
                               shown.c_str()));
  // A workbook that counts its days from 1904 gets the dates in its own count.
  plan.date1904 = probe.date1904;
  if (flavour == Flavour::Biff5 && plan.dataSet->rowCount > kBiff5MaxDataRows)
    return Fail(state, "Spreadsheet has more rows than a Excel file of this version can handle (16383).\n");
  if (std::uint64_t{sectorSize} * (old.size() / sectorSize + 1) + 1 > kMaxAddedStreamBytes)
    return Fail(state, Sprintf("Add to XLS File %.100s:\nExisting File size to large to ADD new pages.\n", shown.c_str()));

  Globals g;
  if (!ReadGlobals(old, flavour, g))
    return Fail(state, Sprintf("Excel Read Error: The workbook globals of %s are damaged.\n", shown.c_str()));
  if (g.encrypted)
    return Fail(state, Sprintf("Error: Excel file %s is protected by a password, so the sheet cannot be added!\n",
                               shown.c_str()));
  if (g.boundSheets.empty()) return Fail(state, "Empty Excel spreadsheet - no valid worksheets!\n");
  std::vector<std::size_t> indexes;
  std::set<std::uint32_t> walked;
  for (const std::uint32_t position : g.sheetPositions) {
    if (!walked.insert(position).second) continue;
    if (position >= old.size() || !FindIndexRecords(old, position, indexes))
      return Fail(state, "Excel Read Error: Missing Begining of stream marker.\n");
  }

  sheetName = UniqueSheetName(std::move(sheetName), g.sheetNames);
  TextEncoder text(flavour);
  if (g.xfCount > 0) {
    // The workbook's default cell format, unless it shows numbers as dates.
    const bool defaultUsable = g.cellXfFound && !probe.dates.IsDateXf(g.cellXf);
    plan.styles = AddedSheetStyles(plan.columns, g.xfCount, g.lastFormatKey, defaultUsable ? std::optional(g.cellXf) : std::nullopt);
  } else {
    plan.styles.columnXf.assign(plan.columns.size(), 0);
    plan.styles.textXf = 0;
  }
  plan.adding = true;

  // The records that go into the globals.
  std::vector<Insertion> insertions;
  if (!plan.styles.formats.empty()) {
    Records formats;
    for (const FormatRecord& f : plan.styles.formats) PutFormatRecord(formats, flavour, f, text);
    insertions.push_back({g.formatsEnd != 0 ? g.formatsEnd : g.firstXf, std::move(formats.bytes)});
  }
  if (!plan.styles.xfs.empty()) {
    Records xfs;
    for (const XfRecord& xf : plan.styles.xfs) PutXfRecord(xfs, flavour, xf);
    insertions.push_back({g.xfsEnd, std::move(xfs.bytes)});
  }
  if (g.tabId != SIZE_MAX) {
    const std::size_t length = g.tabIdLength;
    if (length + 2 > kMaxRecordBody) return Fail(state, Sprintf("Add to XLS File %.100s:\nToo many sheets.\n", shown.c_str()));
    std::vector<std::uint8_t> id;
    PutU16(id, g.highestTabId + 1u);
    insertions.push_back({g.tabId + 4 + length, std::move(id)});
    SetU16(old, g.tabId + 2, static_cast<unsigned>(length + 2));
  }
  Records boundSheet;
  const std::size_t boundSheetAt = boundSheet.Begin(0x0085);
  PutU32(boundSheet.bytes, 0);
  PutU16(boundSheet.bytes, 0);
  text.Put(boundSheet.bytes, sheetName, 1);
  boundSheet.End(boundSheetAt);
  insertions.push_back({g.boundSheetsEnd, std::move(boundSheet.bytes), true});
  std::stable_sort(insertions.begin(), insertions.end(), [](const Insertion& a, const Insertion& b) { return a.at < b.at; });

  MoveStreamPositions(old, g, indexes, flavour, insertions);
  if (g.selfSupBook != SIZE_MAX) SetU16(old, g.selfSupBook + 4, static_cast<unsigned>(g.boundSheets.size() + 1));

  std::size_t newBoundSheet = 0;
  std::vector<std::uint8_t> stream = WithInsertions(old, insertions, newBoundSheet);

  BuiltSheet sheet = BuildSheet(plan, flavour, text, nullptr, state);
  const auto base = static_cast<std::uint32_t>(stream.size());
  SetU32(stream, newBoundSheet + 4, base);
  PlaceSheet(sheet, flavour, base);
  if (stream.size() + sheet.records.size() > kMaxAddedStreamBytes)
    return Fail(state, "Error: Data space required exceeds Excel capabilities!\n");
  stream.insert(stream.end(), sheet.records.bytes.begin(), sheet.records.bytes.end());
  if (flavour == Flavour::Biff8 && stream.size() < kMiniStreamCutoff) stream.resize(kMiniStreamCutoff, 0);
  WarnOfWhatTheSheetLost(state, text, sheet);
  old = std::move(stream);
  result = WriteCompoundFile(std::move(entries));
  state.Print(Sprintf("Adding sheet [%s] to %s\n", sheetName.c_str(), std::string(path).c_str()));
  return true;
}

std::optional<std::vector<std::uint8_t>> AddSheetToWorkbook(ConverterState& state, SheetPlan& plan,
                                                            const std::string& sheetName, const OutputTarget& target) {
  const std::string path = target.path.string();
  FileLock::Failure failure = FileLock::Failure::None;
  std::string reason;
  std::optional<FileLock> lock = FileLock::TryLock(target.path, failure, reason);
  if (!lock) {
    if (failure == FileLock::Failure::Missing) return std::nullopt;  // a new workbook instead
    if (failure == FileLock::Failure::InUse) {
      state.Print(Sprintf("Excel file: %.100s\nis currently in use by another application,\nso the sheet cannot be added "
                          "to this file.\nClose this file in the other application to add the sheet.\n",
                          path.c_str()));
    } else {
      state.Print(Sprintf("Write XLS File - could not open file %.100s\nError: %s!\n", path.c_str(), reason.c_str()));
    }
    return std::vector<std::uint8_t>{};
  }
  std::vector<std::uint8_t> file;
  if (!lock->ReadAll(file)) {
    state.Print(Sprintf("Write XLS File - could not open file %.100s\n", path.c_str()));
    return std::vector<std::uint8_t>{};
  }
  std::vector<std::uint8_t> result;
  if (!AddSheetToBytes(state, plan, sheetName, path, file, result)) return std::vector<std::uint8_t>{};
  if (const auto mode = lock->Mode()) state.outputPermissions = static_cast<std::filesystem::perms>(*mode);
  // The lock is held until the driver has put the new file in place.
  state.heldLocks.push_back(std::move(*lock));
  return result;
}

}  // namespace tolvar::converter::excel

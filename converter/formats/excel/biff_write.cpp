// The Excel writer: chooses Excel 5/95 (BIFF5 records in a "Book" stream) or Excel 97
// (BIFF8 records in a "Workbook" stream), plans the worksheet (names row or field-trial
// header layout), and writes a new workbook or adds the sheet to an existing one.
#include "converter/core/state.h"
#include "converter/core/text_format.h"
#include "converter/formats/excel/biff_records.h"
#include "converter/formats/excel/biff_write.h"
#include "converter/formats/excel/excel_format.h"
#include "converter/formats/excel/ole2.h"
#include "platform/conventions/ascii_case.h"

#include <algorithm>

namespace tolvar::converter {
namespace excel {
namespace {

// The key rows of the field-trial layout from the data set's notes.
std::vector<std::pair<std::string, std::string>> CollectSheetMetadata(const DataSet& ds, const std::string& outputPath) {
  // The standard keys must stay the first eight entries, because `find` searches only those. Its
  // result points into this vector, so it must not be kept across the emplace_back below.
  std::vector<std::pair<std::string, std::string>> keys = {{"study", ""}, {"study_title", ""}, {"study_pinvestigator", ""},
                                                           {"site", ""},  {"file", ""},        {"file_author", ""},
                                                           {"sheet", ""}, {"date", ""}};
  constexpr std::size_t kStandardKeys = 8;
  // The value of a standard key (the first eight).
  auto find = [&](std::string_view key) -> std::string* {
    for (std::size_t i = 0; i < kStandardKeys; ++i)
      if (conv::EqualsIgnoreCase(keys[i].first, key)) return &keys[i].second;
    return nullptr;
  };
  static constexpr std::pair<const char*, const char*> kAliases[] = {
      {"study_name", "study"}, {"site_name", "site"}, {"file_name", "file"}, {"sheet_name", "sheet"}, {"instance_time", "date"}};
  for (const std::string& note : ds.notes) {
    const std::size_t colon = note.find(':');
    if (colon == std::string::npos) {
      // The first note without a colon becomes the title if none is set yet; later ones are
      // dropped. A "study_title:" note still overwrites it.
      if (std::string* title = find("study_title"); title->empty()) *title = note;
      continue;
    }
    // 19 is the length of "study_pinvestigator", the longest standard key.
    const std::string key(Utf8Prefix(note.substr(0, colon), 19));
    // Only the first colon splits the note, so "date: 10:30" gives the key "date" and the value
    // "10:30", with one leading space removed.
    std::string value = note.substr(colon + 1);
    if (!value.empty() && value[0] == ' ') value.erase(0, 1);
    if (std::string* standard = find(key)) {
      *standard = value;
      continue;
    }
    bool aliased = false;
    // An alias fills its standard key only while that is empty, whereas the standard key itself
    // overwrites. After "study: A", a note "study_name: B" therefore becomes an extra key row; in
    // the other order A replaces B.
    for (const auto& [alias, standard] : kAliases) {
      if (!conv::EqualsIgnoreCase(key, alias)) continue;
      if (std::string* target = find(standard); target->empty()) {
        *target = value;
        aliased = true;
      }
    }
    if (!aliased) keys.emplace_back(key, value);
  }
  // The defaults wait until all notes are read, so a note's own value wins over them.
  if (std::string* file = find("file"); file->empty()) *file = outputPath;
  if (std::string* sheet = find("sheet"); sheet->empty()) *sheet = kTraitSheetName;
  return keys;
}

// The plan holds pointers into the data set, which must outlive it. The styles stay empty here;
// WriteExcelFile fills them for a new workbook once the column order is settled.
SheetPlan MakePlan(ConverterState& state, const DataSet& ds, const OutputTarget& target) {
  SheetPlan plan;
  plan.dataSet = &ds;
  plan.plainNames = state.options.plainNames;
  plan.trait = ExcelStateOf(state).traitWriter;
  // Starts at 1, so the data set's column 0 is not written.
  for (std::size_t k = 1; k < ds.columns.size(); ++k) plan.columns.push_back(ds.columns[k].get());
  if (plan.trait) {
    // Row labels and factors first, in their order, then the other columns.
    std::stable_partition(plan.columns.begin(), plan.columns.end(), [](const DataColumn* c) {
      return static_cast<std::int32_t>(c->kind) < 0 || c->kind == ColumnKind::Factor;
    });
    std::int32_t k = static_cast<std::int32_t>(std::count_if(plan.columns.begin(), plan.columns.end(), [](const DataColumn* c) {
      return static_cast<std::int32_t>(c->kind) < 0 || c->kind == ColumnKind::Factor;
    }));
    // The layout keeps at least one leading column even without row labels or factors, and the
    // option caps the number: 3 factors with traitColumns 2 give 2, and the third stays next in
    // the column order.
    if (k == 0) k = 1;
    plan.traitFactors = std::min(k, ExcelStateOf(state).traitColumns);
    plan.keys = CollectSheetMetadata(ds, target.path.string());
  }
  return plan;
}

void PutSharedStrings(Records& g, const SharedStringTable& sst, TextEncoder& text) {
  const auto& strings = sst.strings();
  // Rounds up so that at most 128 buckets are needed: 1000 strings give 8 per bucket and 2000 give
  // 16, both making 125 buckets.
  const std::size_t perBucket = std::max<std::size_t>(8, (strings.size() + 127) / 128);
  std::vector<std::pair<std::uint32_t, std::uint16_t>> buckets;
  std::size_t record = g.Begin(0x00FC);
  PutU32(g.bytes, sst.total());
  PutU32(g.bytes, static_cast<std::uint32_t>(strings.size()));
  std::vector<std::uint8_t> one;
  for (std::size_t i = 0; i < strings.size(); ++i) {
    one.clear();
    // Each string is encoded apart first, because its size must be known before choosing the
    // record. Since no string is split, a CONTINUE record starts with a whole string and needs no
    // repeated option byte.
    text.Put(one, strings[i], 2);
    // A string that does not fit starts a CONTINUE record of its own.
    if (g.size() - record - 4 + one.size() > kMaxRecordBody) {
      g.End(record);
      record = g.Begin(0x003C);
    }
    // Taken after a possible switch to a new record and before the string is added, so both
    // numbers point at the string's first byte. The position is absolute because `g` starts the
    // stream; the offset counts from the record's start, its 4 header bytes included.
    if (i % perBucket == 0)
      buckets.emplace_back(static_cast<std::uint32_t>(g.size()), static_cast<std::uint16_t>(g.size() - record));
    g.bytes.insert(g.bytes.end(), one.begin(), one.end());
  }
  g.End(record);
  const std::size_t at = g.Begin(0x00FF);
  PutU16(g.bytes, static_cast<unsigned>(perBucket));
  for (const auto& [position, offset] : buckets) {
    PutU32(g.bytes, position);
    PutU16(g.bytes, offset);
    PutU16(g.bytes, 0);
  }
  g.End(at);
}

void PutFont(Records& g, std::uint16_t options, std::uint16_t weight, TextEncoder& text) {
  const std::size_t at = g.Begin(0x0031);
  PutU16(g.bytes, 200);
  PutU16(g.bytes, options);
  PutU16(g.bytes, 0x7FFF);
  PutU16(g.bytes, weight);
  g.bytes.insert(g.bytes.end(), 6, 0);
  text.Put(g.bytes, "Arial", 1);
  g.End(at);
}

// The trait layout's named range "column_row" over its header block.
void PutTraitName(Records& g, Flavour flavour, const SheetPlan& plan) {
  const auto keys = static_cast<std::uint16_t>(plan.keys.size());
  const std::size_t at = g.Begin(0x0018);
  PutU16(g.bytes, 0);
  PutU8(g.bytes, 0);
  PutU8(g.bytes, 10);
  // The length of the formula written below, which must change with it. BIFF8 has the token byte
  // and five words, 1 + 10 = 11; BIFF5 has 1 + 2 + 6 + 2 + 4 + 2 + 2 + 1 + 1 = 21. The 10 before
  // it is the length of "column_row".
  PutU16(g.bytes, flavour == Flavour::Biff8 ? 11 : 21);
  g.bytes.insert(g.bytes.end(), 8, 0);
  if (flavour == Flavour::Biff8) PutU8(g.bytes, 0);
  for (char c : std::string_view("column_row")) PutU8(g.bytes, static_cast<unsigned char>(c));
  PutU8(g.bytes, 0x3B);
  if (flavour == Flavour::Biff8) {
    // Rows and columns count from 0. With 8 key rows and 2 factors the range covers rows 8 to 12
    // and columns 1 to 2. The leading 0 picks the sheet reference that NewWorkbookStream writes
    // just before this record.
    for (unsigned v : {0u, unsigned{keys}, keys + 4u, 1u, static_cast<unsigned>(plan.traitFactors)}) PutU16(g.bytes, v);
  } else {
    PutU16(g.bytes, 0xFFFF);
    g.bytes.insert(g.bytes.end(), 6, 0);
    PutU16(g.bytes, 1);
    g.bytes.insert(g.bytes.end(), 4, 0);
    PutU16(g.bytes, keys);
    PutU16(g.bytes, keys + 4u);
    PutU8(g.bytes, 1);
    PutU8(g.bytes, static_cast<unsigned>(plan.traitFactors));
  }
  g.End(at);
}

}  // namespace

// Builds the sheet first and the globals after it, then joins the two. `tooLarge` is set on both
// outcomes; when it is true, the message is already printed and the result is empty.
std::vector<std::uint8_t> NewWorkbookStream(const SheetPlan& plan, Flavour flavour, const std::string& sheetName,
                                            ConverterState& state, bool& tooLarge) {
  const bool biff8 = flavour == Flavour::Biff8;
  TextEncoder text(flavour);
  SharedStringTable sst;
  // Must come before the globals, since it fills the string table that PutSharedStrings writes
  // into them. BIFF5 has no such table and keeps its texts in the sheet.
  BuiltSheet sheet = BuildSheet(plan, flavour, text, biff8 ? &sst : nullptr, state);

  Records g;
  if (biff8) g.Add(0x0809, {0x0600, 0x0005, 0x0DBB, 0x07CC, 0, 0, 6, 0});
  else g.Add(0x0809, {0x0500, 0x0005, 0x0D64, 0x07CA});
  if (biff8) g.Add(0x00E1, {0x04B0});
  else g.Add(0x00E1, {});
  g.Add(0x00C1, {0});
  if (!biff8) {
    g.Add(0x00BF, {});
    g.Add(0x00C0, {});
  }
  g.Add(0x00E2, {});
  std::size_t at = g.Begin(0x005C);
  text.Put(g.bytes, "MorVask", biff8 ? 2 : 1);
  // Pads the record body with spaces to a fixed size, 112 bytes in BIFF8 and 32 in BIFF5, counted
  // after the 4 header bytes.
  g.bytes.resize(at + 4 + (biff8 ? 112 : 32), ' ');
  g.End(at);
  g.Add(0x0042, {static_cast<std::uint16_t>(biff8 ? 1200 : 1252)});
  g.Add(0x009C, {14});
  // The reference names the sheet by its text, so it fits only a sheet called kTraitSheetName;
  // WriteExcelFile sets that name for the trait layout. BIFF8 writes its named range further down,
  // after the sheet's entry.
  if (plan.trait && !biff8) {
    g.Add(0x0016, {1});
    at = g.Begin(0x0017);
    const std::string name = text.Cp1252(kTraitSheetName);
    PutU8(g.bytes, static_cast<unsigned>(name.size()));
    PutU8(g.bytes, 0x03);
    g.bytes.insert(g.bytes.end(), name.begin(), name.end());
    g.End(at);
    PutTraitName(g, flavour, plan);
  }
  g.Add(0x0019, {0});
  g.Add(0x0012, {0});
  g.Add(0x0013, {0});
  if (biff8) {
    g.Add(0x01AF, {0});
    g.Add(0x01BC, {0});
  }
  g.Add(0x003D, {0x0180, 0x0024, 0x2874, 0x1710, 0x0038, 0, 0, 1, 0x0258});
  g.Add(0x0040, {0});
  g.Add(0x008D, {0});
  g.Add(0x0022, {0});
  g.Add(0x000E, {1});
  if (biff8) g.Add(0x01B7, {0});
  g.Add(0x00DA, {0});
  // XFs refer to fonts by position, and BIFF skips font index 4, so the fifth record is font 5,
  // the one XFs 16 to 20 use.
  for (const auto& [options, weight] : {std::pair<std::uint16_t, std::uint16_t>{0, 400}, {1, 700}, {2, 400}, {3, 700}, {0, 400}})
    PutFont(g, options, weight, text);
  for (const FormatRecord& f : plan.styles.formats) PutFormatRecord(g, flavour, f, text);
  for (const XfRecord& xf : plan.styles.xfs) PutXfRecord(g, flavour, xf);
  // The low bits hold the XF index and the top bit is set: 0x8010 is XF 16. The pairs depend on
  // the order of XFs in NewWorkbookStyles.
  for (const auto& [xf, style] : {std::pair<std::uint16_t, std::uint16_t>{0x8010, 0xFF03}, {0x8011, 0xFF06}, {0x8012, 0xFF04},
                                  {0x8013, 0xFF07}, {0x8000, 0xFF00}, {0x8014, 0xFF05}})
    g.Add(0x0293, {xf, style});
  // The sheet's position is not known yet, so a zero holds its place until the globals are
  // complete.
  const std::size_t boundSheet = g.Begin(0x0085);
  PutU32(g.bytes, 0);
  PutU16(g.bytes, 0);
  text.Put(g.bytes, sheetName, 1);
  g.End(boundSheet);
  g.Add(0x008C, {1, 64});
  if (plan.trait && biff8) {
    g.Add(0x01AE, {1, 0x0401});
    g.Add(0x0017, {1, 0, 0, 0});
    PutTraitName(g, flavour, plan);
  }
  if (biff8) PutSharedStrings(g, sst, text);
  g.Add(0x000A, {});

  // The globals end here and the sheet follows directly, so nothing may be added to `g` after
  // this. The same base goes into the sheet entry, just past its 4 header bytes, and into the
  // sheet's INDEX.
  const auto base = static_cast<std::uint32_t>(g.size());
  SetU32(g.bytes, boundSheet + 4, base);
  PlaceSheet(sheet, flavour, base);
  WarnOfWhatTheSheetLost(state, text, sheet);
  tooLarge = g.size() + sheet.records.size() > kMaxNewStreamBytes;
  if (tooLarge) {
    state.Print("Error: Data space required exceeds Excel capabilities!\n");
    return {};
  }
  std::vector<std::uint8_t> stream = std::move(g.bytes);
  stream.insert(stream.end(), sheet.records.bytes.begin(), sheet.records.bytes.end());
  return stream;
}

}  // namespace excel

// False means that no complete file was written. Empty data returns it without a message.
bool WriteExcelFile(ConverterState& state, DataSet& dataSet, const OutputTarget& target, OutputSink& sink) {
  using namespace excel;
  if (dataSet.rowCount <= 0 || dataSet.ColumnCount() <= 0) return false;
  if (dataSet.rowCount > kBiff8MaxDataRows) {
    state.Print("Too many rows (> 65535) for output to an Excel 97 file\n");
    return false;
  }
  // 16383 data rows still go out as BIFF5, and 16384 switch to BIFF8.
  const bool manyRows = dataSet.rowCount > kBiff5MaxDataRows;
  if (manyRows) state.Print("Too many rows (> 16384) for a Excel 5/95 file, writing as Excel 97 instead\n");
  SheetPlan plan = MakePlan(state, dataSet, target);

  // The sheet's name: the /a name, else the data set's; the trait layout has its own in a
  // new workbook.
  std::string name = ExcelStateOf(state).appendSheet;
  if (name.empty()) name = dataSet.name;
  // No value means that there is no workbook to add to, so control falls through to writing a new
  // one. An empty vector means a failure already reported, and the sink is left untouched.
  if (ExcelStateOf(state).append) {
    std::optional<std::vector<std::uint8_t>> added = AddSheetToWorkbook(state, plan, ValidSheetName(name), target);
    if (added) {
      if (added->empty()) return false;
      sink.Write(*added);
      return sink.ok();
    }
  }
  // Placed after the append branch, so a sheet added to an existing workbook keeps the name chosen
  // above.
  if (plan.trait) name = kTraitSheetName;
  const std::string sheetName = ValidSheetName(name);
  const Flavour flavour = manyRows ? Flavour::Biff8 : Flavour::Biff5;
  // Needs the final column order from MakePlan, because columnXf runs parallel to plan.columns,
  // and must precede NewWorkbookStream, which reads the styles.
  plan.styles = NewWorkbookStyles(plan.columns);
  bool tooLarge = false;
  std::vector<std::uint8_t> stream = NewWorkbookStream(plan, flavour, sheetName, state, tooLarge);
  if (tooLarge) return false;
  sink.Write(NewWorkbookContainer(std::move(stream), flavour, sheetName));
  return sink.ok();
}

}  // namespace tolvar::converter

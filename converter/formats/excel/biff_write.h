#pragma once
// The pieces of the Excel workbook writer: record building, texts in the two record
// flavours, the cell formats (FORMAT and XF records), the worksheet substream, the new
// workbook's globals and container, and adding a sheet to an existing workbook.

#include "converter/core/dataset.h"
#include "converter/core/foreign_fields.h"
#include "converter/formats/excel/biff_bytes.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tolvar::converter {
class ConverterState;
struct OutputTarget;
}  // namespace tolvar::converter

namespace tolvar::converter::excel {

enum class Flavour { Biff5, Biff8 };

inline constexpr std::int32_t kBiff5MaxDataRows = 16383;
inline constexpr std::int32_t kBiff8MaxDataRows = 65535;
inline constexpr std::uint64_t kMaxNewStreamBytes = 141'926'400;
inline constexpr std::uint64_t kMaxAddedStreamBytes = 7'096'320;
inline constexpr std::size_t kMaxSheetNameLength = 31;
inline constexpr std::size_t kMaxWrittenTextLength = 255;
inline constexpr const char* kDefaultSheetName = "TolVar+ Data";
inline constexpr const char* kTraitSheetName = "CropHub Data";

// A growing record stream.
class Records {
 public:
  std::vector<std::uint8_t> bytes;
  std::size_t size() const { return bytes.size(); }
  // Starts a record; `End` fills in its length.
  std::size_t Begin(std::uint16_t type) {
    const std::size_t at = bytes.size();
    PutU16(bytes, type);
    PutU16(bytes, 0);
    return at;
  }
  void End(std::size_t at) { SetU16(bytes, at + 2, static_cast<unsigned>(bytes.size() - at - 4)); }
  void Add(std::uint16_t type, std::initializer_list<std::uint16_t> words) {
    PutU16(bytes, type);
    PutU16(bytes, static_cast<unsigned>(2 * words.size()));
    for (std::uint16_t w : words) PutU16(bytes, w);
  }
};

// Texts in the flavour's encoding: Windows-1252 bytes (BIFF5; characters it cannot hold
// become "?", said per column) or UTF-16 strings with their option byte (BIFF8).
class TextEncoder {
 public:
  explicit TextEncoder(Flavour flavour) : flavour_(flavour) {}
  Flavour flavour() const { return flavour_; }
  // Length (1 or 2 bytes), [BIFF8: option byte], characters: at most 255, or `limit`.
  // `column` names the column of a cell's text (empty for other texts).
  void Put(std::vector<std::uint8_t>& out, std::string_view text, int lengthBytes, std::size_t limit = 0,
           std::string_view column = {});
  // Windows-1252 bytes of a text, "?" for what it cannot hold.
  std::string Cp1252(std::string_view text, std::string_view column = {}) { return cp1252_.Encode(text, column); }
  // The warning lines for texts written with "?".
  void WarnOfReplaced(ConverterState& state) const { cp1252_.WarnOfReplaced(state, "an Excel 5/95 file"); }

 private:
  Flavour flavour_;
  Cp1252FileTexts cp1252_;
};

// The shared string table of a new BIFF8 workbook.
class SharedStringTable {
 public:
  std::uint32_t Add(std::string_view text);
  std::uint32_t total() const { return total_; }
  const std::vector<std::string>& strings() const { return strings_; }

 private:
  std::unordered_map<std::string, std::uint32_t> index_;
  std::vector<std::string> strings_;
  std::uint32_t total_ = 0;
};

struct FormatRecord {
  std::uint16_t key = 0;
  std::string text;
};
struct XfRecord {
  std::uint16_t font = 0, format = 0, type = 0, alignment = 0;
};

// The FORMAT and XF records to write and the XF each cell uses.
struct Styles {
  std::vector<FormatRecord> formats;
  std::vector<XfRecord> xfs;
  std::vector<std::uint16_t> columnXf;  // per written column
  std::uint16_t textXf = 15;            // texts, names and blanks
};

// A new workbook: the fixed 25 XF records, one per distinct number of fixed decimals, and
// date formats for the date XFs.
Styles NewWorkbookStyles(const std::vector<const DataColumn*>& columns);
// A sheet added to a workbook that has `xfCount` XF records, format keys up to
// `lastFormatKey` and `textXf` as its default cell XF (without one, a new XF of the
// General format): only the records the columns need.
Styles AddedSheetStyles(const std::vector<const DataColumn*>& columns, std::uint16_t xfCount,
                        std::uint16_t lastFormatKey, std::optional<std::uint16_t> textXf);
void PutFormatRecord(Records& out, Flavour flavour, const FormatRecord& format, TextEncoder& text);
void PutXfRecord(Records& out, Flavour flavour, const XfRecord& xf);

// What the worksheet holds.
struct SheetPlan {
  const DataSet* dataSet = nullptr;
  std::vector<const DataColumn*> columns;  // in the order written
  bool trait = false;                     // the field-trial header layout (/l=n)
  std::int32_t traitFactors = 0;          // K: the leading factor columns of that layout
  std::vector<std::pair<std::string, std::string>> keys;  // its key rows
  bool plainNames = false;                // /u: names without suffixes
  bool adding = false;                    // the sheet goes into an existing workbook
  bool date1904 = false;                  // that workbook counts its days from 1904
  Styles styles;
};

struct BuiltSheet {
  Records records;
  std::size_t indexAt = 0;  // the INDEX record, whose stream positions are made absolute later
  std::vector<std::uint32_t> indexPositions;  // those positions (DEFCOLWIDTH, DBCELLs) in the sheet
  bool notesDropped = false;  // notes that an Excel 97 sheet does not keep
};

// The worksheet substream, with stream positions relative to its own start; `strings`
// collects the texts of a new BIFF8 workbook (without it, texts are LABEL records).
BuiltSheet BuildSheet(const SheetPlan& plan, Flavour flavour, TextEncoder& text, SharedStringTable* strings,
                      ConverterState& state);
// Moves the sheet to stream position `base` (its INDEX then holds absolute positions).
void PlaceSheet(BuiltSheet& sheet, Flavour flavour, std::uint32_t base);
// The warnings of what the written sheet could not keep (characters outside Windows-1252,
// notes of an Excel 97 sheet), in the warnings file too.
void WarnOfWhatTheSheetLost(ConverterState& state, const TextEncoder& text, const BuiltSheet& sheet);

// The sheet name as Excel allows it: at most 31 characters, none of : \ / ? * [ ], not
// empty.
std::string ValidSheetName(std::string_view name);
// A name that none of `existing` has (ignoring letter case): the name itself, or the whole
// name (cut to fit) with " 2", " 3", ... after it.
std::string UniqueSheetName(std::string name, const std::vector<std::string>& existing);

// The new workbook's globals with the sheet at their end, in a compound file.
std::vector<std::uint8_t> NewWorkbookStream(const SheetPlan& plan, Flavour flavour, const std::string& sheetName,
                                            ConverterState& state, bool& tooLarge);
std::vector<std::uint8_t> NewWorkbookContainer(std::vector<std::uint8_t> stream, Flavour flavour,
                                               const std::string& sheetName);

// Adding a sheet (output option /a): nothing when the target does not exist (a new
// workbook is written instead); otherwise the whole new file, or an empty vector after a
// printed failure.
std::optional<std::vector<std::uint8_t>> AddSheetToWorkbook(ConverterState& state, SheetPlan& plan,
                                                            const std::string& sheetName, const OutputTarget& target);

// Adding a sheet to the bytes of an existing workbook file; false (with a message printed)
// when the workbook cannot take it. Used by the file path above and by the fuzzer.
bool AddSheetToBytes(ConverterState& state, SheetPlan& plan, std::string sheetName, std::string_view path,
                     std::span<const std::uint8_t> file, std::vector<std::uint8_t>& result);

}  // namespace tolvar::converter::excel

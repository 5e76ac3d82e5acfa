// The compound file of a new workbook: the workbook stream beside the document's summary
// streams ("CompObj" and "SummaryInformation" for Excel 5/95; "SummaryInformation" and
// "DocumentSummaryInformation" for Excel 97).
#include "converter/formats/excel/biff_write.h"
#include "converter/formats/excel/ole2.h"

#include <array>
#include <chrono>

namespace tolvar::converter::excel {
namespace {

using Guid = std::array<std::uint8_t, 16>;
// The identifiers are byte arrays in the order the file stores them, so they are copied into the
// streams without any swapping.
constexpr Guid kSummaryFormat = {0xE0, 0x85, 0x9F, 0xF2, 0xF9, 0x4F, 0x68, 0x10,
                                 0xAB, 0x91, 0x08, 0x00, 0x2B, 0x27, 0xB3, 0xD9};
constexpr Guid kDocumentSummaryFormat = {0x02, 0xD5, 0xCD, 0xD5, 0x9C, 0x2E, 0x1B, 0x10,
                                         0x93, 0x97, 0x08, 0x00, 0x2B, 0x2C, 0xF9, 0xAE};
constexpr Guid kExcel5Class = {0x10, 0x08, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                               0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};
constexpr Guid kExcel97Class = {0x20, 0x08, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};

// The summary names the converter, not a person, as the document's last author.
constexpr const char* kLastAuthor = "SheetMill";

// Type codes that open a property value. `kVector` is joined to another code with "|" for a
// counted list, as in `kVector | kText`.
enum : std::uint32_t { kI2 = 2, kI4 = 3, kBool = 11, kVariant = 12, kText = 30, kFileTime = 64, kVector = 0x1000 };

// `PropertySet` adds up the value sizes to get the offsets of the properties, so each value must
// already be padded when it arrives there.
struct Property {
  std::uint32_t id;
  std::vector<std::uint8_t> value;  // type and data, a multiple of 4 bytes
};

// Rounds the length up with zeros: 5 bytes become 8, and 8 stay 8.
void Pad4(std::vector<std::uint8_t>& v) { v.resize((v.size() + 3) / 4 * 4, 0); }

// The stored length counts the closing zero but not the padding: "Worksheets" is stored with
// length 11 and takes 12 bytes. The padding rounds the whole vector, so the text has to start at a
// multiple of 4.
void PutText(std::vector<std::uint8_t>& v, std::string_view text) {
  PutU32(v, static_cast<std::uint32_t>(text.size() + 1));
  v.insert(v.end(), text.begin(), text.end());
  v.push_back(0);
  Pad4(v);
}

// The type takes 4 bytes and the value 2, so two bytes of padding bring the property to 8.
Property I2(std::uint32_t id, std::uint16_t value) {
  Property p{id, {}};
  PutU32(p.value, kI2);
  PutU16(p.value, value);
  Pad4(p.value);
  return p;
}

Property I4(std::uint32_t id, std::uint32_t value) {
  Property p{id, {}};
  PutU32(p.value, kI4);
  PutU32(p.value, value);
  return p;
}

Property Bool(std::uint32_t id, bool value) {
  Property p{id, {}};
  PutU32(p.value, kBool);
  // True is stored with all 16 bits set, not as 1.
  PutU16(p.value, value ? 0xFFFF : 0);
  Pad4(p.value);
  return p;
}

// An empty text is still a valid value of 12 bytes: the type, the length 1, and one zero padded to
// four bytes.
Property Text(std::uint32_t id, std::string_view text) {
  Property p{id, {}};
  PutU32(p.value, kText);
  PutText(p.value, text);
  return p;
}

// 26 November 1999, 00:11:26, as a file time (100 ns steps since 1 January 1601).
Property CreationTime(std::uint32_t id) {
  using namespace std::chrono;
  const auto days = sys_days{year{1999} / November / 26} - sys_days{year{1601} / January / 1};
  // The days are turned into seconds, 11 * 60 + 26 = 686 seconds are added for the time of day,
  // and each second has ten million steps. The time is a constant, so the bytes do not depend on
  // the clock.
  const std::uint64_t ticks = static_cast<std::uint64_t>((duration_cast<seconds>(days).count() + 11 * 60 + 26)) * 10'000'000;
  Property p{id, {}};
  PutU32(p.value, kFileTime);
  // The 64-bit count is stored with its low half first.
  PutU32(p.value, static_cast<std::uint32_t>(ticks));
  PutU32(p.value, static_cast<std::uint32_t>(ticks >> 32));
  return p;
}

// Builds a stream with a single section: a header, a table of property ids and offsets, then the
// values in the same order. Without properties the section is just its size (8) and a count of 0,
// as in the Excel 5/95 summary.
std::vector<std::uint8_t> PropertySet(const Guid& format, std::uint32_t system, const Guid& classId,
                                      const std::vector<Property>& properties) {
  std::vector<std::uint8_t> s;
  PutU16(s, 0xFFFE);
  PutU16(s, 0);
  PutU32(s, system);
  s.insert(s.end(), classId.begin(), classId.end());
  PutU32(s, 1);
  s.insert(s.end(), format.begin(), format.end());
  // The section starts at 0x30 = 48: 28 bytes of header up to the section count, then 16 for the
  // format and 4 for this offset. Another header field would move it.
  PutU32(s, 0x30);
  std::size_t size = 8 + 8 * properties.size();
  for (const Property& p : properties) size += p.value.size();
  PutU32(s, static_cast<std::uint32_t>(size));
  PutU32(s, static_cast<std::uint32_t>(properties.size()));
  // Offsets count from the start of the section, not of the stream. With six properties the first
  // value is at 8 + 6 * 8 = 56, and the second follows an 8-byte value at 64.
  std::uint32_t offset = static_cast<std::uint32_t>(8 + 8 * properties.size());
  for (const Property& p : properties) {
    PutU32(s, p.id);
    PutU32(s, offset);
    offset += static_cast<std::uint32_t>(p.value.size());
  }
  for (const Property& p : properties) s.insert(s.end(), p.value.begin(), p.value.end());
  return s;
}

std::vector<std::uint8_t> CompObj() {
  std::vector<std::uint8_t> s = {0x01, 0x00, 0xFE, 0xFF, 0x03, 0x0A, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF};
  s.insert(s.end(), kExcel5Class.begin(), kExcel5Class.end());
  for (std::string_view text : {"Microsoft Excel 5.0 Worksheet", "Biff5", "Excel.Sheet.5"}) {
    // Here too the length counts the closing zero, but the texts follow each other without
    // padding, so `PutText` would not do.
    PutU32(s, static_cast<std::uint32_t>(text.size() + 1));
    s.insert(s.end(), text.begin(), text.end());
    s.push_back(0);
  }
  for (std::uint8_t b : {0xF4, 0x39, 0xB2, 0x71}) s.push_back(b);
  s.insert(s.end(), 12, 0);
  return s;
}

WriteEntry Entry(std::u16string name, EntryType type, std::uint8_t colour, std::vector<std::uint8_t> data) {
  WriteEntry w;
  w.entry.name = std::move(name);
  w.entry.type = type;
  w.entry.colour = colour;
  w.data = std::move(data);
  return w;
}

}  // namespace

// Takes over the finished workbook stream and returns the bytes of the whole file. `sheetName` is
// used only for Excel 97, whose document summary lists the sheets.
std::vector<std::uint8_t> NewWorkbookContainer(std::vector<std::uint8_t> stream, Flavour flavour,
                                               const std::string& sheetName) {
  constexpr std::uint8_t kRed = 0, kBlack = 1;
  std::vector<WriteEntry> entries;
  if (flavour == Flavour::Biff5) {
    entries.push_back(Entry(u"Root Entry", EntryType::Root, kRed, {}));
    entries[0].entry.classId = kExcel5Class;
    entries.push_back(Entry(u"Book", EntryType::Stream, kRed, std::move(stream)));
    entries.push_back(Entry(u"\u0001CompObj", EntryType::Stream, kBlack, CompObj()));
    entries.push_back(Entry(u"\u0005SummaryInformation", EntryType::Stream, kRed,
                            PropertySet(kSummaryFormat, 0x00023303, kSummaryFormat, {})));
  } else {
    // The Excel 5/95 encoder is chosen on purpose in the Excel 97 branch: the summary streams
    // declare code page 1252 in property 1, so the sheet name has to be in Windows-1252.
    TextEncoder text(Flavour::Biff5);
    const std::vector<Property> summary = {I2(1, 1252),
                                           Text(4, "MorVask"),
                                           Text(8, kLastAuthor),
                                           Text(0x12, "Microsoft Excel"),
                                           CreationTime(0x0C),
                                           I4(0x13, 0)};
    // A list with one text, the name of the only sheet.
    Property parts{0x0D, {}};
    PutU32(parts.value, kVector | kText);
    PutU32(parts.value, 1);
    PutText(parts.value, text.Cp1252(sheetName));
    // A list of two typed elements, the heading "Worksheets" and the number of sheets under it.
    // That number must agree with the count of names in `parts`.
    Property headings{0x0C, {}};
    PutU32(headings.value, kVector | kVariant);
    PutU32(headings.value, 2);
    PutU32(headings.value, kText);
    PutText(headings.value, "Worksheets");
    PutU32(headings.value, kI4);
    PutU32(headings.value, 1);
    const std::vector<Property> document = {I2(1, 1252), Text(0x0F, ""), Bool(0x0B, false),
                                            Bool(0x10, false), parts, headings};
    entries.push_back(Entry(u"Root Entry", EntryType::Root, kBlack, {}));
    entries[0].entry.classId = kExcel97Class;
    // The workbook stream is kept in whole sectors, as Excel 97 expects.
    if (stream.size() < kMiniStreamCutoff) stream.resize(kMiniStreamCutoff, 0);
    // Streams shorter than the cutoff would go into the container's mini stream. The zeros added
    // come after the workbook's own bytes.
    entries.push_back(Entry(u"Workbook", EntryType::Stream, kBlack, std::move(stream)));
    entries.push_back(Entry(u"\u0005SummaryInformation", EntryType::Stream, kBlack,
                            PropertySet(kSummaryFormat, 0x00020004, Guid{}, summary)));
    entries.push_back(Entry(u"\u0005DocumentSummaryInformation", EntryType::Stream, kBlack,
                            PropertySet(kDocumentSummaryFormat, 0x00020004, Guid{}, document)));
  }
  // The directory tree: the middle entry (by name length) at the top, the others beside it.
  entries[0].entry.child = 2;
  // The numbers are positions in `entries`, so both branches must add the root and three streams
  // in order of name length: 4, 8 and 19 characters for Excel 5/95, and 8, 19 and 27 for Excel 97.
  // A new stream would need its place in this tree too.
  entries[2].entry.left = 1;
  entries[2].entry.right = 3;
  return WriteCompoundFile(std::move(entries));
}

}  // namespace tolvar::converter::excel

// Texts, the shared string table, the cell formats (FORMAT and XF records) and sheet
// names of the Excel writer.
#include "converter/formats/excel/biff_write.h"

#include "platform/conventions/ascii_case.h"

#include <algorithm>

namespace tolvar::converter::excel {
namespace {

// Turns texts, column formats and sheet names into the forms that the workbook's records hold.
// TextEncoder::Put writes a text with its length in the flavour's encoding, and SharedStringTable
// keeps one copy of each distinct text. The two style builders turn the columns' display formats
// into FORMAT and XF records plus columnXf, which holds one XF index per column in the order
// given. Those indexes are positions in the workbook's XF sequence, so PutXfRecord has to be
// called in list order. ValidSheetName and UniqueSheetName make a sheet name acceptable and
// distinct.
std::size_t Utf8SequenceLength(unsigned char c) {
  return c < 0x80 ? 1 : c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 1;
}

// The format keys of the date XFs: month first, day first, time of day.
constexpr const char* kDateFormats[3] = {"mm/dd/yyyy", "dd/mm/yyyy", "hh:mm:ss"};

// The result indexes kDateFormats and is also the offset from XF 22 in NewWorkbookStyles, so these
// must keep the same order. A layout outside both ranges comes out as day first.
int DateStyleOf(const DataColumn& c) {
  if (c.dateLayout >= 21 && c.dateLayout <= 26) return 0;
  if (c.dateLayout >= 36 && c.dateLayout <= 39) return 2;
  return 1;
}

// Three decimals give "0.000". The clamp keeps the zeros between 1 and 20, so 25 gives twenty; the
// callers send 0 and 2 to keys 1 and 2 instead.
std::string DecimalsFormat(std::int32_t decimals) {
  return "0." + std::string(static_cast<std::size_t>(std::clamp(decimals, 1, 20)), '0');
}

// Keeps the order of first appearance: columns with 3, 0, 3, 1 give {3, 0, 1}. NewWorkbookStyles
// turns a position in this list into an XF index.
std::vector<std::int32_t> DistinctDecimals(const std::vector<const DataColumn*>& columns) {
  std::vector<std::int32_t> list;
  for (const DataColumn* c : columns)
    if (c->displayFormat == DisplayFormat::Fixed && c->decimals >= 0 &&
        std::find(list.begin(), list.end(), c->decimals) == list.end())
      list.push_back(c->decimals);
  return list;
}

}  // namespace

void TextEncoder::Put(std::vector<std::uint8_t>& out, std::string_view text, int lengthBytes, std::size_t limit,
                      std::string_view column) {
  // A one-byte length cannot count past 255, so a caller's limit applies only with a two-byte
  // length. It counts bytes in BIFF5 and UTF-16 units in BIFF8.
  if (limit == 0 || lengthBytes == 1) limit = lengthBytes == 1 ? 255 : kMaxWrittenTextLength;
  if (flavour_ == Flavour::Biff5) {
    std::string bytes = Cp1252(text, column);
    bytes.resize(std::min(bytes.size(), limit));
    if (lengthBytes == 1) PutU8(out, static_cast<unsigned>(bytes.size()));
    else PutU16(out, static_cast<unsigned>(bytes.size()));
    out.insert(out.end(), bytes.begin(), bytes.end());
    return;
  }
  std::u16string units = Utf8ToUtf16(text);
  if (units.size() > limit) {
    units.resize(limit);
    // The cut may fall inside a surrogate pair. Dropping the stranded high half leaves 254 units
    // instead of 255, but a valid string.
    if (units.back() >= 0xD800 && units.back() <= 0xDBFF) units.pop_back();
  }
  // One unit above 0xFF makes the whole string two bytes per unit, which the option byte
  // announces. The length counts units, so "abc" takes 3 bytes after the option byte, and three
  // units with a wide one among them take 6.
  const bool wide = std::any_of(units.begin(), units.end(), [](char16_t u) { return u > 0xFF; });
  if (lengthBytes == 1) PutU8(out, static_cast<unsigned>(units.size()));
  else PutU16(out, static_cast<unsigned>(units.size()));
  PutU8(out, wide ? 1 : 0);
  for (char16_t u : units) {
    if (wide) PutU16(out, u);
    else PutU8(out, u);
  }
}

// The total counts repeats too: adding "a", "b", "a" returns 0, 1, 0 and leaves a total of 3 with
// two strings.
std::uint32_t SharedStringTable::Add(std::string_view text) {
  ++total_;
  const auto [it, added] = index_.try_emplace(std::string(text), static_cast<std::uint32_t>(strings_.size()));
  if (added) strings_.emplace_back(text);
  return it->second;
}

Styles NewWorkbookStyles(const std::vector<const DataColumn*>& columns) {
  Styles s;
  s.formats = {{5, "\"$\"#,##0;\\-\"$\"#,##0"},
               {6, "\"$\"#,##0;[Red]\\-\"$\"#,##0"},
               {7, "\"$\"#,##0.00;\\-\"$\"#,##0.00"},
               {8, "\"$\"#,##0.00;[Red]\\-\"$\"#,##0.00"},
               {42, "_-\"$\"* #,##0_-;\\-\"$\"* #,##0_-;_-\"$\"* \"-\"_-;_-@_-"},
               {41, "_-* #,##0_-;\\-* #,##0_-;_-* \"-\"_-;_-@_-"},
               {44, "_-\"$\"* #,##0.00_-;\\-\"$\"* #,##0.00_-;_-\"$\"* \"-\"??_-;_-@_-"},
               {43, "_-* #,##0.00_-;\\-* #,##0.00_-;_-* \"-\"??_-;_-@_-"}};
  const std::vector<std::int32_t> decimals = DistinctDecimals(columns);
  // Custom keys start at 164, above Excel's built-in ones. Decimals {3, 0, 1} get keys 164, 1 and
  // 165, and the dates follow with 166 to 168.
  std::uint16_t key = 164;
  std::vector<std::uint16_t> decimalsKey;
  for (std::int32_t d : decimals) {
    if (d == 0 || d == 2) {
      decimalsKey.push_back(d == 0 ? 1 : 2);
      continue;
    }
    decimalsKey.push_back(key);
    s.formats.push_back({key++, DecimalsFormat(d)});
  }
  std::uint16_t dateKey[3];
  for (int k = 0; k < 3; ++k) {
    dateKey[k] = key;
    s.formats.push_back({key++, kDateFormats[k]});
  }
  // The push order fixes the indexes: 0 to 14 and 16 to 20 are style XFs, 15 is the plain cell, 21
  // serves exponent columns, 22 to 24 are the dates and 25 onwards the decimals. The numbers below
  // and the style records in NewWorkbookStream rely on this, so a further XF can only go at the
  // end.
  s.xfs.push_back({0, 0, 0xFFF5, 0x0020});
  for (int i = 1; i <= 4; ++i) s.xfs.push_back({static_cast<std::uint16_t>(i <= 2 ? 1 : 2), 0, 0xFFF5, 0xF420});
  for (int i = 5; i <= 14; ++i) s.xfs.push_back({0, 0, 0xFFF5, 0xF420});
  s.xfs.push_back({0, 0, 0x0001, 0x0020});
  for (std::uint16_t format : {43, 41, 44, 42, 9}) s.xfs.push_back({5, format, 0xFFF5, 0xF820});
  s.xfs.push_back({0, 0, 0x0001, 0x0420});
  for (int k = 0; k < 3; ++k) s.xfs.push_back({0, dateKey[k], 0x0001, 0x0420});
  for (std::uint16_t k : decimalsKey) s.xfs.push_back({0, k, 0x0001, 0x0420});
  s.textXf = 15;
  for (const DataColumn* c : columns) {
    std::uint16_t xf = s.textXf;
    // The search cannot miss, as DistinctDecimals chose its columns by this same test. With
    // decimals {3, 0, 1}, a column with 1 decimal gets XF 27.
    if (c->displayFormat == DisplayFormat::Fixed && c->decimals >= 0)
      xf = static_cast<std::uint16_t>(25 + (std::find(decimals.begin(), decimals.end(), c->decimals) - decimals.begin()));
    else if (c->displayFormat == DisplayFormat::Exponent) xf = 21;
    else if (c->displayFormat == DisplayFormat::Date) xf = static_cast<std::uint16_t>(22 + DateStyleOf(*c));
    s.columnXf.push_back(xf);
  }
  return s;
}

Styles AddedSheetStyles(const std::vector<const DataColumn*>& columns, std::uint16_t xfCount,
                        std::uint16_t lastFormatKey, std::optional<std::uint16_t> defaultXf) {
  constexpr std::uint16_t kMaxXfs = 4000;
  Styles s;
  std::uint16_t textXf = defaultXf.value_or(0);
  // Without a default XF, texts get a new one at the first free index, xfCount. If the workbook
  // already has 4000, they fall back to XF 0.
  if (!defaultXf && xfCount < kMaxXfs) {
    textXf = xfCount;
    s.xfs.push_back({0, 0, 0x0001, 0x0020});
  }
  s.textXf = textXf;
  // New keys follow the workbook's own but start no lower than 164: a last key of 49 gives 164,
  // and 170 gives 171.
  std::uint16_t key = std::max<std::uint16_t>(164, static_cast<std::uint16_t>(lastFormatKey + 1));
  // One new XF per distinct format the columns need.
  std::vector<std::pair<std::uint16_t, std::uint16_t>> byFormat;  // format key -> XF
  // Indexes continue the workbook's: with xfCount 21 and a new text XF at 21, the first format
  // gets 22. Once 4000 is reached, a further format gets textXf, so its columns lose their number
  // format rather than exceed the limit.
  auto xfFor = [&](std::uint16_t format) -> std::uint16_t {
    for (const auto& [f, xf] : byFormat)
      if (f == format) return xf;
    if (xfCount + s.xfs.size() >= kMaxXfs) return textXf;
    const auto xf = static_cast<std::uint16_t>(xfCount + s.xfs.size());
    s.xfs.push_back({0, format, 0x0001, 0x0420});
    byFormat.emplace_back(format, xf);
    return xf;
  };
  std::vector<std::pair<std::string, std::uint16_t>> custom;  // format text -> key
  // Columns with the same format text share one FORMAT record. 20 and 25 decimals meet here,
  // because DecimalsFormat clamps both to the same text.
  auto keyFor = [&](const std::string& text) {
    for (const auto& [t, k] : custom)
      if (t == text) return k;
    s.formats.push_back({key, text});
    custom.emplace_back(text, key);
    return key++;
  };
  for (const DataColumn* c : columns) {
    std::uint16_t xf = textXf;
    if (c->displayFormat == DisplayFormat::Fixed && c->decimals >= 0)
      xf = xfFor(c->decimals == 0 ? 1 : c->decimals == 2 ? 2 : keyFor(DecimalsFormat(c->decimals)));
    else if (c->displayFormat == DisplayFormat::Date)
      xf = xfFor(keyFor(kDateFormats[DateStyleOf(*c)]));
    s.columnXf.push_back(xf);
  }
  return s;
}

void PutFormatRecord(Records& out, Flavour flavour, const FormatRecord& format, TextEncoder& text) {
  const std::size_t at = out.Begin(0x041E);
  PutU16(out.bytes, format.key);
  text.Put(out.bytes, format.text, flavour == Flavour::Biff8 ? 2 : 1);
  out.End(at);
}

void PutXfRecord(Records& out, Flavour flavour, const XfRecord& xf) {
  const std::size_t at = out.Begin(0x00E0);
  PutU16(out.bytes, xf.font);
  PutU16(out.bytes, xf.format);
  PutU16(out.bytes, xf.type);
  // BIFF5 stores the alignment word whole. BIFF8 splits it: the low byte goes first, and bits 10
  // to 15 move to bits 2 to 7 of a later byte, so 0x0420 gives 0x04 and 0xF820 gives 0xF8.
  if (flavour == Flavour::Biff5) {
    PutU16(out.bytes, xf.alignment);
    PutU16(out.bytes, 0x20C0);
    out.bytes.insert(out.bytes.end(), 6, 0);
  } else {
    PutU8(out.bytes, xf.alignment & 0xFF);
    PutU8(out.bytes, 0);                                   // rotation
    PutU8(out.bytes, 0);                                   // indent
    PutU8(out.bytes, ((xf.alignment >> 10) & 0x3F) << 2);  // which attributes the XF sets
    out.bytes.insert(out.bytes.end(), 8, 0);               // borders and fill
    PutU16(out.bytes, 0x20C0);                             // pattern colours
  }
  out.End(at);
}

std::string ValidSheetName(std::string_view name) {
  std::string out;
  std::size_t characters = 0;
  for (std::size_t i = 0; i < name.size() && characters < kMaxSheetNameLength;) {
    // A lead byte may announce more bytes than the name has left, so the step is cut to the name's
    // end.
    const std::size_t n = std::min(Utf8SequenceLength(static_cast<unsigned char>(name[i])), name.size() - i);
    const char c = name[i];
    if (n == 1 && (static_cast<unsigned char>(c) < 32 || std::string_view(":\\/?*[]").find(c) != std::string_view::npos))
      out.push_back('_');
    else
      out.append(name.substr(i, n));
    i += n;
    ++characters;
  }
  // This comes after the cut to 31 characters, so an apostrophe that the cut left at the end is
  // caught too.
  if (!out.empty() && out.front() == '\'') out.front() = '_';
  if (!out.empty() && out.back() == '\'') out.back() = '_';
  return out.empty() ? std::string(kDefaultSheetName) : out;
}

std::string UniqueSheetName(std::string name, const std::vector<std::string>& existing) {
  auto clashes = [&](const std::string& n) {
    return std::any_of(existing.begin(), existing.end(), [&](const std::string& e) { return conv::EqualsIgnoreCase(e, n); });
  };
  if (!clashes(name)) return name;
  // The whole name and a number: among n + 1 numbers one is free.
  for (std::size_t n = 2;; ++n) {
    // The number's own length comes off the limit: " 2" leaves 29 for the name and " 10" leaves
    // 28.
    const std::string number = " " + std::to_string(n);
    std::string base(Utf8Prefix(name, kMaxSheetNameLength - number.size()));
    while (!base.empty() && base.back() == ' ') base.pop_back();
    const std::string candidate = base + number;
    if (!clashes(candidate)) return candidate;
  }
}

}  // namespace tolvar::converter::excel

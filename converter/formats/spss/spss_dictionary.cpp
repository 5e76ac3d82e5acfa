// The header and the dictionary of an SPSS system file. The byte order comes from the
// layout code; every count and length is checked against the bytes left before anything is
// allocated or looped over, so a damaged dictionary is refused at the byte where it breaks.
#include "converter/core/byte_cursor.h"
#include "converter/core/text_format.h"
#include "converter/formats/spss/spss_format.h"
#include "platform/conventions/ascii_case.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>

namespace tolvar::converter::spss {
namespace {

// Record types of the dictionary.
enum RecordType : std::int32_t {
  // ReadDictionary reads a type number before each record and branches on it. A type that is not
  // listed here ends the reading with an error.
  kVariableRecord = 2,
  kValueLabelRecord = 3,
  kLabelVariablesRecord = 4,
  kDocumentRecord = 6,
  kExtensionRecord = 7,
  kDictionaryEnd = 999,
};
// Subtypes of the extension record that the reader uses.
enum ExtensionSubtype : std::int32_t {
  // Records of other subtypes are read over by their length and change nothing in the dictionary.
  kMachineIntegers = 3,
  kLongNames = 13,
  kVeryLongStrings = 14,
  kCharacterEncoding = 20,
};

using Input = ByteCursor;

// Fixed-width fields are padded with blanks or NULs; both are taken off the end.
std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.remove_suffix(1);
  return s;
}

// At the front only blanks are dropped; a NUL there stays.
std::string_view TrimBoth(std::string_view s) {
  s = TrimRight(s);
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  return s;
}

ReadError Broken(const Input& in, const char* what) {
  return ReadError{ExitCode::ReadFailed, Sprintf("Error: SPSS file: %s at byte %lld!\n", what,
                                                  static_cast<long long>(in.offset())),
                   static_cast<std::int64_t>(in.offset())};
}

// Reads what follows the type number: five integers, the 8-byte name, then the label and the
// missing values if there are any. The variable joins the dictionary only when all of it was read.
std::optional<ReadError> ReadVariable(Input& in, Dictionary& d) {
  Variable v;
  std::int32_t hasLabel, missingCount, print, write;
  std::string_view name;
  if (!in.I32(v.width) || !in.I32(hasLabel) || !in.I32(missingCount) || !in.I32(print) || !in.I32(write) ||
      !in.Bytes(8, name))
    return Broken(in, "variable record cut short");
  if (v.width < -1 || v.width > kMaxStringWidth) return Broken(in, "bad variable width");
  // The formats are kept unsigned because their parts are taken out by shifts: type in bits 16 to
  // 23, width in 8 to 15, decimals in 0 to 7. For example 0x00050802 is type 5, width 8, 2
  // decimals.
  v.printFormat = static_cast<std::uint32_t>(print);
  v.writeFormat = static_cast<std::uint32_t>(write);
  v.shortName = std::string(TrimRight(name));
  // Brings a count outside 0 to 3, -2 and -3 into range: -1 becomes 1, while 7 or -5 becomes 3.
  // The loop below then stays within the three places of the arrays.
  if (missingCount == -1 || missingCount < -3 || missingCount > 3)
    missingCount = missingCount > 2 || missingCount < -2 ? 3 : -missingCount;
  v.missingCount = missingCount;
  v.hasLabel = hasLabel != 0;
  if (v.hasLabel) {
    std::int32_t n;
    if (!in.I32(n) || n < 0) return Broken(in, "bad variable label length");
    // The label is padded to a multiple of 4 bytes, so 5 bytes take 8. The sum is done in 64 bits
    // because n may be close to the largest 32-bit integer.
    const std::uint64_t stored = (static_cast<std::uint64_t>(n) + 3) / 4 * 4;
    std::string_view label;
    if (stored > in.left() || !in.Bytes(static_cast<std::size_t>(stored), label))
      return Broken(in, "variable label cut short");
    // The cursor has passed the whole stored label, but neither the padding nor what exceeds
    // kMaxLabelBytes is kept.
    v.label = std::string(label.substr(0, std::min<std::size_t>(static_cast<std::size_t>(n), kMaxLabelBytes)));
  }
  // The sign marks a range; the size is the number of values stored: -2 has two, -3 has three.
  const int values = std::abs(missingCount);
  for (std::size_t i = 0; i < static_cast<std::size_t>(values); ++i) {
    if (!in.Raw(v.missingBytes[i].data(), 8)) return Broken(in, "missing values cut short");
    std::uint64_t bits;
    std::memcpy(&bits, v.missingBytes[i].data(), 8);
    // The raw bytes stay as they are for strings. The number is made from a copy, swapped when the
    // file is big-endian.
    v.missing[i] = std::bit_cast<double>(d.bigEndian ? __builtin_bswap64(bits) : bits);
  }
  // Continuation records are added as well, because the variable numbers in type 4 records count
  // them.
  d.variables.push_back(std::move(v));
  return std::nullopt;
}

std::optional<ReadError> ReadValueLabels(Input& in, Dictionary& d) {
  std::int32_t count;
  if (!in.I32(count) || count < 0) return Broken(in, "bad value label count");
  // Every label takes at least 16 bytes.
  if (static_cast<std::uint64_t>(count) > in.left() / 16) return Broken(in, "value labels cut short");
  ValueLabelSet set;
  // Allocated only after the count was checked against the bytes left, so a damaged count cannot
  // ask for a huge block.
  set.values.resize(static_cast<std::size_t>(count));
  set.labels.resize(static_cast<std::size_t>(count));
  for (std::size_t i = 0; i < set.values.size(); ++i) {
    std::uint8_t length;
    std::string_view label;
    // The length byte and its text together fill a multiple of 8 bytes. A length of 5 is followed
    // by 7 bytes (8 in all), a length of 8 by 15 (16 in all).
    if (!in.Raw(set.values[i].data(), 8) || !in.Raw(&length, 1) || !in.Bytes(length / 8u * 8u + 7u, label))
      return Broken(in, "value labels cut short");
    set.labels[i] = std::string(label.substr(0, std::min<std::size_t>(length, kMaxLabelBytes)));
  }
  d.labelSets.push_back(std::move(set));
  return std::nullopt;
}

std::optional<ReadError> ReadLabelVariables(Input& in, Dictionary& d) {
  std::int32_t count;
  if (!in.I32(count) || count < 0 || static_cast<std::uint64_t>(count) > in.left() / 4)
    return Broken(in, "bad value label variable count");
  // The variables listed here belong to the label set read last; -1 means that none has been read
  // yet.
  const auto set = static_cast<std::int32_t>(d.labelSets.size()) - 1;
  for (std::int32_t i = 0; i < count; ++i) {
    std::int32_t index = 0;
    // The result needs no check, since the count was compared with the bytes left above.
    in.I32(index);
    // Numbers start at 1, so 3 means variables[2]. One out of range is passed over, but its four
    // bytes are still consumed, which keeps the next record in place. A variable listed again
    // takes the later set.
    if (set >= 0 && index > 0 && index <= static_cast<std::int32_t>(d.variables.size()))
      d.variables[static_cast<std::size_t>(index - 1)].labelSet = set;
  }
  return std::nullopt;
}

// "SHORT=long" pairs separated by tabs (long names), or by NUL and tab (very long strings).
template <class Apply>
void ForEachPair(std::string_view text, Apply apply) {
  while (!text.empty()) {
    std::size_t end = text.find('\t');
    std::string_view pair = text.substr(0, end);
    // Without a further tab this was the last pair, and the empty rest ends the loop.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    const std::size_t eq = pair.find('=');
    if (eq == std::string_view::npos) continue;
    // The NUL before a tab ends up at the end of the value, where TrimBoth removes it: "V1=300"
    // with a NUL gives "V1" and "300".
    apply(TrimBoth(pair.substr(0, eq)), TrimBoth(pair.substr(eq + 1)));
  }
}

// Continuation records are passed over so that their name fields cannot match. The first match is
// returned, or null for a name that is not in the dictionary.
Variable* FindByShortName(Dictionary& d, std::string_view name) {
  for (Variable& v : d.variables)
    if (!v.IsContinuation() && conv::EqualsIgnoreCase(v.shortName, name)) return &v;
  return nullptr;
}

// Names are looked up among the variables read so far, so a pair whose variable record comes later
// in the file has no effect.
void ApplyExtension(Dictionary& d, std::int32_t subtype, std::string_view body) {
  switch (subtype) {
    case kLongNames:
      ForEachPair(body, [&](std::string_view shortName, std::string_view longName) {
        if (Variable* v = FindByShortName(d, shortName)) v->longName = std::string(longName);
      });
      break;
    case kVeryLongStrings:
      ForEachPair(body, [&](std::string_view shortName, std::string_view width) {
        std::string digits;
        // At most nine digits are kept, so the value stays below the limit of a 32-bit integer and
        // std::stoi cannot overflow. Other characters are skipped.
        for (char c : width)
          if (c >= '0' && c <= '9' && digits.size() < 9) digits.push_back(c);
        // std::stoi throws on an empty text, so a width without digits is ignored.
        if (digits.empty()) return;
        if (Variable* v = FindByShortName(d, shortName)) v->longWidth = std::stoi(digits);
      });
      break;
    case kMachineIntegers:
      // Eight integers; the last is the character code.
      if (body.size() == 32) {
        std::uint32_t code;
        // The eighth integer starts at byte 7 * 4 = 28. The body is raw bytes, so the cursor's
        // byte order has not been applied and the swap is done here.
        std::memcpy(&code, body.data() + 28, 4);
        d.characterCode = static_cast<std::int32_t>(d.bigEndian ? __builtin_bswap32(code) : code);
      }
      break;
    case kCharacterEncoding: d.encoding = std::string(TrimBoth(body)); break;
    default:
      break;
  }
}

// A very long string is stored as segments of 255 bytes, each a string variable of its own;
// all but the first become part of the first.
void JoinVeryLongStrings(Dictionary& d) {
  for (std::size_t i = 0; i < d.variables.size(); ++i) {
    Variable& v = d.variables[i];
    // A segment that an earlier variable claimed must not start a group of its own.
    if (v.segment || v.longWidth <= kMaxStringWidth || !v.IsString()) continue;
    // Each segment accounts for 252 bytes of the whole width. The number is rounded up, less the
    // first: 300 gives 551 / 252 = 2, so one more segment; 600 gives 3, so two more.
    std::int64_t segments = (static_cast<std::int64_t>(v.longWidth) + 251) / 252 - 1;
    for (std::size_t j = i + 1; j < d.variables.size() && segments > 0; ++j) {
      if (d.variables[j].IsContinuation()) continue;
      // A numeric variable ends the group early, even when segments are still due, so numbers are
      // never taken for parts of a string.
      if (!d.variables[j].IsString()) break;
      d.variables[j].segment = true;
      --segments;
    }
  }
}

}  // namespace

// Expects a new Dictionary, since records are appended to it. The header comes first because it
// settles the byte order for the rest; the checks across variables wait for the end record.
std::optional<ReadError> ReadDictionary(std::span<const std::uint8_t> bytes, Dictionary& d) {
  Input in(bytes);
  std::string_view magic, product;
  if (!in.Bytes(4, magic) || (magic != "$FL2" && magic != "$FL3")) return Broken(in, "not a system file");
  d.zlib = magic == "$FL3";
  if (!in.Bytes(60, product)) return Broken(in, "header cut short");
  // Another product text does not refuse the file; it only sets a flag for the caller.
  d.productWarning = product.substr(0, 19) != "@(#) SPSS DATA FILE";
  std::int32_t layout;
  if (!in.I32(layout)) return Broken(in, "header cut short");
  // The code is first read in the cursor's starting order. A 2 stored the other way round reads as
  // 33554432, so the order is switched and the swapped value must be 2.
  if (layout != kLayoutCode) {
    d.bigEndian = true;
    in.SetBigEndian(true);
    if (static_cast<std::int32_t>(__builtin_bswap32(static_cast<std::uint32_t>(layout))) != kLayoutCode)
      return Broken(in, "unknown layout code");
  }
  std::int32_t compression, weight;
  // With the 68 bytes already read, these fields and the 84 skipped bytes complete the 176 of the
  // header. The weight is read just to move the cursor on.
  if (!in.I32(d.headerCaseSize) || !in.I32(compression) || !in.I32(weight) || !in.I32(d.caseCount) || !in.F64(d.bias) ||
      !in.Skip(84))
    return Broken(in, "header cut short");
  d.compressed = compression != 0;
  if (d.zlib && compression != 2) return Broken(in, "a ZLIB file without ZLIB compression");
  // A count of -1 passes, since the format uses it when the number of cases is not known.
  if (d.caseCount == 0 || d.caseCount < -1) return Broken(in, "no cases");

  for (;;) {
    std::int32_t type;
    if (!in.I32(type)) return Broken(in, "dictionary cut short");
    std::optional<ReadError> error;
    switch (type) {
      case kVariableRecord: error = ReadVariable(in, d); break;
      case kValueLabelRecord: error = ReadValueLabels(in, d); break;
      case kLabelVariablesRecord: error = ReadLabelVariables(in, d); break;
      case kDocumentRecord: {
        std::int32_t lines;
        // A document line has 80 bytes. The product is formed in 64 bits, and a count of zero or
        // less skips nothing.
        if (!in.I32(lines) || (lines > 0 && !in.Skip(80ll * lines))) return Broken(in, "document record cut short");
        break;
      }
      case kExtensionRecord: {
        std::int32_t subtype, size, count;
        if (!in.I32(subtype) || !in.I32(size) || !in.I32(count)) return Broken(in, "extension record cut short");
        // Two positive 32-bit numbers cannot overflow 64 bits when multiplied. A size or count of
        // zero or less gives an empty body.
        const std::uint64_t length = size > 0 && count > 0
                                         ? static_cast<std::uint64_t>(size) * static_cast<std::uint64_t>(count)
                                         : 0;
        std::string_view body;
        if (length > in.left() || !in.Bytes(static_cast<std::size_t>(length), body))
          return Broken(in, "extension record cut short");
        ApplyExtension(d, subtype, body);
        break;
      }
      case kDictionaryEnd: {
        std::int32_t filler;
        if (!in.I32(filler)) return Broken(in, "dictionary cut short");
        // The cases start right after the filler integer that follows the end record's type.
        d.dataStart = in.offset();
        // Waits until here because the whole widths come from an extension record, which names
        // variables read before it.
        JoinVeryLongStrings(d);
        if (d.variables.empty()) return Broken(in, "no variables");
        if (d.variables.front().IsContinuation()) return Broken(in, "a continuation record opens the dictionary");
        // A string of w bytes takes ceil(w / 8) units: its record and that many less one
        // continuation records.
        for (std::size_t i = 0; i < d.variables.size(); ++i) {
          // For example, 20 bytes take (20 + 7) / 8 = 3 units, so two continuation records must
          // follow. Numbers and continuations have a span of 1 and need none.
          const std::size_t span = d.variables[i].IsString() ? (static_cast<std::size_t>(d.variables[i].width) + 7) / 8 : 1;
          for (std::size_t j = i + 1; j < i + span; ++j)
            if (j >= d.variables.size() || !d.variables[j].IsContinuation())
              return Broken(in, "a string lacks its continuation records");
        }
        return std::nullopt;
      }
      default: return Broken(in, "unknown dictionary record");
    }
    if (error) return error;
  }
}

// Layouts with four-digit years: a two-digit one would show the years of the 1900s in two
// digits and all others in four, two widths in one column.
std::int32_t DateLayoutOfFormat(std::int32_t formatType) {
  // Several types share layout 2, and 0 means that the type is no date. TIME and DTIME get a
  // layout too, so a caller needs IsDurationFormat to tell them from points in the calendar.
  switch (formatType) {
    case 20: return 2;   // DATE
    case 21: return 36;  // TIME
    case 22: return 34;  // DATETIME
    case 23: return 24;  // ADATE
    case 24: return 35;  // JDATE
    case 25: return 33;  // DTIME
    case 28:             // MOYR
    case 29:             // QYR
    case 30: return 2;   // WKYR
    case 38: return 2;   // EDATE
    case 39: return 20;  // SDATE
    default: return 0;
  }
}

// These are TIME and DTIME, the two types with a layout above whose seconds do not count from the
// start of the calendar.
bool IsDurationFormat(std::int32_t formatType) { return formatType == 21 || formatType == 25; }

}  // namespace tolvar::converter::spss

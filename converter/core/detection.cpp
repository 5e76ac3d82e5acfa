/*
 * Recognises file formats from a file's first bytes and, where those do not settle it, from the
 * ending of its name. ReadDetectionBytes fetches the bytes, a DetectionSample holds them with the
 * name, and small predicates over the sample are listed in DetectionOrder. The sequence of that
 * list matters, since some patterns include others. Apart from it, UnreadFormatOf puts a name to
 * certain foreign formats, and FirstBytesText renders the opening bytes in readable form.
 */
#include "converter/core/detection.h"

#include "platform/conventions/ascii_case.h"

#include <algorithm>
#include <cstring>
#include <fstream>

namespace tolvar::converter {

// A head longer than the buffer is cut to its size, and a shorter one fills only the front.
DetectionSample::DetectionSample(std::span<const std::uint8_t> head, std::string_view name) : path(name) {
  std::copy_n(head.begin(), std::min(head.size(), b.size()), b.begin());
}

// The list holds ints so that character literals and byte values can be mixed. The pattern must
// end within the buffer, as the position is not checked; the same holds for StartsText.
bool DetectionSample::Starts(std::initializer_list<int> bytes, std::size_t at) const {
  std::size_t i = at;
  for (int v : bytes)
    if (b[i++] != static_cast<std::uint8_t>(v)) return false;
  return true;
}

bool DetectionSample::StartsText(std::string_view text, std::size_t at) const {
  return std::memcmp(b.data() + at, text.data(), text.size()) == 0;
}

bool DetectionSample::StartsTextIgnoreCase(std::string_view text) const {
  return conv::StartsWithIgnoreCase(std::string_view(reinterpret_cast<const char*>(b.data()), b.size()), text);
}

// The range is half open: AllZero(4, 24) tests bytes 4 to 23.
bool DetectionSample::AllZero(std::size_t from, std::size_t to) const {
  return std::all_of(b.begin() + static_cast<std::ptrdiff_t>(from), b.begin() + static_cast<std::ptrdiff_t>(to),
                     [](std::uint8_t x) { return x == 0; });
}

bool DetectionSample::NameEndsWith(std::string_view ending) const { return conv::EndsWithIgnoreCase(path, ending); }

namespace {

using S = DetectionSample;

// The rules of the types that no format family reads yet.
bool SplusDump(const S& s) { return s.Starts({0x00, 'S', ' ', 'd', 'a', 't', 'a', 0x01}); }
bool Systat(const S& s) { return s.Starts({0x4B, 0x06, 0x1E, 0, 0, 0, 0, 0}); }
bool Gauss(const S& s) {
  // The two-byte starts are too short to decide alone, so each is paired with a name ending or
  // further bytes.
  return s.Starts({0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}) || (s.Starts({0xDA, 0xDA}) && s.NameEndsWith(".dht")) ||
         (s.Starts({0xDD, 0xDD}) && s.b[8] == 0x86 && s.b[9] == 0x00) || (s.Starts({0xDA, 0xEE}) && s.AllZero(3, 8)) ||
         s.Starts({0xDD, 0xEE, 0x86, 0x00}) || s.Starts({0, 0, 0, 0, 0xCA, 0xCA, 0xCA, 0xEE});
}
bool Mstat(const S& s) {
  return s.b[5] == 0 && (s.StartsText("3.00/EM", 6) || s.StartsText("3.00/EV", 6) || s.StartsText("4.00/EM", 6) ||
                         s.StartsText("4.00/EV", 6));
}
bool Matlab(const S& s) { return s.AllZero(0, 4) && s.AllZero(11, 15); }
bool LotusFamily(const S& s) { return s.Starts({0x00, 0x00, 0x02, 0x00}); }
bool Quattro(const S& s) {
  return LotusFamily(s) && ((s.b[4] == 0x20 && s.b[5] == 0x51) || (s.b[4] == 0x01 && s.b[5] == 0x10) ||
                            (s.b[4] == 0x02 && s.b[5] == 0x10));
}
// The first byte alone could be a letter from f to p; requiring 1 or 2 in the next two bytes keeps
// ordinary words out.
bool Stata(const S& s) {
  return s.b[0] >= 0x66 && s.b[0] <= 0x70 && (s.b[1] == 1 || s.b[1] == 2) && (s.b[2] == 1 || s.b[2] == 2);
}
bool Shapefile(const S& s) { return s.Starts({0x00, 0x00, 0x27, 0x0A}) && s.AllZero(4, 24); }
bool Spss(const S& s) { return s.StartsText("$FL2"); }
bool MinitabWorksheet(const S& s) { return s.StartsText("WORKSHEE"); }
bool StatisticaData(const S& s) { return s.StartsText("CSS ") && s.b[6] == 0xFF && s.b[7] == 0xFF; }
bool StatisticaSpreadsheet(const S& s) {
  return s.Starts({0x00, 0x04, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00});
}
bool SasDataSet(const S& s) { return s.StartsText("SAS"); }
// Reads up to byte 86, so the sample buffer must be at least 87 bytes long.
bool Sas78(const S& s) { return s.AllZero(0, 8) && s.StartsText("SAS", 84); }
bool SasTransport(const S& s) { return s.StartsTextIgnoreCase("HEADER RECORD*******LIBRARY HEADER RECORD!!!!!!!00"); }
// Tests the date of last update in the header, as year since 1900, month and day, instead of a
// fixed signature. A start of 3, 95, 7, 26 passes as 26 July 1995. The second form has the date
// two bytes later, after a first byte of 2.
bool DbaseHeader(const S& s) {
  const auto& b = s.b;
  return ((b[0] & 7) != 0 && b[1] > 60 && b[2] > 0 && b[2] < 13 && b[3] > 0 && b[3] < 32) ||
         (b[0] == 2 && b[3] > 0 && b[3] < 13 && b[4] > 0 && b[4] < 32 && b[5] > 60);
}
bool MinitabPortable(const S& s) { return s.StartsTextIgnoreCase("Minitab Portable Worksheet"); }
bool BrelmontTablet(const S& s) { return s.StartsTextIgnoreCase("#!/usr/explorer/bin/explorer cxTablet binary"); }
bool DbaseEnding(const S& s) { return s.NameEndsWith(".dbf"); }
bool MapInfo(const S& s) { return s.NameEndsWith(".mif") && s.StartsTextIgnoreCase("VERSION"); }
bool Paradox(const S& s) { return s.NameEndsWith(".db"); }
bool SplusTextDump(const S& s) { return s.NameEndsWith(".sdd"); }
bool EpiInfo(const S& s) { return s.NameEndsWith(".rec"); }
bool Arff(const S& s) {
  // ".arf" and ".arf" with one more character (".arff").
  const std::string_view p = s.path;
  // The size test comes first because size() - 5 would wrap around for a shorter name. For
  // "iris.arff" the four characters from index 4 are ".arf".
  return (p.size() >= 5 && conv::EqualsIgnoreCase(p.substr(p.size() - 5, 4), ".arf")) || s.NameEndsWith(".arf");
}
bool Bitmap(const S& s) { return s.StartsText("BM"); }
bool Wave(const S& s) { return s.StartsText("RIFF"); }

// Specific rules must stand before wider ones: LotusFamily accepts whatever Quattro accepts, so
// swapping them would hide Quattro. A null entry has no predicate here and only keeps the type's
// place, so a user of the list must check before calling. Dbase appears twice, first by header and
// later by name ending.
constexpr DetectionRule kOrder[] = {
    {FileType::MorvaskSpreadsheet, nullptr},
    {FileType::SplusDump, SplusDump},
    {FileType::Systat, Systat},
    {FileType::Gauss, Gauss},
    {FileType::Mstat, Mstat},
    {FileType::Matlab, Matlab},
    {FileType::Quattro, Quattro},
    {FileType::Lotus, LotusFamily},
    {FileType::Excel, nullptr},
    {FileType::Stata, Stata},
    {FileType::Shapefile, Shapefile},
    {FileType::Spss, Spss},
    {FileType::Worksheet, nullptr},
    {FileType::MinitabWorksheet, MinitabWorksheet},
    {FileType::StatisticaData, StatisticaData},
    {FileType::StatisticaSpreadsheet, StatisticaSpreadsheet},
    {FileType::SasDataSet, SasDataSet},
    {FileType::Sas78, Sas78},
    {FileType::SasTransport, SasTransport},
    {FileType::Dbase, DbaseHeader},
    {FileType::MinitabPortable, MinitabPortable},
    {FileType::BrelmontTablet, BrelmontTablet},
    {FileType::Dbase, DbaseEnding},
    {FileType::MapInfo, MapInfo},
    {FileType::Paradox, Paradox},
    {FileType::SplusTextDump, SplusTextDump},
    {FileType::EpiInfo, EpiInfo},
    {FileType::Arff, Arff},
    {FileType::Bitmap, Bitmap},
    {FileType::Wave, Wave},
    // Text comes last: it takes whatever else looks like text.
    {FileType::DelimitedText, nullptr},
};

}  // namespace

std::span<const DetectionRule> DetectionOrder() { return kOrder; }

namespace {

// Signatures at the start of files of other programs that are certain: each is the fixed
// text or magic number its format begins with.
struct UnreadSignature {
  std::string_view start;
  std::string_view what;
};
// Entries with an explicit length may contain zero bytes. Without its 16, the SQLite text would
// lose the closing zero that belongs to the signature.
constexpr UnreadSignature kUnreadSignatures[] = {
    {"**COMPRESSED** **COMPRESSED**", "a SAS CPORT file"},
    {"{\\rtf", "an RTF document"},
    {"%PDF-", "a PDF document"},
    {{"PK\x03\x04", 4}, "a ZIP archive (such as an .xlsx or .ods workbook)"},
    {{"\x89HDF\r\n\x1A\n", 8}, "an HDF5 file"},
    {{"SQLite format 3\0", 16}, "an SQLite database"},
};

// A portable file's header: 200 bytes of title, a 256-byte character table, then the tag
// "SPSSPORT"; its lines are cut at 80 characters, so line ends are not counted.
constexpr std::size_t kPortableTagAt = 456;
constexpr std::string_view kPortableTag = "SPSSPORT";

// Needs 464 bytes besides line ends. With lines of 80 characters ended by CR LF, five line ends
// come before the tag is complete, so 474 bytes must be supplied; a shorter input gives false.
bool IsSpssPortable(std::span<const std::uint8_t> bytes) {
  std::string tag;
  std::size_t counted = 0;
  for (std::uint8_t c : bytes) {
    if (c == '\r' || c == '\n') continue;
    // The count is compared before it is raised, so the byte numbered 456 from zero is the first
    // one taken.
    if (counted++ >= kPortableTagAt) tag.push_back(static_cast<char>(c));
    if (tag.size() == kPortableTag.size()) return tag == kPortableTag;
  }
  return false;
}

// "MATLAB 5.0 MAT-file" and "MATLAB 7.3 MAT-file": the text header of the levels after 4.
bool IsLaterMatlab(std::string_view start) {
  // "MATLAB " fills 0 to 6, the version 7 to 9 and a space 10, so "MAT-file" spans 11 to 18 and 19
  // characters are needed. The version itself is not compared.
  return start.starts_with("MATLAB ") && start.size() >= 19 && start.substr(11, 8) == "MAT-file";
}

}  // namespace

// An empty result means that none of these formats matched. The returned text is a literal, so it
// outlives the bytes passed in.
std::string_view UnreadFormatOf(std::span<const std::uint8_t> bytes) {
  const std::string_view start(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  for (const UnreadSignature& s : kUnreadSignatures)
    if (start.starts_with(s.start)) return s.what;
  if (IsLaterMatlab(start)) return "a MATLAB file of level 5 or later";
  if (IsSpssPortable(bytes)) return "an SPSS portable file";
  return {};
}

// The bytes 50 4B 03 04 give 50 4B 03 04 ("PK.."). At most 16 bytes are shown, and those outside
// printable ASCII become dots.
std::string FirstBytesText(std::span<const std::uint8_t> bytes) {
  const std::span<const std::uint8_t> first = bytes.first(std::min<std::size_t>(bytes.size(), 16));
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string hex, text;
  for (std::uint8_t c : first) {
    if (!hex.empty()) hex.push_back(' ');
    hex.push_back(kHex[c >> 4]);
    hex.push_back(kHex[c & 15]);
    text.push_back(c >= 32 && c < 127 ? static_cast<char>(c) : '.');
  }
  return hex + " (\"" + text + "\")";
}

// A file that cannot be opened gives an empty result, just as an empty file does.
std::vector<std::uint8_t> ReadDetectionBytes(const std::filesystem::path& path) {
  std::vector<std::uint8_t> head(kDetectionBytes);
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
  // A file shorter than the buffer makes read() fail, yet gcount() still tells how many bytes
  // arrived; the cut removes the unused zeros.
  head.resize(static_cast<std::size_t>(in.gcount()));
  return head;
}

}  // namespace tolvar::converter

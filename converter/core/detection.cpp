#include "converter/core/detection.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <strings.h>

namespace tolvar::converter {
namespace {

bool EndsWithNoCase(std::string_view s, std::string_view ending) {
  return s.size() >= ending.size() &&
         strncasecmp(s.data() + s.size() - ending.size(), ending.data(), ending.size()) == 0;
}

bool StartsWithNoCase(const std::array<std::uint8_t, kDetectionBytes>& b, std::string_view text) {
  return strncasecmp(reinterpret_cast<const char*>(b.data()), text.data(), text.size()) == 0;
}

bool Starts(const std::array<std::uint8_t, kDetectionBytes>& b, std::initializer_list<int> bytes,
            std::size_t at = 0) {
  std::size_t i = at;
  for (int v : bytes)
    if (b[i++] != static_cast<std::uint8_t>(v)) return false;
  return true;
}

bool StartsText(const std::array<std::uint8_t, kDetectionBytes>& b, std::string_view text, std::size_t at = 0) {
  return std::memcmp(b.data() + at, text.data(), text.size()) == 0;
}

bool AllZero(const std::array<std::uint8_t, kDetectionBytes>& b, std::size_t from, std::size_t to) {
  return std::all_of(b.begin() + static_cast<std::ptrdiff_t>(from), b.begin() + static_cast<std::ptrdiff_t>(to),
                     [](std::uint8_t x) { return x == 0; });
}

// Length of a well-formed UTF-8 sequence of two to four bytes starting at i, or 0.
std::size_t Utf8SequenceAt(const std::array<std::uint8_t, kDetectionBytes>& b, std::size_t i, std::size_t end) {
  const std::uint8_t c = b[i];
  std::size_t n = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
  if (n == 0) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    // A sequence cut off by the end of the sample still counts.
    if (i + k >= end) return n;
    if ((b[i + k] & 0xC0) != 0x80) return 0;
  }
  return n;
}

FileType TextTest(const std::array<std::uint8_t, kDetectionBytes>& b) {
  bool lineEnd = false;
  std::size_t i = 0;
  constexpr std::size_t kTextSample = 55;
  // A UTF-8 byte order mark.
  if (b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) i = 3;
  while (i < kTextSample) {
    const std::uint8_t c = b[i];
    if (c == '\n' || c == '\r') lineEnd = true;
    if (c == 0) return lineEnd ? FileType::DelimitedText : FileType::Unknown;
    if ((c >= 32 && c <= 127) || c == 9 || c == 12 || c == '\n' || c == '\r') {
      ++i;
      continue;
    }
    // Letters of UTF-8 text; a lone byte above 127 is not text.
    const std::size_t n = Utf8SequenceAt(b, i, kTextSample);
    if (n == 0) return FileType::Unknown;
    i += n;
  }
  return FileType::DelimitedText;
}

}  // namespace

FileType DetectInputType(std::span<const std::uint8_t> head, std::string_view path) {
  if (path.empty()) return FileType::Unknown;
  if (head.empty()) return FileType::NotFound;
  std::array<std::uint8_t, kDetectionBytes> b{};
  std::copy_n(head.begin(), std::min(head.size(), b.size()), b.begin());

  if (Starts(b, {0x03, 0x87, 0x2D, 0x03}) || Starts(b, {0x14, 0xAE, 0x2D, 0x03}) ||
      Starts(b, {0x51, 0x50, 0x3E, 0x03}) || Starts(b, {0x03, 0x2D, 0x87, 0x03}) ||
      Starts(b, {0x03, 0x2D, 0xAE, 0x14}) || Starts(b, {0x03, 0x3E, 0x50, 0x51}))
    return FileType::MorvaskSpreadsheet;
  if (Starts(b, {0x00, 'S', ' ', 'd', 'a', 't', 'a', 0x01})) return FileType::SplusDump;
  if (Starts(b, {0x4B, 0x06, 0x1E, 0, 0, 0, 0, 0})) return FileType::Systat;
  if (Starts(b, {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}) || (Starts(b, {0xDA, 0xDA}) && EndsWithNoCase(path, ".dht")) ||
      (Starts(b, {0xDD, 0xDD}) && b[8] == 0x86 && b[9] == 0x00) || (Starts(b, {0xDA, 0xEE}) && AllZero(b, 3, 8)) ||
      Starts(b, {0xDD, 0xEE, 0x86, 0x00}) || Starts(b, {0, 0, 0, 0, 0xCA, 0xCA, 0xCA, 0xEE}))
    return FileType::Gauss;
  if (b[5] == 0 && (StartsText(b, "3.00/EM", 6) || StartsText(b, "3.00/EV", 6) || StartsText(b, "4.00/EM", 6) ||
                    StartsText(b, "4.00/EV", 6)))
    return FileType::Mstat;
  if (AllZero(b, 0, 4) && AllZero(b, 11, 15)) return FileType::Matlab;
  switch (b[0]) {
    case 0x00:
      if (b[1] == 0 && b[2] == 2 && b[3] == 0) {
        if ((b[4] == 0x20 && b[5] == 0x51) || (b[4] == 0x01 && b[5] == 0x10) || (b[4] == 0x02 && b[5] == 0x10))
          return FileType::Quattro;
        return FileType::Lotus;
      }
      break;
    case 0x09:
      // The BOF record of a BIFF2, BIFF3 or BIFF4 worksheet, of any Excel version.
      if ((Starts(b, {0x09, 0x00, 0x04, 0x00}) || Starts(b, {0x09, 0x02, 0x06, 0x00}) ||
           Starts(b, {0x09, 0x04, 0x06, 0x00})) &&
          b[6] == 0x10 && b[7] == 0x00)
        return FileType::Excel;
      break;
    case 0xD0:
      if (Starts(b, {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1})) return FileType::Excel;
      break;
    default:
      if (b[0] >= 0x66 && b[0] <= 0x70 && (b[1] == 1 || b[1] == 2) && (b[2] == 1 || b[2] == 2))
        return FileType::Stata;
      break;
  }
  if (Starts(b, {0x00, 0x00, 0x27, 0x0A}) && AllZero(b, 4, 24)) return FileType::Shapefile;
  if (StartsText(b, "$FL2")) return FileType::Spss;
  if (Starts(b, {0x40, 0x0D})) return FileType::Worksheet;
  if (StartsText(b, "WORKSHEE")) return FileType::MinitabWorksheet;
  if (StartsText(b, "CSS ") && b[6] == 0xFF && b[7] == 0xFF) return FileType::StatisticaData;
  if (Starts(b, {0x00, 0x04, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00}))
    return FileType::StatisticaSpreadsheet;
  if (StartsText(b, "SAS")) return FileType::SasDataSet;
  if (AllZero(b, 0, 8) && StartsText(b, "SAS", 84)) return FileType::Sas78;
  if (StartsWithNoCase(b, "HEADER RECORD*******LIBRARY HEADER RECORD!!!!!!!00")) return FileType::SasTransport;
  if (((b[0] & 7) != 0 && b[1] > 60 && b[2] > 0 && b[2] < 13 && b[3] > 0 && b[3] < 32) ||
      (b[0] == 2 && b[3] > 0 && b[3] < 13 && b[4] > 0 && b[4] < 32 && b[5] > 60))
    return FileType::Dbase;
  if (StartsWithNoCase(b, "Minitab Portable Worksheet")) return FileType::MinitabPortable;
  if (StartsWithNoCase(b, "#!/usr/explorer/bin/explorer cxTablet binary")) return FileType::BrelmontTablet;
  if (EndsWithNoCase(path, ".dbf")) return FileType::Dbase;
  if (EndsWithNoCase(path, ".mif") && StartsWithNoCase(b, "VERSION")) return FileType::MapInfo;
  if (EndsWithNoCase(path, ".db")) return FileType::Paradox;
  if (EndsWithNoCase(path, ".sdd")) return FileType::SplusTextDump;
  if (EndsWithNoCase(path, ".rec")) return FileType::EpiInfo;
  if ((path.size() >= 5 && strncasecmp(path.data() + path.size() - 5, ".arf", 4) == 0) ||
      EndsWithNoCase(path, ".arf"))
    return FileType::Arff;
  if (StartsText(b, "BM")) return FileType::Bitmap;
  if (StartsText(b, "RIFF")) return FileType::Wave;
  return TextTest(b);
}

FileType DetectInputFileType(const std::filesystem::path& path) {
  if (path.empty()) return FileType::Unknown;
  std::ifstream in(path, std::ios::binary);
  if (!in) return FileType::NotFound;
  std::array<std::uint8_t, kDetectionBytes> head{};
  in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
  const auto n = static_cast<std::size_t>(in.gcount());
  return DetectInputType(std::span<const std::uint8_t>(head.data(), n), path.string());
}

}  // namespace tolvar::converter

#pragma once
// Input type detection: the converter decides what a file is from its first 100 bytes
// and, for a few formats, from the name's ending. The order of the tests is fixed here;
// a format family supplies the test of the type it reads.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace tolvar::converter {

// File type codes; input and output types share one numbering.
enum class FileType : int {
  Unknown = 0,
  MorvaskSpreadsheet = 1,
  Lotus = 2,
  Dbase = 3,
  MorvaskCommand = 4,
  Excel = 5,
  Text = 6,
  MinitabWorksheet = 7,
  Quattro = 8,
  Paradox = 9,
  SasDataSet = 10,
  SplusDump = 13,
  SplusTextDump = 14,
  Worksheet = 15,
  Mstat = 16,
  EpiInfo = 17,
  Gauss = 18,
  Matlab = 20,
  Systat = 21,
  Spss = 22,
  Stata = 23,
  NotFound = 24,
  DelimitedText = 25,
  Shapefile = 26,
  MapInfo = 27,
  SasTransport = 28,
  TabText = 29,
  RtfTable = 30,
  HtmlTable = 31,
  Bitmap = 32,
  Wave = 33,
  StatisticaData = 35,
  StatisticaSpreadsheet = 36,
  Sas78 = 37,
  MinitabPortable = 38,
  Arff = 39,
  BrelmontTablet = 40,
  // Types of this program only (no detection rule: reached through another reader).
  QuattroPro = 101,  // the notebook stream of a Quattro Pro compound file
};

inline constexpr std::size_t kDetectionBytes = 100;

// What detection looks at: the first 100 bytes of a file (zeros after its end) and its name.
struct DetectionSample {
  std::array<std::uint8_t, kDetectionBytes> b{};
  std::string_view path;

  DetectionSample(std::span<const std::uint8_t> head, std::string_view name);
  bool Starts(std::initializer_list<int> bytes, std::size_t at = 0) const;
  bool StartsText(std::string_view text, std::size_t at = 0) const;
  bool StartsTextIgnoreCase(std::string_view text) const;
  bool AllZero(std::size_t from, std::size_t to) const;
  bool NameEndsWith(std::string_view ending) const;  // ignoring ASCII case
};

// True when the sample is a file of one type.
using DetectFunction = bool (*)(const DetectionSample& sample);

// One place in the detection order: a type and the core's rule for it. A type appears more
// than once where its rules sit at different places of the order.
struct DetectionRule {
  FileType type;
  DetectFunction rule;
};
// Every input type in the order detection tries them; a family that reads a type detects it
// with its own detector at the type's first place (see FormatRegistry::DetectInputType).
std::span<const DetectionRule> DetectionOrder();

// The first bytes of a file: empty when it cannot be opened or is empty.
std::vector<std::uint8_t> ReadDetectionBytes(const std::filesystem::path& path);

// What a file is that no family reads but whose start is a signature no table has (text
// read as delimited text would give rows of its markup): "an SPSS portable file" and the
// like; empty when its start is none of them.
std::string_view UnreadFormatOf(std::span<const std::uint8_t> bytes);

// The first bytes of a file as a message shows them: up to 16 in hexadecimal, then as
// text with a dot for each byte that is no printable ASCII ("50 4B 03 04 (\"PK..\")").
std::string FirstBytesText(std::span<const std::uint8_t> bytes);

}  // namespace tolvar::converter

#pragma once
// Input type detection: the converter decides what a file is from its first 100 bytes
// and, for a few formats, from the name's ending.

#include <cstdint>
#include <filesystem>
#include <span>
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
};

inline constexpr std::size_t kDetectionBytes = 100;

// The type of a file whose first bytes are `head` (up to 100; fewer when the file is
// shorter) and whose name is `path`. An empty `head` is NotFound.
FileType DetectInputType(std::span<const std::uint8_t> head, std::string_view path);
// Reads the first bytes of the file; a file that cannot be opened or is empty is NotFound.
FileType DetectInputFileType(const std::filesystem::path& path);

}  // namespace tolvar::converter

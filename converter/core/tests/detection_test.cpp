// Input type detection by signature and name.
#include "converter/core/detection.h"
#include "converter/formats/formats.h"
#include "converter/core/tests/test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace tolvar::converter {
namespace {

// Detection as the program runs it: the fixed order with the built-in families' detectors.
const FormatRegistry& Formats() {
  // Built on the first call and then shared by the tests; being static, it outlives the references
  // handed out here.
  static const FormatRegistry formats = BuiltInFormats();
  return formats;
}
FileType DetectInputType(std::span<const std::uint8_t> head, std::string_view path) {
  return Formats().DetectInputType(head, path);
}
FileType DetectInputFileType(const std::filesystem::path& path) { return Formats().DetectInputFileType(path); }

// Takes ints so that a row can mix hex numbers and character literals. The cast keeps the low
// eight bits, so 200 stays 200 while 256 would become 0.
std::vector<std::uint8_t> B(std::initializer_list<int> bytes) {
  std::vector<std::uint8_t> out;
  for (int b : bytes) out.push_back(static_cast<std::uint8_t>(b));
  return out;
}
// A plain literal passed here ends at its first zero byte, because string_view measures it that
// way; text with zero bytes inside has to come as a std::string of known length.
std::vector<std::uint8_t> T(std::string_view text) { return {text.begin(), text.end()}; }

// Rows with the path "x" have no ending to go by, so the head alone must give the type. Others
// show the name at work: plain words in data.dbf are Dbase by ending, and .ARFF matches in
// capitals.
TEST(Detection, SignaturesAndEndings) {
  struct Case {
    std::vector<std::uint8_t> head;
    const char* path;
    FileType type;
  };
  // The Lotus and Quattro heads share their first four bytes, a record type of 0 and a length of
  // 2, and part at the version word, stored low byte first: 6, 4 is 0x0406 and 0x20, 0x51 is
  // 0x5120.
  const Case cases[] = {
      {B({0x03, 0x87, 0x2D, 0x03, 1}), "x", FileType::MorvaskSpreadsheet},
      {B({0x00, 'S', ' ', 'd', 'a', 't', 'a', 0x01}), "x", FileType::SplusDump},
      {B({0x4B, 0x06, 0x1E, 0, 0, 0, 0, 0, 1}), "x", FileType::Systat},
      {B({0xDA, 0xDA, 1, 1}), "x.DHT", FileType::Gauss},
      {B({0, 0, 2, 0, 6, 4}), "x", FileType::Lotus},
      {B({0, 0, 2, 0, 0x20, 0x51}), "x", FileType::Quattro},
      {B({0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A}), "x", FileType::Excel},
      {B({0x09, 0x04, 0x06, 0x00, 0x00, 0x00, 0x10, 0x00}), "x", FileType::Excel},
      // Both BIFF2 worksheet signatures: 07 05 and 07 00 after the record header.
      {B({0x09, 0x00, 0x04, 0x00, 0x07, 0x05, 0x10, 0x00}), "x", FileType::Excel},
      {B({0x09, 0x00, 0x04, 0x00, 0x07, 0x00, 0x10, 0x00}), "x", FileType::Excel},
      {B({0x6E, 0x02, 0x01, 0x00, 0x01}), "x", FileType::Stata},
      {T("$FL2@(#) SPSS DATA FILE"), "x", FileType::Spss},
      {T("@\rsomething"), "x.wor", FileType::Worksheet},
      {T("SAS     "), "x", FileType::SasDataSet},
      {T("HEADER RECORD*******LIBRARY HEADER RECORD!!!!!!!000000"), "x", FileType::SasTransport},
      {B({0x03, 0x60, 0x05, 0x10, 1, 0, 0, 0, 0x41}), "x", FileType::Dbase},
      {T("plain words\n"), "data.dbf", FileType::Dbase},
      {T("a,b\n1,2\n"), "x.ARFF", FileType::Arff},
      {T("a,b\n1,2\n"), "x.arfz", FileType::Arff},
      {T("BM6\x01"), "x", FileType::Bitmap},
      {T("RIFF$\x01"), "x", FileType::Wave},
      {T("a,b\n1,2\n"), "x.csv", FileType::DelimitedText},
      {T("one line without an end"), "x.csv", FileType::Unknown},
      {T("one line with an end\n"), "x.csv", FileType::DelimitedText},
      {T("caf\xE9,1\n"), "x.csv", FileType::Unknown},                 // a lone Windows-1252 letter
      {T("caf\xC3\xA9,1\n"), "x.csv", FileType::DelimitedText},       // UTF-8
      {T("\xEF\xBB\xBF" "a,b\n1,2\n"), "x.csv", FileType::DelimitedText},  // with a byte order mark
      {B({1, 2, 3, 200, 201}), "x", FileType::Unknown},
      {{}, "x", FileType::NotFound},
  };
  // Many rows share the path "x", so the number of the expected type is printed to tell them
  // apart.
  for (const Case& c : cases)
    EXPECT_EQ(DetectInputType(c.head, c.path), c.type) << c.path << " " << static_cast<int>(c.type);
}

// Signatures of files that are no tables; text that merely looks like one of them is not.
TEST(Detection, FilesThatAreNoTables) {
  // An SPSS portable file's tag stands at byte 456 once its 80-character lines are joined.
  std::string portable = std::string(200, 'A') + std::string(256, '0') + "SPSSPORTA8/1/";
  // The step of 82 is one 80-character line plus the two bytes just inserted, so breaks go in at
  // 80, 162, 244, 326 and 408. The size is read again on each pass because the string grows, from
  // 469 to 479 bytes; the tag ends up at raw byte 466.
  for (std::size_t at = 80; at < portable.size(); at += 82) portable.insert(at, "\r\n");
  // Strings with a zero byte inside are given an explicit length; without it the ZIP head would
  // lose its sixth byte. An empty description means that no format was recognised.
  const std::pair<std::string, const char*> cases[] = {
      {portable, "an SPSS portable file"},
      {"MATLAB 5.0 MAT-file, Platform: GLNXA64", "a MATLAB file of level 5 or later"},
      {"MATLAB 7.3 MAT-file, Platform: GLNXA64", "a MATLAB file of level 5 or later"},
      {"**COMPRESSED** **COMPRESSED** **COMPRESSED**", "a SAS CPORT file"},
      {"{\\rtf1\\ansi", "an RTF document"},
      {"%PDF-1.4\n", "a PDF document"},
      {std::string("PK\x03\x04\x14\0", 6), "a ZIP archive (such as an .xlsx or .ods workbook)"},
      {"\x89HDF\r\n\x1A\n", "an HDF5 file"},
      {std::string("SQLite format 3\0", 16), "an SQLite database"},
      // Not a signature: the tag at another place, letters that only begin like one.
      {" " + portable, ""},
      {"MATLAB results, 2024\n1,2\n", ""},
      {"PK,x\n1,2\n", ""},
      {"rtf,pdf\n1,2\n", ""},
      {"", ""},
  };
  for (const auto& [bytes, what] : cases)
    EXPECT_EQ(UnreadFormatOf(T(bytes)), what) << bytes.substr(0, 20);
  // Bytes 03 and 04 have no printable form, so each shows as a dot in the quoted part.
  EXPECT_EQ(FirstBytesText(T("PK\x03\x04")), "50 4B 03 04 (\"PK..\")");
  // At most 16 bytes are shown.
  EXPECT_EQ(FirstBytesText(T("abcdefghijklmnopqrst")),
            "61 62 63 64 65 66 67 68 69 6A 6B 6C 6D 6E 6F 70 (\"abcdefghijklmnop\")");
}

// An empty file, a missing one and a folder give the same NotFound, so the type alone does not
// tell a caller which it was.
TEST(Detection, FilesOnDisk) {
  testing::TempFolder folder;
  testing::WriteFile(folder / "empty.csv", "");
  testing::WriteFile(folder / "a.csv", "a,b\n1,2\n");
  EXPECT_EQ(DetectInputFileType(folder / "empty.csv"), FileType::NotFound);
  EXPECT_EQ(DetectInputFileType(folder / "missing.csv"), FileType::NotFound);
  EXPECT_EQ(DetectInputFileType(folder.path()), FileType::NotFound);
  EXPECT_EQ(DetectInputFileType(folder / "a.csv"), FileType::DelimitedText);
}

TEST(Detection, RealFilesOfOtherPrograms) {
  // The folder comes from a build-time macro, so the source tree must still be in place when the
  // test runs.
  const std::filesystem::path testdata = std::filesystem::path(TOLVAR_SOURCE_DIR) / "converter/core/tests/testdata";
  const std::pair<const char*, FileType> cases[] = {
      {"iris.sav", FileType::Spss},
      {"example.xpt", FileType::SasTransport},
      {"dbase_03.dbf", FileType::Dbase},
      {"foreign7.dta", FileType::Stata},
  };
  for (auto [file, type] : cases) EXPECT_EQ(DetectInputFileType(testdata / file), type) << file;
}

}  // namespace
}  // namespace tolvar::converter

/*
 * Tests the settings file against an image built byte by byte, first in memory and then on disk.
 * ShippedImage supplies a valid file; the tests parse it, encode it again, spoil single places in
 * it or let WriteSettingsFile change it. Expected offsets follow from the lengths of its three
 * texts, which put the flags at 78 and 83. The disk tests compare raw bytes as well as parsed
 * fields, so damage to the server's own bytes shows up.
 */
#include "frontend/core/settingsfile/settings_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "testing/files.h"
#include "testing/temporary_folder.h"

namespace tolvar::settings {
namespace {

using ::testing::HasSubstr;

// Number words written out by hand, so the tests do not lean on the codec under test.
void PutInt(std::vector<std::uint8_t>& b, std::size_t at, std::int32_t v) {
  // Goes through unsigned so that the shifts work on the two's complement bits. The low byte comes
  // first: 1000 is 0x3E8 and is stored as E8 03 00 00 00.
  const auto u = static_cast<std::uint32_t>(v);
  b[at] = u & 0xFF;
  b[at + 1] = (u >> 8) & 0xFF;
  b[at + 2] = (u >> 16) & 0xFF;
  b[at + 3] = (u >> 24) & 0xFF;
  b[at + 4] = 0;
}
void PutBytes(std::vector<std::uint8_t>& b, std::size_t at, std::initializer_list<std::uint8_t> v) {
  std::copy(v.begin(), v.end(), b.begin() + at);
}

// A file as the server might ship it: its own bytes around the fields we know, three texts,
// echo on (1), warnings off, codes -9999, 1.5 and -0.75, and a trailer after the block.
std::vector<std::uint8_t> ShippedImage() {
  std::vector<std::uint8_t> b(1185 + 7);
  // The values run from 200 to 249, so a header byte that slips into a text or a number shows up.
  for (std::size_t i = 0; i < 60; ++i) b[i] = static_cast<std::uint8_t>(200 + i % 50);
  std::size_t p = 60;
  // The empty text puts two CRs side by side, and the byte E9 lies outside ASCII; both must come
  // through unchanged. With their CRs the texts take 8 + 1 + 9 bytes, which leaves p at 78.
  for (std::string_view t : {std::string_view("TLV 4.1"), std::string_view(""), std::string_view("C:\\PROG\xE9")}) {
    for (char c : t) b[p++] = static_cast<std::uint8_t>(c);
    b[p++] = 13;
  }
  PutInt(b, p, 1);       // echo
  PutInt(b, p + 5, 0);   // warnings
  // The pattern includes 13, for instance at offset 264, so the test also shows that a CR behind
  // the third text has no effect.
  for (std::size_t i = p + 10; i < 1070; ++i) b[i] = static_cast<std::uint8_t>(i % 251);
  PutBytes(b, 1070, {0xF1, 0xD8, 0xFF, 0xFF, 0x00});  // -9999
  // This code and the next have no whole-number form, so the image covers reals as well as
  // integers.
  PutBytes(b, 1075, {0x00, 0x00, 0x00, 0x40, 0x80});  // 1.5
  PutBytes(b, 1080, {0x00, 0x00, 0x00, 0xC0, 0x7F});  // -0.75
  // The Number of L is 12, where DefaultStandardSizes has 10, so a reader that returned the
  // defaults would fail.
  const std::int32_t standard[10] = {10, 80, 12, 50, 100, 1, 30, 1000, 0, 0};
  const std::int32_t maximum[10] = {127, 255, 127, 223, 127, 255, 127, 32767, 1, 127};
  for (int i = 0; i < 10; ++i) PutInt(b, 1085 + 5 * i, standard[i]);
  for (int i = 0; i < 10; ++i) PutInt(b, 1135 + 5 * i, maximum[i]);
  for (std::size_t i = 1185; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(0xA0 + i % 7);
  return b;
}

TEST(SettingsFile, ReadsEveryFieldOfTheLayout) {
  const std::vector<std::uint8_t> image = ShippedImage();
  const SettingsFile f = ReadSettingsFile(image);
  EXPECT_EQ(f.serverHeader, std::vector<std::uint8_t>(image.begin(), image.begin() + 60));
  EXPECT_EQ(f.serverTexts[0], "TLV 4.1");
  EXPECT_EQ(f.serverTexts[1], "");
  EXPECT_EQ(f.serverTexts[2], "C:\\PROG\xE9");
  EXPECT_EQ(f.FlagOffset(), 60u + 8 + 1 + 9);
  EXPECT_TRUE(f.EchoOn());
  EXPECT_FALSE(f.WarningsOn());
  // 1070 - 88 = 982 bytes lie between the flags and the block.
  EXPECT_EQ(f.serverMiddle.size(), 1070 - (f.FlagOffset() + 10));
  EXPECT_EQ(f.missingCodes, (std::array<double, 3>{-9999.0, 1.5, -0.75}));
  EXPECT_EQ(f.standardSizes.number, (std::array<std::int16_t, 5>{10, 12, 100, 30, 0}));
  EXPECT_EQ(f.standardSizes.length, (std::array<std::int32_t, 5>{80, 50, 1, 1000, 0}));
  EXPECT_EQ(f.maximumSizes, AbsoluteMaximumSizes());
  EXPECT_EQ(f.serverTrailer.size(), 7u);
}

TEST(SettingsFile, ReadThenEncodeIsByteIdentical) {
  const std::vector<std::uint8_t> image = ShippedImage();
  // Byte identity holds because the image already stores its numbers in the form the writer uses.
  EXPECT_EQ(EncodeSettingsFile(ReadSettingsFile(image)), image);

  const SettingsFile fresh = DefaultSettingsFile();
  const std::vector<std::uint8_t> bytes = EncodeSettingsFile(fresh);
  EXPECT_EQ(bytes.size(), kMinimumFileSize);
  EXPECT_EQ(ReadSettingsFile(bytes), fresh);
}

TEST(SettingsFile, ChangedTextsMoveTheFlagsButNotTheBlock) {
  SettingsFile f = ReadSettingsFile(ShippedImage());
  f.serverTexts[1] = "longer text";
  // The new text has 11 bytes where the old had none. The flags move from 78 to 89, and the middle
  // shrinks from 982 to 971 bytes, so that 89 + 10 + 971 is still 1070.
  f.serverMiddle.resize(f.serverMiddle.size() - 11);
  const std::vector<std::uint8_t> bytes = EncodeSettingsFile(f);
  const SettingsFile back = ReadSettingsFile(bytes);
  EXPECT_EQ(back.serverTexts[1], "longer text");
  EXPECT_TRUE(back.EchoOn());
  EXPECT_EQ(back.standardSizes, f.standardSizes);

  f.serverMiddle.push_back(0);  // now one byte too many for the block to stay at 1070
  EXPECT_THROW(EncodeSettingsFile(f), SettingsFileError);
}

// `what` labels the case in a failure report, `spoil` damages a fresh image in place, and
// `message` is a part of the error text that must appear.
struct BadImage {
  const char* what;
  std::function<void(std::vector<std::uint8_t>&)> spoil;
  const char* message;
};

TEST(SettingsFile, RefusesBrokenFilesWithTheReason) {
  const std::vector<BadImage> cases = {
      {"too short", [](auto& b) { b.resize(1184); }, "needs at least 1185"},
      {"no CR before the block",
       [](auto& b) { std::fill(b.begin() + 60, b.begin() + 1070, 'x'); }, "has no CR before offset 1070"},
      {"flags run into the block",
       [](auto& b) {
         std::fill(b.begin() + 60, b.begin() + 1070, 'x');
         // Three CRs are found, so the texts themselves pass. The flags would start at 1065 and
         // end at 1075, five bytes inside the block.
         b[1060] = 13;
         b[1062] = 13;
         b[1064] = 13;
       },
       "run into the block"},
      {"fractional size", [](auto& b) { PutBytes(b, 1085, {0x00, 0x00, 0x00, 0x40, 0x80}); },
       "Number of S at offset 1085 is not a whole number"},
      {"Number beyond 16 bits", [](auto& b) { PutInt(b, 1135 + 30, 40000); }, "Number of X at offset 1165 is 40000"},
  };
  for (const BadImage& c : cases) {
    // Each case gets its own image, so damage from one cannot hide or cause the error of the next.
    std::vector<std::uint8_t> image = ShippedImage();
    c.spoil(image);
    try {
      ReadSettingsFile(image);
      // Records the failure without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const SettingsFileError& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.message)) << c.what;
    }
  }
}

class SettingsFileOnDisk : public ::testing::Test {
 protected:
  static std::vector<std::uint8_t> Slurp(const std::filesystem::path& p) {
    const std::string bytes = testkit::ReadWholeFile(p);
    return {bytes.begin(), bytes.end()};
  }
  static void Write(const std::filesystem::path& p, const std::vector<std::uint8_t>& bytes) {
    testkit::WriteWholeFile(p, std::string(bytes.begin(), bytes.end()));
  }
  // Must stay above folder_, which is initialised from it; members are initialised in the order of
  // their declaration.
  testkit::TemporaryFolder folder{"settingsfile"};
  const std::filesystem::path folder_ = folder.Path();
};

TEST_F(SettingsFileOnDisk, WriteSettingsFileChangesOnlyTheBlockAndTheWarningsFlag) {
  const std::filesystem::path path = folder_ / kSettingsFileName;
  const std::vector<std::uint8_t> before = ShippedImage();
  Write(path, before);
  WorksheetSizes standard = DefaultStandardSizes();
  // Both values differ from the defaults of 30 and 1000, so the comparison below shows that they
  // were really written.
  standard.number[3] = 100;
  standard.length[3] = 366;
  WriteSettingsFile(path, {9999.0, 8888.0, 9988.0}, standard, AbsoluteMaximumSizes(), true);

  const std::vector<std::uint8_t> after = Slurp(path);
  ASSERT_EQ(after.size(), before.size());
  // 78 + 5 = 83, so the bytes allowed to change are 83 to 87 and 1070 to 1184.
  const std::size_t warnings = ReadSettingsFile(before).FlagOffset() + 5;
  for (std::size_t i = 0; i < after.size(); ++i) {
    const bool mayChange = (i >= warnings && i < warnings + 5) || (i >= 1070 && i < 1185);
    if (!mayChange) {
      // Stops at the first differing byte, so one shift does not produce a thousand messages.
      ASSERT_EQ(after[i], before[i]) << "offset " << i;
    }
  }
  const SettingsFile f = ReadSettingsFile(after);
  EXPECT_EQ(f.warningsFlag, -1);
  // The echo flag is written anew along with everything else, yet must keep its value of 1.
  EXPECT_EQ(f.echoFlag, 1);
  EXPECT_EQ(f.standardSizes, standard);
  EXPECT_EQ(f.missingCodes, (std::array<double, 3>{9999.0, 8888.0, 9988.0}));

  // Without the flag the warnings stay as they are.
  WriteSettingsFile(path, f.missingCodes, f.standardSizes, f.maximumSizes);
  EXPECT_EQ(LoadSettingsFile(path).warningsFlag, -1);
}

TEST_F(SettingsFileOnDisk, MissingFileIsMadeAndBrokenFileIsLeftAlone) {
  const std::filesystem::path path = folder_ / kSettingsFileName;
  WriteSettingsFile(path, {1, 2, 3}, DefaultStandardSizes(), AbsoluteMaximumSizes());
  EXPECT_EQ(LoadSettingsFile(path).missingCodes, (std::array<double, 3>{1, 2, 3}));

  // 100 bytes are fewer than the 1185 needed, so loading throws before anything is saved. The
  // comparison with `broken` proves that the file was not replaced by defaults.
  const std::vector<std::uint8_t> broken(100, 'x');
  Write(path, broken);
  EXPECT_THROW(WriteSettingsFile(path, {1, 2, 3}, DefaultStandardSizes(), AbsoluteMaximumSizes()), SettingsFileError);
  EXPECT_EQ(Slurp(path), broken);
  // Loading alone makes no default file; that is left to WriteSettingsFile.
  EXPECT_THROW(LoadSettingsFile(folder_ / "absent.bbc"), SettingsFileError);
}

}  // namespace
}  // namespace tolvar::settings

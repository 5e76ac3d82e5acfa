// The bitmap and WAVE readers: real files of other programs and files made here by
// ImageMagick and sox, every pixel against ImageMagick's reading and every sample against
// python's wave module or sox; damaged and unsupported files.
#include "converter/formats/media/media_format.h"
#include "converter/formats/shapefile/tests/geo_test_support.h"

#include <cmath>
#include <cstring>
#include <sstream>

namespace tolvar::converter::testing {
namespace {

namespace fs = std::filesystem;

fs::path MediaData(const std::string& name) {
  return fs::path(TOLVAR_SOURCE_DIR) / "converter/formats/media/tests/testdata" / name;
}

// ImageMagick's pixels: (x, y from the top) -> red, green, blue.
std::map<std::pair<int, int>, std::array<int, 3>> Convert(const fs::path& file) {
  std::map<std::pair<int, int>, std::array<int, 3>> pixels;
  // The "txt:-" output is one text line per pixel on standard output, with the position and the
  // colour values.
  std::istringstream lines(RunProcess({"/usr/bin/convert", file.string(), "txt:-"}).output);
  std::string line;
  while (std::getline(lines, line)) {
    int x, y, r, g, b;
    // The leading comment line does not match the pattern and is passed over. Three colour values
    // are taken, so a fourth one for opacity does not matter.
    if (std::sscanf(line.c_str(), "%d,%d: (%d,%d,%d", &x, &y, &r, &g, &b) == 5) pixels[{x, y}] = {r, g, b};
  }
  return pixels;
}

// `picture` is the file whose pixels ImageMagick gives (the same picture in another layout).
void ExpectSameAsImageMagick(const fs::path& file, const fs::path& picture = {}) {
  SCOPED_TRACE(file.filename().string());
  const GeoRead read = ReadWith(ReadBmpFile, file);
  // The message is evaluated on failure alone, so the error is not touched when there is none.
  ASSERT_FALSE(read.result) << read.result->message;
  const DataSet& ds = *read.data();
  const auto pixels = Convert(picture.empty() ? file : picture);
  // Compared first, so that a picture of the wrong size is reported as such and not as a missing
  // pixel.
  ASSERT_EQ(pixels.size(), static_cast<std::size_t>(ds.rowCount));
  const std::vector<std::uint8_t> bytes = ReadBytes(file);
  // The 12-byte header of OS/2 bitmaps has 16-bit sizes.
  const bool core = bytes[14] == 12;
  // The sign is needed for the row order, and the reader keeps only the magnitude, so the height
  // is taken from the file again: 16 bits at byte 20 in the short header, 32 bits at byte 22
  // otherwise.
  std::int32_t height = 0;
  if (core) height = bytes[20] | bytes[21] << 8;
  else std::memcpy(&height, bytes.data() + 22, 4);
  const int bits = bytes[core ? 24 : 28];
  const int rows = std::abs(height);
  const DataColumn &x = *ColumnNamed(ds, "X"), &y = *ColumnNamed(ds, "Y");
  const DataColumn* colours[] = {ColumnNamed(ds, "Red"), ColumnNamed(ds, "Green"), ColumnNamed(ds, "Blue")};
  for (std::size_t r = 0; r < static_cast<std::size_t>(ds.rowCount); ++r) {
    // Rows are in file order: the bottom row first unless the height is negative.
    const int fileRow = static_cast<int>(y.numbers[r]);
    // ImageMagick counts from the top. With 7 rows and a positive height, stored row 0 is row 6
    // from the top.
    const int top = height > 0 ? rows - 1 - fileRow : fileRow;
    const auto& want = pixels.at({static_cast<int>(x.numbers[r]), top});
    for (int c = 0; c < 3; ++c) {
      double v = colours[c]->numbers[r];
      // ImageMagick gives 8-bit colours, so the five bits are spread over eight by repeating the
      // upper ones below: 31 becomes 248 + 7 = 255 and 16 becomes 128 + 4 = 132.
      if (bits == 16) v = static_cast<int>(v) << 3 | static_cast<int>(v) >> 2;  // 5-bit values as they stand
      // Stops at the first difference, as one wrong offset would otherwise report nearly every
      // pixel.
      ASSERT_EQ(v, want[static_cast<std::size_t>(c)]) << "row " << r << " colour " << c;
    }
  }
}

TEST(BitmapRead, RealFilesMatchImageMagick) {
  if (!HaveProgram("/usr/bin/convert")) GTEST_SKIP() << "convert (imagemagick) is missing; scripts/setup installs it";
  for (const char* name : {"pal1.bmp", "pal4.bmp", "pal8.bmp", "pal8topdown.bmp", "pal8os2.bmp", "pal8v5.bmp",
                           "rgb16.bmp", "rgb24.bmp", "rgb32.bmp"})
    ExpectSameAsImageMagick(MediaData(name));
  // ImageMagick reads the palette of this OS/2 2.x header wrongly; it is the picture of pal8.bmp.
  ExpectSameAsImageMagick(MediaData("pal8os2v2.bmp"), MediaData("pal8.bmp"));
}

TEST(BitmapRead, GeneratedBitmapsMatchImageMagick) {
  if (!HaveProgram("/usr/bin/convert")) GTEST_SKIP() << "convert (imagemagick) is missing; scripts/setup installs it";
  TempFolder folder;
  // 1, 4 and 8 bits with palettes of the colours used, and 24 bits; odd widths pad the rows.
  const std::vector<std::string> kinds[] = {
      {"-monochrome", "-type", "Palette", "-colors", "2"},
      {"-colors", "16", "-type", "Palette"},
      {"-colors", "200", "-type", "Palette"},
      {"-type", "TrueColor"},
  };
  int i = 0;
  for (const auto& kind : kinds) {
    const fs::path file = folder / Sprintf("made%d.bmp", i++);
    // A width of 33 leaves padding at each depth: rows of 33 bits, 17, 33 and 99 bytes are stored
    // in 8, 20, 36 and 100 bytes.
    std::vector<std::string> args = {"/usr/bin/convert", "-size", "33x7", "plasma:red-blue", "-seed", "7", "-compress", "none"};
    args.insert(args.end(), kind.begin(), kind.end());
    // The prefix selects the bitmap variant to write instead of leaving it to the file's
    // extension.
    args.push_back("BMP3:" + file.string());
    ASSERT_EQ(RunProcess(args, folder.path(), true).exitCode, 0);
    ExpectSameAsImageMagick(file);
  }
}

// The header is written byte by byte: the pixels start at 54 = 14 + 40, followed by the header
// size 40, width 2, height 2, one plane and 24 bits. The remaining 24 bytes are 0, which includes
// the compression.
TEST(BitmapRead, JoinedColoursAndRowLength) {
  // A 2 x 2 picture of 24 bits, read with /c: one RGB column.
  std::string bmp = "BM" + std::string(8, '\0') + std::string{54, 0, 0, 0, 40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0} +
                    std::string(24, '\0');
  // Each pixel is blue, green, red, so 0, 0, 255 is red. Two pixels take 6 bytes and the row is
  // filled up to 8; a reader that ignored the padding would get the second row wrong.
  bmp += std::string{0, 0, static_cast<char>(255), 0, 0, 0, 0, 0};                      // red, black, padding
  bmp += std::string{static_cast<char>(255), 0, 0, 0, static_cast<char>(255), 0, 0, 0};  // blue, green
  TestState t;
  // Set before the read, since it decides which columns are made.
  t.state.options.separateChannels = false;
  ASSERT_FALSE(ReadBmpFile(t.state, Bytes(bmp, "x.bmp")));
  const DataSet& ds = *t.state.current;
  // Red counts 65536, green 256 and blue 1, and the pixels come in the order in which they are
  // stored.
  EXPECT_EQ(ColumnNamed(ds, "RGB")->numbers, (std::vector<double>{255 * 65536.0, 0, 255, 255 * 256.0}));
  EXPECT_EQ(ColumnNamed(ds, "Y")->numbers, (std::vector<double>{0, 0, 1, 1}));
}

// Most cases are one readable bitmap with a single header field overwritten, so that each refusal
// can be traced to that field.
TEST(BitmapRead, BadFilesAreRefused) {
  const std::string good = ReadFile(MediaData("pal8.bmp"));
  // Works on a copy and overwrites bytes from the given offset on; the file's length does not
  // change.
  auto with = [&](std::size_t at, std::initializer_list<std::uint8_t> bytes) {
    std::string s = good;
    for (std::uint8_t v : bytes) s[at++] = static_cast<char>(v);
    return s;
  };
  // The patched offsets are 10 for the start of the pixels, 14 for the header size, 18 for the
  // width, 22 for the height and 28 for the depth. The height 00 00 00 80 is -2147483648, whose
  // magnitude does not fit in 32 bits and which needs far more rows than the file has.
  const struct {
    const char* what;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"run-length", ReadFile(MediaData("pal4rle.bmp")), "Sorry: RLE Compressed Bitmaps not yet supported!\n"},
      {"bit fields", ReadFile(MediaData("rgb16-565.bmp")), "Sorry: RLE Compressed Bitmaps not yet supported!\n"},
      {"bad run-length", ReadFile(MediaData("badrle.bmp")), "Sorry: RLE Compressed Bitmaps not yet supported!\n"},
      {"cut short", ReadFile(MediaData("shortfile.bmp")), ""},
      {"huge width", with(18, {0xFF, 0xFF, 0xFF, 0x7F}), ""},
      {"huge height", with(22, {0x00, 0x00, 0x00, 0x80}), ""},
      {"depth 7", with(28, {7}), ""},
      {"header past the end", with(14, {0xFF, 0xFF, 0, 0}), ""},
      {"pixels past the end", with(10, {0xFF, 0xFF, 0xFF, 0xFF}), ""},
      {"no picture", with(18, {0, 0, 0, 0}), ""},
  };
  for (const auto& c : cases) {
    TestState t;
    const ReadResult r = ReadBmpFile(t.state, Bytes(c.bytes, "x.bmp"));
    ASSERT_TRUE(r) << c.what;
    EXPECT_EQ(r->code, ExitCode::ReadFailed) << c.what;
    EXPECT_EQ(r->message, c.message) << c.what;
    // The refusals come before a data set is made, so there must be none.
    EXPECT_EQ(t.state.current, nullptr) << c.what;
  }
}

// ---- WAVE --------------------------------------------------------------------------------

// python's wave module: channels, sample width, then every sample (8-bit unsigned).
std::vector<std::int64_t> PythonSamples(const fs::path& file, int& channels) {
  // The script prints the channel count first and then one sample a line. The range ends at the
  // last complete frame: with 4-byte frames, 10 bytes give 2 frames and the last 2 bytes are
  // ignored. Single bytes are unsigned, wider samples signed.
  const char* script =
      "import sys, wave\n"
      "w = wave.open(sys.argv[1])\n"
      "n, s = w.getnchannels(), w.getsampwidth()\n"
      "d = w.readframes(w.getnframes())\n"
      "print(n)\n"
      "for i in range(0, len(d) - len(d) % (n * s), s):\n"
      "    print(d[i] if s == 1 else int.from_bytes(d[i:i + s], 'little', signed=True))\n";
  std::istringstream lines(RunProcess({"/usr/bin/python3", "-c", script, file.string()}).output);
  std::vector<std::int64_t> samples;
  lines >> channels;
  for (std::int64_t v; lines >> v;) samples.push_back(v);
  return samples;
}

// sox's reading: every sample as a 32-bit signed number (a sample of s bytes shifted left by
// 32 - 8s bits, 8-bit samples made signed).
std::vector<std::int64_t> SoxSamples(const fs::path& file) {
  const std::string raw = RunProcess({"/usr/bin/sox", file.string(), "-t", "s32", "-"}).output;
  std::vector<std::int64_t> samples;
  // The output has no header, so the samples begin at byte 0; fewer than 4 bytes at the end are
  // not a sample.
  for (std::size_t i = 0; i + 4 <= raw.size(); i += 4) {
    std::int32_t v;
    std::memcpy(&v, raw.data() + i, 4);
    samples.push_back(v);
  }
  return samples;
}

// The samples of a data set read with one column per channel, frame after frame.
std::vector<std::int64_t> OurSamples(const DataSet& ds) {
  std::vector<std::int64_t> samples;
  // Columns start at 1 because column 0 does not hold a channel. Going through the channels inside
  // each row gives the interleaved order in which the other programs list their samples.
  for (std::size_t r = 0; r < static_cast<std::size_t>(ds.rowCount); ++r)
    for (std::size_t c = 1; c < ds.columns.size(); ++c) samples.push_back(static_cast<std::int64_t>(ds.columns[c]->numbers[r]));
  return samples;
}

TEST(WaveRead, RealFilesMatchPythonWave) {
  if (!HaveProgram("/usr/bin/python3")) GTEST_SKIP() << "python3 is missing";
  for (const char* name : {"pluck-pcm16.wav", "sndhdr.wav", "ringin.wav", "test-8000Hz-le-2ch-1byteu.wav"}) {
    SCOPED_TRACE(name);
    const GeoRead read = ReadWith(ReadWaveFile, MediaData(name));
    ASSERT_FALSE(read.result) << read.result->message;
    int channels = 0;
    const std::vector<std::int64_t> want = PythonSamples(MediaData(name), channels);
    // Checked apart from the samples, since the flat list alone would look the same for one
    // channel of twice the length.
    EXPECT_EQ(static_cast<int>(read.data()->columns.size()) - 1, channels);
    EXPECT_EQ(OurSamples(*read.data()), want);
  }
}

TEST(WaveRead, GeneratedFilesMatchSox) {
  if (!HaveProgram("/usr/bin/sox")) GTEST_SKIP() << "sox is missing; scripts/setup installs it";
  TempFolder folder;
  for (const char* encoding : {"unsigned-integer:8", "signed-integer:16", "signed-integer:24", "signed-integer:32"}) {
    for (int channels : {1, 2, 4}) {
      const std::string e(encoding);
      // The number after the colon is the sample size, so "signed-integer:24" gives 24.
      const int bits = std::stoi(e.substr(e.find(':') + 1));
      const fs::path file = folder / Sprintf("made-%d-%d.wav", bits, channels);
      // Four different signals are named, so with four channels a swap of two of them would show.
      // At 8000 samples a second, 0.01 seconds are 80 frames.
      const ProcessRun made = RunProcess({"/usr/bin/sox", "-n", "-r", "8000", "-e", e.substr(0, e.find(':')), "-b",
                                          std::to_string(bits), "-c", std::to_string(channels), file.string(), "synth",
                                          "0.01", "sine", "440", "sine", "1000", "square", "50", "noise"},
                                         folder.path(), true);
      ASSERT_EQ(made.exitCode, 0) << made.output;
      SCOPED_TRACE(file.filename().string());
      const GeoRead read = ReadWith(ReadWaveFile, file);
      ASSERT_FALSE(read.result) << read.result->message;
      std::vector<std::int64_t> ours = OurSamples(*read.data());
      // Brings our samples to sox's 32-bit scale: an 8-bit 200 becomes 72 * 2^24, a 16-bit value
      // is multiplied by 65536, and a 32-bit value stays as it is.
      for (std::int64_t& v : ours) v = bits == 8 ? (v - 128) * (1LL << 24) : v * (1LL << (32 - bits));
      EXPECT_EQ(ours, SoxSamples(file));
      // With /c one column holds each frame's mean.
      const GeoRead joined = ReadWith(ReadWaveFile, file, false);
      ASSERT_FALSE(joined.result);
      // Column 0 and the joined sound, however many channels the file has.
      ASSERT_EQ(joined.data()->columns.size(), 2u);
      const DataColumn& sound = *joined.data()->columns[1];
      EXPECT_EQ(sound.name, "Sound");
      double sum = 0;
      // One frame, the fourth, stands for the rest. The sum of up to four 32-bit integers and its
      // division by 1, 2 or 4 are exact in a double, so the mean can be compared for equality.
      for (int c = 1; c <= channels; ++c) sum += read.data()->columns[static_cast<std::size_t>(c)]->numbers[3];
      EXPECT_EQ(sound.numbers[3], sum / channels);
    }
  }
}

// A four-character id, the little-endian size of the body, then the body. No pad byte is added for
// an odd size; the caller appends it where the test needs one.
std::string Chunk(const char* id, const std::string& body) {
  std::string s(id, 4);
  const auto n = static_cast<std::uint32_t>(body.size());
  s += {static_cast<char>(n), static_cast<char>(n >> 8), static_cast<char>(n >> 16), static_cast<char>(n >> 24)};
  return s + body;
}
// A 16-byte format chunk whose sample size field stays 16. The cases with wrong sample sizes come
// from `align`, the bytes per frame, divided by the channels: 8 / 1 gives 8, and 1 / 2 gives 0.
// The channel count is written as one byte, so it must stay below 256.
std::string Format(std::uint16_t tag, std::uint16_t channels, std::uint16_t align) {
  std::string f = {static_cast<char>(tag), static_cast<char>(tag >> 8), static_cast<char>(channels), 0};
  f += std::string{0x40, 0x1F, 0, 0, 0, 0, 0, 0};  // 8000 per second
  f += {static_cast<char>(align), 0, 16, 0};
  return Chunk("fmt ", f);
}
// The outer size counts the four letters "WAVE" as well as the chunks.
std::string Riff(const std::string& chunks) { return Chunk("RIFF", "WAVE" + chunks); }

TEST(WaveRead, ChunksAndBadFiles) {
  // A chunk of odd size is followed by its pad byte; the samples 0xFFFF give -1.
  {
    TestState t;
    // The body "abc" has 3 bytes, so the NUL after it is its pad; without skipping it the reader
    // would look for the data chunk one byte too early. The 4 data bytes are one frame of two
    // 16-bit samples.
    const std::string wav = Riff(Format(1, 2, 4) + Chunk("LIST", "abc") + '\0' + Chunk("data", std::string("\xFF\xFF\x02\x00", 4)));
    ASSERT_FALSE(ReadWaveFile(t.state, Bytes(wav, "x.wav")));
    // One frame at 8000 per second lasts 0.000125 seconds, which prints as 0.00.
    EXPECT_EQ(t.messages.str(), "Wave Play duration: 0.00 seconds\n");
    EXPECT_EQ(OurSamples(*t.state.current), (std::vector<std::int64_t>{-1, 2}));
  }
  std::string negativeRiff = Riff(Format(1, 1, 2) + Chunk("data", "ab"));
  // Byte 7 is the highest byte of the RIFF size. The true size is 4 + 24 + 10 = 38, and setting
  // the top bit makes it -2147483648 + 38 = -2147483610 as a signed number.
  negativeRiff[7] = '\x80';
  // Each file departs from a well-formed one in one respect, and the exact text shows which check
  // refused it. The name x.wav in two of the texts is the one passed with the bytes below. A file
  // that simply ends after its format chunk gives an empty text, unlike one whose next chunk
  // claims more bytes than there are.
  const struct {
    const char* what;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"not RIFF", "RIFX" + Riff(Format(1, 1, 2)).substr(4), "Error: x.wav is NOT a WAVE file!\n"},
      {"negative RIFF size", negativeRiff, "Error: RIFF Size is Invalid (-2147483610)\n"},
      {"not WAVE", Chunk("RIFF", "AVI " + Format(1, 1, 2)), "Error: x.wav is NOT a simple WAVE file!\n"},
      {"no format", Riff(Chunk("data", "ab")), "Error: WAVE format chunk is missing\n"},
      {"short format", Riff(Chunk("fmt ", "abcd")), "Error: WAVE Format data Size is Invalid (4)\n"},
      {"float", Riff(Format(3, 1, 4) + Chunk("data", "abcd")), "Error: WAVE Format is not of PC origin (Type 3)\n"},
      {"three channels", Riff(Format(1, 3, 6) + Chunk("data", "abcdef")), "Error: WAVE Invalid number of channels (3)\n"},
      {"8-byte samples", Riff(Format(1, 1, 8) + Chunk("data", "abcdefgh")), "Error: Invalid data sample size (8)\n"},
      {"no bytes per sample", Riff(Format(1, 2, 1) + Chunk("data", "ab")), "Error: Invalid data sample size (0)\n"},
      {"no data chunk", Riff(Format(1, 1, 2)), ""},
      {"chunk past the end", Riff(Format(1, 1, 2) + Chunk("LIST", "").substr(0, 4) + "\xFF\xFF\xFF\x7F"),
       "Error: WAVE data chunk is missing\n"},
      {"empty data", Riff(Format(1, 1, 2) + Chunk("data", "")), "No Data: Sample duration is zero\n"},
  };
  for (const auto& c : cases) {
    TestState t;
    const ReadResult r = ReadWaveFile(t.state, Bytes(c.bytes, "x.wav"));
    ASSERT_TRUE(r) << c.what;
    EXPECT_EQ(r->message, c.message) << c.what;
    // A refused file must leave no data set behind, whichever check stopped it.
    EXPECT_EQ(t.state.current, nullptr) << c.what;
  }
  // The real damaged and unsupported files of scipy's tests.
  for (const char* name : {"test-44100Hz-le-1ch-4bytes-early-eof.wav", "test-44100Hz-le-1ch-4bytes-incomplete-chunk.wav",
                           "test-8000Hz-le-1ch-1byte-ulaw.wav", "test-44100Hz-be-1ch-4bytes.wav",
                           "test-8000Hz-le-3ch-5S-24bit.wav"}) {
    const GeoRead read = ReadWith(ReadWaveFile, MediaData(name));
    // EXPECT lets the loop go on, so one run names each file that was wrongly accepted.
    EXPECT_TRUE(read.result) << name;
    EXPECT_EQ(read.data(), nullptr) << name;
  }
}

}  // namespace
}  // namespace tolvar::converter::testing

/*
 * Converts the server's settings file between its bytes and a SettingsFile, and changes chosen
 * fields of a file on disk. Loading checks the size, reads the bytes and hands them to the parser;
 * saving encodes the whole structure first and then writes it. The three texts vary in length, so
 * the flags behind them move, while the block at 1070 stays fixed and serverMiddle must fill
 * exactly the gap between them. Bytes that are not interpreted travel in the header, middle and
 * trailer vectors, so changing a field leaves them as they were. Format errors are thrown as
 * SettingsFileError.
 */
#include "frontend/core/settingsfile/settings_file.h"

#include "platform/conventions/number_word.h"
#include "platform/conventions/atomic_file.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <string_view>
#include <system_error>

namespace tolvar::settings {
namespace {

using worksheet::kNumberWordSize;

constexpr std::uint8_t kCR = 13;
// In the index order of WorksheetSizes, so that an error names the kind whose number word was
// being read.
constexpr const char* kKindNames[] = {"S", "L", "K", "X", "V"};
constexpr std::size_t kSizesOffset = kBlockOffset + 3 * kNumberWordSize;      // 1085
constexpr std::size_t kMaximumSizesOffset = kSizesOffset + 10 * kNumberWordSize;  // 1135

std::string At(std::size_t offset) { return " at offset " + std::to_string(offset); }

// A whole number of the given range, in either form of the number word.
std::int64_t ReadWhole(std::span<const std::uint8_t> bytes, std::size_t offset, std::int64_t low,
                       std::int64_t high, const std::string& field) {
  const worksheet::ServerNumber n = worksheet::ReadServerReal(bytes, offset);
  if (n.isInteger) {
    // The range is checked in 64 bits, before the callers narrow the result to 16 or 32 bits;
    // their casts rely on this.
    if (n.integer < low || n.integer > high)
      throw SettingsFileError(field + At(offset) + " is " + std::to_string(n.integer) + ", outside " +
                              std::to_string(low) + " to " + std::to_string(high));
    return n.integer;
  }
  const double v = n.real;
  // Written as a negated equality so that NaN, which equals nothing, is refused too. Infinity
  // equals its own floor but fails the range test. A real 10.0 is thus taken as 10, and 1.5 is
  // refused.
  if (!(v == std::floor(v)) || v < static_cast<double>(low) || v > static_cast<double>(high))
    throw SettingsFileError(field + At(offset) + " is not a whole number from " + std::to_string(low) +
                            " to " + std::to_string(high));
  return static_cast<std::int64_t>(v);
}

// Number and Length alternate, so each kind takes two words, or 10 bytes. For X (k = 3) in the
// standard sizes the Number lies at 1085 + 30 = 1115 and the Length at 1120. `what` starts the
// error text, as in "The maximum Number of X at offset 1165".
WorksheetSizes ReadSizes(std::span<const std::uint8_t> bytes, std::size_t offset, const std::string& what) {
  WorksheetSizes sizes;
  for (int k = 0; k < 5; ++k) {
    const std::size_t at = offset + static_cast<std::size_t>(k) * 2 * kNumberWordSize;
    sizes.number[k] = static_cast<std::int16_t>(ReadWhole(bytes, at, std::numeric_limits<std::int16_t>::min(),
                                                          std::numeric_limits<std::int16_t>::max(),
                                                          what + " Number of " + kKindNames[k]));
    sizes.length[k] = static_cast<std::int32_t>(ReadWhole(bytes, at + kNumberWordSize,
                                                          std::numeric_limits<std::int32_t>::min(),
                                                          std::numeric_limits<std::int32_t>::max(),
                                                          what + " Length of " + kKindNames[k]));
  }
  return sizes;
}

// Must use the same stride and order as ReadSizes. The 16-bit Number is widened, because every
// number fills a whole 5-byte word in the file.
void WriteSizes(const WorksheetSizes& sizes, std::span<std::uint8_t> bytes, std::size_t offset) {
  for (int k = 0; k < 5; ++k) {
    const std::size_t at = offset + static_cast<std::size_t>(k) * 2 * kNumberWordSize;
    worksheet::WriteInt32(sizes.number[k], bytes, at);
    worksheet::WriteInt32(sizes.length[k], bytes, at + kNumberWordSize);
  }
}

// Bytes that the texts take in the file, counting one CR for each; three empty texts still take 3.
std::size_t TextsLength(const SettingsFile& file) {
  std::size_t n = 0;
  for (const std::string& t : file.serverTexts) n += t.size() + 1;
  return n;
}

}  // namespace

// Computed from the current texts at each call, so it follows any change to them. With texts of 7,
// 0 and 8 bytes it gives 60 + 8 + 1 + 9 = 78.
std::size_t SettingsFile::FlagOffset() const { return kTextsOffset + TextsLength(*this); }

WorksheetSizes DefaultStandardSizes() {
  WorksheetSizes s;
  // Both arrays run in the order S, L, K, X, V: here 30 data columns of length 1000, and no V.
  s.number = {10, 10, 100, 30, 0};
  s.length = {80, 50, 1, 1000, 0};
  return s;
}

WorksheetSizes AbsoluteMaximumSizes() {
  WorksheetSizes s;
  s.number = {127, 127, 127, 127, 1};
  s.length = {255, 223, 255, 32767, 127};
  return s;
}

SettingsFile DefaultSettingsFile() {
  SettingsFile file;
  file.missingCodes = {-9999.0, -9999.0, -9999.0};
  file.standardSizes = DefaultStandardSizes();
  file.maximumSizes = AbsoluteMaximumSizes();
  // Zeros fill the gap so that the block starts at 1070. With three empty texts that is 1070 - (60
  // + 3 + 10) = 997 bytes. Without them EncodeSettingsFile would refuse the structure.
  file.serverMiddle.assign(kBlockOffset - (kTextsOffset + TextsLength(file) + kFlagsSize), 0);
  return file;
}

SettingsFile ReadSettingsFile(std::span<const std::uint8_t> bytes) {
  // The length is settled first because the fixed offsets below are used without further checks;
  // the last word of the maximum sizes ends at 1185.
  if (bytes.size() < kMinimumFileSize)
    throw SettingsFileError("The settings file is " + std::to_string(bytes.size()) + " bytes long; it needs at least " +
                            std::to_string(kMinimumFileSize));
  if (bytes.size() > kMaximumFileSize)
    throw SettingsFileError("The settings file is " + std::to_string(bytes.size()) + " bytes long; at most " +
                            std::to_string(kMaximumFileSize) + " are accepted");
  SettingsFile file;
  file.serverHeader.assign(bytes.begin(), bytes.begin() + kServerHeaderSize);

  // The texts and both flags must end before the block at 1070.
  std::size_t position = kTextsOffset;
  for (int i = 0; i < kServerTextCount; ++i) {
    std::size_t end = position;
    while (end < kBlockOffset && bytes[end] != kCR) ++end;
    // The search stops at the block, so a CR inside the block or the trailer cannot end a text.
    if (end >= kBlockOffset)
      throw SettingsFileError("Text " + std::to_string(i + 1) + " of the settings file" + At(position) +
                              " has no CR before offset " + std::to_string(kBlockOffset));
    file.serverTexts[i].assign(bytes.begin() + position, bytes.begin() + end);
    // Steps over the CR. After the third text this is the offset of the echo flag.
    position = end + 1;
  }
  // The third CR may lie at 1059 at the latest: the flags then fill 1060 to 1069 and serverMiddle
  // is empty.
  if (position + kFlagsSize > kBlockOffset)
    throw SettingsFileError("The echo and warnings flags of the settings file" + At(position) +
                            " run into the block at offset " + std::to_string(kBlockOffset));
  file.echoFlag = static_cast<std::int32_t>(ReadWhole(bytes, position, std::numeric_limits<std::int32_t>::min(),
                                                      std::numeric_limits<std::int32_t>::max(), "The echo flag"));
  file.warningsFlag = static_cast<std::int32_t>(
      ReadWhole(bytes, position + kNumberWordSize, std::numeric_limits<std::int32_t>::min(),
                std::numeric_limits<std::int32_t>::max(), "The warnings flag"));
  file.serverMiddle.assign(bytes.begin() + position + kFlagsSize, bytes.begin() + kBlockOffset);

  // Unlike sizes and flags, the codes may be fractional, so either form of the word is taken as a
  // double.
  for (int i = 0; i < 3; ++i)
    file.missingCodes[i] = worksheet::ReadServerReal(bytes, kBlockOffset + i * kNumberWordSize).value();
  file.standardSizes = ReadSizes(bytes, kSizesOffset, "The standard");
  file.maximumSizes = ReadSizes(bytes, kMaximumSizesOffset, "The maximum");
  file.serverTrailer.assign(bytes.begin() + kMinimumFileSize, bytes.end());
  return file;
}

SettingsFile LoadSettingsFile(const std::filesystem::path& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) throw SettingsFileError("Cannot read the settings file " + path.string() + ": " + ec.message());
  // Tested before the buffer is allocated, so an oversized file costs no memory. ReadSettingsFile
  // repeats the test for callers that bring their own bytes.
  if (size > kMaximumFileSize)
    throw SettingsFileError("The settings file " + path.string() + " is " + std::to_string(size) +
                            " bytes long; at most " + std::to_string(kMaximumFileSize) + " are accepted");
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  // A short read sets the stream's fail state, so a file that shrank after its size was taken is
  // refused, not parsed with zeros at its end.
  if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
    throw SettingsFileError("Cannot read the settings file " + path.string());
  try {
    return ReadSettingsFile(bytes);
  } catch (const SettingsFileError& e) {
    // The parser knows only bytes, so the path is put in front of its message here.
    throw SettingsFileError(path.string() + ": " + e.what());
  }
}

std::vector<std::uint8_t> EncodeSettingsFile(const SettingsFile& file) {
  // The checks down to the buffer's allocation guard the copies below, which do no bounds checks
  // of their own.
  if (file.serverHeader.size() != kServerHeaderSize)
    throw SettingsFileError("The first block of the settings file must be " + std::to_string(kServerHeaderSize) +
                            " bytes long, not " + std::to_string(file.serverHeader.size()));
  // A CR inside a text would be read back as its end, and the texts and flags behind it would
  // shift.
  for (int i = 0; i < kServerTextCount; ++i)
    if (file.serverTexts[i].find(static_cast<char>(kCR)) != std::string::npos)
      throw SettingsFileError("Text " + std::to_string(i + 1) + " of the settings file holds a CR");
  const std::size_t flags = file.FlagOffset();
  // Whoever changes the length of a text must resize serverMiddle by the same amount the other
  // way. A text that grows by 11 bytes needs a middle 11 bytes shorter.
  if (flags + kFlagsSize + file.serverMiddle.size() != kBlockOffset)
    throw SettingsFileError("The texts, flags and following bytes of the settings file end at offset " +
                            std::to_string(flags + kFlagsSize + file.serverMiddle.size()) + ", not at " +
                            std::to_string(kBlockOffset));

  std::vector<std::uint8_t> bytes(kMinimumFileSize + file.serverTrailer.size(), 0);
  std::copy(file.serverHeader.begin(), file.serverHeader.end(), bytes.begin());
  std::size_t position = kTextsOffset;
  for (const std::string& t : file.serverTexts) {
    std::copy(t.begin(), t.end(), bytes.begin() + position);
    position += t.size();
    bytes[position++] = kCR;
  }
  // Behind the third CR `position` equals `flags`, the offset that was checked above.
  worksheet::WriteInt32(file.echoFlag, bytes, position);
  worksheet::WriteInt32(file.warningsFlag, bytes, position + kNumberWordSize);
  std::copy(file.serverMiddle.begin(), file.serverMiddle.end(), bytes.begin() + position + kFlagsSize);
  for (int i = 0; i < 3; ++i) {
    try {
      // The codec's domain error is turned into a message that tells which of the three codes was
      // at fault.
      worksheet::WriteServerReal(file.missingCodes[i], bytes, kBlockOffset + i * kNumberWordSize);
    } catch (const std::domain_error&) {
      throw SettingsFileError("Missing-value code " + std::to_string(i + 1) + " is not a number");
    }
  }
  WriteSizes(file.standardSizes, bytes, kSizesOffset);
  WriteSizes(file.maximumSizes, bytes, kMaximumSizesOffset);
  std::copy(file.serverTrailer.begin(), file.serverTrailer.end(), bytes.begin() + kMinimumFileSize);
  return bytes;
}

void SaveSettingsFile(const SettingsFile& file, const std::filesystem::path& path) {
  // Encoding comes first, so a structure that does not fit the layout throws before the file at
  // `path` is touched.
  const std::vector<std::uint8_t> bytes = EncodeSettingsFile(file);
  try {
    conv::WriteFileAtomically(path, bytes);
  } catch (const conv::FileWriteError& e) {
    throw SettingsFileError(e.what());
  }
}

void WriteSettingsFile(const std::filesystem::path& path, const std::array<double, 3>& missingCodes,
                       const WorksheetSizes& standardSizes, const WorksheetSizes& maximumSizes,
                       std::optional<bool> warningsOn) {
  std::error_code ec;
  // An existing file is loaded in full so that its other fields survive. If it is malformed, the
  // exception leaves from here and nothing is written.
  SettingsFile file = std::filesystem::exists(path, ec) ? LoadSettingsFile(path) : DefaultSettingsFile();
  file.missingCodes = missingCodes;
  file.standardSizes = standardSizes;
  file.maximumSizes = maximumSizes;
  // An empty optional keeps the flag that was loaded, or the 0 of a default file; an optional
  // holding false writes 0.
  if (warningsOn) file.warningsFlag = *warningsOn ? -1 : 0;
  SaveSettingsFile(file, path);
}

}  // namespace tolvar::settings

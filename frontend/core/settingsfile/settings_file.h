#pragma once
// The binary settings file "Tlvdata.bbc". It belongs to the statistics server, which reads
// a copy from the working folder; the main program reads and writes a few of its fields.
//
// Layout (offsets from 0; numbers are 5-byte number words):
//   0     60 bytes      the server's own, kept as read
//   60    three texts   each ended by CR (the server's own, kept as read)
//   p     5             command echo flag (p = behind the third CR), non-zero = on
//   p+5   5             warnings flag, non-zero = on
//   p+10  ..1069        the server's own, kept as read
//   1070  15            the three standard missing-value codes (reals)
//   1085  50            standard sizes: for S, L, K, X, V in turn, Number then Length
//   1135  50            maximum sizes, same layout
//   1185  ..end         the server's own, kept as read
//
// Reading and writing cover the whole layout, so a file read and written back is
// byte-identical (numbers are rewritten in the form that the front end's writer uses).

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace tolvar::settings {

inline constexpr const char* kSettingsFileName = "Tlvdata.bbc";

inline constexpr std::size_t kServerHeaderSize = 60;
inline constexpr std::size_t kTextsOffset = 60;
inline constexpr int kServerTextCount = 3;
inline constexpr std::size_t kFlagsSize = 10;
inline constexpr std::size_t kBlockOffset = 1070;  // missing codes, standard and maximum sizes
inline constexpr std::size_t kBlockSize = 115;
inline constexpr std::size_t kMinimumFileSize = kBlockOffset + kBlockSize;  // 1185
// Nothing the server keeps there comes close; a larger file is refused before it is read.
inline constexpr std::size_t kMaximumFileSize = 1 << 20;

// A bad or unreadable settings file; what() says which field, at which offset, and why.
class SettingsFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Number and length of the elements of each kind: index 0 strings S, 1 label columns L,
// 2 constants K, 3 data columns X, 4 the sums-of-squares-and-products matrix V.
struct WorksheetSizes {
  std::array<std::int16_t, 5> number{};
  std::array<std::int32_t, 5> length{};
  friend bool operator==(const WorksheetSizes&, const WorksheetSizes&) = default;
};

struct SettingsFile {
  std::vector<std::uint8_t> serverHeader = std::vector<std::uint8_t>(kServerHeaderSize, 0);
  std::array<std::string, kServerTextCount> serverTexts;  // raw bytes, without their CR
  std::int32_t echoFlag = 0;                               // non-zero = echo on
  std::int32_t warningsFlag = 0;                           // non-zero = warnings on
  std::vector<std::uint8_t> serverMiddle;                  // from behind the flags up to 1070
  std::array<double, 3> missingCodes{};
  WorksheetSizes standardSizes;
  WorksheetSizes maximumSizes;
  std::vector<std::uint8_t> serverTrailer;  // from 1185 to the end

  bool EchoOn() const { return echoFlag != 0; }
  bool WarningsOn() const { return warningsFlag != 0; }
  // Offset of the echo flag (`SettingsFlagOffset`); the warnings flag follows 5 bytes on.
  std::size_t FlagOffset() const;

  friend bool operator==(const SettingsFile&, const SettingsFile&) = default;
};

// Standard sizes of a new worksheet when no settings file is shipped.
WorksheetSizes DefaultStandardSizes();
// The largest sizes the worksheet file can hold (the limits the Options dialogue offers).
WorksheetSizes AbsoluteMaximumSizes();
// A complete file in the layout above: echo and warnings off, codes -9999, the default
// standard sizes and the absolute maximum sizes.
SettingsFile DefaultSettingsFile();

// Throw SettingsFileError for a file shorter than 1185 bytes, texts that run into the
// block at 1070, or a size or flag that is no whole number of its type.
SettingsFile ReadSettingsFile(std::span<const std::uint8_t> bytes);
SettingsFile LoadSettingsFile(const std::filesystem::path& path);

// Throws SettingsFileError when the fields do not fit the layout (a header that is not
// 60 bytes, a text holding a CR, texts so long that the flags would pass offset 1070).
std::vector<std::uint8_t> EncodeSettingsFile(const SettingsFile& file);
// Written over `path` by conv::WriteFileAtomically: a file that is there keeps its mode, owner and links.
void SaveSettingsFile(const SettingsFile& file, const std::filesystem::path& path);

// Replaces the missing-value codes, the standard and maximum sizes and, when given, the
// warnings flag (written -1 for on, 0 for off) of the file at `path`; every other byte
// stays. A missing file is made from DefaultSettingsFile(); a bad one is refused.
void WriteSettingsFile(const std::filesystem::path& path, const std::array<double, 3>& missingCodes,
                       const WorksheetSizes& standardSizes, const WorksheetSizes& maximumSizes,
                       std::optional<bool> warningsOn = std::nullopt);

}  // namespace tolvar::settings

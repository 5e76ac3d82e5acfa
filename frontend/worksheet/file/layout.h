#pragma once
// Fixed places of the worksheet file shared by its reader and writer (not for other users).

#include <cstdint>

namespace tolvar::worksheet::layout {

inline constexpr std::uint8_t kSignature = '@';
inline constexpr std::uint8_t kCR = 13;
inline constexpr std::int64_t kTitleOffset = 11;
inline constexpr std::int64_t kTitleMaximum = 100;          // the largest title any writer stores
inline constexpr std::int64_t kFrontEndTitleMaximum = 80;
inline constexpr std::int64_t kHeaderOffset = 115;          // C0 to C13
inline constexpr std::int64_t kMissingCodesOffset = 185;
inline constexpr std::int64_t kElementTableOffset = 200;
inline constexpr std::int64_t kAttributeOffset = 350;

inline constexpr int kHeaderIntegers = 14;
inline constexpr int kAttributeStrings = 5;                 // per kind

// Header integers the file format interprets.
inline constexpr int kLinkWidth = 5;        // C5
inline constexpr int kNameBlockCode = 7;    // C7
inline constexpr int kNameBlockWidth = 8;   // C8
inline constexpr int kTitleLength = 11;     // C11
inline constexpr int kLabelWidth = 12;      // C12

inline constexpr std::int32_t kFrontEndNameBlockWidth = 255;
inline constexpr int kMaxNameBlocks = 4;                    // C7 = 3
inline constexpr int kColumnsPerNameBlock = 28;
inline constexpr std::uint8_t kNameBlockStart = 128;        // and 128 + n ends column n's name

inline constexpr int kSmallNumberBias = 32;                 // counts stored as the character n + 32
inline constexpr int kLengthRadix = 224;                    // column lengths take two such characters

}  // namespace tolvar::worksheet::layout

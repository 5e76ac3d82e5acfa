#pragma once
// The 5-byte number word and the CR-ended text item of the server's binary files
// (the worksheet file and the binary settings file).
//
// Bytes 0-3 hold a 32-bit little-endian word; byte 4 is 0 for the integer form or the
// exponent E (1-255) of the real form: (-1)^sign x (1 + m / 2^31) x 2^(E - 128).

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace tolvar::worksheet {

inline constexpr std::size_t kNumberWordSize = 5;

// The largest magnitude a worksheet holds: the converter and the ODBC program write it in place
// of a larger number, a reader takes a number below its negative for missing, and the grid
// refuses a number beyond it, so a typed number reads back the same in every program.
inline constexpr double kLargestWorksheetNumber = 1e35;

// Who writes the word. The front end rounds the mantissa and writes whole numbers from
// -2147483647 to 2147483647 as integers; the converter and the ODBC program cut the
// mantissa, write integers only up to 2147483646 and clamp values above 1e35 to 1e35.
enum class RealWriter { FrontEnd, Converter };

// A decoded number word: the integer form stays an integer, so callers can tell them apart.
struct ServerNumber {
  bool isInteger = true;
  std::int32_t integer = 0;
  double real = 0.0;
  double value() const { return isInteger ? static_cast<double>(integer) : real; }
};

// All four throw std::out_of_range when any of the five bytes lies outside `bytes`.
std::int32_t ReadInt32(std::span<const std::uint8_t> bytes, std::size_t position);
ServerNumber ReadServerReal(std::span<const std::uint8_t> bytes, std::size_t position);
void WriteInt32(std::int32_t value, std::span<std::uint8_t> bytes, std::size_t position);
// Magnitudes below 2^-127 are written as 0; magnitudes of 2^128 and more (infinities
// included) as the largest real of their sign; NaN throws std::domain_error.
void WriteServerReal(double value, std::span<std::uint8_t> bytes, std::size_t position,
                     RealWriter writer = RealWriter::FrontEnd);

// The bytes from `position` up to, not including, the first `terminator`, at most
// `maximumLength` of them; stops quietly at the end of `bytes`. Raw bytes (Windows-1252).
std::string ReadStringFromBytes(std::span<const std::uint8_t> bytes, std::size_t position,
                                std::uint8_t terminator, std::size_t maximumLength);

// Unchecked forms for bulk work, once the caller has checked that the five bytes at `word`
// exist: the value of a word (either form), and the word of a value (as WriteServerReal,
// which NaN must not reach).
double NumberWordValue(const std::uint8_t* word);
void EncodeNumberWord(double value, std::uint8_t* word, RealWriter writer = RealWriter::FrontEnd);

// Which writer's rule made the reals of a worksheet file, told by its first header integer
// (C0): the converter and the ODBC program write 2, the front end 0 (and keeps what it read).
RealWriter RealWriterOf(std::int32_t firstHeaderInteger);

// The number a word of `writer` stands for: the value of the shortest decimal that `writer`
// turns into the same word as `value` ("0.1" for either writer's word of 0.1, where the word
// itself holds 0.0999999999767 or 0.1000000000058). Every place that shows a worksheet
// value as text or hands it to another format takes this value, so that what was typed comes
// back and the text reads back to the same word. A value no decimal of `writer` reaches
// (a front-end real above the converter's 1e35) comes back unchanged, as do integers, zero,
// infinities and NaN.
double ShortestWordValue(double value, RealWriter writer);

// The number a worksheet word stands for, whichever program wrote it: the decimal of at most
// 9 significant digits that either writer turns into the word, where there is one (there is
// never more than one, and every decimal a user types with up to 9 digits is found so);
// otherwise ShortestWordValue under `marked`, the rule the file's header names. A worksheet
// that one program made and another edited holds words of both rules under one mark, so the
// mark alone cannot tell how a word was made. Cheap for the words of short decimals: one
// candidate, checked once.
double TypedWordValue(double value, RealWriter marked);

namespace detail {
// 2^(E - 159) for E = 1..255: the real form is (2^31 + m) x 2^(E - 159), exact in a double.
constexpr std::array<double, 256> MakeWordScales() {
  std::array<double, 256> scales{};
  double power = 1.0;
  for (int k = 0; k < 158; ++k) power /= 2.0;  // 2^-158, for E = 1
  for (int e = 1; e < 256; ++e, power *= 2.0) scales[e] = power;
  return scales;
}
inline constexpr std::array<double, 256> kWordScales = MakeWordScales();
}  // namespace detail

inline double NumberWordValue(const std::uint8_t* word) {
  const std::uint32_t w = std::uint32_t{word[0]} | std::uint32_t{word[1]} << 8 |
                          std::uint32_t{word[2]} << 16 | std::uint32_t{word[3]} << 24;
  if (word[4] == 0) return static_cast<std::int32_t>(w);
  const double magnitude = static_cast<double>(w | 0x80000000u) * detail::kWordScales[word[4]];
  return (w & 0x80000000u) != 0 ? -magnitude : magnitude;
}

}  // namespace tolvar::worksheet

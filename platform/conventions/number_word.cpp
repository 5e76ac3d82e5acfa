#include "platform/conventions/number_word.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>

namespace tolvar::worksheet {
namespace {

constexpr std::uint32_t kSignBit = 0x80000000u;
constexpr std::uint32_t kLargestMantissa = 0x7FFFFFFFu;

void CheckWord(std::size_t size, std::size_t position) {
  if (position > size || size - position < kNumberWordSize)
    throw std::out_of_range("number word at position " + std::to_string(position) +
                            " lies outside the " + std::to_string(size) + " bytes");
}

void PutWord(std::uint32_t word, std::uint8_t exponent, std::uint8_t* out) {
  out[0] = static_cast<std::uint8_t>(word);
  out[1] = static_cast<std::uint8_t>(word >> 8);
  out[2] = static_cast<std::uint8_t>(word >> 16);
  out[3] = static_cast<std::uint8_t>(word >> 24);
  out[4] = exponent;
}

// 10^k for k = 0..22, each exact in a double.
constexpr std::array<double, 23> kExactPowersOfTen = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// A whole number below 2^31 in magnitude: the integer form of either writer, or next to it.
bool IsSmallWhole(double magnitude) {
  return magnitude < 2147483648.0 && static_cast<double>(static_cast<std::int64_t>(magnitude)) == magnitude;
}

double WordValueUnder(double value, RealWriter writer) {
  std::uint8_t word[kNumberWordSize];
  EncodeNumberWord(value, word, writer);
  return NumberWordValue(word);
}

// magnitude x 10^power, near enough to find the decimal neighbours of `magnitude`.
double TimesPowerOfTen(double magnitude, int power) {
  if (power >= 0 && power <= 22) return magnitude * kExactPowersOfTen[static_cast<std::size_t>(power)];
  if (power < 0 && power >= -22) return magnitude / kExactPowersOfTen[static_cast<std::size_t>(-power)];
  return magnitude * std::pow(10.0, power);
}

// The double a text reader makes of digits x 10^exponent: where both factors are exact the
// one IEEE operation rounds as the reader does; elsewhere the text is read.
double DecimalValue(std::int64_t digits, int exponent) {
  if (exponent >= 0 && exponent <= 22)
    return static_cast<double>(digits) * kExactPowersOfTen[static_cast<std::size_t>(exponent)];
  if (exponent < 0 && exponent >= -22)
    return static_cast<double>(digits) / kExactPowersOfTen[static_cast<std::size_t>(-exponent)];
  char text[48];
  char* end = std::to_chars(text, text + 24, digits).ptr;  // at most 19 digits
  *end++ = 'e';
  end = std::to_chars(end, text + sizeof text, exponent).ptr;
  double parsed = 0;
  std::from_chars(text, end, parsed);
  return parsed;
}

// Whether `rule` turns `candidate` into the word whose value is `value`. Inside the range of
// the real form the word of a double is its top 32 significant bits, cut or rounded half to
// even (a carry moves into the exponent as it does in the word); whole numbers of the 32-bit
// range are no real's word either way. Elsewhere the encoder decides.
bool ReachesWord(double candidate, double value, RealWriter rule) {
  constexpr std::uint64_t kDropped = (std::uint64_t{1} << 21) - 1;
  constexpr std::uint64_t kHalf = std::uint64_t{1} << 20;
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(candidate);
  const int binary = static_cast<int>((bits >> 52) & 0x7FF) - 1023;
  if (binary < -127 || binary > 126 || std::fabs(candidate) > kLargestWorksheetNumber) return WordValueUnder(candidate, rule) == value;
  std::uint64_t word = bits & ~kDropped;
  const std::uint64_t rest = bits & kDropped;
  if (rule == RealWriter::FrontEnd && (rest > kHalf || (rest == kHalf && (word & (kDropped + 1)) != 0))) word += kDropped + 1;
  return word == std::bit_cast<std::uint64_t>(value);
}

}  // namespace

RealWriter RealWriterOf(std::int32_t firstHeaderInteger) {
  return firstHeaderInteger == 2 ? RealWriter::Converter : RealWriter::FrontEnd;
}

double ShortestWordValue(double value, RealWriter writer) {
  const double magnitude = std::fabs(value);
  if (!std::isfinite(value) || magnitude == 0) return value;
  if (IsSmallWhole(magnitude)) return value;
  if (WordValueUnder(value, writer) != value) return value;
  // Fewest significant digits first; at each count the decimals on either side of the value
  // are the only ones that can reach its word, and the nearer one that does is taken.
  const int leading = static_cast<int>(std::floor(std::log10(magnitude)));
  constexpr double kLargestDigits = 9007199254740992.0;  // 2^53
  for (int digits = 1; digits <= 17; ++digits) {
    const int exponent = leading - digits + 1;
    const double scaled = TimesPowerOfTen(magnitude, -exponent);
    const bool rough = exponent < -22 || exponent > 22;
    std::optional<double> best;
    for (double c = std::floor(scaled) - (rough ? 1 : 0); c <= std::ceil(scaled) + (rough ? 1 : 0); ++c) {
      if (c <= 0 || c >= kLargestDigits) continue;
      const double candidate = std::copysign(DecimalValue(static_cast<std::int64_t>(c), exponent), value);
      if (WordValueUnder(candidate, writer) != value) continue;
      if (!best || std::fabs(candidate - value) < std::fabs(*best - value)) best = candidate;
    }
    if (best) return *best;
  }
  return value;
}

double TypedWordValue(double value, RealWriter marked) {
  const double magnitude = std::fabs(value);
  if (!std::isfinite(value) || magnitude == 0) return value;
  if (IsSmallWhole(magnitude)) return value;
  // A word's value has 32 significant bits at most and a binary exponent from -127 to 127.
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
  const int binary = static_cast<int>((bits >> 52) & 0x7FF) - 1023;
  if (binary < -127 || binary > 127 || (bits & 0x1FFFFF) != 0) return value;
  // Either rule's decimals lie less than one step of the word's last bit from the word's value,
  // and that step is under half a unit of the 9th digit: the only decimal of 9 digits that can
  // reach the word is the value rounded to 9 digits.
  int leading = (binary * 1262611) >> 22;  // floor(binary x log10(2)): the exponent or one less
  double scaled = TimesPowerOfTen(magnitude, 8 - leading);
  if (scaled >= 1e9) scaled = TimesPowerOfTen(magnitude, 8 - ++leading);
  const double candidate =
      std::copysign(DecimalValue(static_cast<std::int64_t>(std::nearbyint(scaled)), leading - 8), value);
  const RealWriter other = marked == RealWriter::Converter ? RealWriter::FrontEnd : RealWriter::Converter;
  if (ReachesWord(candidate, value, marked) || ReachesWord(candidate, value, other)) return candidate;
  return ShortestWordValue(value, marked);
}

void EncodeNumberWord(double value, std::uint8_t* word, RealWriter writer) {
  // The front end writes every whole number of the 32-bit range but -2^31 as an integer;
  // the converter stops one short of 2^31 - 1 and lets nothing above 1e35 through.
  double top = 2147483647.0;
  if (writer == RealWriter::Converter) {
    top = 2147483646.0;
    if (value > kLargestWorksheetNumber) value = kLargestWorksheetNumber;
  }
  if (value >= -2147483647.0 && value <= top) {
    const auto whole = static_cast<std::int32_t>(value);
    if (static_cast<double>(whole) == value) {
      PutWord(static_cast<std::uint32_t>(whole), 0, word);
      return;
    }
  }

  const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
  const std::uint32_t sign = (bits >> 63) != 0 ? kSignBit : 0;
  const int exponent = static_cast<int>((bits >> 52) & 0x7FF) - 1023;  // value = 1.f x 2^exponent
  if (exponent < -127) {  // below 2^-127 (subnormal doubles included): no real form
    PutWord(0, 0, word);
    return;
  }
  if (exponent > 127) {  // 2^128 and above, infinities included
    PutWord(sign | kLargestMantissa, 255, word);
    return;
  }
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  std::uint64_t mantissa = fraction >> 21;  // the top 31 of the 52 fraction bits
  int stored = exponent + 128;
  if (writer == RealWriter::FrontEnd) {
    // Round half to even; a mantissa that reaches 2^31 carries into the exponent.
    const std::uint64_t rest = fraction & ((std::uint64_t{1} << 21) - 1);
    constexpr std::uint64_t half = std::uint64_t{1} << 20;
    if (rest > half || (rest == half && (mantissa & 1) != 0)) ++mantissa;
    if (mantissa == kSignBit) {
      mantissa = 0;
      if (++stored > 255) {
        PutWord(sign | kLargestMantissa, 255, word);
        return;
      }
    }
  }
  PutWord(sign | static_cast<std::uint32_t>(mantissa), static_cast<std::uint8_t>(stored), word);
}

std::int32_t ReadInt32(std::span<const std::uint8_t> bytes, std::size_t position) {
  CheckWord(bytes.size(), position);
  const std::uint8_t* w = bytes.data() + position;
  return static_cast<std::int32_t>(std::uint32_t{w[0]} | std::uint32_t{w[1]} << 8 |
                                   std::uint32_t{w[2]} << 16 | std::uint32_t{w[3]} << 24);
}

ServerNumber ReadServerReal(std::span<const std::uint8_t> bytes, std::size_t position) {
  const std::int32_t word = ReadInt32(bytes, position);
  ServerNumber number;
  if (bytes[position + 4] == 0) {
    number.integer = word;
  } else {
    number.isInteger = false;
    number.real = NumberWordValue(bytes.data() + position);
  }
  return number;
}

void WriteInt32(std::int32_t value, std::span<std::uint8_t> bytes, std::size_t position) {
  CheckWord(bytes.size(), position);
  PutWord(static_cast<std::uint32_t>(value), 0, bytes.data() + position);
}

void WriteServerReal(double value, std::span<std::uint8_t> bytes, std::size_t position,
                     RealWriter writer) {
  CheckWord(bytes.size(), position);
  if (std::isnan(value)) throw std::domain_error("NaN has no number word");
  EncodeNumberWord(value, bytes.data() + position, writer);
}

std::string ReadStringFromBytes(std::span<const std::uint8_t> bytes, std::size_t position,
                                std::uint8_t terminator, std::size_t maximumLength) {
  if (position >= bytes.size()) return {};
  const std::size_t available = std::min(bytes.size() - position, maximumLength);
  const auto* begin = bytes.data() + position;
  const void* end = std::memchr(begin, terminator, available);
  const std::size_t length =
      end != nullptr ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(end) - begin)
                     : available;
  return std::string(reinterpret_cast<const char*>(begin), length);
}

}  // namespace tolvar::worksheet

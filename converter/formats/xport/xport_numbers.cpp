// IBM System/360 hexadecimal floating point, the number format of transport files: a sign
// bit, a 7-bit exponent of 16 biased by 64 and a 56-bit fraction. A SAS missing value is a
// first byte other than 0 followed by seven zero bytes.
#include "converter/core/day_numbers.h"
#include "converter/core/text_format.h"
#include "converter/formats/xport/xport_format.h"

#include <bit>
#include <cmath>
#include <limits>

namespace tolvar::converter::xport {
namespace {

std::uint64_t BigEndianWord(const IbmBytes& b) { return __builtin_bswap64(std::bit_cast<std::uint64_t>(b)); }

IbmBytes BytesOf(std::uint64_t v) {
  IbmBytes b;
  for (int i = 7; i >= 0; --i, v >>= 8) b[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v);
  return b;
}

bool IsMissingPattern(const IbmBytes& b) {
  return b[0] != 0 && (BigEndianWord(b) & 0x00FFFFFFFFFFFFFFull) == 0;
}

}  // namespace

double SasDayZero() { return DayCount(1, 1, 1960); }

double XportToIeee(const IbmBytes& ibm) {
  if (IsMissingPattern(ibm)) return std::numeric_limits<double>::quiet_NaN();
  const std::uint64_t word = BigEndianWord(ibm);
  const std::uint64_t fraction = word & 0x00FFFFFFFFFFFFFFull;
  if (fraction == 0) return 0.0;
  // As the published conversion: the leading hexadecimal digit's zero bits are dropped and
  // the bits shifted out below are cut, not rounded (readers of these files agree on it).
  int shift = 0;
  if (fraction & (1ull << 55)) shift = 3;
  else if (fraction & (1ull << 54)) shift = 2;
  else if (fraction & (1ull << 53)) shift = 1;
  const int exponent = static_cast<int>((word >> 56) & 0x7F);
  // The power of two, from 2^-312 to 2^202, is a normal double: scaling by it is exact.
  const int power = 4 * (exponent - 64) - 56 + shift;
  const double scale = std::bit_cast<double>(static_cast<std::uint64_t>(power + 1023) << 52);
  const double magnitude = static_cast<double>(fraction >> shift) * scale;
  return (word >> 63) != 0 ? -magnitude : magnitude;
}

IbmBytes IeeeToXport(double value, Fit* fit) {
  if (fit != nullptr) *fit = Fit::Exact;
  if (value == 0) return {};
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
  const int e = static_cast<int>((bits >> 52) & 0x7FF);
  if (e < 763) {
    if (fit != nullptr) *fit = Fit::Underflow;
    return {};
  }
  if (e > 1274) {  // the IBM exponent would pass 127
    if (fit != nullptr) *fit = Fit::Overflow;
    return {'.', 0, 0, 0, 0, 0, 0, 0};
  }
  const int k = e - 1023;
  const std::uint64_t mantissa = (bits & 0x000FFFFFFFFFFFFFull) | (1ull << 52);
  const std::uint64_t fraction = mantissa << (k & 3);
  const std::uint64_t exponent = static_cast<std::uint64_t>((k >> 2) + 65);
  return BytesOf((bits & (1ull << 63)) | exponent << 56 | fraction);
}

double ReadXportNumber(const IbmBytes& field, bool& special) {
  const std::uint64_t word = BigEndianWord(field);
  special = true;
  if (word == ~0ull) return 0.0;
  if (word == 0x7FFFFFFFFFFFFFFFull || word == 0x0010000000000000ull || word == 0x8010000000000000ull)
    return std::numeric_limits<double>::quiet_NaN();
  special = false;
  return XportToIeee(field);
}

std::string TimeStamp(const std::tm& time) {
  static constexpr const char* kMonths[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                              "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  const int month = time.tm_mon >= 0 && time.tm_mon < 12 ? time.tm_mon : 0;
  return Sprintf("%02d%3.3s%02d:%02d:%02d:%02d", time.tm_mday, kMonths[month], (time.tm_year + 1900) % 100,
                 time.tm_hour, time.tm_min, time.tm_sec);
}

}  // namespace tolvar::converter::xport

#pragma once
// Errors that end a conversion. They are exceptions so that one process (a test or a
// fuzzer) can run many conversions; the driver turns them into the program's exit codes.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace tolvar::converter {

// Exit codes of `Sheetmill`.
enum class ExitCode : int {
  Converted = 0,
  Usage = 1,
  InputNotFound = 2,
  UnknownType = 3,
  NoData = 4,
  ReadFailed = 5,
  OutputFailed = 6,
  DataTooLarge = 7,
  OutOfMemory = 8,
  // Errors inside a spreadsheet file that end the conversion.
  SheetTooLarge = 9,
  SheetEmpty = 10,
  SheetBadStart = 11,
  SheetBadRecordLength = 12,
  SheetReadError = 14,
  SheetNoWorksheets = 15,
};

// The largest single block of data the converter accepts.
inline constexpr std::uint64_t kMaxAllocationBytes = 160'000'008;

// Raised where the converter runs out of room; `what()` is the message line to print.
class ConversionAbort : public std::runtime_error {
 public:
  ConversionAbort(ExitCode code, const std::string& message)
      : std::runtime_error(message), code_(code) {}
  ExitCode code() const { return code_; }

 private:
  ExitCode code_;
};

inline constexpr const char* kDataTooLargeMessage =
    "Error: Data too large for this version of SheetMill!\n";
inline constexpr const char* kNotEnoughMemoryMessage = "Error: Not enough memory to read data!\n";

// Throws ConversionAbort (exit 7) when one block of `count` items of `itemSize` bytes
// would exceed the converter's limit; the multiplication cannot overflow.
inline void CheckBlockSize(std::uint64_t count, std::uint64_t itemSize) {
  if (itemSize != 0 && count > kMaxAllocationBytes / itemSize)
    throw ConversionAbort(ExitCode::DataTooLarge, kDataTooLargeMessage);
}

}  // namespace tolvar::converter

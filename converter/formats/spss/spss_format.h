#pragma once
// SPSS system files ("$FL2", and "$FL3" with ZLIB-compressed data): a dictionary of variable records, value labels and extension
// records, then the cases, uncompressed or bytecode-compressed, in either byte order.
// Every variable becomes one column: numbers variates, strings texts (their first 90
// characters), strings with value labels and numbers whose value labels name every value
// they hold factors whose levels carry the labels; dates become spreadsheet day numbers.

#include "converter/core/format_registry.h"
#include "converter/core/state.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tolvar::converter {

FormatFamily SpssFamily();

ReadResult ReadSpssFile(ConverterState& state, const ByteSource& input);
// The cases in blocks (see converter/core/row_stream.h); files of ZLIB data are read the
// whole way.
ReadResult StreamSpssFile(ConverterState& state, const ByteSource& input, RowSink& sink);

namespace spss {

inline constexpr std::size_t kHeaderBytes = 176;
inline constexpr std::int32_t kLayoutCode = 2;
inline constexpr std::int32_t kMaxStringWidth = 255;  // of one variable record
inline constexpr std::int32_t kMaxLabelCharacters = 40;
// Bytes of a label kept before it is decoded and cut to its characters.
inline constexpr std::size_t kMaxLabelBytes = 4 * kMaxLabelCharacters;
// Seconds from the start of the SPSS calendar (14 October 1582) to the converter's day 0
// of its own day count, in days.
inline constexpr double kCalendarStartToDayCount = 6347.0;
inline constexpr double kSecondsPerDay = 86400.0;

// One type 2 record.
struct Variable {
  std::int32_t width = 0;  // 0 numeric, 1..255 string, -1 continuation
  std::int32_t missingCount = 0;  // 0..3 discrete, -2 range, -3 range and one value
  std::array<double, 3> missing{};
  std::array<std::array<std::uint8_t, 8>, 3> missingBytes{};  // of a string variable
  std::uint32_t printFormat = 0, writeFormat = 0;
  std::string shortName;  // as stored, blanks trimmed
  std::string longName;   // from the long names record, else empty
  std::string label;      // raw bytes, at most kMaxLabelBytes
  bool hasLabel = false;
  std::int32_t labelSet = -1;
  // A very long string: its whole width, and how many following string records are its
  // further segments (they take no column).
  std::int32_t longWidth = 0;
  bool segment = false;

  bool IsContinuation() const { return width == -1; }
  bool IsString() const { return width > 0; }
  std::int32_t FormatType() const { return static_cast<std::int32_t>(writeFormat >> 16 & 0xFF); }
  std::int32_t FormatWidth() const { return static_cast<std::int32_t>(writeFormat >> 8 & 0xFF); }
  std::int32_t FormatDecimals() const { return static_cast<std::int32_t>(writeFormat & 0xFF); }
};

// One type 3 record: the values are kept as their 8 raw bytes until the type 4 record says
// whether they belong to numbers (then read in the file's byte order) or strings.
struct ValueLabelSet {
  std::vector<std::array<std::uint8_t, 8>> values;
  std::vector<std::string> labels;  // raw bytes, at most kMaxLabelBytes
};

struct Dictionary {
  bool bigEndian = false;
  bool compressed = false;
  bool zlib = false;  // "$FL3": the bytecode stream in ZLIB blocks
  std::int32_t headerCaseSize = 0;
  std::int32_t caseCount = -1;
  double bias = 100.0;
  std::vector<Variable> variables;
  std::vector<ValueLabelSet> labelSets;
  std::int32_t characterCode = 0;  // the machine integer record's code page; 0 without one
  std::string encoding;            // the character encoding record's name, else empty
  std::size_t dataStart = 0;
  bool productWarning = false;
};

// The file's texts as UTF-8: in the encoding that its character encoding record names, else
// in the code page of its machine integer record, else as Windows-1252.
class TextDecoder {
 public:
  explicit TextDecoder(const Dictionary& dictionary);
  ~TextDecoder();
  TextDecoder(const TextDecoder&) = delete;
  TextDecoder& operator=(const TextDecoder&) = delete;

  // A character cut off at the end (a string's last byte inside it) is dropped; a byte that
  // is no character of the encoding is read as Windows-1252.
  std::string operator()(std::string_view raw);
  // The encoding the file names when this system cannot read it (its texts are then read
  // as Windows-1252); empty otherwise.
  const std::string& unknown() const { return unknown_; }

 private:
  enum class Kind { Windows1252, Utf8, Converted };
  Kind kind_ = Kind::Windows1252;
  void* converter_ = nullptr;  // the iconv descriptor of Converted
  std::string unknown_;
};

// Reads the header and the dictionary; the error when the file breaks a rule.
std::optional<ReadError> ReadDictionary(std::span<const std::uint8_t> bytes, Dictionary& dictionary);

// The bytecode stream of a ZLIB-compressed file, inflated.
std::optional<ReadError> InflateZlibData(std::span<const std::uint8_t> bytes, const Dictionary& dictionary,
                                         std::vector<std::uint8_t>& data);

// The number a numeric format type gives dates: the layout, or 0 when it is no date.
std::int32_t DateLayoutOfFormat(std::int32_t formatType);
// A time of day or duration format (seconds, not a point in the calendar).
bool IsDurationFormat(std::int32_t formatType);

// The bytecode decoder of compressed case data.
class CaseDecoder {
 public:
  CaseDecoder(std::span<const std::uint8_t> data, double bias, bool bigEndian)
      : data_(data), bias_(bias), bigEndian_(bigEndian) {}
  // Fills `units` 8-byte units: 1 when the case was filled, 0 at the end of the data with
  // nothing of a new case, -1 at the end with a case partly decoded.
  int Next(std::uint8_t* out, std::size_t units);
  std::size_t offset() const { return at_; }
  // The units the last call produced (fewer than asked for at the end of the data).
  std::size_t produced() const { return produced_; }

 private:
  std::span<const std::uint8_t> data_;
  std::size_t produced_ = 0;
  double bias_;
  bool bigEndian_;
  std::size_t at_ = 0;
  std::array<std::uint8_t, 8> block_{};
  std::size_t next_ = 8;  // the next code of the block; 8 = used up
  bool ended_ = false;
};

}  // namespace spss
}  // namespace tolvar::converter

#pragma once
// The BIFF record stream: 2-byte type, 2-byte body length, body. A reader walks the
// records of a workbook stream (or of a plain BIFF2-4 file) without running past its end,
// and reads values that continue into CONTINUE records.

#include "converter/core/byte_cursor.h"
#include "converter/core/format_registry.h"
#include "converter/formats/excel/biff_bytes.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tolvar::converter::excel {

enum class BiffVersion : int { Biff2 = 2, Biff3 = 3, Biff4 = 4, Biff5 = 5, Biff8 = 8 };

// Record numbers.
namespace rec {
inline constexpr std::uint16_t kDimensions2 = 0x0000, kInteger = 0x0002, kNumber2 = 0x0003, kLabel2 = 0x0004,
                               kBoolErr2 = 0x0005, kFormula = 0x0006, kString2 = 0x0007, kBof2 = 0x0009, kEof = 0x000A,
                               kPassword = 0x0013, kExternSheet = 0x0017, kName = 0x0018, kNote = 0x001C,
                               kFormat2 = 0x001E, kDateMode = 0x0022, kFilePass = 0x002F, kContinue = 0x003C,
                               kCodePage = 0x0042, kXf2 = 0x0043, kIxfe = 0x0044, kObj = 0x005D, kRk2 = 0x007E,
                               kBoundSheet = 0x0085, kMulRk = 0x00BD, kRString = 0x00D6, kSst = 0x00FC,
                               kLabelSst = 0x00FD, kSupBook = 0x01AE, kTxo = 0x01B6, kDimensions = 0x0200,
                               kNumber = 0x0203, kLabel = 0x0204, kBoolErr = 0x0205, kString = 0x0207,
                               kIndex = 0x020B, kRk = 0x027E, kFormula4 = 0x0406, kFormat = 0x041E, kXf = 0x00E0,
                               kBof = 0x0809, kTabId = 0x013D, kExtSst = 0x00FF;
}  // namespace rec

inline constexpr std::size_t kMaxRecordBody = 8224;
inline constexpr std::uint16_t kMaxRecordType = 32766;

struct Record {
  std::uint16_t type = 0;
  std::span<const std::uint8_t> body;
  std::size_t offset = 0;  // stream position of the record's header
};

class RecordStream {
 public:
  RecordStream(std::span<const std::uint8_t> bytes, std::size_t at = 0) : bytes_(bytes), at_(at) {}
  // The next record; false at the end of the stream or when the record runs past it
  // (`truncated()` tells which).
  bool Next(Record& record);
  // The type of the record that runs past the end, when its type word is there.
  std::optional<std::uint16_t> cutType() const { return cutType_; }
  // Whether the cut runs through the record's header (its length word), not its body.
  bool cutInHeader() const { return cutInHeader_; }
  bool Peek(Record& record) const {
    RecordStream copy = *this;
    return copy.Next(record);
  }
  bool truncated() const { return truncated_; }
  std::size_t position() const { return at_; }
  std::span<const std::uint8_t> bytes() const { return bytes_; }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_;
  bool truncated_ = false;
  std::optional<std::uint16_t> cutType_;
  bool cutInHeader_ = false;
};

// Places in the bytes that records are read from, for the messages of a reading that stops;
// `within` names those bytes ("the workbook stream", "the file").
// "byte 101 of the workbook stream"
std::string ByteAt(std::size_t offset, std::string_view within);
// "record 0x00FD at byte 101 of the workbook stream"
std::string RecordAt(std::uint16_t type, std::size_t offset, std::string_view within);
// Notes in `stop` why `stream` gave no record at `at` before the record that ends what is read
// (`endRecord`: "the sheet's EOF record"): its bytes end there, or a record runs past their
// end, named by its type when its type word is there.
void NoteStreamEnd(ReadingStop& stop, const RecordStream& stream, std::size_t at, std::string_view within,
                   std::string_view endRecord);

// Reads a record body and carries on into the CONTINUE records that follow it. Strings
// whose characters run on into a CONTINUE record take the character width that its first
// byte gives.
class ContinuedReader {
 public:
  ContinuedReader(RecordStream& stream, std::span<const std::uint8_t> first) : stream_(stream), piece_(first) {}
  bool Bytes(std::uint8_t* out, std::size_t n);
  bool Skip(std::size_t n) { return Bytes(nullptr, n); }
  bool U8(std::uint8_t& v) { return Bytes(&v, 1); }
  bool U16(std::uint16_t& v);
  bool U32(std::uint32_t& v);
  // `count` characters, 16-bit when `wide`; appended to `out` as UTF-8, the first
  // `keep` characters only.
  bool Chars(std::size_t count, bool wide, std::string& out, std::size_t keep);

 private:
  bool NextPiece();
  RecordStream& stream_;
  ByteCursor piece_;  // over the body of the record being read
};

// The version of the workbook globals whose BOF record begins `stream` (BIFF8 or BIFF5), or
// none when the stream does not begin with one.
std::optional<BiffVersion> GlobalsBofVersion(std::span<const std::uint8_t> stream);

// The 8-bit characters of a BIFF version as UTF-8: ISO-8859-1 in BIFF8, Windows-1252 before.
std::string EightBitText(BiffVersion version, std::span<const std::uint8_t> bytes);

// `count` characters from `in` (16-bit when `wide`, else 8-bit ones of the version),
// appended to `text` as UTF-8; false, taking none, when the record ends before them.
bool ReadCharacters(ByteCursor& in, BiffVersion version, std::size_t count, bool wide, std::string& text);
// The first `count` 8-bit characters from `in`, or as many as the record holds.
std::string ReadEightBitTextThatFits(ByteCursor& in, BiffVersion version, std::size_t count);

// A BIFF8 unicode string at the cursor (a length field of `lengthBytes` bytes, the option
// byte, the counts of formatting runs and phonetic bytes that the options announce, the
// characters, the runs and the phonetic bytes); the cursor passes it. False when the record
// is too short for the characters; then as much as fits is taken.
bool ReadBiff8String(ByteCursor& in, std::size_t lengthBytes, std::string& text);

}  // namespace tolvar::converter::excel

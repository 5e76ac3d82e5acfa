/*
 * Walks length-prefixed records and turns their bytes into numbers and UTF-8 text. A record's body
 * is a view into the stream's bytes, so those must outlive it. ContinuedReader holds a reference
 * to its caller's RecordStream and moves it past the CONTINUE records it uses, so the caller's
 * next Next() starts after them. The functions that take a ByteCursor stay inside one body. Short
 * input shows as a false or empty result, and NoteStreamEnd turns the state a failed Next() leaves
 * into a message.
 */
#include "converter/formats/excel/biff_records.h"

#include "converter/core/byte_cursor.h"
#include "converter/core/text_format.h"
#include "platform/conventions/codepage.h"

#include <algorithm>

namespace tolvar::converter::excel {

bool RecordStream::Next(Record& record) {
  // A header of the type and the body's length, then the body.
  ByteCursor in = ByteCursor(bytes_).At(at_);
  std::uint16_t type = 0, length = 0;
  std::span<const std::uint8_t> body;
  const bool typeRead = in.U16(type);
  const bool lengthRead = typeRead && in.U16(length);
  if (!lengthRead || !in.Take(length, body)) {
    // Ending exactly on the last byte is a plain end; one to three bytes left over count as a cut
    // header. The flags describe this call only: another Next() from the end resets them, so they
    // must be read first.
    truncated_ = at_ < bytes_.size();
    cutType_ = truncated_ && typeRead ? std::optional(type) : std::nullopt;
    cutInHeader_ = truncated_ && !lengthRead;
    at_ = bytes_.size();
    return false;
  }
  record.type = type;
  record.body = body;
  record.offset = at_;
  // The next header follows the body directly: a record at 100 with a length of 6 moves the
  // position to 110.
  at_ = in.offset();
  return true;
}

std::string ByteAt(std::size_t offset, std::string_view within) {
  return Sprintf("byte %zu of %.*s", offset, static_cast<int>(within.size()), within.data());
}

std::string RecordAt(std::uint16_t type, std::size_t offset, std::string_view within) {
  return Sprintf("record 0x%04X at %s", static_cast<unsigned>(type), ByteAt(offset, within).c_str());
}

// `at` has to be taken before the failed Next(), which moves the stream's own position to the end.
void NoteStreamEnd(ReadingStop& stop, const RecordStream& stream, std::size_t at, std::string_view within,
                   std::string_view endRecord) {
  if (!stream.truncated()) {
    stop.At(ByteAt(at, within), "the bytes end before " + std::string(endRecord));
  } else if (const std::optional<std::uint16_t> type = stream.cutType()) {
    stop.At(RecordAt(*type, at, within), stream.cutInHeader() ? "the bytes end inside the record's header"
                                                              : "the record runs past the end of the bytes");
  } else {
    stop.At(ByteAt(at, within), "a record runs past the end of the bytes");
  }
}

bool ContinuedReader::NextPiece() {
  Record next;
  // Peeking first leaves any other record in the stream for the caller.
  if (!stream_.Peek(next) || next.type != rec::kContinue) return false;
  stream_.Next(next);
  piece_ = ByteCursor(next.body);
  return true;
}

// A value may straddle records: with one byte left, U32 takes that byte and three from the next
// CONTINUE. Empty CONTINUE bodies are passed over, and a null `out` only skips. Bytes taken before
// a failure stay consumed.
bool ContinuedReader::Bytes(std::uint8_t* out, std::size_t n) {
  while (n > 0) {
    if (piece_.AtEnd() && !NextPiece()) return false;
    std::span<const std::uint8_t> part;
    if (!piece_.Take(std::min(n, piece_.left()), part)) return false;
    if (out != nullptr) out = std::copy(part.begin(), part.end(), out);
    n -= part.size();
  }
  return true;
}

bool ContinuedReader::U16(std::uint16_t& v) {
  std::uint8_t b[2];
  return Bytes(b, 2) && ByteCursor(b).U16(v);
}

bool ContinuedReader::U32(std::uint32_t& v) {
  std::uint8_t b[4];
  return Bytes(b, 4) && ByteCursor(b).U32(v);
}

bool ContinuedReader::Chars(std::size_t count, bool wide, std::string& out, std::size_t keep) {
  std::size_t done = 0;
  while (done < count) {
    if (piece_.AtEnd()) {
      // Characters that run on into a CONTINUE record: its first byte gives their width.
      std::uint8_t options = 0;
      if (!NextPiece() || !piece_.U8(options)) return false;
      wide = (options & 0x01) != 0;
      // Back to the loop's test, as this piece may hold nothing after its width byte.
      continue;
    }
    const std::size_t width = wide ? 2 : 1;
    const std::size_t available = piece_.left() / width;
    if (available == 0) return false;  // half a character at the end of a record
    const std::size_t n = std::min(count - done, available);
    // Characters past `keep` are still consumed, so the reader ends behind the whole string. With
    // keep 5 and pieces of 4 and 6 characters, 4 and then 1 are appended.
    const std::size_t kept = done < keep ? std::min(n, keep - done) : 0;
    std::span<const std::uint8_t> bytes;
    if (!piece_.Take(n * width, bytes)) return false;
    if (kept > 0) out += wide ? Utf16LeToUtf8(bytes.first(kept * 2)) : Latin1ToUtf8(bytes.first(kept));
    done += n;
  }
  return true;
}

std::optional<BiffVersion> GlobalsBofVersion(std::span<const std::uint8_t> stream) {
  // The record's type and length, then the version and the kind of substream (5: globals).
  ByteCursor in(stream);
  std::uint16_t type = 0, length = 0, version = 0, kind = 0;
  // Skipping four more bytes makes sure that all 8 body bytes checked for below are present.
  if (!in.U16(type) || !in.U16(length) || !in.U16(version) || !in.U16(kind) || !in.Skip(4)) return std::nullopt;
  if (type != rec::kBof || length < 8 || kind != 0x0005) return std::nullopt;
  return version == 0x0600 ? BiffVersion::Biff8 : BiffVersion::Biff5;
}

std::string EightBitText(BiffVersion version, std::span<const std::uint8_t> bytes) {
  if (version == BiffVersion::Biff8) return Latin1ToUtf8(bytes);
  return conv::Cp1252ToUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool ReadCharacters(ByteCursor& in, BiffVersion version, std::size_t count, bool wide, std::string& text) {
  std::span<const std::uint8_t> bytes;
  // The 64-bit product cannot wrap, whatever the width of size_t.
  if (!in.Take(std::uint64_t{count} * (wide ? 2 : 1), bytes)) return false;
  text += wide ? Utf16LeToUtf8(bytes) : EightBitText(version, bytes);
  return true;
}

std::string ReadEightBitTextThatFits(ByteCursor& in, BiffVersion version, std::size_t count) {
  std::string text;
  ReadCharacters(in, version, std::min(count, in.left()), false, text);
  return text;
}

bool ReadBiff8String(ByteCursor& in, std::size_t lengthBytes, std::string& text) {
  text.clear();
  std::uint8_t shortCount = 0, options = 0;
  std::uint16_t count = 0, runs = 0;
  std::uint32_t extension = 0;
  if (lengthBytes == 1 ? !in.U8(shortCount) : !in.U16(count)) return false;
  if (lengthBytes == 1) count = shortCount;
  if (!in.U8(options)) return false;
  if ((options & 0x08) && !in.U16(runs)) return false;
  if ((options & 0x04) && !in.U32(extension)) return false;
  const bool wide = (options & 0x01) != 0;
  // A count of 10 wide characters with 12 bytes left gives 6 characters and a false result; the
  // sheet reader ignores that result and keeps the 6.
  const std::size_t n = std::min<std::size_t>(count, in.left() / (wide ? 2 : 1));
  if (!ReadCharacters(in, BiffVersion::Biff8, n, wide, text)) return false;
  // The formatting runs and the phonetic bytes, as far as the record holds them.
  return in.Skip(static_cast<std::int64_t>(std::min<std::uint64_t>(in.left(), std::uint64_t{runs} * 4 + extension))) &&
         n == count;
}

}  // namespace tolvar::converter::excel

#include "converter/formats/excel/biff_records.h"

#include "converter/core/byte_cursor.h"
#include "platform/conventions/codepage.h"

#include <algorithm>

namespace tolvar::converter::excel {

bool RecordStream::Next(Record& record) {
  // A header of the type and the body's length, then the body.
  ByteCursor in = ByteCursor(bytes_).At(at_);
  std::uint16_t type = 0, length = 0;
  std::span<const std::uint8_t> body;
  if (!in.U16(type) || !in.U16(length)) {
    truncated_ = at_ < bytes_.size();
    at_ = bytes_.size();
    return false;
  }
  if (!in.Take(length, body)) {
    truncated_ = true;
    at_ = bytes_.size();
    return false;
  }
  record.type = type;
  record.body = body;
  record.offset = at_;
  at_ = in.offset();
  return true;
}

bool ContinuedReader::NextPiece() {
  Record next;
  if (!stream_.Peek(next) || next.type != rec::kContinue) return false;
  stream_.Next(next);
  piece_ = next.body;
  at_ = 0;
  return true;
}

bool ContinuedReader::Bytes(std::uint8_t* out, std::size_t n) {
  while (n > 0) {
    if (at_ >= piece_.size() && !NextPiece()) return false;
    const std::size_t k = std::min(n, piece_.size() - at_);
    if (out != nullptr) {
      std::copy_n(piece_.data() + at_, k, out);
      out += k;
    }
    at_ += k;
    n -= k;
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
    if (at_ >= piece_.size()) {
      // Characters that run on into a CONTINUE record: its first byte gives their width.
      if (!NextPiece() || piece_.empty()) return false;
      wide = (piece_[0] & 0x01) != 0;
      at_ = 1;
      continue;
    }
    const std::size_t width = wide ? 2 : 1;
    const std::size_t available = (piece_.size() - at_) / width;
    if (available == 0) return false;  // half a character at the end of a record
    const std::size_t n = std::min(count - done, available);
    const std::size_t kept = done < keep ? std::min(n, keep - done) : 0;
    if (kept > 0)
      out += wide ? Utf16LeToUtf8(piece_.data() + at_, kept) : Latin1ToUtf8(piece_.data() + at_, kept);
    at_ += n * width;
    done += n;
  }
  return true;
}

std::string EightBitText(BiffVersion version, const std::uint8_t* p, std::size_t count) {
  if (version == BiffVersion::Biff8) return Latin1ToUtf8(p, count);
  return conv::Cp1252ToUtf8(std::string_view(reinterpret_cast<const char*>(p), count));
}

bool ReadBiff8String(std::span<const std::uint8_t> body, std::size_t at, std::size_t lengthBytes, std::string& text,
                     std::size_t& end) {
  text.clear();
  end = body.size();
  if (at + lengthBytes + 1 > body.size()) return false;
  const std::size_t count = lengthBytes == 1 ? body[at] : ReadU16(body.data() + at);
  const std::uint8_t options = body[at + lengthBytes];
  std::size_t p = at + lengthBytes + 1;
  std::size_t runs = 0, extension = 0;
  if (options & 0x08) {
    if (p + 2 > body.size()) return false;
    runs = ReadU16(body.data() + p);
    p += 2;
  }
  if (options & 0x04) {
    if (p + 4 > body.size()) return false;
    extension = ReadU32(body.data() + p);
    p += 4;
  }
  const bool wide = (options & 0x01) != 0;
  const std::size_t fits = (body.size() - p) / (wide ? 2 : 1);
  const std::size_t n = std::min(count, fits);
  text = wide ? Utf16LeToUtf8(body.data() + p, n) : Latin1ToUtf8(body.data() + p, n);
  p += n * (wide ? 2 : 1);
  end = std::min<std::size_t>(body.size(), p + runs * 4 + extension);
  return n == count;
}

}  // namespace tolvar::converter::excel

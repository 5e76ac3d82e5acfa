// The data of a ZLIB-compressed system file ("$FL3"): the bytecode stream cut into blocks,
// each compressed with ZLIB, and a trailer that lists the blocks. Every offset and size is
// checked against the file, and the data inflated are bounded by the converter's limit.
#include "converter/core/errors.h"
#include "converter/core/text_format.h"
#include "converter/formats/spss/spss_format.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace tolvar::converter::spss {
namespace {

std::int64_t Int64(std::span<const std::uint8_t> bytes, std::size_t at, bool big) {
  std::uint64_t u;
  std::memcpy(&u, bytes.data() + at, 8);
  return static_cast<std::int64_t>(big ? __builtin_bswap64(u) : u);
}

std::int32_t Int32(std::span<const std::uint8_t> bytes, std::size_t at, bool big) {
  std::uint32_t u;
  std::memcpy(&u, bytes.data() + at, 4);
  return static_cast<std::int32_t>(big ? __builtin_bswap32(u) : u);
}

ReadError Broken(std::size_t at, const char* what) {
  return ReadError{ExitCode::ReadFailed, Sprintf("Error: SPSS file: %s at byte %lld!\n", what, static_cast<long long>(at)),
                   static_cast<std::int64_t>(at)};
}

// The blocks of a file that ends before its trailer: inflated one after the other from the
// first, the block the file ends in as far as it goes.
void InflateBlocksBeforeCut(std::span<const std::uint8_t> bytes, std::size_t at, std::vector<std::uint8_t>& data) {
  constexpr std::size_t kStep = 1 << 16;
  std::vector<std::uint8_t> block;
  while (at < bytes.size()) {
    z_stream z{};
    if (::inflateInit(&z) != Z_OK) return;
    z.next_in = const_cast<Bytef*>(bytes.data() + at);
    z.avail_in = static_cast<uInt>(std::min<std::size_t>(bytes.size() - at, UINT32_MAX));
    block.clear();
    int result = Z_OK;
    while (result == Z_OK) {
      CheckBlockSize(data.size() + block.size() + kStep, 1);
      block.resize(block.size() + kStep);
      z.next_out = block.data() + block.size() - kStep;
      z.avail_out = kStep;
      result = ::inflate(&z, Z_NO_FLUSH);
      block.resize(block.size() - z.avail_out);
    }
    const std::size_t used = z.total_in;
    ::inflateEnd(&z);
    data.insert(data.end(), block.begin(), block.end());
    if (result != Z_STREAM_END) return;  // the block the file ends in
    at += used;
  }
}

}  // namespace

std::optional<ReadError> InflateZlibData(std::span<const std::uint8_t> bytes, const Dictionary& d,
                                         std::vector<std::uint8_t>& data) {
  const bool big = d.bigEndian;
  const std::size_t at = d.dataStart;
  const std::uint64_t size = bytes.size();
  if (size - at < 24) return Broken(at, "ZLIB header cut short");
  const std::int64_t trailerAt = Int64(bytes, at + 8, big), trailerLength = Int64(bytes, at + 16, big);
  if (trailerAt < static_cast<std::int64_t>(at + 24) || trailerLength < 24) return Broken(at, "bad ZLIB trailer place");
  if (static_cast<std::uint64_t>(trailerAt) > size ||
      static_cast<std::uint64_t>(trailerLength) > size - static_cast<std::uint64_t>(trailerAt)) {
    // The file ends before its trailer: its blocks are read as far as they go (the whole
    // cases they hold are counted against the header's).
    InflateBlocksBeforeCut(bytes, at + 24, data);
    return std::nullopt;
  }
  const auto trailer = static_cast<std::size_t>(trailerAt);
  const std::int32_t blockSize = Int32(bytes, trailer + 16, big);
  const std::int32_t blocks = Int32(bytes, trailer + 20, big);
  if (blockSize <= 0 || blocks < 0 || static_cast<std::int64_t>(blocks) > (trailerLength - 24) / 24)
    return Broken(trailer, "bad ZLIB trailer");
  // Inflated, the blocks together may take no more than the converter's largest block.
  CheckBlockSize(static_cast<std::uint64_t>(blocks) * static_cast<std::uint64_t>(blockSize), 1);
  for (std::int32_t b = 0; b < blocks; ++b) {
    const std::size_t entry = trailer + 24 + static_cast<std::size_t>(b) * 24;
    const std::int64_t from = Int64(bytes, entry + 8, big);
    const std::int32_t expanded = Int32(bytes, entry + 16, big);
    const std::int32_t packed = Int32(bytes, entry + 20, big);
    if (from < 0 || packed < 0 || expanded < 0 || expanded > blockSize || static_cast<std::uint64_t>(from) > size ||
        static_cast<std::uint64_t>(packed) > size - static_cast<std::uint64_t>(from))
      return Broken(entry, "bad ZLIB block");
    const std::size_t start = data.size();
    data.resize(start + static_cast<std::size_t>(expanded));
    uLongf length = static_cast<uLongf>(expanded);
    const int result = ::uncompress(data.data() + start, &length, bytes.data() + from, static_cast<uLong>(packed));
    if (result != Z_OK || length != static_cast<uLongf>(expanded))
      return Broken(static_cast<std::size_t>(from), "damaged ZLIB block");
  }
  return std::nullopt;
}

}  // namespace tolvar::converter::spss

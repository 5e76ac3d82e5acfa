// The bitmap reader: uncompressed bitmaps of 1, 4, 8, 16, 24 and 32 bits per pixel, with the
// 40-byte information header or a longer one, or the 12-byte header of the first OS/2 bitmaps.
#include "converter/formats/media/media_format.h"

#include "converter/core/byte_cursor.h"
#include "converter/core/dataset.h"
#include "converter/core/state.h"

#include <array>
#include <cstdlib>

namespace tolvar::converter {

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kCoreHeaderSize = 12;  // OS/2 1.x: 16-bit sizes, 3-byte palette entries
constexpr std::uint32_t kInfoHeaderSize = 40;

// The default is black, which is also what a pixel gets when its index lies beyond the palette.
struct Colour {
  std::uint8_t red = 0, green = 0, blue = 0;
};

// An error without a text of its own, carrying the byte offset it is reported for.
ReadError Unreadable(std::size_t at) { return ReadError{ExitCode::ReadFailed, "", static_cast<std::int64_t>(at)}; }

}  // namespace

// Header, palette and picture size are all checked against the file before the data set is made,
// so a damaged file is refused without replacing the state's current data set.
ReadResult ReadBmpFile(ConverterState& state, const ByteSource& input) {
  const std::span<const std::uint8_t> b = input.bytes;
  // The 4 bytes beyond the file header are the size field of the information header, read just
  // below.
  if (b.size() < kFileHeaderSize + 4 || b[0] != 'B' || b[1] != 'M') return Unreadable(0);
  std::uint32_t pixelOffset = 0, headerSize = 0;
  ByteCursor fileHeader = ByteCursor(b).At(10);
  if (!fileHeader.U32(pixelOffset) || !fileHeader.U32(headerSize)) return Unreadable(0);
  // Keeps the end of the header inside the file; the copy of its fields and the subtraction in the
  // palette check rely on this.
  if (headerSize < kCoreHeaderSize || headerSize > b.size() - kFileHeaderSize) return Unreadable(14);

  std::int64_t width = 0, height = 0;
  std::uint32_t bits = 0, compression = 0, coloursUsed = 0;
  std::size_t entrySize = 4;
  if (headerSize == kCoreHeaderSize) {
    ByteCursor core = ByteCursor(b).At(18);
    std::uint16_t coreWidth = 0, coreHeight = 0, coreBits = 0;
    if (!core.U16(coreWidth) || !core.U16(coreHeight) || !core.Skip(2) || !core.U16(coreBits)) return Unreadable(18);
    width = coreWidth;
    height = coreHeight;
    bits = coreBits;
    entrySize = 3;
  } else {
    // A shortened header (OS/2 2.x may stop early) leaves the missing fields 0.
    std::array<std::uint8_t, kInfoHeaderSize> info{};
    // With a 16-byte header the compression and the colour count stay 0, which means uncompressed
    // and a full palette.
    for (std::size_t i = 0; i < std::min<std::size_t>(headerSize, kInfoHeaderSize); ++i) info[i] = b[kFileHeaderSize + i];
    ByteCursor fields = ByteCursor(info).At(4);
    std::int32_t infoWidth = 0, infoHeight = 0;
    std::uint16_t infoBits = 0;
    fields.I32(infoWidth);
    fields.I32(infoHeight);
    fields.Skip(2);
    fields.U16(infoBits);
    fields.U32(compression);
    fields.At(32).U32(coloursUsed);
    width = infoWidth;
    // Widened before the sign is dropped, because -2147483648 has no positive 32-bit counterpart.
    height = std::llabs(static_cast<std::int64_t>(infoHeight));
    bits = infoBits;
  }
  // Any method other than 0 ends here, so bitmaps with bit fields get this same text.
  if (compression != 0) return ReadError{ExitCode::ReadFailed, "Sorry: RLE Compressed Bitmaps not yet supported!\n", 30};
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return Unreadable(28);

  // The palette follows the information header; it holds the colours used when the header
  // says how many, else all that the depth allows.
  std::vector<Colour> palette;
  if (bits <= 8) {
    const std::uint32_t most = 1U << bits;
    // A count of 0, or one above what the depth can index, means the full palette: 256 entries at
    // 8 bits.
    const std::uint32_t entries = coloursUsed != 0 && coloursUsed < most ? coloursUsed : most;
    const std::size_t at = kFileHeaderSize + headerSize;
    if (entries * entrySize > b.size() - at) return Unreadable(at);
    for (std::uint32_t i = 0; i < entries; ++i) {
      const std::size_t e = at + i * entrySize;
      // Entries are stored blue, green, red; the fourth byte of a 4-byte entry is not used.
      palette.push_back({b[e + 2], b[e + 1], b[e]});
    }
  }

  if (width <= 0 || height <= 0) return Unreadable(18);
  // Neither side exceeds 2^31, so the product fits in 64 bits.
  const std::uint64_t pixels = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
  // Rows are padded to a multiple of 4 bytes: 33 pixels of 24 bits take 99 bytes and are stored in
  // 100.
  const std::uint64_t rowLength = (static_cast<std::uint64_t>(bits) * static_cast<std::uint64_t>(width) + 31) / 32 * 4;
  // Every row must be there before anything is made: the file bounds the picture.
  if (pixelOffset > b.size() || rowLength > (b.size() - pixelOffset) / static_cast<std::uint64_t>(height))
    return Unreadable(b.size());
  // The row count is a signed 32-bit number with one row per pixel, so larger pictures cannot be
  // held.
  if (pixels > static_cast<std::uint64_t>(INT32_MAX)) throw ConversionAbort(ExitCode::DataTooLarge, kDataTooLargeMessage);
  CheckBlockSize(pixels, sizeof(double));

  DataSet& ds = state.NewCurrentDataSet();
  ds.rowCount = static_cast<std::int32_t>(pixels);
  if (!CreateRowIndex(ds)) return Unreadable(0);
  const bool separate = state.options.separateChannels;
  DataColumn* x = NewColumnWithValues(ds, ColumnKind::Variate, "X", ds.rowCount);
  DataColumn* y = NewColumnWithValues(ds, ColumnKind::Variate, "Y", ds.rowCount);
  DataColumn *red = nullptr, *green = nullptr, *blue = nullptr, *rgb = nullptr;
  if (separate) {
    red = NewColumnWithValues(ds, ColumnKind::Variate, "Red", ds.rowCount);
    green = NewColumnWithValues(ds, ColumnKind::Variate, "Green", ds.rowCount);
    blue = NewColumnWithValues(ds, ColumnKind::Variate, "Blue", ds.rowCount);
  } else {
    rgb = NewColumnWithValues(ds, ColumnKind::Variate, "RGB", ds.rowCount);
  }
  if (x == nullptr || y == nullptr || (separate ? blue == nullptr : rgb == nullptr)) {
    // The half-built data set is dropped, so that this failure leaves no current one either.
    state.current.reset();
    return Unreadable(0);
  }

  // Runs on across the lines, so a pixel's row is line * width + column.
  std::size_t row = 0;
  for (std::int64_t line = 0; line < height; ++line) {
    const std::span<const std::uint8_t> bytes =
        b.subspan(pixelOffset + static_cast<std::size_t>(line) * rowLength, static_cast<std::size_t>(rowLength));
    for (std::int64_t column = 0; column < width; ++column, ++row) {
      Colour c;
      const auto i = static_cast<std::size_t>(column);
      if (bits <= 8) {
        std::uint32_t index = 0;
        // The leftmost pixel sits in the highest bits: at 1 bit, pixel 10 is bit 5 of byte 1.
        if (bits == 8) index = bytes[i];
        else if (bits == 4) index = (bytes[i / 2] >> (i % 2 == 0 ? 4 : 0)) & 0x0F;
        else index = (bytes[i / 8] >> (7 - i % 8)) & 1;
        if (index < palette.size()) c = palette[index];
      } else if (bits == 16) {
        std::uint16_t v = 0;
        ByteCursor(bytes).At(2 * i).U16(v);
        // Five bits per colour, the top bit ignored; the values stay 0 to 31 and are not scaled to
        // 255.
        c = {static_cast<std::uint8_t>((v >> 10) & 31), static_cast<std::uint8_t>((v >> 5) & 31),
             static_cast<std::uint8_t>(v & 31)};
      } else {
        // The step is 3 or 4 bytes, and the fourth byte of a 32-bit pixel is skipped.
        const std::size_t at = i * (bits / 8);
        c = {bytes[at + 2], bytes[at + 1], bytes[at]};
      }
      x->numbers[row] = static_cast<double>(column);
      // Lines count in stored order, so Y 0 is the bottom row of a picture with a positive height.
      y->numbers[row] = static_cast<double>(line);
      if (separate) {
        red->numbers[row] = c.red;
        green->numbers[row] = c.green;
        blue->numbers[row] = c.blue;
      } else {
        // At most 16777215, which a double holds exactly.
        rgb->numbers[row] = c.red * 65536.0 + c.green * 256.0 + c.blue;
      }
    }
  }
  return std::nullopt;
}

}  // namespace tolvar::converter

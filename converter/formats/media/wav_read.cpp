// The WAVE reader: RIFF files of integer PCM samples of 1 to 4 bytes, in 1, 2 or 4 channels.
#include "converter/formats/media/media_format.h"

#include "converter/core/byte_cursor.h"
#include "converter/core/dataset.h"
#include "converter/core/state.h"
#include "converter/core/text_format.h"

#include <cstring>

namespace tolvar::converter {

namespace {

// The RIFF header takes 12 bytes and the id and size of the format chunk 8 more. The position can
// be fixed because the reader accepts no chunk ahead of "fmt ".
constexpr std::size_t kFormatStart = 20;  // the format chunk's data
constexpr std::uint32_t kShortestFormat = 16;
constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kExtensible = 0xFFFE;
constexpr int kLargestSample = 4;

ReadError Failed(std::string message, std::size_t at) {
  return ReadError{ExitCode::ReadFailed, std::move(message), static_cast<std::int64_t>(at)};
}

// The extensible format (written for more than 2 channels or 16 bits) whose sub-format is
// integer PCM holds the same samples.
bool IsExtensiblePcm(std::span<const std::uint8_t> b, std::uint16_t tag, std::int32_t formatSize) {
  static constexpr std::uint8_t kPcmSubFormat[16] = {1, 0, 0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
  // The sub-format begins 24 bytes into the format data, at file offset 44, and takes 16 bytes,
  // hence the least format size of 40. Both size tests must come before the memcmp, which would
  // otherwise read past a short file.
  constexpr std::size_t kSubFormatAt = kFormatStart + 24;
  return tag == kExtensible && formatSize >= 40 && b.size() >= kSubFormatAt + 16 &&
         std::memcmp(b.data() + kSubFormatAt, kPcmSubFormat, 16) == 0;
}

// One sample of `size` bytes: 1 byte unsigned, more bytes signed.
double Sample(const std::uint8_t* p, int size) {
  // The single byte is returned as 0 to 255, without shifting its midpoint to zero.
  if (size == 1) return p[0];
  std::uint32_t v = 0;
  // Samples are little-endian, so the bytes are gathered from the last to the first.
  for (int i = size - 1; i >= 0; --i) v = v << 8 | p[i];
  // Moving the sample's top bit to bit 31 and shifting back as a signed number extends the sign:
  // the bytes FE FF give 0xFFFE, then 0xFFFE0000, then -2. Four bytes need no shift.
  const int shift = 32 - 8 * size;
  return static_cast<double>(static_cast<std::int32_t>(v << shift) >> shift);
}

}  // namespace

ReadResult ReadWaveFile(ConverterState& state, const ByteSource& input) {
  const std::span<const std::uint8_t> b = input.bytes;
  const char* name = input.name.c_str();
  ByteCursor in(b);
  std::string_view id;
  if (!in.Bytes(4, id)) return Failed("", 0);
  if (id != "RIFF") return Failed(Sprintf("Error: %s is NOT a WAVE file!\n", name), 0);
  std::int32_t riffSize = 0;
  if (!in.I32(riffSize)) return Failed("", 4);
  // The RIFF size only has to be positive; the chunk walk below is bounded by the bytes really
  // present.
  if (riffSize <= 0) return Failed(Sprintf("Error: RIFF Size is Invalid (%li)\n", static_cast<long>(riffSize)), 4);
  if (!in.Bytes(4, id)) return Failed("", 8);
  if (id != "WAVE") return Failed(Sprintf("Error: %s is NOT a simple WAVE file!\n", name), 8);
  if (!in.Bytes(4, id)) return Failed("", 12);
  if (id != "fmt ") return Failed("Error: WAVE format chunk is missing\n", 12);
  std::int32_t formatSize = 0;
  if (!in.I32(formatSize)) return Failed("", 16);
  if (formatSize < static_cast<std::int32_t>(kShortestFormat))
    return Failed(Sprintf("Error: WAVE Format data Size is Invalid (%li)\n", static_cast<long>(formatSize)), 16);
  // The format: its tag, channels, sample rate, byte rate and block alignment.
  std::uint16_t tag = 0, channelCount = 0, blockAlign = 0;
  std::uint32_t rate = 0, byteRate = 0;
  if (!in.Fits(kShortestFormat, 1) || !in.U16(tag) || !in.U16(channelCount) || !in.U32(rate) || !in.U32(byteRate) ||
      !in.U16(blockAlign))
    return Failed("", 20);
  if (tag != kPcm && !IsExtensiblePcm(b, tag, formatSize))
    return Failed(Sprintf("Error: WAVE Format is not of PC origin (Type %i)\n", tag), 20);
  const int channels = channelCount;
  if (channels != 1 && channels != 2 && channels != 4)
    return Failed(Sprintf("Error: WAVE Invalid number of channels (%i)\n", channels), 22);
  // The sample size comes from the block alignment, not from a bits-per-sample field: 4 bytes for
  // 2 channels give 2 bytes a sample.
  const int sampleSize = blockAlign / channels;
  // A block alignment below the channel count would give samples of no bytes.
  if (sampleSize < 1 || sampleSize > kLargestSample)
    return Failed(Sprintf("Error: Invalid data sample size (%i)\n", sampleSize), 32);

  // Chunks up to "data"; a chunk of odd size is followed by a pad byte.
  std::size_t at = kFormatStart + static_cast<std::size_t>(formatSize) + (formatSize & 1);
  std::span<const std::uint8_t> data;
  for (;;) {
    ByteCursor chunk = in.At(at);
    std::int32_t size = 0;
    if (!in.Holds(at, 8) || !chunk.Bytes(4, id) || !chunk.I32(size)) return Failed("", at);
    // A negative size has to be refused before the casts below, which would turn it into a huge
    // unsigned number.
    if (size < 0) return Failed("Error: WAVE data chunk - invalid data size\n", at + 4);
    if (id == "data") {
      if (!chunk.Take(static_cast<std::size_t>(size), data)) return Failed("", b.size());
      break;
    }
    // The 8 bytes are the chunk's own id and size, so a chunk of 5 bytes is passed by 8 + 5 + 1 =
    // 14. The step is at least 8, so the walk ends.
    const std::size_t skip = 8 + static_cast<std::size_t>(size) + (size & 1);
    // Comparing with the bytes left avoids an overflowing sum; `at` cannot exceed the file size
    // here because Holds has succeeded.
    if (skip > b.size() - at) return Failed("Error: WAVE data chunk is missing\n", at);
    at += skip;
  }

  const std::size_t frameSize = static_cast<std::size_t>(channels * sampleSize);
  // With 176400 data bytes, frames of 4 bytes and a rate of 44100 this gives 1 second. A rate of
  // zero gives 0 instead of a division by zero.
  const double duration = rate > 0 ? static_cast<double>(data.size()) / (static_cast<double>(frameSize) * rate) : 0.0;
  state.Print(Sprintf("Wave Play duration: %.2f seconds\n", duration));
  // The division drops an incomplete frame at the end of the data.
  const std::size_t frames = data.size() / frameSize;
  if (frames < 1) return Failed("No Data: Sample duration is zero\n", at);
  CheckBlockSize(frames, sizeof(double) * static_cast<std::size_t>(channels));
  // The row count is a 32-bit signed number, so this test must precede the cast below.
  if (frames > static_cast<std::size_t>(INT32_MAX)) throw ConversionAbort(ExitCode::DataTooLarge, kDataTooLargeMessage);

  DataSet& ds = state.NewCurrentDataSet();
  ds.rowCount = static_cast<std::int32_t>(frames);
  if (!CreateRowIndex(ds)) return Failed("", at);
  const bool separate = channels > 1 && state.options.separateChannels;
  std::vector<DataColumn*> columns;
  for (int c = 0; c < (separate ? channels : 1); ++c) {
    const std::string columnName = separate ? Sprintf("Sound%li", static_cast<long>(c + 1)) : "Sound";
    DataColumn* column = NewColumnWithValues(ds, ColumnKind::Variate, columnName, ds.rowCount);
    // Columns made before the refusal are kept; only having none at all is a failure.
    if (column == nullptr) break;
    columns.push_back(column);
  }
  if (columns.empty()) {
    state.current.reset();
    return Failed("", at);
  }
  const std::uint8_t* p = data.data();
  for (std::size_t frame = 0; frame < frames; ++frame) {
    double sum = 0;
    for (int c = 0; c < channels; ++c, p += sampleSize) {
      const double v = Sample(p, sampleSize);
      if (separate) {
        // A channel without a column is passed over, but `p` still advances, which keeps the
        // following samples in step.
        if (static_cast<std::size_t>(c) < columns.size()) columns[static_cast<std::size_t>(c)]->numbers[frame] = v;
      } else {
        sum += v;
      }
    }
    // Without separate columns a row holds the mean of its channels: 100 and 300 give 200.
    if (!separate) columns[0]->numbers[frame] = sum / channels;
  }
  return std::nullopt;
}

}  // namespace tolvar::converter

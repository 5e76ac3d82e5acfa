/*
 * Keeps a column's texts in chunks of kChunkRows rows, each with one byte buffer and a start and
 * length per row. A chunk exists only while it holds some text, so blank stretches cost a null
 * pointer. Set appends a longer text and leaves the old bytes behind; `live` counts the bytes in
 * use and tells when to compact or free the chunk. Moving rows copies their texts out and writes
 * them back through Set.
 */
#include "platform/grid/text_column.h"

#include <algorithm>

namespace tolvar::grid {

void TextColumn::Resize(std::int32_t rows) {
  const std::size_t chunkCount = (static_cast<std::size_t>(rows) + kChunkRows - 1) / kChunkRows;
  if (rows < rows_) {
    chunks_.resize(std::min(chunks_.size(), chunkCount));
    const std::int32_t keep = rows % kChunkRows;
    // The cut may fall inside the last chunk. Its rows past the cut are emptied, or growing again
    // would bring their old texts back.
    if (keep != 0 && !chunks_.empty() && chunks_.back()) {
      Chunk& chunk = *chunks_.back();
      for (std::int32_t i = keep; i < kChunkRows; ++i) {
        chunk.live -= chunk.length[i];
        chunk.length[i] = 0;
      }
      if (chunk.live == 0) chunks_.back().reset();
    }
  }
  rows_ = rows;
  chunks_.resize(chunkCount);
}

void TextColumn::Compact(Chunk& chunk) {
  std::string bytes;
  bytes.reserve(chunk.live * 2);
  for (std::int32_t i = 0; i < kChunkRows; ++i) {
    const auto at = static_cast<std::uint32_t>(bytes.size());
    bytes.append(chunk.bytes, chunk.start[i], chunk.length[i]);
    chunk.start[i] = at;
  }
  chunk.bytes = std::move(bytes);
}

// The view points into the chunk's buffer, so it must not be used after a later change to the
// column.
std::string_view TextColumn::Get(std::int32_t row) const {
  if (row < 0 || row >= rows_) return {};
  const Chunk* chunk = chunks_[row / kChunkRows].get();
  if (!chunk) return {};
  const std::int32_t i = row % kChunkRows;
  return std::string_view(chunk->bytes).substr(chunk->start[i], chunk->length[i]);
}

void TextColumn::Set(std::int32_t row, std::string_view text) {
  if (row < 0 || row >= rows_) return;
  auto& slot = chunks_[row / kChunkRows];
  if (!slot) {
    if (text.empty()) return;
    slot = std::make_unique<Chunk>();
  }
  Chunk& chunk = *slot;
  const std::int32_t i = row % kChunkRows;
  chunk.live = chunk.live - chunk.length[i] + text.size();
  if (text.size() <= chunk.length[i]) {
    text.copy(chunk.bytes.data() + chunk.start[i], text.size());  // fits where the old text was
  } else {
    chunk.start[i] = static_cast<std::uint32_t>(chunk.bytes.size());
    chunk.bytes.append(text);
  }
  chunk.length[i] = static_cast<std::uint32_t>(text.size());
  if (chunk.live == 0) {
    slot.reset();
  } else if (chunk.bytes.size() > 2 * chunk.live + 4096) {
    // With 1000 live bytes this runs once the buffer passes 6096, so small chunks are not
    // rewritten at each edit.
    Compact(chunk);
  }
}

bool TextColumn::Empty() const {
  return std::all_of(chunks_.begin(), chunks_.end(), [](const auto& c) { return !c; });
}

void TextColumn::Clear() {
  for (auto& c : chunks_) c.reset();
}

void TextColumn::InsertRows(std::int32_t at, std::int32_t count, std::int32_t rows) {
  // Texts from `at` on are taken out and written back `count` rows further down.
  std::vector<std::string> moved;
  for (std::int32_t r = at; r < rows_; ++r) moved.emplace_back(Get(r));
  // Cutting back to `at` drops the old tail, so the inserted rows start blank when the column
  // grows again.
  Resize(at);
  Resize(rows);
  for (std::size_t k = 0; k < moved.size(); ++k) Set(at + count + static_cast<std::int32_t>(k), moved[k]);
}

void TextColumn::RemoveRows(std::int32_t at, std::int32_t count, std::int32_t rows) {
  std::vector<std::string> moved;
  for (std::int32_t r = at + count; r < rows_; ++r) moved.emplace_back(Get(r));
  Resize(at);
  Resize(rows);
  for (std::size_t k = 0; k < moved.size(); ++k) Set(at + static_cast<std::int32_t>(k), moved[k]);
}

void TextColumn::Permute(std::int32_t first, std::span<const std::int32_t> order) {
  if (Empty()) return;
  std::vector<std::string> old;
  old.reserve(order.size());
  for (std::size_t k = 0; k < order.size(); ++k) old.emplace_back(Get(first + static_cast<std::int32_t>(k)));
  // order[k] is the old offset from `first`: {2, 0, 1} puts the third text first. All texts were
  // copied beforehand, as these writes overwrite their sources.
  for (std::size_t k = 0; k < order.size(); ++k) Set(first + static_cast<std::int32_t>(k), old[order[k]]);
}

}  // namespace tolvar::grid

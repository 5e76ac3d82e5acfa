#pragma once
// Text of one grid column, stored in chunks of rows: each chunk keeps its texts in one
// buffer with a start and a length per row, and a chunk whose rows are all empty holds
// nothing. A longer text is appended to the buffer (the old bytes become garbage, compacted
// when they outweigh the live ones), so writing a cell costs its own length. A column of
// 50,175 short numbers costs its characters plus 8 bytes a row; an empty column one pointer
// per chunk.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tolvar::grid {

class TextColumn {
 public:
  static constexpr std::int32_t kChunkRows = 256;

  // Rows past the end read as empty; Resize drops the texts of rows cut off.
  void Resize(std::int32_t rows);
  std::string_view Get(std::int32_t row) const;
  void Set(std::int32_t row, std::string_view text);
  bool Empty() const;  // no row holds text
  void Clear();

  // Moves rows: count empty rows appear at `at`, later rows move down.
  void InsertRows(std::int32_t at, std::int32_t count, std::int32_t rows);
  void RemoveRows(std::int32_t at, std::int32_t count, std::int32_t rows);
  // Rows first..first+order.size()-1 take the texts of rows first+order[i].
  void Permute(std::int32_t first, std::span<const std::int32_t> order);

 private:
  struct Chunk {
    std::string bytes;
    std::vector<std::uint32_t> start = std::vector<std::uint32_t>(kChunkRows, 0);
    std::vector<std::uint32_t> length = std::vector<std::uint32_t>(kChunkRows, 0);
    std::size_t live = 0;  // bytes in use; the rest of `bytes` is garbage
  };
  static void Compact(Chunk& chunk);
  std::vector<std::unique_ptr<Chunk>> chunks_;
  std::int32_t rows_ = 0;
};

}  // namespace tolvar::grid

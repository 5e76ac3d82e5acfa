#pragma once
// A walk over a mapped file (a pass of a reader that streams): the pages
// ahead of the position are mapped a few megabytes at a time in one go, and those behind it
// are given back, so that a pass holds a few megabytes of the file whatever its size.

#include "converter/core/byte_io.h"

#include <cstddef>

namespace tolvar::converter {

class FileWindow {
 public:
  explicit FileWindow(const ByteSource* source = nullptr) : source_(source) {}
  // The walk is at `position` and needs nothing before it.
  void At(std::size_t position) {
    if (source_ == nullptr || position < next_) return;
    source_->Release(position);
    source_->Prepare(position, position + 2 * kStep);
    next_ = position + kStep;
  }

 private:
  static constexpr std::size_t kStep = std::size_t{4} << 20;
  const ByteSource* source_;
  std::size_t next_ = 0;
};

}  // namespace tolvar::converter

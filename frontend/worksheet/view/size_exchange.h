#pragma once
// The worksheet sizes dialogue's exchange area: whoever shows the dialogue (the worksheet
// window's resize, the Options dialogue, the new climatic worksheet dialogue) fills it, shows
// the dialogue, and reads it back. Header-only, no Qt.
//
// Element kinds index both arrays: 0 strings S, 1 label columns L, 2 constants K, 3 data
// columns X, 4 the matrix V.

#include <array>
#include <cstdint>

namespace tolvar::worksheet {

// How many elements of each kind and how long each is. For V the number is the matrix order
// (0: no matrix) and the length equals it.
struct SizeRecord {
  std::array<std::int16_t, 5> number{};
  std::array<std::int32_t, 5> length{};
  friend bool operator==(const SizeRecord&, const SizeRecord&) = default;
};

struct SizeExchange {
  SizeRecord sizes;                      // shown, and written back by OK
  SizeRecord limits;                     // upper limits of the boxes of S, L, K and X
  std::array<float, 3> missingCodes{};   // the worksheet's missing-value codes 1 to 3; the
                                         // first 0 hides them
  bool cancelled = false;                // the latest showing ended with Cancel
};

}  // namespace tolvar::worksheet

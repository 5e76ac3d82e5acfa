// Writing a version 3 compound file from a list of entries. Layout: the allocation table
// sectors, the DIFAT sectors, the directory, the mini allocation table, the mini stream,
// then each large stream in one run of sectors.
#include "converter/formats/excel/biff_bytes.h"
#include "converter/formats/excel/ole2.h"

#include <algorithm>

namespace tolvar::converter::excel {
namespace {

// Works in two passes over the same layout. The first sorts the streams by size, fills in each
// start and size, and builds both allocation tables in memory; the second appends the header and
// the blocks to one buffer. The tables are only right if the blocks are written in the same order
// in which `run` reserved their sectors, so a change to one pass needs the same change in the
// other. The caller supplies the names, types and tree links, which are written as given.
constexpr std::uint32_t kSectorSize = 512;
constexpr std::uint32_t kMiniSectorSize = 64;
// Allocation table entries in one sector: 128.
constexpr std::uint32_t kPerSector = kSectorSize / 4;

std::uint32_t SectorsFor(std::uint64_t bytes, std::uint32_t size) {
  // Rounds up, so 513 bytes need 2 sectors of 512 and 0 bytes need none.
  return static_cast<std::uint32_t>((bytes + size - 1) / size);
}

void PutEntry(std::vector<std::uint8_t>& out, const DirectoryEntry& e) {
  const std::size_t at = out.size();
  // The whole entry starts as zeros, so the unused part of the name and the upper half of the size
  // need no writing.
  out.resize(at + 128, 0);
  // At most 31 units, which leaves room for the closing zero in the 64-byte field.
  const std::size_t units = std::min<std::size_t>(e.name.size(), 31);
  for (std::size_t i = 0; i < units; ++i) SetU16(out, at + 2 * i, e.name[i]);
  // Counts bytes with the closing zero: "Book" gives (4 + 1) * 2 = 10. An unused entry has length
  // 0.
  SetU16(out, at + 64, e.type == EntryType::Unused ? 0 : static_cast<unsigned>((units + 1) * 2));
  out[at + 66] = static_cast<std::uint8_t>(e.type);
  out[at + 67] = e.colour;
  SetU32(out, at + 68, e.left);
  SetU32(out, at + 72, e.right);
  SetU32(out, at + 76, e.child);
  std::copy(e.classId.begin(), e.classId.end(), out.begin() + static_cast<std::ptrdiff_t>(at + 80));
  SetU32(out, at + 96, e.stateBits);
  std::copy(e.times.begin(), e.times.end(), out.begin() + static_cast<std::ptrdiff_t>(at + 100));
  SetU32(out, at + 116, e.start);
  SetU32(out, at + 120, static_cast<std::uint32_t>(e.size));
}

}  // namespace

std::vector<std::uint8_t> WriteCompoundFile(std::vector<WriteEntry> entries) {
  // Small streams go into the mini stream, each in its own run of mini sectors.
  std::vector<std::uint8_t> mini;
  std::vector<std::uint32_t> miniFat;
  std::vector<std::size_t> large;
  // Starts at 1 because entry 0 is the root, which must exist; its start and size come later from
  // the mini stream, and its `data` is not written.
  for (std::size_t i = 1; i < entries.size(); ++i) {
    WriteEntry& w = entries[i];
    w.entry.size = w.entry.type == EntryType::Stream ? w.data.size() : 0;
    // An empty stream keeps this end marker, as it takes up no sector of either kind.
    w.entry.start = w.entry.type == EntryType::Stream ? kEndOfChain : 0;
    if (w.entry.type != EntryType::Stream || w.data.empty()) continue;
    if (w.data.size() >= kMiniStreamCutoff) {
      large.push_back(i);
      continue;
    }
    const auto first = static_cast<std::uint32_t>(miniFat.size());
    const std::uint32_t count = SectorsFor(w.data.size(), kMiniSectorSize);
    // A stream of 130 bytes that begins at mini sector 5 needs three, with the entries 6, 7 and
    // kEndOfChain.
    for (std::uint32_t k = 0; k < count; ++k) miniFat.push_back(k + 1 < count ? first + k + 1 : kEndOfChain);
    w.entry.start = first;
    mini.insert(mini.end(), w.data.begin(), w.data.end());
    // Pads to a whole mini sector, so the next stream begins exactly at the number that
    // `miniFat.size()` gives.
    mini.resize(std::size_t{miniFat.size()} * kMiniSectorSize, 0);
  }

  const std::uint32_t directorySectors = SectorsFor(entries.size() * 128, kSectorSize);
  const std::uint32_t miniFatSectors = SectorsFor(miniFat.size() * 4, kSectorSize);
  const std::uint32_t miniSectors = SectorsFor(mini.size(), kSectorSize);
  std::uint64_t dataSectors = std::uint64_t{directorySectors} + miniFatSectors + miniSectors;
  for (std::size_t i : large) dataSectors += SectorsFor(entries[i].data.size(), kSectorSize);
  std::uint32_t fatSectors = 1, difatSectors = 0;
  // The allocation table also describes its own sectors and the DIFAT sectors, so its size is
  // found by repeating until nothing changes. With 128 data sectors, one table sector makes 129
  // entries or 516 bytes, which needs two; two make 130 entries, and two still suffice.
  for (;;) {
    const std::uint64_t total = dataSectors + fatSectors + difatSectors;
    const std::uint32_t f = SectorsFor(total * 4, kSectorSize);
    // Counts table sectors here, not bytes: 110 to 236 of them need one DIFAT sector, 237 need
    // two.
    const std::uint32_t d = f > 109 ? SectorsFor(f - 109, kPerSector - 1) : 0;
    if (f == fatSectors && d == difatSectors) break;
    fatSectors = f;
    difatSectors = d;
  }

  std::vector<std::uint32_t> fat;
  // Reserves the next `count` sectors. A nonzero `value` marks each of them; zero links them into
  // a chain, so from sector 3 a run of three gets 4, 5 and kEndOfChain. An empty run returns the
  // end marker as its start.
  auto run = [&](std::uint32_t count, std::uint32_t value) {
    const auto first = static_cast<std::uint32_t>(fat.size());
    for (std::uint32_t k = 0; k < count; ++k)
      fat.push_back(value != 0 ? value : k + 1 < count ? first + k + 1 : kEndOfChain);
    return count == 0 ? kEndOfChain : first;
  };
  // Must be the first run: the table sectors then have the numbers 0 to `fatSectors` - 1, which
  // the header and the DIFAT sectors below rely on.
  run(fatSectors, kFatSector);
  const std::uint32_t firstDifat = run(difatSectors, kDifatSector);
  const std::uint32_t firstDirectory = run(directorySectors, 0);
  const std::uint32_t firstMiniFat = run(miniFatSectors, 0);
  // The root entry stands for the mini stream, which is an ordinary chain of whole sectors.
  entries[0].entry.start = run(miniSectors, 0);
  entries[0].entry.size = mini.size();
  for (std::size_t i : large) entries[i].entry.start = run(SectorsFor(entries[i].data.size(), kSectorSize), 0);
  // Marks the rest of the last table sector as free; the loop above made sure that nothing is cut
  // off.
  fat.resize(std::size_t{fatSectors} * kPerSector, kFreeSector);

  std::vector<std::uint8_t> out(kSectorSize, 0);
  const std::uint8_t signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  std::copy(std::begin(signature), std::end(signature), out.begin());
  SetU16(out, 24, 0x003E);
  SetU16(out, 26, 3);
  SetU16(out, 28, 0xFFFE);
  // The two shifts must agree with the constants above: 1 << 9 is 512 and 1 << 6 is 64.
  SetU16(out, 30, 9);
  SetU16(out, 32, 6);
  SetU32(out, 44, fatSectors);
  SetU32(out, 48, firstDirectory);
  SetU32(out, 56, kMiniStreamCutoff);
  SetU32(out, 60, firstMiniFat);
  SetU32(out, 64, miniFatSectors);
  SetU32(out, 68, firstDifat);
  SetU32(out, 72, difatSectors);
  // Slot `i` holds sector number `i`, as the table lies at the very start.
  for (std::uint32_t i = 0; i < 109; ++i) SetU32(out, 76 + 4 * i, i < fatSectors ? i : kFreeSector);
  out.reserve(kSectorSize + fat.size() * 4 + std::size_t{difatSectors + directorySectors + miniFatSectors} * kSectorSize +
              mini.size() + dataSectors * kSectorSize);

  // `fat` was extended to whole sectors, so this block needs no padding.
  for (std::uint32_t v : fat) PutU32(out, v);
  for (std::uint32_t d = 0; d < difatSectors; ++d) {
    for (std::uint32_t k = 0; k < kPerSector - 1; ++k) {
      // The first DIFAT sector begins with table sector 109, the second with 109 + 127 = 236.
      const std::uint64_t f = 109 + std::uint64_t{d} * (kPerSector - 1) + k;
      PutU32(out, f < fatSectors ? static_cast<std::uint32_t>(f) : kFreeSector);
    }
    PutU32(out, d + 1 < difatSectors ? firstDifat + d + 1 : kEndOfChain);
  }
  for (const WriteEntry& w : entries) PutEntry(out, w.entry);
  DirectoryEntry unused;
  unused.colour = 0;
  // Fills the last directory sector: five entries take two sectors, so three unused ones follow.
  for (std::size_t k = entries.size(); k < std::size_t{directorySectors} * (kSectorSize / 128); ++k) PutEntry(out, unused);
  for (std::uint32_t v : miniFat) PutU32(out, v);
  // Padding with 0xFF makes each spare slot read as kFreeSector. The outer remainder avoids adding
  // a whole sector when the end already falls on a boundary.
  out.resize(out.size() + (kSectorSize - out.size() % kSectorSize) % kSectorSize, 0xFF);
  out.insert(out.end(), mini.begin(), mini.end());
  out.resize(out.size() + (kSectorSize - out.size() % kSectorSize) % kSectorSize, 0);
  // Same order as the runs reserved above; each stream is padded so that the next begins on a
  // sector boundary.
  for (std::size_t i : large) {
    out.insert(out.end(), entries[i].data.begin(), entries[i].data.end());
    out.resize(out.size() + (kSectorSize - out.size() % kSectorSize) % kSectorSize, 0);
  }
  return out;
}

}  // namespace tolvar::converter::excel

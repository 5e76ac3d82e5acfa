// Reading an OLE2 compound file: header, allocation tables (with the DIFAT chain), the
// whole directory, the mini stream, and the streams themselves. Every sector number and
// chain is checked against the file before it is followed.
#include "converter/core/byte_cursor.h"
#include "converter/core/text_format.h"
#include "converter/formats/excel/biff_bytes.h"
#include "converter/formats/excel/ole2.h"
#include "platform/conventions/ascii_case.h"

#include <algorithm>
#include <cstring>

namespace tolvar::converter::excel {
namespace {

// Opens a compound file in a fixed sequence: header, allocation table, directory, then the mini
// stream. Each step follows chains through what the step before it loaded, so the constructor's
// order cannot change. Afterwards the const methods only read the shared tables, and ReadStream
// picks the mini stream or the whole sectors by the stream's size. Broken input ends in
// CompoundFileError, with two exceptions: a damaged mini stream is reported only when a small
// stream is read, and ChainBytes returns what it could gather.
constexpr std::uint8_t kSignature[6] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1};
// These slots fill the header from byte 76 to its end: 76 + 109 * 4 = 512.
constexpr std::size_t kHeaderFatSlots = 109;
constexpr std::size_t kDirectoryEntryBytes = 128;

[[noreturn]] void Fail(const std::string& message) { throw CompoundFileError(message); }

// The fields of the 512-byte header that the reader uses.
struct Ole2Header {
  // All eight bytes are read, but the constructor compares only the first six with kSignature.
  std::uint8_t signature[8] = {};
  std::uint16_t sectorShift = 0, miniShift = 0;
  std::uint32_t fatCount = 0, firstDirectory = 0, cutoff = 0, firstMiniFat = 0, firstDifat = 0;
  // A slot holding kFreeSector ends the list, even before `fatCount` numbers are found.
  std::uint32_t fat[kHeaderFatSlots] = {};  // the first sectors of the allocation table
};

// False when the file is shorter than the header.
bool Ole2ReadHeader(ByteCursor in, Ole2Header& h) {
  // Signature, class id, versions and byte order; sector shifts; 6 bytes reserved, the
  // directory's sector count; counts and first sectors of the tables and the directory.
  std::uint32_t directorySectors = 0, transaction = 0, miniFatCount = 0, difatCount = 0;
  // The cursor moves strictly forward, so the order of the reads is the file's layout: the shifts
  // at byte 30, the table counts from 40, the cutoff at 56, the sector list from 76. The counts
  // kept in local variables are read only to step over them; chains end by their own markers
  // instead.
  if (!in.Raw(h.signature, sizeof h.signature) || !in.Seek(30) || !in.U16(h.sectorShift) || !in.U16(h.miniShift) ||
      !in.Skip(6) || !in.U32(directorySectors) || !in.U32(h.fatCount) || !in.U32(h.firstDirectory) ||
      !in.U32(transaction) || !in.U32(h.cutoff) || !in.U32(h.firstMiniFat) || !in.U32(miniFatCount) ||
      !in.U32(h.firstDifat) || !in.U32(difatCount))
    return false;
  for (std::uint32_t& s : h.fat)
    if (!in.U32(s)) return false;
  return true;
}

// The sector numbers an allocation table sector holds (a sector cut short by the end of the
// file ends in free sectors).
void Ole2AppendTableSector(std::span<const std::uint8_t> sector, std::size_t sectorSize, std::vector<std::uint32_t>& table) {
  ByteCursor in(sector);
  // Always adds the same number of entries, 128 for a 512-byte sector, even when the bytes run
  // out. Otherwise the entries of later table sectors would slip and an index would no longer be
  // its sector number.
  for (std::size_t i = 0; i < sectorSize / 4; ++i) {
    std::uint32_t next = kFreeSector;
    // Set again so that the result does not depend on what a failed read leaves in `next`.
    if (!in.U32(next)) next = kFreeSector;
    table.push_back(next);
  }
}

// One directory entry; version 3 files keep only the low 32 bits of the size.
bool Ole2ReadDirectoryEntry(ByteCursor in, bool version3, DirectoryEntry& entry) {
  // The reads below add up to exactly 128 bytes, the size of one entry. The name is appended to
  // `entry.name`, so the caller must pass a fresh entry.
  std::span<const std::uint8_t> nameBytes;
  std::uint16_t nameLength = 0;
  std::uint8_t type = 0;
  std::uint32_t sizeLow = 0, sizeHigh = 0;
  if (!in.Take(64, nameBytes) || !in.U16(nameLength) || !in.U8(type) || !in.U8(entry.colour) || !in.U32(entry.left) ||
      !in.U32(entry.right) || !in.U32(entry.child) || !in.Raw(entry.classId.data(), entry.classId.size()) ||
      !in.U32(entry.stateBits) || !in.Raw(entry.times.data(), entry.times.size()) || !in.U32(entry.start) ||
      !in.U32(sizeLow) || !in.U32(sizeHigh))
    return false;
  // The name's length counts its bytes with the closing zero.
  ByteCursor name(nameBytes);
  // For "Book" the stored length is 10 bytes, and 10 / 2 - 1 gives 4 units. Lengths 0 and 1 would
  // go below zero and give an empty name instead; the cap at 31 keeps a wrong length inside the
  // 64-byte field.
  const std::size_t units = nameLength >= 2 ? std::min<std::size_t>(nameLength / 2 - 1, 31) : 0;
  for (std::uint16_t unit = 0; entry.name.size() < units && name.U16(unit);) entry.name.push_back(static_cast<char16_t>(unit));
  // A type byte outside the enumerators is kept as it is and then equals none of them, so
  // FindStream passes over it.
  entry.type = static_cast<EntryType>(type);
  // With a high half of 1 and a low half of 0 the size is 4294967296 in version 4, but 0 in
  // version 3, where the high half is ignored.
  entry.size = version3 ? sizeLow : sizeLow | std::uint64_t{sizeHigh} << 32;
  return true;
}

}  // namespace

std::string DirectoryEntry::Utf8Name() const { return Utf16ToUtf8(name); }

bool DirectoryEntry::NameIs(std::string_view ascii) const {
  if (name.size() != ascii.size()) return false;
  for (std::size_t i = 0; i < ascii.size(); ++i) {
    // Must come before the narrowing cast: U+0142 cut to one byte is 0x42 and would pass for "B".
    if (name[i] > 0x7F) return false;
    if (conv::AsciiUpper(static_cast<char>(name[i])) != conv::AsciiUpper(ascii[i])) return false;
  }
  return true;
}

CompoundFile::CompoundFile(std::span<const std::uint8_t> file) : file_(file) {
  Ole2Header header;
  if (!Ole2ReadHeader(ByteCursor(file), header))
    Fail(Sprintf("the file is shorter than a compound file header (%zu bytes)", file.size()));
  if (std::memcmp(header.signature, kSignature, sizeof kSignature) != 0) Fail("the compound file signature is missing");
  const unsigned sectorShift = header.sectorShift;
  const unsigned miniShift = header.miniShift;
  // The lower bound gives sectors of 128 bytes, just enough for one directory entry; the upper one
  // gives 65536 bytes.
  if (sectorShift < 7 || sectorShift > 16) Fail(Sprintf("sector shift %u is not allowed", sectorShift));
  // A mini sector is thus at least 4 bytes long and always smaller than a sector.
  if (miniShift < 2 || miniShift >= sectorShift) Fail(Sprintf("mini sector shift %u is not allowed", miniShift));
  sectorSize_ = 1u << sectorShift;
  miniSectorSize_ = 1u << miniShift;
  // The limit between small and large streams comes from the file, not from kMiniStreamCutoff.
  cutoff_ = header.cutoff;
  // The header takes up the first sector-sized block, and a last partial sector counts. A file of
  // 1600 bytes with 512-byte sectors has (1600 - 512 + 511) / 512 = 3 of them, the third with only
  // 64 bytes.
  sectorCount_ = file.size() > sectorSize_ ? (file.size() - sectorSize_ + sectorSize_ - 1) / sectorSize_ : 0;
  const std::uint32_t fatCount = header.fatCount;
  if (fatCount == 0) Fail("the compound file has no allocation table");
  // Keeps a made-up count from asking for more memory than the file's own size justifies.
  if (fatCount > sectorCount_)
    Fail(Sprintf("the allocation table of %u sectors is larger than the file (%llu sectors)", fatCount,
                 static_cast<unsigned long long>(sectorCount_)));

  // The sector numbers of the allocation table: 109 in the header, the rest in the DIFAT chain.
  std::vector<std::uint32_t> fatSectors;
  for (std::size_t i = 0; i < kHeaderFatSlots && fatSectors.size() < fatCount; ++i) {
    if (header.fat[i] == kFreeSector) break;
    fatSectors.push_back(header.fat[i]);
  }
  // The DIFAT chain only continues a full header list; after a free slot in the header there is
  // nothing to continue.
  if (fatCount > kHeaderFatSlots && fatSectors.size() == kHeaderFatSlots) ReadDifat(header.firstDifat, fatCount, fatSectors);
  // Reached when the count is not zero but the first header slot is already free.
  if (fatSectors.empty()) Fail("the compound file has no allocation table");

  fat_.reserve(fatSectors.size() * (sectorSize_ / 4));
  // The table sectors must be appended in list order, because the position of an entry in `fat_`
  // is the number of the sector it describes.
  for (std::uint32_t s : fatSectors) {
    if (s >= sectorCount_) Fail(Sprintf("allocation table sector %u lies beyond the end of the file", s));
    Ole2AppendTableSector(Sector(s), sectorSize_, fat_);
  }

  // The whole directory chain; an entry cut short by the end of the file is left out.
  const std::vector<std::uint32_t> directory = Chain(header.firstDirectory, fat_, sectorCount_, "directory");
  if (directory.empty()) Fail("the compound file has no directory");
  for (std::uint32_t s : directory) {
    ByteCursor in(Sector(s));
    std::span<const std::uint8_t> bytes;
    DirectoryEntry entry;
    // A sector of 512 bytes yields four entries. Sector shift 9 stands for version 3 here; the
    // version field itself is not read.
    while (in.Take(kDirectoryEntryBytes, bytes) && Ole2ReadDirectoryEntry(ByteCursor(bytes), sectorShift == 9, entry)) {
      // Unused entries are kept too, since `left`, `right` and `child` refer to entries by
      // position.
      entries_.push_back(std::move(entry));
      // The moved-from entry is replaced, or the next name would be appended to whatever the move
      // left behind.
      entry = DirectoryEntry{};
    }
  }
  if (entries_.empty()) Fail("the compound file directory is empty");
  const DirectoryEntry& root = entries_[0];
  // Either the type or one of the two names is enough to accept the root.
  if (root.type != EntryType::Root && root.Utf8Name() != "Root Entry" && root.Utf8Name() != "R")
    Fail("the first directory entry is not the root entry");
  // Comes last because it needs the start and size of the root entry as well as the finished
  // `fat_`.
  ReadMiniStream(header.firstMiniFat);
}

void CompoundFile::ReadDifat(std::uint32_t first, std::uint32_t fatCount, std::vector<std::uint32_t>& fatSectors) const {
  // Each DIFAT sector holds sector numbers of the allocation table, then the next DIFAT sector.
  std::vector<bool> seen(static_cast<std::size_t>(sectorCount_), false);
  // A 512-byte sector holds 127 table sector numbers and then the link, at byte 508.
  const std::size_t perSector = sectorSize_ / 4 - 1;
  std::uint32_t difat = first;
  while (fatSectors.size() < fatCount && difat != kEndOfChain && difat != kFreeSector) {
    // Checked before `seen` is indexed, which has one flag for each sector of the file.
    if (difat >= sectorCount_) Fail(Sprintf("DIFAT sector %u lies beyond the end of the file", difat));
    // A loop would stop by itself once `fatCount` is reached, but with the same table sectors
    // gathered twice.
    if (seen[difat]) Fail(Sprintf("the DIFAT chain loops at sector %u", difat));
    seen[difat] = true;
    std::span<const std::uint8_t> bytes;
    // Asks for the whole sector, so a partial one at the end of the file is refused before its
    // numbers are used.
    if (!ByteCursor(Sector(difat)).Take(sectorSize_, bytes)) Fail(Sprintf("DIFAT sector %u is cut short", difat));
    ByteCursor in(bytes);
    for (std::size_t i = 0; i < perSector && fatSectors.size() < fatCount; ++i) {
      std::uint32_t s = 0;
      if (!in.U32(s)) Fail(Sprintf("DIFAT sector %u is cut short", difat));
      // As in the header, a free slot ends the list, and the table may then be shorter than
      // `fatCount`.
      if (s == kFreeSector) return;
      fatSectors.push_back(s);
    }
    if (!in.At(4 * perSector).U32(difat)) Fail(Sprintf("DIFAT sector %u is cut short", difat));
  }
}

void CompoundFile::ReadMiniStream(std::uint32_t firstMiniFat) {
  // The mini stream and its table; a broken one only matters to the small streams.
  const DirectoryEntry& root = entries_[0];
  // Leaves both mini tables empty, which is normal for a file without small streams.
  if (firstMiniFat == kEndOfChain || firstMiniFat == kFreeSector || root.size == 0) return;
  try {
    for (std::uint32_t s : Chain(firstMiniFat, fat_, sectorCount_, "mini allocation table"))
      Ole2AppendTableSector(Sector(s), sectorSize_, miniFat_);
    // Rounded up to whole sectors: a mini stream of 1000 bytes needs (1000 + 511) / 512 = 2.
    const std::uint64_t needed = (root.size + sectorSize_ - 1) / sectorSize_;
    if (needed > sectorCount_) Fail("the mini stream is larger than the file");
    const auto chain = Chain(root.start, fat_, needed, "mini stream");
    miniStream_.reserve(chain.size() * sectorSize_);
    for (std::uint32_t s : chain) {
      const auto bytes = Sector(s);
      miniStream_.insert(miniStream_.end(), bytes.begin(), bytes.end());
    }
    // Cuts the padding of the last sector: from 1024 bytes gathered, 1000 remain. A chain that
    // ended early simply leaves a shorter mini stream, which ReadStream checks for.
    miniStream_.resize(std::min<std::uint64_t>(miniStream_.size(), root.size));
  } catch (const CompoundFileError&) {
    // Both are emptied together so that no half-loaded table is used. ReadStream reports the
    // damage when a small stream is asked for, while large streams stay readable.
    miniFat_.clear();
    miniStream_.clear();
  }
}

const DirectoryEntry* CompoundFile::FindStream(std::string_view name) const {
  // Goes through the directory in stored order and does not follow the tree links, so a stream
  // inside a storage is found as well. The pointer leads into `entries_` and lives no longer than
  // this object.
  for (const DirectoryEntry& e : entries_)
    if (e.type == EntryType::Stream && e.NameIs(name)) return &e;
  return nullptr;
}

std::span<const std::uint8_t> CompoundFile::Sector(std::uint32_t n) const {
  // Sector 0 begins after the header block, at byte 512 for 512-byte sectors. The sum is made in
  // 64 bits because the largest sector numbers would wrap around in 32.
  const std::uint64_t offset = (std::uint64_t{n} + 1) * sectorSize_;
  if (n >= sectorCount_ || offset >= file_.size()) Fail(Sprintf("sector %u lies beyond the end of the file", n));
  // The last sector of a file may come out shorter than `sectorSize_`; callers must go by the size
  // of the span.
  return file_.subspan(static_cast<std::size_t>(offset),
                       static_cast<std::size_t>(std::min<std::uint64_t>(sectorSize_, file_.size() - offset)));
}

std::vector<std::uint32_t> CompoundFile::Chain(std::uint32_t first, const std::vector<std::uint32_t>& table,
                                               std::uint64_t limit, const char* what) const {
  std::vector<std::uint32_t> chain;
  std::vector<bool> seen(table.size(), false);
  // Reaching `limit` is not an error: the table {1, 2, kEndOfChain} from 0 with limit 2 gives 0
  // and 1. A chain that ends early is returned short, and the caller has to compare its length.
  for (std::uint32_t s = first; s != kEndOfChain && chain.size() < limit; s = table[s]) {
    // Also catches the free and table markers, which are larger than any index. A number inside
    // the table but past the end of the file gets through and is refused where its bytes are
    // fetched.
    if (s >= table.size()) {
      if (s >= kDifatSector) Fail(Sprintf("the %s chain is broken (sector value 0x%08X)", what, s));
      Fail(Sprintf("the %s chain points to sector %u, outside the allocation table", what, s));
    }
    if (seen[s]) Fail(Sprintf("the %s chain loops at sector %u", what, s));
    seen[s] = true;
    chain.push_back(s);
  }
  return chain;
}

std::span<const std::uint8_t> CompoundFile::ReadStream(const DirectoryEntry& entry, std::vector<std::uint8_t>& storage,
                                                       std::uint64_t maxSize) const {
  const std::string name = entry.Utf8Name();
  // Comes before any allocation, so the size claimed in the directory cannot make `storage` grow
  // past `maxSize`.
  if (entry.size > maxSize)
    Fail(Sprintf("stream %s is too large (%llu bytes)", name.c_str(), static_cast<unsigned long long>(entry.size)));
  if (entry.size == 0) return {};
  const auto size = static_cast<std::size_t>(entry.size);
  storage.clear();
  // With the usual cutoff, 4095 bytes lie in the mini stream and 4096 in whole sectors.
  if (entry.size < cutoff_) {
    if (miniStream_.empty()) Fail(Sprintf("stream %s lies in a missing or damaged mini stream", name.c_str()));
    const std::uint64_t needed = (entry.size + miniSectorSize_ - 1) / miniSectorSize_;
    const auto chain = Chain(entry.start, miniFat_, needed, "mini stream");
    if (chain.size() < needed) Fail(Sprintf("stream %s is cut short", name.c_str()));
    storage.reserve(size);
    for (std::uint32_t m : chain) {
      // Mini sectors count from the start of the mini stream, with no header block to skip as in
      // Sector.
      const std::uint64_t at = std::uint64_t{m} * miniSectorSize_;
      if (at >= miniStream_.size()) Fail(Sprintf("mini sector %u of stream %s lies outside the mini stream", m, name.c_str()));
      // A stream of 100 bytes takes 64 from its first mini sector and 36 from its second. The
      // third bound guards against a mini stream that ends inside a mini sector.
      const std::size_t n = std::min<std::size_t>({miniSectorSize_, size - storage.size(),
                                                   static_cast<std::size_t>(miniStream_.size() - at)});
      storage.insert(storage.end(), miniStream_.begin() + static_cast<std::ptrdiff_t>(at),
                     miniStream_.begin() + static_cast<std::ptrdiff_t>(at + n));
    }
    if (storage.size() < size) Fail(Sprintf("stream %s is cut short", name.c_str()));
    // The span returned here points into `storage`, so it is valid only while the caller leaves
    // that vector alone.
    return storage;
  }
  const std::uint64_t needed = (entry.size + sectorSize_ - 1) / sectorSize_;
  if (needed > sectorCount_) Fail(Sprintf("stream %s is larger than the file", name.c_str()));
  const auto chain = Chain(entry.start, fat_, needed, "stream");
  if (chain.size() < needed) Fail(Sprintf("stream %s is cut short", name.c_str()));
  bool contiguous = true;
  for (std::size_t i = 1; i < chain.size() && contiguous; ++i) contiguous = chain[i] == chain[i - 1] + 1;
  // `chain[0]` exists because the size is not zero here, so at least one sector was needed and
  // found.
  const std::uint64_t offset = (std::uint64_t{chain[0]} + 1) * sectorSize_;
  // The end is checked too, since the last sector may be cut off by the end of the file. Such a
  // stream goes on to the copy below and fails there.
  if (contiguous && offset + size <= file_.size()) return file_.subspan(static_cast<std::size_t>(offset), size);
  storage.reserve(size);
  for (std::uint32_t s : chain) {
    const auto bytes = Sector(s);
    // For 5000 bytes, nine sectors of 512 give 4608 and the tenth gives the remaining 392.
    const std::size_t n = std::min(bytes.size(), size - storage.size());
    storage.insert(storage.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
  }
  if (storage.size() < size) Fail(Sprintf("stream %s is cut short", name.c_str()));
  return storage;
}

std::vector<std::uint32_t> CompoundFile::ChainHeads() const {
  // The table is made of whole sectors and usually describes more sectors than the file has; the
  // surplus is ignored.
  const std::size_t n = std::min<std::size_t>(fat_.size(), static_cast<std::size_t>(sectorCount_));
  std::vector<bool> marked(n, false);
  for (std::size_t s = 0; s < n; ++s) {
    const std::uint32_t v = fat_[s];
    if (v == kFreeSector || v == kFatSector) marked[s] = true;
    // The comparison also leaves out the end marker. For the table {1, kEndOfChain, kFreeSector,
    // kEndOfChain}, sector 0 marks 1 and sector 2 marks itself, so the heads are 0 and 3. A closed
    // loop has no head.
    if (v < n) marked[v] = true;
  }
  std::vector<std::uint32_t> heads;
  for (std::size_t s = 0; s < n; ++s)
    if (!marked[s]) heads.push_back(static_cast<std::uint32_t>(s));
  return heads;
}

std::vector<std::uint8_t> CompoundFile::ChainBytes(std::uint32_t first, std::size_t maxBytes) const {
  // The length limit ends a chain that loops; what was gathered before a chain breaks is
  // kept.
  std::vector<std::uint8_t> bytes;
  // The conditions keep `s` inside both the table and the file, so Sector cannot throw here; the
  // end marker fails the first of them.
  for (std::uint32_t s = first; s < fat_.size() && s < sectorCount_ && bytes.size() < maxBytes; s = fat_[s]) {
    const auto sector = Sector(s);
    bytes.insert(bytes.end(), sector.begin(), sector.end());
  }
  return bytes;
}

}  // namespace tolvar::converter::excel

// Reading an OLE2 compound file: header, allocation tables (with the DIFAT chain), the
// whole directory, the mini stream, and the streams themselves. Every sector number and
// chain is checked against the file before it is followed.
#include "converter/core/text_format.h"
#include "converter/formats/excel/biff_bytes.h"
#include "converter/formats/excel/ole2.h"
#include "platform/conventions/ascii_case.h"

#include <algorithm>
#include <cstring>

namespace tolvar::converter::excel {
namespace {

constexpr std::uint8_t kSignature[6] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1};
constexpr std::size_t kHeaderFatSlots = 109;

[[noreturn]] void Fail(const std::string& message) { throw CompoundFileError(message); }

}  // namespace

std::string DirectoryEntry::Utf8Name() const { return Utf16ToUtf8(name); }

bool DirectoryEntry::NameIs(std::string_view ascii) const {
  if (name.size() != ascii.size()) return false;
  for (std::size_t i = 0; i < ascii.size(); ++i) {
    if (name[i] > 0x7F) return false;
    if (conv::AsciiUpper(static_cast<char>(name[i])) != conv::AsciiUpper(ascii[i])) return false;
  }
  return true;
}

CompoundFile::CompoundFile(std::span<const std::uint8_t> file) : file_(file) {
  if (file.size() < 512) Fail(Sprintf("the file is shorter than a compound file header (%zu bytes)", file.size()));
  if (std::memcmp(file.data(), kSignature, sizeof kSignature) != 0) Fail("the compound file signature is missing");
  const unsigned sectorShift = ReadU16(file.data() + 30);
  const unsigned miniShift = ReadU16(file.data() + 32);
  if (sectorShift < 7 || sectorShift > 16) Fail(Sprintf("sector shift %u is not allowed", sectorShift));
  if (miniShift < 2 || miniShift >= sectorShift) Fail(Sprintf("mini sector shift %u is not allowed", miniShift));
  sectorSize_ = 1u << sectorShift;
  miniSectorSize_ = 1u << miniShift;
  cutoff_ = ReadU32(file.data() + 56);
  sectorCount_ = file.size() > sectorSize_ ? (file.size() - sectorSize_ + sectorSize_ - 1) / sectorSize_ : 0;
  const std::uint32_t fatCount = ReadU32(file.data() + 44);
  if (fatCount == 0) Fail("the compound file has no allocation table");
  if (fatCount > sectorCount_)
    Fail(Sprintf("the allocation table of %u sectors is larger than the file (%llu sectors)", fatCount,
                 static_cast<unsigned long long>(sectorCount_)));

  // The sector numbers of the allocation table: 109 in the header, the rest in the DIFAT chain.
  std::vector<std::uint32_t> fatSectors;
  for (std::size_t i = 0; i < kHeaderFatSlots && fatSectors.size() < fatCount; ++i) {
    const std::uint32_t s = ReadU32(file.data() + 76 + 4 * i);
    if (s == kFreeSector) break;
    fatSectors.push_back(s);
  }
  if (fatCount > kHeaderFatSlots && fatSectors.size() == kHeaderFatSlots) {
    std::vector<bool> seen(static_cast<std::size_t>(sectorCount_), false);
    const std::size_t perSector = sectorSize_ / 4 - 1;
    std::uint32_t difat = ReadU32(file.data() + 68);
    while (fatSectors.size() < fatCount && difat != kEndOfChain && difat != kFreeSector) {
      if (difat >= sectorCount_) Fail(Sprintf("DIFAT sector %u lies beyond the end of the file", difat));
      if (seen[difat]) Fail(Sprintf("the DIFAT chain loops at sector %u", difat));
      seen[difat] = true;
      const auto bytes = Sector(difat);
      if (bytes.size() < sectorSize_) Fail(Sprintf("DIFAT sector %u is cut short", difat));
      bool ended = false;
      for (std::size_t i = 0; i < perSector && fatSectors.size() < fatCount; ++i) {
        const std::uint32_t s = ReadU32(bytes.data() + 4 * i);
        if (s == kFreeSector) {
          ended = true;
          break;
        }
        fatSectors.push_back(s);
      }
      if (ended) break;
      difat = ReadU32(bytes.data() + 4 * perSector);
    }
  }
  if (fatSectors.empty()) Fail("the compound file has no allocation table");

  fat_.reserve(fatSectors.size() * (sectorSize_ / 4));
  for (std::uint32_t s : fatSectors) {
    if (s >= sectorCount_) Fail(Sprintf("allocation table sector %u lies beyond the end of the file", s));
    const auto bytes = Sector(s);
    for (std::size_t i = 0; i < sectorSize_ / 4; ++i)
      fat_.push_back(4 * i + 4 <= bytes.size() ? ReadU32(bytes.data() + 4 * i) : kFreeSector);
  }

  // The whole directory chain.
  const std::vector<std::uint32_t> directory = Chain(ReadU32(file.data() + 48), fat_, sectorCount_, "directory");
  if (directory.empty()) Fail("the compound file has no directory");
  for (std::uint32_t s : directory) {
    const auto bytes = Sector(s);
    for (std::size_t at = 0; at + 128 <= bytes.size(); at += 128) {
      const std::uint8_t* e = bytes.data() + at;
      DirectoryEntry entry;
      const std::uint16_t nameBytes = ReadU16(e + 64);
      const std::size_t units = nameBytes >= 2 ? std::min<std::size_t>(nameBytes / 2 - 1, 31) : 0;
      for (std::size_t i = 0; i < units; ++i) entry.name.push_back(static_cast<char16_t>(ReadU16(e + 2 * i)));
      entry.type = static_cast<EntryType>(e[66]);
      entry.colour = e[67];
      entry.left = ReadU32(e + 68);
      entry.right = ReadU32(e + 72);
      entry.child = ReadU32(e + 76);
      std::memcpy(entry.classId.data(), e + 80, 16);
      entry.stateBits = ReadU32(e + 96);
      std::memcpy(entry.times.data(), e + 100, 16);
      entry.start = ReadU32(e + 116);
      // Version 3 files keep only the low 32 bits of the size.
      entry.size = sectorShift == 9 ? ReadU32(e + 120) : ReadU32(e + 120) | std::uint64_t{ReadU32(e + 124)} << 32;
      entries_.push_back(std::move(entry));
    }
  }
  if (entries_.empty()) Fail("the compound file directory is empty");
  const DirectoryEntry& root = entries_[0];
  if (root.type != EntryType::Root && root.Utf8Name() != "Root Entry" && root.Utf8Name() != "R")
    Fail("the first directory entry is not the root entry");

  // The mini stream and its table; a broken one only matters to the small streams.
  const std::uint32_t firstMiniFat = ReadU32(file.data() + 60);
  if (firstMiniFat != kEndOfChain && firstMiniFat != kFreeSector && root.size > 0) {
    try {
      for (std::uint32_t s : Chain(firstMiniFat, fat_, sectorCount_, "mini allocation table")) {
        const auto bytes = Sector(s);
        for (std::size_t i = 0; i < sectorSize_ / 4; ++i)
          miniFat_.push_back(4 * i + 4 <= bytes.size() ? ReadU32(bytes.data() + 4 * i) : kFreeSector);
      }
      const std::uint64_t needed = (root.size + sectorSize_ - 1) / sectorSize_;
      if (needed > sectorCount_) Fail("the mini stream is larger than the file");
      const auto chain = Chain(root.start, fat_, needed, "mini stream");
      miniStream_.reserve(chain.size() * sectorSize_);
      for (std::uint32_t s : chain) {
        const auto bytes = Sector(s);
        miniStream_.insert(miniStream_.end(), bytes.begin(), bytes.end());
      }
      miniStream_.resize(std::min<std::uint64_t>(miniStream_.size(), root.size));
    } catch (const CompoundFileError&) {
      miniFat_.clear();
      miniStream_.clear();
    }
  }
}

const DirectoryEntry* CompoundFile::FindStream(std::string_view name) const {
  for (const DirectoryEntry& e : entries_)
    if (e.type == EntryType::Stream && e.NameIs(name)) return &e;
  return nullptr;
}

std::span<const std::uint8_t> CompoundFile::Sector(std::uint32_t n) const {
  const std::uint64_t offset = (std::uint64_t{n} + 1) * sectorSize_;
  if (n >= sectorCount_ || offset >= file_.size()) Fail(Sprintf("sector %u lies beyond the end of the file", n));
  return file_.subspan(static_cast<std::size_t>(offset),
                       static_cast<std::size_t>(std::min<std::uint64_t>(sectorSize_, file_.size() - offset)));
}

std::vector<std::uint32_t> CompoundFile::Chain(std::uint32_t first, const std::vector<std::uint32_t>& table,
                                               std::uint64_t limit, const char* what) const {
  std::vector<std::uint32_t> chain;
  std::vector<bool> seen(table.size(), false);
  for (std::uint32_t s = first; s != kEndOfChain && chain.size() < limit; s = table[s]) {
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
  if (entry.size > maxSize)
    Fail(Sprintf("stream %s is too large (%llu bytes)", name.c_str(), static_cast<unsigned long long>(entry.size)));
  if (entry.size == 0) return {};
  const auto size = static_cast<std::size_t>(entry.size);
  storage.clear();
  if (entry.size < cutoff_) {
    if (miniStream_.empty()) Fail(Sprintf("stream %s lies in a missing or damaged mini stream", name.c_str()));
    const std::uint64_t needed = (entry.size + miniSectorSize_ - 1) / miniSectorSize_;
    const auto chain = Chain(entry.start, miniFat_, needed, "mini stream");
    if (chain.size() < needed) Fail(Sprintf("stream %s is cut short", name.c_str()));
    storage.reserve(size);
    for (std::uint32_t m : chain) {
      const std::uint64_t at = std::uint64_t{m} * miniSectorSize_;
      if (at >= miniStream_.size()) Fail(Sprintf("mini sector %u of stream %s lies outside the mini stream", m, name.c_str()));
      const std::size_t n = std::min<std::size_t>({miniSectorSize_, size - storage.size(),
                                                   static_cast<std::size_t>(miniStream_.size() - at)});
      storage.insert(storage.end(), miniStream_.begin() + static_cast<std::ptrdiff_t>(at),
                     miniStream_.begin() + static_cast<std::ptrdiff_t>(at + n));
    }
    if (storage.size() < size) Fail(Sprintf("stream %s is cut short", name.c_str()));
    return storage;
  }
  const std::uint64_t needed = (entry.size + sectorSize_ - 1) / sectorSize_;
  if (needed > sectorCount_) Fail(Sprintf("stream %s is larger than the file", name.c_str()));
  const auto chain = Chain(entry.start, fat_, needed, "stream");
  if (chain.size() < needed) Fail(Sprintf("stream %s is cut short", name.c_str()));
  bool contiguous = true;
  for (std::size_t i = 1; i < chain.size() && contiguous; ++i) contiguous = chain[i] == chain[i - 1] + 1;
  const std::uint64_t offset = (std::uint64_t{chain[0]} + 1) * sectorSize_;
  if (contiguous && offset + size <= file_.size()) return file_.subspan(static_cast<std::size_t>(offset), size);
  storage.reserve(size);
  for (std::uint32_t s : chain) {
    const auto bytes = Sector(s);
    const std::size_t n = std::min(bytes.size(), size - storage.size());
    storage.insert(storage.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
  }
  if (storage.size() < size) Fail(Sprintf("stream %s is cut short", name.c_str()));
  return storage;
}

std::vector<std::uint32_t> CompoundFile::ChainHeads() const {
  const std::size_t n = std::min<std::size_t>(fat_.size(), static_cast<std::size_t>(sectorCount_));
  std::vector<bool> marked(n, false);
  for (std::size_t s = 0; s < n; ++s) {
    const std::uint32_t v = fat_[s];
    if (v == kFreeSector || v == kFatSector) marked[s] = true;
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
  for (std::uint32_t s = first; s < fat_.size() && s < sectorCount_ && bytes.size() < maxBytes; s = fat_[s]) {
    const auto sector = Sector(s);
    bytes.insert(bytes.end(), sector.begin(), sector.end());
  }
  return bytes;
}

}  // namespace tolvar::converter::excel

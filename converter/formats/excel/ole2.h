#pragma once
// The OLE2 compound file (Compound File Binary, versions 3 and 4): a small file system of
// named streams in fixed-size sectors. Excel 5/95 keeps its workbook in the stream "Book",
// Excel 97-2003 in "Workbook". The reader checks every sector number, chain and size
// against the file; the writer lays out a whole new file from a list of entries.

#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tolvar::converter::excel {

// A compound file that cannot be read; `what()` says which rule it breaks and where.
class CompoundFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr std::uint32_t kFreeSector = 0xFFFFFFFF;
inline constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
inline constexpr std::uint32_t kFatSector = 0xFFFFFFFD;
inline constexpr std::uint32_t kDifatSector = 0xFFFFFFFC;
inline constexpr std::uint32_t kNoEntry = 0xFFFFFFFF;
inline constexpr std::uint32_t kMiniStreamCutoff = 4096;

enum class EntryType : std::uint8_t { Unused = 0, Storage = 1, Stream = 2, Root = 5 };

// One directory entry, with everything the writer needs to reproduce it.
struct DirectoryEntry {
  std::u16string name;  // up to 31 UTF-16 units
  EntryType type = EntryType::Unused;
  std::uint8_t colour = 1;  // 0 red, 1 black
  std::uint32_t left = kNoEntry, right = kNoEntry, child = kNoEntry;
  std::array<std::uint8_t, 16> classId{};
  std::uint32_t stateBits = 0;
  std::array<std::uint8_t, 16> times{};  // creation and modification times
  std::uint32_t start = kEndOfChain;
  std::uint64_t size = 0;

  std::string Utf8Name() const;
  bool NameIs(std::string_view ascii) const;  // without regard to ASCII letter case
};

class CompoundFile {
 public:
  // Reads the header, the allocation tables and the whole directory; throws
  // CompoundFileError. The bytes must outlive the object.
  explicit CompoundFile(std::span<const std::uint8_t> file);

  const std::vector<DirectoryEntry>& entries() const { return entries_; }
  // The first stream entry of that name (ASCII letter case ignored), or nullptr.
  const DirectoryEntry* FindStream(std::string_view name) const;

  // The bytes of a stream: a view into the file when its sectors lie one after the other,
  // else a copy in `storage`. Throws when the stream is larger than `maxSize` or its chain
  // is broken or runs past the file.
  std::span<const std::uint8_t> ReadStream(const DirectoryEntry& entry, std::vector<std::uint8_t>& storage,
                                           std::uint64_t maxSize) const;

  // The sectors that no other sector points to and that are not free or table sectors,
  // in ascending order, and the bytes of the chain from one of them (whole sectors, at
  // most `maxBytes`).
  std::vector<std::uint32_t> ChainHeads() const;
  std::vector<std::uint8_t> ChainBytes(std::uint32_t first, std::size_t maxBytes) const;

  std::uint32_t sectorSize() const { return sectorSize_; }

 private:
  std::vector<std::uint32_t> Chain(std::uint32_t first, const std::vector<std::uint32_t>& table,
                                   std::uint64_t limit, const char* what) const;
  // The allocation table sectors named in the DIFAT chain from `first`, up to `fatCount` in all.
  void ReadDifat(std::uint32_t first, std::uint32_t fatCount, std::vector<std::uint32_t>& fatSectors) const;
  void ReadMiniStream(std::uint32_t firstMiniFat);
  std::span<const std::uint8_t> Sector(std::uint32_t n) const;

  std::span<const std::uint8_t> file_;
  std::uint32_t sectorSize_ = 512, miniSectorSize_ = 64, cutoff_ = kMiniStreamCutoff;
  std::uint64_t sectorCount_ = 0;  // sectors that begin inside the file
  std::vector<std::uint32_t> fat_, miniFat_;
  std::vector<DirectoryEntry> entries_;
  std::vector<std::uint8_t> miniStream_;
};

// A stream or storage to write; entries refer to each other by their index in the list,
// whose first entry is the root.
struct WriteEntry {
  DirectoryEntry entry;  // start and size are filled in by the writer
  std::vector<std::uint8_t> data;
};

// Lays out a version 3 compound file (512-byte sectors, 64-byte mini sectors): streams
// shorter than 4096 bytes go into the mini stream, the others into whole sectors; DIFAT
// sectors are added when the allocation table needs more than 109 sectors.
std::vector<std::uint8_t> WriteCompoundFile(std::vector<WriteEntry> entries);

}  // namespace tolvar::converter::excel

#pragma once
// Reading and writing the worksheet file (.wor).

#include "frontend/worksheet/file/worksheet.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace tolvar::worksheet {

inline constexpr const char* kNotAWorksheet = "This is not a valid worksheet";
// Warning for a stored matrix that runs past the end of the file; the rest still loads.
inline constexpr const char* kCorruptMatrixWarning =
    "SSP pointer seems to be corrupt\r\nWhen the worksheet is open, type REM V1 and then save it.";

// A file that cannot be read or written; what() is the message for the user.
class WorksheetFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ReadResult {
  Worksheet worksheet;
  std::vector<std::string> warnings;  // e.g. a stored matrix that runs past the end of the file
};

// Parses the header and attribute area once, then decodes elements on demand, so a window
// can re-read one changed column without decoding the rest. Every offset, count and length
// is checked against the size of `bytes` when the reader is made; a violation throws
// WorksheetFileError(kNotAWorksheet). `bytes` must outlive the reader. The Read functions
// throw std::out_of_range for an element number outside 1..count.
class WorksheetFileReader {
 public:
  explicit WorksheetFileReader(std::span<const std::uint8_t> bytes);

  const Worksheet& Structure() const;  // title, header, codes, table, names, attributes; no values
  std::string ReadString(std::int32_t number) const;
  LabelColumn ReadLabelColumn(std::int32_t number) const;
  std::optional<double> ReadConstant(std::int32_t number) const;
  Column ReadColumn(std::int32_t number) const;
  Matrix ReadMatrix(std::vector<std::string>* warnings = nullptr) const;
  ReadResult ReadAll() const;

 private:
  std::span<const std::uint8_t> bytes_;
  Worksheet structure_;
  std::vector<std::int32_t> columnLengths_;
  std::vector<std::int32_t> stringLengths_;  // stored length of each string; 0 = empty
  std::vector<std::int32_t> labelsInUse_;
  std::vector<bool> constantHolds_;
  bool matrixFits_ = false;                  // a stored matrix lies wholly inside the file
};

ReadResult ReadWorksheet(std::span<const std::uint8_t> bytes);
// Also throws WorksheetFileError, naming the file, when it cannot be opened or read.
ReadResult LoadWorksheetFile(const std::filesystem::path& path);

// The front end's layout. Throws WorksheetFileError when an element cannot be stored
// (a text outside Windows-1252, a name that no longer fits the name blocks, a count above 223).
// The element counts are the sizes of the vectors; the lengths A(S,1), A(L,1), A(X,1), the V
// entries and the header integers come from the worksheet, except C7, C8 and C11, which are
// set here. A value that is NaN is stored as missing-value code 1.
std::vector<std::uint8_t> WriteWorksheet(const Worksheet& worksheet);

// Writes over `path` by conv::WriteFileAtomically (the file keeps its mode, owner and links); on
// failure the old file is left as it was.
void SaveWorksheetFile(const Worksheet& worksheet, const std::filesystem::path& path);

}  // namespace tolvar::worksheet

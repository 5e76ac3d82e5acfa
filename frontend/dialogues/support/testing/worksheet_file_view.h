#pragma once
// A WorksheetView over a worksheet file read with the worksheet file library, for tests of the
// dialogue support library and of dialogues: the worksheet is a real file, written by the
// foundation's writer (or by the stand-in server), read back the way the worksheet window reads
// it. Attribute texts other than the matrix's record of columns are not kept and read "".

#include <filesystem>
#include <string>

#include "frontend/dialogues/support/model/outside_names.h"
#include "frontend/worksheet/file/worksheet.h"

namespace tolvar::dialogues::testing {

class WorksheetFileView final : public WorksheetView {
 public:
  WorksheetFileView() = default;

  // Reads the file and makes it the current worksheet; throws worksheet::WorksheetFileError.
  void Open(const std::filesystem::path& path);
  // Reads the current worksheet's file again (after the server changed it).
  void Reload();
  // No worksheet is current.
  void Close();
  void SetCurrentColumn(std::int32_t column) { currentColumn_ = column; }
  const worksheet::Worksheet& Data() const { return ws_; }

  std::string CurrentWorksheetPath() const override { return path_; }
  std::int32_t GetAValue(int dataType, int index) const override;
  std::int32_t GetCValue(int index) const override;
  std::string GetXValue(int dataType, int index) const override;
  std::string GetTitle() const override { return ws_.title; }
  double GetMissingValue(int index) const override;
  std::int32_t GetElementLength(int dataType, std::int32_t elementNo) const override;
  std::string GetElementType(int dataType, std::int32_t elementNo) const override;
  std::int32_t GetElementLock(int dataType, std::int32_t elementNo) const override;
  std::int32_t GetElementDf(int dataType, std::int32_t elementNo) const override;
  std::string GetElementPointers(int dataType, std::int32_t elementNo) const override;
  std::int32_t GetElementLabel(int dataType, std::int32_t elementNo) const override;
  WorksheetValue GetDataValue(int dataType, std::int32_t elementNo, std::int32_t itemNo) const override;
  std::string GetLabelValues(std::int32_t elementNo) const override;
  std::string GetFactorValues(std::int32_t elementNo) const override;
  std::int32_t GetNoOfFactorLevels(std::int32_t elementNo) const override;
  std::string GetColumnName(std::int32_t elementNo) const override;
  std::int32_t GetColumnNoFromName(std::string_view name) const override;
  std::int32_t GetCurrentColumnNo() const override { return path_.empty() ? 0 : currentColumn_; }

 private:
  bool Exists(int dataType, std::int32_t elementNo) const;
  const worksheet::Column* ColumnAt(std::int32_t elementNo) const;

  std::string path_;
  worksheet::Worksheet ws_;
  std::int32_t currentColumn_ = 0;
};

}  // namespace tolvar::dialogues::testing

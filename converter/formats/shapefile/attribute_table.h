#pragma once
// The attribute table of a shapefile: the dBase III table beside the main file, read by a
// reader of its own (not the general dBase reader). Record i holds the attributes of the
// main file's record i, null shapes included; its fields become the data set's attribute
// columns, each value repeated on every row of its shape.

#include "converter/core/cell_text.h"
#include "converter/core/early_messages.h"
#include "converter/core/format_registry.h"
#include "converter/core/number_text.h"
#include "converter/core/file_window.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tolvar::converter {

class ConverterState;
class DataColumn;
class DataSet;

namespace shapefile {

// The day number of a date written as the digits YYYYMMDD, each part read as a decimal
// integer; missing unless the month is 1 to 12, the day 1 to 31 and the year at most 9000.
double DateFromDigits(std::string_view text, std::int16_t dateBase, double missing);

class AttributeTable {
 public:
  // Reads the header and the field descriptors; messages of dropped fields are said, a
  // table that cannot be used is an error. The records are read from `source` (which must
  // outlive the table) as they are filled.
  // A table that ends before the records its header gives keeps its whole records (the
  // others' rows stay missing) and says so.
  static std::variant<AttributeTable, ReadError> Read(EarlyMessages& say, const ByteSource& source);
  // The number of records the table's header gives.
  std::size_t promisedRecords() const { return promisedRecords_; }

  // Makes one column for each kept field (until the column limit).
  void MakeColumns(DataSet& dataSet);
  // Writes the attributes of record `record` into the rows first .. first + count - 1;
  // a deleted or absent record leaves them missing (or empty).
  void Fill(std::size_t record, std::int64_t first, std::int64_t count);
  // The filling is at record `record` and needs none before it.
  void Reached(std::size_t record);
  // After the filling: a line for each date column with values that were no dates.
  void WarnInvalidDates(ConverterState& state) const;
  // Says by column which texts were cut to the 90 characters a cell holds.
  void WarnTextsCut(ConverterState& state) const;

 private:
  struct Field {
    std::string name;
    char type = 'C';
    std::uint32_t offset = 0;  // in the record, after the deletion flag
    std::uint32_t length = 0;
    DataColumn* column = nullptr;
    DateFieldValues dates;
    TextCuts cuts;
  };
  // The record `record`; empty when it is deleted or not in the file.
  std::span<const std::uint8_t> Record(std::size_t record) const;

  std::vector<Field> fields_;
  const ByteSource* source_ = nullptr;
  FileWindow window_;
  std::size_t recordsAt_ = 0, recordLength_ = 0, records_ = 0;  // records_: those the file holds
  std::size_t promisedRecords_ = 0;
  double missing_ = 0;
};

}  // namespace shapefile
}  // namespace tolvar::converter

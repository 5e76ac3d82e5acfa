// Writing the data set as an S-PLUS text dump: one data frame named after the output file,
// its columns in ".Data", then the row names and the class. Numbers are written in the
// shortest text that reads back as the same double; every value is one line, so a line
// break inside a text is written as a blank, said per column.
#include "converter/core/cell_text.h"
#include "converter/core/state.h"
#include "converter/core/text_format.h"
#include "converter/formats/splus_text/splus_text_format.h"

#include <cmath>

namespace tolvar::converter {
namespace {

class DumpLines {
 public:
  explicit DumpLines(OutputSink& sink) : sink_(sink) {}
  // One line; line breaks inside a text would split the element, so they become blanks.
  void Line(std::string_view text) {
    for (char c : text) sink_.Put(c == '\n' || c == '\r' ? ' ' : c);
    sink_.Put('\n');
  }
  // A value of a column or a label: true when its line breaks became blanks.
  bool Text(std::string_view text) {
    if (!HasLineBreak(text)) {
      Line(text);
      return false;
    }
    Line(BreaksAsBlanks(text, false));
    return true;
  }
  void Count(long n) { Line(std::to_string(n)); }
  void Real(double v, const DataSet& ds) {
    Line(ds.IsMissing(v) || IsConverterMissing(v) ? std::string("N") : ShortestNumberText(v));
  }
  void Element(std::string_view name, std::string_view mode, long count) {
    Line(name);
    Line(mode);
    Count(count);
  }

 private:
  OutputSink& sink_;
};

std::string ObjectName(const std::filesystem::path& path) {
  std::string name = path.filename().string();
  const std::size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.resize(dot);
  return std::string(Utf8Prefix(name, kMaxTextLength));
}

// True when line breaks in its labels became blanks.
bool WriteFactor(DumpLines& out, const DataColumn& column, const DataSet& ds) {
  const long n = ds.rowCount;
  out.Element(column.name, "structure", 3);
  out.Element(".Data", "integer", n);
  for (long i = 0; i < n; ++i) {
    const double code = column.numbers[static_cast<std::size_t>(i)];
    // A code outside the levels has no label to read back: it is missing.
    if (ds.IsMissing(code) || code < 1 || code > column.levelCount) out.Line("N");
    else out.Count(static_cast<long>(code));
  }
  out.Element(".Label", "character", column.levelCount);
  bool blanked = false;
  for (std::int32_t level = 1; level <= column.levelCount; ++level) {
    const auto k = static_cast<std::size_t>(level - 1);
    if (column.levelKind == LevelKind::TextLabels && k < column.labels.size()) blanked |= out.Text(column.labels[k]);
    else if (column.levelKind == LevelKind::LevelValues && k < column.levelValues.size()) out.Real(column.levelValues[k], ds);
    else out.Count(level);
  }
  out.Element("class", "character", 1);
  out.Line("factor");
  return blanked;
}

}  // namespace

bool WriteSplusDump(ConverterState& state, DataSet& ds, const OutputTarget& target, OutputSink& sink) {
  if (ds.structureKind == StructureKind::SymmetricMatrix) {
    state.Print("Error: In Writing SPlus File - can not export symmetric matrix to Splus data transport file!");
    return false;
  }
  if (ds.rowCount <= 0 || ds.ColumnCount() <= 0) return false;
  // The row names come from the first row-label column; the columns written are the others.
  const DataColumn* labels = nullptr;
  std::vector<const DataColumn*> written;
  for (std::int32_t p = 1; p <= ds.ColumnCount(); ++p) {
    const DataColumn* column = ds.ColumnAt(p);
    if (IsRowLabelKind(column->kind)) {
      if (labels == nullptr) labels = column;
    } else if (column->kind != ColumnKind::Row) {
      written.push_back(column);
    }
  }
  // A dump without columns is no data frame that can be read back.
  if (written.empty()) return false;
  const long n = ds.rowCount;
  DumpLines out(sink);
  out.Line(ObjectName(target.path));
  out.Line("structure");
  out.Count(3);
  out.Element(".Data", "list", static_cast<long>(written.size()));
  std::vector<const DataColumn*> blanked;
  for (const DataColumn* column : written) {
    if (column->IsFactor()) {
      if (WriteFactor(out, *column, ds)) blanked.push_back(column);
    } else if (column->kind == ColumnKind::Text) {
      out.Element(column->name, "character", n);
      bool any = false;
      for (long i = 0; i < n; ++i) any |= out.Text(column->texts[static_cast<std::size_t>(i)]);
      if (any) blanked.push_back(column);
    } else {
      out.Element(column->name, "numeric", n);
      for (long i = 0; i < n; ++i) out.Real(column->numbers[static_cast<std::size_t>(i)], ds);
    }
  }
  out.Element("row.names", "character", n);
  bool blankedLabels = false;
  for (long i = 0; i < n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (labels == nullptr) out.Count(i + 1);
    else if (labels->kind == ColumnKind::TextRowLabels) blankedLabels |= out.Text(labels->texts[k]);
    else out.Real(labels->numbers[k], ds);
  }
  if (blankedLabels) blanked.push_back(labels);
  out.Element("class", "character", 1);
  out.Line("data.frame");
  for (const DataColumn* column : blanked) WarnOfBlankedLineBreaks(state, column->name);
  return sink.ok();
}

}  // namespace tolvar::converter

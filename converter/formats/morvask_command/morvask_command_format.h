#pragma once
// The other package's command file (".mvc"): statements that declare every structure of
// the data set and read its values as in-line data, which that package runs with INPUT.
// Output options /q (READ prints), /b (ends with ENDBREAK), /* (no closing RETURN) and
// the input option /p= (a pointer over the columns) are the core's.

#include "converter/core/format_registry.h"
#include "converter/core/state.h"

#include <string>
#include <string_view>

namespace tolvar::converter {

FormatFamily MorvaskCommandFamily();

bool WriteMorvaskCommandFile(ConverterState& state, DataSet& dataSet, const OutputTarget& target, OutputSink& sink);

namespace mvc {

inline constexpr std::size_t kLineWidth = 78;

// What quoting changed in the texts of one column, said in one warning each.
struct QuotedTextChanges {
  bool lineBreaks = false;     // made blanks
  std::string firstReplaced;   // the first character written as "?": "U+0085", or "byte 0x81" of invalid UTF-8
  void Warn(ConverterState& state, std::string_view column) const;
};

// A text between apostrophes: at most `limit` characters, control characters made blanks,
// apostrophes, double quotes, backslashes and back-quotes doubled. The file is UTF-8: the
// controls U+0080 to U+009F and the bytes of invalid UTF-8 are written as "?". `changes`,
// when given, records what was changed.
std::string QuoteMorvaskText(std::string_view text, std::size_t limit, QuotedTextChanges* changes = nullptr);

// A name from a foreign file as an identifier of the other package: quotes and control
// characters dropped, then made valid, so that no name can end a statement early.
void MakeCommandIdentifier(std::string& name, ConverterState& state);

// "*" for a missing value, "9.99999E+307" above the largest value, else the shortest text
// that reads back as the same double; `date` turns a spreadsheet day number into the day
// count first.
std::string FormatMorvaskNumber(double value, double missing, bool date);

}  // namespace mvc
}  // namespace tolvar::converter

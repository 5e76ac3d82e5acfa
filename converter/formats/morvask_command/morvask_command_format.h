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

// A text between apostrophes: at most `limit` characters, control characters made blanks,
// apostrophes, double quotes, backslashes and back-quotes doubled.
std::string QuoteMorvaskText(std::string_view text, std::size_t limit);

// A name from a foreign file as an identifier of the other package: quotes and control
// characters dropped, then made valid, so that no name can end a statement early.
void MakeCommandIdentifier(std::string& name, ConverterState& state);

// "*" for a missing value, the largest value, else "%.12e" above 1e9 in magnitude and
// "%.12g" below; `date` turns a spreadsheet day number into the day count first.
std::string FormatMorvaskNumber(double value, double missing, bool date);

}  // namespace mvc
}  // namespace tolvar::converter

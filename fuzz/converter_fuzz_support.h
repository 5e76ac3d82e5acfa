#pragma once
// Shared by the converter's fuzz targets: the warnings file, the shape of a data set, and the
// check that a reader's stream function, run as the driver runs it, gives its whole read.

#include "converter/core/dataset.h"
#include "converter/core/errors.h"
#include "converter/core/row_stream.h"
#include "converter/core/state.h"

#include <unistd.h>

#include <bit>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace tolvar::converter::fuzz {

// The warnings file of texts read as numbers, in a private folder removed at exit.
inline const std::filesystem::path& WarningsPath() {
  static const std::filesystem::path path = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "converter-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    static const std::filesystem::path folder = pattern;
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(folder, ignored);
    });
    return folder / "TxtToNum.ERR";
  }();
  return path;
}

// Aborts unless every column holds one value per row (a column of a symmetric matrix the rows
// from its own position down).
inline void CheckShape(const DataSet& ds) {
  if (ds.rowCount <= 0) std::abort();
  for (const auto& column : ds.columns) {
    const std::size_t count = IsTextKind(column->kind) ? column->texts.size() : column->numbers.size();
    const std::int64_t above =
        column->kind == ColumnKind::SymmetricColumn ? column->position - ds.labelColumnCount : 0;
    if (above < 0 || static_cast<std::int64_t>(count) != ds.rowCount - above) std::abort();
  }
}

// A data set's columns as a writer sees them and their values, one after the other, numbers as
// bit patterns.
struct GatheredColumn {
  std::string name, description;
  ColumnKind kind = ColumnKind::Variate;
  DisplayFormat displayFormat = DisplayFormat::SignificantDigits;
  std::int32_t decimals = 0, dateLayout = 0;
  std::int16_t dateBase = 0;
  LevelKind levelKind = LevelKind::CodesOnly;
  std::int32_t levelCount = 0;
  std::vector<std::uint64_t> levelValues;
  std::vector<std::string> labels;
  std::vector<std::string> values;
  bool operator==(const GatheredColumn&) const = default;
};

struct GatheredRows {
  StructureKind structure = StructureKind::Columns;
  std::int32_t labelColumnCount = 0;
  std::vector<GatheredColumn> columns;
  std::int64_t rows = 0;
  bool operator==(const GatheredRows&) const = default;

  void Describe(const DataSet& dataSet) {
    structure = dataSet.structureKind;
    labelColumnCount = dataSet.labelColumnCount;
    for (const auto& c : dataSet.columns) {
      GatheredColumn& column = columns.emplace_back();
      column.name = c->name;
      column.description = c->description;
      column.kind = c->kind;
      column.displayFormat = c->displayFormat;
      column.decimals = c->decimals;
      column.dateLayout = c->dateLayout;
      column.dateBase = c->dateBase;
      // A factor's levels are made with its column; a text column's longest text is known
      // only after the rows.
      if (!c->IsFactor()) continue;
      column.levelKind = c->levelKind;
      column.levelCount = c->levelCount;
      for (const double v : c->levelValues) column.levelValues.push_back(std::bit_cast<std::uint64_t>(v));
      column.labels = c->labels;
    }
  }

  // The data set's rows after those gathered so far.
  void Append(const DataSet& dataSet) {
    const auto count = static_cast<std::size_t>(std::max(dataSet.rowCount, 0));
    for (std::size_t k = 0; k < columns.size() && k < dataSet.columns.size(); ++k) {
      const DataColumn& column = *dataSet.columns[k];
      for (std::size_t i = 0; i < count; ++i) {
        if (IsTextKind(column.kind))
          columns[k].values.emplace_back(i < column.texts.size() ? std::string(column.texts[i]) : "<none>");
        else
          columns[k].values.push_back(
              i < column.numbers.size() ? std::to_string(std::bit_cast<std::uint64_t>(column.numbers[i])) : "<none>");
      }
    }
    rows += dataSet.rowCount;
  }

  static GatheredRows Whole(const DataSet* dataSet) {
    GatheredRows all;
    if (dataSet == nullptr) return all;
    all.Describe(*dataSet);
    all.Append(*dataSet);
    return all;
  }
};

// Says on stderr where two gatherings first differ (for the report of a finding) and aborts.
inline void RowsDiffer(const GatheredRows& got, const GatheredRows& expected) {
  auto say = [](const std::string& what) {
    std::fprintf(stderr, "blocks differ from the whole read: %s\n", what.c_str());
    std::abort();
  };
  if (got.structure != expected.structure) say("structure");
  if (got.labelColumnCount != expected.labelColumnCount) say("label column count");
  if (got.rows != expected.rows)
    say("rows " + std::to_string(got.rows) + " against " + std::to_string(expected.rows));
  if (got.columns.size() != expected.columns.size())
    say("columns " + std::to_string(got.columns.size()) + " against " + std::to_string(expected.columns.size()));
  for (std::size_t k = 0; k < got.columns.size(); ++k) {
    const GatheredColumn &a = got.columns[k], &b = expected.columns[k];
    const std::string at = "column " + std::to_string(k) + " (" + b.name + "): ";
    if (a.name != b.name) say(at + "name " + a.name);
    if (a.kind != b.kind) say(at + "kind " + std::to_string(static_cast<int>(a.kind)) + " against " + std::to_string(static_cast<int>(b.kind)));
    if (a.displayFormat != b.displayFormat || a.decimals != b.decimals || a.dateLayout != b.dateLayout ||
        a.dateBase != b.dateBase)
      say(at + "format");
    if (a.description != b.description) say(at + "description");
    if (a.levelKind != b.levelKind || a.levelCount != b.levelCount || a.levelValues != b.levelValues ||
        a.labels != b.labels)
      say(at + "levels or labels");
    for (std::size_t i = 0; i < a.values.size() && i < b.values.size(); ++i)
      if (a.values[i] != b.values[i]) say(at + "row " + std::to_string(i + 1) + " " + a.values[i] + " against " + b.values[i]);
  }
  say("nothing shown");
}

// Gathers the blocks a stream function hands on, and aborts where it breaks its contract (a
// block that is empty, larger than asked for or of other columns; a call after the sink said
// no more). Mutes the state at `Begin` when told, as the driver does for a survey, and says
// no more rows after `stopAfter` blocks.
class GatheringSink : public RowSink {
 public:
  GatheringSink(ConverterState& state, bool muteAtBegin, std::int64_t stopAfter)
      : state_(state), muteAtBegin_(muteAtBegin), stopAfter_(stopAfter) {}

  bool Begin(DataSet& dataSet) override {
    if (begun) std::abort();
    begun = true;
    if (muteAtBegin_) state_.Mute(true);
    rows.Describe(dataSet);
    return true;
  }

  bool Rows(DataSet& block) override {
    if (!begun || stopped) std::abort();
    if (block.rowCount <= 0 || block.rowCount > state_.blockRows) std::abort();
    if (block.columns.size() != rows.columns.size()) std::abort();
    CheckShape(block);
    rows.Append(block);
    stopped = ++blocks_ >= stopAfter_;
    return !stopped;
  }

  GatheredRows rows;
  bool begun = false, stopped = false;

 private:
  ConverterState& state_;
  bool muteAtBegin_;
  std::int64_t stopAfter_;
  std::int64_t blocks_ = 0;
};

// What a read gave: its error or none (or the abort it threw), and the messages and warnings
// file of the run so far.
struct ReadOutcome {
  bool failed = false, aborted = false;
  ExitCode code = ExitCode::ReadFailed;
  std::string message;
  std::int64_t offset = -1;
  std::string messages, warnings;
  bool operator==(const ReadOutcome&) const = default;
};

using StateRead = std::function<ReadResult(ConverterState&)>;

inline ReadOutcome RunRead(ConverterState& state, const StateRead& read) {
  ReadOutcome outcome;
  try {
    if (const ReadResult result = read(state)) {
      outcome.failed = true;
      outcome.code = result->code;
      outcome.message = result->message;
      outcome.offset = result->offset;
    }
  } catch (const ConversionAbort& abort) {
    outcome.aborted = true;
    outcome.code = abort.code();
    outcome.message = abort.what();
  }
  return outcome;
}

// The warnings file's text after the state's run; the file is removed for the next run.
inline std::string TakeWarnings(ConverterState& state) {
  state.warnings.Close();
  std::ifstream file(state.warnings.path(), std::ios::binary);
  std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  std::error_code ignored;
  std::filesystem::remove(state.warnings.path(), ignored);
  return text;
}

using StreamInto = std::function<ReadResult(ConverterState&, RowSink&)>;

// Runs a stream function as the driver runs it, on a new state that `configure` sets as the
// whole read's was, in blocks of `blockRows` rows: a first run muted from `Begin` (stopping
// after its first block when `stopEarly`), then, when it began, a second run on the same
// state with the settings, names and data set restored. Aborts unless the second run (or a
// first run that read the whole way without `Begin`) gives what the whole read gave:
// `expected`, and when it succeeded the rows of `wholeData` (no data set: none), the gathered
// blocks compared row by row with them. A first run that read to the end must give the
// second's result and rows, one told to stop its columns and nothing at once.
inline void CheckStreamGivesWholeRead(const ReadOutcome& expected, const DataSet* wholeData,
                                      const std::function<void(ConverterState&)>& configure,
                                      const StreamInto& stream, std::int32_t blockRows, bool stopEarly) {
  std::ostringstream messages;
  ConverterState state(messages, WarningsPath());
  configure(state);
  state.blockRows = blockRows;
  const ConverterSettings settings = state.settings;
  const IdentifierCounters counters = state.identifierCounters;
  const bool succeeded = !expected.failed && !expected.aborted;

  GatheringSink first(state, true, stopEarly ? 1 : std::numeric_limits<std::int64_t>::max());
  ReadOutcome firstRun = RunRead(state, [&](ConverterState& s) { return stream(s, first); });
  if (firstRun.aborted && first.begun) {
    // The conversion ends here; what the muted rows would have said is the driver's to lose.
    if (!expected.aborted || firstRun.code != expected.code || firstRun.message != expected.message)
      std::abort();
    return;
  }
  firstRun.messages = messages.str();
  if (!first.begun) {
    // Read the whole way: the result is the whole read's.
    firstRun.warnings = TakeWarnings(state);
    if (!(firstRun == expected)) std::abort();
    const GatheredRows got = GatheredRows::Whole(state.current.get()), all = GatheredRows::Whole(wholeData);
    if (succeeded && !(got == all)) RowsDiffer(got, all);
    return;
  }
  if (first.stopped && (firstRun.failed || firstRun.aborted)) std::abort();
  if (!firstRun.messages.empty()) std::abort();  // said before Begin, or while muted

  state.Mute(false);
  state.settings = settings;
  state.identifierCounters = counters;
  state.current.reset();
  GatheringSink second(state, false, std::numeric_limits<std::int64_t>::max());
  ReadOutcome got = RunRead(state, [&](ConverterState& s) { return stream(s, second); });
  if (!second.begun) std::abort();  // the driver would say the file changed
  got.messages = messages.str();
  got.warnings = TakeWarnings(state);
  if (!(got == expected)) std::abort();
  if (first.stopped) {
    // The run after a survey finds the columns the survey saw.
    GatheredRows surveyed = first.rows, again = second.rows;
    surveyed.rows = again.rows = 0;
    for (GatheredColumn& column : surveyed.columns) column.values.clear();
    for (GatheredColumn& column : again.columns) column.values.clear();
    if (!(surveyed == again)) RowsDiffer(surveyed, again);
  } else {
    firstRun.messages = got.messages;
    firstRun.warnings = got.warnings;
    if (!(firstRun == got)) std::abort();
    if (!(first.rows == second.rows)) RowsDiffer(first.rows, second.rows);
  }
  if (const GatheredRows all = GatheredRows::Whole(wholeData); succeeded && !(second.rows == all))
    RowsDiffer(second.rows, all);
}

}  // namespace tolvar::converter::fuzz

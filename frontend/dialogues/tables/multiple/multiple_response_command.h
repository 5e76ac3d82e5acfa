#pragma once
// The Multiple-response tables dialogue ("Tabulating Multiple Responses") without its form:
// control values in, the engine's multiple-response specification out, and OK's part on a new
// engine. A change of the response column (cboRfactor) only renews the linking-column list; it
// pastes nothing into the other-factors box.

#include <cstdint>
#include <optional>
#include <string>

#include "frontend/dialogues/tables/common/table_request.h"
#include "frontend/tables/window/model/table_host.h"

namespace tolvar::dialogues::tables {

// The arguments of the engine's SetupMultiple and what OK sets after it.
struct MultipleRequest {
  std::string list;          // the response columns
  std::string factorList;    // the other factors
  std::int32_t multiType = 0;    // 0 dichotomies, 1 multiple columns, 2 separate table
  std::int32_t probType = 0;     // 0 counts, 1 percentages (-1 with totals), 2 of multiple responses
  std::int32_t hundredType = 0;
  std::string factorCol;
  std::int32_t uniqueValues = 0;
  std::string weights;
  std::string index = "1";
  std::string decimals;      // as typed; DecPlace is made from it
  std::int32_t linkCol = -1;
  std::string responsesWeights;
  bool dataColumnFactor = true;
  std::int32_t filterColumn = 0;
  bool margins = true;
  friend bool operator==(const MultipleRequest&, const MultipleRequest&) = default;
};

struct MultipleOutcome {
  MultipleRequest request;
  std::string refusal;
  bool Refused() const { return !refusal.empty(); }
};

// OK enabled: response columns (types 0, 1), or the response and linking columns (type 2).
bool MultipleResponseOkEnabled(const ControlValues& values);

// OK's request; "Filter column name not recognised" for a ticked filter that names no column.
// The level counted of dichotomies is the position of cboFactorValue's text among its items.
MultipleOutcome MultipleResponseOk(const ControlValues& values);
// The form's builder: OK's refusal, else no command (OK makes the table).
CommandOutcome MultipleResponseCommand(const CommandInputs& in);

// What the form shows: one level of dichotomies to count (cboFactorValue) or several
// (txtMultipleLevels); the label over the level or the linking column; what 100% stands for
// (hidden for counts, and for percentages of responses counted once each); the response
// table's weights (a separate table, weighted).
bool MultipleCountsOneLevel(const ControlValues& values);
bool MultipleCountsLevels(const ControlValues& values);
bool MultipleExtraShown(const ControlValues& values);
bool MultipleHundredShown(const ControlValues& values);
bool MultipleResponseWeightsShown(const ControlValues& values);

// The lists that follow the columns named. cboFactorValue: the levels of the first response
// column, none chosen (a kept level chosen again at opening). cboLinkrfactor: the factors, then
// the other columns of the response column's length (every column with data, in the worksheet's
// order, while no response column is named). cboWeights and CboRWeights, while weights are
// ticked: the columns that are no factors of the first other factor's length (respondents) and,
// for a separate table, of the response column's length; otherwise they stay as they are.
std::optional<ListOffer> MultipleResponseLevels(const CommandInputs& in);
std::optional<ListOffer> MultipleLinkingColumns(const CommandInputs& in);
std::optional<ListOffer> MultipleRespondentWeights(const CommandInputs& in);
std::optional<ListOffer> MultipleResponseLevelWeights(const CommandInputs& in);

// OK's part on a new engine: the specification, the check (the engine's message when it
// fails), then the layout in `grid` and the report. "" when the table is laid out.
std::string LayOutMultipleTable(TablesBackend& engine, const MultipleRequest& request, grid::GridModel& grid);

// OK's table: the request of the values laid out in a new window from the maker, captioned with
// the title typed (the engine's title when it is blank). "" when it is shown, else the message
// that refuses it (the window is dropped).
std::string MakeMultipleResponseTable(TableWindowMaker& windows, const ControlValues& values);

// What the form's rules follow: the factor lists offered again as their boxes empty, the factors
// offered for "Percentages of factor", the decimals started again at 0 (at every change of the
// percentage option and of the respondents' weights; for percentages of multiple responses also
// at each change of the type or of unique responses) and 100% standing for the responses (with
// percentages of multiple responses, when each response counts once or "active respondents"
// was chosen).
std::optional<ListOffer> MultipleFactorsAgain(const CommandInputs& in);
std::optional<ListOffer> MultipleResponsesAgain(const CommandInputs& in);
std::optional<ListOffer> MultiplePercentFactors(const CommandInputs& in);
std::optional<std::string> MultipleNoDecimals(const ControlValues& values);
std::optional<std::string> MultipleNoDecimalsForResponses(const ControlValues& values);
bool MultipleHundredIsResponses(const ControlValues& values);

}  // namespace tolvar::dialogues::tables

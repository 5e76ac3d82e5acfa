/*
 * Turns the control values of the multiple-response dialogue into a request for the tables engine,
 * lays the table out on a new engine, and answers the form's questions on what to show, offer or
 * reset. MultipleResponseOk reads the values once into a MultipleRequest; MultipleResponseCommand
 * uses only its refusal, while MakeMultipleResponseTable passes its request to
 * LayOutMultipleTable. The remaining functions serve the form's rules. They keep no state between
 * calls, and an empty optional means the control stays as it is.
 */
#include "frontend/dialogues/tables/multiple/multiple_response_command.h"

#include "frontend/core/text/text_utils.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/tables/common/factor_offers.h"
#include "frontend/dialogues/tables/common/new_table_window.h"
#include "frontend/tables/engine/lists.h"
#include "frontend/tables/engine/tables_backend.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/grid/grid_model.h"

namespace tolvar::dialogues::tables {

// Only emptiness is tested, so text that names no column still enables OK; the engine's check in
// LayOutMultipleTable can refuse it later.
bool MultipleResponseOkEnabled(const ControlValues& v) {
  if (ChosenOption(v, "optType", 3) == 2) return !v.Text("cboRfactor").empty() && !v.Text("cboLinkrfactor").empty();
  return !v.Text("TxtRfactor").empty();
}

MultipleOutcome MultipleResponseOk(const ControlValues& v) {
  MultipleOutcome out;
  MultipleRequest& r = out.request;
  const int type = ChosenOption(v, "optType", 3);
  const int percent = ChosenOption(v, "optPercent", 4);
  r.multiType = type;
  // The type decides which box is read, so text left in the box of another type has no effect.
  r.list = type == 2 ? v.Text("cboRfactor") : v.Text("TxtRfactor");
  r.factorList = v.Text("txtFactor");
  // Totals apply only to options 1 and 2: option 2 gives 1, or -1 with chkShowTotals ticked, while
  // option 3 gives 2 whatever that box holds.
  r.probType = percent == 0 ? 0 : percent == 3 ? 2 : (v.Ticked("chkShowTotals") ? -1 : 1);
  // For counts this is a sum of two flags: the first box adds 1 and the second adds 2, so both
  // ticked give 3. For percentages it is the position of the chosen opt100 button, 0 to 2, so the
  // same number means different things depending on probType.
  r.hundredType = percent == 0 ? (v.Ticked("chkRespondents", 0) ? 1 : 0) + (v.Ticked("chkRespondents", 1) ? 2 : 0)
                               : ChosenOption(v, "opt100", 3);
  r.factorCol = percent == 2 ? v.Text("cboTotal") : "";
  // chkUnique starts ticked and is hidden for dichotomies, so the type test keeps that unseen tick
  // out of the request.
  r.uniqueValues = v.Ticked("chkUnique") && type != 0 ? 1 : 0;
  r.weights = v.Ticked("ChkWeights") ? v.Text("cboWeights") : "";
  if (type == 0) {
    if (v.Ticked("chkMultipleLevels")) {
      r.index = v.Text("txtMultipleLevels");
    } else {
      // The level chosen in cboFactorValue, from 1; the first or none counts level 1.
      const std::vector<ListItem> levels = v.Items("cboFactorValue");
      std::int32_t i = -1;
      // The search stops at the first match, so of two levels with the same text the earlier one
      // counts. With tv, radio, paper and "paper" chosen, i ends at 2 and index becomes "3"; at 0
      // or -1 index keeps its default "1".
      for (std::size_t k = 0; k < levels.size() && i < 0; ++k)
        if (levels[k].text == v.Text("cboFactorValue")) i = static_cast<std::int32_t>(k);
      if (i > 0) r.index = std::to_string(i + 1);
    }
  }
  r.decimals = v.Text("txtDecimal");
  r.linkCol = Trimmed(v.Text("cboLinkrfactor")).empty() ? -1 : ElementNumber(v.Text("cboLinkrfactor"));
  r.responsesWeights = v.Ticked("ChkWeights") && type == 2 ? v.Text("CboRWeights") : "";
  // Without other factors chkDataAsFactor is hidden, so its tick is passed over and the value is
  // true.
  r.dataColumnFactor = Trimmed(v.Text("txtFactor")).empty() ? true : v.Ticked("chkDataAsFactor");
  r.margins = v.Ticked("chkMargin");
  // A ticked filter must name a column (an empty one too).
  if (v.Ticked("Chkfilter")) {
    r.filterColumn = ElementNumber(Trimmed(v.Text("CboFilter")));
    // The request is still returned filled in; callers have to look at Refused() to learn of this.
    if (r.filterColumn < 1) out.refusal = kFilterNotRecognised;
  }
  return out;
}

// The order matters: the specification and filter go in first, GetLength then checks them, and
// only after it succeeds are the layout settings made and the grid filled. An empty result means
// success, so each failure has to return some text.
std::string LayOutMultipleTable(TablesBackend& engine, const MultipleRequest& r, grid::GridModel& grid) {
  engine.SetupMultiple(r.list, r.factorList, r.multiType, r.probType, r.hundredType, r.factorCol, r.uniqueValues,
                       r.weights, r.index, r.decimals, r.linkCol, r.responsesWeights, r.dataColumnFactor);
  engine.FilterColumn = r.filterColumn;
  std::int32_t second = 0, number = 0;
  std::string message;
  // A length below 1 is a failure even when the engine gives no message, hence the fallback text.
  // The other two outputs are not used.
  if (engine.GetLength(second, message, number) < 1) return message.empty() ? "The table cannot be made" : message;
  engine.NumColFac = engine.numFactors;
  engine.bMargins = r.margins;
  engine.DecPlace = tolvar::tables::DecimalPlacesFormat(r.decimals);
  if (!engine.FillTwoWayGrid(grid)) return "The table cannot be made";
  engine.ApplyHide(grid);
  engine.ReportToOutputWindow(0, r.list);
  return {};
}

CommandOutcome MultipleResponseCommand(const CommandInputs& in) {
  const MultipleOutcome ok = MultipleResponseOk(in.values);
  // The one refusal is the filter's.
  return ok.Refused() ? CommandOutcome::Refuse(ok.refusal).FocusOn("CboFilter") : CommandOutcome{};
}

namespace {

int TypeOf(const ControlValues& v) { return ChosenOption(v, "optType", 3); }

}  // namespace

bool MultipleCountsOneLevel(const ControlValues& v) { return TypeOf(v) == 0 && !v.Ticked("chkMultipleLevels"); }

bool MultipleCountsLevels(const ControlValues& v) { return TypeOf(v) == 0 && v.Ticked("chkMultipleLevels"); }

// lblExtra serves two boxes that share one place, cboFactorValue and cboLinkrfactor. With several
// levels counted, lblMultipleLevels takes that place instead.
bool MultipleExtraShown(const ControlValues& v) { return TypeOf(v) == 2 || MultipleCountsOneLevel(v); }

bool MultipleHundredShown(const ControlValues& v) {
  switch (ChosenOption(v, "optPercent", 4)) {
    case 0: return false;
    // Here the base is a choice only for types 1 and 2 with repeated responses counted; in the
    // other cases MultipleHundredIsResponses holds and fixes it at responses.
    case 3: return !v.Ticked("chkUnique") && TypeOf(v) != 0;
    default: return true;
  }
}

bool MultipleResponseWeightsShown(const ControlValues& v) { return v.Ticked("ChkWeights") && TypeOf(v) == 2; }

namespace {

std::int32_t MultipleLengthOf(const CommandInputs& in, std::string_view column) {
  return WsGetElementLength(in.worksheet, kColumns, ElementNumber(column));
}
// The columns that are no factors, of that length (any length for 0).
ListOffer MultipleWeightColumns(const CommandInputs& in, std::int32_t length) {
  return ListOffer{CollectElementNames(in.worksheet, kColumns, {.withData = true, .length = length, .factor = false})};
}

}  // namespace

// MultipleResponseOk turns a position in this list into a level number, so the levels must stay in
// the order of the labels with nothing put ahead of them. With no response column named the offer
// is empty, which clears the list rather than leaving old levels in it.
std::optional<ListOffer> MultipleResponseLevels(const CommandInputs& in) {
  ListOffer offer{.items = {}, .select = -1, .addBlank = false, .keptAtOpening = true};
  const std::vector<std::string> columns = ElementNames(in.values.Text("TxtRfactor"));
  if (columns.empty()) return offer;
  const std::string labels = WsGetFactorValues(in.worksheet, ElementNumber(columns.front()));
  std::int32_t at = 1;
  // The labels come as one string split at line ends; the first empty token ends the list.
  for (std::string level = NextToken(labels, at, "\r\n"); !level.empty(); level = NextToken(labels, at, "\r\n"))
    offer.items.push_back(level);
  return offer;
}

std::optional<ListOffer> MultipleLinkingColumns(const CommandInputs& in) {
  const std::string& response = in.values.Text("cboRfactor");
  if (response.empty()) return ListOffer{CollectElementNames(in.worksheet, kColumns, {.withData = true})};
  // No length is asked of the factors; only the columns added after them must match the response
  // column.
  std::vector<std::string> items = CollectElementNames(in.worksheet, kColumns, {.withData = true, .factor = true});
  const std::vector<std::string> others = MultipleWeightColumns(in, MultipleLengthOf(in, response)).items;
  items.insert(items.end(), others.begin(), others.end());
  return ListOffer{items};
}

std::optional<ListOffer> MultipleRespondentWeights(const CommandInputs& in) {
  if (!in.values.Ticked("ChkWeights")) return std::nullopt;
  const std::vector<std::string> factors = ElementNames(in.values.Text("txtFactor"));
  // Length 0 lifts the length condition, so without other factors each non-factor column with data
  // is offered.
  return MultipleWeightColumns(in, factors.empty() ? 0 : MultipleLengthOf(in, factors.front()));
}

std::optional<ListOffer> MultipleResponseLevelWeights(const CommandInputs& in) {
  if (!MultipleResponseWeightsShown(in.values)) return std::nullopt;
  return MultipleWeightColumns(in, MultipleLengthOf(in, in.values.Text("cboRfactor")));
}

// The refusal is not looked at here, so MultipleResponseCommand must have accepted the same values
// first. The lambda holds a reference to the local `ok` and must not be kept beyond this call.
std::string MakeMultipleResponseTable(TableWindowMaker& windows, const ControlValues& values) {
  const MultipleOutcome ok = MultipleResponseOk(values);
  return MakeTableWindow(
      windows, [&ok](TableHost& window) { return LayOutMultipleTable(window.Engine(), ok.request, window.Grid()); },
      values.Text("txtTitle"));
}

std::optional<ListOffer> MultipleFactorsAgain(const CommandInputs& in) { return FactorColumnsWhenEmptied(in, "txtFactor"); }
std::optional<ListOffer> MultipleResponsesAgain(const CommandInputs& in) {
  return FactorColumnsWhenEmptied(in, "TxtRfactor");
}
std::optional<ListOffer> MultiplePercentFactors(const CommandInputs& in) {
  return FactorsNamedKeepingPosition(in, "txtFactor", "cboTotal");
}

std::optional<std::string> MultipleNoDecimals(const ControlValues& /*values*/) { return "0"; }
// Other percentage options give no value, so a change of type or of unique responses leaves the
// decimals typed for them alone.
std::optional<std::string> MultipleNoDecimalsForResponses(const ControlValues& v) {
  if (!v.Ticked("optPercent", 3)) return std::nullopt;
  return "0";
}

bool MultipleHundredIsResponses(const ControlValues& v) {
  if (!v.Ticked("optPercent", 3)) return false;
  // The first two cases are those where MultipleHundredShown hides the choice; the third is the
  // button the form disables for this option. For example, "active respondents" chosen under
  // option 2 makes this true on moving to option 3, and the form then ticks opt100(0), so
  // hundredType becomes 0.
  return v.Ticked("chkUnique") || TypeOf(v) == 0 || v.Ticked("opt100", 2);
}

}  // namespace tolvar::dialogues::tables

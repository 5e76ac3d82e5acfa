#include "frontend/dialogues/tables/multiple/multiple_response_command.h"

#include "frontend/tables/engine/lists.h"
#include "frontend/tables/engine/tables_backend.h"
#include "frontend/worksheet/elements/element_references.h"
#include "platform/grid/grid_model.h"

namespace tolvar::dialogues::tables {
ControlValues MultipleResponseDesignValues() {
  ControlValues v{{"chkUnique", "1"},     {"TxtRfactor", ""},      {"cboRfactor", ""},        {"cboFactorValue", ""},
                  {"cboFactorValueIndex", "-1"},                   {"cboLinkrfactor", ""},    {"chkMultipleLevels", "0"},
                  {"txtMultipleLevels", "1;2;1,2"},                {"txtFactor", ""},         {"chkDataAsFactor", "0"},
                  {"cboTotal", ""},       {"chkShowTotals", "0"},  {"txtDecimal", "0"},       {"ChkWeights", "0"},
                  {"cboWeights", ""},     {"CboRWeights", ""},     {"Chkfilter", "0"},        {"CboFilter", ""},
                  {"chkMargin", "1"},     {"txtTitle", ""}};
  for (int i = 0; i < 3; ++i) v.Add(ControlKey("optType", i), i == 0 ? "1" : "0");
  for (int i = 0; i < 4; ++i) v.Add(ControlKey("optPercent", i), i == 0 ? "1" : "0");
  for (int i = 0; i < 2; ++i) v.Add(ControlKey("chkRespondents", i), "0");
  for (int i = 0; i < 3; ++i) v.Add(ControlKey("opt100", i), i == 0 ? "1" : "0");
  return v;
}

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
  r.list = type == 2 ? v.Text("cboRfactor") : v.Text("TxtRfactor");
  r.factorList = v.Text("txtFactor");
  r.probType = percent == 0 ? 0 : percent == 3 ? 2 : (v.Ticked("chkShowTotals") ? -1 : 1);
  r.hundredType = percent == 0 ? (v.Ticked("chkRespondents", 0) ? 1 : 0) + (v.Ticked("chkRespondents", 1) ? 2 : 0)
                               : ChosenOption(v, "opt100", 3);
  r.factorCol = percent == 2 ? v.Text("cboTotal") : "";
  r.uniqueValues = v.Ticked("chkUnique") && type != 0 ? 1 : 0;
  r.weights = v.Ticked("ChkWeights") ? v.Text("cboWeights") : "";
  if (type == 0) {
    if (v.Ticked("chkMultipleLevels")) {
      r.index = v.Text("txtMultipleLevels");
    } else {
      // The level chosen in cboFactorValue, from 1; the first or none counts level 1.
      std::int32_t i = -1;
      tolvar::tables::ParseWholeNumber(v.Text("cboFactorValueIndex"), i);
      if (i > 0) r.index = std::to_string(i + 1);
    }
  }
  r.decimals = v.Text("txtDecimal");
  r.linkCol = Trimmed(v.Text("cboLinkrfactor")).empty() ? -1 : ElementNumber(v.Text("cboLinkrfactor"));
  r.responsesWeights = v.Ticked("ChkWeights") && type == 2 ? v.Text("CboRWeights") : "";
  r.dataColumnFactor = Trimmed(v.Text("txtFactor")).empty() ? true : v.Ticked("chkDataAsFactor");
  r.margins = v.Ticked("chkMargin");
  // A ticked filter must name a column (an empty one too).
  if (v.Ticked("Chkfilter")) {
    r.filterColumn = ElementNumber(Trimmed(v.Text("CboFilter")));
    if (r.filterColumn < 1) out.refusal = kFilterNotRecognised;
  }
  return out;
}

std::string LayOutMultipleTable(TablesBackend& engine, const MultipleRequest& r, grid::GridModel& grid) {
  engine.SetupMultiple(r.list, r.factorList, r.multiType, r.probType, r.hundredType, r.factorCol, r.uniqueValues,
                       r.weights, r.index, r.decimals, r.linkCol, r.responsesWeights, r.dataColumnFactor);
  engine.FilterColumn = r.filterColumn;
  std::int32_t second = 0, number = 0;
  std::string message;
  if (engine.GetLength(second, message, number) < 1) return message.empty() ? "The table cannot be made" : message;
  engine.NumColFac = engine.numFactors;
  engine.bMargins = r.margins;
  engine.DecPlace = tolvar::tables::DecimalPlacesFormat(r.decimals);
  if (!engine.FillTwoWayGrid(grid)) return "The table cannot be made";
  engine.ApplyHide(grid);
  engine.ReportToOutputWindow(0, r.list);
  return {};
}

}  // namespace tolvar::dialogues::tables

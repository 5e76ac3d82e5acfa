/*
 * Describes the Friedman test's dialogue as constant tables and builds its two-line command. The
 * boxes form a chain from variate to row factor to column factor: a change of one clears and
 * refills those after it, and the kept values are restored in the same order. OK waits for the
 * variate alone, so NpTwoWayCommand itself has to check that both factors are there.
 */
#include "frontend/dialogues/statistics/descriptive/np_twoway/np_twoway_form.h"

#include <string>

#include "frontend/dialogues/support/model/element_lists.h"

namespace tolvar::dialogues::statistics {
namespace {

// The fill of both factor boxes, with nothing chosen; the rules below then narrow each list by
// length.
constexpr ListFill kNpTwoWayFactors = Columns{.withData = true, .factor = true, .select = -1};

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "lblData", .kind = kLabel, .caption = "Counts", .at = {120, 120, 2520, 255}},
    {.name = "cboData", .kind = kComboBox, .at = {120, 375, 2520, 315}, .fill = Columns{.withData = true, .variate = true, .select = -1}},
    {.name = "lblFactor", .kind = kLabel, .caption = "Row factor", .at = {120, 840, 2520, 255}},
    {.name = "cboFactor", .kind = kComboBox, .at = {120, 1095, 2520, 315}, .fill = kNpTwoWayFactors},
    {.name = "lblFactor2", .kind = kLabel, .caption = "Column factor", .at = {2880, 840, 2520, 255}},
    {.name = "cboFactor2", .kind = kComboBox, .at = {2880, 1095, 2520, 315}, .fill = kNpTwoWayFactors},
};
// Restored in this order, each list refilled before its value comes back.
constexpr std::string_view kKept[] = {"cboData", "cboFactor", "cboFactor2"};
// With a variate X1 of 12 values, factors X2, X3 and X4 of 12 and X5 of 8, choosing X1 offers X2,
// X3 and X4 as row factor; choosing X3 there leaves X2 and X4 as column factor.
constexpr FormRule kRules[] = {
    OkWhileFilled("cboData"),
    // The factors of the variate's length: a new variate clears the row factor, a new row factor
    // the column factor, which never offers the variate or the row factor.
    RefillAfreshOfLength("cboFactor", "cboData", "cboData"),
    RefillAfreshOfLength("cboFactor2", "cboData|cboFactor", "cboData|cboFactor"),
};
// clang-format on

}  // namespace

CommandOutcome NpTwoWayCommand(const CommandInputs& in) {
  const ControlValues& v = in.values;
  const std::string& variate = v.Text("cboData");
  const std::string& rows = v.Text("cboFactor");
  const std::string& columns = v.Text("cboFactor2");
  if (auto refused = RefuseFirstEmpty(v, "cboData|cboFactor|cboFactor2",
                                      "The data column and two factor columns must be specified"))
    return *refused;
  // The texts go into the command, so one such as "X3:QUIt" is refused under its own box's
  // description. Spelling out std::pair in the first entry fixes the element type for the other
  // two.
  for (const auto& [box, what] :
       {std::pair{"cboData", "The data column"}, {"cboFactor", "The row factor"}, {"cboFactor2", "The column factor"}})
    if (auto refused = TypedRefusal(v.Text(box), what, box)) return *refused;
  // "X5(score)", "X2(judge)" and "X7" give "YVAr 'score'", then "FRIedman 'judge' X7" on the next
  // line, the row factor before the column factor.
  return CommandOutcome::Send("YVAr " + NameFromListItem(variate) + "\r\nFRIedman " + NameFromListItem(rows) + " " +
                              NameFromListItem(columns));
}

constinit const DialogueForm kNpTwoWayForm = {.name = "dlg_NPTwoWay",
                                              .caption = "Non-Parametric Two-way ANOVA",
                                              .size = {0, 0, 7200, 2760},
                                              .controls = kControls,
                                              .kept = kKept,
                                              .rules = kRules,
                                              .build = NpTwoWayCommand};

}  // namespace tolvar::dialogues::statistics

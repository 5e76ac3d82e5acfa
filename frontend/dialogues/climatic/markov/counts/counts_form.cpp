/*
 * Describes the counts dialogue as tables of controls, kept values and rules, with the functions
 * that turn its option buttons into numbers of columns and proposals for them. The order of the
 * chain decides how many counts columns are proposed; the amount options decide which of the four
 * amount boxes are in use, and those are filled from the free columns the counts leave. These
 * functions hold no state: they work from the control values and worksheet they are given, so the
 * rules can run them again after a change. CountsCommand asks the same functions for the order and
 * the boxes in use, which keeps the command in step with what the form proposes.
 */
#include "frontend/dialogues/climatic/markov/counts/counts_form.h"

#include <optional>
#include <string>

#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/worksheet/elements/element_references.h"

namespace tolvar::dialogues::climatic::markov {

// Answers 0 when neither First nor Second is ticked, so the result stays within 0 to 2, the range
// CountsColumnsFor is given.
int ChainOrder(const ControlValues& v) {
  if (v.Ticked("optType", 2)) return 2;
  return v.Ticked("optType", 1) ? 1 : 0;
}

// Each day is rainy or dry, so the day itself gives two counts and each earlier day the chain
// looks back on doubles them: 2 << 0 = 2, 2 << 1 = 4 (rr, rd, dr, dd), 2 << 2 = 8. The order must
// not be negative, as a shift by a negative number is undefined.
std::int32_t CountsColumnsFor(int order) { return std::int32_t{2} << order; }

// Even places are totals and odd places their sums, the layout that the cboAmount indexes and the
// command builder share. Zero amounts with logs gives {true, true, false, false}; First with
// totals only gives {true, false, true, false}; None gives four times false, whatever optTotal
// says.
std::array<bool, 4> AmountBoxesInUse(const ControlValues& v) {
  const bool amounts = !v.Ticked("optAmount", kAmountsNone);
  const bool first = v.Ticked("optAmount", kAmountsFirst);
  // Logs and squares need the same boxes, so they are not told apart here; the choice between them
  // matters to the caption and to the option written in the command.
  const bool sums = !v.Ticked("optTotal", kTotalsOnly);
  return {amounts, amounts && sums, first, first && sums};
}

// Works in two passes over a growing list of taken columns, `used`: first the boxes kept, then the
// proposals in the order of their index. With the counts in X31-X34, the columns from X35 on free,
// all four boxes in use and nothing kept, the boxes become X35, X36, X37 and X38. The worksheet
// itself is not changed.
std::array<std::string, 4> ProposedAmountColumns(const ControlValues& v, const WorksheetView& ws, std::uint32_t keep) {
  const std::array<bool, 4> inUse = AmountBoxesInUse(v);
  std::array<std::string, 4> boxes;
  // The counts and the boxes kept are taken before any proposal.
  std::string used = v.Text("txtInto");
  for (int k = 0; k < 4; ++k) {
    // The shift binds tighter than the &, so this tests bit k: a keep of 5 (binary 101) selects
    // boxes 0 and 2. A box out of use is passed over even when its bit is set, so its old column
    // does not count as taken.
    if (!inUse[k] || (keep >> k & 1u) == 0) continue;
    boxes[k] = v.Text("cboAmount", k);
    // The box may hold a list item such as X2(starts); its reference goes on the list of taken
    // columns, while the box keeps the text as it stands.
    used += " " + ElementFromListItem(boxes[k]);
  }
  // Nor the columns the server will give the new names among them.
  used = WithNewNameColumns(ws, used);
  // Needs a pass of its own, because a kept box can come after a proposed one: when the totals are
  // kept, box 1 is proposed while box 2 is kept, and a single pass could give box 1 the column
  // that box 2 already names.
  for (int k = 0; k < 4; ++k) {
    if (!inUse[k] || (keep >> k & 1u) != 0) continue;
    boxes[k] = NextFreeElement(ws, kColumns, used);
    // A proposed column is still free in the worksheet, so only this entry stops the next box from
    // getting it again.
    used += " " + boxes[k];
  }
  return boxes;
}

namespace {

using ui::MultiSelect;

// The counts columns the order calls for.
std::string CountsResultColumns(const ControlValues& v) { return std::to_string(CountsColumnsFor(ChainOrder(v))); }
// The amount boxes' proposals (ProposedAmountColumns): a change of the order or of the amounts
// proposes all four; one of the sums keeps the totals given dry and given rain.
constexpr std::uint32_t kKeepTotals = 1u << 0 | 1u << 2;
// Works out all four boxes and hands back one, so each rule sees the same reasoning about the
// others: box 3 comes after the column proposed for box 1 in the same call, not after whatever
// cboAmount1 shows. Box and Keep are template parameters so that each rule can name a function
// taking only the inputs. A value is always returned, an empty text for a box out of use.
template <int Box, std::uint32_t Keep>
std::optional<std::string> AmountColumn(const CommandInputs& in) {
  return ProposedAmountColumns(in.values, in.worksheet, Keep)[Box];
}

// The order is tested besides the tick because a chain of order 0 does not depend on the day
// before, so it has no use for a previous value.
bool FirstPreviousShown(const ControlValues& v) { return v.Ticked("chkPrevious") && ChainOrder(v) >= 1; }
// Only a second-order chain looks two days back. StateOptions sends the second value under the
// same test of the order.
bool SecondPreviousShown(const ControlValues& v) { return v.Ticked("chkPrevious") && ChainOrder(v) == 2; }
// Amounts of the first rain day of a spell need a chain of order one or more.
bool ZeroOrderWithFirstAmounts(const ControlValues& v) {
  // The First choice of amounts is hidden at order 0, but hiding a button does not choose another.
  // As this comes to hold, a rule moves the choice to Zero amounts, so amounts are still saved but
  // all rain days are taken together.
  return ChainOrder(v) == 0 && v.Ticked("optAmount", kAmountsFirst);
}

// Shared by the four amount boxes: they offer columns without data, and the AmountColumn rules
// supply the proposed text.
constexpr ListFill kFreeColumns = Columns{.withData = false, .select = -1};

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "lblData", .kind = kLabel, .caption = "Rainfall data", .at = {120, 120, 2640, 255}},
    {.name = "txtData", .kind = kTextBox, .at = {120, 375, 2325, 315}},
    {.name = "cmdData", .kind = kCommandButton, .caption = "<", .at = {2445, 375, 315, 315}},
    {.name = "lstData", .kind = kListBox, .at = {120, 735, 2640, 1575}, .select = MultiSelect::Extended,
     .fill = Columns{.withData = true}},
    {.name = "lblInto", .kind = kLabel, .caption = "Counts into", .at = {2940, 120, 2640, 255}},
    {.name = "txtInto", .kind = kTextBox, .at = {2940, 375, 2325, 315}},
    {.name = "cmdInto", .kind = kCommandButton, .caption = "<", .at = {5265, 375, 315, 315}},
    {.name = "lstInto", .kind = kListBox, .at = {2940, 735, 2640, 1575}, .select = MultiSelect::Extended,
     .fill = Columns{.withData = false}},

    {.name = "fraType", .kind = kFrame, .caption = "Order for counts", .at = {120, 2430, 5940, 660}},
    InGroup("fraType"),
    {.name = "optType", .kind = kOptionButton, .index = 0, .caption = "Zero", .at = {120, 270, 1320, 285},
     .value = "1", .toolTip = "Calculates the total number of rainy and dry days on each day of the year"},
    {.name = "optType", .kind = kOptionButton, .index = 1, .caption = "First", .at = {1800, 270, 1320, 285},
     .toolTip = "Calculates 4 columns of counts with number of rain days with previous day rainy 'rr' and also "
                "'rd' 'dr'and 'dd'"},
    {.name = "optType", .kind = kOptionButton, .index = 2, .caption = "Second", .at = {3480, 270, 1320, 285},
     .toolTip = "8 columns of counts calculated with number rainy and 2 previous days dry is named 'rdd' etc."},
    EndGroup(),

    {.name = "lblThresh", .kind = kLabel, .caption = "Threshold for rain", .at = {120, 3240, 1680, 255}},
    {.name = "cboThresh", .kind = kComboBox, .at = {1800, 3210, 840, 315}, .value = "0.85",
     .items = "0|0.85|2.45|4.95",
     .toolTip = "The value that separates rdy from rainy, i.e. the 2 states in the markov chain",
     .number = ReadNumber("The threshold for rain").AsTyped()},
    {.name = "chkSeparate", .kind = kCheckBox, .caption = "Treat each year separately", .at = {2700, 3225, 2880, 285},
     .toolTip = "Use if years in the file are not consecutive.  Only affects the first day or two in the year"},
    {.name = "chkPrevious", .kind = kCheckBox, .caption = "Previous value(s)", .at = {120, 3645, 2160, 285},
     .visible = false, .toolTip = "Insert values from the end of the previous year if known"},
    {.name = "txtPrev1", .kind = kTextBox, .at = {2400, 3630, 720, 315}, .value = "0", .visible = false,
     .number = ServerNumber()},
    {.name = "txtPrev2", .kind = kTextBox, .at = {3240, 3630, 720, 315}, .value = "0", .visible = false,
     .number = ServerNumber()},

    {.name = "fraOrderAmounts", .kind = kFrame, .caption = "Use and order of amounts", .at = {120, 4050, 5940, 660}},
    InGroup("fraOrderAmounts"),
    {.name = "optAmount", .kind = kOptionButton, .index = 0, .caption = "None", .at = {120, 270, 1320, 285},
     .value = "1", .toolTip = "Rainfall amounts are not considered"},
    {.name = "optAmount", .kind = kOptionButton, .index = 1, .caption = "Zero", .at = {1800, 270, 1320, 285},
     .toolTip = "All rainy days are considered together"},
    {.name = "optAmount", .kind = kOptionButton, .index = 2, .caption = "First", .at = {3480, 270, 1320, 285},
     .toolTip = "Rain days are summarised separately for the first and subsequent rain days in a spell"},
    EndGroup(),

    {.name = "fraAmounts", .kind = kFrame, .caption = "Columns to save information on rainfall amounts",
     .at = {120, 4830, 5940, 1860}, .visible = false},
    InGroup("fraAmounts"),
    {.name = "optTotal", .kind = kOptionButton, .index = 0, .caption = "Totals only", .at = {120, 300, 1380, 285},
     .value = "1", .toolTip = "All that is needed if an exponential model of amounts is to be fitted"},
    {.name = "optTotal", .kind = kOptionButton, .index = 1, .caption = "with sum of logs", .at = {1560, 300, 1860, 285},
     .toolTip = "Needed for a gamma model of the rainfall amounts"},
    {.name = "optTotal", .kind = kOptionButton, .index = 2, .caption = "with sum of squares",
     .at = {3480, 300, 2340, 285}, .toolTip = "Alternative to logs for the gamma model of amounts"},
    {.name = "lblTotal", .kind = kLabel, .caption = "Totals", .at = {120, 1020, 1140, 255}},
    {.name = "lblSum", .kind = kLabel, .caption = "Sum of logs", .at = {120, 1410, 1140, 255}, .visible = false},
    {.name = "fraDry", .kind = kFrame, .at = {1320, 660, 1980, 1080}},
    {.name = "fraRain", .kind = kFrame, .caption = "Rain given rain", .at = {3360, 660, 1980, 1080}, .visible = false},
    InGroup("fraDry"),
    {.name = "cboAmount", .kind = kComboBox, .index = 0, .at = {120, 300, 1740, 315},
     .toolTip = "Will contain the total from the rain days on each day of the year", .fill = kFreeColumns},
    {.name = "cboAmount", .kind = kComboBox, .index = 1, .at = {120, 690, 1740, 315}, .visible = false,
     .toolTip = "Will contain the sum of logs or squares from the rain days on each day of the year",
     .fill = kFreeColumns},
    InGroup("fraRain"),
    {.name = "cboAmount", .kind = kComboBox, .index = 2, .at = {120, 300, 1740, 315},
     .toolTip = "Will contain the total from the rain days after a rain day", .fill = kFreeColumns},
    {.name = "cboAmount", .kind = kComboBox, .index = 3, .at = {120, 690, 1740, 315}, .visible = false,
     .toolTip = "Will contain the sum of logs or squares from the rain days after a rain day", .fill = kFreeColumns},
    EndGroup(),

    {.name = "cmdPreview", .kind = kCommandButton, .caption = "Preview", .at = {120, 6840, 1095, 375}},
    {.name = "txtPreview", .kind = kTextBox, .at = {1320, 6870, 4260, 315}},
    {.name = "cboPreview", .kind = kComboBox, .at = {1320, 7290, 4260, 315}},
};

// Restored in this order; the counts columns are proposed afresh at every opening.
constexpr std::string_view kKept[] = {
    "txtData", "optType", "optAmount", "chkPrevious", "txtPrev1", "txtPrev2", "cboThresh", "cboAmount", "optTotal",
};

// The counts are proposed before the amounts because ProposedAmountColumns treats the columns in
// txtInto as taken; going from order 0 to 1 widens them from 2 to 4. With counts in X31-X34, First
// amounts and logs already chosen, the totals get X35 and X37 and the sums X36 and X38. If the
// logs are chosen later, the totals already stand in X35 and X36 and are kept, so the sums get X37
// and X38.
constexpr FormRule kRules[] = {
    MessagesTitledWithProgram(),
    // The columns an earlier run left for the preparation are forgotten as the counts open.
    ForgetsCarriedOverColumns(),
    PreviewCommand("txtPreview", "cmdPreview", "cboPreview"),
    PickInto("txtData", "lstData", "cmdData"),
    PickInto("txtInto", "lstInto", "cmdInto"),
    ProposeFreeColumnsAsMany("txtInto", "optType", CountsResultColumns),
    // The totals first, so that their sums follow them, as ProposedAmountColumns proposes them.
    DeriveFromProgram<AmountColumn<0, 0>>("cboAmount0", "optType|optAmount"),
    DeriveFromProgram<AmountColumn<2, 0>>("cboAmount2", "optType|optAmount"),
    DeriveFromProgram<AmountColumn<1, kKeepTotals>>("cboAmount1", "optType|optAmount|optTotal"),
    DeriveFromProgram<AmountColumn<3, kKeepTotals>>("cboAmount3", "optType|optAmount|optTotal"),
    ShowWhile(Not(Chosen("optType", 0)), "chkPrevious|optAmount2"),
    ShowWhile(When(FirstPreviousShown), "txtPrev1"),
    ShowWhile(When(SecondPreviousShown), "txtPrev2"),
    ui::SetAsItComesToHold(When(ZeroOrderWithFirstAmounts), "optAmount1", "1"),
    ShowWhile(Not(Chosen("optAmount", kAmountsNone)), "fraAmounts"),
    ShowWhile(Chosen("optAmount", kAmountsFirst), "fraRain"),
    CaptionWhile(Chosen("optAmount", kAmountsFirst), "fraDry", "Rain given dry"),
    ShowWhile(Not(Chosen("optTotal", kTotalsOnly)), "lblSum|cboAmount1|cboAmount3"),
    CaptionWhile(Chosen("optTotal", kTotalsWithSquares), "lblSum", "Sum of squares"),
};
// clang-format on

}  // namespace

// constinit makes the compiler refuse a table that would need code at start-up, so other files can
// use the form during their own initialisation.
constinit const DialogueForm kCountsForm = {.name = "dlg_Markov",
                                            .caption = "Counts and Totals from Daily Data",
                                            .helpContextId = 8776549,
                                            .size = {0, 0, 7560, 8040},
                                            .controls = kControls,
                                            .kept = kKept,
                                            .rules = kRules,
                                            .build = CountsCommand};

}  // namespace tolvar::dialogues::climatic::markov

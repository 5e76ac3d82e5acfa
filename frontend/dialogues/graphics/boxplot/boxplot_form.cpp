/*
 * Declares the box plot and dot plot dialogues as constant tables: rows of controls, a restore
 * order, rules between controls, and the function that turns the values into a command. Arrays
 * common to both are written once and concatenated with each dialogue's own rows at compile time.
 * The tables refer to controls by name in plain strings, as do the builders in
 * boxplot_command.cpp, so renaming a control means changing each of those places together. A row
 * that starts with `.visible = false` has a rule further down that shows it again.
 */
#include "frontend/dialogues/graphics/boxplot/boxplot_form.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "frontend/dialogues/graphics/boxplot/boxplot_command.h"
#include "frontend/dialogues/support/model/plot_commands.h"

namespace tolvar::dialogues::graphics {
namespace {

using ui::MultiSelect;

// The second factor is offered once a first is chosen, and goes only with it.
bool FirstFactorChosen(const ControlValues& v) { return v.Ticked("chkBy") && !v.Text("cboBy").empty(); }
// Goes through FirstFactorChosen because chkBy2 can still be ticked after cboBy is emptied: with
// chkBy ticked, cboBy "" and chkBy2 ticked this is false, and cboBy2 stays hidden. DataAndFactors
// makes the same tests before it writes the second factor.
bool SecondFactorShown(const ControlValues& v) { return FirstFactorChosen(v) && v.Ticked("chkBy2"); }

// One array of rows after the other.
template <typename Row, std::size_t... N>
constexpr auto Joined(const std::array<Row, N>&... parts) {
  // The size is the sum of the parts' sizes: 8 + 7 + 5 + 3 + 2 = 25 rows for the box plot's
  // controls. The declared size of each part must match the rows it lists, since a std::array with
  // too few initialisers fills up with default rows, and these would be copied along.
  std::array<Row, (N + ...)> all{};
  // Index at which the next part begins. The comma fold runs left to right and copies before it
  // adds, so the box plot's control parts land at 0, 8, 15, 20 and 23.
  std::size_t next = 0;
  ((std::ranges::copy(parts, all.begin() + next), next += N), ...);
  return all;
}

// The data list with its picker, and the factors under it; both forms open with these.
// clang-format off
constexpr std::array<ControlRow, 8> kDataAndFactors = {{
    {.name = "lblDatAvailable", .kind = kLabel, .caption = "Data to be plotted", .at = {120, 120, 2400, 240}},
    {.name = "txtData", .kind = kTextBox, .at = {120, 360, 2085, 315}},
    {.name = "cmdData", .kind = kCommandButton, .caption = "<", .at = {2205, 360, 315, 315}},
    {.name = "lstData", .kind = kListBox, .at = {120, 675, 2400, 1800}, .select = MultiSelect::Extended,
     .fill = Columns{.withData = true}},
    {.name = "chkBy", .kind = kCheckBox, .caption = "By", .at = {120, 2640, 2400, 285}},
    {.name = "cboBy", .kind = kComboBox, .at = {360, 2940, 2160, 315}, .visible = false,
     .fill = Columns{.withData = true, .factor = true, .select = -1}},
    {.name = "chkBy2", .kind = kCheckBox, .caption = "and by", .at = {120, 3360, 2400, 285}, .visible = false},
    {.name = "cboBy2", .kind = kComboBox, .at = {360, 3660, 2160, 315}, .visible = false,
     .fill = Columns{.withData = true, .factor = true, .select = -1}},
}};

// Placed below everything else in both forms: the lowest control above it, the box plot's
// txtWidth, ends at 3780 + 315 = 4095, and the title's label begins at 4200.
constexpr std::array<ControlRow, 2> kTitle = {{
    {.name = "lblTitle", .kind = kLabel, .caption = "Title", .at = {120, 4200, 2400, 240}},
    {.name = "txtTitle", .kind = kTextBox, .at = {120, 4440, 7440, 315}, .toolTip = "Plot title",
     .maxLength = kPlotTitleLength},
}};

// The means from `top` down; the standard deviations' count stands between "Show" (its check
// box) and the words after it.
constexpr std::array<ControlRow, 5> Means(int top) {
  // With `top` 2100 the three lines start at 2100, 2430 and 2760, and the count box ends at 2100 +
  // 645 + 315 = 3060. The count box is 30 taller than its check box and so starts 15 higher, which
  // puts both on one centre line. Its number is judged only while chkStdev is ticked.
  return {{
      {.name = "chkMeans", .kind = kCheckBox, .caption = "Show means", .at = {2760, top, 3120, 285}},
      {.name = "chkConnectMeans", .kind = kCheckBox, .caption = "Connect means", .at = {3120, top + 330, 2760, 285},
       .visible = false},
      {.name = "chkStdev", .kind = kCheckBox, .caption = "Show", .at = {3120, top + 660, 870, 285}, .visible = false},
      {.name = "txtNoOfStdevs", .kind = kTextBox, .at = {3990, top + 645, 420, 315}, .value = "1", .visible = false,
       .number = ReadNumber("The number of standard deviations").When(Ticked("chkStdev"))},
      {.name = "lblStdev", .kind = kLabel, .caption = "std. devs from mean", .at = {4470, top + 690, 2400, 240},
       .visible = false},
  }};
}

// The rows do not follow the screen from top to bottom: chkNotches at 3090 comes before chkConnect
// at 1770, and the means fill the gap between them from 2100 to 3060. chkOutliers starts ticked,
// so an untouched form sends no ";WHI". The width is judged a number whenever it is filled, for it
// has no When condition.
constexpr auto kBoxControls = Joined(kDataAndFactors, std::array<ControlRow, 7>{{
    {.name = "chkHoriz", .kind = kCheckBox, .caption = "Horizontal boxplot", .at = {2760, 120, 3120, 285}},
    {.name = "chkOneLine", .kind = kCheckBox, .caption = "One line boxplot", .at = {2760, 450, 3120, 285}},
    {.name = "chkDataPoints", .kind = kCheckBox, .caption = "Plot data points", .at = {2760, 780, 3120, 285}},
    {.name = "chkJitter", .kind = kCheckBox, .caption = "with jitter", .at = {3120, 1110, 2760, 285}, .visible = false},
    {.name = "chkOutliers", .kind = kCheckBox, .caption = "Show outliers", .at = {2760, 1440, 3120, 285}, .value = "1"},
    {.name = "chkNotches", .kind = kCheckBox, .caption = "Show confidence limits for medians", .at = {2760, 3090, 4560, 285}},
    {.name = "chkConnect", .kind = kCheckBox, .caption = "Connect medians", .at = {2760, 1770, 3120, 285}},
}}, Means(2100), std::array<ControlRow, 3>{{
    {.name = "chkProportion", .kind = kCheckBox, .caption = "Box width proportional to number of observations",
     .at = {2760, 3420, 4920, 285}},
    {.name = "lblWidth", .kind = kLabel, .caption = "Maximum box width", .at = {2760, 3810, 1920, 240}},
    {.name = "txtWidth", .kind = kTextBox, .at = {4740, 3780, 720, 315},
     .number = ReadNumber("The maximum box width").AsTyped()},
}}, kTitle);

// Here txtWidth is the jitter percentage, not a box width, although it shares its name with the
// box plot's control. Its starting "10" means that ticking chkJitter alone gives ";JIT;WID 10".
// While chkJitter is unticked its text is not judged, so "none" left in the box does not stop the
// command. The 0 to 100 range belongs to updWidth; DotPlotCommand itself tests only for 2 or more.
constexpr auto kDotControls = Joined(kDataAndFactors, std::array<ControlRow, 6>{{
    {.name = "chkHoriz", .kind = kCheckBox, .caption = "Horizontal plot", .at = {2760, 120, 3120, 285}},
    {.name = "chkJitter", .kind = kCheckBox, .caption = "Jitter data points", .at = {2760, 450, 3120, 285}},
    {.name = "lblWidth", .kind = kLabel, .caption = "Jitter percentage", .at = {3120, 810, 1800, 240}, .visible = false},
    {.name = "txtWidth", .kind = kTextBox, .at = {4980, 780, 600, 315}, .value = "10", .visible = false,
     .number = ReadNumber("The jitter percentage").WithSuffix("%").AsTyped().When(Ticked("chkJitter"))},
    {.name = "updWidth", .kind = kUpDown, .at = {5580, 780, 255, 315}, .visible = false, .range = {0, 100},
     .buddy = "txtWidth"},
    {.name = "chkMedian", .kind = kCheckBox, .caption = "Show median and quartiles", .at = {2760, 1170, 3120, 285}},
}}, Means(1500), kTitle);

// Restored in these orders, each raising its handler as the user's change would. The dot plot
// keeps no Connect means and puts the second factor back before its check box.
constexpr std::string_view kBoxKept[] = {
    "txtData", "cboBy", "chkBy", "chkNotches", "chkDataPoints", "txtWidth", "chkBy2", "cboBy2", "chkMeans", "chkConnect",
    "chkProportion", "txtTitle", "chkConnectMeans", "chkOutliers", "chkHoriz", "chkJitter", "chkStdev", "txtNoOfStdevs",
    "chkOneLine",
};
// txtData and cboBy come before cboBy2 because the second factor's list leaves out the columns
// they name. chkBy must come before chkBy2, which a rule unticks while chkBy is unticked.
constexpr std::string_view kDotKept[] = {
    "txtData", "cboBy", "chkBy", "cboBy2", "chkBy2", "chkJitter", "txtWidth", "chkHoriz", "txtTitle", "chkMeans",
    "chkStdev", "txtNoOfStdevs", "chkMedian",
};

// The factors offered leave out the data's columns; the second leaves out the first too. Data
// columns of different lengths cannot be split: By is off for them. A box that goes out of use
// goes unticked.
constexpr std::array<FormRule, 14> kSharedRules = {
    EchoesNoCaption(),
    RefillLeavingOut("cboBy", "txtData"),
    RefillLeavingOut("cboBy2", "txtData|cboBy"),
    EmptyWhenUnlisted("txtData", "lstData"),
    PickInto("txtData", "lstData", "cmdData"),
    OkWhileFilled("txtData"),
    ShowWhileTicked("chkBy", "cboBy"),
    ShowWhile(When(FirstFactorChosen), "chkBy2"),
    ShowWhile(When(SecondFactorShown), "cboBy2"),
    ShowWhileTicked("chkMeans", "chkConnectMeans|chkStdev|txtNoOfStdevs|lblStdev"),
    EnableWhile(OfOneLength("txtData"), "chkBy"),
    UntickWhile(Not(OfOneLength("txtData")), "chkBy"),
    UntickWhile(Not(Ticked("chkBy")), "chkBy2"),
    UntickWhile(Not(Ticked("chkMeans")), "chkConnectMeans"),
};
// BoxPlotCommand repeats the chkHoriz test, so ";LIN" stays out even when both boxes are ticked in
// the values it gets. chkJitter is only hidden and keeps its tick, which is why the builder sends
// ";JIT" only together with ";DOT".
constexpr auto kBoxRules = Joined(kSharedRules, std::array<FormRule, 3>{
    EnableWhile(Not(Ticked("chkHoriz")), "chkOneLine"),
    UntickWhile(Ticked("chkHoriz"), "chkOneLine"),
    ShowWhileTicked("chkDataPoints", "chkJitter"),
});
// Hiding the three leaves the percentage as it was; the builder drops it by testing chkJitter.
constexpr auto kDotRules = Joined(kSharedRules, std::array<FormRule, 1>{
    ShowWhileTicked("chkJitter", "lblWidth|txtWidth|updWidth"),
});
// clang-format on

}  // namespace

// The extern declaration in boxplot_form.h gives this const object external linkage; without it,
// it would be local to this source. constinit makes the build fail if any table needs work at run
// time, so the form is complete before other static objects are constructed.
constinit const DialogueForm kBoxPlotForm = {.name = "dlg_Boxplot",
                                             .caption = "BoxPlot",
                                             .size = {0, 0, 7800, 5400},
                                             .controls = kBoxControls,
                                             .kept = kBoxKept,
                                             .rules = kBoxRules,
                                             .build = BoxPlotCommand};

// Differs from the box plot in its tables and builder only. DotPlotCommand ends its line with
// ";DOT;NOS;HIGh" and no CR LF, where the box plot's ends with one.
constinit const DialogueForm kDotPlotForm = {.name = "dlg_Dotplot",
                                             .caption = "DotPlot",
                                             .size = {0, 0, 7800, 5400},
                                             .controls = kDotControls,
                                             .kept = kDotKept,
                                             .rules = kDotRules,
                                             .build = DotPlotCommand};

}  // namespace tolvar::dialogues::graphics

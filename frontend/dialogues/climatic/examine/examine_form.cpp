/*
 * Describes as constant tables a dialogue that examines worksheet columns by graphs, summaries and
 * counts, and binds them to the function that writes its server command. The user picks columns
 * into txtData and chooses a kind with OptType, which brings up one of six frames laid over the
 * same spot. The rules then keep visibility, use and captions in step with the control values,
 * through small functions that read those values and hold no state. ExamineCommand reads the same
 * controls by name and index, so renaming or renumbering a row here means changing the builder and
 * the rules with it.
 */
#include "frontend/dialogues/climatic/examine/examine_form.h"

#include <string>

#include "frontend/dialogues/climatic/common/number_marks.h"
#include "frontend/worksheet/elements/element_references.h"
#include "platform/conventions/blanks.h"
#include "platform/forms/caption_from.h"

namespace tolvar::dialogues::climatic {
namespace {

using ui::CaptionFrom;
using ui::MultiSelect;

// Gates the OK button through the rules. ExamineCommand does not rely on this count: it walks the
// names in the text itself and refuses when it finds none, so a change to what counts as data has
// to be made in both places.
bool SomeData(const ControlValues& v) { return CountElements(v.Text("txtData")) >= 1; }
// The graphs of the summaries compare columns: they need two at least.
bool SeveralColumns(const ControlValues& v) { return CountElements(v.Text("txtData")) >= 2; }

// Each kind names its x axis afresh: the years of a time series, else the periods.
std::optional<std::string> NameOfKind(const ControlValues& v) {
  // The result always holds a name, so every change of kind replaces what the user typed in
  // TxtName. ExamineCommand falls back to the same two words when the name is blank, and the two
  // places should stay alike: a time series gives Year, a summary or a table of zeros gives
  // Period.
  return std::string(v.Ticked("OptType", kExamineTimeSeries) ? "Year" : "Period");
}

// The value the zeros are counted against: "zero" unless another is ticked and typed.
std::string ComparedValue(const ControlValues& v) {
  // The text is trimmed only to see whether it is blank. What is returned keeps its blanks, just
  // as Zeros sends the value to the server as typed.
  const std::string& typed = v.Text("TxtValue");
  // The tick is tested as well as the text because TxtValue keeps its content while hidden, and it
  // starts with 0. Unticked, the caption says zero whatever the box holds; ticked with 0 it says
  // 0. A ticked but blank box also reads zero here, although Zeros refuses that entry on OK, so
  // this wording is for display and does not mean the entry is accepted.
  if (!v.Ticked("ChkValue") || conv::TrimBlanks(typed).empty()) return "zero";
  return typed;
}

}  // namespace

// Builds the sentence for lblProb from four choices: graph style, graphed quantity, direction and
// compared value. With two columns, a line graph of percentages, ChkGreater ticked and 5 typed as
// the value, it gives "Event: Percentage of values > 5". With one column the same choices give
// "Event: Proportion of values > 5".
std::string ExamineZeroEventCaption(const ControlValues& v) {
  // The proportion stands for three cases: a table without a graph, fewer than two columns, and a
  // graph of the first quantity, OptGraph(0), which therefore has no branch below.
  std::string kind = "Proportion of values";
  // This is the test GraphWanted makes in the command: a style other than the table, and at least
  // two columns. The column count matters because the form starts with a line graph and the
  // percentage ticked, and too few columns only disable the graph styles without clearing the
  // tick. Without it the caption would announce a percentage graph that is not drawn.
  if (!v.Ticked("OptZero", 0) && SeveralColumns(v)) {
    // The indices follow the order of the result columns in Zeros: 0 is the proportion, 1 is 100
    // times it and 2 is the count. Reordering the options would make both the caption and the
    // plotted column wrong.
    if (v.Ticked("OptGraph", 1)) kind = "Percentage of values";
    else if (v.Ticked("OptGraph", 2)) kind = "Number of values";
  }
  // The two signs are complements, as in Zeros, which replaces the proportion p by 1 - p when
  // ChkGreater is ticked: 0.3 of the values at or below the limit becomes 0.7 above it.
  return "Event: " + kind + (v.Ticked("ChkGreater") ? " > " : " <= ") + ComparedValue(v);
}

// The caption names the limit whether or not the box is ticked, so the user sees what ticking
// would mean: "Greater than (>) zero" at first, "Greater than (>) 2.5" once that value is ticked
// and typed. Sharing ComparedValue with the event caption keeps the two from naming different
// limits.
std::string ExamineGreaterCaption(const ControlValues& v) { return "Greater than (>) " + ComparedValue(v); }

namespace {

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "lblDatAvailable", .kind = kLabel, .caption = "Available data", .at = {120, 120, 3000, 255}},
    {.name = "txtData", .kind = kTextBox, .at = {120, 375, 2685, 315}},
    {.name = "cmdData", .kind = kCommandButton, .caption = "<", .at = {2805, 375, 315, 315}},
    {.name = "lstData", .kind = kListBox, .at = {120, 735, 3000, 2115}, .select = MultiSelect::Extended,
     .fill = Columns{.withData = true}},

    {.name = "OptType", .kind = kOptionButton, .index = 0, .caption = "Time series graphs", .at = {3360, 120, 3840, 285}, .value = "1"},
    {.name = "OptType", .kind = kOptionButton, .index = 1, .caption = "Summary values", .at = {3360, 465, 3840, 285}},
    {.name = "OptType", .kind = kOptionButton, .index = 2, .caption = "Exploratory plots", .at = {3360, 810, 3840, 285}},
    {.name = "OptType", .kind = kOptionButton, .index = 3, .caption = "Zeros or other values", .at = {3360, 1155, 3840, 285}},
    {.name = "OptType", .kind = kOptionButton, .index = 4, .caption = "Probability plots", .at = {3360, 1500, 3840, 285}},
    {.name = "OptType", .kind = kOptionButton, .index = 5, .caption = "Missing Values", .at = {3360, 1845, 3840, 285}},
    {.name = "ChkKeep", .kind = kCheckBox, .caption = "Keep working columns", .at = {3360, 2220, 3840, 285}},
    // Ticked at the start, so that the name box, whose name the graphs use in any case, starts in use.
    {.name = "ChkName", .kind = kCheckBox, .caption = "Name x-axis in graph", .at = {3360, 2565, 2520, 285}, .value = "1"},
    {.name = "TxtName", .kind = kTextBox, .at = {5940, 2550, 1260, 315}, .value = "Year"},

    {.name = "FraType", .kind = kFrame, .index = 0, .caption = "Time Series Graphs", .at = {120, 3000, 7080, 2880}},
    InGroup("FraType", 0, 0),
    {.name = "chkplot", .kind = kCheckBox, .caption = "Y-axis", .at = {240, 375, 1080, 285}},
    {.name = "txtYaxis", .kind = kTextBox, .index = 0, .at = {1380, 360, 720, 315}, .value = "0", .visible = false,
     .number = ServerNumber()},
    {.name = "LblTo", .kind = kLabel, .caption = "to", .at = {2220, 390, 360, 255}, .visible = false},
    {.name = "txtYaxis", .kind = kTextBox, .index = 1, .at = {2640, 360, 720, 315}, .value = "20", .visible = false,
     .number = ServerNumber()},
    {.name = "optSingle", .kind = kOptionButton, .index = 0, .caption = "Individual", .at = {240, 900, 3000, 285}, .value = "1"},
    {.name = "optSingle", .kind = kOptionButton, .index = 1, .caption = "Multiple", .at = {240, 1260, 3000, 285}},
    // The set size sits between the option's words: "Sets of [3] columns".
    {.name = "optSingle", .kind = kOptionButton, .index = 2, .caption = "Sets of", .at = {240, 1620, 1140, 285}},
    {.name = "txtSet", .kind = kTextBox, .at = {1440, 1605, 480, 315}, .value = "3",
     .number = ReadCount("The number of columns in a set").When(Chosen("optSingle", 2))},
    {.name = "UpDownN", .kind = kUpDown, .at = {1920, 1605, 255, 315}, .range = {1, 12}, .buddy = "txtSet"},
    {.name = "lblColumns", .kind = kLabel, .caption = "columns", .at = {2280, 1650, 1200, 255}},
    EndGroup(),

    {.name = "FraType", .kind = kFrame, .index = 1, .caption = "Summary Values", .at = {120, 3000, 7080, 2880}, .visible = false},
    InGroup("FraType", 0, 1),
    {.name = "ChkSumm", .kind = kCheckBox, .index = 0, .caption = "Minimum", .at = {240, 375, 2400, 285}, .value = "1"},
    {.name = "ChkSumm", .kind = kCheckBox, .index = 1, .caption = "Median", .at = {240, 720, 2400, 285}, .value = "1"},
    {.name = "ChkSumm", .kind = kCheckBox, .index = 2, .caption = "Maximum", .at = {240, 1065, 2400, 285}, .value = "1"},
    {.name = "ChkSumm", .kind = kCheckBox, .index = 3, .caption = "Mean", .at = {240, 1410, 2400, 285}},
    {.name = "ChkSumm", .kind = kCheckBox, .index = 4, .caption = "Quartiles", .at = {240, 1755, 2400, 285}},
    {.name = "OptSumm", .kind = kOptionButton, .index = 0, .caption = "Table only", .at = {3360, 375, 3480, 285}, .value = "1"},
    {.name = "OptSumm", .kind = kOptionButton, .index = 1, .caption = "Graph (Points)", .at = {3360, 720, 3480, 285}},
    {.name = "OptSumm", .kind = kOptionButton, .index = 2, .caption = "Graph (Lines)", .at = {3360, 1065, 3480, 285}},
    {.name = "OptSumm", .kind = kOptionButton, .index = 3, .caption = "Graph (Mixed)", .at = {3360, 1410, 3480, 285}},
    EndGroup(),

    {.name = "FraType", .kind = kFrame, .index = 2, .caption = "Exploratory plots", .at = {120, 3000, 7080, 2880}, .visible = false},
    InGroup("FraType", 0, 2),
    {.name = "chkSummary", .kind = kCheckBox, .index = 0, .caption = "Boxplots", .at = {240, 375, 3000, 285}, .value = "1"},
    {.name = "chkSummary", .kind = kCheckBox, .index = 1, .caption = "Stem and leaf plots", .at = {240, 720, 3000, 285}},
    EndGroup(),

    {.name = "FraType", .kind = kFrame, .index = 3, .caption = "Zeros", .at = {120, 3000, 7080, 2880}, .visible = false},
    InGroup("FraType", 0, 3),
    {.name = "OptZero", .kind = kOptionButton, .index = 0, .caption = "Table only", .at = {240, 375, 2760, 285}},
    {.name = "OptZero", .kind = kOptionButton, .index = 1, .caption = "Point Graph", .at = {240, 720, 2760, 285}},
    {.name = "OptZero", .kind = kOptionButton, .index = 2, .caption = "Line graph", .at = {240, 1065, 2760, 285}, .value = "1"},
    {.name = "OptZero", .kind = kOptionButton, .index = 3, .caption = "Vertical Lines", .at = {240, 1410, 2760, 285}},
    {.name = "FraGraph", .kind = kFrame, .caption = "Graph", .at = {3360, 330, 3480, 1455}},
    {.name = "ChkValue", .kind = kCheckBox, .caption = "Non-zero value", .at = {240, 1920, 2400, 285}},
    {.name = "TxtValue", .kind = kTextBox, .at = {2700, 1905, 900, 315}, .value = "0", .visible = false,
     .number = ServerNumber()},
    {.name = "ChkGreater", .kind = kCheckBox, .caption = "Greater than (>)", .at = {3840, 1920, 3000, 285}},
    {.name = "lblProb", .kind = kLabel, .caption = "Proportion of values <= 0", .at = {240, 2400, 6600, 255}},
    InGroup("FraGraph"),
    {.name = "OptGraph", .kind = kOptionButton, .index = 0, .caption = "Prob", .at = {240, 360, 3000, 285}},
    {.name = "OptGraph", .kind = kOptionButton, .index = 1, .caption = "%", .at = {240, 705, 3000, 285}, .value = "1"},
    {.name = "OptGraph", .kind = kOptionButton, .index = 2, .caption = "Count", .at = {240, 1050, 3000, 285}},
    EndGroup(),

    {.name = "FraType", .kind = kFrame, .index = 4, .caption = "Probability Plots", .at = {120, 3000, 7080, 2880}, .visible = false},
    InGroup("FraType", 0, 4),
    {.name = "OptProb", .kind = kOptionButton, .index = 0, .caption = "Empirical", .at = {240, 375, 2760, 285}, .value = "1"},
    {.name = "OptProb", .kind = kOptionButton, .index = 1, .caption = "Normal", .at = {240, 720, 2760, 285}},
    {.name = "OptProb", .kind = kOptionButton, .index = 2, .caption = "Gamma", .at = {240, 1065, 2760, 285}},
    {.name = "OptProb", .kind = kOptionButton, .index = 3, .caption = "Exponential", .at = {240, 1410, 2760, 285}},
    {.name = "OptProb", .kind = kOptionButton, .index = 4, .caption = "Extreme value", .at = {240, 1755, 2760, 285}},
    {.name = "Chk1to1", .kind = kCheckBox, .caption = "Include 1 to 1 line", .at = {3360, 375, 3480, 285}},
    {.name = "ChkXaxis", .kind = kCheckBox, .caption = "Plot data on X axis", .at = {3360, 720, 3480, 285}},
    {.name = "chkLimits", .kind = kCheckBox, .caption = "Give limits for data axis", .at = {3360, 1065, 3480, 285}},
    {.name = "LblLimit", .kind = kLabel, .caption = "From", .at = {3360, 1470, 600, 255}, .visible = false},
    // The limits go as typed, and only while the box that shows them is ticked.
    {.name = "TxtLimit", .kind = kTextBox, .index = 0, .at = {4020, 1440, 720, 315}, .value = "0", .visible = false,
     .number = ReadNumber("The lower limit of the data axis").AsTyped().When(Ticked("chkLimits"))},
    {.name = "LblLimitTo", .kind = kLabel, .caption = "to", .at = {4860, 1470, 300, 255}, .visible = false},
    {.name = "TxtLimit", .kind = kTextBox, .index = 1, .at = {5220, 1440, 720, 315}, .visible = false,
     .number = ReadNumber("The upper limit of the data axis").AsTyped().When(Ticked("chkLimits"))},
    EndGroup(),

    {.name = "FraType", .kind = kFrame, .index = 5, .caption = "Missing values", .at = {120, 3000, 7080, 2880}, .visible = false},
    InGroup("FraType", 0, 5),
    {.name = "OptMiss", .kind = kOptionButton, .index = 0, .caption = "Table only", .at = {240, 375, 2760, 285}},
    {.name = "OptMiss", .kind = kOptionButton, .index = 1, .caption = "Point Graph", .at = {240, 720, 2760, 285}},
    {.name = "OptMiss", .kind = kOptionButton, .index = 2, .caption = "Line graph", .at = {240, 1065, 2760, 285}},
    {.name = "OptMiss", .kind = kOptionButton, .index = 3, .caption = "Vertical Lines", .at = {240, 1410, 2760, 285}, .value = "1"},
    {.name = "FraMgraph", .kind = kFrame, .caption = "Graph", .at = {3360, 330, 3480, 1455}},
    InGroup("FraMgraph"),
    {.name = "OptMGraph", .kind = kOptionButton, .index = 0, .caption = "Number missing", .at = {240, 360, 3000, 285}, .value = "1"},
    {.name = "OptMGraph", .kind = kOptionButton, .index = 1, .caption = "Number not missing", .at = {240, 705, 3000, 285}},
    {.name = "OptMGraph", .kind = kOptionButton, .index = 2, .caption = "% missing", .at = {240, 1050, 3000, 285}},
    EndGroup(),
};

// Restored in this order: a restored kind writes its name of the x axis, and the name restored
// after it replaces that.
constexpr std::string_view kKept[] = {
    "txtData",  "OptType",  "OptProb",  "OptZero",    "optSingle", "Chk1to1", "ChkSumm",  "OptSumm",
    "chkSummary", "chkplot", "txtYaxis", "txtSet",    "ChkKeep",   "ChkXaxis", "ChkValue", "TxtValue",
    "ChkGreater", "OptGraph", "OptMGraph", "OptMiss",  "ChkName",   "TxtName",  "chkLimits", "TxtLimit",
};

// OptType numbers serve both as frame indices and as the kinds ExamineCommand switches on, so a
// new kind needs a frame, a rule and a case there. The graph styles need two columns, but index 0,
// the table, is left out of that list and stays usable with one. The exploratory kind disables
// ChkKeep because its commands make no working columns, and it hides the axis name along with the
// probability kind, since neither reads it. Unticking ChkName only disables TxtName; the command
// never looks at that tick.
constexpr FormRule kRules[] = {
    MessagesTitledWithProgram(),
    PickInto("txtData", "lstData", "cmdData"),
    OkWhile(When(SomeData)),
    EnableWhile(When(SeveralColumns),
                "OptSumm(1)|OptSumm(2)|OptZero(1)|OptZero(2)|OptZero(3)|OptMiss(1)|OptMiss(2)|OptMiss(3)"),
    ShowWhileChosen("OptType", 0, "FraType(0)"),
    ShowWhileChosen("OptType", 1, "FraType(1)"),
    ShowWhileChosen("OptType", 2, "FraType(2)"),
    ShowWhileChosen("OptType", 3, "FraType(3)"),
    ShowWhileChosen("OptType", 4, "FraType(4)"),
    ShowWhileChosen("OptType", 5, "FraType(5)"),
    EnableWhile(Not(Chosen("OptType", kExamineExploratory)), "ChkKeep"),
    EnableWhile(Not(Chosen("OptType", {kExamineExploratory, kExamineProbability})), "ChkName"),
    ShowWhile(Not(Chosen("OptType", {kExamineExploratory, kExamineProbability})), "TxtName"),
    EnableWhileTicked("ChkName", "TxtName"),
    DeriveOnChange("TxtName", "OptType", NameOfKind),
    EnableWhile(Not(Chosen("OptProb", 0)), "Chk1to1"),
    ShowWhileTicked("chkplot", "txtYaxis|LblTo"),
    ShowWhileTicked("chkLimits", "TxtLimit|LblLimit|LblLimitTo"),
    ShowWhile(Not(Chosen("OptZero", 0)), "FraGraph"),
    ShowWhile(Not(Chosen("OptMiss", 0)), "FraMgraph"),
    ShowWhileTicked("ChkValue", "TxtValue"),
    CaptionFrom("lblProb", ExamineZeroEventCaption),
    CaptionFrom("ChkGreater", ExamineGreaterCaption),
};
// clang-format on

}  // namespace

// With constinit the compiler rejects any initialiser it cannot evaluate itself, so the form is
// complete before start-up code runs and does not depend on the order in which other files
// initialise their globals. Rows and rules must therefore stay constant expressions, which is why
// captions that vary are given as functions. The build entry returns either text to send or a
// refusal, which can name the control to focus, such as txtSet for a set size below 1.
constinit const DialogueForm kExamineForm = {.name = "dlg_Explore",
                                             .caption = "Explore Events",
                                             .helpContextId = 8698865,
                                             .size = {0, 0, 9120, 6540},
                                             .controls = kControls,
                                             .kept = kKept,
                                             .rules = kRules,
                                             .build = ExamineCommand};

}  // namespace tolvar::dialogues::climatic

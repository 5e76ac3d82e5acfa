/*
 * Describes the Process dialogue as constant tables: the controls with their starting values, the
 * names whose values come back at the next showing, and the rules that react while the user
 * chooses. The small functions above the tables read the current control values and serve as
 * conditions or derived texts for the rules, and they change nothing themselves. A choice
 * therefore travels from a control through the rules to other controls, and on OK to
 * AnalyseCommand, which builds the macro or refuses. Control names are plain strings shared by the
 * tables, the functions and the command code, so a renamed control has to be renamed in each of
 * them.
 */
#include "frontend/dialogues/climatic/process/process_form.h"

#include <optional>
#include <string>

#include "frontend/core/text/text_utils.h"
#include "frontend/dialogues/climatic/process/process_command.h"
#include "platform/conventions/blanks.h"

namespace tolvar::dialogues::climatic {
namespace {

using ui::MultiSelect;

// The model chosen is one the type of data does not offer: discrete data take only the
// distribution-free model, continuous data no binomial part, mixed data neither normal nor gamma.
bool ModelOutOfUse(const ControlValues& v) {
  // A true result makes kRules choose optModel0. That ends the condition, because the
  // distribution-free model passes all three tests here, so one reset is enough. These lines must
  // agree with the two EnableWhile rules for optModel: a model enabled there but refused here
  // would jump back to distribution-free when clicked, and one disabled there but accepted here
  // could stay chosen while greyed. Example: Normal chosen under Continuous, then Mixed clicked:
  // the last line gives true and Distribution-free takes over.
  if (v.Ticked("optType", 0)) return !v.Ticked("optModel", 0);
  // Continuous data keep distribution-free, normal and gamma, so a change from Discrete to
  // Continuous leaves the model alone. Only a Binomial/Gamma choice left over from Mixed is given
  // up.
  if (v.Ticked("optType", 1)) return v.Ticked("optModel", 3);
  // Whatever is neither Discrete nor Continuous is treated as Mixed, so a fourth type of data
  // would need its own test above this line. Distribution-free and Binomial/Gamma are the models
  // that survive here.
  return v.Ticked("optModel", 1) || v.Ticked("optModel", 2);
}
// The distribution-free model has no parameters to smooth.
bool SmoothedParametersOutOfUse(const ControlValues& v) { return v.Ticked("optModel", 0) && v.Ticked("OptSmooth", 2); }
// Dry parts of the year belong to the binomial/gamma model of periods that follow each other.
bool DryPartsPossible(const ControlValues& v) { return v.Ticked("optModel", 3) && !v.Ticked("optStructure", 0); }
// Probabilities show three decimals; percentages, return periods and values one.
std::optional<std::string> DecimalsOfDisplay(const ControlValues& v) {
  // Both options have to be tested. OptDisp keeps its choice while its frame is hidden, so with
  // Percentages chosen "Prob." may still be ticked, and testing it alone would propose three
  // decimals for values in the units of the data. Example: Probabilities with "Prob." gives "3"; a
  // click on "%" gives "1"; Percentages gives "1" whatever OptDisp holds. The optional is filled
  // on both paths, and both proposals lie inside the 0 to 4 that kProcessDecimalsBox accepts.
  return std::string(v.Ticked("OptPerorPro", 0) && v.Ticked("OptDisp", 0) ? "3" : "1");
}

// One result column for each value or percentage given.
std::string ProcessResultCount(const ControlValues& v) {
  // Counts the words of the values box in use, so text left in the hidden box does not matter;
  // this is why the rule that calls it watches OptPerorPro as well as cboPerOrPro. Example: "5 7
  // 10" gives "3", and with X1 to X12 filled the proposal is X13-X15; an empty box gives "0" and
  // the results box is left blank. The count is of words, not of numbers: a word that is no number
  // still gets a column here and is refused when OK is pressed.
  return std::to_string(CountWords(conv::TrimBlanks(ProcessValuesText(v))));
}

constexpr std::string_view kDryTip = "Column containng initial days";

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "lblDatAvailable", .kind = kLabel, .caption = "Available data", .at = {120, 120, 2700, 240}},
    {.name = "txtData", .kind = kTextBox, .at = {120, 360, 2385, 315}},
    {.name = "cmdData", .kind = kCommandButton, .caption = "<", .at = {2505, 360, 315, 315}},
    {.name = "lstData", .kind = kListBox, .at = {120, 675, 2700, 1800}, .select = MultiSelect::Extended,
     .fill = Columns{.withData = true, .select = -1}},
    {.name = "lblInto", .kind = kLabel, .caption = "Results to", .at = {120, 2580, 2700, 240}},
    {.name = "txtInto", .kind = kTextBox, .at = {120, 2820, 2385, 315}},
    {.name = "cmdInto", .kind = kCommandButton, .caption = "<", .at = {2505, 2820, 315, 315}},
    {.name = "lstInto", .kind = kListBox, .at = {120, 3135, 2700, 1785}, .select = MultiSelect::Extended,
     .fill = Columns{.withData = false, .select = 0}},

    {.name = "fraDataType", .kind = kFrame, .index = 0, .caption = "Type of data", .at = {3000, 120, 2700, 1260}},
    InGroup("fraDataType", 0, 0),
    {.name = "optType", .kind = kOptionButton, .index = 0, .caption = "Discrete", .at = {120, 270, 2400, 285},
     .toolTip = "Values such as 0, 1, 2, ..."},
    {.name = "optType", .kind = kOptionButton, .index = 1, .caption = "Continuous", .at = {120, 570, 2400, 285}, .value = "1"},
    {.name = "optType", .kind = kOptionButton, .index = 2, .caption = "Mixed", .at = {120, 870, 2400, 285},
     .toolTip = "Continuous data with zero values"},
    EndGroup(),
    {.name = "fraDataType", .kind = kFrame, .index = 2, .caption = "Model", .at = {3000, 1500, 2700, 1560}},
    InGroup("fraDataType", 0, 2),
    {.name = "optModel", .kind = kOptionButton, .index = 0, .caption = "Distribution-free", .at = {120, 270, 2400, 285},
     .value = "1"},
    {.name = "optModel", .kind = kOptionButton, .index = 1, .caption = "Normal", .at = {120, 570, 2400, 285}},
    {.name = "optModel", .kind = kOptionButton, .index = 2, .caption = "Gamma", .at = {120, 870, 2400, 285}},
    {.name = "optModel", .kind = kOptionButton, .index = 3, .caption = "Binomial/Gamma", .at = {120, 1170, 2400, 285},
     .enabled = false},
    EndGroup(),
    {.name = "fraDataType", .kind = kFrame, .index = 1, .caption = "Column structure", .at = {3000, 3180, 2700, 1740}},
    InGroup("fraDataType", 0, 1),
    {.name = "optStructure", .kind = kOptionButton, .index = 0, .caption = "Separate", .at = {120, 270, 2400, 285}},
    {.name = "optStructure", .kind = kOptionButton, .index = 1, .caption = "Ordered", .at = {120, 630, 2400, 285},
     .value = "1"},
    {.name = "optStructure", .kind = kOptionButton, .index = 2, .caption = "Equally spaced", .at = {120, 990, 2400, 285}},
    {.name = "optStructure", .kind = kOptionButton, .index = 3, .caption = "Circular", .at = {120, 1350, 2400, 285}},
    EndGroup(),

    {.name = "Results", .kind = kFrame, .caption = "Results", .at = {5880, 120, 3120, 1860}},
    InGroup("Results"),
    {.name = "OptPerorPro", .kind = kOptionButton, .index = 0, .caption = "Probabilities", .at = {120, 270, 2760, 285}},
    {.name = "OptPerorPro", .kind = kOptionButton, .index = 1, .caption = "Percentages", .at = {120, 570, 2760, 285},
     .value = "1"},
    {.name = "cboPerOrPro", .kind = kComboBox, .index = 0, .at = {120, 930, 2880, 315}, .visible = false,
     .items = "5 7 10|20 50 100 150|100 200 300 400|0 10 20 50 100|30 35 40|-10 -5 0", .number = ServerNumber()},
    {.name = "cboPerOrPro", .kind = kComboBox, .index = 1, .at = {120, 930, 2880, 315},
     .items = "20 50 80|10 25 50 75 90|5 10 20|80 90 95|20|50|80|30", .number = ServerNumber()},
    {.name = "FraLess", .kind = kFrame, .at = {120, 1290, 2880, 450}, .visible = false},
    InGroup("FraLess"),
    {.name = "OptLess", .kind = kOptionButton, .index = 0, .caption = "<=", .at = {120, 120, 960, 285}, .value = "1"},
    {.name = "OptLess", .kind = kOptionButton, .index = 1, .caption = ">", .at = {1200, 120, 960, 285}},
    EndGroup(),
    {.name = "FraDisplay", .kind = kFrame, .caption = "Display/Save as:", .at = {5880, 2100, 3120, 960}, .visible = false},
    InGroup("FraDisplay"),
    {.name = "OptDisp", .kind = kOptionButton, .index = 0, .caption = "Prob.", .at = {120, 270, 1260, 285}, .value = "1"},
    {.name = "OptDisp", .kind = kOptionButton, .index = 1, .caption = "%", .at = {1500, 270, 1260, 285}},
    {.name = "OptDisp", .kind = kOptionButton, .index = 2, .caption = "Return periods", .at = {120, 600, 2880, 285}},
    EndGroup(),
    {.name = "TxtDec", .kind = kTextBox, .at = {5880, 3180, 480, 315}, .value = "1", .number = kProcessDecimalsBox},
    {.name = "UpDownDec", .kind = kUpDown, .at = {6360, 3180, 255, 315}, .range = {0, 4}, .buddy = "TxtDec"},
    {.name = "LblDec", .kind = kLabel, .caption = "decimals", .at = {6720, 3210, 1200, 240}},
    {.name = "ChkGraph", .kind = kCheckBox, .caption = "Graph", .at = {5880, 3630, 1200, 285}, .value = "1"},
    {.name = "ChkX", .kind = kCheckBox, .caption = "Keep X column", .at = {7080, 3630, 1920, 285}},
    {.name = "LblName", .kind = kLabel, .caption = "Name for data columns", .at = {5880, 4080, 3120, 240}},
    {.name = "TxtName", .kind = kTextBox, .at = {5880, 4320, 3120, 315}, .value = "Periods"},

    {.name = "fraSmoothing", .kind = kFrame, .caption = "Smooth (moving average)", .at = {120, 5040, 4680, 1260},
     .visible = false},
    InGroup("fraSmoothing"),
    {.name = "OptSmooth", .kind = kOptionButton, .index = 0, .caption = "No", .at = {120, 300, 720, 285}, .value = "1"},
    {.name = "OptSmooth", .kind = kOptionButton, .index = 1, .caption = "Results", .at = {900, 300, 1140, 285}},
    {.name = "OptSmooth", .kind = kOptionButton, .index = 2, .caption = "Estimated Parameters", .at = {2100, 300, 2460, 285},
     .enabled = false},
    {.name = "LblWeights", .kind = kLabel, .caption = "Weights", .at = {120, 780, 840, 240}, .visible = false},
    {.name = "cboWeights", .kind = kComboBox, .at = {1020, 735, 3540, 315}, .visible = false,
     .items = ".333 .334 .333|.25 .5 .25|.2 .2 .2 .2 .2|.1 .25 .3 .25 .1|.05 .1 .2 .3 .2 .1 .05",
     .number = ServerNumber()},
    EndGroup(),
    {.name = "FraDry", .kind = kFrame, .caption = "Dry Period(s) in year", .at = {4920, 5040, 4080, 1980}, .visible = false},
    InGroup("FraDry"),
    {.name = "OptDry", .kind = kOptionButton, .index = 0, .caption = "None", .at = {120, 270, 1080, 285}, .value = "1"},
    {.name = "OptDry", .kind = kOptionButton, .index = 1, .caption = "One", .at = {1260, 270, 1080, 285},
     .toolTip = "The part of the year during which ALL years in the record may be dry"},
    {.name = "OptDry", .kind = kOptionButton, .index = 2, .caption = "Two", .at = {2400, 270, 1080, 285},
     .toolTip = "Two periods in the year when ALL years may be dry"},
    // Each part: its label over its first and last column.
    {.name = "LblDry", .kind = kLabel, .index = 0, .caption = "From col                          to", .at = {120, 630, 3840, 240},
     .visible = false},
    {.name = "cboDry", .kind = kComboBox, .index = 0, .at = {120, 900, 1560, 315}, .visible = false,
     .comboStyle = ui::ComboStyle::DropDownList, .toolTip = kDryTip},
    {.name = "LblDry", .kind = kLabel, .index = 2, .caption = "to", .at = {1800, 945, 360, 240}, .visible = false},
    {.name = "cboDry", .kind = kComboBox, .index = 1, .at = {2280, 900, 1560, 315}, .visible = false,
     .comboStyle = ui::ComboStyle::DropDownList, .toolTip = kDryTip},
    {.name = "LblDry", .kind = kLabel, .index = 1, .caption = "and from", .at = {120, 1290, 3840, 240}, .visible = false},
    {.name = "cboDry", .kind = kComboBox, .index = 2, .at = {120, 1560, 1560, 315}, .visible = false,
     .comboStyle = ui::ComboStyle::DropDownList, .toolTip = kDryTip},
    {.name = "LblDry", .kind = kLabel, .index = 3, .caption = "to", .at = {1800, 1605, 360, 240}, .visible = false},
    {.name = "cboDry", .kind = kComboBox, .index = 3, .at = {2280, 1560, 1560, 315}, .visible = false,
     .comboStyle = ui::ComboStyle::DropDownList, .toolTip = kDryTip},
    EndGroup(),
};

// Restored in this order (each option's rules run as it comes back); the decimals after the
// display that proposes them, so the user's own come back. The result columns are proposed
// afresh from the values.
constexpr std::string_view kKept[] = {
    "txtData", "OptPerorPro", "OptLess", "optType", "optModel", "OptDry", "optStructure", "OptSmooth",
    "cboDry", "cboWeights", "ChkGraph", "cboPerOrPro", "ChkX", "OptDisp", "TxtDec", "TxtName",
};

// The rules form a chain: type of data decides the models, the model and structure decide
// smoothing and dry parts, and those decide the boxes shown. Hiding or disabling an option does
// not unchoose it, so such rules are paired with one that moves the choice elsewhere; without it
// the macro would follow a choice the user cannot see. Example: Mixed, Binomial/Gamma, smoothed
// parameters, one dry part; clicking Continuous sets optModel0, which in turn sets OptSmooth1 and
// OptDry0. ProcessReady asks only that the boxes are filled; a wrong count of result columns is
// refused after OK.
constexpr FormRule kRules[] = {
    MessagesTitledWithProgram(),
    PickInto("txtData", "lstData", "cmdData"),
    PickInto("txtInto", "lstInto", "cmdInto"),
    ProposeFreeColumnsAsMany("txtInto", "cboPerOrPro|OptPerorPro", ProcessResultCount),
    ListElementsOf("cboDry", "txtData"),
    // The models the type of data offers.
    EnableWhile(Chosen("optType", 1), "optModel1|optModel2"),
    EnableWhile(Chosen("optType", 2), "optModel3"),
    ui::SetAsItComesToHold(When(ModelOutOfUse), "optModel0", "1"),
    // Smoothing of periods that are equally spaced; parameters only of a parametric model.
    ShowWhile(Chosen("optStructure", {2, 3}), "fraSmoothing"),
    ui::SetAsItComesToHold(Chosen("optStructure", {0, 1}), "OptSmooth0", "1"),
    EnableWhile(Not(Chosen("optModel", 0)), "OptSmooth2"),
    ui::SetAsItComesToHold(When(SmoothedParametersOutOfUse), "OptSmooth1", "1"),
    ShowWhile(Not(Chosen("OptSmooth", 0)), "LblWeights|cboWeights"),
    // The dry parts of the year.
    ShowWhile(When(DryPartsPossible), "FraDry"),
    ui::SetAsItComesToHold(Not(When(DryPartsPossible)), "OptDry0", "1"),
    ShowWhile(Chosen("OptDry", {1, 2}), "LblDry0|LblDry2|cboDry0|cboDry1"),
    ShowWhile(Chosen("OptDry", 2), "LblDry1|LblDry3|cboDry2|cboDry3"),
    // Probabilities of values or values of percentages.
    ShowWhile(Chosen("OptPerorPro", 0), "FraLess|FraDisplay|cboPerOrPro0"),
    ShowWhile(Chosen("OptPerorPro", 1), "cboPerOrPro1"),
    DeriveOnChange("TxtDec", "OptPerorPro|OptDisp", DecimalsOfDisplay),
    ShowWhileTicked("ChkGraph", "ChkX"),
    UntickWhile(Not(Ticked("ChkGraph")), "ChkX"),
    OkWhile(When(ProcessReady)),
};
// clang-format on

}  // namespace

// The header's extern declaration gives this const object external linkage; without that include
// it would be private to this file and callers would not link. Because of constinit, each table
// entry must be a constant expression, so the form is complete before any dynamic initialisation
// runs and can be used from other files' static objects. Designated initialisers must keep the
// order in which DialogueForm declares its members. The build function is called on OK, and its
// refusal leaves the dialogue open with the choices intact.
constinit const DialogueForm kAnalyseForm = {
    .name = "dlg_Analyse",
    .caption = "Calculating probabilities (risks) or percentages (return periods)",
    .helpContextId = 8657865,
    .size = {0, 0, 10560, 7680},
    .controls = kControls,
    .kept = kKept,
    .rules = kRules,
    .build = AnalyseCommand};

}  // namespace tolvar::dialogues::climatic

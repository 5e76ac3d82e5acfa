/*
 * Describes the transformations dialogue as constant tables: the controls with their starting
 * values, the names kept, and the rules that show, enable and caption controls as choices change.
 * The form at the end joins the tables to TransformCommand, which builds the command. The
 * expression builder reads the controls by name and index, so the index of an option button is its
 * meaning there: OptType1 5 is the lag, OptDataType 3 circular data. Renaming or renumbering a
 * control here means changing the builder and the rules with it. The number box rules in the table
 * are the constants the builder judges the same boxes by.
 */
#include "frontend/dialogues/manage/transform/transform_form.h"

#include "frontend/dialogues/manage/transform/transform_command.h"
#include "frontend/dialogues/manage/transform/transform_expression.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"

namespace tolvar::dialogues::manage {
namespace {

using ui::ComboStyle;

// The lag stops at the From column's length.
std::int32_t TransformLagLimit(const CommandInputs& in) {
  // The limit follows whatever the From box holds when it is asked for, so it is worked out afresh
  // from the text and nothing is stored between calls. A text that gives no positive column number
  // is a normal state here, such as before a column is picked, and must not count as a failure.
  const std::int32_t column = ElementNumber(in.values.Text("cboFrom"));
  // The test on the number comes first so that the worksheet is asked only about a positive column
  // number; otherwise the length is taken as 0, which the next line turns into the default limit.
  const std::int32_t length = column > 0 ? WsGetElementLength(in.worksheet, kColumns, column) : 0;
  // A column without a length takes the default too, so the limit is at least 1 and cannot fall
  // below the spinner's lower end, which the table sets at 1. A column of length 24 gives 24,
  // while an empty one gives 10, the same upper end the table gives UpDownLag. The builder does
  // not consult this limit: it writes the lag from the text in txtLag, and leaves it out when it
  // rounds to 1 or less.
  return length > 0 ? length : kLagLimitWithoutColumn;
}

// The two blocks, and within the first the three option frames, lie on top of each other; only
// the chosen one shows.
// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "optBlock", .kind = kOptionButton, .index = 0, .caption = "Common transformations", .at = {120, 120, 2700, 285}, .value = "1"},
    {.name = "optBlock", .kind = kOptionButton, .index = 1, .caption = "Other transformations", .at = {3000, 120, 2700, 285}},
    {.name = "chkShow", .kind = kCheckBox, .caption = "Display Result", .at = {5760, 120, 1500, 285}, .value = "0", .visible = false},
    {.name = "lblFrom", .kind = kLabel, .caption = "From", .at = {120, 570, 540, 255}},
    {.name = "cboFrom", .kind = kComboBox, .at = {660, 540, 2160, 315}, .fill = Columns{.withData = true}},
    {.name = "lblInto", .kind = kLabel, .caption = "Into", .at = {3000, 570, 480, 255}},
    {.name = "cboInto", .kind = kComboBox, .at = {3480, 540, 2160, 315}, .fill = Columns{.withData = false, .locked = false, .select = 0}},

    {.name = "fraTransform", .kind = kFrame, .index = 0, .caption = "Calculated transformations", .at = {120, 1020, 6345, 2400}},
    {.name = "fraDataType", .kind = kFrame, .caption = "Type of Data", .at = {120, 300, 1860, 1560}, .in = "fraTransform", .inIndex = 0},
    {.name = "OptDataType", .kind = kOptionButton, .index = 0, .caption = "Non-negative", .at = {120, 300, 1620, 285}, .in = "fraDataType", .value = "1"},
    {.name = "OptDataType", .kind = kOptionButton, .index = 1, .caption = "Percentage", .at = {120, 600, 1620, 285}, .in = "fraDataType"},
    {.name = "OptDataType", .kind = kOptionButton, .index = 2, .caption = "Proportion", .at = {120, 900, 1620, 285}, .in = "fraDataType"},
    {.name = "OptDataType", .kind = kOptionButton, .index = 3, .caption = "Circular", .at = {120, 1200, 1620, 285}, .in = "fraDataType"},
    {.name = "chkInverse", .kind = kCheckBox, .caption = "Inverse", .at = {240, 1980, 1500, 285}, .in = "fraTransform", .inIndex = 0, .value = "0"},

    {.name = "fraTransCommon", .kind = kFrame, .at = {2100, 300, 4125, 1860}, .in = "fraTransform", .inIndex = 0},
    {.name = "optTrans", .kind = kOptionButton, .index = 0, .caption = "Square root", .at = {120, 240, 1800, 285}, .in = "fraTransCommon", .value = "1"},
    {.name = "optTrans", .kind = kOptionButton, .index = 1, .caption = "Log (Natural)", .at = {120, 570, 1800, 285}, .in = "fraTransCommon"},
    {.name = "optTrans", .kind = kOptionButton, .index = 2, .caption = "Log (base 10)", .at = {120, 900, 1800, 285}, .in = "fraTransCommon"},
    {.name = "optTrans", .kind = kOptionButton, .index = 3, .caption = "Power", .at = {120, 1230, 1800, 285}, .in = "fraTransCommon"},
    {.name = "lbltrans", .kind = kLabel, .index = 0, .caption = "Constant", .at = {2160, 240, 1800, 255}, .in = "fraTransCommon"},
    {.name = "txttrans", .kind = kTextBox, .index = 0, .at = {2160, 510, 1200, 285}, .in = "fraTransCommon", .value = "0", .number = kConstantBox},
    {.name = "lbltrans", .kind = kLabel, .index = 1, .caption = "Power value", .at = {2160, 900, 1800, 255}, .in = "fraTransCommon", .visible = false},
    {.name = "txttrans", .kind = kTextBox, .index = 1, .at = {2160, 1170, 1200, 285}, .in = "fraTransCommon", .value = "1", .visible = false, .number = OwnNumberRule()},

    {.name = "fraTransPercent", .kind = kFrame, .at = {2100, 300, 4125, 1860}, .in = "fraTransform", .inIndex = 0, .visible = false},
    {.name = "optTransp", .kind = kOptionButton, .index = 0, .caption = "Angular", .at = {120, 240, 1800, 285}, .in = "fraTransPercent", .value = "1"},
    {.name = "optTransp", .kind = kOptionButton, .index = 1, .caption = "Logit", .at = {120, 570, 1800, 285}, .in = "fraTransPercent"},
    {.name = "optTransp", .kind = kOptionButton, .index = 2, .caption = "Probit", .at = {120, 900, 1800, 285}, .in = "fraTransPercent"},
    {.name = "lbltransp", .kind = kLabel, .index = 0, .caption = "Adjustment", .at = {120, 1230, 3600, 255}, .in = "fraTransPercent", .visible = false},
    {.name = "txttransp", .kind = kTextBox, .at = {120, 1485, 1200, 285}, .in = "fraTransPercent", .value = "0", .visible = false, .number = kAdjustmentBox},

    {.name = "fraTransCircular", .kind = kFrame, .at = {2100, 300, 4125, 1860}, .in = "fraTransform", .inIndex = 0, .visible = false},
    {.name = "optCircular", .kind = kOptionButton, .index = 0, .caption = "Sine", .at = {120, 240, 1800, 285}, .in = "fraTransCircular", .value = "1"},
    {.name = "optCircular", .kind = kOptionButton, .index = 1, .caption = "Cosine", .at = {120, 570, 1800, 285}, .in = "fraTransCircular"},
    {.name = "lblHarmonic", .kind = kLabel, .caption = "Harmonic", .at = {2160, 240, 1800, 255}, .in = "fraTransCircular"},
    {.name = "txtHarmonic", .kind = kTextBox, .at = {2160, 510, 1200, 285}, .in = "fraTransCircular", .value = "1", .number = kHarmonicBox},
    {.name = "lblCycle", .kind = kLabel, .caption = "Cycle length", .at = {2160, 900, 1800, 255}, .in = "fraTransCircular"},
    {.name = "cboCycle", .kind = kComboBox, .at = {2160, 1170, 1200, 315}, .in = "fraTransCircular", .value = "360", .items = "360|365|366|24", .number = kCycleBox},

    {.name = "fraTransform", .kind = kFrame, .index = 1, .caption = "Other transformations", .at = {120, 1020, 6345, 2400}, .visible = false},
    {.name = "OptType1", .kind = kOptionButton, .index = 0, .caption = "Rank", .at = {240, 300, 2400, 285}, .in = "fraTransform", .inIndex = 1,
     .toolTip = "Ranks the values in the columns, e.g. 14,4,2,12 would give the ranks 4,2,1,3"},
    {.name = "OptType1", .kind = kOptionButton, .index = 1, .caption = "Normal Score", .at = {240, 630, 2400, 285}, .in = "fraTransform", .inIndex = 1,
     .toolTip = "Replaces each value by the normal deviate expected at its rank, e.g. the middle value of an odd number of values by 0"},
    {.name = "OptType1", .kind = kOptionButton, .index = 2, .caption = "Standardise", .at = {240, 960, 2400, 285}, .in = "fraTransform", .inIndex = 1,
     .toolTip = "Transforms x to (x - mean(x))/sde(x)"},
    {.name = "OptType1", .kind = kOptionButton, .index = 3, .caption = "Not used", .at = {2880, 300, 2400, 285}, .in = "fraTransform", .inIndex = 1, .visible = false},
    {.name = "OptType1", .kind = kOptionButton, .index = 4, .caption = "Sort", .at = {240, 1290, 2400, 285}, .in = "fraTransform", .inIndex = 1,
     .toolTip = "Sorts the values into ascending order, e.g.14,4,2,12,would sort to 2,4,12,14"},
    {.name = "OptType1", .kind = kOptionButton, .index = 5, .caption = "Lag", .at = {240, 1620, 2400, 285}, .in = "fraTransform", .inIndex = 1,
     .toolTip = "Shifts the data down n rows, e.g. 14,4,2,12 lagged by 1 gives *,14,4,2"},
    {.name = "OptType1", .kind = kOptionButton, .index = 6, .caption = "Difference", .at = {240, 1950, 2400, 285}, .in = "fraTransform", .inIndex = 1,
     .toolTip = "Differences between consecutive observations, e.g. 14,4,2,12 gives *,-10,-2,10"},
    {.name = "FraLag", .kind = kFrame, .caption = "Lag", .at = {2880, 1500, 2400, 840}, .in = "fraTransform", .inIndex = 1, .visible = false},
    {.name = "txtLag", .kind = kTextBox, .at = {120, 360, 720, 315}, .in = "FraLag", .value = "1", .number = kLagBox},
    {.name = "UpDownLag", .kind = kUpDown, .at = {840, 360, 255, 315}, .in = "FraLag", .range = {1, kLagLimitWithoutColumn}, .buddy = "txtLag"},
    {.name = "lblLag", .kind = kLabel, .caption = "row(s)", .at = {1215, 390, 900, 255}, .in = "FraLag"},

    {.name = "cmdPreview", .kind = kCommandButton, .caption = "Preview", .at = {120, 3540, 1095, 375}},
    {.name = "txtPreview", .kind = kTextBox, .at = {1320, 3570, 5145, 315}},
    {.name = "lblPreview", .kind = kLabel, .caption = "Earlier", .at = {120, 4050, 1095, 255}},
    {.name = "cboPreview", .kind = kComboBox, .at = {1320, 4020, 5145, 315}, .comboStyle = ComboStyle::DropDownList,
     .toolTip = "The last commands sent from this dialogue"},
};

// An array of controls is listed once by its bare name, without an index: optBlock stands for both
// of its buttons, and txttrans for the constant as well as the power. These names must match those
// in the table above. The Into column is not among them, though From is; its list has its own
// starting selection in the table. The preview boxes are left out as well. A new control whose
// value should be kept needs its name added here.
constexpr std::string_view kKept[] = {
    "optBlock", "OptDataType", "optTrans", "optTransp", "OptType1", "chkShow", "chkInverse", "cboFrom", "txttrans",
    "txttransp", "optCircular", "cboCycle", "txtHarmonic", "txtLag",
};

// A rule's target is the control's name with its index written straight after it, and "|"
// separates several: "lbltrans1|txttrans1" is the power's label and box. Frames for the first
// choice use Not(Chosen(...)) so that they also show when no button of the array is chosen, just
// as the builder then takes common transformations and non-negative data. The rules mirror what
// the builder reads: with Percentage and Angular chosen, the percent frame shows without its
// adjustment, and the command is X5 = deg(asn(sqr(X1/100))), built without reading txttransp.
// Inverse is disabled for circular data because that command ignores it.
constexpr FormRule kRules[] = {
    EchoesNoCaption(),
    OkWhileFilled("cboFrom|cboInto"),
    ShowWhile(Not(Chosen("optBlock", 1)), "fraTransform0"),
    ShowWhileChosen("optBlock", 1, "fraTransform1"),
    // The type of data chooses the frame of its transformations.
    ShowWhile(Not(Chosen("OptDataType", {1, 2, 3})), "fraTransCommon"),
    ShowWhile(Chosen("OptDataType", {1, 2}), "fraTransPercent"),
    ShowWhileChosen("OptDataType", 3, "fraTransCircular"),
    EnableWhile(Not(Chosen("OptDataType", 3)), "chkInverse"),
    ShowWhileChosen("optTrans", 3, "lbltrans1|txttrans1"),
    ShowWhile(Chosen("optTransp", {1, 2}), "lbltransp0|txttransp"),  // Logit and Probit
    // The adjustment boxes' captions follow the type of data and the transformation.
    CaptionWhile(Chosen("OptDataType", 1), "lbltransp0", "0% and 100% adjustment"),
    CaptionWhile(Chosen("OptDataType", 2), "lbltransp0", "0 and 1 adjustment"),
    CaptionWhile(Chosen("optTrans", {1, 2}), "lbltrans0", "Zero adjustment"),  // the logarithms
    ShowWhile(Chosen("OptType1", {5, 6}), "FraLag"),
    SpinUpToFor<TransformLagLimit>("UpDownLag"),
};
// clang-format on

}  // namespace

// The header's extern declaration, included above, gives this constant external linkage; without
// it a const at namespace scope would be private to this source. constinit makes the compiler
// reject an initialiser that needs work at run time, so the form is ready before dynamic
// initialisation starts elsewhere and can be used from there. The tables it is given are constexpr
// at namespace scope and therefore last as long as the program. The designated initialisers have
// to stay in the order in which DialogueForm declares its members.
constinit const DialogueForm kTransformForm = {.name = "dlg_Transform", .caption = "Transforming data ",
                                               .size = {0, 0, 7920, 4500}, .controls = kControls, .kept = kKept,
                                               .rules = kRules, .build = TransformCommand};

}  // namespace tolvar::dialogues::manage

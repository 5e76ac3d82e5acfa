/*
 * Describes the spell lengths dialogue as constant tables: the controls, the values kept between
 * showings and the rules that tie them together. The order typed fills txtData with fitted
 * columns, while the spell lengths or the days of the period decide how many free columns go into
 * txtInto. SpellLengthsResults supplies that second number to the last rule. kSpellLengthsForm
 * joins the tables to SpellLengthsCommand, which turns the entries into a command. Rules and kept
 * values refer to controls by name string, so a renamed control must be changed in each table that
 * mentions it.
 */
#include "frontend/dialogues/climatic/markov/spell_lengths/spell_lengths_form.h"

#include "frontend/core/text/text_utils.h"
#include "frontend/dialogues/climatic/markov/common/markov_entries.h"
#include "platform/conventions/blanks.h"

namespace tolvar::dialogues::climatic::markov {

// The answer is text because it may be a count or the name of a column whose rows are to be
// counted. Each control read here must also stand in the source list of ProposeFreeColumnsAsMany,
// or a change to it would leave txtInto out of date.
std::string SpellLengthsResults(const ControlValues& v) {
  // "Simple" reads txtDay, not the similarly named txtDays of "Full". Halves go to the even
  // neighbour: "10.5" gives "10" and "11.5" gives "12". An empty box gives "0".
  if (v.Ticked("optType", kSpellLengthsSimple)) return NearestWholeNumberText(v.Text("txtDay"));
  // Typed lengths win over the column, so "5 10 15" beside a chosen X7 gives "3". The order of the
  // two tests matters when both boxes hold text.
  if (const std::string& lengths = v.Text("TxtLengths"); !lengths.empty()) return std::to_string(CountWords(lengths));
  // A column such as "X7(len)" passes through unchanged for its rows to be counted, numbers typed
  // into the column box are counted like those of TxtLengths, and an empty box gives an empty
  // text.
  return CountOrColumn(v.Text("cboLengths"));
}

namespace {

// Shared by the four combo boxes that offer columns holding data. Selecting -1 leaves them without
// a choice when filled, so the typed defaults of 1, 30 and 7 stand. lstInto has its own fill
// because results go to columns without data.
constexpr ListFill kValueColumns = Columns{.withData = true, .select = -1};

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "Frame1", .kind = kFrame, .caption = "Type of spell", .at = {120, 120, 3480, 660}},
    InGroup("Frame1"),
    {.name = "optCond", .kind = kOptionButton, .index = 0, .caption = "Unconditional", .at = {120, 270, 1620, 285},
     .value = "1"},
    {.name = "optCond", .kind = kOptionButton, .index = 1, .caption = "Conditional", .at = {1800, 270, 1560, 285}},
    EndGroup(),
    {.name = "fraType", .kind = kFrame, .caption = "Results:", .at = {3720, 120, 3240, 660}},
    InGroup("fraType"),
    {.name = "optType", .kind = kOptionButton, .index = 0, .caption = "Full", .at = {120, 270, 1200, 285}, .value = "1"},
    {.name = "optType", .kind = kOptionButton, .index = 1, .caption = "Simple", .at = {1440, 270, 1320, 285}},
    EndGroup(),

    {.name = "lblOrderprob", .kind = kLabel, .caption = "Order for probabilities", .at = {120, 960, 2040, 255}},
    {.name = "txtOrderProb", .kind = kTextBox, .at = {2280, 930, 600, 315}, .value = "0", .number = ServerNumber()},
    {.name = "UpDown8", .kind = kUpDown, .at = {2880, 930, 255, 315}, .range = {0, 2}, .buddy = "txtOrderProb"},
    {.name = "chkSeparate", .kind = kCheckBox, .caption = "Separate years", .at = {3720, 945, 1920, 285}},
    {.name = "lblfit", .kind = kLabel, .index = 0, .caption = "Fitted probabilities", .at = {120, 1395, 2040, 255}},
    {.name = "txtData", .kind = kTextBox, .at = {2280, 1365, 3000, 315}},
    {.name = "cboData", .kind = kComboBox, .at = {5400, 1365, 1560, 315}, .toolTip = "Adds a column to the fitted probabilities",
     .fill = kValueColumns},
    {.name = "lblInto", .kind = kLabel, .caption = "Results to", .at = {120, 1830, 2040, 255}},
    {.name = "txtInto", .kind = kTextBox, .at = {2280, 1800, 4365, 315}},
    {.name = "cmdInto", .kind = kCommandButton, .caption = "<", .at = {6645, 1800, 315, 315}},
    {.name = "lstInto", .kind = kListBox, .at = {2280, 2115, 4680, 960}, .select = ui::MultiSelect::Extended,
     .fill = Columns{.withData = false}},
    {.name = "chkGraph", .kind = kCheckBox, .caption = "Graph results", .at = {120, 2280, 2040, 285}},

    {.name = "fraCrit", .kind = kFrame, .caption = "Period(s) of interest", .at = {120, 3240, 6840, 1620}},
    InGroup("fraCrit"),
    {.name = "lblYvar", .kind = kLabel, .caption = "Initial day(s)", .at = {120, 375, 2040, 255}},
    {.name = "txtFrom", .kind = kTextBox, .at = {2160, 345, 2160, 315}, .value = "1", .number = ServerNumber()},
    {.name = "lblOr", .kind = kLabel, .index = 0, .caption = "or", .at = {4440, 375, 300, 255}},
    {.name = "cboFrom", .kind = kComboBox, .at = {4800, 345, 1920, 315}, .toolTip = "Column of initial days",
     .fill = kValueColumns},
    {.name = "lblXvar", .kind = kLabel, .caption = "Length(s) of period", .at = {120, 795, 2040, 255}},
    {.name = "txtDays", .kind = kTextBox, .at = {2160, 765, 2160, 315}, .value = "30", .number = ServerNumber()},
    {.name = "lblOr", .kind = kLabel, .index = 1, .caption = "or", .at = {4440, 795, 300, 255}},
    {.name = "cboDays", .kind = kComboBox, .at = {4800, 765, 1920, 315}, .toolTip = "Column of period lengths",
     .fill = kValueColumns},
    {.name = "Label1", .kind = kLabel, .caption = "Length(s) of spell", .at = {120, 1215, 2040, 255}},
    {.name = "TxtLengths", .kind = kTextBox, .at = {2160, 1185, 2160, 315}, .value = "7", .number = ServerNumber()},
    {.name = "lblOr", .kind = kLabel, .index = 2, .caption = "or", .at = {4440, 1215, 300, 255}},
    {.name = "cboLengths", .kind = kComboBox, .at = {4800, 1185, 1920, 315}, .toolTip = "Column of spell lengths",
     .fill = kValueColumns},
    EndGroup(),

    {.name = "fraSimple", .kind = kFrame, .caption = "Period of interest", .at = {120, 3240, 6840, 1620}, .visible = false},
    InGroup("fraSimple"),
    {.name = "Label4", .kind = kLabel, .caption = "Initial day", .at = {120, 375, 1800, 255}},
    {.name = "txtFro", .kind = kTextBox, .at = {1920, 345, 960, 315}, .value = "1",
     .number = ReadNumber("The initial day").AsTyped().When(Chosen("optType", kSpellLengthsSimple))},
    {.name = "Label3", .kind = kLabel, .caption = "Length of period", .at = {120, 795, 1800, 255}},
    {.name = "txtDay", .kind = kTextBox, .at = {1920, 765, 960, 315}, .value = "10", .number = ServerNumber()},
    {.name = "Label2", .kind = kLabel, .caption = "Length of spell", .at = {120, 1215, 1800, 255}},
    {.name = "txtLen", .kind = kTextBox, .at = {1920, 1185, 960, 315}, .value = "5", .number = ServerNumber()},
    {.name = "optBarrier", .kind = kOptionButton, .index = 0, .caption = "Absorbing ", .at = {3600, 555, 1800, 285},
     .value = "1"},
    {.name = "optBarrier", .kind = kOptionButton, .index = 1, .caption = "Reflecting", .at = {3600, 975, 1800, 285}},
    EndGroup(),

    {.name = "cmdPreview", .kind = kCommandButton, .caption = "Preview", .at = {120, 5010, 1095, 375}},
    {.name = "txtPreview", .kind = kTextBox, .at = {1320, 5040, 5640, 315}},
    {.name = "cboPreview", .kind = kComboBox, .at = {1320, 5460, 5640, 315}},
};

// Restored in this order; the fitted columns and the result columns are proposed afresh.
constexpr std::string_view kKept[] = {
    "optType", "optCond", "optBarrier", "txtOrderProb", "txtFrom", "cboFrom", "TxtLengths", "cboLengths", "txtDays",
    "cboDays", "chkSeparate", "txtDay", "txtFro", "txtLen", "chkGraph",
};

// The order is derived from itself to hold it within range: a typed 3 becomes 2, and txtData then
// takes the four columns of order 2, or nothing if the worksheet lacks them. Each TypedOrColumn
// pair empties one box when the other is filled. fraCrit and fraSimple occupy the same place, so
// their two conditions must stay mutually exclusive. With X38 the first free column, "5 10 15" in
// TxtLengths proposes X38-X40.
constexpr FormRule kRules[] = {
    MessagesTitledWithProgram(),
    PreviewCommand("txtPreview", "cmdPreview", "cboPreview"),
    PickInto("txtData", "cboData", ""),
    PickInto("txtInto", "lstInto", "cmdInto"),
    TypedOrColumn("txtFrom", "cboFrom"),
    TypedOrColumn("txtDays", "cboDays"),
    TypedOrColumn("TxtLengths", "cboLengths"),
    ShowWhile(Chosen("optType", kSpellLengthsFull), "fraCrit|chkGraph"),
    ShowWhile(Chosen("optType", kSpellLengthsSimple), "fraSimple"),
    DeriveOnChange("txtOrderProb", "txtOrderProb", OrderWithinFitted),
    DeriveFromProgram<FittedColumnsOfOrderTyped>("txtData", "txtOrderProb"),
    ProposeFreeColumnsAsMany("txtInto", "optType|TxtLengths|cboLengths|txtDay", SpellLengthsResults),
};
// clang-format on

}  // namespace

// The extern declaration in the header gives this constant external linkage, which a const at
// namespace scope would otherwise lack. constinit has it ready before any dynamic initialisation,
// so static objects elsewhere can use it whatever their order.
constinit const DialogueForm kSpellLengthsForm = {.name = "dlg_Mspells",
                                                  .caption = "Spell lengths from Markov models",
                                                  .helpContextId = 8778380,
                                                  .size = {0, 0, 8520, 6360},
                                                  .controls = kControls,
                                                  .kept = kKept,
                                                  .rules = kRules,
                                                  .build = SpellLengthsCommand};

}  // namespace tolvar::dialogues::climatic::markov

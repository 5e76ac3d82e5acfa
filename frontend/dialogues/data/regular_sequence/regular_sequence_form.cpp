/*
 * Lays out a dialogue that fills a worksheet column with a regular sequence, a run of dates or one
 * repeated value, and states which controls show and what the target list offers. The choice in
 * optAction swaps frames and boxes through the ShowWhile rules. Two functions supply the list of
 * cboInto: one follows OptWhere, the other follows a hidden box to which
 * dlg_RegularSequence::AfterApplyLeft adds each column sent. RegularSequenceCommand is the form's
 * builder. Rules and the dialogue class find controls by name and index as text, so a renamed or
 * renumbered control must be changed in those places too.
 */
#include "frontend/dialogues/data/regular_sequence/regular_sequence_form.h"

#include "frontend/dialogues/data/regular_sequence/sequence_command.h"
#include "frontend/dialogues/support/model/element_lists.h"

namespace tolvar::dialogues::data {
namespace {

using ui::ComboStyle;

// The target list follows where the values go: the columns that hold no data for a fill from the
// top, the first proposed; the columns that hold data for a fill from a row or after their values.
std::optional<ListOffer> SequenceWhereTargets(const CommandInputs& in) {
  // Index 0 is "Top". With X1 holding 5 values and X2 and X3 empty and unnamed, the list is X2, X3
  // and item 0, X2, is proposed, so a fill from the top starts out aimed at a column with nothing
  // to lose.
  if (in.values.Ticked("OptWhere", 0))
    return ListOffer{.items = CollectElementNames(in.worksheet, kColumns, {.withData = false}), .select = 0};
  // Reached for "Row" (index 2) and "Append" (index 3); the form has no OptWhere with index 1.
  // Selecting -1 with a blank text proposes nothing, so the user has to name the column whose data
  // will be overtyped or extended. With X1 holding 5 values and X2 empty, the list is X1 alone and
  // the box is blank.
  return ListOffer{.items = CollectElementNames(in.worksheet, kColumns, {.withData = true}), .select = -1, .text = ""};
}
// After an Apply the columns it filled (the box never shown that the dialogue keeps them in) are
// left out by name, the worksheet showing them filled only once the server has finished; with
// no free column left, none is proposed.
std::optional<ListOffer> SequenceNextTarget(const CommandInputs& in) {
  // The names stand in one text, parted by blanks: after an Apply into X4 and another into X5 it
  // reads "X4 X5". AfterApplyLeft appends and does not replace, so earlier targets stay left out
  // as well as the latest one.
  const std::string& filled = in.values.Text(kFilledColumnsBox);
  // Until an Apply has been left there is nothing to leave out, so no offer is made at all; this
  // differs from an offer with an empty list, which is handled below.
  if (filled.empty()) return std::nullopt;
  // If X1 holds data, X2 and X3 are empty and X2 was just sent, the worksheet may still show X2 as
  // empty. Without the exclusion X2 would be item 0 again and a second Apply would go into the
  // same column; with it X3 is proposed.
  ListOffer offer{.items = CollectElementNames(in.worksheet, kColumns, {.withData = false, .exclude = filled}), .select = 0};
  // An empty list has no item 0 to select, so the blank text has to be given outright. This
  // happens when the empty columns are X4 and X5 and the box reads "X4 X5". A blank cboInto is
  // also what the OkWhileFilled rule looks at.
  if (offer.items.empty()) offer.text = "";
  return offer;
}

// Shared by dtFrom and dtTo, which are shown for "Dates" (optAction 2), while "From" and "To" are
// typed in txtregular 0 and 1 for "Sequence" (optAction 0).
constexpr std::string_view kDateTip = "Enter a date by modifying the displayed date or using the drop-down calendar";

// The preview lies right of the narrow form; showing it widens the form by its width and a
// margin. From and To share their places with the date pickers, the sequence frame with the
// single value's.
// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "optAction", .kind = kOptionButton, .index = 0, .caption = "Sequence", .at = {120, 120, 1500, 285}, .value = "1"},
    {.name = "optAction", .kind = kOptionButton, .index = 1, .caption = "Single value", .at = {1740, 120, 1600, 285}},
    {.name = "optAction", .kind = kOptionButton, .index = 2, .caption = "Dates", .at = {3480, 120, 1200, 285}},

    {.name = "FraRegular", .kind = kFrame, .caption = "Sequence definition", .at = {120, 480, 6000, 2340}},
    {.name = "lblregular", .kind = kLabel, .index = 0, .caption = "From", .at = {120, 330, 1740, 255}, .in = "FraRegular"},
    {.name = "txtregular", .kind = kTextBox, .index = 0, .at = {1920, 300, 1500, 315}, .in = "FraRegular", .value = "1", .number = OwnNumberRule()},
    {.name = "dtFrom", .kind = ui::ControlKind::DatePicker, .at = {1920, 300, 1800, 315}, .in = "FraRegular", .visible = false, .toolTip = kDateTip},
    {.name = "lblregular", .kind = kLabel, .index = 1, .caption = "To", .at = {120, 720, 1740, 255}, .in = "FraRegular"},
    {.name = "txtregular", .kind = kTextBox, .index = 1, .at = {1920, 690, 1500, 315}, .in = "FraRegular", .number = OwnNumberRule()},
    {.name = "dtTo", .kind = ui::ControlKind::DatePicker, .at = {1920, 690, 1800, 315}, .in = "FraRegular", .visible = false, .toolTip = kDateTip},
    {.name = "lblregular", .kind = kLabel, .index = 2, .caption = "In steps of", .at = {120, 1110, 1740, 255}, .in = "FraRegular"},
    {.name = "txtregular", .kind = kTextBox, .index = 2, .at = {1920, 1080, 1500, 315}, .in = "FraRegular", .value = "1", .number = OwnNumberRule()},
    {.name = "cboStepType", .kind = kComboBox, .at = {3540, 1080, 1500, 315}, .in = "FraRegular", .value = "Days", .visible = false,
     .items = kDateStepItems, .comboStyle = ComboStyle::DropDownList},
    {.name = "lblregular", .kind = kLabel, .index = 3, .caption = "Repeat values", .at = {120, 1500, 1740, 255}, .in = "FraRegular"},
    {.name = "txtregular", .kind = kTextBox, .index = 3, .at = {1920, 1470, 800, 315}, .in = "FraRegular", .value = "1", .number = kRepeatValuesBox},
    {.name = "lblTimes", .kind = kLabel, .index = 0, .caption = "time(s)", .at = {2820, 1500, 900, 255}, .in = "FraRegular"},
    {.name = "lblregular", .kind = kLabel, .index = 4, .caption = "Repeat sequence", .at = {120, 1890, 1740, 255}, .in = "FraRegular"},
    {.name = "txtregular", .kind = kTextBox, .index = 4, .at = {1920, 1860, 800, 315}, .in = "FraRegular", .value = "1", .number = kRepeatSequenceBox},
    {.name = "lblTimes", .kind = kLabel, .index = 1, .caption = "time(s)", .at = {2820, 1890, 900, 255}, .in = "FraRegular"},

    {.name = "fraValue", .kind = kFrame, .caption = "Repeat of single value", .at = {120, 480, 6000, 1200}, .visible = false},
    {.name = "lblValue", .kind = kLabel, .index = 0, .caption = "Value", .at = {120, 330, 1740, 255}, .in = "fraValue"},
    {.name = "txtValue", .kind = kTextBox, .index = 0, .at = {1920, 300, 1500, 315}, .in = "fraValue", .value = "1",
     .number = OwnNumberRule()},
    {.name = "lblValue", .kind = kLabel, .index = 1, .caption = "Repeated", .at = {120, 720, 1740, 255}, .in = "fraValue"},
    {.name = "txtValue", .kind = kTextBox, .index = 1, .at = {1920, 690, 800, 315}, .in = "fraValue",
     .number = kRepeatValueBox},
    {.name = "lblValueTimes", .kind = kLabel, .caption = "time(s)", .at = {2820, 720, 900, 255}, .in = "fraValue"},

    {.name = "lblInto", .kind = kLabel, .caption = "Into", .at = {120, 3060, 600, 255}},
    {.name = "cboInto", .kind = kComboBox, .at = {720, 3030, 2000, 315}, .fill = Columns{.withData = false, .select = 0}},

    {.name = "fraWhere", .kind = kFrame, .caption = "Fill from", .at = {120, 3480, 6000, 720}},
    {.name = "OptWhere", .kind = kOptionButton, .index = 0, .caption = "Top", .at = {120, 300, 900, 285}, .in = "fraWhere", .value = "1"},
    {.name = "OptWhere", .kind = kOptionButton, .index = 2, .caption = "Row", .at = {1140, 300, 800, 285}, .in = "fraWhere"},
    {.name = "txtRow", .kind = kTextBox, .index = 1, .at = {1980, 270, 900, 315}, .in = "fraWhere", .number = OwnNumberRule()},
    {.name = "lblOvertype", .kind = kLabel, .caption = "(Overtype)", .at = {2940, 300, 1100, 255}, .in = "fraWhere"},
    {.name = "OptWhere", .kind = kOptionButton, .index = 3, .caption = "Append", .at = {4200, 300, 1200, 285}, .in = "fraWhere"},

    {.name = "cmdPreview", .kind = kCommandButton, .caption = "Show/Hide Preview", .at = {120, 4380, 1935, 375}},
    {.name = "cmdRefreshPreview", .kind = kCommandButton, .caption = "Refresh Preview", .at = {2175, 4380, 1935, 375}, .visible = false},

    {.name = "lblPreview", .kind = kLabel, .caption = "Preview", .at = {7680, 120, 2400, 255}, .visible = false},
    {.name = "txtPreview", .kind = kTextBox, .at = {7680, 420, 2400, 3600}, .visible = false, .multiLine = true, .readOnly = true},
    {.name = "lblLength", .kind = kLabel, .caption = "Length", .at = {7680, 4140, 700, 255}, .visible = false},
    {.name = "txtLength", .kind = kTextBox, .at = {8460, 4110, 900, 315}, .visible = false, .readOnly = true},
    {.name = kFilledColumnsBox, .kind = kTextBox, .at = {120, 4860, 1500, 315}, .visible = false},
};

// Names stand here without an index, unlike "txtregular0" in the rules. The target cboInto and the
// box of filled columns are not listed: what they hold depends on the worksheet and on the Applies
// made so far.
constexpr std::string_view kKept[] = {
    "optAction", "txtregular", "dtFrom", "dtTo", "cboStepType", "txtValue", "OptWhere", "txtRow",
};

// The preview's controls are the dialogue's own (dlg_regular_sequence.h).
constexpr FormRule kRules[] = {
    EchoesNoCaption(),
    OkWhileFilled("cboInto"),
    ShowWhile(Not(Chosen("optAction", 1)), "FraRegular|cmdPreview"),
    ShowWhileChosen("optAction", 1, "fraValue"),
    ShowWhileChosen("optAction", 2, "cboStepType|dtFrom|dtTo"),
    ShowWhileChosen("optAction", 0, "txtregular0|txtregular1"),
    RefillFromProgram<SequenceWhereTargets>("cboInto", "OptWhere"),
    RefillFromProgram<SequenceNextTarget>("cboInto", kFilledColumnsBox),
};
// clang-format on

}  // namespace

// The width of 7680 is also the left edge of txtPreview, so the preview starts just where the
// narrow form ends. ShowPreview adds the preview's width and a margin: 7680 + 2400 + 200 = 10280,
// which leaves 200 twips to its right. Change the width and the preview controls' positions
// together. Being constinit, the form is set up at compile time, so code that refers to it does
// not depend on the order in which statics are initialised.
constinit const DialogueForm kRegularSequenceForm = {
    .name = "dlg_RegularSequence", .caption = "Entry of regular sequence", .size = {0, 0, 7680, 5400}, .controls = kControls,
    .kept = kKept, .rules = kRules, .buttons = kWithApply, .build = RegularSequenceCommand};

}  // namespace tolvar::dialogues::data

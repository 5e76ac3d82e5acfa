#include "frontend/dialogues/tables/interactive/interactive_form.h"

#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/tables/common/table_window_change.h"
#include "frontend/dialogues/tables/interactive/interactive_editor.h"
#include "frontend/tables/engine/tables_backend.h"

namespace tolvar::dialogues::tables {
namespace {

using ui::ComboStyle;

// Each covering button lies over what it reveals (Uncovers); the revealed controls are hidden
// until it is clicked (and so out of reach as well as out of sight).
// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "fraMargins", .kind = kFrame, .caption = "Display Margins", .at = {4800, 60, 2880, 660}, .visible = false},
    {.name = "optMargin", .kind = kOptionButton, .index = 0, .caption = "All", .at = {120, 270, 780, 285}, .in = "fraMargins"},
    {.name = "optMargin", .kind = kOptionButton, .index = 1, .caption = "Outside", .at = {930, 270, 1000, 285}, .in = "fraMargins", .value = "1"},
    {.name = "optMargin", .kind = kOptionButton, .index = 2, .caption = "None", .at = {1980, 270, 840, 285}, .in = "fraMargins"},
    {.name = "cmdMargins", .kind = kCommandButton, .caption = "Simple Margins", .at = {4800, 120, 2880, 495}},

    {.name = "lblweights", .kind = kLabel, .caption = "Weight column", .at = {4800, 960, 1380, 285}, .visible = false},
    {.name = "cboWeights", .kind = kComboBox, .at = {6240, 900, 1440, 315}, .visible = false, .comboStyle = ComboStyle::DropDownList},
    {.name = "cmdWeights", .kind = kCommandButton, .caption = "Use or change weights", .at = {4800, 870, 2880, 375}},

    {.name = "lblfilter", .kind = kLabel, .caption = "Filtert column", .at = {4800, 1440, 1380, 285}, .visible = false},
    {.name = "cboFilter", .kind = kComboBox, .at = {6240, 1380, 1440, 315}, .visible = false, .comboStyle = ComboStyle::DropDownList},
    {.name = "CmdFilter", .kind = kCommandButton, .caption = "Use or change filter column", .at = {4800, 1350, 2880, 375}},

    {.name = "Label4", .kind = kLabel, .caption = "Decimals", .at = {4800, 1920, 1380, 285}, .visible = false},
    {.name = "txtDecimal", .kind = kTextBox, .at = {6240, 1860, 1170, 315}, .value = "0", .visible = false,
     .number = OwnNumberRule()},
    {.name = "UpDown8", .kind = kUpDown, .at = {7410, 1860, 270, 315}, .visible = false, .range = {0, kMaxTableDecimals},
     .buddy = "txtDecimal"},
    {.name = "cmdDecimals", .kind = kCommandButton, .caption = "Decimals", .at = {4800, 1830, 2880, 375}},

    {.name = "LblScale", .kind = kLabel, .caption = "Scale", .at = {4800, 2400, 1380, 285}, .visible = false},
    {.name = "txtScale", .kind = kTextBox, .at = {6240, 2340, 1440, 315}, .value = "1", .visible = false,
     .number = OwnNumberRule()},
    {.name = "cmdScale", .kind = kCommandButton, .caption = "Scale", .at = {4800, 2310, 2880, 375}},

    {.name = "lblFlood", .kind = kLabel, .caption = "Future level", .at = {4800, 2880, 1380, 285}, .visible = false},
    {.name = "TxtPriority", .kind = kTextBox, .at = {6240, 2820, 1440, 315}, .value = "0", .visible = false,
     .number = OwnNumberRule()},
    {.name = "cmdPriority", .kind = kCommandButton, .caption = "Colour priority", .at = {4800, 2790, 2880, 375}},

    {.name = "cmdFlood", .kind = kCommandButton, .caption = "Flood (percent)", .at = {4800, 3270, 2880, 375}},
    {.name = "cmdColourReset", .kind = kCommandButton, .caption = "Reset colours", .at = {4800, 3750, 2880, 375}},
    // The tree of the table's factors, levels and margins (interactive_editor.h fills it).
    {.name = "fg", .kind = kGrid, .at = {120, 120, 4500, 4530}},
};

// Restored in this order; none of them reaches the table at opening.
constexpr std::string_view kKept[] = {"optMargin", "txtDecimal", "txtScale", "TxtPriority"};
// clang-format on

// The weight and filter columns: those of the table's length, with a blank after them and none
// chosen. Nothing while the length cannot be computed: the opening then stops with the message.
std::optional<ListOffer> InteractiveColumns(const CommandInputs& in) {
  TableHost* window = WindowWithEngine(in);
  if (!window) return std::nullopt;
  std::int32_t secondLength = 0, errorNumber = 0;
  std::string problem;
  const std::int32_t length = window->Engine().GetLength(secondLength, problem, errorNumber);
  if (length < 0) return std::nullopt;
  return ListOffer{.items = CollectElementNames(in.worksheet, kColumns, {.withData = true, .length = length}),
                   .select = -1};
}

constexpr FormRule kRules[] = {
    JoinsNoLastDialogues(),
    RefillFromProgram<InteractiveColumns>("cboWeights", ""),
    RefillFromProgram<InteractiveColumns>("cboFilter", ""),
    Uncovers("cmdMargins", "fraMargins"),
    Uncovers("cmdWeights", "lblweights|cboWeights"),
    Uncovers("CmdFilter", "lblfilter|cboFilter"),
    Uncovers("cmdPriority", "lblFlood|TxtPriority"),
    Uncovers("cmdDecimals", "Label4|txtDecimal|UpDown8"),
    Uncovers("cmdScale", "LblScale|txtScale"),
};

}  // namespace

std::span<const std::string_view> InteractiveKept() { return kKept; }

// No builder: every change goes to the table at once (dlg_TablesInteractive). The frame restores
// nothing itself: the kept values live with the table windows (TableHost).
constinit const DialogueForm kInteractiveForm = {.name = "dlg_TablesInteractive",
                                                 .caption = "Change table properties interactively",
                                                 .size = {0, 0, 7950, 5205},
                                                 .controls = kControls,
                                                 .rules = kRules};

}  // namespace tolvar::dialogues::tables

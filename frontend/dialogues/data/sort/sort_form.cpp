/*
 * Describes the dialogue as constant tables: its controls, the values it keeps and the rules that
 * link them, joined in one form record with SortCommand as the builder. Rules and kept values
 * refer to controls by name in plain strings, as SortCommand does, so a renamed control has to
 * change in all of them.
 */
#include "frontend/dialogues/data/sort/sort_form.h"

#include "frontend/dialogues/data/sort/sort_command.h"

namespace tolvar::dialogues::data {
namespace {

using ui::MultiSelect;

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "lblDatavailable", .kind = kLabel, .caption = "Columns to be sorted", .at = {120, 150, 2400, 255}},
    {.name = "txtData", .kind = kTextBox, .at = {120, 420, 2085, 315}},
    {.name = "cmdData", .kind = kCommandButton, .caption = "<", .at = {2205, 420, 315, 315}},
    {.name = "lstData", .kind = kListBox, .at = {120, 735, 2400, 2115}, .select = MultiSelect::Extended, .fill = Columns{.withData = true}},
    {.name = "Label1", .kind = kLabel, .caption = "Into", .at = {2760, 150, 2400, 255}},
    {.name = "txtInto", .kind = kTextBox, .at = {2760, 420, 2085, 315}},
    {.name = "cmdInto", .kind = kCommandButton, .caption = "<", .at = {4845, 420, 315, 315}},
    {.name = "lstInto", .kind = kListBox, .at = {2760, 735, 2400, 2115}, .select = MultiSelect::Extended, .fill = Columns{.withData = false}},
    {.name = "optAscending", .kind = kOptionButton, .caption = "Ascending", .at = {120, 3000, 1800, 285}, .value = "1"},
    {.name = "optDescending", .kind = kOptionButton, .caption = "Descending", .at = {2760, 3000, 1800, 285}},
};

// txtInto is left out because its columns may have been filled since; the target is proposed
// afresh from txtData at the next opening.
constexpr std::string_view kKept[] = {"txtData", "optAscending", "optDescending"};

// OK needs both boxes filled, matching the two emptiness refusals in SortCommand.
constexpr FormRule kRules[] = {
    EchoesNoCaption(),
    OkWhileFilled("txtData|txtInto"),
    PickInto("txtData", "lstData", "cmdData"),
    EmptyWhenUnlisted("txtData", "lstData"),
    PickInto("txtInto", "lstInto", "cmdInto"),
    ProposeFreeColumns("txtInto", "txtData"),
};
// clang-format on

}  // namespace

// constinit makes the compiler reject any initialiser that would have to run at startup.
constinit const DialogueForm kSortForm = {.name = "dlg_Sort", .caption = "Sort", .size = {0, 0, 6720, 3540},
                                          .controls = kControls, .kept = kKept, .rules = kRules, .build = SortCommand};

}  // namespace tolvar::dialogues::data

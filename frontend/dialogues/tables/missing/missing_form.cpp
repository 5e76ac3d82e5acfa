/*
 * Describes the missing-values form as constant data: its controls, two rules and the record that
 * joins them to the functions of missing_command. The label and box of a kind share an index from
 * 0 to 2, which is also the kind number used with the engine, so the indexes must stay in step.
 */
#include "frontend/dialogues/tables/missing/missing_form.h"

#include "frontend/dialogues/tables/missing/missing_command.h"

namespace tolvar::dialogues::tables {
namespace {

// Shared by the frame and its three boxes, so they show the same text.
constexpr std::string_view kOmitTip = "If unchecked then the row is still included for other summaries in the same table";

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "txtMissing", .kind = kTextBox, .at = {120, 120, 4200, 1020}, .value = kMissingExplanation, .multiLine = true, .readOnly = true},
    {.name = "fraMiss", .kind = kFrame, .caption = "Omit missing row", .at = {120, 1260, 2160, 1320}, .toolTip = kOmitTip},
    {.name = "LblMiss", .kind = kLabel, .index = 0, .caption = " * ", .at = {240, 300, 480, 255}, .in = "fraMiss"},
    {.name = "chkMissOpt", .kind = kCheckBox, .index = 0, .at = {840, 285, 300, 285}, .in = "fraMiss", .toolTip = kOmitTip},
    {.name = "LblMiss", .kind = kLabel, .index = 1, .caption = " **", .at = {240, 630, 480, 255}, .in = "fraMiss"},
    {.name = "chkMissOpt", .kind = kCheckBox, .index = 1, .at = {840, 615, 300, 285}, .in = "fraMiss", .toolTip = kOmitTip},
    {.name = "LblMiss", .kind = kLabel, .index = 2, .caption = " ***", .at = {240, 960, 480, 255}, .in = "fraMiss"},
    {.name = "chkMissOpt", .kind = kCheckBox, .index = 2, .at = {840, 945, 300, 285}, .in = "fraMiss", .toolTip = kOmitTip},
};
// The control rows hide nothing themselves; MissingOpening hides the kinds that are not offered.
constexpr FormRule kRules[] = {
    OpensFromWindow<MissingOpening>(),
    OffersFromWindow<MissingOffer>(),
};
// clang-format on

}  // namespace

// With constinit the record is set up at compile time, so code running during static
// initialisation elsewhere can already use it.
constinit const DialogueForm kMissingForm = {.name = "dlg_TablesMissing", .caption = "Options for Missing values",
                                             .size = {0, 0, 5880, 3120}, .controls = kControls, .rules = kRules,
                                             .buttons = kWithApply, .build = MissingCommand};


}  // namespace tolvar::dialogues::tables

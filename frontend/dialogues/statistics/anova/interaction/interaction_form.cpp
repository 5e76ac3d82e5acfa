/*
 * Describes the Interactions dialogue as constant tables: its controls, the values it keeps and
 * the rules that tie them together. Most conditions start from the number of elements in
 * txtFactor, which decides whether factors can be combined, how many result columns are proposed
 * and whether the warning label shows. The rules read the current ControlValues through small
 * predicates. On OK the same values go to InteractionCommand, which makes its own checks and
 * builds the text.
 */
#include "frontend/dialogues/statistics/anova/interaction/interaction_form.h"

#include <string>

#include "frontend/dialogues/statistics/anova/interaction/interaction_command.h"
#include "frontend/worksheet/elements/element_references.h"
#include "platform/conventions/blanks.h"

namespace tolvar::dialogues::statistics {
namespace {

using ui::MultiSelect;

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "Label2", .kind = kLabel, .caption = "Factors", .at = {120, 120, 2400, 255}},
    {.name = "txtFactor", .kind = kTextBox, .at = {120, 375, 2085, 315}},
    {.name = "cmdFactor", .kind = kCommandButton, .caption = "<", .at = {2205, 375, 315, 315}},
    {.name = "lstFactor", .kind = kListBox, .at = {120, 690, 2400, 1800}, .select = MultiSelect::Extended,
     .fill = Columns{.withData = true, .factor = true, .interaction = false}},
    {.name = "Label3", .kind = kLabel, .caption = "Save into", .at = {2760, 120, 2400, 255}},
    {.name = "txtInto", .kind = kTextBox, .at = {2760, 375, 2085, 315}},
    {.name = "cmdInto", .kind = kCommandButton, .caption = "<", .at = {4845, 375, 315, 315}},
    {.name = "lstInto", .kind = kListBox, .at = {2760, 690, 2400, 1800}, .select = MultiSelect::Extended,
     .fill = Columns{.withData = false}},
    {.name = "lblTooMany", .kind = kLabel, .caption = "No more than four factors may be specified", .at = {120, 2550, 5040, 255}, .visible = false},
    {.name = "optInteraction", .kind = kOptionButton, .caption = "Create interaction columns", .at = {120, 2880, 5040, 285}, .value = "1"},
    {.name = "optCombine", .kind = kOptionButton, .caption = "Combine factors into a new factor", .at = {120, 3210, 5040, 285}},
    {.name = "chkLabel", .kind = kCheckBox, .caption = "with label", .at = {420, 3570, 1500, 285}, .visible = false},
    {.name = "cboLabel", .kind = kComboBox, .at = {1980, 3555, 1500, 315}, .visible = false,
     .fill = LabelColumns{.withData = false, .select = -1, .addBlank = false}},
    {.name = "chkPresent", .kind = kCheckBox, .caption = "Only use existing factor level combinations", .at = {420, 3930, 4740, 285}, .visible = false},
};
// clang-format on

std::int32_t FactorCount(const ControlValues& values) { return CountElements(values.Text("txtFactor")); }

// A lighter test than the builder's: five factors pass here once txtInto holds text, and
// InteractionCommand then refuses them.
bool CanCreate(const ControlValues& values) { return !values.Text("txtInto").empty() && FactorCount(values) > 1; }
bool TwoFactors(const ControlValues& values) { return FactorCount(values) == 2; }
// As many result columns as the factors need; only two factors may be combined.
std::string InteractionResultsWanted(const ControlValues& values) {
  // The test for two factors keeps a tick still standing in optCombine from cutting the count to 1
  // when a third factor is added. Two factors give "1" either way, three give "4", four "11" and
  // five "0".
  return std::to_string(InteractionResultCount(FactorCount(values), TwoFactors(values) && values.Ticked("optCombine")));
}
// A label column counts only while combining with "with label" ticked.
bool LabelGiven(const ControlValues& values) {
  // Blanks alone are no label, in line with InteractionCommand, which trims the same text.
  return values.Ticked("optCombine") && values.Ticked("chkLabel") && !conv::TrimBlanks(values.Text("cboLabel")).empty();
}

// The result columns are proposed afresh from the current worksheet at each opening.
constexpr std::string_view kKept[] = {"txtFactor", "optInteraction", "optCombine", "chkPresent"};
// The label rules form a chain: leaving optCombine unticks chkLabel, that empties cboLabel, and
// LabelGiven then fails and hides chkPresent. A tick left in the hidden chkPresent does no harm,
// since CombineLine writes ";PRE" only after a label. A new control that depends on combining
// needs its place in this chain.
constexpr FormRule kRules[] = {
    EchoesNoCaption(),
    OkWhile(When(CanCreate)),
    PickInto("txtFactor", "lstFactor", "cmdFactor"),
    PickInto("txtInto", "lstInto", "cmdInto"),
    EmptyWhenUnlisted("txtFactor", "lstFactor"),
    ShowWhile(When(TooManyInteractionFactors), "lblTooMany"),
    EnableWhile(When(TwoFactors), "optCombine"),
    ui::SetAsItComesToHold(Not(When(TwoFactors)), "optInteraction", "1"),
    ProposeFreeColumnsAsMany("txtInto", "txtFactor", InteractionResultsWanted),
    ShowWhileTicked("optCombine", "chkLabel"),
    UntickWhile(Not(Ticked("optCombine")), "chkLabel"),
    // "with label" shows the label box with the first empty label column; unticked, it empties it.
    SaveStatistics("chkLabel", "cboLabel"),
    ShowWhile(When(LabelGiven), "chkPresent"),
};

}  // namespace

// Uses the same limit as the builder, so the warning shows for exactly the counts that
// InteractionCommand refuses as too many. The caption of lblTooMany repeats the text of
// kTooManyFactorsMessage and has to be changed with it.
bool TooManyInteractionFactors(const ControlValues& values) { return FactorCount(values) > kMostInteractionFactors; }

// Being constinit, the form is complete before any dynamic initialization runs, so static objects
// elsewhere can refer to it in any order. The tables it names are constants at namespace scope and
// last as long as it does.
constinit const DialogueForm kInteractionForm = {.name = "dlg_Interaction",
                                                 .caption = "Interactions",
                                                 .size = {0, 0, 6840, 4440},
                                                 .controls = kControls,
                                                 .kept = kKept,
                                                 .rules = kRules,
                                                 .build = InteractionCommand};

}  // namespace tolvar::dialogues::statistics

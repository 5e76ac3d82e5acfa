/*
 * Describes as constant tables a dialogue with one explanatory label and no entries, and ties it
 * to DailyModelCommand, which supplies the text that OK sends.
 */
#include "frontend/dialogues/climatic/markov/daily_model/daily_model_form.h"

namespace tolvar::dialogues::climatic::markov {
namespace {

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "lblmarcalc", .kind = kLabel,
     .caption = "This step is only needed if the Markov chain models were fitted on summarised data.  It produces the "
                "fitted values on a daily basis, ready for the simulation and other uses to be made of the model.",
     .at = {120, 120, 4920, 1440}, .multiLine = true},
};
// With no entries to check, the only rule concerns message titles.
constexpr FormRule kRules[] = {MessagesTitledWithProgram()};
// clang-format on

}  // namespace

// constinit makes the compiler reject an initialiser that would have to run at start-up. The empty
// .reset leaves the dialogue without a cmdReset button.
constinit const DialogueForm kDailyModelForm = {.name = "dlg_MarCalc",
                                                .caption = "Model given on a daily basis",
                                                .helpContextId = 8776553,
                                                .size = {0, 0, 6600, 2100},
                                                .controls = kControls,
                                                .rules = kRules,
                                                .buttons = {.reset = {}},
                                                .build = DailyModelCommand};

}  // namespace tolvar::dialogues::climatic::markov

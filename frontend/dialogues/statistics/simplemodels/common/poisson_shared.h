#pragma once
// What the one- and two-sample Poisson dialogues share: the rules of their analysis and plot
// controls, and the pieces of "POIsson" that name a typed column or typed summary values.

#include <string>
#include <string_view>
#include <variant>

#include "frontend/dialogues/support/model/command_text.h"
#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::statistics {

// The test value with its side while "Significance Test" is ticked, the save column while
// "Save" is, "Keep columns" while "Plot" is; "By sample" draws points only.
inline constexpr FormRule kPoissonSharedRules[] = {
    ui::ShowWhileTicked("chkSigTest", "lblValue|txtValue|chk2sided"),
    ui::ShowWhileTicked("chkSave", "cboInto"),
    ui::ShowWhileTicked("chkPlot", "chkKeep"),
    ui::EnableWhile(ui::Chosen("Optseries", 0), "OptPlot1|OptPlot2"),
    ui::SetAsItComesToHold(ui::Not(ui::Chosen("Optseries", 0)), "OptPlot0", "1"),
};

inline constexpr std::string_view kPoissonNoColumnMessage = "A data column must be specified";

// The column the combo box names, as the command names it (X3(Counts) as 'Counts'), or the
// refusal of a typed text that would alter the command.
std::variant<std::string, CommandOutcome> PoissonColumn(const ControlValues& v, std::string_view box,
                                                        std::string_view what);

// ";stats n mean" from the sample size and mean boxes `boxes`0 and `boxes`1, as typed, or the
// refusal of a typed text that would alter the command.
std::variant<std::string, CommandOutcome> PoissonStats(const ControlValues& v, std::string_view boxes);

}  // namespace tolvar::dialogues::statistics

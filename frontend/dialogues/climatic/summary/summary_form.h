#pragma once
// The summary of daily data dialogue (Climatic > Summary), "Summary of daily data": its table on
// three pages (Main, Options, Plot), its rules and its builder (summary_command.h). dlg_Summary
// adds the result box's tooltip that explains the proposal, the layout's caption after the
// factor, the factor list's tooltip, and Browse.

#include "frontend/dialogues/climatic/summary/summary_command.h"

namespace tolvar::dialogues::climatic {

extern const DialogueForm kSummaryForm;

// The controls whose Click or Change proposes the result columns anew (ProposeSummaryColumns).
inline constexpr std::string_view kSummaryProposalSources =
    "txtData|cboByFactor|optSummary|OptTranspose|optWs|chkFor|ChkGraph|cboByValue";

}  // namespace tolvar::dialogues::climatic

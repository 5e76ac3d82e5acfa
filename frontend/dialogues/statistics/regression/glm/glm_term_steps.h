#pragma once
// The term engine (glm_terms.h) as the dialogue's Apply and Reset use it: the term block built
// from the form's values, and the fitted-terms table grown or shrunk by an action, each giving
// the items the "Calculated Terms" and "Fitted Terms" lists show. Qt-free.

#include <string>

#include "frontend/dialogues/statistics/regression/glm/glm_record.h"
#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::statistics {

// The lines that make the model terms' columns and the argument of "TER".
struct GlmTermBlock {
  std::string removed;     // the columns an earlier build generated, compressed ("" for none)
  std::string commands;    // the lines that make the columns, each ending CR LF
  std::string columns;     // the argument of "TER", with ";wei" when weighted
  std::int32_t order = 0;  // the columns "TER" names, the weights included: the matrix's order
  GlmItems calculated;     // the columns of each term, in the order of the model terms
  bool failed = false;     // too few empty columns
};
GlmTermBlock BuildGlmTermBlock(const ControlValues& values, const WorksheetView& worksheet);

// The fitted terms of a Fit of the explanatory terms; the items of "Fitted Terms".
GlmItems FitGlmTerms(glm::FittedModel& fitted, const ControlValues& values, const GlmItems& calculated,
                     const WorksheetView& worksheet);

// The terms an Add fits besides: their columns, and "Fitted Terms" grown by them.
std::string AddGlmTerms(glm::FittedModel& fitted, std::string_view pending, const ControlValues& values,
                        const GlmItems& calculated, const WorksheetView& worksheet, GlmItems& shown);

// The terms a Drop takes out: their columns run together, "Fitted Terms" without them, and
// the warnings for main effects dropped while an interaction that holds them stays.
struct GlmDropped {
  std::string columns;
  std::vector<std::string> warnings;
};
GlmDropped DropGlmTerms(glm::FittedModel& fitted, std::string_view pending, bool warningsOn, GlmItems& shown);

// The fitted terms again from the explanatory terms, as Reset shows them.
GlmItems RefreshGlmFittedTerms(GlmRecord& record, const ControlValues& values, const WorksheetView& worksheet);

}  // namespace tolvar::dialogues::statistics

/*
 * Carries the form's values into the term engine and brings its results back as list items.
 * BuildGlmTermBlock makes the columns first; its calculated items, kept in the order of lstTerms,
 * are what the fit and add steps need to work out the fitted columns. Fit and Reset rebuild the
 * fitted table from the explanatory terms, while Add and Drop change the table that earlier
 * actions left.
 */
#include "frontend/dialogues/statistics/regression/glm/glm_term_steps.h"

#include "frontend/dialogues/statistics/regression/multiple/multiple_regression_text.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/worksheet/elements/element_references.h"

namespace tolvar::dialogues::statistics {
namespace {

// An option's number is also the index of its OptLevel button. With neither of these two ticked,
// the first level is the one left out.
glm::LevelOption LevelRule(const ControlValues& values) {
  for (const glm::LevelOption option : {glm::LevelOption::kFitAll, glm::LevelOption::kOmitLast})
    if (values.Ticked("OptLevel", static_cast<int>(option))) return option;
  return glm::LevelOption::kOmitFirst;
}

// The calculated items as the fit's columns: a variate term's item ("X3(Weight)") as its
// reference, so that the action lines name columns as the server reads them.
std::vector<std::string> AsColumns(const GlmItems& calculated) {
  std::vector<std::string> columns;
  for (const std::string& item : calculated) columns.push_back(ElementFromListItem(item));
  return columns;
}

}  // namespace

GlmTermBlock BuildGlmTermBlock(const ControlValues& values, const WorksheetView& worksheet) {
  const std::vector<std::string> terms = ListTexts(values, "lstTerms");
  const bool weighted = values.Ticked("ChkWeights");
  const glm::TermBuild build = glm::BuildTermsCommand(
      worksheet, {.terms = terms,
                  .response = values.Text("cboResponse"),
                  .weights = weighted ? std::optional<std::string_view>(values.Text("CboWeights")) : std::nullopt,
                  .centreProducts = values.Ticked("Chkcentre")});
  // A failed build still returns the lines and columns of the terms that succeeded, so `failed`
  // has to be read before they are used.
  GlmTermBlock block{.removed = CompressElementList(build.oldGeneratedColumns),
                     .commands = build.commands,
                     .columns = build.termColumns,
                     .calculated = build.calculatedTerms,
                     .failed = build.failed};
  const std::string_view columns = build.termColumns;
  // The count stops at ";" because the weights follow it in the same text; they are then added as
  // one column. Three columns with ";wei" give an order of 4.
  block.order = CountElements(columns.substr(0, columns.find(';'))) + (weighted ? 1 : 0);
  return block;
}

GlmItems FitGlmTerms(glm::FittedModel& fitted, const ControlValues& values, const GlmItems& calculated,
                     const WorksheetView& worksheet) {
  const std::vector<std::string> terms = ListTexts(values, "lstTerms");
  const std::vector<std::string> explanatory = ListTexts(values, "lstExplanatory");
  glm::RefreshFittedTerms({worksheet, terms, AsColumns(calculated), LevelRule(values)}, explanatory, values.Ticked("chkConstant"),
                          fitted);
  return fitted.FittedItems();
}

std::string AddGlmTerms(glm::FittedModel& fitted, std::string_view pending, const ControlValues& values,
                        const GlmItems& calculated, const WorksheetView& worksheet, GlmItems& shown) {
  const std::vector<std::string> terms = ListTexts(values, "lstTerms");
  std::string columns = glm::UpdateFittedList({worksheet, terms, AsColumns(calculated), LevelRule(values)}, pending, fitted);
  // The list gets the whole table, earlier fitted terms included, while the returned text names
  // only the columns just added.
  shown = fitted.FittedItems();
  return columns;
}

GlmDropped DropGlmTerms(glm::FittedModel& fitted, std::string_view pending, bool warningsOn, GlmItems& shown) {
  const glm::DroppedTerms dropped = glm::DropTerms(pending, warningsOn, fitted);
  shown = fitted.FittedItems();
  return {dropped.columns, std::vector<std::string>(dropped.warnings, std::string(glm::kMainEffectWarning))};
}

GlmItems RefreshGlmFittedTerms(GlmRecord& record, const ControlValues& values, const WorksheetView& worksheet) {
  // The calculated items are read back from their own list, so the fitted terms can be worked out
  // again without building any columns.
  return FitGlmTerms(record.fitted, values, ListTexts(values, "lstTerms2"), worksheet);
}

}  // namespace tolvar::dialogues::statistics

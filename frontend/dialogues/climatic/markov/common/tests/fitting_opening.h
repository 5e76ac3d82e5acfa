#pragma once
// What a fitting dialogue's table says on a worksheet as it opens, read from its rules over the
// worksheet without windows: the explanation (its row's caption, or that of the last caption
// rule of "txtExplain" that holds) and whether OK can be pressed; ExpectOpenings checks a table
// of worksheets.

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "frontend/dialogues/climatic/markov/common/model_fitting.h"
#include "frontend/dialogues/climatic/markov/common/tests/markov_worksheet.h"
#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::climatic::markov::testing {

struct FittingOpening {
  std::string explanation;
  bool ok = true;
};

inline FittingOpening OpeningOf(const DialogueForm& form, const WorksheetView& ws) {
  const ControlValues values = ui::StartValues(form);
  const auto holds = [&](const Condition& condition) {
    return ui::Holds(condition, values, [&](const Condition& test) { return FittingConditionHolds(test, ws).value(); });
  };
  FittingOpening opening;
  for (const ControlRow& row : form.controls)
    if (row.name == "txtExplain") opening.explanation = row.caption;
  for (const FormRule& rule : form.rules) {
    if (rule.effect == ui::RuleEffect::kCaption && rule.controls == "txtExplain" && holds(rule.when))
      opening.explanation = rule.caption;
    if (rule.effect == ui::RuleEffect::kEnableOk) opening.ok = opening.ok && holds(rule.when);
  }
  return opening;
}

// A worksheet of these prepared columns, and what the table says on it.
struct OpeningCase {
  std::vector<std::string> names;
  std::string explanation;
  bool ok = true;
};

inline void ExpectOpenings(const DialogueForm& form, std::span<const OpeningCase> cases) {
  for (const OpeningCase& c : cases) {
    SheetView sheet(MarkovWorksheet({.names = c.names}));
    const FittingOpening opening = OpeningOf(form, *sheet);
    EXPECT_EQ(opening.explanation, c.explanation) << ::testing::PrintToString(c.names);
    EXPECT_EQ(opening.ok, c.ok) << ::testing::PrintToString(c.names);
  }
}

}  // namespace tolvar::dialogues::climatic::markov::testing

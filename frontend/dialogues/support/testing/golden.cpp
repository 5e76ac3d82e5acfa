#include "frontend/dialogues/support/testing/golden.h"

#include <gtest/gtest.h>

#include "frontend/dialogues/support/testing/worksheet_file_view.h"
#include "testing/locales.h"

namespace tolvar::dialogues::testing {

ControlValues ValuesFrom(const DialogueForm& form, const Changes& changes) {
  ControlValues values = ui::StartValues(form);
  for (const auto& [key, value] : changes) {
    if (!IsFormValueKey(form, key)) ADD_FAILURE() << form.name << " holds no value " << key;
    values.Set(key, value);
  }
  return values;
}

const WorksheetView& NoWorksheet() {
  static const WorksheetFileView none;
  return none;
}

CommandOutcome BuildFromValues(const DialogueForm& form, const ControlValues& values, const WorksheetView& worksheet,
                         const ProgramFacts& facts) {
  if (!form.build) {
    ADD_FAILURE() << form.name << " has no builder";
    return {};
  }
  // The frame reads the number boxes before the builder, as OK does.
  ControlValues read = values;
  if (const std::optional<ui::NumberRefusal> refusal = ui::ReadNumberBoxes(form.controls, read))
    return CommandOutcome::Refuse(refusal->message).FocusOn(refusal->control);
  return form.build({read, worksheet, facts});
}

CommandOutcome BuildFrom(const DialogueForm& form, const Changes& changes, const WorksheetView& worksheet,
                         const ProgramFacts& facts) {
  return BuildFromValues(form, ValuesFrom(form, changes), worksheet, facts);
}

void ExpectGolden(const DialogueForm& form, std::span<const GoldenRow> rows, const WorksheetView& worksheet,
                  const ProgramFacts& facts) {
  testkit::UnderEachLocale([&] {
    for (const GoldenRow& row : rows) {
      const CommandOutcome outcome = BuildFrom(form, row.changes, worksheet, facts);
      const std::string expected = row.refusal.empty() ? row.command : row.refusal;
      EXPECT_EQ(outcome.refusal, row.refusal) << expected;
      if (row.refusal.empty()) {
        EXPECT_EQ(outcome.text, row.command);
      }
    }
  });
}

}  // namespace tolvar::dialogues::testing

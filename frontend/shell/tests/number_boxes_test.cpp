// Every number box of every catalogued form that the front end reads, read from the catalogues
// themselves: letters, a number followed by letters and a number beyond what a worksheet holds
// are refused before the builder, by a message that names the box, under the condition in which
// the front end reads it; a decimal comma reads as a point.

#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "frontend/dialogues/support/testing/golden.h"
#include "frontend/dialogues/tables/catalogue.h"
#include "frontend/shell/dialogue_catalogue.h"
#include "platform/conventions/numbers.h"
#include "platform/forms/form_table.h"
#include "platform/forms/number_boxes.h"

namespace tolvar::shell {
namespace {

using dialogues::CatalogueEntry;
using dialogues::DialogueForm;
using dialogues::testing::BuildFrom;
using dialogues::testing::Changes;
using dialogues::testing::ValuesFrom;
using ui::Condition;
using ui::ControlRow;

std::vector<std::span<const CatalogueEntry>> EveryCatalogue() {
  std::vector<std::span<const CatalogueEntry>> all = DialogueAreas();
  all.push_back(dialogues::tables::TableWindowDialogues());
  return all;
}

// The changes that make the condition under which the front end reads a box hold; false for a
// condition that only the values of the form's own test can tell.
bool MakeHold(const Condition& condition, Changes& changes) {
  using Kind = Condition::Kind;
  const bool on = !condition.negated;
  switch (condition.kind) {
    case Kind::kAlways: return true;
    case Kind::kTicked: changes[std::string(condition.controls)] = on ? "1" : "0"; return true;
    case Kind::kChosen:
      for (int member = 0; member < 32; ++member)
        if (((condition.members >> member) & 1u) != 0) {
          changes[ui::ControlKey(condition.controls, member)] = on ? "1" : "0";
          return true;
        }
      return false;
    case Kind::kFilled:
      ui::ForEachName(condition.controls, [&](std::string_view box) { changes[std::string(box)] = on ? "1" : ""; });
      return true;
    case Kind::kEquals:
      changes[std::string(condition.controls)] = std::string(condition.text);
      return on;
    default: return false;
  }
}

// A number the box takes, written with a decimal comma.
std::string WithComma(const ui::NumberBox& box) {
  const double inside = box.min <= 0 && box.max >= 0 ? 0 : box.min;
  std::string text = conv::CStr(box.whole ? inside : inside + (box.max - box.min >= 0.5 ? 0.5 : 0));
  const std::size_t point = text.find('.');
  if (point != std::string::npos) text[point] = ',';
  else text += ",0";
  return text;
}

// What OK makes of the changed values: the builder's outcome, or for a form that sends no
// command of its own (it fills an exchange area, it runs a program) the frame's reading of its
// number boxes alone.
dialogues::CommandOutcome JudgedAtOk(const DialogueForm& form, const Changes& changes) {
  if (form.build) return BuildFrom(form, changes);
  ui::ControlValues values = ValuesFrom(form, changes);
  if (const std::optional<ui::NumberRefusal> refusal = ui::ReadNumberBoxes(form.controls, values))
    return dialogues::CommandOutcome::Refuse(refusal->message).FocusOn(refusal->control);
  return {};
}

TEST(NumberBoxes, EveryBoxTheFrontEndReadsRefusesWhatIsNoNumberNamingTheBox) {
  for (const std::span<const CatalogueEntry> area : EveryCatalogue())
    for (const CatalogueEntry& entry : area) {
      const DialogueForm& form = *entry.table;
      for (const ControlRow& row : form.controls) {
        if (row.number.readBy != ui::NumberReader::kFrontEnd) continue;
        const std::string box = ui::ControlKey(row.name, row.index);
        const std::string where = std::string(form.name) + " " + box;
        Changes changes;
        ASSERT_TRUE(MakeHold(row.number.when, changes)) << where << ": the condition it is read under is not plain";
        for (const char* typed : {"abc", "2x", "1e300"}) {
          changes[box] = typed;
          const dialogues::CommandOutcome outcome = JudgedAtOk(form, changes);
          EXPECT_EQ(outcome.focus, box) << where << " " << typed;
          EXPECT_EQ(outcome.refusal.rfind(std::string(row.number.what) + " must be a ", 0), 0u)
              << where << " " << typed << ": " << outcome.refusal;
        }
        changes[box] = WithComma(row.number);
        ui::ControlValues values = ValuesFrom(form, changes);
        EXPECT_FALSE(ui::ReadNumberBoxes(std::span(&row, 1), values)) << where << " " << changes[box];
        EXPECT_EQ(values.Text(box).find(','), std::string::npos) << where << " " << changes[box];
      }
    }
}

}  // namespace
}  // namespace tolvar::shell

#include "frontend/dialogues/support/testing/golden.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <optional>
#include <set>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "frontend/dialogues/support/testing/worksheet_file_view.h"
#include "frontend/worksheet/elements/element_references.h"
#include "platform/conventions/ascii_case.h"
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

namespace {

// Whether the names of a rule ("a|b": a control, all members of an array, one member by its key
// or as "name(2)") take in the row.
bool NamesRow(std::string_view names, const ui::ControlRow& row) {
  bool named = false;
  ui::ForEachName(names, [&](std::string_view name) {
    named = named || conv::EqualsIgnoreCase(name, row.name) ||
            (row.index != ui::kNotInArray &&
             (conv::EqualsIgnoreCase(name, ControlKey(row.name, row.index)) ||
              conv::EqualsIgnoreCase(name, std::string(row.name) + "(" + std::to_string(row.index) + ")")));
  });
  return named;
}

// What the form's rules make of its controls for a set of values, as the form applies them: which
// controls a user can reach and whether OK can be pressed.
class RuleView {
 public:
  RuleView(const DialogueForm& form, const ControlValues& values, const WorksheetView& worksheet,
           const ProgramFacts& facts)
      : form_(form), values_(values), worksheet_(worksheet), facts_(facts), rows_(ui::PlacedRows(form.controls)) {}

  bool OkEnabled() const {
    for (const FormRule& rule : form_.rules)
      if (rule.effect == ui::RuleEffect::kEnableOk && !Holds(rule.when).value_or(true)) return false;
    return true;
  }

  // A box the user can type into: shown and enabled, unlocked, on a tab page in use, and so is
  // every container that holds it.
  bool TakesTyping(const ui::ControlRow& row) const {
    if (row.kind == ui::kTextBox ? row.readOnly || Ruled(row, ui::RuleEffect::kLock, false)
                                 : row.kind != ui::kComboBox || row.comboStyle == ui::ComboStyle::DropDownList)
      return false;
    return Reachable(row);
  }

 private:
  // Whether the condition holds; nothing for a test that only a dialogue's own class answers
  // (a rule of such a test counts as absent).
  std::optional<bool> Holds(const Condition& condition) const {
    bool known = true;
    const bool holds = ui::Holds(condition, values_, [this, &known](const Condition& test) {
      const std::optional<bool> answer = DialogueTestHolds(test, {values_, worksheet_, facts_});
      known = answer.has_value();
      return answer.value_or(false);
    });
    if (!known) return std::nullopt;
    return holds;
  }
  // What the rules of that effect that name the row say, or `otherwise` when none does.
  bool Ruled(const ui::ControlRow& row, ui::RuleEffect effect, bool otherwise) const {
    for (const FormRule& rule : form_.rules)
      if (rule.effect == effect && NamesRow(rule.controls, row))
        if (const std::optional<bool> holds = Holds(rule.when)) return *holds;
    return otherwise;
  }
  bool Reachable(const ui::ControlRow& row) const {
    if (!Ruled(row, ui::RuleEffect::kShow, row.visible) || !Ruled(row, ui::RuleEffect::kEnable, row.enabled))
      return false;
    if (row.in.empty()) return true;
    for (const ui::ControlRow& container : rows_) {
      if (!conv::EqualsIgnoreCase(container.name, row.in) || container.index != row.inIndex) continue;
      if (container.kind == ui::kTabContainer)
        for (const FormRule& rule : form_.rules)
          if (rule.effect == ui::RuleEffect::kEnableTab && rule.page == row.page &&
              NamesRow(rule.controls, container) && !Holds(rule.when).value_or(true))
            return false;
      return Reachable(container);
    }
    return true;
  }

  const DialogueForm& form_;
  const ControlValues& values_;
  const WorksheetView& worksheet_;
  const ProgramFacts& facts_;
  std::vector<ControlRow> rows_;
};

// The texts that the form's DeriveOnChange rules put into their boxes after a change of `box`,
// and after each change they make in turn.
void TypeDerived(const DialogueForm& form, const std::string& box, ControlValues& values) {
  std::vector<std::string> changed{box};
  for (std::size_t next = 0; next < changed.size() && changed.size() <= form.rules.size(); ++next)
    for (const FormRule& rule : form.rules) {
      if (rule.effect != ui::RuleEffect::kDerive) continue;
      bool source = false;
      ui::ForEachName(rule.controls,
                      [&](std::string_view name) { source = source || conv::EqualsIgnoreCase(name, changed[next]); });
      if (!source) continue;
      if (const std::optional<std::string> text = rule.derive(values); text && *text != values.Text(rule.target)) {
        values.Set(std::string(rule.target), *text);
        changed.emplace_back(rule.target);
      }
    }
}

// Texts a user may type into a box the builder judges: letters, a fraction, a number above 1, an
// empty box, a negative number, zero, and what would end the command or a quoted text.
constexpr const char* kWrongTexts[] = {"abc", "2.50", "1.2", "", "-1", "0", "a;b", "a:b", "a\"b"};

// From values under which the form sends its command, each text typed into each box a user can
// type into: whenever the builder then refuses (OK still enabled), the focus goes to that box. A
// refusal about two boxes together (as many result columns as data columns, a level given without
// the other), or about the other box's text that the typed one brings into use, may put it in the
// other box, when that box takes part in it: some text typed there as well (the same text, another
// wrong text, its own first word or element, or what it holds in another golden row) lifts the
// refusal while the typed text still counts (the command differs from the one the other text alone
// gives), or turns it into another one that the text typed there alone does not bring. A refusal
// about the typed box alone that focuses another box stays whatever that box holds, gives way only
// to that box's own refusal, or gives way only where that box stops the typed one being read (a
// tick box that must be ticked, a box that must be filled, before the value is read): there the
// typed box is the one whose text lifts it.
void ExpectRefusalsFocusTheirBox(const DialogueForm& form, const ControlValues& sending,
                                 std::span<const ControlValues> otherRows, const WorksheetView& worksheet,
                                 const ProgramFacts& facts,
                                 std::set<std::tuple<std::string, std::string, std::string>>& told) {
  const RuleView sendingView(form, sending, worksheet, facts);
  if (!sendingView.OkEnabled()) return;
  const auto typedInto =
      [&](std::initializer_list<std::pair<std::string, std::string>> typing) -> std::optional<CommandOutcome> {
    ControlValues values = sending;
    for (const auto& [box, text] : typing) {
      values.Set(box, text);
      TypeDerived(form, box, values);
    }
    if (!RuleView(form, values, worksheet, facts).OkEnabled()) return std::nullopt;
    return BuildFromValues(form, values, worksheet, facts);
  };
  // Whether the other box takes part in the refusal of `text` typed into `box`.
  const auto takesPart = [&](const std::string& box, const std::string& text, const CommandOutcome& refused) {
    const std::string& other = refused.focus;
    const std::string held = sending.Find(other).value_or("");
    std::vector<std::string> texts{text, held.substr(0, held.find(' '))};
    if (const std::vector<std::string> elements = worksheet::ElementNames(held); !elements.empty())
      texts.push_back(elements.front());
    texts.insert(texts.end(), std::begin(kWrongTexts), std::end(kWrongTexts));
    for (const ControlValues& row : otherRows) texts.push_back(row.Find(other).value_or(""));
    for (const std::string& otherText : texts) {
      if (otherText == held) continue;  // what was refused already
      const std::optional<CommandOutcome> both = typedInto({{box, text}, {other, otherText}});
      if (!both || both->refusal == refused.refusal) continue;
      const std::optional<CommandOutcome> alone = typedInto({{other, otherText}});
      if (!both->Refused()) {
        // A gate of the typed box, closed, sends the same whatever the typed box holds.
        if (!alone || alone->Refused() || alone->text != both->text) return true;
        continue;
      }
      if (!alone || !alone->Refused() || alone->refusal != both->refusal) return true;
    }
    return false;
  };
  for (const ControlRow& row : ui::PlacedRows(form.controls)) {
    if (!sendingView.TakesTyping(row)) continue;
    const std::string box = ControlKey(row.name, row.index);
    for (const char* text : kWrongTexts) {
      const std::optional<CommandOutcome> outcome = typedInto({{box, text}});
      if (!outcome || !outcome->Refused() || outcome->focus == box) continue;
      if (!outcome->focus.empty() && IsFormValueKey(form, outcome->focus) && takesPart(box, text, *outcome)) continue;
      if (told.emplace(box, text, outcome->refusal).second)
        ADD_FAILURE() << form.name << ": \"" << text << "\" typed into " << box << " is refused with the focus on "
                      << (outcome->focus.empty() ? "no control" : outcome->focus) << ": " << outcome->refusal;
    }
  }
}

}  // namespace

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
  std::vector<ControlValues> sending;
  for (const GoldenRow& row : rows)
    if (row.refusal.empty()) sending.push_back(ValuesFrom(form, row.changes));
  std::set<std::tuple<std::string, std::string, std::string>> told;
  for (const ControlValues& values : sending)
    ExpectRefusalsFocusTheirBox(form, values, sending, worksheet, facts, told);
}

}  // namespace tolvar::dialogues::testing

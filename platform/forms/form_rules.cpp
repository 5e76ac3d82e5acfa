/*
 * Decides whether a form rule's condition holds for a set of control values. Holds turns away a
 * malformed condition, has HoldsPlainly answer it by its kind, and only then applies the negation.
 * The values are only read, and a test supplied by the form or its owner is simply called.
 */
#include "platform/forms/form_rules.h"

#include <stdexcept>
#include <string>

namespace tolvar::ui {
namespace {

// A key the map lacks reads as empty text, so it counts as unticked or unfilled, where
// ControlValues::Text would throw.
std::string ValueOf(const ControlValues& values, std::string_view key) { return values.Find(key).value_or(""); }

bool IsSet(const std::string& value) { return !value.empty() && value != "0"; }

bool HoldsPlainly(const Condition& c, const ControlValues& values, const std::function<bool(const Condition&)>& owner) {
  using Kind = Condition::Kind;
  switch (c.kind) {
    case Kind::kAlways: return true;
    case Kind::kTicked: return IsSet(ValueOf(values, c.controls));
    case Kind::kChosen:
      // Chosen("optType", {1, 2}) gives members the bits 110, so only optType1 and optType2 are
      // looked up; either being set is enough.
      for (int member = 0; member < 32; ++member)
        if ((c.members >> member & 1u) != 0 && IsSet(ValueOf(values, ControlKey(c.controls, member)))) return true;
      return false;
    case Kind::kFilled: {
      bool filled = true;
      ForEachName(c.controls, [&](std::string_view name) { filled = filled && !ValueOf(values, name).empty(); });
      return filled;
    }
    case Kind::kEquals: return ValueOf(values, c.controls) == c.text;
    case Kind::kTest: return c.test(values);
    case Kind::kHost:
      if (!owner) throw std::logic_error("the test on " + std::string(c.controls) + " is the form owner's, and it has none");
      return owner(c);
  }
  return false;
}

}  // namespace

int ChoiceAmong(const ControlValues& values, std::string_view list, std::string_view items) {
  return ItemPosition(items, ValueOf(values, list));
}

bool Holds(const Condition& condition, const ControlValues& values,
           const std::function<bool(const Condition&)>& owner) {
  // kTest needs its function, kAlways needs nothing, and the other kinds need a control name.
  if (condition.kind == Condition::Kind::kTest ? condition.test == nullptr
                                               : condition.kind != Condition::Kind::kAlways && condition.controls.empty())
    throw std::logic_error("a form rule's condition names no control");
  return HoldsPlainly(condition, values, owner) != condition.negated;
}

}  // namespace tolvar::ui

// The host rule PlaceWhile: controls that lie elsewhere while a condition holds (the
// respondents' weights under the response table's for a separate table).

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>

#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues {

void Dialogue::WirePlaceWhile(const FormRule& rule) {
  (void)NamedBoxes(rule.target);  // every control named is there
  // After every Click or Change of the table's controls (each array once).
  std::set<std::string, std::less<>> wired;
  for (const ControlRow& row : form_.controls) {
    if (row.name.empty() || !wired.emplace(row.name).second) continue;
    OnEachClickOrChange(row.name, [this, rule] {
      if (IsLoaded()) PlaceAsRuled(rule);  // the opening places them once its values are in
    });
  }
}

void Dialogue::PlaceAsRuled(const FormRule& rule) {
  const bool holds = Holds(rule.when, CurrentValues());
  const Bounds& moved = *static_cast<const Bounds*>(rule.hostData);
  for (ui::Control* control : NamedBoxes(rule.target)) {
    const int index = control->IsArrayMember() ? control->Index() : ui::kNotInArray;
    const auto row = std::ranges::find_if(form_.controls, [&](const ControlRow& each) {
      return each.name == control->Name() && each.index == index;
    });
    if (row == form_.controls.end()) throw std::logic_error(Name() + ": " + ControlKeyOf(*control) + " has no row");
    const Bounds& at = holds ? moved : row->at;
    if (control->Left() != at.left || control->Top() != at.top || control->Width() != at.width ||
        control->Height() != at.height)
      control->Move(at.left, at.top, at.width, at.height);
  }
}

}  // namespace tolvar::dialogues

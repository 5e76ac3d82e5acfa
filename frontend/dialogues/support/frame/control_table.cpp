/*
 * Looks up and checks the rows of a form table and gives the values the form starts with.
 * CheckDialogueForm walks the rows once in order, collecting the containers met so far, and then
 * checks the kept names through RowsNamed and KeepsValue. DesignValues uses the same two helpers,
 * so for a checked form it lists one value per row of each kept name.
 */
#include "frontend/dialogues/support/frame/control_table.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>

#include "platform/conventions/ascii_case.h"

namespace tolvar::dialogues {
namespace {

std::string Describe(const ControlRow& row) { return ControlKey(row.name, row.index); }

bool IsContainer(ui::ControlKind kind) { return kind == kFrame || kind == kTabContainer; }

// Writes the value as ControlValueText would for a live control: an empty check box value becomes
// "0", and an option's value other than "" or "0" becomes "1".
std::string DesignValue(const ControlRow& row) {
  switch (row.kind) {
    case ui::ControlKind::CheckBox:
    case ui::ControlKind::UpDown:
    case ui::ControlKind::Slider:
    case ui::ControlKind::TabContainer:
      return row.value.empty() ? "0" : std::string(row.value);
    case ui::ControlKind::OptionButton:
      return row.value.empty() || row.value == "0" ? "0" : "1";
    default:
      return std::string(row.value);
  }
}

}  // namespace

// These kinds must match those that ControlValueText and RestoreControlValue handle.
bool KeepsValue(ui::ControlKind kind) {
  switch (kind) {
    case ui::ControlKind::TextBox:
    case ui::ControlKind::ListBox:
    case ui::ControlKind::ComboBox:
    case ui::ControlKind::CheckBox:
    case ui::ControlKind::OptionButton:
    case ui::ControlKind::UpDown:
    case ui::ControlKind::Slider:
    case ui::ControlKind::DatePicker:
    case ui::ControlKind::TabContainer:
      return true;
    default:
      return false;
  }
}

std::vector<const ControlRow*> RowsNamed(const DialogueForm& form, std::string_view name) {
  std::vector<const ControlRow*> rows;
  for (const ControlRow& row : form.controls)
    if (conv::EqualsIgnoreCase(row.name, name)) rows.push_back(&row);
  std::stable_sort(rows.begin(), rows.end(), [](const ControlRow* a, const ControlRow* b) { return a->index < b->index; });
  return rows;
}

// Follows the order of the kept names, not of the rows.
ControlValues DesignValues(const DialogueForm& form) {
  ControlValues values;
  for (const std::string_view name : form.kept)
    for (const ControlRow* row : RowsNamed(form, name))
      if (KeepsValue(row->kind)) values.Add(ControlKey(row->name, row->index), DesignValue(*row));
  return values;
}

void CheckDialogueForm(const DialogueForm& form) {
  const std::string where = std::string(form.name) + ": ";
  std::set<std::string> seen;          // upper-case keys
  std::set<std::string> containers;    // upper-case keys of the containers made so far
  for (const ControlRow& row : form.controls) {
    if (row.name.empty()) throw std::logic_error(where + "a control without a name");
    // Keys are compared in upper case because RowsNamed ignores case: "txtData" and "TXTDATA"
    // would be one control.
    if (!seen.insert(conv::AsciiUpper(Describe(row))).second)
      throw std::logic_error(where + "the control " + Describe(row) + " is declared twice");
    const std::string in = ControlKey(row.in, row.inIndex);
    if (!row.in.empty() && !containers.count(conv::AsciiUpper(in)))
      throw std::logic_error(where + Describe(row) + " is in " + in +
                             ", which is no frame or tab container declared before it");
    // Entered after the check above, so a container cannot be named as its own holder.
    if (IsContainer(row.kind)) containers.insert(conv::AsciiUpper(Describe(row)));
  }
  std::set<std::string> kept;
  for (const std::string_view name : form.kept) {
    if (!kept.insert(conv::AsciiUpper(name)).second)
      throw std::logic_error(where + "the control " + std::string(name) + " is kept twice");
    // An array's name brings in all its members, and one member of a kind without a value is
    // enough to fail the form.
    const std::vector<const ControlRow*> rows = RowsNamed(form, name);
    if (rows.empty()) throw std::logic_error(where + "the kept control " + std::string(name) + " is not declared");
    for (const ControlRow* row : rows)
      if (!KeepsValue(row->kind)) throw std::logic_error(where + "the kept control " + Describe(*row) + " keeps no value");
  }
}

}  // namespace tolvar::dialogues

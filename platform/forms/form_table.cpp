/*
 * Turns a form's table of control rows into the values the form starts with, answers which names
 * and keys the table knows, and checks the table for slips. A row without a name is no control but
 * a group, which lends its container to the rows that follow; lookups pass it over. RowsNamed is
 * the one way from a name to its rows, used for the kept values and by the check alike.
 * CheckFormTable throws std::logic_error at the first slip it meets. Nothing is remembered between
 * calls.
 */
#include "platform/forms/form_table.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>

#include "platform/conventions/ascii_case.h"

namespace tolvar::ui {
namespace {

std::string Describe(const ControlRow& row) { return ControlKey(row.name, row.index); }

bool IsContainer(ControlKind kind) { return kind == kFrame || kind == kTabContainer; }
bool IsGroup(const ControlRow& row) { return row.name.empty(); }

// The row's value in the form the map uses: an empty one becomes "0" for the kinds written as
// numbers but stays empty for texts.
std::string DesignValue(const ControlRow& row) {
  switch (row.kind) {
    case ControlKind::CheckBox:
    case ControlKind::CommandButton:  // a colour button: none is 0
    case ControlKind::UpDown:
    case ControlKind::Slider:
    case ControlKind::TabContainer:
      return row.value.empty() ? "0" : std::string(row.value);
    case ControlKind::OptionButton:
      // An option button is only ever "1" or "0", so a row value such as "-1" also comes out as
      // "1".
      return row.value.empty() || row.value == "0" ? "0" : "1";
    default:
      return std::string(row.value);
  }
}

// Each item gets item data 0. An empty item in the middle counts, a trailing bar adds none: "a||b"
// gives three items, "a|" gives one.
std::vector<ListItem> DesignItems(std::string_view items) {
  std::vector<ListItem> list;
  if (!items.empty()) ForEachName(items, [&](std::string_view item) { list.push_back({std::string(item), 0}); });
  return list;
}

}  // namespace

bool KeepsValue(ControlKind kind) {
  switch (kind) {
    case ControlKind::TextBox:
    case ControlKind::ListBox:
    case ControlKind::ComboBox:
    case ControlKind::CheckBox:
    case ControlKind::OptionButton:
    case ControlKind::UpDown:
    case ControlKind::Slider:
    case ControlKind::DatePicker:
    case ControlKind::TabContainer:
      return true;
    default:
      return false;
  }
}

// A button that chooses a colour has a value for builders to read, yet KeepsValue refuses it, so
// it is not among the values that are kept.
bool GivesValue(const ControlRow& row) { return KeepsValue(row.kind) || row.choosesColour; }

// Returns copies without the group rows, in table order, so a container declared before its
// contents still comes before them.
std::vector<ControlRow> PlacedRows(std::span<const ControlRow> rows) {
  std::vector<ControlRow> placed;
  placed.reserve(rows.size());
  const ControlRow* group = nullptr;
  for (const ControlRow& row : rows) {
    if (IsGroup(row)) {
      // A group holds until the next group row; one that names no container ends the grouping, and
      // the rows after it stay as they are.
      group = row.in.empty() ? nullptr : &row;
      continue;
    }
    ControlRow copy = row;
    // A row that names its own container keeps it, together with its own index and page.
    if (group && copy.in.empty()) {
      copy.in = group->in;
      copy.inIndex = group->inIndex;
      copy.page = group->page;
    }
    placed.push_back(copy);
  }
  return placed;
}

// The pointers lead into the form's own rows, so they are good only as long as those rows are. An
// unknown name gives an empty list.
std::vector<const ControlRow*> RowsNamed(const FormLayout& form, std::string_view name) {
  std::vector<const ControlRow*> rows;
  for (const ControlRow& row : form.controls)
    if (!IsGroup(row) && conv::EqualsIgnoreCase(row.name, name)) rows.push_back(&row);
  std::stable_sort(rows.begin(), rows.end(), [](const ControlRow* a, const ControlRow* b) { return a->index < b->index; });
  // A name is tried as a member's key only when no row bears it: with arrays txtSummary and
  // txtSummary2, "txtSummary2" means the whole second array, not member 2 of the first.
  if (rows.empty())
    for (const ControlRow& row : form.controls)
      if (!IsGroup(row) && row.index != kNotInArray && conv::EqualsIgnoreCase(ControlKey(row.name, row.index), name))
        return {&row};
  return rows;
}

ControlValues DesignValues(const FormLayout& form) {
  ControlValues values;
  // Add leaves an existing key alone, so a list that keeps both optType and optType0 still gives
  // optType0 one entry.
  for (const std::string_view name : form.kept)
    for (const ControlRow* row : RowsNamed(form, name))
      if (KeepsValue(row->kind)) values.Add(ControlKey(row->name, row->index), DesignValue(*row));
  return values;
}

ControlValues StartValues(const FormLayout& form) {
  ControlValues values;
  for (const ControlRow& row : form.controls) {
    if (IsGroup(row)) continue;
    const std::string key = ControlKey(row.name, row.index);
    if (GivesValue(row)) values.Add(key, DesignValue(row));
    if (!row.cellValues) continue;
    // A grid starts with its row count only and no cell texts; a list starts with all its items.
    if (row.kind == kGrid) values.SetRows(key, row.grid.rows);
    else values.SetItems(key, DesignItems(row.items));
  }
  return values;
}

// Only the part before the bracket is matched: "fg[2,1]" asks for the control fg, and the row and
// column are not compared with the grid's size.
bool IsFormValueKey(const FormLayout& form, std::string_view key) {
  const std::size_t bracket = key.find('[');
  const std::string_view control = key.substr(0, bracket);
  for (const ControlRow& row : form.controls) {
    if (IsGroup(row) || !conv::EqualsIgnoreCase(ControlKey(row.name, row.index), control)) continue;
    // A bracketed key needs a row with cellValues, a plain key one that gives a value, so a list
    // may accept both sorts.
    if (bracket == std::string_view::npos ? GivesValue(row) : row.cellValues) return true;
  }
  return false;
}

void CheckFormTable(const FormLayout& form) {
  const std::string where = std::string(form.name) + ": ";
  std::set<std::string> seen;        // upper-case keys
  std::set<std::string> containers;  // upper-case keys of the containers made so far
  std::set<std::string> names;       // upper-case names, arrays once
  // Groups are checked on the raw table because PlacedRows drops them; a group with no rows after
  // it would otherwise go unchecked.
  for (const ControlRow& group : form.controls)
    if (IsGroup(group) && !group.in.empty() && !std::any_of(form.controls.begin(), form.controls.end(), [&](const ControlRow& r) {
          return !IsGroup(r) && IsContainer(r.kind) && conv::EqualsIgnoreCase(r.name, group.in);
        }))
      throw std::logic_error(where + "a group is in " + std::string(group.in) + ", which is no frame or tab container");
  for (const ControlRow& row : PlacedRows(form.controls)) {
    // Uniqueness goes by key, not name: members of one array differ by index, while member 2 of
    // txtSummary clashes with a single control called txtSummary2.
    if (!seen.insert(conv::AsciiUpper(Describe(row))).second)
      throw std::logic_error(where + "the control " + Describe(row) + " is declared twice");
    const std::string in = ControlKey(row.in, row.inIndex);
    if (!row.in.empty() && !containers.count(conv::AsciiUpper(in)))
      throw std::logic_error(where + Describe(row) + " is in " + in +
                             ", which is no frame or tab container declared before it");
    // Entered only after the row's own container was looked up, so a frame can be neither inside
    // itself nor inside one declared later.
    if (IsContainer(row.kind)) containers.insert(conv::AsciiUpper(Describe(row)));
    if (row.number.readBy != NumberReader::kNone && row.kind != kTextBox && row.kind != kComboBox)
      throw std::logic_error(where + Describe(row) + " is read as a number but is no text or combo box");
    if (row.number.readBy == NumberReader::kFrontEnd && row.number.what.empty())
      throw std::logic_error(where + "the number box " + Describe(row) + " says not how its messages name it");
    // Member 2 of optType can be named in three ways: OPTTYPE for the array, OPTTYPE2 by key and
    // OPTTYPE(2) by bracket.
    names.insert(conv::AsciiUpper(row.name));
    if (row.index != kNotInArray) {
      names.insert(conv::AsciiUpper(ControlKey(row.name, row.index)));
      names.insert(conv::AsciiUpper(std::string(row.name) + "(" + std::to_string(row.index) + ")"));
    }
  }
  // The standard buttons the form makes may be named by rules too (EnableWhile on Apply).
  for (const std::string_view button : {form.buttons.ok, form.buttons.cancel, form.buttons.help, form.buttons.reset,
                                        form.buttons.apply})
    if (!button.empty()) names.insert(conv::AsciiUpper(button));
  auto declared = [&](std::string_view name) { return names.count(conv::AsciiUpper(name)) > 0; };
  std::set<std::string> kept;
  for (const std::string_view name : form.kept) {
    if (!kept.insert(conv::AsciiUpper(name)).second)
      throw std::logic_error(where + "the control " + std::string(name) + " is kept twice");
    const std::vector<const ControlRow*> rows = RowsNamed(form, name);
    if (rows.empty()) throw std::logic_error(where + "the kept control " + std::string(name) + " is not declared");
    // Every member of a kept array must pass. A grid with cellValues is let through although its
    // kind keeps no value of its own.
    for (const ControlRow* row : rows)
      if (!KeepsValue(row->kind) && !(row->kind == kGrid && row->cellValues))
        throw std::logic_error(where + "the kept control " + Describe(*row) + " keeps no value");
  }
  for (const ControlRow& row : form.controls)
    if (!row.buddy.empty() && !declared(row.buddy))
      throw std::logic_error(where + "the buddy " + std::string(row.buddy) + " of " + Describe(row) + " is not declared");
  // The rules' own names; a host rule's names are the host's to check, and the standard buttons
  // are made by the form.
  for (const FormRule& rule : form.rules) {
    if (rule.effect == RuleEffect::kHost) continue;
    auto check = [&](std::string_view name) {
      if (!declared(name)) throw std::logic_error(where + "a rule names " + std::string(name) + ", which is not declared");
    };
    ForEachName(rule.controls, check);
    // A kHost condition is answered by the owner, but the controls it reads belong to this form
    // and are checked here.
    if (rule.when.kind != Condition::Kind::kTest) ForEachName(rule.when.controls, check);
    if (!rule.target.empty()) check(rule.target);
    if (!rule.button.empty()) check(rule.button);
  }
}

}  // namespace tolvar::ui

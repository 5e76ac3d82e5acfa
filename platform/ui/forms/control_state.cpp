/*
 * Turns the values of a form's controls into text, keyed by control name and array index, and puts
 * such text back. Both directions build the key with ControlKeyOf, so a value finds its control
 * again only while name and index stay the same. ReadControlValues takes one value per control;
 * AddCellValues is a separate step that adds the contents of a grid or list to a ControlValues.
 * RestoreControlValues sends grids down a cell-by-cell path and hands other controls to
 * RestoreControlValue, which checks numbers and dates before setting them.
 */
#include "platform/ui/forms/control_state.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <vector>

#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_range.h"
#include "platform/ui/controls_text.h"
#include "platform/ui/controls_views.h"
#include "platform/ui/grid/flex_grid.h"

namespace tolvar::ui {
namespace {

// The whole text must be one decimal number that fits an int: "-5" gives -5, while "", " 5", "+5",
// "12x" and an overflowing number give nullopt. The end check is what rejects "12x", since
// from_chars itself stops happily after the 12.
std::optional<int> WholeNumber(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string DateText(const Date& d) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", d.Year, d.Month, d.Day);
  return buffer;
}

// Reads back the form DateText writes, such as "2024-03-07". The day is checked only against 31,
// whatever the month, so "2023-04-31" passes here and is left for the date picker to refuse.
std::optional<Date> ParseDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const auto y = WholeNumber(text.substr(0, 4)), m = WholeNumber(text.substr(5, 2)), d = WholeNumber(text.substr(8, 2));
  if (!y || !m || !d || *m < 1 || *m > 12 || *d < 1 || *d > 31) return std::nullopt;
  return Date{*y, *m, *d};
}

// Copies the entries in list order, so a position in the vector is also the list index.
template <class List>
std::vector<std::string> ItemsOf(const List& list) {
  std::vector<std::string> items;
  items.reserve(static_cast<std::size_t>(list.ListCount()));
  for (int i = 0; i < list.ListCount(); ++i) items.push_back(list.List(i));
  return items;
}

}  // namespace

std::string ControlKeyOf(const Control& control) {
  return ControlKey(control.Name(), control.IsArrayMember() ? control.Index() : kNotInArray);
}

// The kinds handled here must match those in RestoreControlValue, and each text must be one that
// function can parse. nullopt means the control has no single value, which differs from an empty
// text box.
std::optional<std::string> ControlValueText(const Control& control) {
  switch (control.Kind()) {
    case ControlKind::TextBox: return static_cast<const TextBox&>(control).Text();
    case ControlKind::ListBox: return static_cast<const ListBox&>(control).Text();
    case ControlKind::ComboBox: return static_cast<const ComboBox&>(control).Text();
    case ControlKind::CheckBox: return std::to_string(static_cast<const CheckBox&>(control).Value());
    case ControlKind::OptionButton: return static_cast<const OptionButton&>(control).Value() ? "1" : "0";
    case ControlKind::UpDown: return std::to_string(static_cast<const UpDown&>(control).Value());
    case ControlKind::Slider: return std::to_string(static_cast<const Slider&>(control).Value());
    case ControlKind::DatePicker: return DateText(static_cast<const DatePicker&>(control).Value());
    case ControlKind::TabContainer: return std::to_string(static_cast<const TabContainer&>(control).CurrTab());
    default: return std::nullopt;
  }
}

// Returns false, before the control is changed, when the text does not parse or is out of range,
// and for kinds without a value.
bool RestoreControlValue(Control& control, std::string_view value) {
  switch (control.Kind()) {
    case ControlKind::TextBox:
      static_cast<TextBox&>(control).SetText(value);
      return true;
    case ControlKind::ListBox: {
      auto& list = static_cast<ListBox&>(control);
      // Lists are restored by entry text rather than by position, so the items must already be
      // filled in.
      list.SetListIndex(FindListIndex(ItemsOf(list), value));
      return true;
    }
    case ControlKind::ComboBox: {
      auto& combo = static_cast<ComboBox&>(control);
      // This style takes the text directly, so text that matches no entry comes back too; the
      // other styles can only select an entry.
      if (combo.Style() == ComboStyle::DropDownCombo) combo.SetText(value);
      else combo.SetListIndex(FindListIndex(ItemsOf(combo), value));
      return true;
    }
    case ControlKind::CheckBox: {
      const auto v = WholeNumber(value);
      if (!v || *v < 0 || *v > 2) return false;
      static_cast<CheckBox&>(control).SetValue(*v);
      return true;
    }
    case ControlKind::OptionButton: {
      const auto v = WholeNumber(value);
      if (!v) return false;
      static_cast<OptionButton&>(control).SetValue(*v != 0);
      return true;
    }
    case ControlKind::UpDown: {
      auto& spinner = static_cast<UpDown&>(control);
      const auto v = WholeNumber(value);
      // Min may be larger than Max: with Min 10 and Max 0 the accepted range is still 0 to 10.
      const int low = std::min(spinner.Min(), spinner.Max()), high = std::max(spinner.Min(), spinner.Max());
      if (!v || *v < low || *v > high) return false;
      spinner.SetValue(*v);
      return true;
    }
    case ControlKind::Slider: {
      auto& slider = static_cast<Slider&>(control);
      const auto v = WholeNumber(value);
      const int low = std::min(slider.Min(), slider.Max()), high = std::max(slider.Min(), slider.Max());
      if (!v || *v < low || *v > high) return false;
      slider.SetValue(*v);
      return true;
    }
    case ControlKind::DatePicker: {
      const auto date = ParseDate(value);
      if (!date) return false;
      try {
        static_cast<DatePicker&>(control).SetValue(*date);
      } catch (const std::out_of_range&) {
        return false;  // 31 April and the like; the picker refuses it before any handler runs
      }
      return true;
    }
    case ControlKind::TabContainer: {
      auto& tabs = static_cast<TabContainer&>(control);
      const auto v = WholeNumber(value);
      // Tabs count from 0, so with three tabs 0 to 2 are accepted and 3 is refused.
      if (!v || *v < 0 || *v >= tabs.Tabs()) return false;
      tabs.SetCurrTab(*v);
      return true;
    }
    default:
      return false;
  }
}

ControlValues ReadControlValues(std::span<Control* const> controls) {
  ControlValues values;
  for (const Control* control : controls) {
    if (!control) continue;
    // Controls without a single value, grids among them, get no entry at all.
    if (std::optional<std::string> value = ControlValueText(*control)) values.Add(ControlKeyOf(*control), std::move(*value));
  }
  return values;
}

void AddCellValues(const Control& control, ControlValues& values) {
  const std::string key = ControlKeyOf(control);
  if (const auto* grid = dynamic_cast<const FlexGrid*>(&control)) {
    const tolvar::grid::GridModel& model = grid->Model();
    values.SetRows(key, model.Rows());
    // Fixed rows and columns are stored as well, although RestoreGridCells does not write them
    // back.
    for (std::int32_t r = 0; r < model.Rows(); ++r)
      for (std::int32_t c = 0; c < model.Cols(); ++c) values.SetCell(key, r, c, model.TextMatrix(r, c));
    return;
  }
  std::vector<ListItem> items;
  // Generic because ListBox and ComboBox are handled through the same three calls; each item keeps
  // its ItemData beside its text.
  auto collect = [&](const auto& list) {
    for (int i = 0; i < list.ListCount(); ++i) items.push_back({list.List(i), list.ItemData(i)});
  };
  if (const auto* list = dynamic_cast<const ListBox*>(&control)) collect(*list);
  else if (const auto* combo = dynamic_cast<const ComboBox*>(&control)) collect(*combo);
  else return;
  values.SetItems(key, items);
}

void RestoreGridCells(FlexGrid& grid, const ControlValues& values) {
  const std::string key = ControlKeyOf(grid);
  // Without a stored row count the grid was never saved, and its cells stay as they are.
  if (!values.Find(CountKey(key))) return;
  tolvar::grid::GridModel& model = grid.Model();
  // Restoring never adds or removes rows. With one fixed row, five rows in the grid and three
  // stored, rows 1 and 2 are written and rows 3 and 4 keep their text; with eight stored, the last
  // three are ignored.
  const std::int32_t rows = std::min(model.Rows(), values.Rows(key));
  for (std::int32_t r = model.FixedRows(); r < rows; ++r)
    for (std::int32_t c = model.FixedCols(); c < model.Cols(); ++c)
      if (const std::optional<std::string> text = values.Find(CellKey(key, r, c))) model.SetTextMatrix(r, c, *text);
}

// Works in the order of the span. A control with no stored value is left alone, and a refused
// value does not stop the controls after it.
void RestoreControlValues(const ControlValues& values, std::span<Control* const> controls) {
  for (Control* control : controls) {
    if (!control) continue;
    if (auto* grid = dynamic_cast<FlexGrid*>(control)) {
      RestoreGridCells(*grid, values);
      continue;
    }
    if (const std::optional<std::string> value = values.Find(ControlKeyOf(*control))) RestoreControlValue(*control, *value);
  }
}

}  // namespace tolvar::ui

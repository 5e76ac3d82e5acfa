/*
 * Turns the state of a dialogue's controls into keyed text and puts such text back.
 * ReadControlValues and RestoreControlValues walk a span of controls and leave the work on each to
 * a pair of switches over the control's kind, one writing text and the other parsing it. The two
 * switches must cover the same kinds in the same format, or a saved value would not come back.
 * Values are matched by ControlKeyOf, so a control's name and index must stay the same between
 * saving and restoring.
 */
#include "frontend/dialogues/support/frame/control_state.h"

#include <charconv>
#include <cstdio>
#include <vector>

#include "frontend/dialogues/support/model/element_lists.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_range.h"
#include "platform/ui/controls_text.h"
#include "platform/ui/controls_views.h"

namespace tolvar::dialogues {
namespace {

// The whole text must be one number: std::from_chars skips no blanks, takes no plus sign and
// reports overflow, and the end check refuses "12a". Empty text is refused too.
std::optional<int> WholeNumber(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The zero padding gives the ten characters that ParseDate insists on: 5 March 2024 becomes
// "2024-03-05".
std::string DateText(const ui::Date& d) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", d.Year, d.Month, d.Day);
  return buffer;
}

std::optional<ui::Date> ParseDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const auto y = WholeNumber(text.substr(0, 4)), m = WholeNumber(text.substr(5, 2)), d = WholeNumber(text.substr(8, 2));
  if (!y || !m || !d || *m < 1 || *m > 12 || *d < 1 || *d > 31) return std::nullopt;
  return ui::Date{*y, *m, *d};
}

template <class List>
std::vector<std::string> ItemsOf(const List& list) {
  std::vector<std::string> items;
  items.reserve(static_cast<std::size_t>(list.ListCount()));
  for (int i = 0; i < list.ListCount(); ++i) items.push_back(list.List(i));
  return items;
}

}  // namespace

std::string ControlKeyOf(const ui::Control& control) {
  return ControlKey(control.Name(), control.IsArrayMember() ? control.Index() : kNotInArray);
}

// The static casts rest on Kind() telling the control's class. No value means that the kind holds
// none, which differs from an empty text box's "".
std::optional<std::string> ControlValueText(const ui::Control& control) {
  switch (control.Kind()) {
    case ui::ControlKind::TextBox: return static_cast<const ui::TextBox&>(control).Text();
    case ui::ControlKind::ListBox: return static_cast<const ui::ListBox&>(control).Text();
    case ui::ControlKind::ComboBox: return static_cast<const ui::ComboBox&>(control).Text();
    case ui::ControlKind::CheckBox: return std::to_string(static_cast<const ui::CheckBox&>(control).Value());
    case ui::ControlKind::OptionButton: return static_cast<const ui::OptionButton&>(control).Value() ? "1" : "0";
    case ui::ControlKind::UpDown: return std::to_string(static_cast<const ui::UpDown&>(control).Value());
    case ui::ControlKind::Slider: return std::to_string(static_cast<const ui::Slider&>(control).Value());
    case ui::ControlKind::DatePicker: return DateText(static_cast<const ui::DatePicker&>(control).Value());
    case ui::ControlKind::TabContainer: return std::to_string(static_cast<const ui::TabContainer&>(control).CurrTab());
    default: return std::nullopt;
  }
}

// False means that the text was refused or the kind holds no value, and that the control was left
// as it was.
bool RestoreControlValue(ui::Control& control, std::string_view value) {
  switch (control.Kind()) {
    case ui::ControlKind::TextBox:
      static_cast<ui::TextBox&>(control).SetText(value);
      return true;
    case ui::ControlKind::ListBox: {
      auto& list = static_cast<ui::ListBox&>(control);
      list.SetListIndex(FindListIndex(ItemsOf(list), value));
      return true;
    }
    case ui::ControlKind::ComboBox: {
      auto& combo = static_cast<ui::ComboBox&>(control);
      // An editable combo box may hold text that is not among its items, so the text goes in
      // directly; the other styles choose by item.
      if (combo.Style() == ui::ComboStyle::DropDownCombo) combo.SetText(value);
      else combo.SetListIndex(FindListIndex(ItemsOf(combo), value));
      return true;
    }
    case ui::ControlKind::CheckBox: {
      const auto v = WholeNumber(value);
      if (!v || *v < 0 || *v > 2) return false;
      static_cast<ui::CheckBox&>(control).SetValue(*v);
      return true;
    }
    case ui::ControlKind::OptionButton: {
      const auto v = WholeNumber(value);
      if (!v) return false;
      static_cast<ui::OptionButton&>(control).SetValue(*v != 0);
      return true;
    }
    case ui::ControlKind::UpDown: {
      auto& spinner = static_cast<ui::UpDown&>(control);
      const auto v = WholeNumber(value);
      // Min may be the larger bound, so the two are put in order first: Min 10 and Max 1 accept 1
      // to 10.
      const int low = std::min(spinner.Min(), spinner.Max()), high = std::max(spinner.Min(), spinner.Max());
      if (!v || *v < low || *v > high) return false;
      spinner.SetValue(*v);
      return true;
    }
    case ui::ControlKind::Slider: {
      auto& slider = static_cast<ui::Slider&>(control);
      const auto v = WholeNumber(value);
      const int low = std::min(slider.Min(), slider.Max()), high = std::max(slider.Min(), slider.Max());
      if (!v || *v < low || *v > high) return false;
      slider.SetValue(*v);
      return true;
    }
    case ui::ControlKind::DatePicker: {
      const auto date = ParseDate(value);
      if (!date) return false;
      try {
        static_cast<ui::DatePicker&>(control).SetValue(*date);
      } catch (const std::out_of_range&) {
        return false;  // 31 April and the like; the picker refuses it before any handler runs
      }
      return true;
    }
    case ui::ControlKind::TabContainer: {
      auto& tabs = static_cast<ui::TabContainer&>(control);
      const auto v = WholeNumber(value);
      // Pages count from 0: with 3 tabs, "2" is taken and "3" is refused.
      if (!v || *v < 0 || *v >= tabs.Tabs()) return false;
      tabs.SetCurrTab(*v);
      return true;
    }
    default:
      return false;
  }
}

ControlValues ReadControlValues(std::span<ui::Control* const> controls) {
  ControlValues values;
  for (const ui::Control* control : controls) {
    if (!control) continue;
    if (std::optional<std::string> value = ControlValueText(*control)) values.Add(ControlKeyOf(*control), std::move(*value));
  }
  return values;
}

// Restores in the order of the span, not of the saved values, which matters because setting a
// value can run the control's handler. A control without a saved value is passed over, and a
// refused value does not stop the rest.
void RestoreControlValues(const ControlValues& values, std::span<ui::Control* const> controls) {
  for (ui::Control* control : controls) {
    if (!control) continue;
    if (const std::optional<std::string> value = values.Find(ControlKeyOf(*control))) RestoreControlValue(*control, *value);
  }
}

}  // namespace tolvar::dialogues

#pragma once
// Control values as a flat map: key = the control's name, followed for a member of a control
// array by its index (optType0, optType1, ...); value = the control's text (text, list and
// combo boxes) or its value written as a whole number (check boxes 0/1/2, option buttons 1/0,
// the current tab, spinners), dates as yyyy-mm-dd. Keys are compared without regard to case,
// as controls are found by name.
//
// A grid or list whose row says `cellValues` adds what it holds, in the same map:
//   grid  "fg[]" the number of its rows, "fg[r,c]" the text of that cell (rows and columns
//         counted from 0, the fixed ones included);
//   list  "lstLabels[]" the number of items, "lstLabels[i]" the text of item i and
//         "lstLabels[i]:data" its item data, in the order the list shows them.
//
// The same map serves three ends: a form's builder reads the values of the form from it, the
// form's saved state is one, and tests fill one to drive a builder.

#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/forms/control_kinds.h"

namespace tolvar::ui {

inline constexpr int kNotInArray = kNoIndex;

// "txtData", or "optType2" for member 2 of a control array.
std::string ControlKey(std::string_view name, int index = kNotInArray);
// "fg[2,1]", "fg[]"; "lstLabels[3]", "lstLabels[3]:data", "lstLabels[]".
std::string CellKey(std::string_view control, std::int32_t row, std::int32_t col);
std::string ItemKey(std::string_view control, std::int32_t item);
std::string ItemDataKey(std::string_view control, std::int32_t item);
std::string CountKey(std::string_view control);

struct ListItem {
  std::string text;
  std::int32_t data = 0;
  friend bool operator==(const ListItem&, const ListItem&) = default;
};

class ControlValues {
 public:
  ControlValues() = default;
  // Convenience for tests and builders: {{"txtData", "X1-X3"}, {"chkRows", "1"}}.
  ControlValues(std::initializer_list<std::pair<std::string, std::string>> values);

  // False (and nothing changed) when the key is already there.
  bool Add(std::string key, std::string value);
  void Set(std::string key, std::string value);
  void Clear() { entries_.clear(); }
  bool Empty() const { return entries_.empty(); }
  std::size_t Size() const { return entries_.size(); }
  std::optional<std::string> Find(std::string_view key) const;
  // The keys as they were added (original case), in key order.
  std::vector<std::string> Keys() const;

  // For builders. A control the map does not hold is a slip of the builder, so these throw
  // std::out_of_range naming it.
  const std::string& Text(std::string_view name, int index = kNotInArray) const;
  // The value of a check box, option button, tab container or spinner; a text is read as its
  // leading number (0 when none).
  std::int32_t Value(std::string_view name, int index = kNotInArray) const;
  // A check box is ticked (or an option button chosen) when its value is not 0.
  bool Ticked(std::string_view name, int index = kNotInArray) const { return Value(name, index) != 0; }

  // A grid's number of rows and the text of a cell; a list's items in their order.
  // They throw std::out_of_range like Text when the grid or list gave no values.
  std::int32_t Rows(std::string_view grid) const;
  const std::string& Cell(std::string_view grid, std::int32_t row, std::int32_t col) const;
  std::vector<ListItem> Items(std::string_view list) const;
  // What a grid or list puts into the map (the keys above): tests and forms write them so.
  void SetRows(std::string_view grid, std::int32_t rows);
  void SetCell(std::string_view grid, std::int32_t row, std::int32_t col, std::string text);
  void SetItems(std::string_view list, const std::vector<ListItem>& items);

  friend bool operator==(const ControlValues& a, const ControlValues& b);

 private:
  const std::string& At(const std::string& key) const;

  struct Entry {
    std::string key;  // as given
    std::string value;
  };
  std::map<std::string, Entry> entries_;  // by upper-case key
};

// The index of the first item equal to `text` or whose part before its first "(" equals it
// (exact case); -1 when none: how a list gets its saved choice back (X3 and X3(Height) both find
// the item X3(Height)).
std::int32_t FindListIndex(std::span<const std::string> items, std::string_view text);

// A form's saved control values and what they were saved for (for the dialogues: the current
// worksheet's path at the saving; "" for none).
struct DialogueState {
  ControlValues values;
  std::string worksheet;
};

}  // namespace tolvar::ui

#pragma once
// Control values as a flat map: key = the control's name, followed for a member of a control
// array by its index (optType0, optType1, ...); value = the control's text (text, list and
// combo boxes) or its value written as a whole number (check boxes 0/1/2, option buttons 1/0,
// the current tab, spinners), dates as yyyy-mm-dd. Keys are compared without regard to case,
// as controls are found by name.
//
// The same map serves three ends: the dialogue's command builder reads the values of the form
// from it, the dialogue's saved state is one, and tests fill one to drive a builder.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvar::dialogues {

inline constexpr int kNotInArray = -1;

// "txtData", or "optType2" for member 2 of a control array.
std::string ControlKey(std::string_view name, int index = kNotInArray);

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

  // For command builders. A control the map does not hold is a slip of the builder, so these
  // throw std::out_of_range naming it.
  const std::string& Text(std::string_view name, int index = kNotInArray) const;
  // The value of a check box, option button, tab container or spinner; a text is read as its
  // leading number (0 when none).
  std::int32_t Value(std::string_view name, int index = kNotInArray) const;
  // A check box is ticked (or an option button chosen) when its value is not 0.
  bool Ticked(std::string_view name, int index = kNotInArray) const { return Value(name, index) != 0; }

  friend bool operator==(const ControlValues& a, const ControlValues& b);

 private:
  struct Entry {
    std::string key;  // as given
    std::string value;
  };
  std::map<std::string, Entry> entries_;  // by upper-case key
};

// A dialogue's saved control values and the worksheet they were saved with.
struct DialogueState {
  ControlValues values;
  std::string worksheet;  // the current worksheet's path at the saving; "" for none
};

}  // namespace tolvar::dialogues

#pragma once
// Up-down spinners, sliders and date pickers. OnChange whenever the value changes, by the user
// or by code. A value outside the range is refused with std::out_of_range.

#include <string>

#include "platform/ui/control.h"

class QDateEdit;
class QSlider;
class QToolButton;

namespace tolvar::ui {

class TextBox;

// Arrows that step a whole number between Min and Max. With a buddy text box, the box shows the
// value, and a number typed into the box is where the next step starts.
class UpDown final : public Control {
 public:
  explicit UpDown(const ControlSite& site);

  int Min() const { return min_; }
  void SetMin(int min);  // the value is brought into the new range
  int Max() const { return max_; }
  void SetMax(int max);
  int Increment() const { return increment_; }
  void SetIncrement(int increment) { increment_ = increment > 0 ? increment : 1; }
  int Value() const { return value_; }
  void SetValue(int value);
  void SetBuddy(TextBox* buddy) { buddy_ = buddy; }
  TextBox* Buddy() const { return buddy_; }

  // A step as the arrows make it (+1 up, -1 down).
  void Step(int direction);

 private:
  int Low() const { return min_ < max_ ? min_ : max_; }
  int High() const { return min_ < max_ ? max_ : min_; }
  void Change(int value, bool byUser);
  int min_ = 0;
  int max_ = 10;
  int increment_ = 1;
  int value_ = 0;
  TextBox* buddy_ = nullptr;
};

class Slider final : public Control {
 public:
  explicit Slider(const ControlSite& site);
  int Min() const;
  void SetMin(int min);
  int Max() const;
  void SetMax(int max);
  int SmallChange() const;
  void SetSmallChange(int change);
  int LargeChange() const;
  void SetLargeChange(int change);
  int Value() const;
  void SetValue(int value);

 private:
  QSlider* slider_;
};

struct Date {
  int Year = 2000;
  int Month = 1;
  int Day = 1;
  friend bool operator==(const Date&, const Date&) = default;
};

class DatePicker final : public Control {
 public:
  explicit DatePicker(const ControlSite& site);
  Date Value() const;
  void SetValue(const Date& date);  // throws std::out_of_range for a date that does not exist
  int Year() const { return Value().Year; }
  int Month() const { return Value().Month; }
  int Day() const { return Value().Day; }
  void SetYear(int year);
  void SetMonth(int month);
  void SetDay(int day);

 private:
  QDateEdit* edit_;
};

}  // namespace tolvar::ui

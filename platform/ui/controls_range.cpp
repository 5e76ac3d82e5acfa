/*
 * Provides an up-down, a slider and a date picker that raise OnChange when their value changes.
 * The up-down holds its number itself and copies it into a buddy text control when it has one,
 * with Change as the common last step of its setters and arrows; the other two keep their value in
 * the Qt widget. Values set from code are checked against the range and throw when outside it,
 * whereas moving a limit pulls the value along.
 */
#include "platform/ui/controls_range.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <charconv>
#include <optional>
#include <stdexcept>

#include "platform/ui/controls_text.h"
#include "platform/ui/form.h"

namespace tolvar::ui {
namespace {

// Two small arrow buttons stacked, as an up-down control shows them.
QWidget* MakeArrows(QWidget* parent, QToolButton*& up, QToolButton*& down) {
  auto* widget = new QWidget(parent);
  auto* layout = new QVBoxLayout(widget);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  up = new QToolButton(widget);
  down = new QToolButton(widget);
  up->setArrowType(Qt::UpArrow);
  down->setArrowType(Qt::DownArrow);
  for (QToolButton* button : {up, down}) {
    // Holding an arrow down keeps emitting clicked, so the value goes on stepping.
    button->setAutoRepeat(true);
    // A click on an arrow leaves the focus where it was, in the buddy's text for instance.
    button->setFocusPolicy(Qt::NoFocus);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(button);
  }
  return widget;
}

// Accepts a number with spaces around it and nothing else: " 42 " gives 42 and "-7" gives -7,
// while "12a", "+5", blank text and numbers too large for an int give nothing.
std::optional<int> WholeNumber(const std::string& text) {
  const auto begin = text.find_first_not_of(' ');
  if (begin == std::string::npos) return std::nullopt;
  const auto end = text.find_last_not_of(' ') + 1;
  int value = 0;
  const auto [rest, error] = std::from_chars(text.data() + begin, text.data() + end, value);
  if (error != std::errc() || rest != text.data() + end) return std::nullopt;
  return value;
}

}  // namespace

// ---- UpDown

UpDown::UpDown(const ControlSite& site) : Control(site, ControlKind::UpDown, nullptr) {
  QToolButton* up = nullptr;
  QToolButton* down = nullptr;
  // The base class was given no widget, because the two arrow pointers needed below come out of
  // MakeArrows only now.
  ReplaceWidget(MakeArrows(site.parent, up, down));
  QObject::connect(up, &QToolButton::clicked, Context(), [this] { RaiseFromUser([this] { Step(+1); }); });
  QObject::connect(down, &QToolButton::clicked, Context(), [this] { RaiseFromUser([this] { Step(-1); }); });
}

void UpDown::SetMin(int min) {
  min_ = min;
  // With bounds of 5 and 10 a value of 3 becomes 5 and OnChange is raised; a value still inside is
  // left alone.
  if (value_ < Low() || value_ > High()) Change(std::clamp(value_, Low(), High()), false);
}

void UpDown::SetMax(int max) {
  max_ = max;
  if (value_ < Low() || value_ > High()) Change(std::clamp(value_, Low(), High()), false);
}

void UpDown::SetValue(int value) {
  if (value < Low() || value > High())
    throw std::out_of_range("Up-down " + Name() + ": " + std::to_string(value) + " is outside " +
                            std::to_string(Low()) + " to " + std::to_string(High()));
  Change(value, false);
}

void UpDown::Step(int direction) {
  int from = value_;
  if (buddy_) {
    // A number typed into the buddy counts as the starting point, brought into range first: with 0
    // to 20 and a step of 1, a typed 50 goes down to 19. Text that is no whole number falls back
    // to value_.
    if (const auto typed = WholeNumber(buddy_->Text())) from = std::clamp(*typed, Low(), High());
  }
  // When min_ is above max_ the arrows turn round: from 10 to 0, the up arrow subtracts and so
  // still moves towards max_.
  const int step = (min_ <= max_ ? increment_ : -increment_) * (direction >= 0 ? 1 : -1);
  Change(std::clamp(from + step, Low(), High()), true);
}

void UpDown::Change(int value, bool byUser) {
  const bool changed = value != value_;
  value_ = value;
  // Written even when the value is unchanged, which replaces stray text in the buddy. value_ is
  // set first, so whatever reacts to the new text already reads the new value.
  if (buddy_) buddy_->SetText(std::to_string(value_));
  if (!changed) return;
  if (byUser)
    RaiseFromUser(OnChange);
  else
    Raise(OnChange);
}

// ---- Slider

Slider::Slider(const ControlSite& site)
    : Control(site, ControlKind::Slider, new QSlider(Qt::Horizontal, site.parent)),
      slider_(static_cast<QSlider*>(Widget())) {
  slider_->setRange(0, 10);
  QObject::connect(slider_, &QSlider::valueChanged, Context(), [this] { RaiseFromUser(OnChange); });
}

int Slider::Min() const { return slider_->minimum(); }
int Slider::Max() const { return slider_->maximum(); }
int Slider::SmallChange() const { return slider_->singleStep(); }
int Slider::LargeChange() const { return slider_->pageStep(); }
int Slider::Value() const { return slider_->value(); }
void Slider::SetSmallChange(int change) { slider_->setSingleStep(change); }
void Slider::SetLargeChange(int change) { slider_->setPageStep(change); }

void Slider::SetMin(int min) {
  // Qt itself moves the value inside the new limits, silently here, so comparing before and after
  // tells whether OnChange is due: value 3 with a new minimum of 5 becomes 5. A minimum above the
  // maximum raises the maximum too.
  const int before = slider_->value();
  {
    const QSignalBlocker quiet(slider_);
    slider_->setMinimum(min);
  }
  if (slider_->value() != before) Raise(OnChange);
}

void Slider::SetMax(int max) {
  const int before = slider_->value();
  {
    const QSignalBlocker quiet(slider_);
    slider_->setMaximum(max);
  }
  if (slider_->value() != before) Raise(OnChange);
}

void Slider::SetValue(int value) {
  // Qt would quietly clamp such a value; callers get an exception instead.
  if (value < slider_->minimum() || value > slider_->maximum())
    throw std::out_of_range("Slider " + Name() + ": " + std::to_string(value) + " is outside its range");
  if (value == slider_->value()) return;
  {
    const QSignalBlocker quiet(slider_);
    slider_->setValue(value);
  }
  Raise(OnChange);
}

// ---- DatePicker

DatePicker::DatePicker(const ControlSite& site)
    : Control(site, ControlKind::DatePicker, new QDateEdit(site.parent)), edit_(static_cast<QDateEdit*>(Widget())) {
  edit_->setCalendarPopup(true);
  edit_->setDisplayFormat(QStringLiteral("d MMM yyyy"));
  edit_->setDate(QDate::currentDate());
  QObject::connect(edit_, &QDateEdit::dateChanged, Context(), [this] { RaiseFromUser(OnChange); });
}

Date DatePicker::Value() const {
  const QDate date = edit_->date();
  return {date.year(), date.month(), date.day()};
}

void DatePicker::SetValue(const Date& date) {
  const QDate value(date.Year, date.Month, date.Day);
  // An impossible day such as 31 April makes the QDate invalid and throws before the widget is
  // touched.
  if (!value.isValid() || value < edit_->minimumDate() || value > edit_->maximumDate())
    throw std::out_of_range("Date picker " + Name() + ": " + std::to_string(date.Year) + "-" +
                            std::to_string(date.Month) + "-" + std::to_string(date.Day) + " is no date it can show");
  if (value == edit_->date()) return;
  {
    const QSignalBlocker quiet(edit_);
    edit_->setDate(value);
  }
  Raise(OnChange);
}

void DatePicker::SetYear(int year) {
  Date date = Value();
  date.Year = year;
  SetValue(date);
}

// The new month is checked together with the present day and year, so from 31 January SetMonth(4)
// throws. To reach 15 April call SetDay(15) first; each step raises its own OnChange.
void DatePicker::SetMonth(int month) {
  Date date = Value();
  date.Month = month;
  SetValue(date);
}

void DatePicker::SetDay(int day) {
  Date date = Value();
  date.Day = day;
  SetValue(date);
}

}  // namespace tolvar::ui

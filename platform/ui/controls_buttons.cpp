/*
 * Wraps Qt's label, group box, push button, check box and radio button as the program's own
 * controls. What the user does arrives as a Qt signal, connected in the constructor, and goes on
 * through RaiseFromUser. A setter called from code blocks the widget's signals, changes it and
 * then calls Raise itself, so one change gives one OnClick. The owner is told which button is
 * default or cancel, and it supplies the option group that option buttons use to clear one another
 * and to move by arrow key.
 */
#include "platform/ui/controls_buttons.h"

#include <QCheckBox>
#include <QColor>
#include <QIcon>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "platform/ui/form.h"
#include "platform/ui/qt_text.h"

namespace tolvar::ui {
namespace {

// A user's click never greys a box: greyed and unchecked both go to checked.
class TwoStateClickBox final : public QCheckBox {
 public:
  using QCheckBox::QCheckBox;

 protected:
  // Setting PartiallyChecked from code makes a QCheckBox tristate, and Qt's own version of this
  // step would from then on cycle through the greyed state.
  void nextCheckState() override { setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked); }
};

// A user's click selects; clearing is left to the other buttons of the group.
class SelectingRadioButton final : public QRadioButton {
 public:
  // Qt's auto-exclusion would refuse to uncheck the selected button, so ClearOthers could not
  // clear it; the group is kept by OptionButton instead.
  explicit SelectingRadioButton(QWidget* parent) : QRadioButton(parent) { setAutoExclusive(false); }

  // The arrow keys move within the option group (true: on to the next option).
  std::function<void(bool)> onArrow;

 protected:
  // With auto-exclusion off the base version would toggle a selected option off. Doing nothing
  // here also means no toggled signal, so clicking the selected option raises no second OnClick.
  void nextCheckState() override {
    if (!isChecked()) setChecked(true);
  }
  void keyPressEvent(QKeyEvent* event) override {
    const int key = event->key();
    const bool back = key == Qt::Key_Up || key == Qt::Key_Left;
    if (onArrow && (back || key == Qt::Key_Down || key == Qt::Key_Right) && event->modifiers() == Qt::NoModifier) {
      onArrow(!back);
      return;
    }
    QRadioButton::keyPressEvent(event);
  }
};

}  // namespace

Label::Label(const ControlSite& site) : Control(site, ControlKind::Label, new QLabel(site.parent)) {}

std::string Label::Caption() const { return static_cast<QLabel*>(Widget())->text().toStdString(); }
void Label::SetCaption(std::string_view caption) { static_cast<QLabel*>(Widget())->setText(ToQt(caption)); }
void Label::SetWordWrap(bool wrap) { static_cast<QLabel*>(Widget())->setWordWrap(wrap); }

Frame::Frame(const ControlSite& site) : Control(site, ControlKind::Frame, new QGroupBox(site.parent)) {}

std::string Frame::Caption() const { return static_cast<QGroupBox*>(Widget())->title().toStdString(); }
void Frame::SetCaption(std::string_view caption) { static_cast<QGroupBox*>(Widget())->setTitle(ToQt(caption)); }

CommandButton::CommandButton(const ControlSite& site)
    : Control(site, ControlKind::CommandButton, new QPushButton(site.parent)),
      button_(static_cast<QPushButton*>(Widget())) {
  button_->setAutoDefault(false);  // Enter is the form's business
  QObject::connect(button_, &QPushButton::clicked, Context(), [this] { RaiseFromUser(OnClick); });
}

std::string CommandButton::Caption() const { return button_->text().toStdString(); }
void CommandButton::SetCaption(std::string_view caption) { button_->setText(ToQt(caption)); }

void CommandButton::SetSwatch(std::uint32_t colour) {
  // Leaves a margin of 12 by 10 pixels but keeps each side at 8 or more: a 60 by 25 button gets a
  // 48 by 15 swatch. The button is measured at the time of the call, so set its size first.
  const QSize size(std::max(8, button_->width() - 12), std::max(8, button_->height() - 10));
  QPixmap swatch(size);
  // 0x20C0FF gives red 255, green 192, blue 32; the top byte is ignored.
  swatch.fill(QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                     static_cast<int>((colour >> 16) & 0xFF)));
  QPainter frame(&swatch);
  frame.setPen(Qt::black);
  frame.drawRect(0, 0, size.width() - 1, size.height() - 1);
  // The painter must let go of the pixmap before the icon takes it.
  frame.end();
  button_->setIconSize(size);
  button_->setIcon(QIcon(swatch));
}

void CommandButton::SetDefault(bool isDefault) {
  if (default_ == isDefault) return;
  default_ = isDefault;
  button_->setDefault(isDefault);
  Owner().SetDefaultButton(this, isDefault);
}

// QPushButton has no cancel role of its own, so unlike SetDefault this informs only the owner.
void CommandButton::SetCancel(bool isCancel) {
  if (cancel_ == isCancel) return;
  cancel_ = isCancel;
  Owner().SetCancelButton(this, isCancel);
}

// Bypasses Qt's clicked signal: the owner is told first, then OnClick goes out through Raise, not
// RaiseFromUser.
void CommandButton::Click() {
  Owner().NoteClickedByCode(*this);
  Raise(OnClick);
}

CheckBox::CheckBox(const ControlSite& site)
    : Control(site, ControlKind::CheckBox, new TwoStateClickBox(site.parent)), box_(static_cast<QCheckBox*>(Widget())) {
  QObject::connect(box_, &QCheckBox::stateChanged, Context(), [this] { RaiseFromUser(OnClick); });
}

std::string CheckBox::Caption() const { return box_->text().toStdString(); }
void CheckBox::SetCaption(std::string_view caption) { box_->setText(ToQt(caption)); }

int CheckBox::Value() const {
  switch (box_->checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
  }
}

void CheckBox::SetValue(int value) {
  if (value < 0 || value > 2)
    throw std::invalid_argument("Check box " + Name() + ": invalid value " + std::to_string(value));
  if (value == Value()) return;
  {
    // The block ends with this scope, before Raise, so an OnClick handler runs with the widget's
    // signals working again.
    const QSignalBlocker quiet(box_);
    box_->setCheckState(value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
  }
  Raise(OnClick);
}

OptionButton::OptionButton(const ControlSite& site)
    : Control(site, ControlKind::OptionButton, new SelectingRadioButton(site.parent)),
      button_(static_cast<QRadioButton*>(Widget())) {
  static_cast<SelectingRadioButton*>(button_)->onArrow = [this](bool forward) { MoveInGroup(forward); };
  QObject::connect(button_, &QRadioButton::toggled, Context(), [this](bool selected) {
    // toggled also fires when an option is cleared; only selection counts. The others are cleared
    // before OnClick, so a handler sees this option alone selected.
    if (!selected) return;
    ClearOthers();
    RaiseFromUser(OnClick);
  });
}

void OptionButton::MoveInGroup(bool forward) {
  std::vector<OptionButton*> usable;
  // This option stays in the list even when disabled or hidden, because its position is the
  // starting point of the move.
  for (OptionButton* option : Owner().OptionGroupOf(*this))
    if (option == this || (option->Enabled() && option->Showing())) usable.push_back(option);
  const auto at = std::find(usable.begin(), usable.end(), this) - usable.begin();
  const auto count = static_cast<std::ptrdiff_t>(usable.size());
  // Wraps round at both ends. With three usable options, going back from the first gives (0 + 2) %
  // 3 = 2, the last.
  OptionButton* next = usable[static_cast<std::size_t>((at + (forward ? 1 : count - 1)) % count)];
  if (next == this) return;
  next->SetFocus();
  next->button_->setChecked(true);  // as a click would choose it
}

std::string OptionButton::Caption() const { return button_->text().toStdString(); }
void OptionButton::SetCaption(std::string_view caption) { button_->setText(ToQt(caption)); }
bool OptionButton::Value() const { return button_->isChecked(); }

void OptionButton::ClearOthers() {
  for (OptionButton* other : Owner().OptionGroupOf(*this)) {
    if (other == this) continue;
    // Blocked so that clearing does not run the other option's toggled handler.
    const QSignalBlocker quiet(other->button_);
    other->button_->setChecked(false);
    other->button_->setFocusPolicy(Qt::ClickFocus);  // the group's one Tab stop is the chosen option
  }
  button_->setFocusPolicy(Qt::StrongFocus);
}

void OptionButton::SetValue(bool selected) {
  if (selected == Value()) return;
  {
    const QSignalBlocker quiet(button_);
    button_->setChecked(selected);
  }
  if (!selected) return;
  ClearOthers();
  Raise(OnClick);
}

}  // namespace tolvar::ui

#include "platform/ui/form.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QTimer>
#include <QVariant>

#include <algorithm>
#include <stdexcept>

#include "platform/conventions/ascii_case.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/deferred_delete.h"
#include "platform/ui/form_window.h"
#include "platform/ui/help.h"
#include "platform/ui/twips.h"

namespace tolvar::ui {
namespace {

constexpr char kFormProperty[] = "tolvarForm";

// The window a dialogue belongs over: the program's visible main window, else the active one.
QWidget* OwnerWindow(const QWidget* window) {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top != window && top->isVisible() && qobject_cast<QMainWindow*>(top)) return top;
  QWidget* active = QApplication::activeWindow();
  return active != window ? active : nullptr;
}

// The screen's area free for windows at `point`, else the primary screen's.
QRect ScreenAreaAt(QPoint point) {
  QScreen* screen = QGuiApplication::screenAt(point);
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

// Where the outer widget of a form must lie: the screen for a window, its parent's inside (the
// MDI area) for an MDI child; empty while that does not show, as it has no size of its own then.
QRect PlacementArea(const QWidget& outer, const QRect& frame) {
  if (outer.isWindow()) return ScreenAreaAt(frame.center());
  const QWidget* parent = outer.parentWidget();
  return parent && parent->isVisible() ? parent->rect() : QRect();
}

// Shows the window centred over its owner, or over the screen when it has none.
void CentreOverOwner(QWidget* window) {
  const QWidget* owner = OwnerWindow(window);
  QRect frame = window->frameGeometry();
  const QRect over = owner ? owner->frameGeometry() : ScreenAreaAt(window->frameGeometry().center());
  if (over.isEmpty()) return;
  frame.moveCenter(over.center());
  window->move(frame.topLeft());
}

// A dialogue keeps the size its controls were laid out for; other windows are made smaller where
// they are larger than their area.
bool MaySize(const QWidget& outer) { return !qobject_cast<const QDialog*>(&outer); }

// Moves the window inside its area (the screen).
void KeepInside(QWidget* outer) {
  const QRect frame = outer->frameGeometry();
  const QRect fitted = FitInside(frame, PlacementArea(*outer, frame), MaySize(*outer));
  if (fitted == frame) return;
  outer->move(fitted.topLeft());
  outer->resize(std::max(outer->width() - (frame.width() - fitted.width()), 1),
                std::max(outer->height() - (frame.height() - fitted.height()), 1));
}

// Controls of a window that was unloaded go once the event loop is back, so that a handler
// that unloaded its own form finishes on a live adapter.
void DeleteLater(std::vector<std::unique_ptr<Control>> controls) {
  detail::DeleteWhenIdle(std::make_unique<std::vector<std::unique_ptr<Control>>>(std::move(controls)));
}

// Eats the mouse click that is on its way to a widget whose click has already been handled
// (or refused) while the focus moved onto it. Gone at the next turn of the event loop.
class ClickDropper final : public QObject {
 public:
  explicit ClickDropper(std::vector<QWidget*> widgets) {
    for (QWidget* widget : widgets)
      if (widget) widget->installEventFilter(this);
    QTimer::singleShot(0, this, [this] {
      done_ = true;
      deleteLater();
    });
  }
  bool eventFilter(QObject*, QEvent* event) override {
    if (done_) return false;
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        pressEaten_ = true;
        return true;
      case QEvent::MouseButtonRelease:
        return pressEaten_;
      default:
        return false;
    }
  }

 private:
  bool pressEaten_ = false;
  bool done_ = false;
};

}  // namespace

QRect FitInside(QRect window, const QRect& area, bool sizeToo) {
  if (area.isEmpty()) return window;
  if (sizeToo) {
    window.setWidth(std::min(window.width(), area.width()));
    window.setHeight(std::min(window.height(), area.height()));
  }
  if (window.right() > area.right()) window.moveRight(area.right());
  if (window.bottom() > area.bottom()) window.moveBottom(area.bottom());
  if (window.left() < area.left()) window.moveLeft(area.left());
  if (window.top() < area.top()) window.moveTop(area.top());
  return window;
}

Form::Form(std::string name) : name_(std::move(name)) {}

Form::~Form() {
  loaded_ = false;
  // The windows refer to this form, so none may outlive it; the controls' widgets go with them
  // and the adapters only hold guarded pointers.
  for (const QPointer<QWidget>& window : retiredWindows_) delete window.data();
  delete window_.data();
}

void Form::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  if (window_) window_->setWindowTitle(QString::fromStdString(caption_));
}

WindowState Form::GetWindowState() const {
  const QWidget* outer = OuterWidget();
  if (!outer || !outer->isVisible()) return state_;
  if (outer->isMinimized()) return WindowState::Minimized;
  if (outer->isMaximized()) return WindowState::Maximized;
  return WindowState::Normal;
}

void Form::SetWindowState(WindowState state) {
  state_ = state;
  QWidget* outer = OuterWidget();
  if (!outer || !outer->isVisible()) return;
  switch (state) {
    case WindowState::Minimized: outer->showMinimized(); break;
    case WindowState::Maximized: outer->showMaximized(); break;
    case WindowState::Normal: outer->showNormal(); break;
  }
}

int Form::Left() const { return OuterWidget() ? PixelsToTwips(OuterWidget()->frameGeometry().x()) : 0; }
int Form::Top() const { return OuterWidget() ? PixelsToTwips(OuterWidget()->frameGeometry().y()) : 0; }
int Form::Width() const { return OuterWidget() ? PixelsToTwips(OuterWidget()->frameGeometry().width()) : 0; }
int Form::Height() const { return OuterWidget() ? PixelsToTwips(OuterWidget()->frameGeometry().height()) : 0; }
int Form::ScaleWidth() const { return ContentWidget() ? PixelsToTwips(ContentWidget()->width()) : 0; }
int Form::ScaleHeight() const { return ContentWidget() ? PixelsToTwips(ContentWidget()->height()) : 0; }

void Form::Move(int left, int top, int width, int height) {
  QWidget* outer = OuterWidget();
  if (!outer) return;
  // Sizes are outer sizes; the window's decoration is taken off before resizing its inside.
  const QRect frame = outer->frameGeometry();
  QRect wanted(TwipsToPixels(left), TwipsToPixels(top), width < 0 ? frame.width() : TwipsToPixels(width),
               height < 0 ? frame.height() : TwipsToPixels(height));
  wanted = FitInside(wanted, PlacementArea(*outer, wanted), MaySize(*outer));
  outer->move(wanted.topLeft());
  outer->resize(std::max(wanted.width() - (frame.width() - outer->width()), 1),
                std::max(wanted.height() - (frame.height() - outer->height()), 1));
}

bool Form::IsShown() const { return OuterWidget() && OuterWidget()->isVisible(); }

QWidget* Form::CreateWindowWidget() { return new detail::DialogWindow(*this); }

void Form::ShowWindowWidget() {
  if (state_ == WindowState::Normal && !window_->isVisible()) {
    if (centredOnOwner_) CentreOverOwner(window_);
    KeepInside(window_);
  }
  switch (state_) {
    case WindowState::Minimized: window_->showMinimized(); break;
    case WindowState::Maximized: window_->showMaximized(); break;
    case WindowState::Normal: window_->show(); break;
  }
  window_->raise();
  window_->activateWindow();
}

void Form::ReleaseWindowWidget() {
  window_->hide();  // also ends a modal loop
  window_->deleteLater();
}

void Form::Load() {
  if (loaded_) return;
  if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
    throw std::logic_error("Form " + name_ + " needs a QApplication");
  window_ = CreateWindowWidget();
  window_->setProperty(kFormProperty, QVariant::fromValue(static_cast<void*>(this)));
  window_->setWindowTitle(QString::fromStdString(caption_));
  focused_ = nullptr;
  active_ = false;
  creating_ = true;
  try {
    CreateControls();
  } catch (...) {
    creating_ = false;
    Teardown();
    throw;
  }
  creating_ = false;
  loaded_ = true;
  if (!focusContext_) {
    focusContext_ = std::make_unique<QObject>();
    QObject::connect(qApp, &QApplication::focusChanged, focusContext_.get(),
                     [this](QWidget*, QWidget* now) { OnFocusChanged(now); });
  }
  try {
    Form_Load();
  } catch (...) {
    // A form that failed to load is not left half loaded: the next Load starts afresh.
    if (loaded_) Teardown();
    throw;
  }
}

void Form::Show() {
  Load();
  if (!loaded_) return;  // Form_Load unloaded it again
  ShowWindowWidget();
}

void Form::ShowModal() {
  Load();
  if (!loaded_) return;
  auto* dialog = qobject_cast<QDialog*>(window_.data());
  if (!dialog) throw std::logic_error("Form " + name_ + " is not a dialogue and cannot be shown modally");
  dialog->setWindowModality(Qt::ApplicationModal);
  if (!dialog->isVisible()) {
    if (centredOnOwner_) CentreOverOwner(dialog);
    KeepInside(dialog);
  }
  dialog->exec();
}

void Form::Hide() {
  if (QWidget* outer = OuterWidget()) outer->hide();
}

bool Form::Unload(UnloadMode mode) {
  if (!loaded_) return true;
  if (unloading_) return false;
  unloading_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{unloading_};
  return ConfirmUnload(mode) && CompleteUnload();
}

bool Form::ConfirmUnload(UnloadMode mode) {
  bool cancel = false;
  Form_QueryUnload(cancel, mode);
  return !cancel;
}

bool Form::CompleteUnload() {
  bool cancel = false;
  Form_Unload(cancel);
  if (cancel) return false;
  Teardown();
  return true;
}

void Form::Teardown() {
  loaded_ = false;
  active_ = false;
  focused_ = nullptr;
  defaultButton_ = nullptr;
  cancelButton_ = nullptr;
  byName_.clear();
  byWidget_.clear();
  for (const auto& control : controls_) control->Retire();
  DeleteLater(std::move(controls_));
  controls_.clear();
  if (window_) {
    retiredWindows_.erase(std::remove(retiredWindows_.begin(), retiredWindows_.end(), nullptr), retiredWindows_.end());
    retiredWindows_.push_back(window_);
    ReleaseWindowWidget();
  }
  window_ = nullptr;
}

QWidget* Form::ParentFor(Container* in) const {
  if (!window_) throw std::logic_error("Form " + name_ + ": controls are made while it is loaded");
  return in ? in->ContentWidget() : ContentWidget();
}

void Form::Register(std::unique_ptr<Control> control) {
  if (control->Name().empty()) throw std::logic_error("Form " + name_ + ": a control needs a name");
  std::map<int, Control*>& members = byName_[conv::AsciiLower(control->Name())];
  const int index = control->Index();
  const bool clash = index == kNoIndex ? !members.empty() : (members.count(kNoIndex) != 0 || members.count(index) != 0);
  if (clash) throw std::logic_error("Form " + name_ + ": the control " + control->Name() + " exists already");
  members[index] = control.get();
  if (control->Widget()) byWidget_[control->Widget()] = control.get();
  // A control made at run time starts hidden, as a loaded member of a control array does.
  if (!creating_) control->SetVisible(false);
  controls_.push_back(std::move(control));
}

void Form::UnloadControl(Control& control) {
  const auto it = std::find_if(controls_.begin(), controls_.end(), [&](const auto& c) { return c.get() == &control; });
  if (it == controls_.end()) return;
  if (focused_ == &control) focused_ = nullptr;
  if (defaultButton_ == &control) defaultButton_ = nullptr;
  if (cancelButton_ == &control) cancelButton_ = nullptr;
  byName_[conv::AsciiLower(control.Name())].erase(control.Index());
  if (QWidget* widget = control.Widget()) {
    byWidget_.erase(widget);
    widget->hide();
    widget->deleteLater();
  }
  control.Retire();
  std::vector<std::unique_ptr<Control>> gone;
  gone.push_back(std::move(*it));
  controls_.erase(it);
  DeleteLater(std::move(gone));
}

Control* Form::FindControl(std::string_view name, int index) const {
  const auto members = byName_.find(conv::AsciiLower(name));
  if (members == byName_.end()) return nullptr;
  const auto member = members->second.find(index);
  return member == members->second.end() ? nullptr : member->second;
}

std::vector<Control*> Form::ControlArray(std::string_view name) const {
  std::vector<Control*> result;
  if (const auto members = byName_.find(conv::AsciiLower(name)); members != byName_.end())
    for (const auto& [index, control] : members->second)
      if (index != kNoIndex) result.push_back(control);
  return result;
}

std::vector<Control*> Form::Controls() const {
  std::vector<Control*> result;
  for (const auto& control : controls_) result.push_back(control.get());
  return result;
}

std::vector<OptionButton*> Form::OptionGroupOf(const OptionButton& option) const {
  std::vector<OptionButton*> group;
  const QWidget* container = option.Widget() ? option.Widget()->parentWidget() : nullptr;
  for (const auto& control : controls_)
    if (control->Kind() == ControlKind::OptionButton && control->Widget() &&
        control->Widget()->parentWidget() == container)
      group.push_back(static_cast<OptionButton*>(control.get()));
  return group;
}

void Form::Form_HandlerError(const Control* control, const std::exception& error) {
  qCritical("Error in a handler of %s%s%s: %s", name_.c_str(), control ? "." : "",
            control ? control->Name().c_str() : "", error.what());
}

void Form::ReportHandlerError(const Control* control, const std::exception& error) {
  try {
    Form_HandlerError(control, error);
  } catch (...) {
    qCritical("Error while reporting an error of %s: %s", name_.c_str(), error.what());
  }
}

void Form::RunFromUser(const std::function<void()>& event) {
  if (!loaded_) return;
  try {
    event();
  } catch (const std::exception& error) {
    ReportHandlerError(nullptr, error);
  }
}

void Form::ReplaceWidgetOf(Control& control, QWidget* old) {
  if (old) byWidget_.erase(old);
  if (control.Widget()) byWidget_[control.Widget()] = &control;
}

Control* Form::ControlFor(QWidget* widget) const {
  for (QWidget* w = widget; w && w != window_; w = w->parentWidget()) {
    if (const auto it = byWidget_.find(w); it != byWidget_.end()) return it->second;
  }
  return nullptr;
}

void Form::OnFocusChanged(QWidget* now) {
  // A box shown by a focus handler hands the focus back when it closes; that is no new move.
  if (!loaded_ || !window_ || !now || focusMove_) return;
  // Only a widget of this form's own window counts (an MDI frame holds its children's too).
  for (QWidget* w = now; w != window_; w = w->parentWidget()) {
    if (!w) return;
    const QVariant owner = w->property(kFormProperty);
    if (owner.isValid() && owner.value<void*>() != this) return;
  }
  Control* next = ControlFor(now);
  if (next != focused_) MoveFocus(next, now);
}

void Form::MoveFocus(Control* next, QWidget* target) {
  Control* from = focused_;
  if (next == from) return;
  FocusMove move{from, next};
  FocusMove* outer = std::exchange(focusMove_, &move);
  bool cancel = false;
  if (from && next && next->CausesValidation() && from->OnValidate)
    from->RaiseFromUser([&] { from->OnValidate(cancel); });
  if (cancel && loaded_) {
    move.dropClick = true;
    if (from->Widget()) from->Widget()->setFocus(Qt::OtherFocusReason);
  } else {
    focused_ = next;
    if (from && from->OnLostFocus) from->RaiseFromUser([&] { from->OnLostFocus(next); });
    if (next && focused_ == next) next->RaiseFromUser(next->OnGotFocus);  // unless LostFocus moved it on
  }
  focusMove_ = outer;
  if (move.dropClick) new ClickDropper({target, next ? next->Widget() : nullptr});
}

void Form::NoteClickedByCode(Control& control) {
  if (focusMove_ && focusMove_->to == &control) focusMove_->dropClick = true;
}

void Form::SetDefaultButton(CommandButton* button, bool isDefault) {
  if (isDefault) {
    if (defaultButton_ && defaultButton_ != button) defaultButton_->SetDefault(false);
    defaultButton_ = button;
  } else if (defaultButton_ == button) {
    defaultButton_ = nullptr;
  }
}

void Form::SetCancelButton(CommandButton* button, bool isCancel) {
  if (isCancel) {
    if (cancelButton_ && cancelButton_ != button) cancelButton_->SetCancel(false);
    cancelButton_ = button;
  } else if (cancelButton_ == button) {
    cancelButton_ = nullptr;
  }
}

bool Form::WindowKey(QKeyEvent* event) {
  if (!Dispatching()) return false;
  const auto press = [this](CommandButton* button) {
    if (button && button->Enabled() && button->Showing()) RunFromUser([button] { button->Click(); });
  };
  switch (event->key()) {
    case Qt::Key_Escape:
      press(cancelButton_);
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      // A focused button takes Enter for itself; elsewhere Enter presses the default button.
      CommandButton* focusedButton =
          focused_ && focused_->Kind() == ControlKind::CommandButton ? static_cast<CommandButton*>(focused_) : nullptr;
      press(focusedButton ? focusedButton : defaultButton_);
      return true;
    }
    case Qt::Key_F1:
      if (help_) help_->ShowContext(help_->ApplicationHelpFile(), helpContextId_);
      return true;
    default:
      return false;
  }
}

void Form::WindowCloseRequested(UnloadMode mode) {
  RunFromUser([this, mode] { Unload(mode); });
}

void Form::WindowActivation(bool active) {
  if (!Dispatching()) return;
  if (active) {
    RaiseActivated(true);
  } else if (QApplication::activeWindow() != nullptr) {
    // Another window of the program took over; losing the focus to another program is no
    // deactivation of the form.
    RaiseActivated(false);
  }
}

void Form::RaiseActivated(bool active) {
  if (active == active_) return;
  active_ = active;
  if (active)
    RunFromUser([this] { Form_Activate(); });
  else
    RunFromUser([this] { Form_Deactivate(); });
}

void Form::WindowResized() {
  if (Dispatching()) RunFromUser([this] { Form_Resize(); });
}

}  // namespace tolvar::ui

/*
 * Connects Qt widgets with the handlers of the windows' code. An event filter turns a widget's key
 * and mouse events into key codes, shift bits and twips and passes them to the control's handlers.
 * Changes made by code run handlers through Raise, which lets errors out to the caller; user input
 * goes through RaiseFromUser, which gives them to the owning form. Both do nothing once the
 * control is retired or while the form is not dispatching. The control keeps its own visible and
 * enabled flags, so they survive a change of widget, while the form records which control has the
 * focus.
 */
#include "platform/ui/control.h"

#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "platform/ui/form.h"
#include "platform/ui/twips.h"

namespace tolvar::ui {

// Hands the key and mouse events of a watched widget to its control.
class InputWatcher final : public QObject {
 public:
  // The control owns its watcher, so the reference stays valid for the watcher's life, and Qt
  // drops the filter when the watcher is destroyed.
  explicit InputWatcher(Control& control) : control_(control) {}
  bool eventFilter(QObject*, QEvent* event) override { return control_.FilterInput(event); }

 private:
  Control& control_;
};

// The masks are separate bits and add up: Shift with Alt gives 1 | 4 = 5.
int ShiftOf(Qt::KeyboardModifiers modifiers) {
  int shift = 0;
  if (modifiers & Qt::ShiftModifier) shift |= kShiftMask;
  if (modifiers & Qt::ControlModifier) shift |= kCtrlMask;
  if (modifiers & Qt::AltModifier) shift |= kAltMask;
  return shift;
}

int KeyCodeOf(int key) {
  // Qt numbers these keys by their upper-case ASCII codes, so they pass unchanged: Key_A is 65.
  if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) return key;
  // Function keys run on from F1: F5 gives 112 + 4 = 116.
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return kKeyF1 + (key - Qt::Key_F1);
  switch (key) {
    case Qt::Key_Backspace: return kKeyBack;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as a key of its own; here it is Tab again, and the handler tells it by
    // the shift state.
    case Qt::Key_Backtab: return kKeyTab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return kKeyReturn;
    case Qt::Key_Shift: return kKeyShift;
    case Qt::Key_Control: return kKeyControl;
    case Qt::Key_Alt: return kKeyMenu;
    case Qt::Key_Escape: return kKeyEscape;
    case Qt::Key_Space: return kKeySpace;
    case Qt::Key_PageUp: return kKeyPageUp;
    case Qt::Key_PageDown: return kKeyPageDown;
    case Qt::Key_End: return kKeyEnd;
    case Qt::Key_Home: return kKeyHome;
    case Qt::Key_Left: return kKeyLeft;
    case Qt::Key_Up: return kKeyUp;
    case Qt::Key_Right: return kKeyRight;
    case Qt::Key_Down: return kKeyDown;
    case Qt::Key_Insert: return kKeyInsert;
    case Qt::Key_Delete: return kKeyDelete;
    // The punctuation codes differ from the character codes: a semicolon is 59 in ASCII but 186
    // here.
    case Qt::Key_Semicolon: return 186;
    case Qt::Key_Equal: return 187;
    case Qt::Key_Comma: return 188;
    case Qt::Key_Minus: return 189;
    case Qt::Key_Period: return 190;
    case Qt::Key_Slash: return 191;
    case Qt::Key_QuoteLeft: return 192;
    case Qt::Key_BracketLeft: return 219;
    case Qt::Key_Backslash: return 220;
    case Qt::Key_BracketRight: return 221;
    case Qt::Key_Apostrophe: return 222;
    // 0 means no code; FilterInput then skips KeyDown and KeyUp, though KeyPress may still run.
    default: return 0;
  }
}

namespace {

MouseArgs MouseArgsOf(const QMouseEvent& event) {
  MouseArgs args;
  switch (event.button()) {
    case Qt::LeftButton: args.Button = 1; break;
    case Qt::RightButton: args.Button = 2; break;
    case Qt::MiddleButton: args.Button = 4; break;
    default: break;
  }
  args.Shift = ShiftOf(event.modifiers());
  args.X = PixelsToTwips(static_cast<int>(event.position().x()));
  args.Y = PixelsToTwips(static_cast<int>(event.position().y()));
  return args;
}

}  // namespace

Control::Control(const ControlSite& site, ControlKind kind, QWidget* widget)
    : owner_(site.owner), kind_(kind), name_(site.name), index_(site.index), widget_(widget),
      context_(std::make_unique<QObject>()), watcher_(std::make_unique<InputWatcher>(*this)) {
  // The watcher is already built by the initialiser list. A control without a widget is allowed,
  // which is why the methods here test widget_ first.
  if (widget_) WatchInput(widget_);
}

Control::~Control() = default;

void Control::SetVisible(bool visible) {
  // The flag is stored even without a widget; ReplaceWidget applies it to the next one.
  visible_ = visible;
  if (widget_) widget_->setVisible(visible);
}

void Control::SetEnabled(bool enabled) {
  enabled_ = enabled;
  if (widget_) widget_->setEnabled(enabled);
}

bool Control::Showing() const {
  if (!widget_ || !visible_) return false;
  QWidget* window = widget_->window();
  // isVisibleTo answers as if the window were shown, so the result holds before it opens. A widget
  // that is itself the window has nothing around it, and its own flag decides.
  return widget_ == window || widget_->isVisibleTo(window);
}

std::string Control::ToolTipText() const { return widget_ ? widget_->toolTip().toStdString() : std::string(); }

void Control::SetToolTipText(std::string_view text) {
  if (widget_) widget_->setToolTip(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

int Control::Left() const { return widget_ ? PixelsToTwips(widget_->x()) : 0; }
int Control::Top() const { return widget_ ? PixelsToTwips(widget_->y()) : 0; }
int Control::Width() const { return widget_ ? PixelsToTwips(widget_->width()) : 0; }
int Control::Height() const { return widget_ ? PixelsToTwips(widget_->height()) : 0; }

void Control::Move(int left, int top, int width, int height) {
  if (!widget_) return;
  // A negative size keeps the present one, taken in pixels so that no rounding through twips can
  // change it; 0 is a real size.
  const int w = width < 0 ? widget_->width() : TwipsToPixels(width);
  const int h = height < 0 ? widget_->height() : TwipsToPixels(height);
  widget_->setGeometry(TwipsToPixels(left), TwipsToPixels(top), w, h);
}

void Control::FillContainer() {
  QWidget* container = widget_ ? widget_->parentWidget() : nullptr;
  if (!container) return;
  QLayout* layout = container->layout();
  // The container's layout is made once and reused; without margins and spacing the control
  // reaches the edges.
  if (!layout) {
    layout = new QVBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
  }
  layout->addWidget(widget_);
}

void Control::SetFocus() {
  if (!widget_) return;
  widget_->setFocus(Qt::OtherFocusReason);
  // Qt moves the application's focus only inside the active window; the form's own record of
  // the focused control follows either way.
  if (owner_.focused_ != this) owner_.MoveFocus(this, widget_);
}

// Asks the form's record, not Qt, so it can be true while the window is not the active one.
bool Control::HasFocus() const { return owner_.focused_ == this; }

void Control::Raise(const std::function<void()>& handler) {
  if (!handler || retired_ || !owner_.Dispatching()) return;
  const std::function<void()> run = handler;  // the handler may replace itself
  run();
}

void Control::RaiseFromUser(const std::function<void()>& handler) {
  if (!handler || retired_ || !owner_.Dispatching()) return;
  // Copied as in Raise: a handler that assigns to its own member would otherwise destroy the
  // function while it runs.
  const std::function<void()> run = handler;
  try {
    run();
  } catch (const std::exception& error) {
    // The error ends here because Qt does not support exceptions thrown through its event loop.
    owner_.ReportHandlerError(this, error);
  }
}

void Control::WatchInput(QWidget* widget) { widget->installEventFilter(watcher_.get()); }

// The order matters: the new widget takes over parent, place and tooltip while the old one still
// exists, then the flags, and the old one goes last. Without an old widget only the flags and the
// watch are set up.
void Control::ReplaceWidget(QWidget* widget) {
  QWidget* old = widget_;
  if (old) {
    widget->setParent(old->parentWidget());
    widget->setGeometry(old->geometry());
    widget->setToolTip(old->toolTip());
    // replaceWidget returns the old widget's layout item, which the caller must delete; it is null
    // when the widget was not in the layout, and deleting null does nothing.
    if (QLayout* layout = old->parentWidget() ? old->parentWidget()->layout() : nullptr)
      delete layout->replaceWidget(old, widget);  // a control that fills its container goes on filling it
  }
  // Must follow setParent, which hides a widget.
  widget->setVisible(visible_);
  widget->setEnabled(enabled_);
  widget_ = widget;
  WatchInput(widget);
  // Told before the delete, so the old pointer still names a living widget when the form gets it.
  owner_.ReplaceWidgetOf(*this, old);
  delete old;
}

// Returning true keeps the event from the widget. Only key events can be consumed; mouse events go
// on to the widget after their handlers.
bool Control::FilterInput(QEvent* event) {
  if (retired_ || !owner_.Dispatching()) return false;
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      auto* key = static_cast<QKeyEvent*>(event);
      const bool down = event->type() == QEvent::KeyPress;
      const auto& handler = down ? OnKeyDown : OnKeyUp;
      if (handler) {
        KeyArgs args{KeyCodeOf(key->key()), ShiftOf(key->modifiers())};
        // A key without a code would look consumed after the handler, as 0 is also the sign for
        // that, so the handler is not called for it.
        if (args.KeyCode != 0) {
          RaiseFromUser([&] { handler(args); });
          if (args.KeyCode == 0) return true;
        }
      }
      // Reached only if KeyDown did not consume the key. Keys that give no character, such as
      // Shift alone, have empty text and raise no KeyPress.
      if (down && OnKeyPress && key->text().size() == 1) {
        int keyAscii = key->text().at(0).unicode();
        RaiseFromUser([&] { OnKeyPress(keyAscii); });
        if (keyAscii == 0) return true;
      }
      return false;
    }
    case QEvent::MouseButtonPress: {
      if (OnMouseDown) {
        const MouseArgs args = MouseArgsOf(*static_cast<QMouseEvent*>(event));
        RaiseFromUser([&] { OnMouseDown(args); });
      }
      return false;
    }
    case QEvent::MouseButtonRelease: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (OnMouseUp) {
        const MouseArgs args = MouseArgsOf(*mouse);
        RaiseFromUser([&] { OnMouseUp(args); });
      }
      // Click comes after MouseUp and for the left button only; controls whose ClicksOnRelease is
      // false get none from here.
      if (ClicksOnRelease() && mouse->button() == Qt::LeftButton) RaiseFromUser(OnClick);
      return false;
    }
    default:
      return false;
  }
}

}  // namespace tolvar::ui

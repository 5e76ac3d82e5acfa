#pragma once
// The base of every named control: a real Qt widget under a thin adapter that keeps the members
// the windows' code uses (Visible, Enabled, Tag, position in twips, the events).
//
// Event rules:
// - A value set from code raises the same Click or Change handler as the user's input, exactly
//   once, and only when the value really changes.
// - A control's own Visible and Enabled flags are kept apart from whether it shows or can be
//   used: a control inside a hidden frame keeps Visible = true (Showing() tells the rest).
// - Handlers run only while the form is loaded, never while its controls are being created.
// - Errors thrown by a handler reach the code that set the value; for the user's input they go
//   to the form's Form_HandlerError.

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/forms/control_kinds.h"

class QEvent;

namespace tolvar::ui {

class Form;


// Shift state of key and mouse events.
inline constexpr int kShiftMask = 1;
inline constexpr int kCtrlMask = 2;
inline constexpr int kAltMask = 4;

// Key codes of KeyDown and KeyUp (letters and digits are their upper-case character codes).
enum KeyCode : int {
  kKeyBack = 8, kKeyTab = 9, kKeyReturn = 13, kKeyShift = 16, kKeyControl = 17, kKeyMenu = 18,
  kKeyEscape = 27, kKeySpace = 32, kKeyPageUp = 33, kKeyPageDown = 34, kKeyEnd = 35, kKeyHome = 36,
  kKeyLeft = 37, kKeyUp = 38, kKeyRight = 39, kKeyDown = 40, kKeyInsert = 45, kKeyDelete = 46,
  kKeyF1 = 112
};

// The key code and shift state (kShiftMask ...) of a Qt key event, as KeyDown reports them.
int KeyCodeOf(int qtKey);
int ShiftOf(Qt::KeyboardModifiers modifiers);

struct KeyArgs {
  int KeyCode = 0;  // a handler sets it to 0 to consume the key
  int Shift = 0;
};

struct MouseArgs {
  int Button = 0;  // 1 left, 2 right, 4 middle
  int Shift = 0;
  int X = 0;  // twips from the control's left edge
  int Y = 0;
};

// Where a new control goes. Only a Form makes one (Form::Add), so controls exist only on forms.
class ControlSite {
 public:
  Form& owner;
  QWidget* parent;
  std::string name;
  int index;

 private:
  friend class Form;
  ControlSite(Form& o, QWidget* p, std::string n, int i) : owner(o), parent(p), name(std::move(n)), index(i) {}
};

// Something controls are placed in: a form, a frame, a page of a tab container.
class Container {
 public:
  virtual ~Container() = default;
  virtual QWidget* ContentWidget() const = 0;
};

class Control {
 public:
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const std::string& Name() const { return name_; }
  int Index() const { return index_; }
  bool IsArrayMember() const { return index_ != kNoIndex; }
  ControlKind Kind() const { return kind_; }
  Form& Owner() const { return owner_; }

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool enabled);
  // Whether the control would be seen while its window shows: it and every container around it
  // are visible (a control on a tab page that is not the current one does not show).
  bool Showing() const;

  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  std::string ToolTipText() const;
  void SetToolTipText(std::string_view text);
  // Whether moving the focus onto this control first runs the Validate handler of the control
  // that has it (Help and Cancel buttons usually say no).
  bool CausesValidation() const { return causesValidation_; }
  void SetCausesValidation(bool causes) { causesValidation_ = causes; }

  // Position and size in twips, relative to the container.
  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  void Move(int left, int top, int width = -1, int height = -1);
  // The control takes the whole inside of its container and follows its size from then on,
  // whenever and however the container gets it (a grid that fills its tab page); Move no
  // longer places it.
  void FillContainer();

  // Moves the focus here, with the same LostFocus/GotFocus handlers as the user's move.
  void SetFocus();
  bool HasFocus() const;

  QWidget* Widget() const { return widget_; }

  // Handlers. Controls raise those that fit them; ComboBox, ListBox and the others say which.
  std::function<void()> OnClick;
  std::function<void()> OnDblClick;
  std::function<void()> OnChange;
  std::function<void()> OnGotFocus;
  std::function<void(Control* next)> OnLostFocus;  // next: the control receiving the focus, or null
  std::function<void(bool& cancel)> OnValidate;    // cancel keeps the focus here
  std::function<void(KeyArgs&)> OnKeyDown;
  std::function<void(KeyArgs&)> OnKeyUp;
  std::function<void(int& keyAscii)> OnKeyPress;  // set keyAscii to 0 to consume the character
  std::function<void(const MouseArgs&)> OnMouseDown;
  std::function<void(const MouseArgs&)> OnMouseUp;

  // Runs the Click (Change) handlers for a change the form's own code made, as the control runs
  // them itself: what follows the control follows it again.
  void RaiseClick() { Raise(OnClick); }
  void RaiseChange() { Raise(OnChange); }

 protected:
  Control(const ControlSite& site, ControlKind kind, QWidget* widget);

  // Runs a handler for a change made by code; errors reach the caller.
  void Raise(const std::function<void()>& handler);
  // Runs a handler for the user's input; errors go to the form.
  void RaiseFromUser(const std::function<void()>& handler);
  // Receiver for signal connections, so that they end with the adapter.
  QObject* Context() const { return context_.get(); }
  // Key and mouse events of `widget` (the control's own or an inner one) go to the handlers.
  void WatchInput(QWidget* widget);
  // Puts `widget` in place of the current one (geometry, flags and watches move along).
  void ReplaceWidget(QWidget* widget);
  // Labels and frames raise Click when the mouse button is released over them.
  virtual bool ClicksOnRelease() const { return false; }
  // The form was unloaded: the adapter raises nothing more (its widget is on its way out).
  virtual void Retire() { retired_ = true; }

 private:
  friend class Form;
  friend class InputWatcher;
  bool FilterInput(QEvent* event);  // true when a handler consumed the event

  Form& owner_;
  ControlKind kind_;
  std::string name_;
  int index_;
  QPointer<QWidget> widget_;
  std::unique_ptr<QObject> context_;
  std::unique_ptr<QObject> watcher_;
  std::string tag_;
  bool visible_ = true;
  bool enabled_ = true;
  bool causesValidation_ = true;
  bool retired_ = false;
};

}  // namespace tolvar::ui

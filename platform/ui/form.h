#pragma once
// A form: a dialogue, an MDI child window or the MDI main window, built from named controls.
//
// The form object lives for the whole run; its window and controls live from Load to Unload.
// Each Load builds the controls afresh at their design values (CreateControls), then runs
// Form_Load; Unload asks Form_QueryUnload and Form_Unload, then drops the window. So fields of a
// derived form keep their values between openings, while its controls start over each time.
//
// A derived form creates its controls in CreateControls with Add<T>(name[, index][, container])
// and keeps pointers to them in fields; those pointers are valid while the form is loaded.
//
// Focus: when the user (or SetFocus) moves the focus from control A to control B of the form,
// B's CausesValidation makes A's OnValidate run first (cancel keeps the focus in A and the
// mouse click that moved it is dropped); then A's OnLostFocus runs with B as `next`, then B's
// OnGotFocus. A click on a button that moved the focus onto it is not delivered a second time
// when a handler of that focus move already ran the button's Click() (as a lost-focus rule
// "when the focus goes to cmdOkay, run OK at once" does), so OK runs exactly once.

#include <QPointer>
#include <QRect>

#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/ui/control.h"

class QKeyEvent;

namespace tolvar::ui {

class CommandButton;
class Help;
class MdiFrame;
class OptionButton;

enum class WindowState { Normal = 0, Minimized = 1, Maximized = 2 };

// Why a form is being unloaded, as Form_QueryUnload is told.
enum class UnloadMode {
  ControlMenu = 0,  // the user closed the window (close box, Alt+F4)
  Code = 1,         // Unload() from code
  AppWindows = 2,   // the desktop session ends
  TaskManager = 3,
  MdiForm = 4,      // its MDI main window is closing
  Owner = 5
};

namespace detail {
class WindowEvents;
}

// `window` moved inside `area`, and with `sizeToo` made smaller where it is larger (else its top
// left corner stays in the area); unchanged when the area has no size. The one rule of where
// windows may stand (Form::Move).
QRect FitInside(QRect window, const QRect& area, bool sizeToo = true);

class Form : public Container {
 public:
  explicit Form(std::string name);
  ~Form() override;
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  const std::string& Name() const { return name_; }
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  std::int32_t HelpContextID() const { return helpContextId_; }
  void SetHelpContextID(std::int32_t id) { helpContextId_ = id; }
  WindowState GetWindowState() const;
  void SetWindowState(WindowState state);

  // Outer position and size, in twips (relative to the MDI area for an MDI child).
  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  // A window stays inside its area: the screen's free area for a window of its own, the main
  // window's inner area for an MDI child. Move puts it there, and so does showing it; a window
  // larger than its area is made smaller, except a dialogue, which keeps its laid-out size.
  void Move(int left, int top, int width = -1, int height = -1);
  // Each showing of a new window puts it in the middle of the program's main window (of the
  // active window when there is none, of the screen when there is no window), whatever Move said
  // before. On for every form but the MDI frames, which the program places itself.
  void SetCentredOnOwner(bool centred) { centredOnOwner_ = centred; }
  // Inner size, in twips.
  int ScaleWidth() const;
  int ScaleHeight() const;

  bool IsLoaded() const { return loaded_; }
  bool IsShown() const;

  // Builds the window and the controls, then runs Form_Load; when Form_Load throws, the form is
  // unloaded again (without Form_Unload) and the error passes on.
  void Load();
  void Show();       // loads when needed and shows the window without waiting
  void ShowModal();  // loads, shows and returns when the form is hidden or unloaded (dialogues)
  void Hide();
  // Runs Form_QueryUnload and Form_Unload; false when one of them cancelled.
  bool Unload(UnloadMode mode = UnloadMode::Code);

  // Controls by name, ignoring letter case; members of a control array by name and index.
  Control* FindControl(std::string_view name, int index = kNoIndex) const;
  template <class T>
  T* Find(std::string_view name, int index = kNoIndex) const {
    return dynamic_cast<T*>(FindControl(name, index));
  }
  // The members of a control array in the order of their indexes.
  std::vector<Control*> ControlArray(std::string_view name) const;
  std::vector<Control*> Controls() const;  // in the order they were made
  Control* ActiveControl() const { return focused_; }
  CommandButton* DefaultButton() const { return defaultButton_; }
  CommandButton* CancelButton() const { return cancelButton_; }
  // The option buttons that exclude each other with `option`: those in the same container.
  std::vector<OptionButton*> OptionGroupOf(const OptionButton& option) const;

  // F1 opens the application help file at HelpContextID through this service.
  void AttachHelp(Help* help) { help_ = help; }

  QWidget* Window() const { return window_; }
  QWidget* ContentWidget() const override { return window_; }

 protected:
  // Makes a control; during CreateControls, or later for a member of a control array, which
  // then starts hidden.
  template <class T>
  T& Add(std::string name, int index = kNoIndex, Container* in = nullptr) {
    auto control = std::make_unique<T>(ControlSite(*this, ParentFor(in), std::move(name), index));
    T& result = *control;
    Register(std::move(control));
    return result;
  }
  // Removes a control made at run time (a member of a control array).
  void UnloadControl(Control& control);

  virtual void CreateControls() = 0;
  virtual void Form_Load() {}
  virtual void Form_Activate() {}
  virtual void Form_Deactivate() {}
  virtual void Form_Resize() {}
  virtual void Form_QueryUnload(bool& /*cancel*/, UnloadMode /*mode*/) {}
  virtual void Form_Unload(bool& /*cancel*/) {}
  // An error thrown by a handler of the user's input; `control` is null for form events.
  // By default it is written to the log; the main program reports it to the user.
  virtual void Form_HandlerError(const Control* control, const std::exception& error);

  // The two halves of Unload: asking (Form_QueryUnload) and unloading (Form_Unload, then the
  // window goes); each false when cancelled. The MDI frame brings its children in.
  virtual bool ConfirmUnload(UnloadMode mode);
  virtual bool CompleteUnload();

  // The window: a dialogue by default; the MDI child and the MDI frame make their own.
  virtual QWidget* CreateWindowWidget();
  virtual void ShowWindowWidget();
  virtual void ReleaseWindowWidget();  // hides it and hands it to deletion
  virtual QWidget* OuterWidget() const { return window_; }  // carries position and state

  // Activation as the MDI frame reports it for its children.
  void RaiseActivated(bool active);
  // Runs a form event for the user's input: errors go to Form_HandlerError.
  void RunFromUser(const std::function<void()>& event);

 private:
  friend class Control;
  friend class CommandButton;
  friend class MdiFrame;
  friend class MenuBar;
  friend class Toolbar;
  friend class detail::WindowEvents;

  struct FocusMove {
    Control* from;
    Control* to;
    bool dropClick = false;
  };

  QWidget* ParentFor(Container* in) const;
  void Register(std::unique_ptr<Control> control);
  void Teardown();
  bool Dispatching() const { return loaded_ && !creating_; }
  void ReportHandlerError(const Control* control, const std::exception& error);
  void ReplaceWidgetOf(Control& control, QWidget* old);
  Control* ControlFor(QWidget* widget) const;
  void OnFocusChanged(QWidget* now);
  void MoveFocus(Control* next, QWidget* target);
  void NoteClickedByCode(Control& control);
  void SetDefaultButton(CommandButton* button, bool isDefault);
  void SetCancelButton(CommandButton* button, bool isCancel);
  // From the window.
  bool WindowKey(QKeyEvent* event);
  void WindowCloseRequested(UnloadMode mode);
  void WindowActivation(bool active);
  void WindowResized();

  std::string name_;
  std::string caption_;
  std::string tag_;
  std::int32_t helpContextId_ = 0;
  WindowState state_ = WindowState::Normal;
  Help* help_ = nullptr;

  QPointer<QWidget> window_;
  bool loaded_ = false;
  bool centredOnOwner_ = true;
  bool creating_ = false;
  bool unloading_ = false;
  bool active_ = false;
  std::unique_ptr<QObject> focusContext_;  // ends the focus connection with the form

  std::vector<std::unique_ptr<Control>> controls_;
  std::vector<QPointer<QWidget>> retiredWindows_;  // unloaded windows not yet deleted
  std::unordered_map<std::string, std::map<int, Control*>> byName_;  // lower-case name -> index -> control
  std::unordered_map<const QWidget*, Control*> byWidget_;
  Control* focused_ = nullptr;
  FocusMove* focusMove_ = nullptr;  // the focus move whose handlers are running
  CommandButton* defaultButton_ = nullptr;
  CommandButton* cancelButton_ = nullptr;
};

}  // namespace tolvar::ui

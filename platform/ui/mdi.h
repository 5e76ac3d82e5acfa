#pragma once
// The MDI main window and its child windows.
//
// The frame owns the main menu bar, the toolbar and the status bar, and lists its open child
// windows: in its own Window menu and in the Window menu of each child that has a menu bar of its
// own, all built by one routine; Ctrl+Tab and Ctrl+F6 (with Shift: backwards) go from child to
// child in the order they opened. A child window may have a menu bar of its own: while that
// child is active its bar takes the main one's place, which comes back, with the states its
// items had, as soon as another child, or none, is active. Activating a child raises
// Form_Deactivate on the one before and Form_Activate on it; a modal dialogue or another
// program taking the focus changes nothing.

#include <QKeySequence>
#include <QList>
#include <QPointer>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/child_commands.h"
#include "platform/ui/form.h"
#include "platform/ui/menus.h"
#include "platform/ui/toolbar.h"

class QMdiArea;
class QMdiSubWindow;
class QStackedWidget;

namespace tolvar::ui {

class ChildForm;

// Ends the application's event loop with exit code 0. Unlike a quit request, no open window can
// refuse it.
void EndProgram();

class MdiFrame : public Form {
 public:
  explicit MdiFrame(std::string name);
  ~MdiFrame() override;

  // Runs once the frame and its children have unloaded, whichever road closed it (close box,
  // Exit, code). A program's main window ends the program here (EndProgram), so that no program
  // outlives its last window.
  std::function<void()> OnUnloaded;

  // Valid while the frame is loaded (built afresh at each Load, before CreateControls).
  MenuBar& Menus() const { return *menus_; }
  // Keys of the window that no menu item shows ("Ctrl+F1", "Alt+F1"): each runs `run` as the
  // user's input, wherever the focus is in the frame. For this opening; call in CreateControls.
  void BindKeys(std::initializer_list<std::string_view> keys, std::function<void()> run);
  Toolbar& ToolBar() const { return *toolbar_; }
  StatusBar& Status() const { return *status_; }

  ChildForm* ActiveChild() const { return active_; }
  std::vector<ChildForm*> Children() const { return children_; }  // in the order they opened
  void ActivateChild(ChildForm& child);
  // The menu bar on show: the active child's own, else the main one.
  const MenuBar* ShownMenuBar() const;
  // A menu under which the open child windows are listed, after its own items, each time it
  // opens: the frame's Window menu, and a child's own (ListWindowsIn).
  void AddWindowListMenu(MenuItem& menu);
  void RefreshWindowList();
  // The next child window in the order they opened (the first after the last), or the one before.
  void ActivateNextChild(bool forward = true);

  QMdiArea* MdiArea() const { return area_; }
  QWidget* ContentWidget() const override;  // the MDI area: its size is the children's room

 protected:
  QWidget* CreateWindowWidget() override;
  void ReleaseWindowWidget() override;
  // Closing the frame asks the frame, then each child (UnloadMode::MdiForm), before anything
  // unloads; any of them can cancel.
  bool ConfirmUnload(UnloadMode mode) override;
  bool CompleteUnload() override;
  // Another child window became the active one (null: none is), after its activation event.
  virtual void ActiveChildChanged(ChildForm* /*child*/) {}

 private:
  friend class ChildForm;
  void Attach(ChildForm& child);
  void Detach(ChildForm& child);
  void SubWindowActivated(QMdiSubWindow* window);
  void SetActive(ChildForm* child);
  void ShowMenuBarOf(ChildForm* child);
  // An action of the window's own for `keys`, whichever of its controls has the focus.
  static void AddWindowKeys(QWidget& window, const QList<QKeySequence>& keys, std::function<void()> run);

  QPointer<QMdiArea> area_;
  QPointer<QStackedWidget> menuStack_;
  std::unique_ptr<MenuBar> menus_;
  std::unique_ptr<Toolbar> toolbar_;
  std::unique_ptr<StatusBar> status_;
  std::vector<ChildForm*> children_;
  ChildForm* active_ = nullptr;
  struct WindowListMenu {
    QPointer<QMenu> menu;
    std::vector<QPointer<QAction>> listed;
  };
  void RefreshWindowList(WindowListMenu& list);
  std::vector<WindowListMenu> windowListMenus_;
};

class ChildForm : public Form {
 public:
  ChildForm(std::string name, MdiFrame& frame);
  ~ChildForm() override;

  MdiFrame& Frame() const { return frame_; }
  ChildCommands& Commands() { return commands_; }
  const ChildCommands& Commands() const { return commands_; }
  MenuBar* OwnMenuBar() const { return ownMenus_.get(); }

 protected:
  // Gives the child a menu bar of its own for this opening; call in CreateControls.
  MenuBar& CreateOwnMenuBar();
  // Lists the open child windows under `menu` of the own menu bar, as the frame's Window menu does.
  void ListWindowsIn(MenuItem& menu) { frame_.AddWindowListMenu(menu); }

  QWidget* CreateWindowWidget() override;
  void ShowWindowWidget() override;
  void ReleaseWindowWidget() override;
  QWidget* OuterWidget() const override;

  ChildCommands commands_;

 private:
  friend class MdiFrame;
  MdiFrame& frame_;
  QPointer<QMdiSubWindow> sub_;
  std::unique_ptr<MenuBar> ownMenus_;
};

}  // namespace tolvar::ui

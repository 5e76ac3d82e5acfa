/*
 * Keeps a main window and its child windows in step: one child at most is active, and its menu
 * bar, or the frame's own, fills the single menu place. A child joins through Attach when its
 * window is created and leaves through Detach when that window is released, so the frame must be
 * loaded first. Activation by Qt's signal, by keys or by a window list ends in SetActive, which
 * swaps the bar and tells the children. The order in children_, that of creation, drives both the
 * window lists and the key cycling.
 */
#include "platform/ui/mdi.h"

#include <QAction>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolBar>

#include <algorithm>
#include <stdexcept>

#include "platform/ui/deferred_delete.h"
#include "platform/ui/form_window.h"
#include "platform/ui/qt_text.h"

namespace tolvar::ui {

// Only asks the event loop to stop: the call returns, and the caller's remaining code still runs.
void EndProgram() { QCoreApplication::exit(0); }

// ---- MdiFrame

MdiFrame::MdiFrame(std::string name) : Form(std::move(name)) { SetCentredOnOwner(false); }

MdiFrame::~MdiFrame() = default;

QWidget* MdiFrame::CreateWindowWidget() {
  auto* window = new detail::FrameWindow(*this);
  area_ = new QMdiArea(window);
  window->setCentralWidget(area_);
  QObject::connect(area_, &QMdiArea::subWindowActivated, area_,
                   [this](QMdiSubWindow* sub) { SubWindowActivated(sub); });
  menus_ = std::make_unique<MenuBar>(*this);
  toolbar_ = std::make_unique<Toolbar>(*this);
  status_ = std::make_unique<StatusBar>();
  // The menu bars of the frame and of its children take turns in one place.
  menuStack_ = new QStackedWidget;
  menuStack_->addWidget(menus_->Widget());
  window->setMenuWidget(menuStack_);
  window->addToolBar(toolbar_->Widget());
  window->setStatusBar(status_->Widget());
  // Child to child by keys, whichever child (or none) has the focus.
  AddWindowKeys(*window, {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_F6)},
                [this] { ActivateNextChild(true); });
  // Qt reports Shift+Tab as Key_Backtab, so the backward key is spelled that way.
  AddWindowKeys(*window,
                {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F6)},
                [this] { ActivateNextChild(false); });
  return window;
}

// The window owns the action and is the connection's context, so keys and handler end with it.
void MdiFrame::AddWindowKeys(QWidget& window, const QList<QKeySequence>& keys, std::function<void()> run) {
  auto* action = new QAction(&window);
  action->setShortcuts(keys);
  action->setShortcutContext(Qt::WindowShortcut);
  QObject::connect(action, &QAction::triggered, &window, std::move(run));
  window.addAction(action);
}

// Does nothing before the window exists. The keys belong to that window, so one created later
// needs them bound again.
void MdiFrame::BindKeys(std::initializer_list<std::string_view> keys, std::function<void()> run) {
  if (!Window()) return;
  QList<QKeySequence> sequences;
  for (std::string_view key : keys) sequences << QKeySequence(ToQt(key));
  AddWindowKeys(*Window(), sequences, [this, run = std::move(run)] { RunFromUser(run); });
}

void MdiFrame::ReleaseWindowWidget() {
  active_ = nullptr;
  children_.clear();
  windowListMenus_.clear();
  // Handlers of these may be running (File > Exit); the widgets go with the window.
  detail::DeleteWhenIdle(std::move(menus_));
  detail::DeleteWhenIdle(std::move(toolbar_));
  detail::DeleteWhenIdle(std::move(status_));
  Form::ReleaseWindowWidget();
}

QWidget* MdiFrame::ContentWidget() const { return area_; }

// Only asks: the frame first, then each loaded child, and the first refusal stops the questions.
bool MdiFrame::ConfirmUnload(UnloadMode mode) {
  if (!Form::ConfirmUnload(mode)) return false;
  for (ChildForm* child : Children())
    if (child->IsLoaded() && !child->ConfirmUnload(UnloadMode::MdiForm)) return false;
  return true;
}

// Children go before the frame. A child that fails stops the unload, but those already completed
// are not brought back.
bool MdiFrame::CompleteUnload() {
  for (ChildForm* child : Children())
    if (child->IsLoaded() && !child->CompleteUnload()) return false;
  if (!Form::CompleteUnload()) return false;
  if (OnUnloaded) OnUnloaded();
  return true;
}

void MdiFrame::ActivateChild(ChildForm& child) {
  if (!area_ || !child.sub_) return;
  // Qt may emit subWindowActivated inside this call; SetActive below then finds the child already
  // active and returns, so the events are raised once.
  area_->setActiveSubWindow(child.sub_);
  SetActive(&child);  // also when the window system has not activated the frame yet
}

// Judges by the widget the stack really shows, not by active_ alone; null when it is neither bar.
const MenuBar* MdiFrame::ShownMenuBar() const {
  if (!menuStack_) return nullptr;
  QWidget* shown = menuStack_->currentWidget();
  if (active_ && active_->OwnMenuBar() && active_->OwnMenuBar()->Widget() == shown) return active_->OwnMenuBar();
  return menus_ && menus_->Widget() == shown ? menus_.get() : nullptr;
}

void MdiFrame::AddWindowListMenu(MenuItem& menu) {
  QMenu* qmenu = menu.Menu();
  if (!qmenu) return;
  std::erase_if(windowListMenus_, [](const WindowListMenu& list) { return list.menu.isNull(); });
  windowListMenus_.push_back({qmenu, {}});
  // The entry is looked up by menu each time, because a reference into windowListMenus_ would
  // dangle once the vector grows or is pruned.
  QObject::connect(qmenu, &QMenu::aboutToShow, qmenu, [this, qmenu] {
    for (WindowListMenu& list : windowListMenus_)
      if (list.menu == qmenu) RefreshWindowList(list);
  });
}

void MdiFrame::RefreshWindowList() {
  for (WindowListMenu& list : windowListMenus_) RefreshWindowList(list);
}

void MdiFrame::RefreshWindowList(WindowListMenu& list) {
  for (const QPointer<QAction>& action : list.listed) delete action.data();
  list.listed.clear();
  if (!list.menu || children_.empty()) return;
  list.listed.push_back(list.menu->addSeparator());
  int number = 0;
  for (ChildForm* child : children_) {
    ++number;
    const QString caption = QString::fromStdString(child->Caption());
    // The second child, captioned "Plan", becomes "&2 Plan", with 2 as its access key. The caption
    // is filled in last, so a "%1" inside it stays as it is.
    QAction* action = list.menu->addAction(QStringLiteral("&%1 %2").arg(number).arg(caption));
    action->setCheckable(true);
    action->setChecked(child == active_);
    QObject::connect(action, &QAction::triggered, action, [this, child] {
      // The child may have gone since the list was built; the pointer is only compared until it is
      // found among the children.
      if (std::find(children_.begin(), children_.end(), child) != children_.end()) ActivateChild(*child);
    });
    list.listed.push_back(action);
  }
}

void MdiFrame::ActivateNextChild(bool forward) {
  std::vector<ChildForm*> shown;
  for (ChildForm* child : children_)
    if (child->sub_ && child->sub_->isVisible()) shown.push_back(child);
  if (shown.empty()) return;
  const auto at = std::find(shown.begin(), shown.end(), active_);
  std::size_t next = 0;
  if (at != shown.end()) {
    const std::size_t here = static_cast<std::size_t>(at - shown.begin());
    // Wraps at both ends: with three shown, back from 0 gives (0 + 3 - 1) % 3 = 2. Adding the size
    // first keeps the unsigned value from going below zero. If the active child is not shown,
    // either direction starts at the first.
    next = forward ? (here + 1) % shown.size() : (here + shown.size() - 1) % shown.size();
  }
  ActivateChild(*shown[next]);
}

void MdiFrame::Attach(ChildForm& child) { children_.push_back(&child); }

// Clears active_ directly instead of through SetActive, so the leaving child gets no deactivation
// event. Taking its bar out of the stack does not delete the bar.
void MdiFrame::Detach(ChildForm& child) {
  children_.erase(std::remove(children_.begin(), children_.end(), &child), children_.end());
  if (MenuBar* own = child.OwnMenuBar(); own && menuStack_ && own->Widget()) menuStack_->removeWidget(own->Widget());
  if (active_ == &child) {
    active_ = nullptr;
    ShowMenuBarOf(nullptr);
  }
}

void MdiFrame::SubWindowActivated(QMdiSubWindow* window) {
  if (!window) {
    // Qt also reports "none" when the frame loses the focus; only an empty area means none.
    if (area_ && area_->subWindowList().isEmpty()) SetActive(nullptr);
    return;
  }
  for (ChildForm* child : children_)
    if (child->sub_ == window) {
      SetActive(child);
      return;
    }
}

void MdiFrame::SetActive(ChildForm* child) {
  if (child == active_) return;
  ChildForm* previous = active_;
  // The new state and menu bar are in place before any handler runs; the old child hears first,
  // then the new one.
  active_ = child;
  ShowMenuBarOf(child);
  if (previous) previous->RaiseActivated(false);
  if (child) child->RaiseActivated(true);
  ActiveChildChanged(child);
}

void MdiFrame::ShowMenuBarOf(ChildForm* child) {
  if (!menuStack_) return;
  QWidget* bar = child && child->OwnMenuBar() ? child->OwnMenuBar()->Widget() : (menus_ ? menus_->Widget() : nullptr);
  if (!bar) return;
  // A child's bar joins the stack the first time it is shown; later activations only switch to it.
  if (menuStack_->indexOf(bar) < 0) menuStack_->addWidget(bar);
  menuStack_->setCurrentWidget(bar);
}

// ---- ChildForm

ChildForm::ChildForm(std::string name, MdiFrame& frame) : Form(std::move(name)), frame_(frame) {}

// Handles a child destroyed while still loaded. After ReleaseWindowWidget sub_ is null, so neither
// step does anything.
ChildForm::~ChildForm() {
  if (IsLoaded() && sub_) frame_.Detach(*this);
  delete sub_.data();
}

MenuBar& ChildForm::CreateOwnMenuBar() {
  ownMenus_ = std::make_unique<MenuBar>(*this);
  return *ownMenus_;
}

QWidget* ChildForm::CreateWindowWidget() {
  if (!frame_.IsLoaded() || !frame_.area_)
    throw std::logic_error("Child window " + Name() + " needs its main window loaded");
  auto* inner = new detail::ChildWindow(*this);
  sub_ = frame_.area_->addSubWindow(inner);
  // Closing must not delete the sub-window: ReleaseWindowWidget or the destructor disposes of it.
  sub_->setAttribute(Qt::WA_DeleteOnClose, false);
  // The window's own menu closes it with Ctrl+F4 alone: the desktop's keys for closing (Ctrl+W
  // on some desktops, Ctrl+F4 and Ctrl+W on others) give Ctrl+W to the program's menus
  // (Submit > Current Window), one owner per key.
  const QList<QKeySequence> desktopKeys = QKeySequence::keyBindings(QKeySequence::Close);
  // Only an action with exactly the desktop's closing keys is changed. Without the empty check, a
  // desktop with no such keys would match every action that has no shortcut.
  for (QAction* action : sub_->actions())
    if (!desktopKeys.isEmpty() && action->shortcuts() == desktopKeys) action->setShortcut(Qt::CTRL | Qt::Key_F4);
  frame_.Attach(*this);
  return inner;
}

void ChildForm::ShowWindowWidget() {
  switch (GetWindowState()) {
    case WindowState::Minimized: sub_->showMinimized(); break;
    case WindowState::Maximized: sub_->showMaximized(); break;
    case WindowState::Normal: sub_->show(); break;
  }
  frame_.ActivateChild(*this);
}

void ChildForm::ReleaseWindowWidget() {
  // Detach comes first, while ownMenus_ still exists, so that its bar can be taken out of the
  // frame's stack.
  frame_.Detach(*this);
  if (sub_) {
    sub_->hide();
    if (frame_.area_) frame_.area_->removeSubWindow(sub_);
    // Deletion waits for the event loop, since one of the window's own handlers may be what led
    // here.
    sub_->deleteLater();
  }
  sub_ = nullptr;
  detail::DeleteWhenIdle(std::move(ownMenus_));
}

// The sub-window around the content, not the content itself; null before creation and after
// release.
QWidget* ChildForm::OuterWidget() const { return sub_; }

}  // namespace tolvar::ui

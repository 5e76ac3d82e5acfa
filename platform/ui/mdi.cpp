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

namespace tolvar::ui {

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
  return window;
}

void MdiFrame::ReleaseWindowWidget() {
  active_ = nullptr;
  children_.clear();
  windowListActions_.clear();
  // Handlers of these may be running (File > Exit); the widgets go with the window.
  detail::DeleteWhenIdle(std::move(menus_));
  detail::DeleteWhenIdle(std::move(toolbar_));
  detail::DeleteWhenIdle(std::move(status_));
  Form::ReleaseWindowWidget();
}

QWidget* MdiFrame::ContentWidget() const { return area_; }

bool MdiFrame::ConfirmUnload(UnloadMode mode) {
  if (!Form::ConfirmUnload(mode)) return false;
  for (ChildForm* child : Children())
    if (child->IsLoaded() && !child->ConfirmUnload(UnloadMode::MdiForm)) return false;
  return true;
}

bool MdiFrame::CompleteUnload() {
  for (ChildForm* child : Children())
    if (child->IsLoaded() && !child->CompleteUnload()) return false;
  if (!Form::CompleteUnload()) return false;
  if (OnUnloaded) OnUnloaded();
  return true;
}

void MdiFrame::ActivateChild(ChildForm& child) {
  if (!area_ || !child.sub_) return;
  area_->setActiveSubWindow(child.sub_);
  SetActive(&child);  // also when the window system has not activated the frame yet
}

const MenuBar* MdiFrame::ShownMenuBar() const {
  if (!menuStack_) return nullptr;
  QWidget* shown = menuStack_->currentWidget();
  if (active_ && active_->OwnMenuBar() && active_->OwnMenuBar()->Widget() == shown) return active_->OwnMenuBar();
  return menus_ && menus_->Widget() == shown ? menus_.get() : nullptr;
}

void MdiFrame::SetWindowListMenu(MenuItem& menu) {
  windowListMenu_ = menu.Menu();
  if (windowListMenu_)
    QObject::connect(windowListMenu_, &QMenu::aboutToShow, windowListMenu_, [this] { RefreshWindowList(); });
}

void MdiFrame::RefreshWindowList() {
  for (const QPointer<QAction>& action : windowListActions_) delete action.data();
  windowListActions_.clear();
  if (!windowListMenu_ || children_.empty()) return;
  windowListActions_.push_back(windowListMenu_->addSeparator());
  int number = 0;
  for (ChildForm* child : children_) {
    ++number;
    const QString caption = QString::fromStdString(child->Caption());
    QAction* action = windowListMenu_->addAction(QStringLiteral("&%1 %2").arg(number).arg(caption));
    action->setCheckable(true);
    action->setChecked(child == active_);
    QObject::connect(action, &QAction::triggered, action, [this, child] {
      if (std::find(children_.begin(), children_.end(), child) != children_.end()) ActivateChild(*child);
    });
    windowListActions_.push_back(action);
  }
}

void MdiFrame::Attach(ChildForm& child) { children_.push_back(&child); }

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
  if (menuStack_->indexOf(bar) < 0) menuStack_->addWidget(bar);
  menuStack_->setCurrentWidget(bar);
}

// ---- ChildForm

ChildForm::ChildForm(std::string name, MdiFrame& frame) : Form(std::move(name)), frame_(frame) {}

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
  sub_->setAttribute(Qt::WA_DeleteOnClose, false);
  // The window's own menu closes it with Ctrl+F4 alone: the desktop's other key for closing,
  // Ctrl+W, belongs to the program's menus (Submit > Current Window), one owner per key.
  const QKeySequence closeKey(Qt::CTRL | Qt::Key_F4);
  for (QAction* action : sub_->actions())
    if (action->shortcuts().contains(closeKey)) action->setShortcut(closeKey);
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
  frame_.Detach(*this);
  if (sub_) {
    sub_->hide();
    if (frame_.area_) frame_.area_->removeSubWindow(sub_);
    sub_->deleteLater();
  }
  sub_ = nullptr;
  detail::DeleteWhenIdle(std::move(ownMenus_));
}

QWidget* ChildForm::OuterWidget() const { return sub_; }

}  // namespace tolvar::ui

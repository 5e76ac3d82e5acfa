/*
 * Turns a test's steps into the Qt events a user would cause, sent to the widgets behind the
 * form's controls. The helpers need a loaded form, and those that depend on focus need an active
 * window, so ShowAndActivate normally comes first. RunModal runs such steps inside a form's modal
 * loop, and ShortcutClashes walks the window's widgets to collect the keys each one owns.
 */
#include "platform/ui/testing/user_actions.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QSpontaneKeyEvent>
#include <QComboBox>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QTest>
#include <QTimer>

#include <exception>
#include <map>

#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/form.h"
#include "platform/ui/mdi.h"
#include "platform/ui/qt_text.h"

namespace tolvar::ui::test {
namespace {

// The assertion returns from this helper alone; the caller goes on after it.
void FocusLikeUser(Control& control) {
  QWidget* widget = control.Widget();
  ASSERT_NE(widget, nullptr) << control.Name();
  widget->setFocus(Qt::MouseFocusReason);
}

using KeyOwners = std::map<QString, QStringList>;

// An action with a submenu stands for the items below it, so the walk goes down and counts only
// the leaves.
void AddKeys(const QAction& action, KeyOwners& owners) {
  if (const QMenu* menu = action.menu()) {
    for (const QAction* item : menu->actions()) AddKeys(*item, owners);
    return;
  }
  // The portable spelling gives one key the same map entry whatever the platform or language.
  for (const QKeySequence& key : action.shortcuts())
    if (!key.isEmpty()) owners[key.toString(QKeySequence::PortableText)] << action.text();
}

// A widget that owns no keys now: inside an MDI child that is not the active one.
bool InInactiveChild(const QWidget* widget, const QWidget* window) {
  // Climbs from the widget to the window; one inactive MDI child on the way is enough.
  for (const QWidget* w = widget; w && w != window; w = w->parentWidget())
    if (const auto* sub = qobject_cast<const QMdiSubWindow*>(w);
        sub && sub->mdiArea() && sub->mdiArea()->activeSubWindow() != sub)
      return true;
  return false;
}

}  // namespace

std::vector<std::string> ShortcutClashes(const Form& form) {
  const QWidget* window = form.Window() ? form.Window()->window() : nullptr;
  if (!window) return {};
  KeyOwners owners;
  QList<const QWidget*> widgets{window};
  for (const QWidget* widget : window->findChildren<QWidget*>()) widgets << widget;
  for (const QWidget* widget : widgets) {
    // A menu's items are reached through its menu bar or its window.
    if (qobject_cast<const QMenu*>(widget)) continue;
    // Visibility is asked relative to the window, so the result does not depend on the window
    // itself being on screen.
    if (widget != window && !widget->isVisibleTo(window)) continue;
    if (InInactiveChild(widget, window)) continue;
    for (const QAction* action : widget->actions()) AddKeys(*action, owners);
  }
  // QShortcut objects are not among a widget's actions and need a pass of their own; one without a
  // widget as parent counts as reachable.
  for (const QShortcut* shortcut : window->findChildren<QShortcut*>()) {
    const auto* parent = qobject_cast<const QWidget*>(shortcut->parent());
    const bool hidden = parent && (!parent->isVisibleTo(window) || InInactiveChild(parent, window));
    if (!shortcut->isEnabled() || hidden) continue;
    for (const QKeySequence& key : shortcut->keys()) owners[key.toString(QKeySequence::PortableText)] << "a shortcut";
  }
  std::vector<std::string> clashes;
  for (const auto& [key, names] : owners)
    if (names.size() > 1) clashes.push_back((key + ": " + names.join(" | ")).toStdString());
  return clashes;
}

void ProcessEvents() {
  // processEvents alone can leave deleteLater objects waiting, so their deletions are sent
  // explicitly first.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

void ShowAndActivate(Form& form) {
  // An MDI child can only become visible inside its frame, so the frame is shown before it.
  if (auto* child = dynamic_cast<ChildForm*>(&form); child && !child->Frame().IsShown()) child->Frame().Show();
  form.Show();
  QWidget* window = form.Window() ? form.Window()->window() : nullptr;
  ASSERT_NE(window, nullptr) << form.Name();
  window->activateWindow();
  QApplication::setActiveWindow(window);
  EXPECT_TRUE(QTest::qWaitForWindowActive(window)) << form.Name();
}

void ClickLikeUser(Control& control) {
  QWidget* widget = control.Widget();
  ASSERT_NE(widget, nullptr) << control.Name();
  // Check boxes and option buttons react to their box and caption, which start at the left.
  const bool boxAtLeft = control.Kind() == ControlKind::CheckBox || control.Kind() == ControlKind::OptionButton;
  // On a check box 200 wide and 20 high the centre would be (100, 10), perhaps right of a short
  // caption; this gives (10, 10).
  const QPoint point = boxAtLeft ? QPoint(widget->height() / 2, widget->height() / 2) : widget->rect().center();
  QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, point);
}

void TypeLikeUser(Control& control, std::string_view text) {
  FocusLikeUser(control);
  // The focus may have gone to an inner widget of the control, and that one must get the keys.
  QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : control.Widget();
  QTest::keyClicks(target, ToQt(text));
}

void ChooseLikeUser(ComboBox& combo, int index) {
  FocusLikeUser(combo);
  static_cast<QComboBox*>(combo.Widget())->setCurrentIndex(index);  // as the list box of the combo does
}

void ChooseLikeUser(ListBox& list, int index) {
  auto* widget = static_cast<QListWidget*>(list.Widget());
  QListWidgetItem* item = widget->item(index);
  ASSERT_NE(item, nullptr) << list.Name() << " has no item " << index;
  // An item scrolled out of view has its rectangle outside the viewport, where a click would miss
  // it.
  widget->scrollToItem(item);
  QTest::mouseClick(widget->viewport(), Qt::LeftButton, Qt::NoModifier, widget->visualItemRect(item).center());
}

void CloseWithCloseBox(Form& form) {
  QWidget* window = form.Window();
  ASSERT_NE(window, nullptr) << form.Name() << " is not loaded";
  QCloseEvent close;
  // Qt marks events from the window system as spontaneous, which tells the user's close from one
  // made by code. sendEvent would clear the mark, hence notify below.
  QSpontaneKeyEvent::setSpontaneous(&close);
  QCoreApplication::instance()->notify(window, &close);
}

void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
  ASSERT_NE(target, nullptr) << "no window has the focus";
  QTest::keyClick(target, key, modifiers);
}

void RunModal(Form& form, const std::function<void()>& user, std::chrono::milliseconds timeout) {
  // The steps and the watchdog end with this call: neither runs into a later test.
  bool used = false;
  QObject modalRun;  // goes before what its steps capture
  // A zero timer fires once an event loop runs, which here is the one ShowModal starts.
  QTimer::singleShot(0, &modalRun, [&form, &user, &used] {
    used = true;
    // An exception must not travel through Qt's event loop, so it becomes a failure here, and
    // hiding the form ends the modal loop.
    try {
      user();
    } catch (const std::exception& error) {
      ADD_FAILURE() << "Error while using " << form.Name() << ": " << error.what();
      form.Hide();
    }
  });
  QTimer::singleShot(timeout, &modalRun, [&form] {
    ADD_FAILURE() << form.Name() << " is still open after the test's steps";
    form.Hide();
  });
  form.ShowModal();
  // The form can close or fail to stay open before the first tick; without this check the test
  // would pass with no step done.
  if (!used) ADD_FAILURE() << form.Name() << " closed before the test's steps ran";
}

}  // namespace tolvar::ui::test

/*
 * Builds a window's menu bar from Qt menus and actions, and keeps beside each action a record of
 * the item's caption and its enabled, visible and checked state. New items come into being in one
 * routine, which files them by lower-case name and index and ties the action to the item. A choice
 * by the user and one made in code meet in Chosen, which puts the check mark right, tests whether
 * the item can be reached and hands its handler to the owning form. The record is what the tests
 * read; the Qt objects are held by guarded pointers, since Qt may destroy them first.
 */
#include "platform/ui/menus.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QMenuBar>

#include <stdexcept>

#include "platform/conventions/ascii_case.h"
#include "platform/ui/deferred_delete.h"
#include "platform/ui/form.h"
#include "platform/ui/qt_text.h"

namespace tolvar::ui {

MenuItem::MenuItem(MenuBar& bar, std::string name, int index, MenuItem* parent)
    : bar_(bar), name_(std::move(name)), index_(index), parent_(parent) {}

MenuItem::~MenuItem() = default;

void MenuItem::SetCaption(std::string_view caption) {
  caption_ = std::string(caption);
  if (!action_) return;
  // A menu's text is the title of its QMenu, so it returns before the separator test: a menu
  // captioned "-" stays a menu. Any other item can change both ways, "-" making it a separator and
  // a later "Open" an ordinary item again.
  if (menu_) {
    menu_->setTitle(ToQt(caption));
    return;
  }
  action_->setSeparator(IsSeparator());
  action_->setText(IsSeparator() ? QString() : ToQt(caption));
}

void MenuItem::SetEnabled(bool enabled) {
  enabled_ = enabled;
  if (action_) action_->setEnabled(enabled);
}

void MenuItem::SetVisible(bool visible) {
  visible_ = visible;
  if (action_) action_->setVisible(visible);
}

void MenuItem::SetChecked(bool checked) {
  checked_ = checked;
  if (!action_ || menu_) return;
  // Only a checked item is checkable, so that an unchecked one shows no empty box.
  action_->setCheckable(checked);
  action_->setChecked(checked);
}

// Read from the action, not from a field of the item, so it is empty once the action is gone.
std::string MenuItem::Shortcut() const {
  return action_ ? action_->shortcut().toString().toStdString() : std::string();
}

void MenuItem::SetShortcut(std::string_view keys) {
  if (action_ && !menu_) action_->setShortcut(QKeySequence(ToQt(keys)));
}

// Walks from the item up to its top-level menu. An enabled item in an enabled submenu is still
// unavailable when the menu above that submenu is disabled or hidden.
bool MenuItem::Available() const {
  for (const MenuItem* item = this; item; item = item->parent_)
    if (!item->enabled_ || !item->visible_) return false;
  return true;
}

void MenuItem::Trigger() {
  if (Available() && action_ && !menu_) bar_.Chosen(*this);
}

void MenuItem::PopupMenu() {
  if (menu_) menu_->popup(QCursor::pos());
}

MenuBar::MenuBar(Form& owner) : owner_(owner), bar_(new QMenuBar) {}

// The bar may have gone already with the window that holds it; the guarded pointer is then null
// and the delete does nothing.
MenuBar::~MenuBar() { delete bar_.data(); }

MenuItem& MenuBar::AddMenu(MenuItem* parent, std::string name, std::string_view caption, int index) {
  return Make(parent, std::move(name), index, true, caption, nullptr);
}

MenuItem& MenuBar::AddItem(MenuItem& parent, std::string name, std::string_view caption, std::string_view shortcut,
                           int index) {
  MenuItem& item = Make(&parent, std::move(name), index, false, caption, nullptr);
  if (!shortcut.empty()) item.SetShortcut(shortcut);
  return item;
}

MenuItem& MenuBar::AddBarItem(std::string name, std::string_view caption) {
  return Make(nullptr, std::move(name), kNoIndex, false, caption, nullptr);
}

MenuItem& MenuBar::Make(MenuItem* parent, std::string name, int index, bool isMenu, std::string_view caption,
                        QAction* before) {
  if (parent && !parent->menu_) throw std::logic_error("Menu item " + parent->Name() + " is no menu");
  // A name is either one plain item or an array, not both. With members 1 and 2 present, index 3
  // is accepted, while 1 or no index at all is a clash; a plain item refuses every further use of
  // its name.
  std::map<int, MenuItem*>& members = byName_[conv::AsciiLower(name)];
  const bool clash = index == kNoIndex ? !members.empty() : (members.count(kNoIndex) != 0 || members.count(index) != 0);
  if (clash) throw std::logic_error("The menu item " + name + " exists already");

  auto item = std::unique_ptr<MenuItem>(new MenuItem(*this, std::move(name), index, parent));
  QWidget* host = parent ? static_cast<QWidget*>(parent->menu_.data()) : static_cast<QWidget*>(bar_.data());
  if (isMenu) {
    item->menu_ = new QMenu(host);
    item->action_ = item->menu_->menuAction();
  } else {
    item->action_ = new QAction(host);
    // The item lives on the heap, so this pointer stays good when items_ grows. With the action as
    // context, the connection ends when the action is destroyed.
    MenuItem* chosen = item.get();
    QObject::connect(item->action_, &QAction::triggered, item->action_, [this, chosen] { Chosen(*chosen); });
  }
  // A null `before` appends the action to the end of the host.
  host->insertAction(before, item->action_);
  item->SetCaption(caption);
  members[index] = item.get();
  items_.push_back(std::move(item));
  return *items_.back();
}

MenuItem& MenuBar::LoadArrayItem(std::string_view name, int index) {
  const auto members = byName_.find(conv::AsciiLower(name));
  if (members == byName_.end() || members->second.empty() || members->second.count(kNoIndex) != 0)
    throw std::logic_error("There is no menu array " + std::string(name));
  if (members->second.count(index) != 0)
    throw std::logic_error("The menu item " + std::string(name) + "(" + std::to_string(index) + ") exists already");
  // After the member with the highest lower index, else before the first member.
  const auto next = members->second.upper_bound(index);
  // With members 1, 3 and 7, loading 5 finds 7 as next and takes 3 as neighbour, to go right after
  // it. Loading 0 finds 1, the first, and goes before it. The array is not empty here, so one of
  // the two exists.
  MenuItem* neighbour = next == members->second.begin() ? next->second : std::prev(next)->second;
  QWidget* host = neighbour->parent_ ? static_cast<QWidget*>(neighbour->parent_->menu_.data())
                                     : static_cast<QWidget*>(bar_.data());
  QAction* before = neighbour->action_;
  if (next != members->second.begin()) {
    const QList<QAction*> actions = host->actions();
    const qsizetype at = actions.indexOf(neighbour->action_) + 1;
    before = at < actions.size() ? actions.at(at) : nullptr;
  }
  return Make(neighbour->parent_, neighbour->Name(), index, false, "", before);
}

// An unknown member is ignored. Once the last member is unloaded there is no neighbour to place a
// new one by, and LoadArrayItem throws for that array.
void MenuBar::UnloadArrayItem(std::string_view name, int index) {
  MenuItem* item = Find(name, index);
  if (!item) return;
  byName_[conv::AsciiLower(name)].erase(index);
  if (item->action_) {
    if (QWidget* host = item->parent_ ? static_cast<QWidget*>(item->parent_->menu_.data()) : bar_.data())
      host->removeAction(item->action_);
    // Deleted later, because the action may still be sending the signal that led here.
    item->action_->deleteLater();
  }
  for (auto it = items_.begin(); it != items_.end(); ++it) {
    if (it->get() != item) continue;
    detail::DeleteWhenIdle(std::move(*it));  // its handler may be the one running
    items_.erase(it);
    break;
  }
}

MenuItem* MenuBar::Find(std::string_view name, int index) const {
  const auto members = byName_.find(conv::AsciiLower(name));
  if (members == byName_.end()) return nullptr;
  const auto member = members->second.find(index);
  return member == members->second.end() ? nullptr : member->second;
}

std::vector<MenuItem*> MenuBar::Array(std::string_view name) const {
  std::vector<MenuItem*> result;
  if (const auto members = byName_.find(conv::AsciiLower(name)); members != byName_.end())
    for (const auto& [index, item] : members->second)
      if (index != kNoIndex) result.push_back(item);
  return result;
}

void MenuBar::SetArrayHandler(std::string_view name, std::function<void(int)> handler) {
  // Kept apart from the items, so a handler can be set before its array has members; setting
  // another replaces it.
  arrayHandlers_[conv::AsciiLower(name)] = std::move(handler);
}

void MenuBar::Chosen(MenuItem& item) {
  // Choosing a checkable action toggles it in Qt; the check mark is the handler's to change.
  if (item.action_ && item.action_->isChecked() != item.checked_) item.action_->setChecked(item.checked_);
  if (!item.Available()) return;
  // A copy, so that the handler keeps running on a living function even if it replaces the item's
  // OnClick. An item's own OnClick goes before the array's handler, which would be called with the
  // index, 3 for member 3.
  std::function<void()> run = item.OnClick;
  if (!run && item.IsArrayMember()) {
    const auto handler = arrayHandlers_.find(conv::AsciiLower(item.Name()));
    if (handler != arrayHandlers_.end() && handler->second)
      run = [handler = handler->second, index = item.Index()] { handler(index); };
  }
  if (run) owner_.RunFromUser(run);
}

}  // namespace tolvar::ui

#pragma once
// Menu bars and their items. An item has a Name (and an Index when it is a member of a menu
// array), a caption in which "&" marks the access key ("-" makes it a separator), a shortcut,
// Enabled, Visible, Checked and Tag. Items are found by name ignoring letter case.
//
// A menu array has one handler that receives the index (SetArrayHandler); members can be added
// at run time (LoadArrayItem), each after the last member of its array in the same menu.

#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/ui/control.h"

class QAction;
class QMenu;
class QMenuBar;

namespace tolvar::ui {

class Form;
class MenuBar;

class MenuItem {
 public:
  MenuItem(const MenuItem&) = delete;
  MenuItem& operator=(const MenuItem&) = delete;
  ~MenuItem();

  const std::string& Name() const { return name_; }
  int Index() const { return index_; }
  bool IsArrayMember() const { return index_ != kNoIndex; }
  MenuItem* Parent() const { return parent_; }

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string_view caption);
  bool IsSeparator() const { return caption_ == "-"; }
  bool IsMenu() const { return menu_ != nullptr; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  bool Checked() const { return checked_; }
  void SetChecked(bool checked);  // choosing the item does not toggle it; its handler does
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  std::string Shortcut() const;
  void SetShortcut(std::string_view keys);  // "Ctrl+N", "Shift+F8", "F7", "Del"; "" for none

  // Whether the user can reach it: it and every menu above it are enabled and visible.
  bool Available() const;
  // Chooses the item as the user does: runs its handler when it is available.
  void Trigger();
  // Shows a menu's items as a pop-up menu at the mouse.
  void PopupMenu();

  QAction* Action() const { return action_; }
  QMenu* Menu() const { return menu_; }

  std::function<void()> OnClick;  // for a member of an array, instead of the array's handler

 private:
  friend class MenuBar;
  MenuItem(MenuBar& bar, std::string name, int index, MenuItem* parent);

  MenuBar& bar_;
  std::string name_;
  int index_;
  MenuItem* parent_;
  QPointer<QMenu> menu_;  // when the item opens a menu
  QPointer<QAction> action_;
  std::string caption_;
  std::string tag_;
  bool enabled_ = true;
  bool visible_ = true;
  bool checked_ = false;
};

class MenuBar {
 public:
  explicit MenuBar(Form& owner);
  ~MenuBar();
  MenuBar(const MenuBar&) = delete;
  MenuBar& operator=(const MenuBar&) = delete;

  // A menu: top-level when parent is null, else a submenu of parent.
  MenuItem& AddMenu(MenuItem* parent, std::string name, std::string_view caption, int index = kNoIndex);
  // An item of a menu; caption "-" makes a separator.
  MenuItem& AddItem(MenuItem& parent, std::string name, std::string_view caption, std::string_view shortcut = {},
                    int index = kNoIndex);
  // A command of the menu bar itself, beside its menus.
  MenuItem& AddBarItem(std::string name, std::string_view caption);
  // A new member of an existing menu array, placed after the members with lower indexes.
  MenuItem& LoadArrayItem(std::string_view name, int index);
  void UnloadArrayItem(std::string_view name, int index);

  MenuItem* Find(std::string_view name, int index = kNoIndex) const;
  std::vector<MenuItem*> Array(std::string_view name) const;  // in index order
  void SetArrayHandler(std::string_view name, std::function<void(int index)> handler);

  Form& Owner() const { return owner_; }
  QMenuBar* Widget() const { return bar_; }

 private:
  friend class MenuItem;
  MenuItem& Make(MenuItem* parent, std::string name, int index, bool isMenu, std::string_view caption,
                 QAction* before);
  void Chosen(MenuItem& item);

  Form& owner_;
  QPointer<QMenuBar> bar_;
  std::vector<std::unique_ptr<MenuItem>> items_;
  std::unordered_map<std::string, std::map<int, MenuItem*>> byName_;
  std::unordered_map<std::string, std::function<void(int)>> arrayHandlers_;
};

}  // namespace tolvar::ui

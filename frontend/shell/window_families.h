#pragma once
// The families of document windows that the Window menu arranges. Each window adds itself when
// it is loaded and removes itself when it is unloaded; the main window keeps the lists for the
// whole run and hands them to the windows.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace tolvar::ui {
class ChildForm;
}

namespace tolvar::shell {

// Windows in the order they were added, each under a key (the output and worksheet windows use
// their captions).
class WindowFamily {
 public:
  void Add(std::string key, ui::ChildForm& window) {
    Remove(key);
    members_.emplace_back(std::move(key), &window);
  }
  void Remove(const std::string& key) {
    members_.erase(std::remove_if(members_.begin(), members_.end(), [&](const auto& m) { return m.first == key; }),
                   members_.end());
  }
  void Remove(const ui::ChildForm& window) {
    members_.erase(
        std::remove_if(members_.begin(), members_.end(), [&](const auto& m) { return m.second == &window; }),
        members_.end());
  }
  bool Contains(const std::string& key) const {
    return std::any_of(members_.begin(), members_.end(), [&](const auto& m) { return m.first == key; });
  }
  std::vector<ui::ChildForm*> Windows() const {
    std::vector<ui::ChildForm*> windows;
    for (const auto& member : members_) windows.push_back(member.second);
    return windows;
  }
  std::size_t Count() const { return members_.size(); }

 private:
  std::vector<std::pair<std::string, ui::ChildForm*>> members_;
};

struct WindowFamilies {
  WindowFamily windowList;    // the output and worksheet windows, keyed by caption
  WindowFamily graphWindows;  // kept by the graph windows
  WindowFamily tableWindows;  // kept by the table windows
};

}  // namespace tolvar::shell

#pragma once
// The dialogue classes the menus open, by their names ("dlg_SimpleRegress"). Each dialogue has
// one instance for the whole run, made on its first use and kept: it is loaded afresh at each
// opening, so its remembered values last until the program ends.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tolvar::ui {
class Form;
}

namespace tolvar::shell {

class DialogueRegistry {
 public:
  using Factory = std::function<std::unique_ptr<ui::Form>()>;

  void Register(std::string name, Factory factory) { factories_[std::move(name)] = std::move(factory); }
  bool Has(std::string_view name) const { return factories_.find(name) != factories_.end(); }
  // The dialogue's one instance, made on first use; null for a name that is not registered.
  ui::Form* Instance(std::string_view name);
  std::vector<std::string> Names() const;

 private:
  std::map<std::string, Factory, std::less<>> factories_;
  std::map<std::string, std::unique_ptr<ui::Form>, std::less<>> instances_;
};

}  // namespace tolvar::shell

/*
 * Looks among the dialogues already made and runs a factory only on a miss, so registering a name
 * again after its dialogue was made leaves the made one in use.
 */
#include "frontend/shell/dialogue_registry.h"

#include "platform/ui/form.h"

namespace tolvar::shell {

ui::Form* DialogueRegistry::Instance(std::string_view name) {
  if (const auto made = instances_.find(name); made != instances_.end()) return made->second.get();
  const auto factory = factories_.find(name);
  if (factory == factories_.end() || !factory->second) return nullptr;
  std::unique_ptr<ui::Form> dialogue = factory->second();
  // Taken before the move below empties `dialogue`.
  ui::Form* instance = dialogue.get();
  instances_.emplace(std::string(name), std::move(dialogue));
  return instance;
}

std::vector<std::string> DialogueRegistry::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, factory] : factories_) names.push_back(name);
  return names;
}

}  // namespace tolvar::shell

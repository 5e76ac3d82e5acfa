#pragma once
// What the driver tests of the proportion dialogues share: a user's actions as data, carried
// out in order by control name, and the names among a list that show.

#include <string>
#include <vector>

#include "frontend/dialogues/support/testing/dialogue_bench.h"

namespace tolvar::dialogues::statistics::testing {

struct Step {
  enum Kind { kChoose, kTick, kUntick, kType } kind;
  const char* control;
  const char* text = "";  // kChoose: the item; kType: the text
  int index = -1;
};
inline Step Choose(const char* control, const char* item) { return {Step::kChoose, control, item}; }
inline Step Tick(const char* control, int index = -1) { return {Step::kTick, control, "", index}; }
inline Step Untick(const char* control, int index = -1) { return {Step::kUntick, control, "", index}; }
inline Step Type(const char* control, const char* text, int index = -1) { return {Step::kType, control, text, index}; }

inline void Carry(dialogues::testing::DialogueDriver& d, const std::vector<Step>& steps) {
  for (const Step& step : steps) {
    switch (step.kind) {
      case Step::kChoose: d.Choose(step.control, step.text, step.index); break;
      case Step::kTick: d.Tick(step.control, step.index); break;
      case Step::kUntick: d.Untick(step.control, step.index); break;
      case Step::kType: d.SetText(step.control, step.text, step.index); break;
    }
  }
}

// The controls among `names` ("lblData", "chkMethod(0)" for a member of an array) that show.
inline std::vector<std::string> Showing(const dialogues::testing::DialogueDriver& d, const std::vector<std::string>& names) {
  std::vector<std::string> shown;
  for (const std::string& name : names) {
    const std::size_t bracket = name.find('(');
    const bool member = bracket != std::string::npos;
    const ui::Control& control = d.Control(name.substr(0, bracket), member ? std::stoi(name.substr(bracket + 1)) : -1);
    if (control.Showing()) shown.push_back(name);
  }
  return shown;
}

}  // namespace tolvar::dialogues::statistics::testing

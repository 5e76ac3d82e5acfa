#pragma once
// The maker of graph windows that the table windows' chart dialogues show their charts through
// (DialogueServices::graphWindows): a new window of the main window's family of graph windows,
// in the program's presentation mode.

#include <string>

#include "frontend/graphs/charts/graph_window_maker.h"

namespace tolvar::graphs {
class GraphWindowFamily;
}

namespace tolvar::shell {

class ProgramGraphWindows final : public graphs::charts::GraphWindowMaker {
 public:
  explicit ProgramGraphWindows(graphs::GraphWindowFamily& family) : family_(family) {}
  int PresentationMode() const override;
  void ShowChart(graphs::Chart chart, const std::string& title, int legendFlag) override;

 private:
  graphs::GraphWindowFamily& family_;
};

}  // namespace tolvar::shell

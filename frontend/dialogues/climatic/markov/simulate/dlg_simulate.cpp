/*
 * Does by code what the form table cannot: the browse button fills the import box, loading draws a
 * seed into txtSeed1, and a CarryOut that succeeds copies it to txtSeed0.
 */
#include "frontend/dialogues/climatic/markov/simulate/dlg_simulate.h"

#include <string>

#include "frontend/dialogues/support/frame/other_worksheet_choice.h"
#include "frontend/dialogues/support/frame/program_context.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::climatic::markov {

void dlg_Simulate::WireControls() {
  OnClick("cmdBrowseImport", [this] {
    const std::string file = BrowseForWorksheet(Services(), "Select New Worksheet for Simulation");
    // An empty name leaves the box as it was.
    if (!file.empty()) Named<ui::TextBox>("txtImportFile").SetText(file);
  });
}

void dlg_Simulate::AfterLoad() {
  Named<ui::TextBox>("txtSeed", 1).SetText(std::to_string(Services().program.RandomSeed()));
}

bool dlg_Simulate::CarryOut(Trigger trigger) {
  // After a false from the base, txtSeed0 keeps its earlier seed.
  if (!Dialogue::CarryOut(trigger)) return false;
  Named<ui::TextBox>("txtSeed", 0).SetText(Named<ui::TextBox>("txtSeed", 1).Text());
  return true;
}

}  // namespace tolvar::dialogues::climatic::markov

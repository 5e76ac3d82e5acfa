#pragma once
// The line and symbol dialogue (line_symbol_form.h) with what its table cannot say: the columns
// it offers, which the dialogue whose button shows it hands it before each showing
// (OpensDialogue: the distributions dialogue's "Specify Line Styles"; the first is chosen, then
// Reset brings back the last OK's column for the same worksheet); its colours starting at
// the first line and symbol colours of the graph settings the server link holds; and choosing a line type, which always
// brings the style "Solid". No heading is echoed, and it joins no last-dialogues list, since
// it works for the dialogue that shows it.

#include <string>
#include <utility>

#include "frontend/dialogues/graphics/linesymbol/line_symbol_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::graphics {

class dlg_PlotLineSymbol final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kLineSymbolForm;
  explicit dlg_PlotLineSymbol(DialogueServices& services) : Dialogue(kForm, services) {}

  // The columns the next showing offers, as an element list (ranges stand for their members).
  void SetOpenerInput(std::string elements) override { columns_ = std::move(elements); }

 protected:
  void WireControls() override;
  void FillLists() override;

 private:
  std::string columns_;
};

}  // namespace tolvar::dialogues::graphics

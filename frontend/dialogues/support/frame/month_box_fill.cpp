// The fills of lists the program's settings choose from, before the kept values come back:
// MonthBox, a box of the twelve months with a blank after December and the climatic year's start
// month chosen; GraphSettingChoice, the item a graph setting numbers.

#include <stdexcept>

#include "frontend/dialogues/support/frame/dialogue.h"
#include "frontend/dialogues/support/frame/program_context.h"
#include "platform/ui/controls_lists.h"

namespace tolvar::dialogues {

void Dialogue::FillMonthBox(ui::Control& box, const ListFill& fill) {
  auto* combo = dynamic_cast<ui::ComboBox*>(&box);
  if (!combo) throw std::logic_error(Name() + ": " + ControlKeyOf(box) + " is no month box");
  if (fill.addBlank) combo->AddItem("");
  if (fill.select == ListFill::kKeepChoice) return;
  const int start = services_.program.StartMonth();
  combo->SetListIndex(start >= 1 && start <= 12 ? start - 1 : 0);
}

void Dialogue::ChooseGraphSetting(ui::Control& box, const ListFill& fill) {
  auto* combo = dynamic_cast<ui::ComboBox*>(&box);
  if (!combo) throw std::logic_error(Name() + ": " + ControlKeyOf(box) + " is no list of a graph setting");
  const config::GraphTableSettings settings = services_.program.GraphTableSettings();
  const int setting = fill.require < settings.size() ? settings[fill.require] : -1;
  combo->SetListIndex(setting >= 0 && setting < combo->ListCount() ? setting : -1);
}

}  // namespace tolvar::dialogues

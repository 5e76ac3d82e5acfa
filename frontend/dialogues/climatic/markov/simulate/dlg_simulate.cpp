#include "frontend/dialogues/climatic/markov/simulate/dlg_simulate.h"

#include <optional>
#include <string>
#include <vector>

#include "frontend/dialogues/climatic/markov/common/markov_names.h"
#include "frontend/dialogues/manage/common/other_worksheet_choice.h"
#include "frontend/dialogues/support/frame/program_context.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "platform/conventions/blanks.h"
#include "platform/conventions/numbers.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_range.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::climatic::markov {

void dlg_Simulate::WireControls() {
  OnChange("txtOrderProb", [this] { OrderForProbabilitiesChanged(); });
  OnChange("txtOrderAmount", [this] { ProposeFittedModel(); });
  OnClick("optType", [this](int) { ProposeFittedModel(); });
  OnClick("optWs", [this](int) { WorksheetChosen(); });
  OnChange("txtYears", [this] { ProposeResultColumns(); });
  OnClick("cmdBrowseImport", [this] {
    const std::string file = manage::BrowseForWorksheet(Services(), "Select New Worksheet for Simulation");
    if (!file.empty()) Named<ui::TextBox>("txtImportFile").SetText(file);
  });
}

void dlg_Simulate::AfterLoad() {
  Named<ui::TextBox>("txtSeed", 1).SetText(std::to_string(Services().program.RandomSeed()));
  ProposeFittedModel();
  WorksheetChosen();
}

bool dlg_Simulate::CarryOut(Trigger trigger) {
  if (!Dialogue::CarryOut(trigger)) return false;
  Named<ui::TextBox>("txtSeed", 0).SetText(Named<ui::TextBox>("txtSeed", 1).Text());
  return true;
}

void dlg_Simulate::ProposeFittedModel() {
  for (int i = 0; i <= 2; ++i) Named<ui::ComboBox>("cboData", i).SetText("");
  const ControlValues v = CurrentValues();
  if (const std::optional<int> order = TypedOrder(v.Text("txtOrderProb")))
    if (std::optional<std::string> columns = FittedProbabilityColumns(Worksheet(), *order))
      Named<ui::TextBox>("txtData").SetText(*columns);
  Named<ui::TextBox>("txtFit", 1).SetText("");
  Named<ui::TextBox>("txtFit", 2).SetText("");
  if (!v.Ticked("optType", kRainAndAmounts)) return;

  const std::string_view amounts = conv::TrimBlanks(v.Text("txtOrderAmount"));
  if (amounts != "0" && amounts != "1") return;
  const int order = amounts == "1" ? 1 : 0;
  const std::vector<std::string> means = FittedMeanColumns(Worksheet(), order);
  for (std::size_t i = 0; i < means.size(); ++i)
    Named<ui::ComboBox>("cboData", static_cast<int>(i) + 1).SetText(means[i]);
  const std::vector<std::string> shapes = ShapeValues(Worksheet(), order + 1);
  for (std::size_t i = 0; i < shapes.size(); ++i)
    Named<ui::TextBox>("txtFit", static_cast<int>(i) + 1).SetText(shapes[i]);
}

void dlg_Simulate::OrderForProbabilitiesChanged() {
  ProposeFittedModel();
  auto& order = Named<ui::TextBox>("txtOrderProb");
  if (conv::TypedValue(order.Text()).value_or(0) > kHighestProbabilityOrder)
    order.SetText(std::to_string(kHighestProbabilityOrder));
}

void dlg_Simulate::WorksheetChosen() {
  auto& spinner = Named<ui::UpDown>("UpDown8", 2);
  if (CurrentValues().Ticked("optWs", kNewWorksheet)) {
    spinner.SetMax(kMostNewYears);
    return;
  }
  const std::int32_t free = FreeColumnCount(Worksheet());
  spinner.SetMax(free);
  auto& years = Named<ui::TextBox>("txtYears");
  if (conv::TypedValue(years.Text()).value_or(0) > free) years.SetText(conv::Str(free));
  ProposeResultColumns();
}

void dlg_Simulate::ProposeResultColumns() {
  if (CurrentValues().Ticked("optWs", kNewWorksheet)) return;
  const std::int32_t years = TypedYears(Named<ui::TextBox>("txtYears").Text());
  Named<ui::TextBox>("txtInto").SetText(FreeElementList(Worksheet(), kColumns, years));
}

}  // namespace tolvar::dialogues::climatic::markov

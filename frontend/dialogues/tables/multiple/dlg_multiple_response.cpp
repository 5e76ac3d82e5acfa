#include "frontend/dialogues/tables/multiple/dlg_multiple_response.h"

#include "frontend/core/text/text_utils.h"
#include "frontend/dialogues/support/frame/list_controls.h"
#include "frontend/dialogues/tables/common/factor_choices.h"
#include "frontend/dialogues/tables/common/new_table_window.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_range.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::tables {
namespace {

constexpr int kResponseButtonTop = 4980;
constexpr int kWeightsTop = 2100;             // the respondents' weights, alone
constexpr int kWeightsUnderResponses = 2940;  // under the response table's weights

}  // namespace

void dlg_MultResponse::WireControls() {
  OnChange("txtFactor", [this] { FactorsChanged(); });
  OnChange("TxtRfactor", [this] { ResponsesChanged(); });
  OnChange("cboRfactor", [this] { ResponseColumnChanged(); });
  OnClick("cboRfactor", [this] { ResponseColumnChanged(); });
  OnClick("optType", [this] { TypeChosen(); });
  OnClick("optPercent", [this](int index) { PercentChosen(index); });
  OnClick("chkUnique", [this] {
    if (Ticked("optPercent", 3)) PercentChosen(3);
  });
  OnChange("cboWeights", [this] { PercentChosen(Chosen("optPercent", 4)); });
  OnClick("ChkWeights", [this] { WeightsClicked(); });
}

// The response table's weights: the columns of the response column's length.
void dlg_MultResponse::FillLists() {
  const WorksheetView& ws = Worksheet();
  const std::int32_t length = WsGetElementLength(ws, kColumns, ElementNumber(Named<ui::ComboBox>("cboRfactor").Text()));
  FillElementList(Named<ui::ComboBox>("CboRWeights"), ws, kColumns, {.withData = true, .length = length, .factor = false});
}

void dlg_MultResponse::AfterLoad() {
  TypeChosen();
}

void dlg_MultResponse::LayOutStandardButtons() {
  // Help, Reset, Cancel and OK in a row at the bottom right.
  int left = ScaleWidth() - 4 * 1210;
  for (ui::CommandButton* button : {cmdHelp, cmdReset, cmdCancel, cmdOkay}) {
    button->Move(left, kResponseButtonTop, 1100, 360);
    left += 1210;
  }
}

int dlg_MultResponse::Chosen(std::string_view options, int count) const {
  for (int i = 0; i < count; ++i) {
    if (Ticked(options, i)) return i;
  }
  return 0;
}

// Another type starts the percentages and weights again.
void dlg_MultResponse::TypeChosen() {
  if (Ticked("optPercent", 3)) PercentChosen(3);
  WeightsClicked();
}

// Every change of the option starts the decimals at 0 again.
void dlg_MultResponse::PercentChosen(int index) {
  Named<ui::TextBox>("txtDecimal").SetText("0");
  auto& active = NamedControl("opt100", 2);
  if (index == 1 || index == 2) {
    active.SetEnabled(true);
  } else if (index == 3 && (Ticked("chkUnique") || Chosen("optType", 3) == 0)) {
    // Each response counted once: 100% can stand for nothing but the responses.
    Named<ui::OptionButton>("opt100", 0).SetValue(true);
  } else if (index == 3) {
    if (Ticked("opt100", 2)) Named<ui::OptionButton>("opt100", 0).SetValue(true);
    active.SetEnabled(false);
  }
}

// The weight columns offered are those of the respondents' length (of the first other factor)
// and, for a separate table, of the responses' length.
void dlg_MultResponse::WeightsClicked() {
  auto& weights = Named<ui::ComboBox>("cboWeights");
  auto& responseWeights = Named<ui::ComboBox>("CboRWeights");
  if (!Ticked("ChkWeights")) return;
  const WorksheetView& ws = Worksheet();
  const std::vector<std::string> factors = ElementNames(Named<ui::TextBox>("txtFactor").Text());
  const std::int32_t length = factors.empty() ? 0 : WsGetElementLength(ws, kColumns, ElementNumber(factors.front()));
  FillElementList(weights, ws, kColumns, {.withData = true, .length = length, .factor = false}, {.clearFirst = true});
  const bool separate = Chosen("optType", 3) == 2;
  weights.Move(weights.Left(), separate ? kWeightsUnderResponses : kWeightsTop, weights.Width(), weights.Height());
  if (separate) {
    const std::int32_t responses = WsGetElementLength(ws, kColumns, ElementNumber(Named<ui::ComboBox>("cboRfactor").Text()));
    FillElementList(responseWeights, ws, kColumns, {.withData = true, .length = responses, .factor = false},
                    {.clearFirst = true});
  }
}

void dlg_MultResponse::FactorsChanged() {
  const std::string text = Named<ui::TextBox>("txtFactor").Text();
  OfferFactorsAgain(Named<ui::ListBox>("lstFactor"), text, Worksheet());
  OfferNamedFactors(Named<ui::ComboBox>("cboTotal"), text, true);
  WeightsClicked();
}

// The levels offered as the mark of a response are those of the first response column.
void dlg_MultResponse::ResponsesChanged() {
  const std::string text = Named<ui::TextBox>("TxtRfactor").Text();
  OfferFactorsAgain(Named<ui::ListBox>("lstRfactor"), text, Worksheet());
  auto& levels = Named<ui::ComboBox>("cboFactorValue");
  levels.Clear();
  const std::vector<std::string> columns = ElementNames(text);
  if (!columns.empty()) {
    const std::string labels = WsGetFactorValues(Worksheet(), ElementNumber(columns.front()));
    std::int32_t at = 1;
    for (std::string level = NextToken(labels, at, "\r\n"); !level.empty(); level = NextToken(labels, at, "\r\n"))
      levels.AddItem(level);
  }
}

// The linking columns offered: the factors, then the other columns of the response column's
// length. The other factors stay as they are: the factor list's selection is not pasted.
void dlg_MultResponse::ResponseColumnChanged() {
  const WorksheetView& ws = Worksheet();
  auto& link = Named<ui::ComboBox>("cboLinkrfactor");
  const std::string kept = link.Text();
  link.Clear();
  const std::int32_t length = WsGetElementLength(ws, kColumns, ElementNumber(Named<ui::ComboBox>("cboRfactor").Text()));
  FillElementList(link, ws, kColumns, {.withData = true, .factor = true});
  FillElementList(link, ws, kColumns, {.withData = true, .length = length, .factor = false});
  link.SetText(kept);
  WeightsClicked();
}

std::string dlg_MultResponse::MakeTable(TableWindowMaker& windows, const ControlValues& values,
                                        const std::string& title) {
  const MultipleOutcome ok = MultipleResponseOk(values);
  return MakeTableWindow(
      windows, [&ok](TableHost& window) { return LayOutMultipleTable(window.Engine(), ok.request, window.Grid()); },
      title);
}

}  // namespace tolvar::dialogues::tables

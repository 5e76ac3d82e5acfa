/*
 * Keeps the controls of the multiple-response dialogue in step and turns its values into a table
 * window. WireControls ties control events to handlers, and AfterLoad runs the type handler once
 * to bring the opening state into line. The handlers keep no state of their own but read the
 * controls again, so one can call another in response to a change.
 */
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
  OnClick("optType", [this] { TypeChosen(); });
  OnClick("optPercent", [this](int index) { PercentChosen(index); });
  OnClick("chkUnique", [this] {
    if (Ticked("optPercent", 3)) PercentChosen(3);
  });
  // Runs the handler for the percentage already ticked, which also puts the decimals back to 0.
  OnChange("cboWeights", [this] { PercentChosen(Chosen("optPercent", 4)); });
  OnClick("ChkWeights", [this] { PlaceWeights(); });
}

void dlg_MultResponse::AfterLoad() {
  TypeChosen();
}

void dlg_MultResponse::LayOutStandardButtons() {
  // Help, Reset, Cancel and OK in a row at the bottom right.
  int left = ScaleWidth() - 4 * 1210;
  // Buttons are 1100 wide and start 1210 apart, leaving gaps of 110; the last one ends 110 short
  // of the right edge.
  for (ui::CommandButton* button : {cmdHelp, cmdReset, cmdCancel, cmdOkay}) {
    button->Move(left, kResponseButtonTop, 1100, 360);
    left += 1210;
  }
}

// Gives the index of the first ticked option below count. With none ticked it gives 0, which
// callers cannot tell from the first option being ticked.
int dlg_MultResponse::Chosen(std::string_view options, int count) const {
  for (int i = 0; i < count; ++i) {
    if (Ticked(options, i)) return i;
  }
  return 0;
}

// Another type starts the percentages and weights again.
void dlg_MultResponse::TypeChosen() {
  // Only percentage option 3 depends on the table type, so the others are left alone here.
  if (Ticked("optPercent", 3)) PercentChosen(3);
  PlaceWeights();
}

// Every change of the option starts the decimals at 0 again.
void dlg_MultResponse::PercentChosen(int index) {
  Named<ui::TextBox>("txtDecimal").SetText("0");
  auto& active = NamedControl("opt100", 2);
  if (index == 1 || index == 2) {
    // Option 3 may have disabled this choice earlier.
    active.SetEnabled(true);
  } else if (index == 3 && (Ticked("chkUnique") || Chosen("optType", 3) == 0)) {
    // Each response counted once: 100% can stand for nothing but the responses.
    Named<ui::OptionButton>("opt100", 0).SetValue(true);
  } else if (index == 3) {
    // The choice moves to the first button before this one is disabled, or a disabled button would
    // stay selected.
    if (Ticked("opt100", 2)) Named<ui::OptionButton>("opt100", 0).SetValue(true);
    active.SetEnabled(false);
  }
}

// The respondents' weights go under the response table's for a separate table.
void dlg_MultResponse::PlaceWeights() {
  // While the box is unticked the list stays where it is; ticking it comes back here.
  if (!Ticked("ChkWeights")) return;
  auto& weights = NamedControl("cboWeights");
  const bool separate = Chosen("optType", 3) == 2;
  // Type 2 puts the list at 2940, types 0 and 1 at 2100.
  weights.Move(weights.Left(), separate ? kWeightsUnderResponses : kWeightsTop, weights.Width(), weights.Height());
}

// The factor list and the totals list are both refilled from one reading of the text, so they
// agree.
void dlg_MultResponse::FactorsChanged() {
  const std::string text = Named<ui::TextBox>("txtFactor").Text();
  OfferFactorsAgain(Named<ui::ListBox>("lstFactor"), text, Worksheet());
  OfferNamedFactors(Named<ui::ComboBox>("cboTotal"), text, true);
}

void dlg_MultResponse::ResponsesChanged() {
  OfferFactorsAgain(Named<ui::ListBox>("lstRfactor"), Named<ui::TextBox>("TxtRfactor").Text(), Worksheet());
}

std::string dlg_MultResponse::MakeTable(TableWindowMaker& windows, const ControlValues& values,
                                        const std::string& title) {
  // The layout callback holds this local by reference, so it must run before MakeTable returns.
  const MultipleOutcome ok = MultipleResponseOk(values);
  return MakeTableWindow(
      windows, [&ok](TableHost& window) { return LayOutMultipleTable(window.Engine(), ok.request, window.Grid()); },
      title);
}

}  // namespace tolvar::dialogues::tables

/*
 * Keeps the proposed result columns, the caption and the spinner limit in step with what the user
 * picks and types. Handlers read the controls afresh through CurrentValues() and write their
 * proposals straight into the boxes, so no state is held here between events. A change of method
 * or data runs the column proposal again, replacing what the box held.
 */
#include "frontend/dialogues/climatic/start/dlg_start.h"

#include <algorithm>

#include "frontend/core/text/text_utils.h"
#include "frontend/dialogues/support/frame/program_context.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/worksheet/elements/element_references.h"
#include "platform/conventions/blanks.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_range.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::climatic {

void dlg_Start::WireControls() {
  OnClick("optType", [this](int) { MethodChosen(); });
  OnChange("txtData", [this] { SuggestIntoColumns(); });
  OnChange("txtEarly", [this] { SuggestIntoColumns(); });
  OnClick("chkQuantity", [this] { QuantityTicked(); });
  OnClick("chkYear", [this] { YearTicked(); });
  OnChange("TxtTotal", [this] { TotalChanged(); });
}

void dlg_Start::FillLists() {
  auto& months = Named<ui::ComboBox>("cboMonths");
  months.AddItem("");
  const int start = Services().program.StartMonth();
  // List positions count from 0, so start month 7 selects item 6; a month outside 1 to 12 falls
  // back to the first item.
  months.SetListIndex(start >= 1 && start <= 12 ? start - 1 : 0);
}

// Runs two of the handlers once, so that caption, result columns and spinner limit fit the values
// the dialogue opens with.
void dlg_Start::AfterLoad() {
  MethodChosen();
  TotalChanged();
}

bool dlg_Start::CarryOut(Trigger trigger) {
  auto& early = Named<ui::TextBox>("txtEarly");
  // Read before the command is carried out; with a preview text the earliest day box plays no part
  // in the RUN line, so it stays as it is.
  const bool blankEarly = Named<ui::TextBox>("txtPreview").Text().empty() && conv::TrimBlanks(early.Text()).empty();
  if (!Dialogue::CarryOut(trigger)) return false;
  // The command read a blank earliest day as the first; so does the next opening.
  if (blankEarly) early.SetText("1");
  return true;
}

void dlg_Start::MethodChosen() {
  SetCaption(std::string(StartMethod(CurrentValues()) == kStartSimple ? kStartSimpleCaption : kStartCriterionCaption));
  SuggestIntoColumns();
}

void dlg_Start::SuggestIntoColumns() {
  switch (StartMethod(CurrentValues())) {
    case kStartAll: Named<ui::ComboBox>("cboInto").SetText(NextFreeElement(Worksheet(), kColumns)); break;
    case kStartFirst:
      // One column per word: "92 122" asks for two.
      Named<ui::TextBox>("txtInto").SetText(
          FreeElementList(Worksheet(), kColumns, CountWords(Named<ui::TextBox>("txtEarly").Text())));
      break;
    default:
      Named<ui::TextBox>("txtInto").SetText(
          FreeElementList(Worksheet(), kColumns, CountElements(Named<ui::TextBox>("txtData").Text())));
  }
}

void dlg_Start::QuantityTicked() {
  if (!Ticked("chkQuantity")) return;
  const int method = StartMethod(CurrentValues());
  // The result columns are passed along so that the quantities are not offered the same ones.
  if (method == kStartAll)
    Named<ui::ComboBox>("cboQuantity")
        .SetText(NextFreeElement(Worksheet(), kColumns, ElementFromListItem(Named<ui::ComboBox>("cboInto").Text())));
  else if (method == kStartFirst)
    Named<ui::TextBox>("txtQuantity")
        .SetText(FreeElementList(Worksheet(), kColumns, CountWords(Named<ui::TextBox>("txtEarly").Text()),
                                 Named<ui::TextBox>("txtInto").Text()));
}

void dlg_Start::YearTicked() {
  auto& year = Named<ui::ComboBox>("cboYear");
  if (!Ticked("chkYear") || StartMethod(CurrentValues()) != kStartAll) {
    // RunLine adds ;YEAr for any text in this box without looking at the tick, so unticking has to
    // empty it.
    year.SetText("");
    return;
  }
  const std::string named =
      ElementFromListItem(Named<ui::ComboBox>("cboInto").Text()) + ElementFromListItem(Named<ui::ComboBox>("cboQuantity").Text());
  year.SetText(NextFreeElement(Worksheet(), kColumns, named));
}

void dlg_Start::TotalChanged() {
  // A blank or zero total counts as 0 days, and the limit then stays at 1.
  Named<ui::UpDown>("UpDownN").SetMax(std::max(StartTotalDays(CurrentValues()), 1));
}

}  // namespace tolvar::dialogues::climatic

/*
 * Keeps the dialogue's hints in step with its controls: handlers wired once recompute the result
 * box's tooltip and the period layout's caption from the current values and worksheet, so no state
 * is held here.
 */
#include "frontend/dialogues/climatic/summary/dlg_summary.h"

#include "frontend/dialogues/support/frame/other_worksheet_choice.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/conventions/blanks.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::climatic {

void dlg_Summary::WireControls() {
  ui::ForEachName(kSummaryProposalSources, [this](std::string_view name) {
    OnClick(name, [this] { ExplainOutputColumns(); });
    OnChange(name, [this] { ExplainOutputColumns(); });
  });
  OnClick("cboByFactor", [this] { FactorChosen(); });
  OnChange("cboByFactor", [this] { FactorChosen(); });
  OnClick("cmdBrowseImport", [this] {
    // An empty result means no file was chosen, and the name already in the box stays.
    const std::string file = BrowseForWorksheet(Services(), "Select New Worksheet for Summary");
    if (!file.empty()) Named<ui::TextBox>("txtImportFile").SetText(file);
  });
}

void dlg_Summary::AfterLoad() {
  // Sets the first tooltip, before any wired control has fired.
  ExplainOutputColumns();
  auto& factor = Named<ui::ComboBox>("cboByFactor");
  factor.SetToolTipText(factor.ListCount() == 0
                            ? "To give monthly or other summaries, close this dialogue and use Climatic =>Manage => "
                              "Make Factor first"
                            : "Factor column that specifies the level of summary, e.g. monthly or decade, etc");
}

void dlg_Summary::ExplainOutputColumns() {
  // Only the tip is used; the proposed column list is dropped, so the box's text is not changed
  // here.
  Named<ui::TextBox>("txtInto").SetToolTipText(ProposeSummaryColumns(CurrentValues(), Worksheet()).tip);
}

// A blank factor leaves the caption as it stands.
void dlg_Summary::FactorChosen() {
  const std::string factor(conv::TrimBlanks(Named<ui::ComboBox>("cboByFactor").Text()));
  if (!factor.empty()) {
    const std::int32_t column = ElementNumberFromReference(Worksheet(), ElementFromListItem(factor));
    const std::string name = column > 0 ? WsGetColumnName(Worksheet(), column) : std::string();
    // At most six characters fit the caption, so a column named "Decades" gives "Decade"; an
    // unresolved reference or unnamed column gives "Period".
    Named<ui::OptionButton>("OptTranspose", 1).SetCaption(name.empty() ? "Period" : name.substr(0, 6));
  }
}

}  // namespace tolvar::dialogues::climatic

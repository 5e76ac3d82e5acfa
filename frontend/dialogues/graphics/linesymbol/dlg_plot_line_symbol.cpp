/*
 * Fills the column box from the opener's element list, starts both colour lists at the graph
 * settings and ties the line style to the line type. The opener's columns have to be set before
 * FillLists runs, which expands ranges: X5-X4 becomes X5, then X4.
 */
#include "frontend/dialogues/graphics/linesymbol/dlg_plot_line_symbol.h"

#include <string>

#include "frontend/dialogues/support/frame/program_context.h"
#include "frontend/worksheet/elements/element_references.h"
#include "platform/ui/controls_lists.h"

namespace tolvar::dialogues::graphics {
namespace {

constexpr std::size_t kLineColourSetting = 2;
constexpr std::size_t kSymbolColourSetting = 4;

// The list's item at the colour number; a number the list does not hold leaves the design colour.
void StartAt(ui::ComboBox& colours, std::int32_t colour) {
  if (colour >= 0 && colour < colours.ListCount()) colours.SetListIndex(colour);
}

}  // namespace

void dlg_PlotLineSymbol::WireControls() {
  OnClick("cboLineType", [this] {
    // "None" leaves the style alone, so a disabled list keeps its value.
    if (Named<ui::ComboBox>("cboLineType").Text() != "None")
      Named<ui::ComboBox>("cboLineStyle").SetListIndex(kSolidLineStyle);
  });
}

void dlg_PlotLineSymbol::FillLists() {
  auto& data = Named<ui::ComboBox>("cboData");
  for (const std::string& column : ElementNames(columns_)) data.AddItem(column);
  const config::GraphTableSettings settings = Services().program.GraphTableSettings();
  StartAt(Named<ui::ComboBox>("cboLineColour"), settings[kLineColourSetting]);
  StartAt(Named<ui::ComboBox>("cboSymbolColour"), settings[kSymbolColourSetting]);
  // Without columns nothing is chosen, and OK stays disabled while the box is empty.
  if (data.ListCount() > 0) data.SetListIndex(0);
}

}  // namespace tolvar::dialogues::graphics

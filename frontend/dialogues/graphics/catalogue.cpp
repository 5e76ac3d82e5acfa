#include "frontend/dialogues/graphics/catalogue.h"

#include "frontend/dialogues/graphics/probability/dlg_probability_plot.h"
#include "frontend/dialogues/graphics/scatter/dlg_scatter.h"
#include "frontend/dialogues/graphics/windrose/dlg_windrose_chart.h"

namespace tolvar::dialogues::graphics {

std::span<const CatalogueEntry> GraphicsDialogues() {
  static const CatalogueEntry kDialogues[] = {
      Catalogued<dlg_ProbabilityPlot>("mnuGraphicsProbability"),
      Catalogued<dlg_WindroseChart>("mnuGraphicsWindrose"),
      Catalogued<dlg_Scatter>("mnuGraphicsScatterplot"),
      Catalogued<dlg_StemLeaf>("mnuGraphicsStem"),
  };
  return kDialogues;
}

}  // namespace tolvar::dialogues::graphics

/*
 * Lists the dialogues of the Graphics menu in one constant table, each entry pairing a form table
 * or a dialogue class with the name of the menu item that opens it. The caller gets a view of the
 * table and registers from it.
 */
#include "frontend/dialogues/graphics/catalogue.h"

#include "frontend/dialogues/graphics/probability/probability_plot_form.h"
#include "frontend/dialogues/graphics/factor_chart/factor_chart_form.h"
#include "frontend/dialogues/graphics/boxplot/boxplot_form.h"
#include "frontend/dialogues/graphics/scatter/scatter_forms.h"
#include "frontend/dialogues/graphics/windrose/windrose_form.h"
#include "frontend/dialogues/graphics/histogram/histogram_form.h"
#include "frontend/dialogues/graphics/linesymbol/dlg_plot_line_symbol.h"
#include "frontend/dialogues/graphics/plot/dlg_plot.h"

namespace tolvar::dialogues::graphics {

std::span<const CatalogueEntry> GraphicsDialogues() {
  // Static because the span returned below only points at this array; an automatic array would be
  // gone before the caller read it. A dialogue without a menu item has an empty name here.
  static const CatalogueEntry kDialogues[] = {
      Catalogued<kProbabilityPlotForm>("mnuGraphicsProbability"),
      Catalogued<kFrequencyChartForm>("mnuFrequencyChart"),
      Catalogued<kSummaryChartForm>("mnuGraphicsSummaryChart"),
      Catalogued<kBoxPlotForm>("mnuGraphicsBoxplot"),
      Catalogued<kDotPlotForm>("mnuGraphicsDotPlot"),
      Catalogued<kWindroseForm>("mnuGraphicsWindrose"),
      Catalogued<kScatterForm>("mnuGraphicsScatterplot"),
      Catalogued<kStemLeafForm>("mnuGraphicsStem"),
      Catalogued<kHistogramForm>("mnuGraphicsHistogram"),
      Catalogued<dlg_Plot>("mnuGraphicsPlot"),
      // Opened by another dialogue's button (the distributions dialogue's line styles).
      Catalogued<dlg_PlotLineSymbol>(""),
  };
  return kDialogues;
}

}  // namespace tolvar::dialogues::graphics

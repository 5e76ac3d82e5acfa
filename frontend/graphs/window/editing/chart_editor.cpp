#include "frontend/graphs/window/editing/chart_editor.h"

#include <string>
#include <utility>

#include "frontend/graphs/window/frm_graph.h"
#include "platform/forms/caption_from.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_range.h"
#include "platform/ui/controls_text.h"
#include "platform/ui/controls_views.h"

namespace tolvar::graphs {
namespace {

using ui::ControlRow, ui::ControlValues, ui::FormTable, ui::ComboStyle;
using ui::kCheckBox, ui::kComboBox, ui::kCommandButton, ui::kLabel, ui::kTabContainer, ui::kTextBox, ui::kUpDown;

// clang-format off
constexpr ControlRow kEditorControls[] = {
    {.name = "tabPages", .kind = kTabContainer, .caption = "Axes|Titles|Background|Series", .at = {120, 120, 5400, 2760}},
    ui::InGroup("tabPages", 0),
    {.name = "chkBottomGrid", .kind = kCheckBox, .caption = "X-axis gridlines", .at = {240, 240, 2400, 285}},
    {.name = "chkLeftGrid", .kind = kCheckBox, .caption = "Y-axis gridlines", .at = {240, 600, 2400, 285}},
    {.name = "chkBottomLine", .kind = kCheckBox, .caption = "X-axis line", .at = {2760, 240, 2400, 285}},
    {.name = "chkLeftLine", .kind = kCheckBox, .caption = "Y-axis line", .at = {2760, 600, 2400, 285}},
    {.name = "chkMinorTicks", .kind = kCheckBox, .caption = "Minor ticks", .at = {240, 960, 2400, 285}},
    ui::InGroup("tabPages", 1),
    {.name = "lblChartTitle", .kind = kLabel, .caption = "Chart title", .at = {240, 270, 1200, 255}},
    {.name = "txtChartTitle", .kind = kTextBox, .at = {1500, 240, 3600, 315}},
    {.name = "cmdChartTitleFont", .kind = kCommandButton, .caption = "Title font...", .at = {1500, 720, 1620, 375}},
    {.name = "lblChartTitleColour", .kind = kLabel, .caption = "Title colour", .at = {240, 1260, 1200, 255}},
    {.name = "cmdChartTitleColor", .kind = kCommandButton, .at = {1500, 1230, 600, 315}, .toolTip = "Title colour",
     .choosesColour = true, .showsColour = true},
    ui::InGroup("tabPages", 2),
    {.name = "lblPanelColour", .kind = kLabel, .caption = "Chart background", .at = {240, 270, 1800, 255}},
    {.name = "cmdPanelColor", .kind = kCommandButton, .at = {2100, 240, 600, 315}, .toolTip = "Chart background",
     .choosesColour = true, .showsColour = true},
    {.name = "lblPlotColour", .kind = kLabel, .caption = "Plot area", .at = {240, 750, 1800, 255}},
    {.name = "cmdPlotColor", .kind = kCommandButton, .at = {2100, 720, 600, 315}, .toolTip = "Plot area",
     .choosesColour = true, .showsColour = true},
    ui::InGroup("tabPages", 3),
    {.name = "lblSeries", .kind = kLabel, .caption = "Series", .at = {240, 270, 1200, 255}},
    {.name = "cboSeries", .kind = kComboBox, .at = {1500, 240, 3600, 315}, .comboStyle = ComboStyle::DropDownList},
    {.name = "lblSeriesTitle", .kind = kLabel, .caption = "Title", .at = {240, 750, 1200, 255}},
    {.name = "txtSeriesTitle", .kind = kTextBox, .at = {1500, 720, 3600, 315}},
    {.name = "chkSeriesShown", .kind = kCheckBox, .caption = "Shown", .at = {1500, 1200, 1500, 285}},
    {.name = "chkSeriesInLegend", .kind = kCheckBox, .caption = "In the legend", .at = {3120, 1200, 1980, 285}},
    {.name = "lblSeriesColour", .kind = kLabel, .caption = "Line colour", .at = {240, 1680, 1380, 255}},
    {.name = "cmdSeriesColor", .kind = kCommandButton, .at = {1680, 1650, 600, 315}, .toolTip = "Series colour",
     .choosesColour = true, .showsColour = true},
    ui::EndGroup(),
    {.name = "lblRefusal", .kind = kLabel, .at = {120, 3000, 5400, 255}, .saysRefusals = true},
    {.name = "cmdOkay", .kind = kCommandButton, .caption = "OK", .at = {3000, 3360, 1215, 375}},
    {.name = "cmdCancel", .kind = kCommandButton, .caption = "Cancel", .at = {4305, 3360, 1215, 375}},
};
// clang-format on
// The Series page's colour says which colour of the chosen series it edits.
constexpr ui::FormRule kEditorRules[] = {ui::CaptionFromHost("lblSeriesColour", "seriesColour")};
constinit const FormTable<> kEditorForm = {.name = "dlg_ChartEditor", .caption = "Edit Chart",
                                           .size = {0, 0, 5640, 3900}, .controls = kEditorControls,
                                           .rules = kEditorRules, .buttons = {.help = {}, .reset = {}}};

// clang-format off
constexpr ControlRow kLegendControls[] = {
    {.name = "chkLegendVisible", .kind = kCheckBox, .caption = "Show the legend", .at = {120, 120, 3000, 285}},
    {.name = "chkCheckBoxes", .kind = kCheckBox, .caption = "Series check boxes", .at = {120, 480, 3000, 285}},
    {.name = "lblFontSize", .kind = kLabel, .caption = "Font size", .at = {120, 900, 1200, 255}},
    {.name = "txtFontSize", .kind = kTextBox, .at = {1380, 870, 900, 315}},
    {.name = "updFontSize", .kind = kUpDown, .at = {2280, 870, 255, 315}, .range = {1, kMaxFontSize}, .buddy = "txtFontSize"},
    {.name = "lblRefusal", .kind = kLabel, .at = {120, 1320, 3960, 255}, .saysRefusals = true},
    {.name = "cmdOkay", .kind = kCommandButton, .caption = "OK", .at = {1560, 1680, 1215, 375}},
    {.name = "cmdCancel", .kind = kCommandButton, .caption = "Cancel", .at = {2865, 1680, 1215, 375}},
};
// clang-format on
constinit const FormTable<> kLegendForm = {.name = "dlg_LegendEditor", .caption = "Legend",
                                           .size = {0, 0, 4200, 2220}, .controls = kLegendControls,
                                           .buttons = {.help = {}, .reset = {}}};

bool IsTicked(const ControlValues& values, std::string_view box) { return values.Text(box) == "1"; }

Rgb ServerColour(const ControlValues& values, std::string_view button) {
  const std::string& number = values.Text(button);
  return RgbOfColourNumber(number.empty() ? 0 : static_cast<std::uint32_t>(std::stoul(number)));
}

}  // namespace

ChartSettings ChartSettingsFromValues(const ControlValues& values) {
  return {.bottomGrid = IsTicked(values, "chkBottomGrid"),
          .leftGrid = IsTicked(values, "chkLeftGrid"),
          .bottomLine = IsTicked(values, "chkBottomLine"),
          .leftLine = IsTicked(values, "chkLeftLine"),
          .minorTicks = IsTicked(values, "chkMinorTicks"),
          .title = values.Text("txtChartTitle"),
          .panelColour = ServerColour(values, "cmdPanelColor"),
          .plotColour = ServerColour(values, "cmdPlotColor")};
}

SeriesSettings SeriesSettingsFromValues(const ControlValues& values) {
  return {.title = values.Text("txtSeriesTitle"),
          .shown = IsTicked(values, "chkSeriesShown"),
          .inLegend = IsTicked(values, "chkSeriesInLegend"),
          .colour = ServerColour(values, "cmdSeriesColor")};
}

LegendSettings LegendSettingsFromValues(const ControlValues& values) {
  return {.visible = IsTicked(values, "chkLegendVisible"),
          .checkBoxes = IsTicked(values, "chkCheckBoxes"),
          .fontSize = values.Text("txtFontSize")};
}

// ---- Chart editor ----

dlg_ChartEditor::dlg_ChartEditor(ChartFormServices services) : ChartForm(kEditorForm, std::move(services)) {}

void dlg_ChartEditor::ApplyPages() {
  if (filling_ || !Caller) return;
  ApplyChartSettings(EditedChart(), ChartSettingsFromValues(CurrentValues()));
  Changed();
}

void dlg_ChartEditor::ApplySeries() {
  const int index = Named<ui::ComboBox>("cboSeries").ListIndex();
  if (filling_ || !Caller || index < 0 || static_cast<std::size_t>(index) >= EditedChart().series.size()) return;
  ApplySeriesSettings(EditedChart().series[index], SeriesSettingsFromValues(CurrentValues()));
  Changed();
}

void dlg_ChartEditor::WireControls() {
  for (const char* box : {"chkBottomGrid", "chkLeftGrid", "chkBottomLine", "chkLeftLine", "chkMinorTicks"})
    OnClick(box, [this] { ApplyPages(); });
  for (const char* changed : {"txtChartTitle", "cmdPanelColor", "cmdPlotColor"}) OnChange(changed, [this] { ApplyPages(); });
  OnChange("cmdChartTitleColor", [this] {
    if (filling_ || !Caller) return;
    EditedChart().title.font.colour = RgbOfColourNumber(Colour("cmdChartTitleColor"));
    Changed();
  });
  OnClick("cmdChartTitleFont", [this] {
    if (!Caller) return;
    Chart& chart = EditedChart();
    if (const auto font = ChooseChartFont(chart.title.font, chart.title.font.colour)) {
      SayRefusal("cmdChartTitleFont", SetChartTitleFont(chart, *font) ? "" : FontRefusal());
      Changed();
    }
  });
  OnClick("cboSeries", [this] { ShowSeries(Named<ui::ComboBox>("cboSeries").ListIndex()); });
  for (const char* box : {"chkSeriesShown", "chkSeriesInLegend"}) OnClick(box, [this] { ApplySeries(); });
  for (const char* changed : {"txtSeriesTitle", "cmdSeriesColor"}) OnChange(changed, [this] { ApplySeries(); });
}

std::string dlg_ChartEditor::HostCaption(std::string_view /*key*/, const ui::ControlValues& /*values*/) const {
  const int index = Named<ui::ComboBox>("cboSeries").ListIndex();
  if (!Caller || index < 0 || static_cast<std::size_t>(index) >= EditedChart().series.size())
    return SeriesColourCaption(SeriesColourPart::Line);
  return SeriesColourCaption(SeriesColourPartOf(EditedChart().series[static_cast<std::size_t>(index)]));
}

void dlg_ChartEditor::ShowSeries(int index) {
  if (!Caller || index < 0 || static_cast<std::size_t>(index) >= EditedChart().series.size()) return;
  const Series& series = EditedChart().series[index];
  const SeriesSettings settings = SeriesSettingsOf(series);
  const bool wasFilling = std::exchange(filling_, true);
  Named<ui::TextBox>("txtSeriesTitle").SetText(settings.title);
  Named<ui::CheckBox>("chkSeriesShown").SetValue(settings.shown ? 1 : 0);
  Named<ui::CheckBox>("chkSeriesInLegend").SetValue(settings.inLegend ? 1 : 0);
  SetColour("cmdSeriesColor", ColourNumberOf(settings.colour));
  filling_ = wasFilling;
}

void dlg_ChartEditor::AfterLoad() {
  if (!Caller) return;
  const Chart& chart = EditedChart();
  const ChartSettings settings = ChartSettingsOf(chart);
  filling_ = true;
  Named<ui::CheckBox>("chkBottomGrid").SetValue(settings.bottomGrid ? 1 : 0);
  Named<ui::CheckBox>("chkLeftGrid").SetValue(settings.leftGrid ? 1 : 0);
  Named<ui::CheckBox>("chkBottomLine").SetValue(settings.bottomLine ? 1 : 0);
  Named<ui::CheckBox>("chkLeftLine").SetValue(settings.leftLine ? 1 : 0);
  Named<ui::CheckBox>("chkMinorTicks").SetValue(settings.minorTicks ? 1 : 0);
  Named<ui::TextBox>("txtChartTitle").SetText(settings.title);
  SetColour("cmdChartTitleColor", ColourNumberOf(chart.title.font.colour));
  SetColour("cmdPanelColor", ColourNumberOf(settings.panelColour));
  SetColour("cmdPlotColor", ColourNumberOf(settings.plotColour));
  auto& series = Named<ui::ComboBox>("cboSeries");
  series.Clear();
  for (const std::string& entry : SeriesEntries(chart)) series.AddItem(entry);
  if (!chart.series.empty()) series.SetListIndex(0);
  ShowSeries(0);
  Named<ui::TabContainer>("tabPages").SetCurrTab(static_cast<int>(StartPage));
  filling_ = false;
}

// ---- Legend editor ----

dlg_LegendEditor::dlg_LegendEditor(ChartFormServices services) : ChartForm(kLegendForm, std::move(services)) {}

void dlg_LegendEditor::WireControls() {
  const auto apply = [this] {
    if (filling_ || !Caller) return;
    SayRefusal("txtFontSize", ApplyLegendSettings(EditedChart(), LegendSettingsFromValues(CurrentValues()), shownAtOpening_)
                              ? ""
                              : FontRefusal());
    Changed();
  };
  for (const char* box : {"chkLegendVisible", "chkCheckBoxes"}) OnClick(box, apply);
  OnChange("txtFontSize", apply);
}

void dlg_LegendEditor::AfterLoad() {
  if (!Caller) return;
  const Chart& chart = EditedChart();
  shownAtOpening_ = chart.legend.checkBoxes ? ShownStates(chart) : std::vector<bool>{};
  const LegendSettings settings = LegendSettingsOf(chart);
  filling_ = true;
  Named<ui::CheckBox>("chkLegendVisible").SetValue(settings.visible ? 1 : 0);
  Named<ui::CheckBox>("chkCheckBoxes").SetValue(settings.checkBoxes ? 1 : 0);
  Named<ui::UpDown>("updFontSize").SetValue(chart.legend.fontSize);
  Named<ui::TextBox>("txtFontSize").SetText(settings.fontSize);
  filling_ = false;
}

}  // namespace tolvar::graphs

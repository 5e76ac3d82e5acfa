/*
 * Sets up two dialogues, one for chart-wide settings and the series, one for the legend, each from
 * a control table, a rule table and an edit table. Opening values go from the chart through a
 * settings struct into control values; a change goes back from values to settings to chart, in the
 * row its rule names. Settings travel in groups, so changing one box applies its whole group
 * again. The Series page works on the series chosen in `cboSeries`, whose place in the list is its
 * index in the chart.
 */
#include "frontend/graphs/window/editing/chart_editor.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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
    {.name = "cboSeries", .kind = kComboBox, .at = {1500, 240, 3600, 315}, .comboStyle = ComboStyle::DropDownList,
     .cellValues = true},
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
constexpr ui::FormRule kEditorRules[] = {
    // The Series page's colour says which colour of the chosen series it edits.
    ui::CaptionFromHost("lblSeriesColour", "seriesColour"),
    ui::FillFromHost("chart"),
    ui::FillFromHost("series", "cboSeries"),
    ui::AppliesAtOnce("chkBottomGrid|chkLeftGrid|chkBottomLine|chkLeftLine|chkMinorTicks|txtChartTitle|cmdPanelColor|"
                      "cmdPlotColor", "pages"),
    ui::AppliesAtOnce("cmdChartTitleColor", "titleColour"),
    ui::AppliesAtOnce("cmdChartTitleFont", "titleFont"),
    ui::AppliesAtOnce("txtSeriesTitle|chkSeriesShown|chkSeriesInLegend|cmdSeriesColor", "series"),
    ui::TakeBackOnCancel(),
};
constinit const FormTable<> kEditorForm = {.name = "dlg_ChartEditor", .caption = "Edit Chart",
                                           .size = {0, 0, 5640, 3900}, .controls = kEditorControls,
                                           .rules = kEditorRules, .buttons = {.help = {}, .reset = {}}};

// clang-format off
constexpr ControlRow kLegendControls[] = {
    {.name = "chkLegendVisible", .kind = kCheckBox, .caption = "Show the legend", .at = {120, 120, 3000, 285}},
    {.name = "chkCheckBoxes", .kind = kCheckBox, .caption = "Series check boxes", .at = {120, 480, 3000, 285}},
    {.name = "lblFontSize", .kind = kLabel, .caption = "Font size", .at = {120, 900, 1200, 255}},
    {.name = "txtFontSize", .kind = kTextBox, .at = {1380, 870, 900, 315}, .number = ui::OwnNumberRule()},
    {.name = "updFontSize", .kind = kUpDown, .at = {2280, 870, 255, 315}, .range = {1, kMaxFontSize}, .buddy = "txtFontSize"},
    {.name = "lblRefusal", .kind = kLabel, .at = {120, 1320, 3960, 255}, .saysRefusals = true},
    {.name = "cmdOkay", .kind = kCommandButton, .caption = "OK", .at = {1560, 1680, 1215, 375}},
    {.name = "cmdCancel", .kind = kCommandButton, .caption = "Cancel", .at = {2865, 1680, 1215, 375}},
};
// clang-format on
constexpr ui::FormRule kLegendRules[] = {
    ui::FillFromHost("legend"),
    ui::AppliesAtOnce("chkLegendVisible|chkCheckBoxes|txtFontSize", "legend", "txtFontSize"),
    ui::TakeBackOnCancel(),
};
constinit const FormTable<> kLegendForm = {.name = "dlg_LegendEditor", .caption = "Legend",
                                           .size = {0, 0, 4200, 2220}, .controls = kLegendControls,
                                           .rules = kLegendRules, .buttons = {.help = {}, .reset = {}}};

// The counterpart of `TickValue`: only "1" counts as ticked, so "0", an empty text or anything
// else reads as unticked.
bool IsTicked(const ControlValues& values, std::string_view box) { return values.Text(box) == "1"; }



// The series the Series page's list chooses, by its place in the list (a series renamed on the
// page keeps the entry it had when the editor opened), if the chart has it.
std::optional<std::size_t> ChosenOnPage(const ControlValues& values, const Chart& chart) {
  // With three entries and the second one chosen, `find_if` stops at position 1, which is then
  // taken as the index into `chart.series`. The list must therefore keep its entries in the order
  // of the series.
  const std::vector<ui::ListItem> items = values.Items("cboSeries");
  const auto at = std::find_if(items.begin(), items.end(),
                               [&](const ui::ListItem& item) { return item.text == values.Text("cboSeries"); });
  const auto index = static_cast<std::size_t>(at - items.begin());
  // Text that matches no entry leaves `at` at the end, and `index` is then just the list's length.
  // The second test covers a list longer than the chart's series: index 2 from a list of three is
  // refused if the chart has two series. Callers subscript `chart.series` with the answer
  // unchecked.
  if (at == items.end() || index >= chart.series.size()) return std::nullopt;
  return index;
}

// clang-format off
constexpr ChartEdit kEditorEdits[] = {
    {.key = "chart", .shown = [](const ControlValues&, const Chart& c) { return ChartEditorValues(c); }},
    {.key = "pages", .apply = [](const ControlValues& v, const Chart&, Chart& c) -> std::optional<std::string> {
       // All the settings are read and applied, whichever control changed, so each control of the
       // group must hold its present value; one left unfilled would overwrite the chart's setting
       // with unticked, empty or black.
       ApplyChartSettings(c, ChartSettingsFromValues(v));
       return std::nullopt;
     }},
    {.key = "titleColour", .apply = [](const ControlValues& v, const Chart&, Chart& c) -> std::optional<std::string> {
       // The title's colour is not among `ChartSettings`, so it has a row of its own and is
       // written straight into the font. The font row below then opens the chooser with that
       // colour.
       c.title.font.colour = ColourOfValue(v, "cmdChartTitleColor");
       return std::nullopt;
     }},
    {.key = "titleFont", .font = [](const ControlValues&, const Chart& c) { return c.title.font; },
     .takeFont = [](const ControlValues&, Chart& c, const FontChoice& f) { return SetChartTitleFont(c, f); }},
    {.key = "series",
     .apply = [](const ControlValues& v, const Chart&, Chart& c) -> std::optional<std::string> {
       // With no series chosen the edit changes nothing. `SeriesPageValues` goes by the same
       // choice, so the page edits the series it shows.
       if (const auto index = ChosenOnPage(v, c)) ApplySeriesSettings(c.series[*index], SeriesSettingsFromValues(v));
       return std::nullopt;
     },
     .shown = [](const ControlValues& v, const Chart& c) { return SeriesPageValues(c, v); }},
};

constexpr ChartEdit kLegendEdits[] = {
    {.key = "legend",
     .apply = [](const ControlValues& v, const Chart& atOpening, Chart& c) -> std::optional<std::string> {
       // The states come from the chart as it opened, since `c` may already have been changed by
       // earlier edits in this dialogue. They are passed on only if the check boxes were on at
       // opening; otherwise the list is empty, whatever the legend has now.
       const std::vector<bool> shown = atOpening.legend.checkBoxes ? ShownStates(atOpening) : std::vector<bool>{};
       // Unlike the chart editor's `apply` functions this one always answers: "" takes an earlier
       // refusal off the line once the settings are taken, and the font refusal appears when they
       // are not.
       return ApplyLegendSettings(c, LegendSettingsFromValues(v), shown) ? "" : FontRefusal();
     },
     .shown = [](const ControlValues&, const Chart& c) { return LegendEditorValues(c); }},
};
// clang-format on

}  // namespace

ControlValues ChartEditorValues(const Chart& chart) {
  const ChartSettings settings = ChartSettingsOf(chart);
  ControlValues values = {{"chkBottomGrid", TickValue(settings.bottomGrid)},
                          {"chkLeftGrid", TickValue(settings.leftGrid)},
                          {"chkBottomLine", TickValue(settings.bottomLine)},
                          {"chkLeftLine", TickValue(settings.leftLine)},
                          {"chkMinorTicks", TickValue(settings.minorTicks)},
                          {"txtChartTitle", settings.title},
                          {"cmdChartTitleColor", ColourValue(chart.title.font.colour)},
                          {"cmdPanelColor", ColourValue(settings.panelColour)},
                          {"cmdPlotColor", ColourValue(settings.plotColour)}};
  // Choosing the first entry gives the Series page something to show at once. Its text comes from
  // `SeriesEntries`, as the items in `FillLists` do, so that `ChosenOnPage` finds it by
  // comparison. A chart with no entries gets no value for the list.
  if (const std::vector<std::string> entries = SeriesEntries(chart); !entries.empty()) values.Set("cboSeries", entries[0]);
  return values;
}

ControlValues SeriesPageValues(const Chart& chart, const ControlValues& values) {
  const std::optional<std::size_t> index = ChosenOnPage(values, chart);
  // No choice means no values at all, not empty ones: the answer names none of the page's
  // controls.
  if (!index) return {};
  const SeriesSettings settings = SeriesSettingsOf(chart.series[*index]);
  return {{"txtSeriesTitle", settings.title},
          {"chkSeriesShown", TickValue(settings.shown)},
          {"chkSeriesInLegend", TickValue(settings.inLegend)},
          {"cmdSeriesColor", ColourValue(settings.colour)}};
}

// The size is given twice, as text for the box and as a number for its stepper, so that stepping
// starts from the chart's size: with size 9 the stepper's value is "9".
ControlValues LegendEditorValues(const Chart& chart) {
  const LegendSettings settings = LegendSettingsOf(chart);
  return {{"chkLegendVisible", TickValue(settings.visible)},
          {"chkCheckBoxes", TickValue(settings.checkBoxes)},
          {"txtFontSize", settings.fontSize},
          {"updFontSize", std::to_string(chart.legend.fontSize)}};
}

// Has to mirror `ChartEditorValues` control for control, as the result is applied as a whole. A
// new setting needs its control in both functions and in the "pages" rule, or its changes do not
// reach the chart.
ChartSettings ChartSettingsFromValues(const ControlValues& values) {
  return {.bottomGrid = IsTicked(values, "chkBottomGrid"),
          .leftGrid = IsTicked(values, "chkLeftGrid"),
          .bottomLine = IsTicked(values, "chkBottomLine"),
          .leftLine = IsTicked(values, "chkLeftLine"),
          .minorTicks = IsTicked(values, "chkMinorTicks"),
          .title = values.Text("txtChartTitle"),
          .panelColour = ColourOfValue(values, "cmdPanelColor"),
          .plotColour = ColourOfValue(values, "cmdPlotColor")};
}

SeriesSettings SeriesSettingsFromValues(const ControlValues& values) {
  return {.title = values.Text("txtSeriesTitle"),
          .shown = IsTicked(values, "chkSeriesShown"),
          .inLegend = IsTicked(values, "chkSeriesInLegend"),
          .colour = ColourOfValue(values, "cmdSeriesColor")};
}

// The font size stays the typed text. `ApplyLegendSettings` decides whether it is usable, and its
// false answer becomes the refusal shown.
LegendSettings LegendSettingsFromValues(const ControlValues& values) {
  return {.visible = IsTicked(values, "chkLegendVisible"),
          .checkBoxes = IsTicked(values, "chkCheckBoxes"),
          .fontSize = values.Text("txtFontSize")};
}

// ---- Chart editor ----

dlg_ChartEditor::dlg_ChartEditor(ChartFormServices services)
    : ChartForm(kEditorForm, std::move(services), 0, kEditorEdits) {}

// The part of a series that the colour button edits depends on the series, so the label follows
// the one chosen. With no window, or no series chosen, it falls back to the line's caption.
std::string dlg_ChartEditor::HostCaption(std::string_view /*key*/, const ControlValues& values) const {
  const std::optional<std::size_t> index = Caller ? ChosenOnPage(values, Caller->CurrentChart()) : std::nullopt;
  if (!index) return SeriesColourCaption(SeriesColourPart::Line);
  // An index exists only if `Caller` was set, so the window can be used here without another
  // check.
  return SeriesColourCaption(SeriesColourPartOf(Caller->CurrentChart().series[*index]));
}

// The list is emptied before the check for a window, so no entries of an earlier chart remain when
// there is none.
void dlg_ChartEditor::FillLists() {
  auto& series = Named<ui::ComboBox>("cboSeries");
  series.Clear();
  if (!Caller) return;
  for (const std::string& entry : SeriesEntries(Caller->CurrentChart())) series.AddItem(entry);
}

// The page's number is used as the tab's position, so the values of `ChartPage` have to follow the
// order of the `tabPages` caption and the group numbers 0 to 3 in the control table.
void dlg_ChartEditor::AfterLoad() { Named<ui::TabContainer>("tabPages").SetCurrTab(static_cast<int>(StartPage)); }

// ---- Legend editor ----

dlg_LegendEditor::dlg_LegendEditor(ChartFormServices services)
    : ChartForm(kLegendForm, std::move(services), 0, kLegendEdits) {}

}  // namespace tolvar::graphs

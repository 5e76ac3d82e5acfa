/*
 * Describes the dialogue for one axis of a chart in tables: control rows, form rules, and edit
 * rows that the rules reach by key. A change in a control runs the row its rule names through
 * `ChartForm::HostApply`, which hands it the form's values and the live chart. The hidden
 * `chkXAxis` tick carries the choice of axis within those values, so the edits need nothing from
 * the form object. On opening, `AfterRestore` gathers the axis's state into `start_`, and
 * `HostValues` then turns that into the controls' values.
 */
#include "frontend/graphs/window/editing/axis_editor.h"

#include "frontend/graphs/model/chart_page_edits.h"
#include "frontend/graphs/window/frm_graph.h"
#include "platform/forms/caption_from.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_range.h"
#include "platform/ui/controls_text.h"

namespace tolvar::graphs {
namespace {

using ui::ControlRow, ui::ControlValues, ui::FormRule, ui::FormTable, ui::EnableWhile, ui::Not, ui::Ticked;
using ui::kCheckBox, ui::kCommandButton, ui::kFrame, ui::kLabel, ui::kOptionButton, ui::kTextBox, ui::kUpDown;

// Boxes and their steppers stand in one list, because the enabling rule has to switch both
// together: a stepper left out could still change its buddy box while the scale is automatic.
constexpr std::string_view kScaleControls = "txtMinimum|updMinimum|txtMaximum|updMaximum|txtIncrement|updIncrement";

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "fraScale", .kind = kFrame, .caption = "Scale", .at = {120, 120, 2940, 2040}},
    ui::InGroup("fraScale"),
    {.name = "chkAuto", .kind = kCheckBox, .caption = "Automatic", .at = {180, 300, 2400, 285}},
    {.name = "lblMinimum", .kind = kLabel, .caption = "Minimum", .at = {180, 720, 1020, 255}},
    {.name = "txtMinimum", .kind = kTextBox, .at = {1260, 690, 1260, 315}, .number = ui::OwnNumberRule()},
    {.name = "updMinimum", .kind = kUpDown, .at = {2520, 690, 255, 315}, .buddy = "txtMinimum"},
    {.name = "lblMaximum", .kind = kLabel, .caption = "Maximum", .at = {180, 1140, 1020, 255}},
    {.name = "txtMaximum", .kind = kTextBox, .at = {1260, 1110, 1260, 315}, .number = ui::OwnNumberRule()},
    {.name = "updMaximum", .kind = kUpDown, .at = {2520, 1110, 255, 315}, .buddy = "txtMaximum"},
    {.name = "lblIncrement", .kind = kLabel, .caption = "Increment", .at = {180, 1560, 1020, 255}},
    {.name = "txtIncrement", .kind = kTextBox, .at = {1260, 1530, 1260, 315}, .number = ui::OwnNumberRule()},
    {.name = "updIncrement", .kind = kUpDown, .at = {2520, 1530, 255, 315}, .buddy = "txtIncrement"},
    ui::EndGroup(),
    {.name = "fraLabels", .kind = kFrame, .caption = "Labels", .at = {3180, 120, 3060, 3780}},
    ui::InGroup("fraLabels"),
    {.name = "chkGridlines", .kind = kCheckBox, .caption = "Show gridlines", .at = {180, 300, 2400, 285}},
    {.name = "optStyle", .kind = kOptionButton, .index = 0, .caption = "Auto", .at = {180, 720, 1260, 285}},
    {.name = "optStyle", .kind = kOptionButton, .index = 1, .caption = "None", .at = {1560, 720, 1260, 285}},
    {.name = "optStyle", .kind = kOptionButton, .index = 2, .caption = "Values", .at = {180, 1080, 1260, 285}},
    {.name = "optStyle", .kind = kOptionButton, .index = 4, .caption = "Text", .at = {1560, 1080, 1260, 285}},
    {.name = "lblAngle", .kind = kLabel, .caption = "Angle", .at = {180, 1560, 840, 255}},
    {.name = "txtAngle", .kind = kTextBox, .at = {1080, 1530, 900, 315}, .number = ui::OwnNumberRule()},
    {.name = "updAngle", .kind = kUpDown, .at = {1980, 1530, 255, 315}, .range = {0, 360, 45}, .buddy = "txtAngle"},
    {.name = "cmdLabelFont", .kind = kCommandButton, .caption = "Label font...", .at = {180, 2040, 1620, 375}},
    {.name = "lblLabelColour", .kind = kLabel, .caption = "Label colour", .at = {180, 2580, 1260, 255}},
    {.name = "lblLabelColor", .kind = kCommandButton, .at = {1500, 2550, 600, 315}, .toolTip = "Label colour",
     .choosesColour = true, .showsColour = true},
    ui::EndGroup(),
    {.name = "fraTitle", .kind = kFrame, .caption = "Axis title", .at = {120, 2280, 2940, 1620}},
    ui::InGroup("fraTitle"),
    {.name = "txtTitle", .kind = kTextBox, .at = {180, 300, 2580, 315}},
    {.name = "cmdTitleFont", .kind = kCommandButton, .caption = "Title font...", .at = {180, 780, 1620, 375}},
    {.name = "lblTitleColour", .kind = kLabel, .caption = "Title colour", .at = {180, 1320, 1260, 255}},
    {.name = "lblTitleColor", .kind = kCommandButton, .at = {1500, 1290, 600, 315}, .toolTip = "Title colour",
     .choosesColour = true, .showsColour = true},
    ui::EndGroup(),
    // Never shown: which axis the values are of, so that the edits are pure functions of them.
    {.name = "chkXAxis", .kind = kCheckBox, .caption = "X-axis", .at = {120, 4020, 1200, 285}, .visible = false},
    {.name = "lblRefusal", .kind = kLabel, .at = {120, 4020, 6120, 255}, .saysRefusals = true},
    {.name = "cmdOkay", .kind = kCommandButton, .caption = "OK", .at = {2460, 4380, 1215, 375}},
    {.name = "cmdCancel", .kind = kCommandButton, .caption = "Cancel", .at = {3780, 4380, 1215, 375}},
    {.name = "cmdHelp", .kind = kCommandButton, .caption = "Help", .at = {5040, 4380, 1215, 375}},
};
// The second argument of an `AppliesAtOnce` rule has to match the key of a `kAxisEdits` row, or
// `EditNamed` throws when the change is applied. The key "axis" has no row there: `HostCaption`
// and `HostValues` are overridden below and answer it without a lookup.
constexpr FormRule kRules[] = {
    EnableWhile(Not(Ticked("chkAuto")), kScaleControls),
    ui::FormCaptionFromHost("axis"),
    ui::FillFromHost("axis"),
    ui::AppliesAtOnce("chkAuto", "automatic"),
    ui::AppliesAtOnce("chkGridlines", "gridlines"),
    ui::AppliesAtOnce("optStyle", "style"),
    ui::AppliesAtOnce("txtTitle", "title"),
    ui::AppliesAtOnce("lblLabelColor", "labelColour"),
    ui::AppliesAtOnce("lblTitleColor", "titleColour"),
    ui::AppliesAtOnce("cmdLabelFont", "labelFont"),
    ui::AppliesAtOnce("cmdTitleFont", "titleFont"),
    ui::AppliesAtOnce("txtMinimum", "txtMinimum"),
    ui::AppliesAtOnce("txtMaximum", "txtMaximum"),
    ui::AppliesAtOnce("txtIncrement", "txtIncrement"),
    ui::AppliesAtOnce("txtAngle", "txtAngle"),
};
// clang-format on
constinit const FormTable<> kAxisForm = {.name = "dlg_PlotEditAxis", .caption = "Edit Axis",
                                         .size = {0, 0, 6360, 4920}, .controls = kControls, .rules = kRules,
                                         .buttons = {.reset = {}}};

// The label style options carry the style codes as their indexes.
constexpr int kLabelStyleCodes[] = {0, 1, 2, 4};

// Both overloads read the axis from the values, not from the form. This one gives a reference into
// the chart passed in, so what an edit sets through it lands in that chart; the const one serves
// the `font` functions, which only read.
Axis& AxisOf(const ControlValues& values, Chart& chart) { return values.Ticked("chkXAxis") ? chart.bottom : chart.left; }
const Axis& AxisOf(const ControlValues& values, const Chart& chart) {
  return values.Ticked("chkXAxis") ? chart.bottom : chart.left;
}
// A font of the axis in the colour its swatch shows.
Font InColour(Font font, Rgb colour) {
  // `font` is a copy, so opening the chooser leaves the axis's own font alone. The colour set here
  // goes on through `ChooseChartFont` into the chosen font.
  font.colour = colour;
  return font;
}

// A typed box's text into the axis; the refusal says why it was not taken.
std::optional<std::string> TypedInto(const ControlValues& values, Chart& chart, AxisBox box, std::string_view name) {
  // The answer is passed on unchanged, since `HostApply` returns it for the refusal line: a reason
  // is shown, an empty string clears the line, no value leaves it.
  return ApplyAxisBox(AxisOf(values, chart), box, values.Text(name));
}

// clang-format off
constexpr ChartEdit kAxisEdits[] = {
    {.key = "automatic", .apply = [](const ControlValues& v, const Chart&, Chart& c) -> std::optional<std::string> {
       SetAxisAutomatic(AxisOf(v, c), v.Ticked("chkAuto"));
       // An edit that cannot be refused answers nothing, which leaves a refusal from one of the
       // typed boxes standing on the line.
       return std::nullopt;
     }},
    {.key = "gridlines", .apply = [](const ControlValues& v, const Chart&, Chart& c) -> std::optional<std::string> {
       SetAxisGridlines(AxisOf(v, c), v.Ticked("chkGridlines"));
       return std::nullopt;
     }},
    {.key = "style", .apply = [](const ControlValues& v, const Chart&, Chart& c) -> std::optional<std::string> {
       // The codes skip 3, so they are walked as a list and not counted up. With "Text" ticked, 0,
       // 1 and 2 find no ticked option and 4 sets style 4; with none ticked the axis keeps its
       // style.
       for (const int code : kLabelStyleCodes)
         if (v.Ticked("optStyle", code)) SetAxisLabelStyle(AxisOf(v, c), code);
       return std::nullopt;
     }},
    {.key = "title", .apply = [](const ControlValues& v, const Chart&, Chart& c) -> std::optional<std::string> {
       SetAxisTitle(AxisOf(v, c), v.Text("txtTitle"));
       return std::nullopt;
     }},
    {.key = "labelColour", .apply = [](const ControlValues& v, const Chart&, Chart& c) -> std::optional<std::string> {
       SetAxisLabelColour(AxisOf(v, c), ColourOfValue(v, "lblLabelColor"));
       return std::nullopt;
     }},
    {.key = "titleColour", .apply = [](const ControlValues& v, const Chart&, Chart& c) -> std::optional<std::string> {
       SetAxisTitleColour(AxisOf(v, c), ColourOfValue(v, "lblTitleColor"));
       return std::nullopt;
     }},
    {.key = "labelFont",
     .font = [](const ControlValues& v, const Chart& c) { return InColour(AxisOf(v, c).labelFont, ColourOfValue(v, "lblLabelColor")); },
     .takeFont = [](const ControlValues& v, Chart& c, const FontChoice& f) { return SetAxisLabelFont(AxisOf(v, c), f); }},
    {.key = "titleFont",
     .font = [](const ControlValues& v, const Chart& c) { return InColour(AxisOf(v, c).title.font, ColourOfValue(v, "lblTitleColor")); },
     .takeFont = [](const ControlValues& v, Chart& c, const FontChoice& f) { return SetAxisTitleFont(AxisOf(v, c), f); }},
    {.key = "txtMinimum", .apply = [](const ControlValues& v, const Chart&, Chart& c) {
       // The enumerator picks the axis setting and the string picks the box read, so the two have
       // to agree; the compiler would not notice a mismatch.
       return TypedInto(v, c, AxisBox::Minimum, "txtMinimum");
     }},
    {.key = "txtMaximum", .apply = [](const ControlValues& v, const Chart&, Chart& c) {
       return TypedInto(v, c, AxisBox::Maximum, "txtMaximum");
     }},
    {.key = "txtIncrement", .apply = [](const ControlValues& v, const Chart&, Chart& c) {
       return TypedInto(v, c, AxisBox::Increment, "txtIncrement");
     }},
    {.key = "txtAngle", .apply = [](const ControlValues& v, const Chart&, Chart& c) {
       // The angle takes the same path as the scale boxes, but its stepper has its range, 0 to
       // 360, in its control row, so `AfterRestore` sets none for it.
       return TypedInto(v, c, AxisBox::Angle, "txtAngle");
     }},
};
// clang-format on

void SetRange(ui::UpDown& stepper, const StepperRange& range) {
  stepper.SetMin(range.low);
  stepper.SetMax(range.high);
}

}  // namespace

// The base class holds the edits as a span, not a copy, so the table must outlive the form; at
// namespace scope it does.
dlg_PlotEditAxis::dlg_PlotEditAxis(ChartFormServices services)
    : ChartForm(kAxisForm, std::move(services), kAxisEditorHelp, kAxisEdits) {}

// Only the option whose index equals the style code gets a value: code 2 gives the key of
// `optStyle` 2 the value "1". That works because the option rows use the codes as their indexes.
ControlValues AxisEditorValues(const AxisEditorStart& start, bool xAxis) {
  return {{"chkXAxis", TickValue(xAxis)},
          {"chkAuto", TickValue(start.automatic)},
          {"txtMinimum", start.minimum},
          {"txtMaximum", start.maximum},
          {"txtIncrement", start.increment},
          {"chkGridlines", TickValue(start.gridlines)},
          {ui::ControlKey("optStyle", CodeOfLabelStyle(start.labelStyle)), "1"},
          {"txtAngle", start.angle},
          {"lblLabelColor", ColourValue(start.labelColour)},
          {"txtTitle", start.title},
          {"lblTitleColor", ColourValue(start.titleColour)}};
}

std::string dlg_PlotEditAxis::HostCaption(std::string_view /*key*/, const ControlValues& /*values*/) const {
  return AxisType != 0 ? "Edit X-axis" : "Edit Y-axis";
}

// The base call keeps the chart as it was at opening and comes before anything else here. Without
// a window the steppers and `start_` stay as they are, and `HostValues` answers with no values.
void dlg_PlotEditAxis::AfterRestore() {
  ChartForm::AfterRestore();
  if (!Caller) return;
  // The limits as the chart shows them now, however the axis was changed since the last opening.
  const ChartLayout shown = Caller->ShownLayout();
  // `range` refers into `shown`, which is why the layout is held in a local: it has to live until
  // the two limits have been read.
  const AxisRange& range = AxisType != 0 ? shown.bottom.range : shown.left.range;
  // Settings come from the chart, limits from the layout, and both conditions must pick the same
  // side. With `AxisType` 1 the bottom axis is read together with `shown.bottom.range`.
  start_ = OpenAxisEditor(AxisType != 0 ? EditedChart().bottom : EditedChart().left, range.minimum, range.maximum);
  // The steppers' ranges before the boxes are filled: a stepper brought into its range writes its
  // own value into its box.
  SetRange(Named<ui::UpDown>("updMinimum"), start_.minimumRange);
  SetRange(Named<ui::UpDown>("updMaximum"), start_.maximumRange);
  SetRange(Named<ui::UpDown>("updIncrement"), start_.incrementRange);
  Changed();
}

// Overridden because the opening values need `start_`, which the plain function pointer of a
// `ChartEdit` row cannot reach. The base version would look up "axis" among the rows and throw.
ControlValues dlg_PlotEditAxis::HostValues(std::string_view /*key*/, const ControlValues& /*values*/) const {
  if (!Caller) return {};
  return AxisEditorValues(start_, AxisType != 0);
}

}  // namespace tolvar::graphs

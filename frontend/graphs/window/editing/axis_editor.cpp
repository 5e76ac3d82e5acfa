#include "frontend/graphs/window/editing/axis_editor.h"

#include <tuple>

#include "frontend/graphs/model/chart_page_edits.h"
#include "frontend/graphs/window/frm_graph.h"
#include "platform/forms/caption_from.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_range.h"
#include "platform/ui/controls_text.h"

namespace tolvar::graphs {
namespace {

using ui::ControlRow, ui::FormRule, ui::FormTable, ui::EnableWhile, ui::Not, ui::Ticked;
using ui::kCheckBox, ui::kCommandButton, ui::kFrame, ui::kLabel, ui::kOptionButton, ui::kTextBox, ui::kUpDown;

constexpr std::string_view kScaleControls = "txtMinimum|updMinimum|txtMaximum|updMaximum|txtIncrement|updIncrement";

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "fraScale", .kind = kFrame, .caption = "Scale", .at = {120, 120, 2940, 2040}},
    ui::InGroup("fraScale"),
    {.name = "chkAuto", .kind = kCheckBox, .caption = "Automatic", .at = {180, 300, 2400, 285}},
    {.name = "lblMinimum", .kind = kLabel, .caption = "Minimum", .at = {180, 720, 1020, 255}},
    {.name = "txtMinimum", .kind = kTextBox, .at = {1260, 690, 1260, 315}},
    {.name = "updMinimum", .kind = kUpDown, .at = {2520, 690, 255, 315}, .buddy = "txtMinimum"},
    {.name = "lblMaximum", .kind = kLabel, .caption = "Maximum", .at = {180, 1140, 1020, 255}},
    {.name = "txtMaximum", .kind = kTextBox, .at = {1260, 1110, 1260, 315}},
    {.name = "updMaximum", .kind = kUpDown, .at = {2520, 1110, 255, 315}, .buddy = "txtMaximum"},
    {.name = "lblIncrement", .kind = kLabel, .caption = "Increment", .at = {180, 1560, 1020, 255}},
    {.name = "txtIncrement", .kind = kTextBox, .at = {1260, 1530, 1260, 315}},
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
    {.name = "txtAngle", .kind = kTextBox, .at = {1080, 1530, 900, 315}},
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
    {.name = "lblRefusal", .kind = kLabel, .at = {120, 4020, 6120, 255}, .saysRefusals = true},
    {.name = "cmdOkay", .kind = kCommandButton, .caption = "OK", .at = {2460, 4380, 1215, 375}},
    {.name = "cmdCancel", .kind = kCommandButton, .caption = "Cancel", .at = {3780, 4380, 1215, 375}},
    {.name = "cmdHelp", .kind = kCommandButton, .caption = "Help", .at = {5040, 4380, 1215, 375}},
};
constexpr FormRule kRules[] = {
    EnableWhile(Not(Ticked("chkAuto")), kScaleControls),
    ui::FormCaptionFromHost("axis"),
};
// clang-format on
constinit const FormTable<> kAxisForm = {.name = "dlg_PlotEditAxis", .caption = "Edit Axis",
                                         .size = {0, 0, 6360, 4920}, .controls = kControls, .rules = kRules,
                                         .buttons = {.reset = {}}};

void SetRange(ui::UpDown& stepper, const StepperRange& range) {
  stepper.SetMin(range.low);
  stepper.SetMax(range.high);
}

}  // namespace

dlg_PlotEditAxis::dlg_PlotEditAxis(ChartFormServices services)
    : ChartForm(kAxisForm, std::move(services), kAxisEditorHelp) {}

std::string dlg_PlotEditAxis::HostCaption(std::string_view /*key*/, const ui::ControlValues& /*values*/) const {
  return AxisType != 0 ? "Edit X-axis" : "Edit Y-axis";
}

Axis& dlg_PlotEditAxis::EditedAxis() const { return AxisType != 0 ? EditedChart().bottom : EditedChart().left; }

void dlg_PlotEditAxis::TypedInto(const char* box, AxisBox which) {
  if (filling_ || !Caller) return;
  Axis& axis = EditedAxis();
  if (typingIn_ != box) typingIn_ = box, beforeTyping_ = axis;
  const std::string refusal = ApplyAxisBox(axis, which, Named<ui::TextBox>(box).Text());
  if (refusal.empty()) {
    refused_.erase(box);
  } else {
    // What the box's earlier keystrokes applied goes with the refused text.
    const Axis& b = beforeTyping_;
    std::tie(axis.minimum, axis.automaticMinimum, axis.maximum, axis.automaticMaximum, axis.increment,
             axis.intervals, axis.labelAngle) =
        std::tie(b.minimum, b.automaticMinimum, b.maximum, b.automaticMaximum, b.increment, b.intervals, b.labelAngle);
    refused_[box] = refusal;
  }
  SayRefusal(box, refusal);
  Changed();
}

bool dlg_PlotEditAxis::CarryOut(Trigger) {
  for (const auto& [box, refusal] : refused_)
    if (NamedControl(box).Enabled()) {
      SayRefusal(box, refusal);
      return false;
    }
  return true;
}

void dlg_PlotEditAxis::WireControls() {
  const auto apply = [this](auto change) {
    return [this, change] {
      if (filling_ || !Caller) return;
      change(EditedAxis());
      Changed();
    };
  };
  OnClick("chkAuto", apply([this](Axis& axis) { SetAxisAutomatic(axis, Ticked("chkAuto")); }));
  OnClick("chkGridlines", apply([this](Axis& axis) { SetAxisGridlines(axis, Ticked("chkGridlines")); }));
  OnClick("optStyle", [this](int index) {
    if (filling_ || !Caller || !Ticked("optStyle", index)) return;
    SetAxisLabelStyle(EditedAxis(), index);
    Changed();
  });
  OnChange("txtTitle", apply([this](Axis& axis) { SetAxisTitle(axis, Named<ui::TextBox>("txtTitle").Text()); }));
  OnChange("txtMinimum", [this] { TypedInto("txtMinimum", AxisBox::Minimum); });
  OnChange("txtMaximum", [this] { TypedInto("txtMaximum", AxisBox::Maximum); });
  OnChange("txtIncrement", [this] { TypedInto("txtIncrement", AxisBox::Increment); });
  OnChange("txtAngle", [this] { TypedInto("txtAngle", AxisBox::Angle); });
  OnChange("lblLabelColor", apply([this](Axis& axis) { SetAxisLabelColour(axis, RgbOfColourNumber(Colour("lblLabelColor"))); }));
  OnChange("lblTitleColor", apply([this](Axis& axis) { SetAxisTitleColour(axis, RgbOfColourNumber(Colour("lblTitleColor"))); }));
  OnClick("cmdLabelFont", [this] {
    if (!Caller) return;
    Axis& axis = EditedAxis();
    if (const auto font = ChooseChartFont(axis.labelFont, RgbOfColourNumber(Colour("lblLabelColor")))) {
      SayRefusal("cmdLabelFont", SetAxisLabelFont(axis, *font) ? "" : FontRefusal());
      Changed();
    }
  });
  OnClick("cmdTitleFont", [this] {
    if (!Caller) return;
    Axis& axis = EditedAxis();
    if (const auto font = ChooseChartFont(axis.title.font, RgbOfColourNumber(Colour("lblTitleColor")))) {
      SayRefusal("cmdTitleFont", SetAxisTitleFont(axis, *font) ? "" : FontRefusal());
      Changed();
    }
  });
}

void dlg_PlotEditAxis::AfterLoad() {
  if (!Caller) return;
  // The limits as the chart shows them now, however the axis was changed since the last opening.
  const ChartLayout shown = Caller->ShownLayout();
  const AxisRange& range = AxisType != 0 ? shown.bottom.range : shown.left.range;
  filling_ = true;
  typingIn_.clear();
  refused_.clear();
  const AxisEditorStart start = OpenAxisEditor(EditedAxis(), range.minimum, range.maximum);
  Named<ui::TextBox>("txtTitle").SetText(start.title);
  SetColour("lblTitleColor", ColourNumberOf(start.titleColour));
  SetColour("lblLabelColor", ColourNumberOf(start.labelColour));
  Named<ui::OptionButton>("optStyle", CodeOfLabelStyle(start.labelStyle)).SetValue(true);
  Named<ui::CheckBox>("chkAuto").SetValue(start.automatic ? 1 : 0);
  Named<ui::CheckBox>("chkGridlines").SetValue(start.gridlines ? 1 : 0);
  SetRange(Named<ui::UpDown>("updMinimum"), start.minimumRange);
  SetRange(Named<ui::UpDown>("updMaximum"), start.maximumRange);
  SetRange(Named<ui::UpDown>("updIncrement"), start.incrementRange);
  // The boxes last: a stepper brought into its range writes its own value into its box.
  Named<ui::TextBox>("txtAngle").SetText(start.angle);
  Named<ui::TextBox>("txtIncrement").SetText(start.increment);
  Named<ui::TextBox>("txtMinimum").SetText(start.minimum);
  Named<ui::TextBox>("txtMaximum").SetText(start.maximum);
  SayRefusal({}, {});
  filling_ = false;
  Changed();
}

}  // namespace tolvar::graphs

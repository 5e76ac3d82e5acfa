#include "frontend/dialogues/manage/transform/dlg_transform.h"

#include "frontend/dialogues/manage/transform/transform_command.h"
#include "frontend/dialogues/manage/transform/transform_expression.h"
#include "frontend/dialogues/support/frame/list_controls.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_range.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::manage {
namespace {

using ui::ComboStyle;

// The two blocks, and within the first the three option frames, lie on top of each other; only
// the chosen one shows.
// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "optBlock", .kind = kOptionButton, .index = 0, .caption = "Common transformations", .at = {120, 120, 2700, 285}, .value = "1"},
    {.name = "optBlock", .kind = kOptionButton, .index = 1, .caption = "Other transformations", .at = {3000, 120, 2700, 285}},
    {.name = "chkShow", .kind = kCheckBox, .caption = "Display Result", .at = {5760, 120, 1500, 285}, .value = "0", .visible = false},
    {.name = "lblFrom", .kind = kLabel, .caption = "From", .at = {120, 570, 540, 255}},
    {.name = "cboFrom", .kind = kComboBox, .at = {660, 540, 2160, 315}},
    {.name = "lblInto", .kind = kLabel, .caption = "Into", .at = {3000, 570, 480, 255}},
    {.name = "cboInto", .kind = kComboBox, .at = {3480, 540, 2160, 315}},

    {.name = "fraTransform", .kind = kFrame, .index = 0, .caption = "Calculated transformations", .at = {120, 1020, 6345, 2400}},
    {.name = "fraDataType", .kind = kFrame, .caption = "Type of Data", .at = {120, 300, 1860, 1560}, .in = "fraTransform", .inIndex = 0},
    {.name = "OptDataType", .kind = kOptionButton, .index = 0, .caption = "Non-negative", .at = {120, 300, 1620, 285}, .in = "fraDataType", .value = "1"},
    {.name = "OptDataType", .kind = kOptionButton, .index = 1, .caption = "Percentage", .at = {120, 600, 1620, 285}, .in = "fraDataType"},
    {.name = "OptDataType", .kind = kOptionButton, .index = 2, .caption = "Proportion", .at = {120, 900, 1620, 285}, .in = "fraDataType"},
    {.name = "OptDataType", .kind = kOptionButton, .index = 3, .caption = "Circular", .at = {120, 1200, 1620, 285}, .in = "fraDataType"},
    {.name = "chkInverse", .kind = kCheckBox, .caption = "Inverse", .at = {240, 1980, 1500, 285}, .in = "fraTransform", .inIndex = 0, .value = "0"},

    {.name = "fraTransCommon", .kind = kFrame, .at = {2100, 300, 4125, 1860}, .in = "fraTransform", .inIndex = 0},
    {.name = "optTrans", .kind = kOptionButton, .index = 0, .caption = "Square root", .at = {120, 240, 1800, 285}, .in = "fraTransCommon", .value = "1"},
    {.name = "optTrans", .kind = kOptionButton, .index = 1, .caption = "Log (Natural)", .at = {120, 570, 1800, 285}, .in = "fraTransCommon"},
    {.name = "optTrans", .kind = kOptionButton, .index = 2, .caption = "Log (base 10)", .at = {120, 900, 1800, 285}, .in = "fraTransCommon"},
    {.name = "optTrans", .kind = kOptionButton, .index = 3, .caption = "Power", .at = {120, 1230, 1800, 285}, .in = "fraTransCommon"},
    {.name = "lbltrans", .kind = kLabel, .index = 0, .caption = "Constant", .at = {2160, 240, 1800, 255}, .in = "fraTransCommon"},
    {.name = "txttrans", .kind = kTextBox, .index = 0, .at = {2160, 510, 1200, 285}, .in = "fraTransCommon", .value = "0"},
    {.name = "lbltrans", .kind = kLabel, .index = 1, .caption = "Power value", .at = {2160, 900, 1800, 255}, .in = "fraTransCommon", .visible = false},
    {.name = "txttrans", .kind = kTextBox, .index = 1, .at = {2160, 1170, 1200, 285}, .in = "fraTransCommon", .value = "1", .visible = false},

    {.name = "fraTransPercent", .kind = kFrame, .at = {2100, 300, 4125, 1860}, .in = "fraTransform", .inIndex = 0, .visible = false},
    {.name = "optTransp", .kind = kOptionButton, .index = 0, .caption = "Angular", .at = {120, 240, 1800, 285}, .in = "fraTransPercent", .value = "1"},
    {.name = "optTransp", .kind = kOptionButton, .index = 1, .caption = "Logit", .at = {120, 570, 1800, 285}, .in = "fraTransPercent"},
    {.name = "optTransp", .kind = kOptionButton, .index = 2, .caption = "Probit", .at = {120, 900, 1800, 285}, .in = "fraTransPercent"},
    {.name = "lbltransp", .kind = kLabel, .index = 0, .caption = "Adjustment", .at = {120, 1230, 3600, 255}, .in = "fraTransPercent", .visible = false},
    {.name = "txttransp", .kind = kTextBox, .at = {120, 1485, 1200, 285}, .in = "fraTransPercent", .value = "0", .visible = false},

    {.name = "fraTransCircular", .kind = kFrame, .at = {2100, 300, 4125, 1860}, .in = "fraTransform", .inIndex = 0, .visible = false},
    {.name = "optCircular", .kind = kOptionButton, .index = 0, .caption = "Sine", .at = {120, 240, 1800, 285}, .in = "fraTransCircular", .value = "1"},
    {.name = "optCircular", .kind = kOptionButton, .index = 1, .caption = "Cosine", .at = {120, 570, 1800, 285}, .in = "fraTransCircular"},
    {.name = "lblHarmonic", .kind = kLabel, .caption = "Harmonic", .at = {2160, 240, 1800, 255}, .in = "fraTransCircular"},
    {.name = "txtHarmonic", .kind = kTextBox, .at = {2160, 510, 1200, 285}, .in = "fraTransCircular", .value = "1"},
    {.name = "lblCycle", .kind = kLabel, .caption = "Cycle length", .at = {2160, 900, 1800, 255}, .in = "fraTransCircular"},
    {.name = "cboCycle", .kind = kComboBox, .at = {2160, 1170, 1200, 315}, .in = "fraTransCircular", .value = "360", .items = "360|365|366|24"},

    {.name = "fraTransform", .kind = kFrame, .index = 1, .caption = "Other transformations", .at = {120, 1020, 6345, 2400}, .visible = false},
    {.name = "OptType1", .kind = kOptionButton, .index = 0, .caption = "Rank", .at = {240, 300, 2400, 285}, .in = "fraTransform", .inIndex = 1,
     .toolTip = "Ranks the values in the columns, e.g. 14,4,2,12 would give the ranks 4,2,1,3"},
    {.name = "OptType1", .kind = kOptionButton, .index = 1, .caption = "Normal Score", .at = {240, 630, 2400, 285}, .in = "fraTransform", .inIndex = 1,
     .toolTip = "Replaces each value by the normal deviate expected at its rank, e.g. the middle value of an odd number of values by 0"},
    {.name = "OptType1", .kind = kOptionButton, .index = 2, .caption = "Standardise", .at = {240, 960, 2400, 285}, .in = "fraTransform", .inIndex = 1,
     .toolTip = "Transforms x to (x - mean(x))/sde(x)"},
    {.name = "OptType1", .kind = kOptionButton, .index = 3, .caption = "Not used", .at = {2880, 300, 2400, 285}, .in = "fraTransform", .inIndex = 1, .visible = false},
    {.name = "OptType1", .kind = kOptionButton, .index = 4, .caption = "Sort", .at = {240, 1290, 2400, 285}, .in = "fraTransform", .inIndex = 1,
     .toolTip = "Sorts the values into ascending order, e.g.14,4,2,12,would sort to 2,4,12,14"},
    {.name = "OptType1", .kind = kOptionButton, .index = 5, .caption = "Lag", .at = {240, 1620, 2400, 285}, .in = "fraTransform", .inIndex = 1,
     .toolTip = "Shifts the data down n rows, e.g. 14,4,2,12 lagged by 1 gives *,14,4,2"},
    {.name = "OptType1", .kind = kOptionButton, .index = 6, .caption = "Difference", .at = {240, 1950, 2400, 285}, .in = "fraTransform", .inIndex = 1,
     .toolTip = "Differences between consecutive observations, e.g. 14,4,2,12 gives *,-10,-2,10"},
    {.name = "FraLag", .kind = kFrame, .caption = "Lag", .at = {2880, 1500, 2400, 840}, .in = "fraTransform", .inIndex = 1, .visible = false},
    {.name = "txtLag", .kind = kTextBox, .at = {120, 360, 720, 315}, .in = "FraLag", .value = "1"},
    {.name = "UpDownLag", .kind = kUpDown, .at = {840, 360, 255, 315}, .in = "FraLag"},
    {.name = "lblLag", .kind = kLabel, .caption = "row(s)", .at = {1215, 390, 900, 255}, .in = "FraLag"},

    {.name = "cmdPreview", .kind = kCommandButton, .caption = "Preview", .at = {120, 3540, 1095, 375}},
    {.name = "txtPreview", .kind = kTextBox, .at = {1320, 3570, 5145, 315}},
    {.name = "lblPreview", .kind = kLabel, .caption = "Earlier", .at = {120, 4050, 1095, 255}},
    {.name = "cboPreview", .kind = kComboBox, .at = {1320, 4020, 5145, 315}, .comboStyle = ComboStyle::DropDownList,
     .toolTip = "The last commands sent from this dialogue"},
};

constexpr std::string_view kKept[] = {
    "optBlock", "OptDataType", "optTrans", "optTransp", "OptType1", "chkShow", "chkInverse", "cboFrom", "txttrans",
    "txttransp", "optCircular", "cboCycle", "txtHarmonic", "txtLag",
};
// clang-format on

// The dialogue has no help topic of its own, so Help opens the contents.
constexpr std::int32_t kHelpContents = 0;

enum DataType { kPercentage = 1, kProportion = 2, kCircular = 3 };
constexpr int kLagLimitWithoutColumn = 10;

}  // namespace

constinit const DialogueForm dlg_Transform::kForm = {
    "dlg_Transform", "Transforming data ", kHelpContents, {0, 0, 7920, 4500}, kControls, kKept};

void dlg_Transform::WireControls() {
  auto& lag = Named<ui::UpDown>("UpDownLag");
  lag.SetMin(1);
  lag.SetMax(kLagLimitWithoutColumn);
  lag.SetValue(1);
  lag.SetBuddy(&Named<ui::TextBox>("txtLag"));

  OkWhileFilled({"cboFrom", "cboInto"});
  for (const std::string_view options : {"optBlock", "OptDataType", "optTrans", "optTransp", "OptType1"})
    OnClick(options, [this](int) { ShowChosenControls(); });
  OnClick("cboFrom", [this] { LimitLag(); });
  OnChange("cboFrom", [this] { LimitLag(); });
  OnClick("cmdPreview", [this] { Preview(); });
  auto* preview = &Named<ui::TextBox>("txtPreview");
  // An edited command is used only when the user goes from it straight to OK.
  preview->OnLostFocus = [this, preview](ui::Control* next) {
    if (next == cmdOkay) cmdOkay->Click();
    else preview->SetText("");
  };
  OnClick("cboPreview", [this] {
    auto& earlier = Named<ui::ComboBox>("cboPreview");
    if (!earlier.Text().empty()) Named<ui::TextBox>("txtPreview").SetText(earlier.Text());
  });
}

void dlg_Transform::FillLists() {
  auto& from = Named<ui::ComboBox>("cboFrom");
  from.Clear();
  FillElementList(from, Worksheet(), kColumns, {.withData = true});
  auto& into = Named<ui::ComboBox>("cboInto");
  into.Clear();
  FillElementList(into, Worksheet(), kColumns, {.withData = false, .locked = false}, {.selectIndex = 0});
  auto& earlier = Named<ui::ComboBox>("cboPreview");
  earlier.Clear();
  FillListControl(earlier, commands_.Entries(), -1, true);
}

void dlg_Transform::AfterReset() {
  ShowChosenControls();
  LimitLag();
}

void dlg_Transform::ShowChosenControls() {
  const auto chosen = [this](std::string_view array, int count) {
    for (int i = 0; i < count; ++i)
      if (Ticked(array, i)) return i;
    return -1;
  };
  const bool other = Ticked("optBlock", 1);
  NamedControl("fraTransform", 0).SetVisible(!other);
  NamedControl("fraTransform", 1).SetVisible(other);

  const int type = std::max(chosen("OptDataType", 4), 0);
  NamedControl("fraTransCommon").SetVisible(type == 0);
  NamedControl("fraTransPercent").SetVisible(type == kPercentage || type == kProportion);
  NamedControl("fraTransCircular").SetVisible(type == kCircular);
  NamedControl("chkInverse").SetEnabled(type != kCircular);
  if (type == kPercentage) Named<ui::Label>("lbltransp", 0).SetCaption("0% and 100% adjustment");
  if (type == kProportion) Named<ui::Label>("lbltransp", 0).SetCaption("0 and 1 adjustment");

  const int transformation = chosen("optTrans", 4);
  const bool logarithm = transformation == 1 || transformation == 2;
  Named<ui::Label>("lbltrans", 0).SetCaption(logarithm ? "Zero adjustment" : "Constant");
  SetControlsVisible(transformation == 3, {&NamedControl("lbltrans", 1), &NamedControl("txttrans", 1)});

  const bool adjusted = chosen("optTransp", 3) > 0;  // Logit and Probit
  SetControlsVisible(adjusted, {&NamedControl("lbltransp", 0), &NamedControl("txttransp")});

  const int kind = chosen("OptType1", 7);
  NamedControl("FraLag").SetVisible(kind == 5 || kind == 6);
}

void dlg_Transform::LimitLag() {
  const std::int32_t column = ElementNumber(Named<ui::ComboBox>("cboFrom").Text());
  const std::int32_t length = column > 0 ? WsGetElementLength(Worksheet(), kColumns, column) : 0;
  Named<ui::UpDown>("UpDownLag").SetMax(length > 0 ? length : kLagLimitWithoutColumn);
}

void dlg_Transform::Preview() {
  const TransformExpression built = BuildTransformExpression(CurrentValues());
  if (!built.refusal.empty()) {
    ShowBox(built.refusal);
    return;
  }
  if (built.adjustment) Named<ui::TextBox>("txttransp").SetText(*built.adjustment);
  if (!built.command.empty()) command_ = built.command;
  auto& preview = Named<ui::TextBox>("txtPreview");
  preview.SetText(command_);
  preview.SetFocus();
}

CommandOutcome dlg_Transform::BuildCommand(const ControlValues& values, const WorksheetView& /*worksheet*/) const {
  return TransformCommand(values, command_);
}

bool dlg_Transform::CarryOut() {
  ControlValues values = CurrentValues();
  if (values.Text("txtPreview").empty()) {
    // The adjustment box shows the adjustment the command takes.
    const TransformExpression built = BuildTransformExpression(values);
    if (built.refusal.empty() && built.adjustment) {
      Named<ui::TextBox>("txttransp").SetText(*built.adjustment);
      values = CurrentValues();
    }
  }
  const CommandOutcome outcome = TransformCommand(values, command_);
  if (!Dialogue::CarryOut()) return false;
  command_ = outcome.text;
  commands_.Remember(outcome.text);
  return true;
}

}  // namespace tolvar::dialogues::manage

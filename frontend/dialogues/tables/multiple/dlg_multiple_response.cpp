#include "frontend/dialogues/tables/multiple/dlg_multiple_response.h"

#include "frontend/core/text/text_utils.h"
#include "frontend/dialogues/support/frame/list_controls.h"
#include "frontend/dialogues/tables/common/factor_choices.h"
#include "frontend/dialogues/tables/common/new_table_window.h"
#include "frontend/dialogues/tables/multiple/multiple_response_command.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_range.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::tables {
namespace {

using ui::ComboStyle;
using ui::MultiSelect;

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "fraType", .kind = kFrame, .caption = "Type of multiple response columns", .at = {120, 0, 3240, 1380}},
    {.name = "optType", .kind = kOptionButton, .index = 0, .caption = "Dichotomy", .at = {120, 270, 3000, 285}, .in = "fraType", .value = "1"},
    {.name = "optType", .kind = kOptionButton, .index = 1, .caption = "Multiple", .at = {120, 540, 3000, 285}, .in = "fraType"},
    {.name = "optType", .kind = kOptionButton, .index = 2, .caption = "Separate table", .at = {120, 810, 3000, 285}, .in = "fraType"},
    {.name = "chkUnique", .kind = kCheckBox, .caption = "Unique responses", .at = {120, 1050, 3000, 285}, .in = "fraType", .value = "1", .visible = false,
     .toolTip = "Count the same response by any respondent only once"},
    {.name = "lblRfactoravailable", .kind = kLabel, .caption = "Multiple responses", .at = {120, 1470, 3240, 240}},
    {.name = "TxtRfactor", .kind = kTextBox, .at = {120, 1710, 3240, 315},
     .toolTip = "These factors must all have the same meaning for each level, or the same set of labels"},
    {.name = "cmdRfactor", .kind = kCommandButton, .caption = "<", .at = {3045, 1710, 315, 315}},
    {.name = "lstRfactor", .kind = kListBox, .at = {120, 2025, 3240, 1170}, .select = MultiSelect::Extended},
    {.name = "cboRfactor", .kind = kComboBox, .at = {120, 1710, 3240, 315}, .visible = false},
    {.name = "lblExtra", .kind = kLabel, .index = 0, .caption = "Level", .at = {120, 3270, 3240, 240}},
    {.name = "cboFactorValue", .kind = kComboBox, .at = {120, 3510, 3240, 315}, .comboStyle = ComboStyle::DropDownList},
    {.name = "cboLinkrfactor", .kind = kComboBox, .at = {120, 3510, 3240, 315}, .visible = false,
     .toolTip = "Contains repeated values, one for each response."},
    {.name = "lblMultipleLevels", .kind = kLabel, .caption = "Levels to be counted eg 1;2;1,2 ", .at = {120, 3270, 3240, 240}, .visible = false},
    {.name = "txtMultipleLevels", .kind = kTextBox, .at = {120, 3510, 3240, 315}, .value = "1;2;1,2", .visible = false},
    {.name = "chkMultipleLevels", .kind = kCheckBox, .caption = "Count more than one level", .at = {120, 3900, 3240, 285}},

    {.name = "lblDatAvailable", .kind = kLabel, .caption = "Other Factors", .at = {3480, 0, 2640, 240}},
    {.name = "txtFactor", .kind = kTextBox, .at = {3480, 240, 2640, 315}},
    {.name = "cmdFactor", .kind = kCommandButton, .caption = "<", .at = {5805, 240, 315, 315}},
    {.name = "lstFactor", .kind = kListBox, .at = {3480, 555, 2640, 1170}, .select = MultiSelect::Extended},
    {.name = "ChkWeights", .kind = kCheckBox, .caption = "Weights", .at = {3480, 1800, 2640, 285}},
    {.name = "LblWeights", .kind = kLabel, .index = 0, .caption = "Response level weights", .at = {3480, 2100, 2640, 240}, .visible = false},
    {.name = "CboRWeights", .kind = kComboBox, .at = {3480, 2340, 2640, 315}, .visible = false},
    {.name = "LblWeights", .kind = kLabel, .index = 1, .caption = "Respondent level weights", .at = {3480, 2700, 2640, 240}, .visible = false},
    {.name = "cboWeights", .kind = kComboBox, .at = {3480, 2100, 2640, 315}, .visible = false},
    {.name = "Chkfilter", .kind = kCheckBox, .caption = "Filter", .at = {3480, 3390, 900, 285}},
    {.name = "CboFilter", .kind = kComboBox, .at = {4380, 3360, 1740, 315}, .visible = false},
    {.name = "chkMargin", .kind = kCheckBox, .caption = "Display margins", .at = {3480, 3750, 2640, 285}, .value = "1"},
    {.name = "chkDataAsFactor", .kind = kCheckBox, .caption = "Treat data columns as a separate factor", .at = {3480, 4110, 4440, 285}, .visible = false},

    {.name = "fraSummmary", .kind = kFrame, .caption = "Display", .at = {6240, 0, 3840, 2820}},
    {.name = "optPercent", .kind = kOptionButton, .index = 0, .caption = "Counts", .at = {120, 270, 3600, 285}, .in = "fraSummmary", .value = "1"},
    {.name = "optPercent", .kind = kOptionButton, .index = 1, .caption = "Percentages of overall total", .at = {120, 540, 3600, 285}, .in = "fraSummmary"},
    {.name = "optPercent", .kind = kOptionButton, .index = 2, .caption = "Percentages of factor", .at = {120, 810, 3600, 285}, .in = "fraSummmary"},
    {.name = "optPercent", .kind = kOptionButton, .index = 3, .caption = "Percentages of multiple responses", .at = {120, 1080, 3600, 285}, .in = "fraSummmary"},
    {.name = "cboTotal", .kind = kComboBox, .at = {360, 1380, 3360, 315}, .in = "fraSummmary", .visible = false},
    {.name = "chkShowTotals", .kind = kCheckBox, .caption = "Show total counts with percentages", .at = {120, 1770, 3600, 285}, .in = "fraSummmary", .visible = false},
    {.name = "chkRespondents", .kind = kCheckBox, .index = 0, .caption = "All respondents", .at = {120, 1770, 3600, 285}, .in = "fraSummmary"},
    {.name = "chkRespondents", .kind = kCheckBox, .index = 1, .caption = "All +ve respondents", .at = {120, 2040, 3600, 285}, .in = "fraSummmary"},
    {.name = "Label4", .kind = kLabel, .caption = "Decimals", .at = {120, 2400, 1080, 240}, .in = "fraSummmary", .visible = false},
    {.name = "txtDecimal", .kind = kTextBox, .at = {1200, 2370, 420, 285}, .in = "fraSummmary", .value = "0", .visible = false},
    {.name = "UpDown8", .kind = kUpDown, .at = {1620, 2370, 240, 285}, .in = "fraSummmary", .visible = false},
    {.name = "fra100", .kind = kFrame, .caption = "100% represents all", .at = {6240, 2940, 3840, 1080}, .visible = false},
    {.name = "opt100", .kind = kOptionButton, .index = 0, .caption = "responses", .at = {120, 240, 3600, 255}, .in = "fra100", .value = "1"},
    {.name = "opt100", .kind = kOptionButton, .index = 1, .caption = "respondents", .at = {120, 495, 3600, 255}, .in = "fra100"},
    {.name = "opt100", .kind = kOptionButton, .index = 2, .caption = "active respondents", .at = {120, 750, 3600, 255}, .in = "fra100"},

    {.name = "lblTitle", .kind = kLabel, .caption = "Title", .at = {120, 4530, 600, 240}},
    {.name = "txtTitle", .kind = kTextBox, .at = {720, 4500, 5400, 315}},
};

// Restored in this order (the title is not kept).
constexpr std::string_view kKept[] = {
    "chkUnique", "optPercent", "opt100", "optType", "chkMargin", "txtDecimal", "txtFactor", "TxtRfactor",
    "chkRespondents", "cboFactorValue", "cboLinkrfactor", "cboRfactor", "cboTotal", "cboWeights", "ChkWeights",
    "chkShowTotals", "CboRWeights", "Chkfilter", "CboFilter", "chkMultipleLevels", "txtMultipleLevels", "chkDataAsFactor",
};
// clang-format on

constexpr std::int32_t kHelpContents = 0;
constexpr int kButtonTop = 4980;
constexpr int kWeightsTop = 2100;             // the respondents' weights, alone
constexpr int kWeightsUnderResponses = 2940;  // under the response table's weights

}  // namespace

constinit const DialogueForm dlg_MultResponse::kForm = {
    "dlg_MultResponse", "Tabulating Multiple Responses", kHelpContents, {0, 0, 10320, 5850}, kControls, kKept};

void dlg_MultResponse::WireControls() {
  auto& decimals = Named<ui::UpDown>("UpDown8");
  decimals.SetMin(0);
  decimals.SetMax(5);
  decimals.SetBuddy(&Named<ui::TextBox>("txtDecimal"));
  PickInto("txtFactor", "lstFactor", "cmdFactor");
  PickInto("TxtRfactor", "lstRfactor", "cmdRfactor");
  ShowWhileTicked("Chkfilter", {"CboFilter"});
  OnChange("txtFactor", [this] { FactorsChanged(); });
  OnChange("TxtRfactor", [this] { ResponsesChanged(); });
  OnChange("cboRfactor", [this] { ResponseColumnChanged(); });
  OnClick("cboRfactor", [this] { ResponseColumnChanged(); });
  OnChange("cboLinkrfactor", [this] { UpdateOkay(); });
  OnClick("cboLinkrfactor", [this] { UpdateOkay(); });
  OnClick("optType", [this](int index) { TypeChosen(index); });
  OnClick("optPercent", [this](int index) { PercentChosen(index); });
  OnClick("chkUnique", [this] {
    if (Ticked("optPercent", 3)) PercentChosen(3);
  });
  OnChange("cboWeights", [this] { PercentChosen(Chosen("optPercent", 4)); });
  OnClick("ChkWeights", [this] { WeightsClicked(); });
  OnClick("chkMultipleLevels", [this] {
    const bool several = Ticked("chkMultipleLevels");
    SetControlsVisible(several, {&NamedControl("lblMultipleLevels"), &NamedControl("txtMultipleLevels")});
    SetControlsVisible(!several, {&NamedControl("lblExtra", 0), &NamedControl("cboFactorValue")});
  });
}

void dlg_MultResponse::FillLists() {
  const WorksheetView& ws = Worksheet();
  FillElementList(Named<ui::ListBox>("lstFactor"), ws, kColumns, {.withData = true, .factor = true});
  FillElementList(Named<ui::ListBox>("lstRfactor"), ws, kColumns, {.withData = true, .factor = true});
  FillElementList(Named<ui::ComboBox>("cboRfactor"), ws, kColumns, {.withData = true, .factor = true});
  FillElementList(Named<ui::ComboBox>("cboLinkrfactor"), ws, kColumns, {.withData = true});
  FillElementList(Named<ui::ComboBox>("cboWeights"), ws, kColumns, {.withData = true, .factor = false});
  FillElementList(Named<ui::ComboBox>("CboFilter"), ws, kColumns, {.withData = true, .factor = false});
  const std::int32_t length = WsGetElementLength(ws, kColumns, ElementNumber(Named<ui::ComboBox>("cboRfactor").Text()));
  FillElementList(Named<ui::ComboBox>("CboRWeights"), ws, kColumns, {.withData = true, .length = length, .factor = false});
}

void dlg_MultResponse::AfterLoad() {
  TypeChosen(Chosen("optType", 3));
  PlaceListUnderTextBox(Named<ui::ListBox>("lstFactor"), Named<ui::TextBox>("txtFactor"), &Named<ui::CommandButton>("cmdFactor"));
  PlaceListUnderTextBox(Named<ui::ListBox>("lstRfactor"), Named<ui::TextBox>("TxtRfactor"), &Named<ui::CommandButton>("cmdRfactor"));
}

void dlg_MultResponse::LayOutStandardButtons() {
  // Help, Reset, Cancel and OK in a row at the bottom right.
  int left = ScaleWidth() - 4 * 1210;
  for (ui::CommandButton* button : {cmdHelp, cmdReset, cmdCancel, cmdOkay}) {
    button->Move(left, kButtonTop, 1100, 360);
    left += 1210;
  }
}

// The control values with the position of the level chosen in cboFactorValue, which OK reads.
ControlValues dlg_MultResponse::Values() const {
  ControlValues values = CurrentValues();
  values.Set("cboFactorValueIndex", std::to_string(Named<ui::ComboBox>("cboFactorValue").ListIndex()));
  return values;
}

int dlg_MultResponse::Chosen(std::string_view options, int count) const {
  for (int i = 0; i < count; ++i) {
    if (Ticked(options, i)) return i;
  }
  return 0;
}

void dlg_MultResponse::TypeChosen(int index) {
  const bool columns = index != 2, dichotomies = index == 0;
  SetControlsVisible(columns, {&NamedControl("lstRfactor"), &NamedControl("TxtRfactor"), &NamedControl("cmdRfactor")});
  SetControlsVisible(!columns, {&NamedControl("cboRfactor"), &NamedControl("cboLinkrfactor")});
  SetControlsVisible(dichotomies && !Ticked("chkMultipleLevels"), {&NamedControl("cboFactorValue")});
  SetControlsVisible(dichotomies, {&NamedControl("chkMultipleLevels")});
  if (!dichotomies) SetControlsVisible(false, {&NamedControl("lblMultipleLevels"), &NamedControl("txtMultipleLevels")});
  auto& extra = Named<ui::Label>("lblExtra", 0);
  extra.SetVisible(index == 2 || (dichotomies && !Ticked("chkMultipleLevels")));
  extra.SetCaption(index == 2 ? "Linking column" : "Level");
  SetControlsVisible(!dichotomies, {&NamedControl("chkUnique")});
  Named<ui::Label>("lblRfactoravailable").SetCaption(dichotomies ? "Multiple dichotomies" : "Multiple responses");
  if (Ticked("optPercent", 3)) PercentChosen(3);
  WeightsClicked();
  UpdateOkay();
}

// Every change of the option starts the decimals at 0 again.
void dlg_MultResponse::PercentChosen(int index) {
  Named<ui::TextBox>("txtDecimal").SetText("0");
  SetControlsVisible(index != 0, {&NamedControl("Label4"), &NamedControl("txtDecimal"), &NamedControl("UpDown8")});
  SetControlsVisible(index == 2, {&NamedControl("cboTotal")});
  SetControlsVisible(index == 1 || index == 2, {&NamedControl("chkShowTotals")});
  SetControlsVisible(index == 0, NamedControls("chkRespondents"));
  auto& active = NamedControl("opt100", 2);
  if (index == 1 || index == 2) {
    NamedControl("fra100").SetVisible(true);
    active.SetEnabled(true);
  } else if (index == 0) {
    NamedControl("fra100").SetVisible(false);
  } else if (Ticked("chkUnique") || Chosen("optType", 3) == 0) {
    // Each response counted once: 100% can stand for nothing but the responses.
    NamedControl("fra100").SetVisible(false);
    Named<ui::OptionButton>("opt100", 0).SetValue(true);
  } else {
    NamedControl("fra100").SetVisible(true);
    if (Ticked("opt100", 2)) Named<ui::OptionButton>("opt100", 0).SetValue(true);
    active.SetEnabled(false);
  }
}

// The weight columns offered are those of the respondents' length (of the first other factor)
// and, for a separate table, of the responses' length.
void dlg_MultResponse::WeightsClicked() {
  auto& weights = Named<ui::ComboBox>("cboWeights");
  auto& responseWeights = Named<ui::ComboBox>("CboRWeights");
  const std::vector<ui::Control*> labels = NamedControls("LblWeights");
  if (!Ticked("ChkWeights")) {
    SetControlsVisible(false, {&weights, &responseWeights});
    SetControlsVisible(false, labels);
    return;
  }
  const WorksheetView& ws = Worksheet();
  weights.SetVisible(true);
  const std::vector<std::string> factors = ElementNames(Named<ui::TextBox>("txtFactor").Text());
  const std::int32_t length = factors.empty() ? 0 : WsGetElementLength(ws, kColumns, ElementNumber(factors.front()));
  FillElementList(weights, ws, kColumns, {.withData = true, .length = length, .factor = false}, {.clearFirst = true});
  const bool separate = Chosen("optType", 3) == 2;
  SetControlsVisible(separate, {&responseWeights});
  SetControlsVisible(separate, labels);
  weights.Move(weights.Left(), separate ? kWeightsUnderResponses : kWeightsTop, weights.Width(), weights.Height());
  if (separate) {
    const std::int32_t responses = WsGetElementLength(ws, kColumns, ElementNumber(Named<ui::ComboBox>("cboRfactor").Text()));
    FillElementList(responseWeights, ws, kColumns, {.withData = true, .length = responses, .factor = false},
                    {.clearFirst = true});
  }
}

void dlg_MultResponse::FactorsChanged() {
  const std::string text = Named<ui::TextBox>("txtFactor").Text();
  OfferFactorsAgain(Named<ui::ListBox>("lstFactor"), text, Worksheet());
  OfferNamedFactors(Named<ui::ComboBox>("cboTotal"), text, true);
  WeightsClicked();
  UpdateOkay();
  NamedControl("chkDataAsFactor").SetVisible(!text.empty());
}

// The levels offered as the mark of a response are those of the first response column.
void dlg_MultResponse::ResponsesChanged() {
  const std::string text = Named<ui::TextBox>("TxtRfactor").Text();
  OfferFactorsAgain(Named<ui::ListBox>("lstRfactor"), text, Worksheet());
  auto& levels = Named<ui::ComboBox>("cboFactorValue");
  levels.Clear();
  const std::vector<std::string> columns = ElementNames(text);
  if (!columns.empty()) {
    const std::string labels = WsGetFactorValues(Worksheet(), ElementNumber(columns.front()));
    std::int32_t at = 1;
    for (std::string level = NextToken(labels, at, "\r\n"); !level.empty(); level = NextToken(labels, at, "\r\n"))
      levels.AddItem(level);
  }
  UpdateOkay();
}

// The linking columns offered: the factors, then the other columns of the response column's
// length. The other factors stay as they are: the factor list's selection is not pasted.
void dlg_MultResponse::ResponseColumnChanged() {
  const WorksheetView& ws = Worksheet();
  auto& link = Named<ui::ComboBox>("cboLinkrfactor");
  const std::string kept = link.Text();
  link.Clear();
  const std::int32_t length = WsGetElementLength(ws, kColumns, ElementNumber(Named<ui::ComboBox>("cboRfactor").Text()));
  FillElementList(link, ws, kColumns, {.withData = true, .factor = true});
  FillElementList(link, ws, kColumns, {.withData = true, .length = length, .factor = false});
  link.SetText(kept);
  WeightsClicked();
  UpdateOkay();
}

void dlg_MultResponse::UpdateOkay() { cmdOkay->SetEnabled(MultipleResponseOkEnabled(CurrentValues())); }

CommandOutcome dlg_MultResponse::BuildCommand(const ControlValues& values, const WorksheetView& /*worksheet*/) const {
  // OK builds a table (CarryOut); no command goes to the server.
  const MultipleOutcome ok = MultipleResponseOk(values);
  return ok.Refused() ? CommandOutcome::Refuse(ok.refusal) : CommandOutcome{};
}

bool dlg_MultResponse::CarryOut() {
  const MultipleOutcome ok = MultipleResponseOk(Values());
  std::string problem = ok.refusal;
  if (problem.empty()) {
    problem = MakeTableWindow(
        windows_, [&ok](TableHost& window) { return LayOutMultipleTable(window.Engine(), ok.request, window.Grid()); },
        Named<ui::TextBox>("txtTitle").Text());
  }
  if (problem.empty()) return true;
  ShowBox(problem);
  return false;
}

}  // namespace tolvar::dialogues::tables

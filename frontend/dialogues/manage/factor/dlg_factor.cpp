#include "frontend/dialogues/manage/factor/dlg_factor.h"

#include <algorithm>
#include <cmath>

#include "frontend/core/text/text_utils.h"
#include "frontend/dialogues/support/frame/list_controls.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/conventions/numbers.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::manage {
namespace {

using ui::ComboStyle;

constexpr int kOptionCount = 5;
constexpr int kExistingLabels = 1;
constexpr int kNewLabels = 2;
constexpr int kUndoFactor = 3;
constexpr int kLabelsFromData = 4;

// The label list and its move buttons lie over the typed labels; only one of them shows.
// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "Label3", .kind = kLabel, .caption = "Data column", .at = {120, 120, 2520, 255}},
    {.name = "cboData", .kind = kComboBox, .at = {120, 375, 2520, 315}},
    {.name = "fraOptions", .kind = kFrame, .caption = "Make variable into a factor", .at = {120, 840, 4080, 2220}},
    {.name = "optLevels", .kind = kOptionButton, .index = 0, .caption = "Number of levels", .at = {120, 300, 2460, 285}, .in = "fraOptions", .value = "1"},
    {.name = "txtLevels", .kind = kTextBox, .at = {2700, 285, 900, 315}, .in = "fraOptions"},
    {.name = "optLevels", .kind = kOptionButton, .index = 1, .caption = "Attach to existing label column", .at = {120, 690, 3840, 285}, .in = "fraOptions"},
    {.name = "optLevels", .kind = kOptionButton, .index = 2, .caption = "Attach to new label column", .at = {120, 1050, 3840, 285}, .in = "fraOptions"},
    {.name = "optLevels", .kind = kOptionButton, .index = 3, .caption = "Make factor into an ordinary variable", .at = {120, 1410, 3840, 285}, .in = "fraOptions", .visible = false},
    {.name = "optLevels", .kind = kOptionButton, .index = 4, .caption = "Generate new label column from data", .at = {120, 1770, 3840, 285}, .in = "fraOptions"},
    {.name = "cboExisting", .kind = kComboBox, .at = {4380, 840, 1680, 315}, .visible = false, .comboStyle = ComboStyle::DropDownList},
    {.name = "cboNew", .kind = kComboBox, .at = {4380, 840, 1680, 315}, .visible = false, .comboStyle = ComboStyle::DropDownList},
    {.name = "txtLabelData", .kind = kTextBox, .at = {4380, 1260, 1680, 1800}, .visible = false},
    {.name = "lstLabels", .kind = kListBox, .at = {4380, 1260, 1680, 1800}, .visible = false},
    {.name = "cmdMove", .kind = kCommandButton, .index = 0, .caption = "Top", .at = {6120, 1260, 840, 375}, .visible = false, .toolTip = "Move the label to the top"},
    {.name = "cmdMove", .kind = kCommandButton, .index = 1, .caption = "Up", .at = {6120, 1680, 840, 375}, .visible = false, .toolTip = "Move the label up one place"},
    {.name = "cmdMove", .kind = kCommandButton, .index = 2, .caption = "Down", .at = {6120, 2100, 840, 375}, .visible = false, .toolTip = "Move the label down one place"},
    {.name = "cmdMove", .kind = kCommandButton, .index = 3, .caption = "Bottom", .at = {6120, 2520, 840, 375}, .visible = false, .toolTip = "Move the label to the bottom"},
    {.name = "chkCopy", .kind = kCheckBox, .caption = "Copy result into a new column", .at = {120, 3240, 3360, 285}},
    {.name = "cboCopy", .kind = kComboBox, .at = {3540, 3225, 1080, 315}, .visible = false, .comboStyle = ComboStyle::DropDownList},
    {.name = "lblCopyLabel", .kind = kLabel, .caption = "with label", .at = {4800, 3255, 960, 255}, .visible = false},
    {.name = "cboCopyLabel", .kind = kComboBox, .at = {5820, 3225, 1140, 315}, .visible = false, .comboStyle = ComboStyle::DropDownList},
};

constexpr std::string_view kKept[] = {"cboData", "optLevels", "txtLevels", "cboExisting"};
// clang-format on

constexpr std::int32_t kHelpContents = 0;

}  // namespace

constinit const DialogueForm dlg_Factor::kForm = {
    "dlg_Factor", "Make or modify a factor column", kHelpContents, {0, 0, 8640, 4080}, kControls, kKept};

void dlg_Factor::WireControls() {
  Named<ui::TextBox>("txtLabelData").SetMultiLine(true);
  OnChange("cboData", [this] { ColumnChanged(); });
  OnClick("cboData", [this] { ColumnChanged(); });
  OnClick("optLevels", [this](int option) { OptionChanged(option); });
  OnChange("cboExisting", [this] { FillLabelList(); });
  OnClick("cboExisting", [this] { FillLabelList(); });
  OnClick("cmdMove", [this](int direction) { MoveLabel(direction); });
  OnClick("chkCopy", [this] { ShowCopyControls(); });
  // OK tells CarryOut that the dialogue closes after it.
  cmdOkay->OnClick = [this, frameOk = cmdOkay->OnClick] {
    okPressed_ = true;
    frameOk();
    okPressed_ = false;
  };
}

void dlg_Factor::FillLists() {
  auto& data = Named<ui::ComboBox>("cboData");
  data.Clear();
  FillColumnList(data, Worksheet());
  if (const std::string current = CurrentColumnReference(Worksheet()); !current.empty()) data.SetText(current);
}

void dlg_Factor::AfterLoad() {
  applied_.clear();
  if (WsGetElementCapacity(Worksheet(), kLabelColumns) == 0)
    for (const int option : {kExistingLabels, kNewLabels, kLabelsFromData}) NamedControl("optLevels", option).SetEnabled(false);
  ColumnChanged();
}

namespace {

// Items that name an element (a drop-down list ends with an empty one).
bool HasElements(const ui::ComboBox& combo) {
  for (int i = 0; i < combo.ListCount(); ++i)
    if (!combo.List(i).empty()) return true;
  return false;
}

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The whole number of levels typed ("," or "." as the decimal separator), within what a label
// column can hold.
std::int32_t LevelCount(const std::string& typed) {
  constexpr double kMostLevels = 32767;
  const double value = std::nearbyint(conv::ParseNumber(typed).value_or(0));
  return static_cast<std::int32_t>(std::clamp(value, 0.0, kMostLevels));
}

}  // namespace

void dlg_Factor::ColumnChanged() {
  const std::string data = Trimmed(Named<ui::ComboBox>("cboData").Text());
  cmdOkay->SetEnabled(!data.empty());
  cmdApply->SetEnabled(!data.empty());
  dataColumnNumber_ = ElementNumber(data);
  dataColumnType_ = WsGetElementType(Worksheet(), kColumns, dataColumnNumber_);
  auto& existing = Named<ui::ComboBox>("cboExisting");
  auto& fresh = Named<ui::ComboBox>("cboNew");
  FillElementList(existing, Worksheet(), kLabelColumns, {.withData = true}, {.clearFirst = true, .selectIndex = 0});
  FillElementList(fresh, Worksheet(), kLabelColumns, {.withData = false, .locked = false},
                  {.clearFirst = true, .selectIndex = 0});
  if (dataColumnNumber_ == 0) return;

  auto& levels = Named<ui::TextBox>("txtLevels");
  auto option = [this](int index) -> ui::OptionButton& { return Named<ui::OptionButton>("optLevels", index); };
  option(0).SetCaption("Number of levels");
  SuggestLevels();
  levels.SetVisible(true);
  auto& frame = Named<ui::Frame>("fraOptions");
  if (dataColumnType_ != "F") {
    frame.SetCaption("Make variable into a factor");
    option(kUndoFactor).SetVisible(false);
    option(kLabelsFromData).SetVisible(true);
    if (option(kUndoFactor).Value()) option(0).SetValue(true);
    labelColumnNumber_ = 0;
  } else {
    frame.SetCaption("Change an existing factor");
    option(kUndoFactor).SetVisible(true);
    option(kLabelsFromData).SetVisible(false);
    if (option(kLabelsFromData).Value()) option(0).SetValue(true);
    labelColumnNumber_ = WsGetElementLabel(Worksheet(), kColumns, dataColumnNumber_);
    if (labelColumnNumber_ != 0) {
      option(0).SetCaption("Detach label column");
      levels.SetVisible(false);
      if (option(kExistingLabels).Value()) OptionChanged(kExistingLabels);
      else option(kExistingLabels).SetValue(true);
    }
  }

  const bool counted = !levels.Text().empty();
  option(0).SetEnabled(counted);
  option(kExistingLabels).SetEnabled(counted && HasElements(existing));
  option(kNewLabels).SetEnabled(counted && HasElements(fresh));
  option(kLabelsFromData).SetEnabled(HasElements(fresh));
  for (int i = 0; i < kOptionCount; ++i) {
    if (!option(i).Value() || option(i).Enabled()) continue;
    option(i).SetValue(false);
    for (int other = 0; other < kOptionCount; ++other)
      if (option(other).Enabled() && option(other).Visible()) {
        option(other).SetValue(true);
        break;
      }
    break;
  }
}

void dlg_Factor::SuggestLevels() {
  auto& levels = Named<ui::TextBox>("txtLevels");
  if (dataColumnType_ == "F") {
    levels.SetText(std::to_string(WsGetElementDf(Worksheet(), kColumns, dataColumnNumber_) + 1));
    return;
  }
  const std::optional<std::int32_t> count = SuggestedLevelCount(Worksheet(), dataColumnNumber_);
  levels.SetText(count ? std::to_string(*count) : std::string());
}

void dlg_Factor::OptionChanged(int option) {
  SetControlsVisible(false, {&NamedControl("lstLabels"), &NamedControl("txtLevels"), &NamedControl("cboExisting"),
                             &NamedControl("cboNew"), &NamedControl("txtLabelData")});
  SetControlsVisible(false, NamedControls("cmdMove"));
  reordered_ = false;
  cmdApply->SetEnabled(cmdOkay->Enabled());
  switch (option) {
    case 0:
      SuggestLevels();
      NamedControl("txtLevels").SetVisible(true);
      break;
    case kExistingLabels: {
      auto& existing = Named<ui::ComboBox>("cboExisting");
      existing.SetVisible(true);
      const int index = labelColumnNumber_ != 0 ? FindListIndexOfElement(GetListItems(existing), labelColumnNumber_) : -1;
      existing.SetListIndex(index);
      NamedControl("lstLabels").SetVisible(true);
      SetControlsVisible(true, NamedControls("cmdMove"));
      FillLabelList();
      break;
    }
    case kNewLabels: {
      auto& fresh = Named<ui::ComboBox>("cboNew");
      fresh.SetVisible(true);
      NamedControl("optLevels", kNewLabels).SetEnabled(HasElements(fresh));
      const std::string labels =
          dataColumnType_ == "F" && labelColumnNumber_ != 0
              ? WsGetLabelValues(Worksheet(), labelColumnNumber_)
              : NumberedLevelLabels(LevelCount(Named<ui::TextBox>("txtLevels").Text()));
      Named<ui::TextBox>("txtLabelData").SetText(labels);
      NamedControl("txtLabelData").SetVisible(true);
      break;
    }
    case kUndoFactor: cmdApply->SetEnabled(false); break;
    case kLabelsFromData: NamedControl("cboNew").SetVisible(true); break;
    default: break;
  }
}

void dlg_Factor::FillLabelList() {
  auto& list = Named<ui::ListBox>("lstLabels");
  list.Clear();
  const std::string existing = Named<ui::ComboBox>("cboExisting").Text();
  if (existing.empty()) return;
  const std::string values = WsGetLabelValues(Worksheet(), ElementNumber(existing));
  std::int32_t position = 1;
  for (std::int32_t item = 0; position > 0 && position <= static_cast<std::int32_t>(values.size()); ++item) {
    const std::string label = NextToken(values, position, "\r\n");
    if (label.empty()) break;
    list.AddItem(label);
    list.SetItemData(list.NewIndex(), item);
  }
}

void dlg_Factor::MoveLabel(int direction) {
  auto& list = Named<ui::ListBox>("lstLabels");
  const int from = list.ListIndex();
  const int last = list.ListCount() - 1;
  if (from < 0 || (direction <= 1 && from == 0) || (direction >= 2 && from == last)) return;
  const int to = direction == 0 ? 0 : direction == 1 ? from - 1 : direction == 2 ? from + 1 : last;
  const std::string text = list.List(from);
  const std::int32_t data = list.ItemData(from);
  list.RemoveItem(from);
  list.AddItem(text, to);
  list.SetItemData(to, data);
  list.SetListIndex(to);
  reordered_ = true;
  ShowCopyControls();
}

void dlg_Factor::ShowCopyControls() {
  auto& copy = Named<ui::ComboBox>("cboCopy");
  auto& copyLabel = Named<ui::ComboBox>("cboCopyLabel");
  const bool ticked = Ticked("chkCopy");
  if (ticked) {
    FillElementList(copy, Worksheet(), kColumns, {.withData = false, .locked = false}, {.clearFirst = true, .selectIndex = 0});
    if (reordered_)
      FillElementList(copyLabel, Worksheet(), kLabelColumns, {.withData = false, .locked = false},
                      {.clearFirst = true, .selectIndex = 0});
  }
  copy.SetVisible(ticked);
  copyLabel.SetVisible(ticked && reordered_);
  NamedControl("lblCopyLabel").SetVisible(ticked && reordered_);
}

LabelOrder dlg_Factor::CurrentLabelOrder() const {
  LabelOrder order;
  order.reordered = reordered_;
  const auto& list = Named<ui::ListBox>("lstLabels");
  for (int i = 0; i < list.ListCount(); ++i) order.firstPositions.push_back(list.ItemData(i));
  return order;
}

CommandOutcome dlg_Factor::BuildCommand(const ControlValues& values, const WorksheetView& /*worksheet*/) const {
  return FactorCommand(values, CurrentLabelOrder());
}

bool dlg_Factor::CarryOut() {
  const CommandOutcome outcome = BuildCommand(CurrentValues(), Worksheet());
  // OK after Apply, when the focus went elsewhere in between (a click on a list): what Apply sent,
  // or what the dialogue proposed right after it, is not sent again; only a change is.
  if (okPressed_ && !outcome.Refused() && std::ranges::find(applied_, outcome.text) != applied_.end()) return true;
  if (!Dialogue::CarryOut()) {
    // OK saves and closes also after the dialogue's own two messages.
    return okPressed_ && (outcome.refusal == kLevelsMissingMessage || outcome.refusal == kReorderLabelMissingMessage);
  }
  reordered_ = false;
  ColumnChanged();
  applied_.clear();
  if (!okPressed_) {
    applied_.push_back(outcome.text);
    const CommandOutcome next = BuildCommand(CurrentValues(), Worksheet());
    if (!next.Refused()) applied_.push_back(next.text);
  }
  return true;
}

}  // namespace tolvar::dialogues::manage

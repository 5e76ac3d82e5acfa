#include "frontend/dialogues/data/regular_sequence/dlg_regular_sequence.h"

#include "frontend/dialogues/data/regular_sequence/sequence_command.h"
#include "frontend/dialogues/support/frame/list_controls.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::data {
namespace {

using ui::ComboStyle;

constexpr std::string_view kDateTip = "Enter a date by modifying the displayed date or using the drop-down calendar";

// The preview lies right of the narrow form; showing it widens the form by its width and a
// margin. From and To share their places with the date pickers, the sequence frame with the
// single value's.
// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "optAction", .kind = kOptionButton, .index = 0, .caption = "Sequence", .at = {120, 120, 1500, 285}, .value = "1"},
    {.name = "optAction", .kind = kOptionButton, .index = 1, .caption = "Single value", .at = {1740, 120, 1600, 285}},
    {.name = "optAction", .kind = kOptionButton, .index = 2, .caption = "Dates", .at = {3480, 120, 1200, 285}},

    {.name = "FraRegular", .kind = kFrame, .caption = "Sequence definition", .at = {120, 480, 6000, 2340}},
    {.name = "lblregular", .kind = kLabel, .index = 0, .caption = "From", .at = {120, 330, 1740, 255}, .in = "FraRegular"},
    {.name = "txtregular", .kind = kTextBox, .index = 0, .at = {1920, 300, 1500, 315}, .in = "FraRegular", .value = "1"},
    {.name = "dtFrom", .kind = ui::ControlKind::DatePicker, .at = {1920, 300, 1800, 315}, .in = "FraRegular", .visible = false, .toolTip = kDateTip},
    {.name = "lblregular", .kind = kLabel, .index = 1, .caption = "To", .at = {120, 720, 1740, 255}, .in = "FraRegular"},
    {.name = "txtregular", .kind = kTextBox, .index = 1, .at = {1920, 690, 1500, 315}, .in = "FraRegular"},
    {.name = "dtTo", .kind = ui::ControlKind::DatePicker, .at = {1920, 690, 1800, 315}, .in = "FraRegular", .visible = false, .toolTip = kDateTip},
    {.name = "lblregular", .kind = kLabel, .index = 2, .caption = "In steps of", .at = {120, 1110, 1740, 255}, .in = "FraRegular"},
    {.name = "txtregular", .kind = kTextBox, .index = 2, .at = {1920, 1080, 1500, 315}, .in = "FraRegular", .value = "1"},
    {.name = "cboStepType", .kind = kComboBox, .at = {3540, 1080, 1500, 315}, .in = "FraRegular", .value = "Days", .visible = false,
     .items = kDateStepItems, .comboStyle = ComboStyle::DropDownList},
    {.name = "lblregular", .kind = kLabel, .index = 3, .caption = "Repeat values", .at = {120, 1500, 1740, 255}, .in = "FraRegular"},
    {.name = "txtregular", .kind = kTextBox, .index = 3, .at = {1920, 1470, 800, 315}, .in = "FraRegular", .value = "1"},
    {.name = "lblTimes", .kind = kLabel, .index = 0, .caption = "time(s)", .at = {2820, 1500, 900, 255}, .in = "FraRegular"},
    {.name = "lblregular", .kind = kLabel, .index = 4, .caption = "Repeat sequence", .at = {120, 1890, 1740, 255}, .in = "FraRegular"},
    {.name = "txtregular", .kind = kTextBox, .index = 4, .at = {1920, 1860, 800, 315}, .in = "FraRegular", .value = "1"},
    {.name = "lblTimes", .kind = kLabel, .index = 1, .caption = "time(s)", .at = {2820, 1890, 900, 255}, .in = "FraRegular"},

    {.name = "fraValue", .kind = kFrame, .caption = "Repeat of single value", .at = {120, 480, 6000, 1200}, .visible = false},
    {.name = "lblValue", .kind = kLabel, .index = 0, .caption = "Value", .at = {120, 330, 1740, 255}, .in = "fraValue"},
    {.name = "txtValue", .kind = kTextBox, .index = 0, .at = {1920, 300, 1500, 315}, .in = "fraValue", .value = "1"},
    {.name = "lblValue", .kind = kLabel, .index = 1, .caption = "Repeated", .at = {120, 720, 1740, 255}, .in = "fraValue"},
    {.name = "txtValue", .kind = kTextBox, .index = 1, .at = {1920, 690, 800, 315}, .in = "fraValue"},
    {.name = "lblValueTimes", .kind = kLabel, .caption = "time(s)", .at = {2820, 720, 900, 255}, .in = "fraValue"},

    {.name = "lblInto", .kind = kLabel, .caption = "Into", .at = {120, 3060, 600, 255}},
    {.name = "cboInto", .kind = kComboBox, .at = {720, 3030, 2000, 315}},

    {.name = "fraWhere", .kind = kFrame, .caption = "Fill from", .at = {120, 3480, 6000, 720}},
    {.name = "OptWhere", .kind = kOptionButton, .index = 0, .caption = "Top", .at = {120, 300, 900, 285}, .in = "fraWhere", .value = "1"},
    {.name = "OptWhere", .kind = kOptionButton, .index = 2, .caption = "Row", .at = {1140, 300, 800, 285}, .in = "fraWhere"},
    {.name = "txtRow", .kind = kTextBox, .index = 1, .at = {1980, 270, 900, 315}, .in = "fraWhere"},
    {.name = "lblOvertype", .kind = kLabel, .caption = "(Overtype)", .at = {2940, 300, 1100, 255}, .in = "fraWhere"},
    {.name = "OptWhere", .kind = kOptionButton, .index = 3, .caption = "Append", .at = {4200, 300, 1200, 285}, .in = "fraWhere"},

    {.name = "cmdPreview", .kind = kCommandButton, .caption = "Show/Hide Preview", .at = {120, 4380, 1935, 375}},
    {.name = "cmdRefreshPreview", .kind = kCommandButton, .caption = "Refresh Preview", .at = {2175, 4380, 1935, 375}, .visible = false},

    {.name = "lblPreview", .kind = kLabel, .caption = "Preview", .at = {7680, 120, 2400, 255}, .visible = false},
    {.name = "txtPreview", .kind = kTextBox, .at = {7680, 420, 2400, 3600}, .visible = false},
    {.name = "lblLength", .kind = kLabel, .caption = "Length", .at = {7680, 4140, 700, 255}, .visible = false},
    {.name = "txtLength", .kind = kTextBox, .at = {8460, 4110, 900, 315}, .visible = false},
};

constexpr std::string_view kKept[] = {
    "optAction", "txtregular", "dtFrom", "dtTo", "cboStepType", "txtValue", "OptWhere", "txtRow",
};
// clang-format on

constexpr int kPreviewMargin = 200;  // twips right of the preview
// The dialogue has no help topic of its own, so Help opens the contents.
constexpr std::int32_t kHelpContents = 0;

}  // namespace

constinit const DialogueForm dlg_RegularSequence::kForm = {
    "dlg_RegularSequence", "Entry of regular sequence", kHelpContents, {0, 0, 7680, 5400}, kControls, kKept};

void dlg_RegularSequence::WireControls() {
  auto& preview = Named<ui::TextBox>("txtPreview");
  preview.SetMultiLine(true);
  preview.SetLocked(true);
  Named<ui::TextBox>("txtLength").SetLocked(true);
  OnClick("optAction", [this](int) { ActionChosen(); });
  OnClick("OptWhere", [this](int) { WhereChosen(); });
  OnClick("cboInto", [this] { UpdateButtons(); });
  OnChange("cboInto", [this] { UpdateButtons(); });
  OnClick("cmdPreview", [this] { ShowPreview(!previewShown_); });
  OnClick("cmdRefreshPreview", [this] { BuildPreview(); });
  cmdOkay->SetEnabled(false);
  cmdApply->SetEnabled(false);
}

void dlg_RegularSequence::FillLists() {
  auto& into = Named<ui::ComboBox>("cboInto");
  into.Clear();
  FillElementList(into, Worksheet(), kColumns, {.withData = false}, {.selectIndex = 0});
  const std::string rows = std::to_string(WsGetKindLength(Worksheet(), kColumns));
  Named<ui::TextBox>("txtValue", 1).SetText(rows);
  Named<ui::TextBox>("txtregular", 1).SetText(rows);
  narrowWidth_ = Width();
  previewShown_ = false;
}

void dlg_RegularSequence::AfterReset() { UpdateButtons(); }

void dlg_RegularSequence::AfterLoad() {
  sentTarget_.clear();
  filledColumns_.clear();
}

void dlg_RegularSequence::ActionChosen() {
  const bool single = Ticked("optAction", 1);
  const bool dates = Ticked("optAction", 2);
  SetControlsVisible(!single, {&NamedControl("FraRegular"), &NamedControl("cmdPreview")});
  NamedControl("fraValue").SetVisible(single);
  NamedControl("cboStepType").SetVisible(dates);
  NamedControl("dtFrom").SetVisible(dates);
  NamedControl("dtTo").SetVisible(dates);
  for (int i : {0, 1}) NamedControl("txtregular", i).SetVisible(!single && !dates);
  if (!single) {
    Named<ui::TextBox>("txtregular", 0).SetText("1");
    Named<ui::TextBox>("txtregular", 1).SetText(std::to_string(AvailableLength(CurrentValues(), Worksheet())));
  }
  ShowPreview(false);
}

void dlg_RegularSequence::WhereChosen() {
  auto& into = Named<ui::ComboBox>("cboInto");
  if (Ticked("OptWhere", 0)) {
    FillElementList(into, Worksheet(), kColumns, {.withData = false}, {.clearFirst = true, .selectIndex = 0});
  } else {
    into.SetText("");
    FillElementList(into, Worksheet(), kColumns, {.withData = true}, {.clearFirst = true});
  }
  UpdateButtons();
}

void dlg_RegularSequence::UpdateButtons() {
  const bool filled = !Named<ui::ComboBox>("cboInto").Text().empty();
  cmdOkay->SetEnabled(filled);
  cmdApply->SetEnabled(filled);
}

void dlg_RegularSequence::CompleteEntries() {
  for (const Completion& c : CompletedEntries(CurrentValues(), Worksheet()))
    Named<ui::TextBox>(c.name, c.index).SetText(c.text);
}

bool dlg_RegularSequence::CarryOut() {
  CompleteEntries();  // the user sees what the empty boxes stood for
  const std::string target = Named<ui::ComboBox>("cboInto").Text();
  if (!Dialogue::CarryOut()) return false;
  sentTarget_ = target;
  return true;
}

void dlg_RegularSequence::AfterApplyLeft() {
  // The worksheet shows the filled column only once the server has finished.
  filledColumns_ += (filledColumns_.empty() ? "" : " ") + sentTarget_;
  ProposeFreeColumn();
}

void dlg_RegularSequence::ProposeFreeColumn() {
  auto& into = Named<ui::ComboBox>("cboInto");
  FillElementList(into, Worksheet(), kColumns, {.withData = false, .exclude = filledColumns_},
                  {.clearFirst = true, .selectIndex = 0});
  // With no free column left, the column just filled is not proposed again.
  if (into.ListCount() == 0) into.SetText("");
  UpdateButtons();
}

CommandOutcome dlg_RegularSequence::BuildCommand(const ControlValues& values, const WorksheetView& worksheet) const {
  return RegularSequenceCommand(values, worksheet);
}

void dlg_RegularSequence::ShowPreview(bool shown) {
  const auto& preview = Named<ui::TextBox>("txtPreview");
  Move(Left(), Top(), shown ? narrowWidth_ + preview.Width() + kPreviewMargin : narrowWidth_);
  SetControlsVisible(shown, {&NamedControl("cmdRefreshPreview"), &NamedControl("lblPreview"),
                             &NamedControl("txtPreview"), &NamedControl("lblLength"), &NamedControl("txtLength")});
  previewShown_ = shown;
  if (shown) BuildPreview();
}

void dlg_RegularSequence::BuildPreview() {
  if (Ticked("optAction", 1)) return;
  CompleteEntries();
  const SequencePreview preview = RegularSequencePreview(CurrentValues(), Worksheet());
  if (!preview.refusal.empty()) {
    ShowBox(preview.refusal, preview.refusalStyle);
    return;
  }
  Named<ui::TextBox>("txtLength").SetText(std::to_string(preview.values.count));
  Named<ui::TextBox>("txtPreview").SetText(preview.values.text + "\r\n");
}

}  // namespace tolvar::dialogues::data

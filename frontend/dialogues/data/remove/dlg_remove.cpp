#include "frontend/dialogues/data/remove/dlg_remove.h"

#include "frontend/dialogues/data/remove/remove_command.h"
#include "frontend/dialogues/support/frame/list_controls.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::data {
namespace {

using ui::MultiSelect;

// fraRows and chkLabel share their place: the mode shows one of them.
// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "fraType", .kind = kFrame, .caption = "Type of data", .at = {120, 120, 1800, 1500}},
    {.name = "optType", .kind = kOptionButton, .index = 0, .caption = "Strings(S)", .at = {120, 270, 1560, 285}, .in = "fraType"},
    {.name = "optType", .kind = kOptionButton, .index = 1, .caption = "Labels(L)", .at = {120, 570, 1560, 285}, .in = "fraType"},
    {.name = "optType", .kind = kOptionButton, .index = 2, .caption = "Constants(K)", .at = {120, 870, 1560, 285}, .in = "fraType"},
    {.name = "optType", .kind = kOptionButton, .index = 3, .caption = "Columns(X)", .at = {120, 1170, 1560, 285}, .in = "fraType", .value = "1"},
    {.name = "lblDatAvailable", .kind = kLabel, .caption = "Available data", .at = {2100, 150, 2400, 255}},
    {.name = "txtData", .kind = kTextBox, .at = {2100, 420, 2085, 315}},
    {.name = "cmdData", .kind = kCommandButton, .caption = "<", .at = {4185, 420, 315, 315}},
    {.name = "lstData", .kind = kListBox, .at = {2100, 735, 2400, 885}, .select = MultiSelect::Extended},

    {.name = "fraColumns", .kind = kFrame, .caption = "Remove", .at = {120, 1740, 4380, 1260}},
    {.name = "OptColumn", .kind = kOptionButton, .index = 0, .caption = "Columns", .at = {120, 270, 1200, 285}, .in = "fraColumns", .value = "1"},
    {.name = "OptColumn", .kind = kOptionButton, .index = 1, .caption = "Rows", .at = {120, 570, 1200, 285}, .in = "fraColumns"},
    {.name = "OptColumn", .kind = kOptionButton, .index = 2, .caption = "Data", .at = {120, 870, 1200, 285}, .in = "fraColumns"},
    {.name = "LblRows", .kind = kLabel, .at = {1380, 270, 2880, 900}, .in = "fraColumns", .visible = false},

    {.name = "fraRows", .kind = kFrame, .caption = "Remove rows of data", .at = {120, 3120, 4380, 690}, .visible = false},
    {.name = "lblrow1", .kind = kLabel, .index = 0, .caption = "From row", .at = {120, 300, 900, 255}, .in = "fraRows"},
    {.name = "txtrow", .kind = kTextBox, .index = 0, .at = {1080, 270, 1080, 285}, .in = "fraRows"},
    {.name = "lblrow1", .kind = kLabel, .index = 1, .caption = "to", .at = {2340, 300, 300, 255}, .in = "fraRows"},
    {.name = "txtrow", .kind = kTextBox, .index = 1, .at = {2700, 270, 1080, 285}, .in = "fraRows"},
    {.name = "chkLabel", .kind = kCheckBox, .caption = "Remove attached labels", .at = {240, 3180, 3000, 285}, .value = "1",
     .toolTip = "Automatically removes the labels that are connected to factor columns"},

    {.name = "fraVCmatrix", .kind = kFrame, .caption = "Variance-covariance matrix", .at = {120, 3930, 4380, 630}},
    {.name = "chkvc", .kind = kCheckBox, .caption = "Check to remove", .at = {120, 270, 3000, 285}, .in = "fraVCmatrix"},
};

constexpr std::string_view kKept[] = {"optType", "OptColumn", "txtrow", "chkLabel"};
// clang-format on

constexpr std::string_view kRowsMoveUp =
    "Unless these are the last rows containing data,  any data in the rows below are moved up.";
constexpr std::string_view kMissingInserted =
    "Unless these are the last rows, missing values are inserted. Any data in the rows below are left unchanged.";

// The dialogue has no help topic of its own, so Help opens the contents.
constexpr std::int32_t kHelpContents = 0;

}  // namespace

constinit const DialogueForm dlg_Remove::kForm = {
    "dlg_Remove", "Remove", kHelpContents, {0, 0, 6060, 4800}, kControls, kKept};

void dlg_Remove::WireControls() {
  PickInto("txtData", "lstData", "cmdData");
  OnChange("txtData", [this] { UpdateOkButton(); });
  OnClick("chkvc", [this] { UpdateOkButton(); });
  OnClick("optType", [this](int index) { optType_Click(index); });
  OnClick("OptColumn", [this](int) { OptColumn_Click(); });
  Named<ui::Label>("LblRows").SetWordWrap(true);
}

void dlg_Remove::AfterLoad() {
  // Reset chose the kind: its list is filled and the frames shown for it.
  for (int kind = kStrings; kind <= kColumns; ++kind)
    if (Ticked("optType", kind)) optType_Click(kind);
  NamedControl("chkvc").SetEnabled(WsGetElementsInUse(Worksheet(), kMatrix) >= 1);
  PlaceListUnderTextBox(Named<ui::ListBox>("lstData"), Named<ui::TextBox>("txtData"), &Named<ui::CommandButton>("cmdData"));
  UpdateOkButton();
}

void dlg_Remove::optType_Click(int index) {
  Named<ui::TextBox>("txtData").SetText("");
  auto& list = Named<ui::ListBox>("lstData");
  list.Clear();
  FillElementList(list, Worksheet(), index, {.withData = true});
  if (index == kColumns) {
    NamedControl("fraColumns").SetVisible(true);
    OptColumn_Click();
  } else {
    SetControlsVisible(false, {&NamedControl("fraColumns"), &NamedControl("fraRows"), &NamedControl("chkLabel")});
  }
}

void dlg_Remove::OptColumn_Click() {
  const bool wholeColumns = Ticked("OptColumn", 0);
  SetControlsVisible(!wholeColumns, {&NamedControl("fraRows"), &NamedControl("LblRows")});
  NamedControl("chkLabel").SetVisible(wholeColumns);
  if (!wholeColumns) Named<ui::Label>("LblRows").SetCaption(Ticked("OptColumn", 1) ? kRowsMoveUp : kMissingInserted);
}

void dlg_Remove::UpdateOkButton() {
  cmdOkay->SetEnabled(!Named<ui::TextBox>("txtData").Text().empty() || Ticked("chkvc"));
}

CommandOutcome dlg_Remove::BuildCommand(const ControlValues& values, const WorksheetView& /*worksheet*/) const {
  return RemoveCommand(values);
}

}  // namespace tolvar::dialogues::data

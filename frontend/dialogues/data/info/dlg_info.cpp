#include "frontend/dialogues/data/info/dlg_info.h"

#include <algorithm>

#include "frontend/dialogues/data/info/worksheet_information.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_text.h"
#include "platform/ui/controls_views.h"

namespace tolvar::dialogues::data {
namespace {

constexpr int kGeneralPage = 5;
constexpr int kSpecific = 5;  // the index of the kind page's boxes in the text box arrays
constexpr int kMatrixColumnTwips = 300;
constexpr int kMatrixColumnsShown = 20;

// The general grid of text boxes, one row per kind, and the kind page's boxes at index 5.
// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "fraType", .kind = kFrame, .caption = "Show", .at = {120, 120, 1800, 2520}},
    {.name = "OptType", .kind = kOptionButton, .index = 0, .caption = "Strings (S)", .at = {100, 270, 1680, 285}, .in = "fraType"},
    {.name = "OptType", .kind = kOptionButton, .index = 1, .caption = "Labels (L)", .at = {100, 630, 1680, 285}, .in = "fraType"},
    {.name = "OptType", .kind = kOptionButton, .index = 2, .caption = "Constants (K)", .at = {100, 990, 1680, 285}, .in = "fraType"},
    {.name = "OptType", .kind = kOptionButton, .index = 3, .caption = "Columns (X)", .at = {100, 1350, 1680, 285}, .in = "fraType"},
    {.name = "OptType", .kind = kOptionButton, .index = 4, .caption = "SSP Matrix (V)", .at = {100, 1710, 1680, 285}, .in = "fraType"},
    {.name = "OptType", .kind = kOptionButton, .index = 5, .caption = "General", .at = {100, 2070, 1680, 285}, .in = "fraType", .value = "1"},
    {.name = "fraDisplay", .kind = kFrame, .caption = "List", .at = {120, 2760, 1800, 1080}},
    {.name = "OptDisplay", .kind = kOptionButton, .index = 0, .caption = "Used", .at = {100, 270, 1680, 285}, .in = "fraDisplay", .value = "1"},
    {.name = "OptDisplay", .kind = kOptionButton, .index = 1, .caption = "Free", .at = {100, 630, 1680, 285}, .in = "fraDisplay"},
    {.name = "FraGeneral", .kind = kFrame, .at = {2040, 120, 6360, 4080}},
    {.name = "lblWsFilename", .kind = kLabel, .caption = "Worksheet filename", .at = {120, 270, 1860, 255}, .in = "FraGeneral"},
    {.name = "txtWsFilename", .kind = kTextBox, .at = {2040, 240, 4200, 285}, .in = "FraGeneral"},
    {.name = "lblWsTitle", .kind = kLabel, .caption = "Title", .at = {120, 630, 1500, 255}, .in = "FraGeneral"},
    {.name = "txtWsTitle", .kind = kTextBox, .at = {2040, 600, 4200, 285}, .in = "FraGeneral"},
    {.name = "lblHeadNumber", .kind = kLabel, .caption = "Number", .at = {1680, 1050, 960, 255}, .in = "FraGeneral"},
    {.name = "lblHeadLength", .kind = kLabel, .caption = " Length", .at = {2760, 1050, 960, 255}, .in = "FraGeneral"},
    {.name = "lblHeadUnused", .kind = kLabel, .caption = " Unused", .at = {3840, 1050, 960, 255}, .in = "FraGeneral"},
    {.name = "lblHeadInUse", .kind = kLabel, .caption = "In Use", .at = {4920, 1050, 960, 255}, .in = "FraGeneral"},
    {.name = "lblKind", .kind = kLabel, .index = 0, .caption = "Strings", .at = {120, 1350, 1500, 255}, .in = "FraGeneral"},
    {.name = "txtNumber", .kind = kTextBox, .index = 0, .at = {1680, 1320, 960, 285}, .in = "FraGeneral"},
    {.name = "txtLength", .kind = kTextBox, .index = 0, .at = {2760, 1320, 960, 285}, .in = "FraGeneral"},
    {.name = "txtUnused", .kind = kTextBox, .index = 0, .at = {3840, 1320, 960, 285}, .in = "FraGeneral"},
    {.name = "txtInUse", .kind = kTextBox, .index = 0, .at = {4920, 1320, 960, 285}, .in = "FraGeneral"},
    {.name = "lblKind", .kind = kLabel, .index = 1, .caption = "Labels", .at = {120, 1710, 1500, 255}, .in = "FraGeneral"},
    {.name = "txtNumber", .kind = kTextBox, .index = 1, .at = {1680, 1680, 960, 285}, .in = "FraGeneral"},
    {.name = "txtLength", .kind = kTextBox, .index = 1, .at = {2760, 1680, 960, 285}, .in = "FraGeneral"},
    {.name = "txtUnused", .kind = kTextBox, .index = 1, .at = {3840, 1680, 960, 285}, .in = "FraGeneral"},
    {.name = "txtInUse", .kind = kTextBox, .index = 1, .at = {4920, 1680, 960, 285}, .in = "FraGeneral"},
    {.name = "lblKind", .kind = kLabel, .index = 2, .caption = "Constants", .at = {120, 2070, 1500, 255}, .in = "FraGeneral"},
    {.name = "txtNumber", .kind = kTextBox, .index = 2, .at = {1680, 2040, 960, 285}, .in = "FraGeneral"},
    {.name = "txtLength", .kind = kTextBox, .index = 2, .at = {2760, 2040, 960, 285}, .in = "FraGeneral"},
    {.name = "txtUnused", .kind = kTextBox, .index = 2, .at = {3840, 2040, 960, 285}, .in = "FraGeneral"},
    {.name = "txtInUse", .kind = kTextBox, .index = 2, .at = {4920, 2040, 960, 285}, .in = "FraGeneral"},
    {.name = "lblKind", .kind = kLabel, .index = 3, .caption = "Columns", .at = {120, 2430, 1500, 255}, .in = "FraGeneral"},
    {.name = "txtNumber", .kind = kTextBox, .index = 3, .at = {1680, 2400, 960, 285}, .in = "FraGeneral"},
    {.name = "txtLength", .kind = kTextBox, .index = 3, .at = {2760, 2400, 960, 285}, .in = "FraGeneral"},
    {.name = "txtUnused", .kind = kTextBox, .index = 3, .at = {3840, 2400, 960, 285}, .in = "FraGeneral"},
    {.name = "txtInUse", .kind = kTextBox, .index = 3, .at = {4920, 2400, 960, 285}, .in = "FraGeneral"},
    {.name = "lblKind", .kind = kLabel, .index = 4, .caption = "SSP matrix", .at = {120, 2790, 1500, 255}, .in = "FraGeneral"},
    {.name = "txtNumber", .kind = kTextBox, .index = 4, .at = {1680, 2760, 960, 285}, .in = "FraGeneral"},
    {.name = "txtLength", .kind = kTextBox, .index = 4, .at = {2760, 2760, 960, 285}, .in = "FraGeneral"},
    {.name = "txtUnused", .kind = kTextBox, .index = 4, .at = {3840, 2760, 960, 285}, .in = "FraGeneral"},
    {.name = "txtInUse", .kind = kTextBox, .index = 4, .at = {4920, 2760, 960, 285}, .in = "FraGeneral"},
    {.name = "lblMissing", .kind = kLabel, .caption = "Missing value codes", .at = {120, 3240, 3000, 255}, .in = "FraGeneral"},
    {.name = "lblM", .kind = kLabel, .index = 0, .caption = "M(0)", .at = {120, 3600, 480, 255}, .in = "FraGeneral"},
    {.name = "txtMissing", .kind = kTextBox, .index = 0, .at = {600, 3570, 1320, 285}, .in = "FraGeneral"},
    {.name = "lblM", .kind = kLabel, .index = 1, .caption = "M(1)", .at = {2160, 3600, 480, 255}, .in = "FraGeneral"},
    {.name = "txtMissing", .kind = kTextBox, .index = 1, .at = {2640, 3570, 1320, 285}, .in = "FraGeneral"},
    {.name = "lblM", .kind = kLabel, .index = 2, .caption = "M(2)", .at = {4200, 3600, 480, 255}, .in = "FraGeneral"},
    {.name = "txtMissing", .kind = kTextBox, .index = 2, .at = {4680, 3570, 1320, 285}, .in = "FraGeneral"},
    {.name = "FraSpecific", .kind = kFrame, .at = {2040, 120, 6360, 4080}, .visible = false},
    {.name = "LblSpecific", .kind = kLabel, .at = {120, 240, 6000, 255}, .in = "FraSpecific"},
    {.name = "lblNumber", .kind = kLabel, .at = {120, 630, 2040, 255}, .in = "FraSpecific"},
    {.name = "txtNumber", .kind = kTextBox, .index = 5, .at = {2400, 600, 1200, 285}, .in = "FraSpecific"},
    {.name = "lblLength", .kind = kLabel, .at = {120, 990, 2040, 255}, .in = "FraSpecific"},
    {.name = "txtLength", .kind = kTextBox, .index = 5, .at = {2400, 960, 1200, 285}, .in = "FraSpecific"},
    {.name = "lblInUse", .kind = kLabel, .at = {120, 1350, 2040, 255}, .in = "FraSpecific"},
    {.name = "txtInUse", .kind = kTextBox, .index = 5, .at = {2400, 1320, 1200, 285}, .in = "FraSpecific"},
    {.name = "lblUnused", .kind = kLabel, .at = {120, 1710, 2040, 255}, .in = "FraSpecific"},
    {.name = "txtUnused", .kind = kTextBox, .index = 5, .at = {2400, 1680, 615, 285}, .in = "FraSpecific"},
    {.name = "ListView1", .kind = ui::ControlKind::ListView, .at = {120, 2100, 6120, 1860}, .in = "FraSpecific"},
};
constexpr std::string_view kKept[] = {"OptType", "OptDisplay"};
// clang-format on

constexpr std::int32_t kHelpContents = 0;

}  // namespace

constinit const DialogueForm dlg_Info::kForm = {
    "dlg_Info", "Current Worksheet Information", kHelpContents, {0, 0, 9960, 4560}, kControls, kKept};

void dlg_Info::WireControls() {
  cmdOkay->SetCaption("OK");
  for (const std::string_view array : {"txtNumber", "txtLength", "txtUnused", "txtInUse", "txtMissing"})
    for (ui::Control* box : NamedControls(array)) static_cast<ui::TextBox*>(box)->SetLocked(true);
  for (const std::string_view box : {"txtWsFilename", "txtWsTitle"}) Named<ui::TextBox>(box).SetLocked(true);
  OnClick("OptType", [this](int kind) { OptType_Click(kind); });
  OnClick("OptDisplay", [this](int) { OptType_Click(SelectedPage()); });
}

// The only buttons are OK and Help.
void dlg_Info::LayOutStandardButtons() {
  Dialogue::LayOutStandardButtons();
  for (ui::CommandButton* button : {cmdCancel, cmdReset}) button->SetVisible(false);
  cmdHelp->Move(cmdOkay->Left(), cmdOkay->Top() + cmdOkay->Height() + 120);
}

void dlg_Info::AfterLoad() {
  const GeneralPage page = WorksheetGeneralPage(Worksheet());
  Named<ui::TextBox>("txtWsFilename").SetText(page.fileName);
  Named<ui::TextBox>("txtWsTitle").SetText(page.title);
  for (int kind = kStrings; kind <= kMatrix; ++kind) {
    const KindRow& row = page.kinds[static_cast<std::size_t>(kind)];
    Named<ui::TextBox>("txtNumber", kind).SetText(row.number);
    Named<ui::TextBox>("txtLength", kind).SetText(row.length);
    Named<ui::TextBox>("txtInUse", kind).SetText(row.inUse);
    Named<ui::TextBox>("txtUnused", kind).SetText(row.unused);
  }
  for (int i = 0; i < 3; ++i) Named<ui::TextBox>("txtMissing", i).SetText(page.missing[static_cast<std::size_t>(i)]);
  OptType_Click(SelectedPage());
}

int dlg_Info::SelectedPage() const {
  for (int kind = 0; kind <= kGeneralPage; ++kind)
    if (Ticked("OptType", kind)) return kind;
  return kGeneralPage;
}

void dlg_Info::OptType_Click(int kind) {
  const bool general = kind == kGeneralPage;
  NamedControl("FraGeneral").SetVisible(general);
  NamedControl("FraSpecific").SetVisible(!general);
  if (general) return;
  Named<ui::Label>("LblSpecific").SetCaption(std::string(PageTitle(kind)));
  if (kind == kMatrix) ShowMatrixPage();
  else ShowKindPage(kind);
}

void dlg_Info::ShowMatrixPage() {
  const WorksheetView& ws = Worksheet();
  const bool exists = WsGetElementCapacity(ws, kMatrix) != 0;
  Named<ui::TextBox>("txtNumber", kSpecific).SetText(exists ? "Yes" : "No");
  SetControlsVisible(exists, {&NamedControl("txtLength", kSpecific), &NamedControl("txtInUse", kSpecific),
                              &NamedControl("txtUnused", kSpecific), &NamedControl("lblLength"),
                              &NamedControl("lblInUse"), &NamedControl("lblUnused")});
  SetControlsVisible(false, {&NamedControl("ListView1"), &NamedControl("fraDisplay")});
  Named<ui::Label>("lblNumber").SetCaption("Available in worksheet");
  Named<ui::Label>("lblLength").SetCaption("Maximum size");
  Named<ui::Label>("lblInUse").SetCaption("Current size");
  Named<ui::Label>("lblUnused").SetCaption("Columns");
  const std::int32_t order = WsGetElementsInUse(ws, kMatrix);
  Named<ui::TextBox>("txtLength", kSpecific).SetText(std::to_string(WsGetKindLength(ws, kMatrix)));
  Named<ui::TextBox>("txtInUse", kSpecific).SetText(std::to_string(order));
  // The columns of a larger matrix get a box of their own under the label, wide enough for 20.
  auto& columns = Named<ui::TextBox>("txtUnused", kSpecific);
  if (order > 2)
    columns.Move(120, 2040, kMatrixColumnTwips * std::min<std::int32_t>(order, kMatrixColumnsShown), columns.Height());
  columns.SetText(order > 0 ? SelectedColumnsList(ws) : std::string());
}

void dlg_Info::ShowKindPage(int kind) {
  const WorksheetView& ws = Worksheet();
  NamedControl("fraDisplay").SetVisible(true);
  auto& unused = Named<ui::TextBox>("txtUnused", kSpecific);
  unused.Move(2400, 1680, 615, unused.Height());
  Named<ui::Label>("lblNumber").SetCaption("Number in worksheet");
  Named<ui::Label>("lblInUse").SetCaption("Number in use");
  Named<ui::Label>("lblUnused").SetCaption("Number unused");
  if (kind == kStrings) Named<ui::Label>("lblLength").SetCaption("Maximum width");
  else if (kind != kConstants) Named<ui::Label>("lblLength").SetCaption("Maximum Length");

  const std::int32_t number = WsGetElementCapacity(ws, kind);
  const std::vector<ui::Control*> details = {&NamedControl("txtLength", kSpecific), &NamedControl("txtInUse", kSpecific),
                                             &unused, &NamedControl("lblLength"), &NamedControl("lblInUse"),
                                             &NamedControl("lblUnused")};
  if (number == 0) {
    Named<ui::TextBox>("txtNumber", kSpecific).SetText("None");
    SetControlsVisible(false, details);
    SetControlsVisible(false, {&NamedControl("ListView1"), &NamedControl("fraDisplay")});
    return;
  }
  Named<ui::TextBox>("txtNumber", kSpecific).SetText(std::to_string(number));
  SetControlsVisible(true, {&NamedControl("ListView1"), &NamedControl("fraDisplay")});
  FillElementTable(kind);
  SetControlsVisible(true, details);
  const std::int32_t inUse = WsGetElementsInUse(ws, kind);
  Named<ui::TextBox>("txtLength", kSpecific).SetText(std::to_string(WsGetKindLength(ws, kind)));
  Named<ui::TextBox>("txtInUse", kSpecific).SetText(std::to_string(inUse));
  unused.SetText(std::to_string(static_cast<std::int64_t>(number) - inUse));
  if (kind == kConstants) SetControlsVisible(false, {&NamedControl("txtLength", kSpecific), &NamedControl("lblLength")});
}

void dlg_Info::FillElementTable(int kind) {
  const ElementTable table = ElementTableOf(Worksheet(), kind, Ticked("OptDisplay", 0));
  auto& list = Named<ui::ListView>("ListView1");
  list.ClearColumns();
  for (const ElementTableColumn& column : table.columns) list.AddColumn(column.heading, column.width);
  for (const std::vector<std::string>& cells : table.rows) {
    const int row = list.AddItem(cells.front());
    for (std::size_t c = 1; c < cells.size(); ++c) list.SetSubItem(row, static_cast<int>(c), cells[c]);
  }
}

CommandOutcome dlg_Info::BuildCommand(const ControlValues& /*values*/, const WorksheetView& /*worksheet*/) const {
  return {};  // the dialogue only shows the worksheet
}

}  // namespace tolvar::dialogues::data

/*
 * Shows the current worksheet's details, either as a general grid of all kinds or as one page per
 * kind. AfterLoad fills the grid once, and OptType_Click then refills the kind page at opening and
 * on each click. ShowMatrixPage and ShowKindPage write to the same boxes at index 5 and hide, show
 * or move the same controls, so each must set again whatever the other may have left changed.
 * Which of the two frames is visible is left to the form's rules.
 */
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

constexpr int kSpecific = 5;  // the index of the kind page's boxes in the text box arrays
// A matrix of 20 columns takes 20 * 300 = 6000 twips; starting at 120 the box ends at 6120, still
// inside the 6360 of FraSpecific.
constexpr int kMatrixColumnTwips = 300;
constexpr int kMatrixColumnsShown = 20;

}  // namespace

void dlg_Info::WireControls() {
  OnClick("OptType", [this](int kind) { OptType_Click(kind); });
  // The index of the clicked OptDisplay button is dropped: FillElementTable reads that choice
  // itself, and only the kind has to be looked up again.
  OnClick("OptDisplay", [this](int) { OptType_Click(SelectedPage()); });
}

// The buttons a user sees are "OK" and Help under it; Cancel stays for Escape, unseen.
void dlg_Info::LayOutStandardButtons() {
  // The base layout has to come first, because Help is placed from the position and height it
  // gives cmdOkay.
  Dialogue::LayOutStandardButtons();
  cmdOkay->SetCaption("OK");
  cmdCancel->SetVisible(false);
  cmdHelp->Move(cmdOkay->Left(), cmdOkay->Top() + cmdOkay->Height() + 120);
}

void dlg_Info::AfterLoad() {
  const GeneralPage page = WorksheetGeneralPage(Worksheet());
  Named<ui::TextBox>("txtWsFilename").SetText(page.fileName);
  Named<ui::TextBox>("txtWsTitle").SetText(page.title);
  // The kind serves both as index into page.kinds and as index of the row's text boxes, so the
  // form's rows must keep the order of the kind constants.
  for (int kind = kStrings; kind <= kMatrix; ++kind) {
    const KindRow& row = page.kinds[static_cast<std::size_t>(kind)];
    Named<ui::TextBox>("txtNumber", kind).SetText(row.number);
    Named<ui::TextBox>("txtLength", kind).SetText(row.length);
    Named<ui::TextBox>("txtInUse", kind).SetText(row.inUse);
    Named<ui::TextBox>("txtUnused", kind).SetText(row.unused);
  }
  for (int i = 0; i < 3; ++i) Named<ui::TextBox>("txtMissing", i).SetText(page.missing[static_cast<std::size_t>(i)]);
  // The option ticked at opening may be a kind's page, since the form keeps OptType; without this
  // call its boxes would stay unfilled until a click.
  OptType_Click(SelectedPage());
}

// Takes the first ticked option from 0 upwards and falls back to the general page when none is
// ticked.
int dlg_Info::SelectedPage() const {
  for (int kind = 0; kind <= kGeneralPage; ++kind)
    if (Ticked("OptType", kind)) return kind;
  return kGeneralPage;
}

// The page of a kind, filled from the worksheet (which page shows is the form's rule).
void dlg_Info::OptType_Click(int kind) {
  // The general page was already filled by AfterLoad.
  if (kind == kGeneralPage) return;
  if (kind == kMatrix) ShowMatrixPage();
  else ShowKindPage(kind);
}

void dlg_Info::ShowMatrixPage() {
  const WorksheetView& ws = Worksheet();
  // A capacity of 0 means the worksheet has no matrix: the page then says "No" and hides the other
  // boxes with their labels, though their texts are still set.
  const bool exists = WsGetElementCapacity(ws, kMatrix) != 0;
  Named<ui::TextBox>("txtNumber", kSpecific).SetText(exists ? "Yes" : "No");
  SetControlsVisible(exists, {&NamedControl("txtLength", kSpecific), &NamedControl("txtInUse", kSpecific),
                              &NamedControl("txtUnused", kSpecific), &NamedControl("lblLength"),
                              &NamedControl("lblInUse"), &NamedControl("lblUnused")});
  // The list would lie under the widened columns box, which starts at 2040 while the list starts
  // at 2100.
  SetControlsVisible(false, {&NamedControl("ListView1"), &NamedControl("fraDisplay")});
  const std::int32_t order = WsGetElementsInUse(ws, kMatrix);
  Named<ui::TextBox>("txtLength", kSpecific).SetText(std::to_string(WsGetKindLength(ws, kMatrix)));
  Named<ui::TextBox>("txtInUse", kSpecific).SetText(std::to_string(order));
  // The columns of a larger matrix get a box of their own under the label, wide enough for 20.
  auto& columns = Named<ui::TextBox>("txtUnused", kSpecific);
  // An order of 5 gives a box 1500 twips wide; 30 is cut to 20 columns, 6000 twips. Up to order 2
  // the box stays where it is, beside its label.
  if (order > 2)
    columns.Move(120, 2040, kMatrixColumnTwips * std::min<std::int32_t>(order, kMatrixColumnsShown), columns.Height());
  columns.SetText(order > 0 ? SelectedColumnsList(ws) : std::string());
}

void dlg_Info::ShowKindPage(int kind) {
  const WorksheetView& ws = Worksheet();
  NamedControl("fraDisplay").SetVisible(true);
  auto& unused = Named<ui::TextBox>("txtUnused", kSpecific);
  // Undoes the move ShowMatrixPage makes for a larger matrix. The numbers repeat the place of
  // txtUnused 5 in the form's table, so the two must change together.
  unused.Move(2400, 1680, 615, unused.Height());

  const std::int32_t number = WsGetElementCapacity(ws, kind);
  const std::vector<ui::Control*> details = {&NamedControl("txtLength", kSpecific), &NamedControl("txtInUse", kSpecific),
                                             &unused, &NamedControl("lblLength"), &NamedControl("lblInUse"),
                                             &NamedControl("lblUnused")};
  // With no elements of this kind, only "None" is shown. The return comes before the table is
  // filled, and the hidden boxes keep the texts of the page shown before.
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
  // The subtraction is done in 64 bits, so it cannot overflow the 32-bit counts: 100 available and
  // 30 in use give 70.
  unused.SetText(std::to_string(static_cast<std::int64_t>(number) - inUse));
  // Constants show no length. This must follow the call that shows all the details, which would
  // otherwise bring the box and its label back.
  if (kind == kConstants) SetControlsVisible(false, {&NamedControl("txtLength", kSpecific), &NamedControl("lblLength")});
}

// Rebuilds the headings as well as the rows, as both come from the table for this kind and for the
// "Used" or "Free" choice. A row's first cell makes the list item and the rest become its subitems
// from 1 on, so every row needs at least one cell.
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

}  // namespace tolvar::dialogues::data

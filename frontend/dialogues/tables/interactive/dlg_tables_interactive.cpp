/*
 * Connects a tree of switch cells and a set of buttons to the engine and grid of an open table,
 * passing the user's actions on at once to the functions of interactive_editor.h. AfterLoad fills
 * the tree, shows the kept values and checks the table, and only then sets opened_, which many
 * handlers test before they touch the table. Handlers for weights, filter and scaling also mark
 * changes_, and Form_Unload passes those marks to ReportEditorChanges after storing the controls'
 * values.
 */
#include "frontend/dialogues/tables/interactive/dlg_tables_interactive.h"

#include "frontend/tables/engine/tables_backend.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_range.h"
#include "platform/ui/controls_text.h"
#include "platform/ui/forms/control_state.h"
#include "platform/ui/grid/flex_grid.h"

namespace tolvar::dialogues::tables {
namespace {

constexpr int kCloseTop = 4275;
// The columns' width that fills the tree (4500 twips wide) beside a vertical scroll bar.
constexpr std::int32_t kTreeRoom = 4500 - 360;

}  // namespace

grid::GridModel& dlg_TablesInteractive::Tree() const { return fg_->Model(); }

// Rebuilds the rows from the engine, then widens the caption column. With columns of 1500, 700,
// 800 and 700 twips, 3700 are used of the 4140 available, so the caption column grows by 440 to
// 1940. A sum of 4140 or more leaves the widths as they are.
void dlg_TablesInteractive::FillTree() {
  grid::GridModel& tree = Tree();
  tables::FillTree(tree, table_.Engine());
  // The tree column takes the room the switch columns leave.
  std::int32_t used = 0;
  for (std::int32_t c = 0; c < tree.Cols(); ++c) used += tree.ColWidth(c);
  if (used < kTreeRoom) tree.SetColWidth(0, tree.ColWidth(0) + kTreeRoom - used);
}

void dlg_TablesInteractive::WireControls() {
  // Tree() dereferences this pointer, so nothing may call Tree() or FillTree() before the controls
  // are wired.
  fg_ = &Named<ui::FlexGrid>("fg");
  fg_->SetOutlineButtons(true);
  OnClick("fg", [this] { TreeClicked(); });

  // The form's Uncovers rules have shown what each button covers: what it shows now applies.
  OnClick("cmdMargins", [this] { ApplyMarginChoice(); });
  // The index passed in is ignored, because ApplyMarginChoice reads the ticks itself and so serves
  // the button and the options alike.
  OnClick("optMargin", [this](int) { ApplyMarginChoice(); });
  OnClick("cmdDecimals", [this] { DecimalsChanged(); });
  OnClick("cmdScale", [this] { ScaleChanged(); });
  OnClick("cboWeights", [this] { WeightsChosen(); });
  OnClick("cboFilter", [this] { FilterChosen(); });
  OnChange("txtDecimal", [this] { DecimalsChanged(); });
  OnChange("txtScale", [this] { ScaleChanged(); });
  OnChange("TxtPriority", [this] { PriorityChanged(); });
  OnClick("cmdFlood", [this] { FloodClicked(); });
  OnClick("cmdColourReset", [this] {
    if (!opening_) ResetColours(table_);
  });
}

void dlg_TablesInteractive::LayOutStandardButtons() {
  // No OK and no Reset: every change is made at once, and closing undoes nothing.
  cmdOkay->SetDefault(false);
  cmdOkay->SetVisible(false);
  cmdReset->SetVisible(false);
  cmdCancel->SetCaption("&Close");
  cmdCancel->Move(4800, kCloseTop, 1380, 375);
  cmdHelp->Move(6300, kCloseTop, 1380, 375);
}

// ---- Opening and closing ---------------------------------------------------------------------

std::vector<ui::Control*> dlg_TablesInteractive::KeptControls() const {
  std::vector<ui::Control*> controls;
  for (const std::string_view name : InteractiveKept())
    for (ui::Control* control : NamedControls(name)) controls.push_back(control);
  return controls;
}

void dlg_TablesInteractive::AfterLoad() {
  // The flags are cleared first, so that an unload for want of an engine finds nothing to keep and
  // nothing to report.
  opened_ = false;
  keeps_ = false;
  changes_ = {};
  if (!table_.HasEngine()) {
    Unload();
    return;
  }
  FillTree();
  // The kept values are shown as they were left on this worksheet; each reaches the table only
  // when the user uncovers its box (or chooses again), so opening never changes the table.
  if (const DialogueState* kept = table_.KeptDialogueState(kForm.name);
      kept && !kept->worksheet.empty() && kept->worksheet == CurrentWorksheetName(Worksheet())) {
    // Setting a control's value can fire its change handler; while this flag is up, those handlers
    // return before they reach the table.
    opening_ = true;
    RestoreControlValues(kept->values, KeptControls());
    opening_ = false;
  }
  keeps_ = true;
  std::int32_t secondLength = 0, errorNumber = 0;
  std::string problem;
  // A negative length means the table cannot be edited, and problem then holds the text to show.
  // By now keeps_ is set but opened_ is not, so closing keeps the controls' values but reports no
  // changes.
  const std::int32_t length = table_.Engine().GetLength(secondLength, problem, errorNumber);
  if (length < 0) {
    ShowBox(problem, BoxStyle::kInformation);
    Unload();
    return;
  }
  // The priority is read from its box here, so that a restored value is in priority_ before the
  // first colour is chosen.
  PriorityChanged();
  changes_ = {};
  opened_ = true;
}

void dlg_TablesInteractive::Form_Unload(bool& /*cancel*/) {
  if (DialogueState* kept = keeps_ ? table_.KeptDialogueState(kForm.name) : nullptr) {
    kept->values = ReadControlValues(KeptControls());
    kept->worksheet = CurrentWorksheetName(Worksheet());
  }
  if (opened_) ReportEditorChanges(table_, changes_);
  opened_ = false;
  keeps_ = false;
}

// ---- The tree ----------------------------------------------------------------------------------

void dlg_TablesInteractive::TreeClicked() {
  // A click in the tree can leave the margins unlike any of the three options, so the options are
  // covered again, even before opened_ is tested.
  NamedControl("cmdMargins").SetVisible(true);
  NamedControl("fraMargins").SetVisible(false);
  if (!opened_) return;
  grid::GridModel& tree = Tree();
  const std::int32_t row = tree.Row();
  // ClickTree has already switched the cell and the engine's flags when it returns. A cancelled
  // colour choice therefore skips only the colouring, and the redraw still follows.
  const TreeClick click = ClickTree(tree, table_.Engine(), row, tree.Col());
  if (click.chooseColour) {
    if (const std::optional<std::uint32_t> colour = ChosenColour())
      ColourLevel(table_, tree, row, click, *colour, priority_);
  }
  if (click.redraw) RedrawTable(table_);
}

// ---- The buttons and boxes ---------------------------------------------------------------------

void dlg_TablesInteractive::ApplyMarginChoice() {
  if (opening_ || !opened_) return;
  // Option 0 stands if none is ticked.
  int option = 0;
  for (int i = 0; i < 3; ++i) {
    if (Ticked("optMargin", i)) {
      option = i;
      break;
    }
  }
  ApplyMarginOption(table_, option);
  // The margin option changes hidden flags in the engine, so the tree's Visible cells would be out
  // of date without a refill.
  FillTree();
}

void dlg_TablesInteractive::WeightsChosen() {
  if (opening_ || !opened_) return;
  SetTableWeights(table_, Named<ui::ComboBox>("cboWeights").Text());
  changes_.weights = true;
}

void dlg_TablesInteractive::FilterChosen() {
  if (opening_ || !opened_) return;
  // An empty result means the text names no column, and the filter in force stays. A blank item
  // gives column 0 and goes on to the table.
  const std::optional<std::int32_t> column = FilterColumnOfItem(Named<ui::ComboBox>("cboFilter").Text());
  if (!column) {
    ShowBox(std::string(kFilterNotRecognised), BoxStyle::kInformation);
    return;
  }
  SetTableFilter(table_, *column);
  changes_.filter = true;
}

void dlg_TablesInteractive::DecimalsChanged() {
  if (opening_ || !opened_) return;
  if (const std::optional<std::string> format = DecimalsFormatOf(Named<ui::TextBox>("txtDecimal").Text()))
    SetTableDecimals(table_, *format);
}

void dlg_TablesInteractive::ScaleChanged() {
  if (opening_ || !opened_) return;
  if (const std::optional<double> scale = ScaleOf(Named<ui::TextBox>("txtScale").Text())) {
    SetTableScale(table_, *scale);
    changes_.scaling = true;
  }
}

void dlg_TablesInteractive::PriorityChanged() {
  // Text that gives no number leaves the last good priority in force. No flag is tested because
  // only priority_ changes, which later colour and flood choices use.
  if (const std::optional<double> priority = PriorityOf(Named<ui::TextBox>("TxtPriority").Text())) priority_ = *priority;
}

std::optional<std::uint32_t> dlg_TablesInteractive::ChosenColour() {
  const std::optional<ui::Colour> colour = Services().prompts.ChooseColour(ui::Colour{});
  if (!colour) return std::nullopt;  // Cancel: nothing changes
  return colour->ToNumber();
}

void dlg_TablesInteractive::FloodClicked() {
  if (opening_ || !opened_) return;
  if (const std::optional<std::uint32_t> colour = ChosenColour()) FloodTable(table_, *colour, priority_);
}

}  // namespace tolvar::dialogues::tables

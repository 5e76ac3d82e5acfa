#include "frontend/dialogues/tables/frequency/dlg_frequency_tables.h"

#include "frontend/dialogues/support/frame/list_controls.h"
#include "frontend/dialogues/tables/common/factor_choices.h"
#include "frontend/dialogues/tables/common/new_table_window.h"
#include "frontend/dialogues/tables/frequency/frequency_tables_command.h"
#include "frontend/tables/engine/lists.h"
#include "frontend/worksheet/elements/element_references.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_range.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::tables {
namespace {

using ui::MultiSelect;

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "lblDatAvailable", .kind = kLabel, .caption = "Factors", .at = {60, 0, 1640, 240}},
    {.name = "txtData", .kind = kTextBox, .at = {60, 240, 1640, 315}},
    {.name = "cmdData", .kind = kCommandButton, .caption = "<", .at = {1385, 240, 315, 315}},
    {.name = "lstData", .kind = kListBox, .at = {60, 555, 1640, 1005}, .select = MultiSelect::Extended},

    {.name = "fraSummmary", .kind = kFrame, .caption = "Display", .at = {1860, 0, 4620, 1380}},
    {.name = "optPercent", .kind = kOptionButton, .index = 0, .caption = "Counts", .at = {120, 270, 3600, 285}, .in = "fraSummmary", .value = "1"},
    {.name = "optPercent", .kind = kOptionButton, .index = 1, .caption = "Percentages of overall total", .at = {120, 600, 3600, 285}, .in = "fraSummmary"},
    {.name = "optPercent", .kind = kOptionButton, .index = 2, .caption = "Percentages of factor", .at = {120, 930, 2520, 285}, .in = "fraSummmary"},
    {.name = "cboTotal", .kind = kComboBox, .at = {2700, 900, 1800, 315}, .in = "fraSummmary", .visible = false},

    {.name = "ChkWeights", .kind = kCheckBox, .caption = "Weights", .at = {120, 1650, 1260, 285}},
    {.name = "cboWeights", .kind = kComboBox, .at = {1440, 1620, 1860, 315}, .visible = false},
    {.name = "Chkfilter", .kind = kCheckBox, .caption = "Filter", .at = {120, 2070, 1260, 285}},
    {.name = "CboFilter", .kind = kComboBox, .at = {1440, 2040, 1860, 315}, .visible = false},

    {.name = "FraDisplay", .kind = kFrame, .at = {3480, 1440, 3000, 1320}},
    {.name = "chkMargin", .kind = kCheckBox, .caption = "Display margins", .at = {120, 210, 2760, 285}, .in = "FraDisplay", .value = "1"},
    {.name = "lblNumColFac", .kind = kLabel, .caption = "Column Factors", .at = {120, 600, 1680, 240}, .in = "FraDisplay"},
    {.name = "txtNumColFac", .kind = kTextBox, .at = {1920, 570, 420, 285}, .in = "FraDisplay", .value = "1"},
    {.name = "UpDown8", .kind = kUpDown, .index = 1, .at = {2340, 570, 240, 285}, .in = "FraDisplay", .enabled = false},
    {.name = "lblDecimals", .kind = kLabel, .caption = "Decimals", .at = {120, 960, 1680, 240}, .in = "FraDisplay"},
    {.name = "txtDecimal", .kind = kTextBox, .at = {1920, 930, 420, 285}, .in = "FraDisplay", .value = "0"},
    {.name = "UpDown8", .kind = kUpDown, .index = 0, .at = {2340, 930, 240, 285}, .in = "FraDisplay"},
};

// Restored in this order: the weights before the options (choosing a weight runs the option's
// click again), the factors before cboTotal (whose items they are).
constexpr std::string_view kKept[] = {
    "chkMargin", "ChkWeights", "cboWeights", "Chkfilter", "CboFilter", "optPercent", "txtData", "cboTotal", "txtNumColFac",
};
// clang-format on

constexpr std::int32_t kHelpContents = 0;
constexpr int kButtonTop = 2850;

}  // namespace

constinit const DialogueForm dlg_FreqTables::kForm = {
    "dlg_FreqTables", "Frequency Tables", kHelpContents, {0, 0, 6720, 3710}, kControls, kKept};

void dlg_FreqTables::WireControls() {
  auto& decimals = Named<ui::UpDown>("UpDown8", 0);
  decimals.SetMin(0);
  decimals.SetMax(5);
  decimals.SetBuddy(&Named<ui::TextBox>("txtDecimal"));
  auto& columns = Named<ui::UpDown>("UpDown8", 1);
  columns.SetMin(0);
  columns.SetMax(1);
  columns.SetBuddy(&Named<ui::TextBox>("txtNumColFac"));
  Named<ui::TextBox>("txtNumColFac").SetLocked(true);  // the spinner holds it between its bounds
  PickInto("txtData", "lstData", "cmdData");
  ShowWhileTicked("ChkWeights", {"cboWeights"});
  ShowWhileTicked("Chkfilter", {"CboFilter"});
  OnChange("txtData", [this] { FactorsChanged(); });
  OnClick("optPercent", [this](int index) { PercentChosen(index); });
  OnClick("cboWeights", [this] { PercentChosen(ChosenOption(CurrentValues(), "optPercent", 3)); });
}

void dlg_FreqTables::FillLists() {
  FillElementList(Named<ui::ListBox>("lstData"), Worksheet(), kColumns, {.withData = true, .factor = true});
  FillElementList(Named<ui::ComboBox>("cboWeights"), Worksheet(), kColumns, {.withData = true, .factor = false});
  FillElementList(Named<ui::ComboBox>("CboFilter"), Worksheet(), kColumns, {.withData = true, .factor = false});
}

void dlg_FreqTables::AfterLoad() {
  FactorsChanged();
  PlaceListUnderTextBox(Named<ui::ListBox>("lstData"), Named<ui::TextBox>("txtData"), &Named<ui::CommandButton>("cmdData"));
}

void dlg_FreqTables::LayOutStandardButtons() {
  // Help, Reset, Cancel and OK in a row at the bottom right.
  int left = ScaleWidth() - 4 * 1210;
  for (ui::CommandButton* button : {cmdHelp, cmdReset, cmdCancel, cmdOkay}) {
    button->Move(left, kButtonTop, 1100, 360);
    left += 1210;
  }
}

// The factors offered for "Percentages of factor" follow the factor box; the position chosen
// there is chosen again while it exists. OK needs a factor; the column factors go up to their
// number.
void dlg_FreqTables::FactorsChanged() {
  const std::string text = Named<ui::TextBox>("txtData").Text();
  const std::int32_t n = CountElements(text);
  cmdOkay->SetEnabled(n >= 1);
  auto& columns = Named<ui::UpDown>("UpDown8", 1);
  columns.SetEnabled(n >= 1);
  if (n >= 1) {
    columns.SetMax(n);
    std::int32_t typed = 0;
    auto& box = Named<ui::TextBox>("txtNumColFac");
    if (tolvar::tables::ParseWholeNumber(box.Text(), typed) && typed > n) box.SetText(std::to_string(n));
  }
  OfferFactorsAgain(Named<ui::ListBox>("lstData"), text, Worksheet());
  OfferNamedFactors(Named<ui::ComboBox>("cboTotal"), text, true);
}

void dlg_FreqTables::PercentChosen(int index) {
  auto& total = Named<ui::ComboBox>("cboTotal");
  if (index != 2) {
    total.SetVisible(false);
    total.SetText("");
    return;
  }
  total.SetVisible(true);
  if (total.ListCount() > 0) total.SetListIndex(0);
}

CommandOutcome dlg_FreqTables::BuildCommand(const ControlValues& values, const WorksheetView& /*worksheet*/) const {
  // OK builds a table (CarryOut); no command goes to the server.
  const TableOutcome ok = FrequencyTablesOk(values);
  return ok.Refused() ? CommandOutcome::Refuse(ok.refusal) : CommandOutcome{};
}

bool dlg_FreqTables::CarryOut() {
  const TableOutcome ok = FrequencyTablesOk(CurrentValues());
  const std::string problem = MakeRequestedTable(windows_, ok);
  if (problem.empty()) return true;
  ShowBox(problem);
  return false;
}

}  // namespace tolvar::dialogues::tables

#include "frontend/dialogues/tables/summary/dlg_summary_tables.h"

#include "frontend/tables/engine/tables_backend.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/grid/flex_grid.h"

namespace tolvar::dialogues::tables {
namespace {

using ui::Anchor;

// clang-format off
constexpr ControlRow kOneWayControls[] = {
    {.name = "fg", .kind = kGrid, .at = {0, 0, 4665, 4185}, .grid = {.preview = true}, .anchor = Anchor::Fill},
};
// clang-format on
// The one-way table shown by "Static": one grid that fills the window, closed by its close box.
constinit const ui::FormTable<> kOneWayForm = {.name = "dlg_OneWayTable", .caption = "OneWay Table",
                                                .size = {0, 0, 4800, 4700}, .controls = kOneWayControls,
                                                .buttons = {.ok = {}, .cancel = {}, .help = {}, .reset = {}}};

}  // namespace

dlg_SummaryTables::dlg_SummaryTables(DialogueServices& services)
    : NewTableDialogue(kForm, services,
                       [](const ControlValues& v, const WorksheetView&) { return SummaryTablesOk(v); }) {}

dlg_SummaryTables::~dlg_SummaryTables() {
  if (oneWay_ && oneWay_->IsLoaded()) oneWay_->Unload();
}

void dlg_SummaryTables::WireControls() {
  OnClick("OptOneWay", [this](int index) {
    if (index == 2 && Ticked("OptOneWay", 2)) ShowOneWayWindow();
  });
}

void dlg_SummaryTables::FillPreview(ui::FlexGrid& grid) {
  FillOneWayPreview(PreviewWindow().Engine(), CurrentValues(), grid.Model());
}

void dlg_SummaryTables::ShowOneWayWindow() {
  // A one-off display: "Hidden" is chosen again once the window is closed.
  if (!oneWay_) oneWay_ = std::make_unique<ui::TableForm>(kOneWayForm);
  oneWay_->Load();
  if (FillOneWayPreview(PreviewWindow().Engine(), CurrentValues(), oneWay_->Find<ui::FlexGrid>("fg")->Model())) oneWay_->ShowModal();
  else oneWay_->Unload();
  Named<ui::OptionButton>("OptOneWay", 0).SetValue(true);
}

}  // namespace tolvar::dialogues::tables

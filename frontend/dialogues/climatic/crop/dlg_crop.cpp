#include "frontend/dialogues/climatic/crop/dlg_crop.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "frontend/dialogues/climatic/crop/crop_irrigation.h"
#include "frontend/dialogues/support/frame/list_controls.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/model/free_elements.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/conventions/blanks.h"
#include "platform/conventions/numbers.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_range.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::climatic {
namespace {

// The length of the data column the text names first (X3, X3(rain), 'rain'); 0 for none.
std::int32_t FirstColumnLength(const WorksheetView& ws, std::string_view text) {
  const std::vector<std::string> names = ElementNames(text);
  if (names.empty()) return 0;
  return WsGetElementLength(ws, kColumns, ElementNumberFromReference(ws, names.front()));
}

}  // namespace

void dlg_Crop::WireControls() {
  OnChange("txtData", [this] { RainfallChanged(); });
  OnClick("chkSave", [this] { SuggestIntoColumns(); });
  OnClick("Optsave", [this](int) { SuggestIntoColumns(); });
  OnClick("ChkGraph", [this] { SuggestIntoColumns(); });
  OnChange("cboCoeffs", [this] { CoefficientsChanged(); });
  OnClick("cboCoeffs", [this] { CoefficientsChanged(); });
  OnChange("txtCapacity", [this] { CapacityChanged(); });
  OnClick("optNew", [this](int mode) { IrrigationModeChosen(mode); });
  OnChange("cboIrrig", [this] { IrrigationColumnChanged(); });
  OnClick("cboIrrig", [this] { IrrigationColumnChanged(); });
}

void dlg_Crop::AfterLoad() {
  RainfallChanged();
  CoefficientsChanged();
  CapacityChanged();
}

bool dlg_Crop::CarryOut(Trigger trigger) {
  if (!Dialogue::CarryOut(trigger)) return false;
  // The command gave a fraction of the evaporation its sign; the box shows the value without it.
  auto& value = Named<ui::TextBox>("TxtValue");
  const std::string text = value.Text();
  const std::string_view shown = conv::TrimBlanks(text);
  if (!shown.empty() && shown.front() == '-') value.SetText(std::string(shown.substr(1)));
  return true;
}

// The rainfall columns: the result columns, the highest starting periods, and the columns that
// can give one starting period a year.
void dlg_Crop::RainfallChanged() {
  SuggestIntoColumns();
  const std::string& data = Named<ui::TextBox>("txtData").Text();
  const std::int32_t years = CountElements(data);
  if (years < 1) return;
  if (const std::int32_t length = FirstColumnLength(Worksheet(), data); length > 0) {
    Named<ui::UpDown>("UpDownC", 0).SetMax(length);
    Named<ui::UpDown>("UpDown2").SetMax(length);
  }
  auto& from = Named<ui::ComboBox>("cboFrom");
  from.Clear();
  FillListControl(from, CollectElementNames(Worksheet(), kColumns, {.withData = true, .length = years}), -1, false);
}

void dlg_Crop::SuggestIntoColumns() {
  auto& into = Named<ui::TextBox>("txtInto");
  const std::int32_t count = CropIntoCount(CurrentValues());
  if (!Ticked("chkSave")) {
    into.SetText("");
    return;
  }
  into.SetText(FreeElementList(Worksheet(), kColumns, count,
                               Ticked("chkIrrigation") ? ElementFromListItem(Named<ui::ComboBox>("cboIrrig").Text())
                                                       : std::string()));
}

// The season's length: the highest crop periods, and starting or partial periods beyond it
// go back to the first.
void dlg_Crop::CoefficientsChanged() {
  const std::string& coefficients = Named<ui::ComboBox>("cboCoeffs").Text();
  const std::int32_t column = ElementNumber(ElementFromListItem(coefficients));
  if (column < 1) return;
  const std::int32_t length = WsGetElementLength(Worksheet(), kColumns, column);
  if (length < 1) return;
  Named<ui::UpDown>("UpDownC", 1).SetMax(length);
  Named<ui::UpDown>("UpDown1").SetMax(length);
  for (const char* box : {"txtFrom", "txtPartial"}) {
    auto& periods = Named<ui::TextBox>(box);
    if (conv::TypedValue(periods.Text()).value_or(0) > length) periods.SetText("1");
  }
}

void dlg_Crop::CapacityChanged() {
  const double capacity = conv::TypedValue(Named<ui::TextBox>("txtCapacity").Text()).value_or(0);
  if (!(capacity > 0)) return;
  const double highest = std::min<double>(std::nearbyint(capacity), std::numeric_limits<std::int32_t>::max());
  Named<ui::UpDown>("UpDownC", 2).SetMax(static_cast<std::int32_t>(highest));
}

// "Create new " offers the empty columns the results do not take; "Edit existing" the columns of
// six values and then of five. Nothing is chosen.
void dlg_Crop::IrrigationModeChosen(int mode) {
  if (!Ticked("optNew", mode)) return;
  auto& column = Named<ui::ComboBox>("cboIrrig");
  column.Clear();
  if (mode == kCropIrrigationNew)
    FillListControl(column,
                    CollectElementNames(Worksheet(), kColumns,
                                        LeavingOut(Worksheet(), {.withData = false}, Named<ui::TextBox>("txtInto").Text())),
                    -1, false);
  else
    FillListControl(column, CropIrrigationColumnItems(Worksheet()), -1, false);
}

// A column chosen to edit shows its values.
void dlg_Crop::IrrigationColumnChanged() {
  if (Ticked("optNew", kCropIrrigationNew)) return;
  const std::optional<CropIrrigationValues> values =
      CropIrrigationValuesOf(Worksheet(), Named<ui::ComboBox>("cboIrrig").Text());
  if (!values) return;
  for (int i = 0; i < 5; ++i) Named<ui::TextBox>("txtIrrigate", i).SetText(values->boxes[static_cast<std::size_t>(i)]);
  Named<ui::OptionButton>("OptOptions", values->rainfallCode).SetValue(true);
}

}  // namespace tolvar::dialogues::climatic

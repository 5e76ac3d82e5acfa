/*
 * Moves the irrigation parameters between a worksheet column and the Irrigation tab's boxes. One
 * direction turns a column's rows into box texts and a rainfall code; the other checks the boxes
 * and builds the ENTer lines, stopping at the first refusal. Both rely on one order, with row i +
 * 1 belonging to txtIrrigate i. Nothing is kept between calls: each works from the worksheet view
 * or control values passed in.
 */
#include "frontend/dialogues/climatic/crop/crop_irrigation.h"

#include <cfloat>
#include <cmath>
#include <variant>

#include "frontend/dialogues/climatic/common/command_pieces.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"
#include "platform/conventions/blanks.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues::climatic {
namespace {

// A worksheet value as a box shows it: single precision as the worksheet keeps it; "" for none.
std::string ValueText(const WorksheetValue& value) {
  // The range test must come before the cast, since converting a double beyond FLT_MAX to float is
  // undefined; such values and non-finite ones are written from the double.
  if (const double* number = std::get_if<double>(&value)) {
    if (std::isfinite(*number) && std::fabs(*number) <= FLT_MAX) return conv::CStrSingle(static_cast<float>(*number));
    return conv::CStr(*number);
  }
  if (const std::string* text = std::get_if<std::string>(&value)) return *text;
  return {};
}

// A small leakage with three decimals ("0.050"); "." whatever the locale.
std::string ThreeDecimals(double value) {
  // Expects a value that is not negative: 0.05 gives 50, padded to "050", hence "0.050"; 0.0996
  // rounds up to "0.100".
  const long thousandths = std::lround(value * 1000);
  std::string digits = std::to_string(thousandths % 1000);
  digits.insert(0, 3 - digits.size(), '0');
  return std::to_string(thousandths / 1000) + "." + digits;
}

}  // namespace

std::optional<CropIrrigationValues> CropIrrigationValuesOf(const WorksheetView& ws, std::string_view column) {
  const std::int32_t k = ElementNumberFromReference(ws, ElementFromListItem(column));
  if (k < 1 || k > WsGetElementCapacity(ws, kColumns)) return std::nullopt;
  CropIrrigationValues values;
  for (std::int32_t i = 1; i <= 5; ++i) values.boxes[i - 1] = ValueText(WsGetDataValue(ws, kColumns, k, i));
  // Box 3 is the leakage; text that is no number counts as 0 here and so stays as it was read.
  const double leakage = conv::TypedValue(values.boxes[3]).value_or(0);
  if (leakage > 0 && leakage < 0.1) values.boxes[3] = ThreeDecimals(leakage);
  if (WsGetElementLength(ws, kColumns, k) >= 6) {
    const WorksheetValue sixth = WsGetDataValue(ws, kColumns, k, 6);
    const double* code = std::get_if<double>(&sixth);
    if (code && std::isfinite(*code)) {
      // With the default rounding mode 2.5 gives 2, while 3.5 gives 4, which is out of range and
      // leaves the code at 0.
      const double rounded = std::nearbyint(*code);
      if (rounded >= 0 && rounded <= 3) values.rainfallCode = static_cast<int>(rounded);
    }
  }
  return values;
}

std::vector<std::string> CropIrrigationColumnItems(const WorksheetView& ws) {
  std::vector<std::string> items = CollectElementNames(ws, kColumns, {.length = 6});
  for (std::string& item : CollectElementNames(ws, kColumns, {.length = 5})) items.push_back(std::move(item));
  return items;
}

bool CropIrrigationWritten(const ControlValues& v) {
  if (!v.Ticked("chkIrrigation")) return false;
  if (v.Ticked("optNew", kCropIrrigationNew) || v.Ticked("optNew", kCropIrrigationEdit)) return true;
  // Texts are compared, not numbers, so "1.0" typed over "1" counts as a change.
  for (int i = 0; i < 5; ++i)
    if (v.Text("txtIrrigate", i) != kCropIrrigationParameters[static_cast<std::size_t>(i)].value) return true;
  return false;
}

CommandOutcome CropIrrigationLines(const ControlValues& v) {
  std::string data;
  for (int i = 0; i < 5; ++i) {
    const std::string& typed = v.Text("txtIrrigate", i);
    if (Blank(typed))
      return CommandOutcome::Refuse(std::string(kCropIrrigationBlank)).FocusOn(ControlKey("txtIrrigate", i));
    const std::optional<double> number = conv::ParseNumber(typed);
    if (!number || !std::isfinite(*number))
      return CommandOutcome::Refuse(std::string(kCropIrrigationParameters[static_cast<std::size_t>(i)].label) +
                                    std::string(kCropIrrigationNotANumber))
          .FocusOn(ControlKey("txtIrrigate", i));
    // Str puts a blank before a positive number, so 1 and 5000 become " 1  5000 ".
    data += conv::Str(*number) + " ";
  }
  // With no option ticked the line ends after five values, which read back as code 0.
  for (int j = 0; j < 4; ++j)
    if (v.Ticked("OptOptions", j)) data += " " + conv::Str(j);
  const std::string& column = v.Text("cboIrrig");
  if (Blank(column)) return CommandOutcome::Refuse(std::string(kCropIrrigationNoColumn)).FocusOn("cboIrrig");
  if (auto refused = TypedRefusal(column, "The column for the irrigation parameters", "cboIrrig")) return *refused;
  std::string lines;
  if (v.Ticked("optNew", kCropIrrigationEdit)) lines = "REStore\r\nWARn off\r\n";
  lines += "ENTer " + ElementFromListItem(conv::TrimBlanks(column)) + "\r\n" + data + "\r\n\r\n";
  return CommandOutcome::Send(std::move(lines));
}

}  // namespace tolvar::dialogues::climatic

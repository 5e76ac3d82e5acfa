/*
 * Turns a model order into the fixed column names that belong to it and looks them up in a
 * worksheet. The checks on preparation columns and the proposals of fitted columns go through one
 * lookup helper, so an order counts only when its whole row of names is found. The shapes are read
 * from their column's cells instead. Nothing is kept between calls, so each answer holds for the
 * worksheet as passed.
 */
#include "frontend/dialogues/climatic/markov/common/markov_names.h"

#include <span>
#include <string_view>
#include <variant>

#include "frontend/dialogues/support/model/outside_names.h"
#include "platform/conventions/blanks.h"
#include "platform/conventions/numbers.h"

namespace tolvar::dialogues::climatic::markov {
namespace {

// By order, in the order in which the dialogues write them; "" fills a shorter row.
constexpr std::string_view kPreparedNames[3][4] = {{"l_r"}, {"l_rd", "l_rr"}, {"l_rdd", "l_rdr", "l_rrd", "l_rrr"}};
constexpr std::string_view kAmountNames[2][2] = {{"tr"}, {"trd", "trr"}};
constexpr std::string_view kFittedNames[3][4] = {{"f_r"}, {"f_rd", "f_rr"}, {"f_rdd", "f_rdr", "f_rrd", "f_rrr"}};
constexpr std::string_view kMeanNames[2][2] = {{"fm"}, {"fmd", "fmr"}};
constexpr std::string_view kShapeName = "estk";

// A column number below 1 means that the name was not found. The empty fillers are skipped: order
// 0 has one name in a row of four.
bool AllThere(const WorksheetView& ws, std::span<const std::string_view> names) {
  for (std::string_view name : names)
    if (!name.empty() && WsGetColumnNoFromName(ws, name) < 1) return false;
  return true;
}

}  // namespace

bool CanFitProbabilities(const WorksheetView& ws, int order) {
  // The range is tested first because the order indexes the table; 3 would read past its last row.
  return order >= 0 && order <= kHighestProbabilityOrder && AllThere(ws, kPreparedNames[order]);
}

bool CanFitAmounts(const WorksheetView& ws, int order) {
  return order >= 0 && order <= kHighestAmountsOrder && AllThere(ws, kAmountNames[order]);
}

std::optional<int> TypedOrder(std::string_view text) {
  const std::string_view order = conv::TrimBlanks(text);
  // The length is tested before the character is read, so blank text gives no order instead of a
  // read past its end.
  if (order.size() != 1 || order[0] < '0' || order[0] > '0' + kHighestProbabilityOrder) return std::nullopt;
  return order[0] - '0';
}

std::optional<std::string> FittedProbabilityColumns(const WorksheetView& ws, int order) {
  if (order < 0 || order > kHighestProbabilityOrder || !AllThere(ws, kFittedNames[order])) return std::nullopt;
  std::string columns;
  for (std::string_view name : kFittedNames[order]) {
    if (name.empty()) continue;
    if (!columns.empty()) columns += ' ';
    columns += "'" + std::string(name) + "'";
  }
  return columns;
}

std::vector<std::string> FittedMeanColumns(const WorksheetView& ws, int amountsOrder) {
  if (amountsOrder < 0 || amountsOrder > kHighestAmountsOrder || !AllThere(ws, kMeanNames[amountsOrder])) return {};
  std::vector<std::string> columns;
  for (std::string_view name : kMeanNames[amountsOrder])
    if (!name.empty()) columns.push_back("'" + std::string(name) + "'");
  return columns;
}

std::vector<std::string> ShapeValues(const WorksheetView& ws, int count) {
  const std::int32_t column = WsGetColumnNoFromName(ws, kShapeName);
  if (column < 1 || WsGetElementLength(ws, kColumns, column) != count) return {};
  std::vector<std::string> shapes;
  for (std::int32_t row = 1; row <= count; ++row) {
    const worksheet::WorksheetValue value = WsGetDataValue(ws, kColumns, column, row);
    const double* number = std::get_if<double>(&value);
    // One value that is no number discards the shapes already gathered, so the caller gets `count`
    // texts or none.
    if (!number) return {};
    shapes.push_back(conv::CStrSingle(static_cast<float>(*number)));
  }
  return shapes;
}

}  // namespace tolvar::dialogues::climatic::markov

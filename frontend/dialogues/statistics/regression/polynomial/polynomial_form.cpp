#include "frontend/dialogues/statistics/regression/polynomial/polynomial_form.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "frontend/dialogues/statistics/regression/polynomial/polynomial_command.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/worksheet/elements/element_references.h"
#include "frontend/worksheet/elements/worksheet_accessors.h"

namespace tolvar::dialogues::statistics {
namespace {

using ui::MultiSelect;

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "lblAvailable", .kind = kLabel, .caption = "Available data", .at = {120, 120, 2400, 255}},
    {.name = "cboData", .kind = kComboBox, .at = {120, 390, 2400, 315}, .fill = Columns{.withData = true, .select = -1}},
    {.name = "fraType", .kind = kFrame, .caption = "Type", .at = {120, 840, 2400, 1320}},
    {.name = "optType", .kind = kOptionButton, .index = 0, .caption = "Simple", .at = {180, 300, 2040, 285}, .in = "fraType", .value = "1"},
    {.name = "optType", .kind = kOptionButton, .index = 1, .caption = "Centred", .at = {180, 630, 2040, 285}, .in = "fraType"},
    {.name = "optType", .kind = kOptionButton, .index = 2, .caption = "Orthogonal", .at = {180, 960, 2040, 285}, .in = "fraType"},
    {.name = "lblTotal", .kind = kLabel, .caption = "Order", .at = {120, 2355, 720, 255}},
    {.name = "txtOrder", .kind = kTextBox, .at = {900, 2325, 600, 315}, .value = "2",
     .number = ReadWhole("The order", -ui::kLargestNumber, ui::kLargestNumber)},
    {.name = "UpDown8", .kind = kUpDown, .index = 2, .at = {1500, 2325, 255, 315}, .range = {1, 6}, .buddy = "txtOrder"},
    {.name = "lblInto", .kind = kLabel, .caption = "Into", .at = {2760, 120, 1620, 255}},
    {.name = "txtInto", .kind = kTextBox, .at = {2760, 390, 1620, 315}},
    {.name = "lstInto", .kind = kListBox, .at = {2760, 750, 1620, 3345}, .select = MultiSelect::Extended, .fill = Columns{.withData = false}},
    {.name = "cmdInto", .kind = kCommandButton, .caption = "<", .at = {4380, 390, 315, 315}},
    {.name = "lblValues", .kind = kLabel, .caption = "Values", .at = {120, 2790, 2400, 255}, .visible = false},
    {.name = "cboValues", .kind = kComboBox, .at = {120, 3060, 2400, 315}, .visible = false, .fill = Columns{.withData = true, .variate = true, .select = -1}},
    {.name = "chkWeights", .kind = kCheckBox, .caption = "Weights", .at = {120, 3480, 2400, 285}, .value = "0", .visible = false, .toolTip = "To save the summary statistics"},
    {.name = "cboWeights", .kind = kComboBox, .at = {120, 3780, 2400, 315}, .visible = false},
};
// clang-format on

// The order steps up to the chosen column's levels or length; each order, column and type
// proposes as many free columns as the order asks for.
std::int32_t PolynomialOrderTop(const CommandInputs& in) {
  return LargestPolynomialOrder(in.worksheet, in.values.Text("cboData"));
}
std::string PolynomialTermCount(const ControlValues& values) {
  return std::to_string(PolynomialOrder(values.Text("txtOrder")));
}

// The offer of a list whose choice stays while it is still offered.
ListOffer PolynomialOffer(std::vector<std::string> items, const std::string& chosen) {
  const int select = chosen.empty() ? -1 : ui::FindListIndex(items, chosen);
  return {.items = std::move(items), .select = select};
}

// For orthogonal polynomials of a factor the values box offers the columns and label columns as
// long as the factor has levels.
std::optional<ListOffer> PolynomialValues(const CommandInputs& in) {
  const std::int32_t levels = PolynomialFactorLevels(in.worksheet, in.values.Text("cboData"));
  if (!in.values.Ticked("optType", 2) || levels < 1) return std::nullopt;
  ElementFilters filters;
  filters.withData = true;
  filters.length = levels;
  std::vector<std::string> items = CollectElementNames(in.worksheet, kColumns, filters);
  for (std::string& item : CollectElementNames(in.worksheet, kLabelColumns, filters)) items.push_back(std::move(item));
  return PolynomialOffer(std::move(items), in.values.Text("cboValues"));
}

// The weights: the columns of the column's length and, with values for the factor's levels, of
// the number of levels as well.
std::optional<ListOffer> PolynomialWeights(const CommandInputs& in) {
  if (!in.values.Ticked("chkWeights")) return std::nullopt;
  const std::string& column = in.values.Text("cboData");
  const std::int32_t number = ElementNumber(column);
  const std::int32_t length = number > 0 ? WsGetElementLength(in.worksheet, kColumns, number) : 0;
  const std::int32_t levels = PolynomialFactorLevels(in.worksheet, column);
  ElementFilters filters;
  filters.withData = true;
  std::vector<std::string> items;
  if (length > 0) {
    filters.length = length;
    items = CollectElementNames(in.worksheet, kColumns, filters);
  }
  if (!in.values.Text("cboValues").empty() && levels > 0 && levels != length) {
    filters.length = levels;
    for (std::string& item : CollectElementNames(in.worksheet, kColumns, filters)) items.push_back(std::move(item));
  }
  return PolynomialOffer(std::move(items), in.values.Text("cboWeights"));
}

// "Weights" counts, and its column shows, only for orthogonal polynomials.
// The values box shows only for orthogonal polynomials of a factor, whose levels the worksheet tells.
bool ValuesShown(const CommandInputs& in) {
  return in.values.Ticked("optType", 2) && PolynomialFactorLevels(in.worksheet, in.values.Text("cboData")) >= 1;
}
bool WeightsInUse(const ControlValues& values) { return values.Ticked("optType", 2) && values.Value("chkWeights") == 1; }

constexpr std::string_view kKept[] = {"cboData", "cboValues", "chkWeights", "txtOrder", "optType"};

constexpr FormRule kRules[] = {
    EchoesNoCaption(),
    OkWhileFilled("cboData"),
    ShowWhile(Chosen("optType", 2), "chkWeights"),
    ShowWhile(When(WeightsInUse), "cboWeights"),
    ShowWhile(ProgramHolds<ValuesShown>("cboData|optType"), "lblValues|cboValues"),
    RefillFromProgram<PolynomialValues>("cboValues", "cboData|optType"),
    RefillFromProgram<PolynomialWeights>("cboWeights", "cboData|optType|cboValues|chkWeights"),
    // An unticked box forgets its column.
    ui::SetAsItComesToHold(Not(Ticked("chkWeights")), "cboWeights", ""),
    PickInto("txtInto", "lstInto", "cmdInto"),
    SpinUpToFor<PolynomialOrderTop>("UpDown8(2)"),
    ProposeFreeColumnsAsMany("txtInto", "txtOrder|cboData|optType", PolynomialTermCount),
};

}  // namespace

constinit const DialogueForm kPolynomialForm = {.name = "dlg_Polynomial", .caption = "Generate polynomial terms",
                                               .size = {0, 0, 6360, 4680}, .controls = kControls, .kept = kKept,
                                               .rules = kRules, .build = PolynomialCommand};

}  // namespace tolvar::dialogues::statistics

#pragma once
// What the two fitting dialogues (the chance of rain, the mean rain per rain day) share: the
// number of harmonics, and what they decide from the worksheet as they open, the orders whose
// prepared columns are all there. Their tables say
// it in rules over one condition, the set of orders that can be fitted, which the dialogues
// answer from the worksheet (FittingDialogue):
//
//   EnableWhile(CanFitOrder(kProbabilityOrders, 1), "optType1"),
//   CaptionWhile(FittableOrdersAre(kProbabilityOrders, {Orders({0, 1})}), "txtExplain", "..."),
//   OkWhile(Not(FittableOrdersAre(kProbabilityOrders, {Orders({})}))),

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::climatic::markov {

// The models, as the numbers of their conditions (HostTest).
enum FittedModel : int {
  kProbabilityOrders = 54112,  // the chance of rain: orders 0 to 2 (CanFitProbabilities)
  kAmountOrders = 54113,       // the mean rain per rain day: orders 0 and 1 (CanFitAmounts)
};

// A set of orders, bit k for order k: Orders({0, 1}) is 0b011; Orders({}) none.
constexpr std::uint32_t Orders(std::initializer_list<int> orders) {
  std::uint32_t set = 0;
  for (const int order : orders) set |= 1u << order;
  return set;
}

// The orders of the model that the worksheet's prepared columns allow, as a set.
std::uint32_t FittableOrders(const WorksheetView& ws, FittedModel model);

// The conditions name the order options they decide ("optType"), which both dialogues have.
inline constexpr std::string_view kOrderOptions = "optType";

// The orders that can be fitted are exactly one of the sets listed.
constexpr Condition FittableOrdersAre(FittedModel model, std::initializer_list<std::uint32_t> sets) {
  Condition condition = ui::HostTest(model, kOrderOptions);
  for (const std::uint32_t set : sets) condition.members |= 1u << set;
  return condition;
}
// The order can be fitted: the sets of orders that hold it (of the three orders there can be).
constexpr Condition CanFitOrder(FittedModel model, int order) {
  Condition condition = ui::HostTest(model, kOrderOptions);
  for (std::uint32_t set = 0; set < 8; ++set)
    if ((set >> order & 1u) != 0) condition.members |= 1u << set;
  return condition;
}

// Whether one of these conditions holds on the worksheet (its Not aside); nothing for another
// condition.
std::optional<bool> FittingConditionHolds(const Condition& condition, const WorksheetView& ws);

// What a blank harmonics box ("txtharmonic") stands for.
inline constexpr std::string_view kDefaultHarmonics = "2";

// The number of harmonics as the command carries it: the box's text as typed, the default when
// it holds only blanks; the server judges the number. A text that could end the command is
// refused, with the focus on the box.
struct Harmonics {
  std::string text;
  std::optional<CommandOutcome> refusal;
};
Harmonics TypedHarmonics(const ControlValues& v);

}  // namespace tolvar::dialogues::climatic::markov

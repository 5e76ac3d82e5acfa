/*
 * Lays out the amounts dialogue as constant tables: two orders, a harmonics box with a spinner
 * from 0 to 4, and rules that tie them to the orders the worksheet can fit. At opening the rules
 * clear what cannot be fitted, then choose order zero and after it order one, so order one wins
 * when both are possible. OK is available while at least one order fits and leads to
 * FitAmountsCommand.
 */
#include "frontend/dialogues/climatic/markov/fit_amounts/fit_amounts_form.h"
#include "frontend/dialogues/climatic/markov/common/model_fitting.h"

namespace tolvar::dialogues::climatic::markov {
namespace {

// Orders({}) is the empty set, so this holds when neither order can be fitted. The match is on the
// exact set: Orders({0}) in the rules does not hold when order one fits too, so two explanations
// never compete.
constexpr Condition kNothing = FittableOrdersAre(kAmountOrders, {Orders({})});
// Asks about one order alone: CanFit(0) holds whether or not order one fits as well.
constexpr Condition CanFit(int order) { return CanFitOrder(kAmountOrders, order); }

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "txtExplain", .kind = kLabel, .at = {120, 120, 4920, 735}, .multiLine = true},
    {.name = "fraType", .kind = kFrame, .caption = "Order of amounts", .at = {120, 960, 3240, 960}},
    InGroup("fraType"),
    {.name = "optType", .kind = kOptionButton, .index = 0, .caption = "Zero", .at = {240, 300, 2880, 285}, .value = "1"},
    {.name = "optType", .kind = kOptionButton, .index = 1, .caption = "First", .at = {240, 600, 2880, 285}},
    EndGroup(),
    {.name = "lblcomplex", .kind = kLabel, .caption = "Complexity of initial model ", .at = {120, 2145, 2880, 255}},
    {.name = "txtharmonic", .kind = kTextBox, .at = {3000, 2115, 480, 315}, .value = "2", .number = ServerNumber()},
    {.name = "UpDown8", .kind = kUpDown, .index = 0, .at = {3480, 2115, 255, 315}, .value = "2", .range = {0, 4, 1},
     .buddy = "txtharmonic"},
    {.name = "lblharmonics", .kind = kLabel, .caption = "harmonics", .at = {3840, 2145, 1080, 255}},
};

// The opening rules override a kept optType: a kept order zero gives way once order one can be
// fitted. The harmonics have no such rule.
constexpr std::string_view kKept[] = {"optType", "txtharmonic"};

// With order 1 but not order 0 the explanation stays empty.
constexpr FormRule kRules[] = {
    MessagesTitledWithProgram(),
    BlankTakesAtOk("txtharmonic", kDefaultHarmonics),
    OkWhile(Not(kNothing)),
    EnableWhile(CanFit(0), "optType0"),
    EnableWhile(CanFit(1), "optType1"),
    // At opening, whatever was kept: the orders that cannot be fitted cleared, the highest that
    // can chosen.
    ui::SetAtOpening(Not(CanFit(0)), "optType0", "0"),
    ui::SetAtOpening(Not(CanFit(1)), "optType1", "0"),
    ui::SetAtOpening(CanFit(0), "optType0", "1"),
    ui::SetAtOpening(CanFit(1), "optType1", "1"),
    CaptionWhile(FittableOrdersAre(kAmountOrders, {Orders({0, 1})}), "txtExplain",
                 "You may fit models to either zero order, or first order for the mean rain per rain day"),
    CaptionWhile(FittableOrdersAre(kAmountOrders, {Orders({0})}), "txtExplain",
                 "You can fit models to the mean rain per rain day."),
    CaptionWhile(kNothing, "txtExplain",
                 "No models can yet be fitted for the rainfall amounts. First use the dialogues to prepare the data"),
};
// clang-format on

}  // namespace

// FitAmountsCommand finds the option buttons by the name optType and their index, so renaming or
// renumbering them needs matching changes there, in kKept and in the rules.
constinit const DialogueForm kFitAmountsForm = {.name = "dlg_MarFitA",
                                                .caption = "Fitting the rainfall amounts",
                                                .helpContextId = 8776552,
                                                .size = {0, 0, 6600, 2880},
                                                .controls = kControls,
                                                .kept = kKept,
                                                .rules = kRules,
                                                .buttons = {.reset = {}},
                                                .build = FitAmountsCommand};

}  // namespace tolvar::dialogues::climatic::markov

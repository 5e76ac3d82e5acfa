/*
 * Describes the probabilities dialogue as constant tables: its controls, the values kept between
 * openings, and the rules that tie both to the prepared columns of the worksheet. At opening the
 * rules replace the kept order with the highest one that can be fitted, and the same conditions
 * enable the order buttons and OK and pick the explanation. On OK a blank harmonics box takes its
 * default and FitProbabilitiesCommand builds the line to send from the control values. The
 * up-down's range of 0 to 4 does not bind typed text: "7" is sent as typed.
 */
#include "frontend/dialogues/climatic/markov/fit_probabilities/fit_probabilities_form.h"
#include "frontend/dialogues/climatic/markov/common/model_fitting.h"

namespace tolvar::dialogues::climatic::markov {
namespace {

// The list holds one set, the empty one, so this is true just when none of orders 0, 1 and 2 has
// all its columns. A worksheet with l_rd but not l_rr still counts as nothing.
constexpr Condition kNothing = FittableOrdersAre(kProbabilityOrders, {Orders({})});
constexpr Condition CanFit(int order) { return CanFitOrder(kProbabilityOrders, order); }

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "txtExplain", .kind = kLabel, .at = {120, 120, 4920, 735}, .multiLine = true},
    {.name = "fraType", .kind = kFrame, .caption = "Order of probabilities", .at = {120, 960, 3240, 1560}},
    InGroup("fraType"),
    {.name = "optType", .kind = kOptionButton, .index = 0, .caption = "Zero", .at = {240, 300, 2880, 285}, .value = "1"},
    {.name = "optType", .kind = kOptionButton, .index = 1, .caption = "First", .at = {240, 600, 2880, 285}},
    {.name = "optType", .kind = kOptionButton, .index = 2, .caption = "Second  (4 curves)", .at = {240, 900, 2880, 285}},
    {.name = "optType", .kind = kOptionButton, .index = 3, .caption = "Second (3 curves)", .at = {240, 1200, 2880, 285}},
    EndGroup(),
    {.name = "lblcomplex", .kind = kLabel, .caption = "Complexity of initial model ", .at = {120, 2745, 2880, 255}},
    {.name = "txtharmonic", .kind = kTextBox, .at = {3000, 2715, 480, 315}, .value = "2", .number = ServerNumber()},
    {.name = "UpDown8", .kind = kUpDown, .index = 0, .at = {3480, 2715, 255, 315}, .value = "2", .range = {0, 4, 1},
     .buddy = "txtharmonic"},
    {.name = "lblharmonics", .kind = kLabel, .caption = "harmonics", .at = {3840, 2745, 1080, 255}},
};

// The harmonics come back as kept, but a kept order lasts only while nothing can be fitted: a kept
// code 3 gives way to 2 once the second order columns are there.
constexpr std::string_view kKept[] = {"optType", "txtharmonic"};

// The opening rules must stay in this order, clearing first and then ticking upwards, so that the
// last tick is the highest order. With only l_rr and l_rd, orders 0 and 2 are cleared and 1 is
// ticked. The five captions share out all eight combinations of orders 0 to 2, so a new order
// needs its sets added here.
constexpr FormRule kRules[] = {
    MessagesTitledWithProgram(),
    BlankTakesAtOk("txtharmonic", kDefaultHarmonics),
    OkWhile(Not(kNothing)),
    // Each order while its prepared columns are there; "Second (3 curves)" always.
    EnableWhile(CanFit(0), "optType0"),
    EnableWhile(CanFit(1), "optType1"),
    EnableWhile(CanFit(2), "optType2"),
    // At opening, whatever was kept: the orders that cannot be fitted cleared, the highest that
    // can chosen (each choice clearing the one before).
    ui::SetAtOpening(Not(CanFit(0)), "optType0", "0"),
    ui::SetAtOpening(Not(CanFit(1)), "optType1", "0"),
    ui::SetAtOpening(Not(CanFit(2)), "optType2", "0"),
    ui::SetAtOpening(CanFit(0), "optType0", "1"),
    ui::SetAtOpening(CanFit(1), "optType1", "1"),
    ui::SetAtOpening(CanFit(2), "optType2", "1"),
    CaptionWhile(FittableOrdersAre(kProbabilityOrders, {Orders({0, 1, 2})}), "txtExplain",
                 "You may fit models to either zero order, or first order or second order data for the chance of rain"),
    CaptionWhile(FittableOrdersAre(kProbabilityOrders, {Orders({0, 1})}), "txtExplain",
                 "You may fit models to either zero order, or first order for the chance of rain"),
    CaptionWhile(FittableOrdersAre(kProbabilityOrders, {Orders({0})}), "txtExplain",
                 "You can fit models only to the overall chance of rain"),
    CaptionWhile(kNothing, "txtExplain",
                 "No models can yet be fitted for the chance of rain. First use the dialogues to prepare the data"),
    CaptionWhile(FittableOrdersAre(kProbabilityOrders, {Orders({1}), Orders({2}), Orders({1, 2}), Orders({0, 2})}),
                 "txtExplain", "The models indicated can be fitted to the chance of rain."),
};
// clang-format on

}  // namespace

// The header's extern declaration gives this const table external linkage; the empty reset entry
// leaves the dialogue without a Reset button.
constinit const DialogueForm kFitProbabilitiesForm = {.name = "dlg_MarFit",
                                                      .caption = "Fitting the probabilities of rain",
                                                      .helpContextId = 8776551,
                                                      .size = {0, 0, 6600, 3480},
                                                      .controls = kControls,
                                                      .kept = kKept,
                                                      .rules = kRules,
                                                      .buttons = {.reset = {}},
                                                      .build = FitProbabilitiesCommand};

}  // namespace tolvar::dialogues::climatic::markov

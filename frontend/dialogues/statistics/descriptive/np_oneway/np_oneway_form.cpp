/*
 * Sets up the Kruskal-Wallis dialogue from constant tables and builds its two-line command.
 * Choosing a variate refills the factor list through the rules; the form hands its values to
 * NpOnewayCommand, which returns either the text to send or a refusal. Tables and builder find the
 * boxes by name, so a renamed control must change in both.
 */
#include "frontend/dialogues/statistics/descriptive/np_oneway/np_oneway_form.h"

#include <string>

#include "frontend/dialogues/support/model/element_lists.h"

namespace tolvar::dialogues::statistics {
namespace {

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "lblDatAvailable", .kind = kLabel, .caption = "Y variate", .at = {120, 120, 2520, 255}},
    {.name = "cboYvar", .kind = kComboBox, .at = {120, 375, 2520, 315}, .fill = Columns{.withData = true, .variate = true, .select = -1}},
    {.name = "Label2", .kind = kLabel, .caption = "Factor", .at = {2880, 120, 2520, 255}},
    {.name = "cboFactor", .kind = kComboBox, .at = {2880, 375, 2520, 315}, .fill = Columns{.withData = true, .factor = true, .select = -1}},
};
// Restored in this order: the variate refills the factor box before the factor comes back.
constexpr std::string_view kKept[] = {"cboYvar", "cboFactor"};
// While the variate is empty, factors of every length are listed.
constexpr FormRule kRules[] = {
    OkWhileFilled("cboYvar|cboFactor"),
    // The factors of the variate's length, the variate left out; a new variate clears the factor.
    RefillAfreshOfLength("cboFactor", "cboYvar", "cboYvar"),
};
// clang-format on

}  // namespace

// Emptiness is refused first, then each text is checked before it is joined in, since a typed ";"
// or line break would alter the command. Lengths are not compared here, so a typed factor of
// another length is sent.
CommandOutcome NpOnewayCommand(const CommandInputs& in) {
  const std::string& variate = in.values.Text("cboYvar");
  const std::string& factor = in.values.Text("cboFactor");
  if (auto refused = RefuseFirstEmpty(in.values, "cboYvar|cboFactor", "The Y variate and the factor must be specified"))
    return *refused;
  if (auto refused = TypedRefusal(variate, "The Y variate", "cboYvar")) return *refused;
  if (auto refused = TypedRefusal(factor, "The factor", "cboFactor")) return *refused;
  // X1(yield) and X3(Treat) give YVAr 'yield' and, on the next line, KRUskal 'Treat'.
  return CommandOutcome::Send("YVAr " + NameFromListItem(variate) + "\r\nKRUskal " + NameFromListItem(factor));
}

constinit const DialogueForm kNpOnewayForm = {.name = "dlg_NPOneway",
                                              .caption = "Non-Parametric One-way ANOVA",
                                              .size = {0, 0, 7200, 2760},
                                              .controls = kControls,
                                              .kept = kKept,
                                              .rules = kRules,
                                              .build = NpOnewayCommand};

}  // namespace tolvar::dialogues::statistics

/*
 * Fills a threshold box that is empty or holds only blanks with its default, then hands over to
 * the base class, which therefore works from the filled boxes; typed thresholds stay untouched.
 */
#include "frontend/dialogues/climatic/degree_day/dlg_degree_day.h"

#include <string>

#include "platform/conventions/blanks.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::climatic {

bool dlg_DegreeDay::CarryOut(Trigger trigger) {
  const struct {
    const char* box;
    std::string_view blank;
  } kThresholds[] = {{"txtLower", kDegreeDayLowerDefault}, {"txtUpper", kDegreeDayUpperDefault}};
  for (const auto& threshold : kThresholds) {
    auto& box = Named<ui::TextBox>(threshold.box);
    if (conv::TrimBlanks(box.Text()).empty()) box.SetText(std::string(threshold.blank));
  }
  return Dialogue::CarryOut(trigger);
}

}  // namespace tolvar::dialogues::climatic

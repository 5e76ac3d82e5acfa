#pragma once
// The frequency and summary chart dialogues (factor_chart_form.h): all table but for the plot
// dialogues' one difference from the frame, no heading echoed before the command.

#include "frontend/dialogues/graphics/factor_chart/factor_chart_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::graphics {

class dlg_FrequencyChart final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kFrequencyChartForm;
  explicit dlg_FrequencyChart(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  bool EchoesCaption() const override { return false; }
};

class dlg_SummaryChart final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kSummaryChartForm;
  explicit dlg_SummaryChart(DialogueServices& services) : Dialogue(kForm, services) {}

 protected:
  bool EchoesCaption() const override { return false; }
};

}  // namespace tolvar::dialogues::graphics

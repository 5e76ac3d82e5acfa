#pragma once
// The calendar picker ("Pick a date"): turns a month and day into the day number of a 366-day
// year that starts in a chosen month, and a day number back into the date. The climatic
// dialogues show it modally from their "Calendar" buttons and read `gstrDayNumber` afterwards.
// It sends nothing to the server.

#include <string>

#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::manage {

class dlg_Calendar final : public Dialogue {
 public:
  static const DialogueForm kForm;
  explicit dlg_Calendar(DialogueServices& services) : Dialogue(kForm, services) {}

  // The day number chosen with OK, as typed; "" when the picker was cancelled or closed without
  // OK (set at every showing).
  std::string gstrDayNumber;

 protected:
  void WireControls() override;
  void FillLists() override;
  bool CarryOut() override;
  bool JoinsLastDialogues() const override { return false; }
  CommandOutcome BuildCommand(const ControlValues& values, const WorksheetView& worksheet) const override;

 private:
  void StartMonthChanged();
  void DateChanged();
  void DayNumberStepped();
};

}  // namespace tolvar::dialogues::manage

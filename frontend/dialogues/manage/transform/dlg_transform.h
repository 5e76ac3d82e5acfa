#pragma once
// Transforming data (Manage > Manipulate > Transform...): one data column into another, by a
// calculated transformation chosen by the type of the data (non-negative values, percentages,
// proportions, circular values), optionally inverted, or by one of the other transformations
// (rank, normal score, standardise, sort, lag, difference). Preview shows the command for
// editing: going from the preview box straight to OK sends the edited text, going anywhere else
// empties it. The last four commands can be picked again.

#include <string>

#include "frontend/dialogues/manage/common/recent_commands.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::manage {

class dlg_Transform final : public Dialogue {
 public:
  static const DialogueForm kForm;
  explicit dlg_Transform(DialogueServices& services) : Dialogue(kForm, services) {}

  // The last four commands sent, newest first; kept for the whole run.
  const RecentCommands& Commands() const { return commands_; }

 protected:
  void WireControls() override;
  void FillLists() override;
  void AfterReset() override;
  bool CarryOut() override;
  bool EchoesCaption() const override { return false; }
  CommandOutcome BuildCommand(const ControlValues& values, const WorksheetView& worksheet) const override;

 private:
  void ShowChosenControls();
  void LimitLag();
  void Preview();

  RecentCommands commands_;
  std::string command_;  // the command built or sent last
};

}  // namespace tolvar::dialogues::manage

#pragma once
// Transforming data (transform_form.h): what the form's table cannot say. Preview shows the
// command for editing: going from the preview box straight to OK sends the edited text, going
// anywhere else empties it, and the last four commands can be picked again.

#include <string>

#include "frontend/dialogues/support/model/recent_commands.h"
#include "frontend/dialogues/manage/transform/transform_form.h"
#include "frontend/dialogues/support/frame/dialogue.h"

namespace tolvar::dialogues::manage {

class dlg_Transform final : public Dialogue {
 public:
  static constexpr const DialogueForm& kForm = kTransformForm;
  explicit dlg_Transform(DialogueServices& services) : Dialogue(kForm, services) {}

  // The last four commands sent, newest first; kept for the whole run.
  const RecentCommands& Commands() const { return commands_; }

 protected:
  void WireControls() override;
  void FillLists() override;
  // OK shows the adjustment it sends, sends what a choice that builds nothing leaves in place,
  // and keeps the command among the last four.
  bool CarryOut(Trigger trigger) override;

 private:
  void Preview();

  RecentCommands commands_;
  std::string command_;  // the command built or sent last
};

}  // namespace tolvar::dialogues::manage

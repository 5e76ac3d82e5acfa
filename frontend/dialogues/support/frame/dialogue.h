#pragma once
// The frame of every dialogue. A dialogue supplies its controls, the list of controls whose
// values it keeps, and one function from control values to command text; the frame does the
// rest:
//
//   Load    the controls start at their design values; FillLists(); Reset; AfterLoad().
//   Reset   the values of the last OK come back, but only while the current worksheet is the
//           one they were saved with (each dialogue remembers its own); then AfterReset().
//   OK      BuildCommand(the values of all controls): a refusal shows its message (OK and
//           Cancel, titled with the caption) and the dialogue stays open; else the command goes
//           to the server, the caption is echoed to the output window, the state is saved, the
//           main window hears of it (last-dialogues list) and the dialogue unloads.
//   Apply   (dialogues with HasApply) builds, sends and echoes, and stays open; OK right after
//           it (the focus going from Apply to OK) saves and closes without sending again; any
//           other move of the focus after Apply makes the next OK send again.
//   Cancel  unloads; nothing is sent or saved.
//   Help    the dialogue help file at the form's help context id.
//
// A dialogue never touches the transfer files: its command goes through CommandSink.
//
//   class dlg_Sort final : public Dialogue {
//    public:
//     explicit dlg_Sort(DialogueServices& s) : Dialogue("dlg_Sort", s) {}
//    protected:
//     void CreateDialogueControls() override { SetCaption("Sort"); txtData = &Add<ui::TextBox>("txtData"); ... }
//     void FillLists() override { FillElementList(*lstData, Worksheet(), kColumns, {.withData = true}); }
//     std::vector<ui::Control*> StateControls() const override { return {txtData, chkDescending}; }
//     CommandOutcome BuildCommand(const ControlValues& v) const override { return SortCommand(v); }
//   };

#include <string>
#include <string_view>
#include <vector>

#include "frontend/dialogues/support/model/command_text.h"
#include "frontend/dialogues/support/model/control_values.h"
#include "frontend/dialogues/support/frame/dialogue_services.h"
#include "platform/ui/form.h"

namespace tolvar::ui {
class CommandButton;
}

namespace tolvar::dialogues {

class Dialogue : public ui::Form {
 public:
  Dialogue(std::string formName, DialogueServices& services);

  // The values saved at the last OK and the worksheet they belong to; kept for the whole run.
  const DialogueState& SavedState() const { return state_; }
  // Puts the last OK's values back when the current worksheet is the one they were saved with.
  void Reset();
  // The value of every control that keeps one, as BuildCommand receives it.
  ControlValues CurrentValues() const;

  // The standard buttons "&OK", "&Cancel", "&Help", "Reset" and, with HasApply, "Apply";
  // valid while the dialogue is loaded (null otherwise, and cmdApply without Apply).
  ui::CommandButton* cmdOkay = nullptr;
  ui::CommandButton* cmdCancel = nullptr;
  ui::CommandButton* cmdHelp = nullptr;
  ui::CommandButton* cmdReset = nullptr;
  ui::CommandButton* cmdApply = nullptr;

 protected:
  // ---- What a dialogue supplies ---------------------------------------------------------------

  // Caption, help context id, size, and the controls with their design values and handlers.
  // The standard buttons exist already; LayOutStandardButtons places them afterwards.
  virtual void CreateDialogueControls() = 0;
  // Fills the lists from the worksheet at every opening, before Reset.
  virtual void FillLists() {}
  // The controls whose values OK saves and Reset restores, in the order of restoring (a
  // restored value raises the control's handler, so order matters). Null entries are skipped;
  // a control array is listed member by member (Members("optType")).
  virtual std::vector<ui::Control*> StateControls() const = 0;
  // The command text from the values of the dialogue's controls, or the message that refuses
  // them. Every text typed by the user that goes into the command is checked here
  // (TypedTextProblem): it must not end the command or start another.
  virtual CommandOutcome BuildCommand(const ControlValues& values) const = 0;
  // Whether the dialogue has an Apply button.
  virtual bool HasApply() const { return false; }
  // Whether Reset restores only for the worksheet the values were saved with (dialogues whose
  // settings belong to no worksheet, such as macros or logs, say false).
  virtual bool StateFollowsWorksheet() const { return true; }
  // After Reset: mend what a restore cannot know (a picker naming columns that are gone).
  virtual void AfterReset() {}
  // After the whole load sequence.
  virtual void AfterLoad() {}
  // The standard buttons in a column at the right edge; a dialogue may place them otherwise.
  virtual void LayOutStandardButtons();

  // ---- For the dialogue's handlers ----------------------------------------------------------

  const WorksheetView& Worksheet() const { return services_.worksheet; }
  DialogueServices& Services() const { return services_; }
  // The members of a control array, in the order of their indexes.
  std::vector<ui::Control*> Members(std::string_view arrayName) const { return ControlArray(arrayName); }
  // A validation message in the dialogue's style: OK and Cancel, titled with the caption.
  void ShowValidationMessage(const std::string& text) const;

 private:
  void CreateControls() final;
  void Form_Load() final;

  void OkClick();
  void ApplyClick();
  // Builds, sends and echoes; false (after a message) when nothing was sent.
  bool Submit();
  void SaveState();

  DialogueServices& services_;
  DialogueState state_;
  bool applied_ = false;
};

}  // namespace tolvar::dialogues

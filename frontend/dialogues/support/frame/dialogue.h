#pragma once
// The frame of every dialogue. A dialogue supplies its form as a table (control_table.h), its
// rules and handlers wired by name, and one pure function from control values and the worksheet
// to a command outcome; the frame does the rest:
//
//   Load    the form is built from its table at its design values, the rules are applied
//           once; FillLists(); Reset; AfterLoad().
//   Reset   the values of the last OK come back, but only while the current worksheet is the
//           one they were saved with (each dialogue remembers its own); then AfterReset().
//   OK      BuildCommand(the values of all controls, the worksheet): its notes are shown; a
//           refusal shows its message and the dialogue stays open; else the command goes to
//           the server, the caption is echoed to the output window (EchoesCaption), the
//           worksheet scrolls to the outcome's elements, the state is saved, the main window
//           hears of it (last-dialogues list) and the dialogue unloads.
//   Apply   (dialogues with HasApply) builds, sends and echoes, and stays open; OK right after
//           it (the focus going from Apply to OK) saves and closes without sending again; any
//           other move of the focus after Apply makes the next OK send again (AfterApplyLeft).
//   Cancel  unloads; nothing is sent or saved.
//   Help    the dialogue help file at the form's help context id.
//
// A dialogue never shows boxes for its command and never touches the transfer files: what the
// user must be told comes back in the outcome, the command goes through CommandSink.
//
//   class dlg_Sort final : public Dialogue {
//    public:
//     static const DialogueForm kForm;
//     explicit dlg_Sort(DialogueServices& s) : Dialogue(kForm, s) {}
//    protected:
//     void WireControls() override { OkWhileFilled({"txtData"}); PickInto("txtData", "lstData", "cmdData"); }
//     void FillLists() override { FillElementList(Named<ui::ListBox>("lstData"), Worksheet(), kColumns, {.withData = true}); }
//     CommandOutcome BuildCommand(const ControlValues& v, const WorksheetView& ws) const override { return SortCommand(v, ws); }
//   };

#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/dialogues/support/frame/control_table.h"
#include "frontend/dialogues/support/frame/dialogue_services.h"
#include "frontend/dialogues/support/model/command_text.h"
#include "frontend/dialogues/support/model/control_values.h"
#include "platform/ui/form.h"

namespace tolvar::ui {
class CommandButton;
}

namespace tolvar::dialogues {

class Dialogue : public ui::Form {
 public:
  Dialogue(const DialogueForm& form, DialogueServices& services);

  const DialogueForm& Table() const { return form_; }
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

  // The command text from the values of the dialogue's controls and the current worksheet, or
  // the message that refuses them, with the notes to show and where to scroll. Every text typed
  // by the user that goes into the command is checked here (TypedTextProblem): it must not end
  // the command or start another.
  virtual CommandOutcome BuildCommand(const ControlValues& values, const WorksheetView& worksheet) const = 0;
  // What OK (and Apply) carry out; false (after a message) keeps the dialogue open. By default
  // the outcome of BuildCommand: notes, refusal, the command to the server, the echo, the
  // scrolling. A dialogue whose OK runs another program or fills an exchange area for its caller
  // does that here instead, from a pure function of its values of its own.
  virtual bool CarryOut();
  // Whether OK puts the dialogue at the front of the last-dialogues list (not for a dialogue that
  // another window shows for its own ends, such as the worksheet sizes).
  virtual bool JoinsLastDialogues() const { return true; }
  // The rules and handlers, by name, once the table has built the controls (and whatever the
  // table cannot say). Handlers do not run while the form is being built.
  virtual void WireControls() {}
  // Fills the lists from the worksheet at every opening, before Reset.
  virtual void FillLists() {}
  // Whether the dialogue has an Apply button.
  virtual bool HasApply() const { return false; }
  // Whether a sent command is headed by the caption in the output window.
  virtual bool EchoesCaption() const { return true; }
  // Whether Reset restores only for the worksheet the values were saved with (dialogues whose
  // settings belong to no worksheet, such as macros or logs, say false).
  virtual bool StateFollowsWorksheet() const { return true; }
  // After Reset: mend what a restore cannot know (a picker naming columns that are gone).
  virtual void AfterReset() {}
  // After the whole load sequence.
  virtual void AfterLoad() {}
  // Apply sent its command and the focus then went elsewhere than OK (so the next OK sends
  // anew): a dialogue may prepare its next command, such as proposing the next free column.
  virtual void AfterApplyLeft() {}
  // The standard buttons in a column at the right edge; a dialogue may place them otherwise.
  virtual void LayOutStandardButtons();

  // ---- Rules every dialogue repeats (in WireControls) -----------------------------------------
  // A name stands for the control or, for an array, for all its members.

  // The controls show while the check box is ticked and hide while it is not.
  void ShowWhileTicked(std::string_view box, std::initializer_list<std::string_view> controls);
  // Ticking one of the two check boxes unticks the other.
  void ExcludeEachOther(std::string_view box, std::string_view other);
  // OK is enabled while every one of the boxes holds text.
  void OkWhileFilled(std::initializer_list<std::string_view> boxes);
  // The button adds the selections of the lists (an array: of all its members) to the text box;
  // a double click on a list adds its own selection.
  void PickInto(std::string_view textBox, std::string_view lists, std::string_view button);

  // ---- For the dialogue's handlers ----------------------------------------------------------

  // Handlers by name, after any the frame's rules put there; an array's handler gets the index.
  void OnClick(std::string_view name, std::function<void()> handler);
  void OnChange(std::string_view name, std::function<void()> handler);
  void OnDblClick(std::string_view name, std::function<void()> handler);
  void OnClick(std::string_view array, std::function<void(int index)> handler);
  void OnDblClick(std::string_view array, std::function<void(int index)> handler);
  // A control by name while the form is loaded; std::logic_error when the form has none of that
  // name and kind.
  template <class T>
  T& Named(std::string_view name, int index = kNotInArray) const {
    T* control = dynamic_cast<T*>(&NamedControl(name, index));
    if (!control) throw std::logic_error(Name() + ": " + ControlKey(name, index) + " is not of the kind asked for");
    return *control;
  }
  ui::Control& NamedControl(std::string_view name, int index = kNotInArray) const;
  // The control or the members of the array (std::logic_error when there is none).
  std::vector<ui::Control*> NamedControls(std::string_view name) const;
  // A check box's or option button's value is not 0.
  bool Ticked(std::string_view name, int index = kNotInArray) const;

  const WorksheetView& Worksheet() const { return services_.worksheet; }
  DialogueServices& Services() const { return services_; }
  // A message in the dialogue's style (kValidation: OK and Cancel, titled with the caption).
  void ShowBox(const std::string& text, BoxStyle style = BoxStyle::kValidation) const;

 private:
  enum class Event { kClick, kChange, kDblClick };

  void CreateControls() final;
  void Form_Load() final;

  void CreateStandardButtons();
  void BuildFromTable();
  void On(Event event, std::string_view name, std::function<void(int index)> handler);
  // Runs `handler` after whatever the control's handler did so far.
  static void Chain(Event event, ui::Control& control, std::function<void()> handler);
  std::vector<ui::Control*> KeptControls() const;

  void OkClick();
  void ApplyClick();
  void SaveState();

  const DialogueForm& form_;
  DialogueServices& services_;
  DialogueState state_;
  std::vector<std::function<void()>> rules_;  // applied once the form is built
  bool applied_ = false;
};

}  // namespace tolvar::dialogues

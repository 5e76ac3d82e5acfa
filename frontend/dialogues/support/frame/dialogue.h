#pragma once
// The command frame of the menu dialogues: a form of the kit (platform/ui/forms/table_form.h)
// whose OK and Apply build a command from the form's values and send it to the server. A
// dialogue supplies its table (model/dialogue_form.h: controls, kept values, rules, builder);
// the frame does the rest:
//
//   OK, Apply  the form's builder (DialogueForm::build) gets the values of all controls, the
//              worksheet and the program's facts; its notes are shown; a refusal shows its
//              message and the dialogue stays open (a question it asks first: No keeps it
//              open); else the command goes to the server, the caption is echoed to the output
//              window (EchoesCaption), the worksheet scrolls to the outcome's elements. OK then
//              saves the values, tells the main window (last-dialogues list) and unloads.
//   Reset      the last OK's values come back while the current worksheet is the one they were
//              saved with (StateFollowsWorksheet).
//   Help       the dialogue help file at the form's help context id.
//   Lists      a row's `.fill = Columns{...}` fills it from the worksheet at each opening.
//
// A dialogue never shows boxes for its command and never touches the transfer files: what the
// user must be told comes back in the outcome, the command goes through CommandSink. A dialogue
// whose form is all table needs no class of its own: `Dialogue(kSortForm, services)`.

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/dialogues/support/frame/dialogue_services.h"
#include "frontend/dialogues/support/model/command_text.h"
#include "frontend/dialogues/support/model/dialogue_form.h"
#include "frontend/dialogues/support/model/element_lists.h"
#include "frontend/dialogues/support/model/recent_commands.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/forms/control_state.h"
#include "platform/ui/forms/table_form.h"

namespace tolvar::dialogues {

using ui::ControlKeyOf;
using ui::ControlValueText;
using ui::ReadControlValues;
using ui::RestoreControlValue;
using ui::RestoreControlValues;

// The facts of the program that builders read, from the services.
ProgramFacts FactsOf(const DialogueServices& services);

class Dialogue : public ui::TableForm {
 public:
  Dialogue(const DialogueForm& form, const DialogueServices& services);

  const DialogueForm& Table() const { return form_; }
  // The last commands sent, newest first, of a form with a command preview (PreviewCommand);
  // kept for the whole run.
  const RecentCommands& Recalled() const { return recall_; }
  // What the dialogue whose button opens this one hands it before each showing (OpensDialogue,
  // ProgramContext::ShowDialogueFor): the elements it offers. A dialogue that no button opens
  // takes nothing (std::logic_error).
  virtual void SetOpenerInput(std::string input);

 protected:
  // The outcome of the form's builder for the values now.
  CommandOutcome BuildOutcome() const;
  // Carries out an outcome: notes, refusal (and its focus), question, the command to the server,
  // the echo, the scrolling; false when nothing was sent.
  bool Send(const CommandOutcome& outcome);

  // Whether OK puts the dialogue at the front of the last-dialogues list (not for a dialogue that
  // another window shows for its own ends, such as the worksheet sizes).
  virtual bool JoinsLastDialogues() const { return true; }
  // Whether a sent command is headed by the caption in the output window.
  virtual bool EchoesCaption() const { return true; }
  // Whether Reset restores only for the worksheet the values were saved with (dialogues whose
  // settings belong to no worksheet, such as macros or logs, say false).
  virtual bool StateFollowsWorksheet() const { return true; }

  const WorksheetView& Worksheet() const { return services_.worksheet; }
  DialogueServices& Services() const { return services_; }
  // A message in the dialogue's style (kValidation: OK only, titled with the caption, or with the
  // program's name under MessagesTitledWithProgram).
  void ShowBox(const std::string& text, BoxStyle style = BoxStyle::kValidation) const;

  // The kit's hooks, as the command frame fills them. OK and Apply: Send(BuildOutcome()); a
  // dialogue whose OK does something other than send (runs the converter, fills an exchange area
  // for its caller) overrides CarryOut.
  bool CarryOut(Trigger trigger) override;
  void AfterOk() override;
  void ShowHelp() override;
  void FillList(ui::Control& list, const ListFill& fill) override;
  void WireHostRule(const FormRule& rule) override;
  bool HostHolds(const Condition& condition, const ControlValues& values) const override;
  // The host rules that act at opening (ProposeFreeColumnsAsMany, EmptyWhenUnlisted).
  void AfterRestore() final;
  std::optional<std::string> StateOwner() const override;

 private:
  // The controls of a list of names "a|b".
  std::vector<ui::Control*> NamedBoxes(std::string_view names) const;
  // The handler after each change of the boxes and each choice in the combo boxes among them.
  void OnEachChange(const std::vector<ui::Control*>& boxes, const std::function<void()>& handler);
  // The host rule PickInto: the button and a double click add the lists' choice to the box.
  void WirePickInto(std::string_view textBox, std::string_view lists, std::string_view button);
  // The host rule PickIntoOfLength: the same, then the list offers the columns of the pick's length.
  void WirePickIntoOfLength(std::string_view textBox, std::string_view list, std::string_view button);
  // The fill of the table's row of that name (an array's member: of that index; std::logic_error
  // when there is none).
  const ListFill& RowFill(std::string_view name, int index = ui::kNotInArray) const;
  // Fills a list box or combo box again from the fill with these filters; a combo box keeps what
  // it reads when `keepText`.
  void RefillList(ui::Control& list, const ListFill& fill, const ElementFilters& filters, bool keepText = true);
  // The host rules RefillOfLevels, and ListElementsOf and ListLevelsOf.
  void WireRefillOfLevels(const FormRule& rule);
  void WireSaveStatistics(const FormRule& rule);
  void RenewFreeColumns(const CommandOutcome::FreshColumns& fresh);
  void WireListElementsOf(const FormRule& rule);
  // The host rules PreviewCommand(RecallingEach), PickDay and OpensDialogue.
  void WirePreview(const FormRule& rule);
  void WirePickDay(const FormRule& rule);
  void WireOpensDialogue(const FormRule& rule);
  // The host rule ProposeFreeColumnsAsMany, once.
  void ProposeFreeColumnsAsMany(const FormRule& rule);

  const DialogueForm& form_;
  // Its own copy: a window's dialogue is made with services that name its window.
  mutable DialogueServices services_;
  RecentCommands recall_;
  // The rule of the form's command preview; null for a form without one.
  const FormRule* preview_ = nullptr;
  // MessagesTitledWithProgram: every message box under the program's name.
  bool messagesTitledWithProgram_ = false;
};

}  // namespace tolvar::dialogues

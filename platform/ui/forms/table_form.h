#pragma once
// A form built from its table (platform/forms/form_table.h), with its rules, its kept values and
// its standard buttons. Every dialogue of every program is one: the menu dialogues (on the
// command frame of frontend/dialogues/support/frame), the table and graph windows' dialogues,
// and the forms of Gridpad and ODBCPULL.
//
//   Load    the controls are made from the table at their design values; the owner's rules
//           (HostRule) are wired, then the form's own handlers (WireControls); the lists are
//           filled (the rows' fills, then FillLists, then HostOpening(kListsFilled)); Reset;
//           AfterRestore(); the SetAtOpening and FillFromHost rules; AfterLoad();
//           HostOpening(kOpened); the rules applied.
//   Reset   the values OK saved come back, in the kept order, while what they were saved for is
//           what StateOwner says now; then AfterReset().
//   OK      A grid cell's open editor is finished first (its text goes in as with Enter; a
//           refused text keeps the form open). CarryOut(kOk); false keeps the form open and
//           saves nothing. Else the kept values are saved, AfterOk() runs and the form unloads. Right after a successful Apply, with no
//           value changed since, OK does not carry out again: it saves and closes.
//   Apply   The same for an open editor, then CarryOut(kApply); the form stays open. Moving
//           the focus presses nothing: OK carries out again only when a value changed since (or
//           NoteChange said so). When the focus then goes on to anything but Apply and OK,
//           AfterApplyLeft() may prepare the next one.
//   Cancel  unloads; nothing is carried out or saved (TakeBackOnCancel: the owner puts back what
//           the form edits as it was at the opening).
//   Help    ShowHelp().
//
// Rules (form_rules.h) run after every Click or Change of a control, after the handlers the
// form put on it. A colour button (a row's `choosesColour`) asks ChooseColour at its click and
// keeps the colour as its value; one without a caption is a swatch whose face shows the colour.
// A spinner steps by its row's `range.smallChange` (1 when 0). Handlers go on by name (OnClick, OnChange, OnDblClick); a control is reached
// with Named<T>(name).

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/forms/form_table.h"
#include "platform/ui/form.h"

namespace tolvar::ui {

class CommandButton;
class FlexGrid;
class ListBox;
class TextBox;

// Inserts `text` at the caret of the box and gives the box the focus: nothing is replaced, and a
// caret at the very start of a box that holds text (one the user never clicked into) appends at
// the end, so that items double-clicked one after another come in order.
void InsertAtCaret(TextBox& box, std::string_view text);

// The caption of a label, frame, button, check box or option button (std::logic_error for a
// control that shows none).
void SetCaptionOf(Control& control, std::string_view caption);

class TableForm : public Form {
 public:
  explicit TableForm(const FormLayout& table);

  const FormLayout& Layout() const { return table_; }

  enum class Trigger { kOk, kApply };

  // The value of every control that keeps one, with the cells and items of the rows that give
  // theirs (control_values.h): what a form's builder receives.
  ControlValues CurrentValues() const;
  // The kept controls' values: what OK saves.
  ControlValues KeptValues() const;
  // The values the last completed OK saved, and what they belong to.
  const DialogueState& SavedState() const { return const_cast<TableForm*>(this)->KeptState(); }
  // Puts the last OK's values back while they belong to what StateOwner says now.
  void Reset();
  // The rules as the values stand now (a form's own handler that changed what a rule reads
  // without raising an event calls it).
  void ApplyRules();

  // The standard buttons the table names; null while unloaded or when the form has none.
  CommandButton* cmdOkay = nullptr;
  CommandButton* cmdCancel = nullptr;
  CommandButton* cmdHelp = nullptr;
  CommandButton* cmdReset = nullptr;
  CommandButton* cmdApply = nullptr;

 protected:
  // ---- What a form supplies ------------------------------------------------------------------

  // What OK and Apply carry out; false (after the form said why) keeps the form open.
  virtual bool CarryOut(Trigger /*trigger*/) { return true; }
  // After a completed OK saved the values, before the form unloads.
  virtual void AfterOk() {}
  // A box the front end reads as a number refused its text (number_boxes.h) as OK or Apply was
  // pressed, before anything is carried out: by default the refusal line says why.
  virtual void RefuseNumber(const NumberRefusal& refusal) { SayRefusal(refusal.control, refusal.message); }
  // Help's click.
  virtual void ShowHelp() {}
  // What a double click on the list's item `item` inserts (InsertOnDblClick): the item's text
  // by default; nothing refuses it (after the form said why).
  virtual std::optional<std::string> TextToInsert(const ListBox& list, int item);
  // A colour button's click: the colour the user chose, starting from `current` (colour numbers,
  // 0 for none); nothing when the user cancelled, and by default.
  virtual std::optional<std::uint32_t> ChooseColour(std::uint32_t /*current*/) { return std::nullopt; }
  // Fills the grid of a PreviewWhile rule while it shows (nothing by default).
  virtual void FillPreview(FlexGrid& /*grid*/) {}
  // The owner's meaning of a row's `fill` (nothing by default).
  virtual void FillList(Control& /*list*/, const ListFill& /*fill*/) {}
  // A rule the table hands to its owner (HostRule); an owner that knows none refuses it.
  virtual void WireHostRule(const FormRule& rule);
  // Whether the owner's test (HostTest, before any Not) holds for these values; an owner that
  // knows none refuses it.
  virtual bool HostHolds(const Condition& condition, const ControlValues& values) const;
  // The value a SetAsItComesToHold or SetAtOpening rule with `hostData` sets, which the owner
  // gives for the values ("": none is set).
  virtual std::string HostValue(const FormRule& rule, const ControlValues& values) const;
  // The top of a SpinUpTo rule without its own `maximum`, which the owner gives for the values.
  virtual std::int32_t HostMaximum(const FormRule& rule, const ControlValues& values) const;
  // The caption a CaptionFromHost rule names by `key` (the form's owner knows it).
  virtual std::string HostCaption(std::string_view key, const ControlValues& values) const;
  // An AppliesAtOnce rule: the owner applies the values to what the form edits; what the
  // refusal line then says (a reason, "" to empty it; nothing: the line stays as it is).
  virtual std::optional<std::string> HostApply(std::string_view key, const ControlValues& values);
  // A FillFromHost rule: the values the controls take, as what the form edits gives them (the
  // controls the map does not name stay as they are).
  virtual ControlValues HostValues(std::string_view key, const ControlValues& values) const;
  // What the owner keeps of what the form edits, to put it back: as the form opens
  // (TakeBackOnCancel) and as the typing into a box of an AppliesAtOnce rule begins. An owner
  // that keeps nothing refuses them.
  enum class EditMark : std::uint8_t { kOpening, kTyping };
  virtual void HostKeep(EditMark mark);
  virtual void HostPutBack(EditMark mark);
  // The form's own handlers, by name, once the table made the controls (and what the table
  // cannot say). Handlers do not run while the form is being built.
  virtual void WireControls() {}
  // Fills what the rows' fills do not, at every opening, before Reset.
  virtual void FillLists() {}
  // What the saved values belong to: Reset brings them back only while it is the same. Nothing:
  // they belong to nothing and always come back.
  virtual std::optional<std::string> StateOwner() const { return std::nullopt; }
  // Where OK saves the values (a window that makes a form at each opening keeps them itself).
  virtual DialogueState& KeptState() { return state_; }
  // After Reset: mend what a restore cannot know (a picker naming columns that are gone).
  virtual void AfterReset() {}
  // At each opening once the kept values are back, before AfterLoad: the owner's rules that act
  // at opening (the dialogues' EmptyWhenUnlisted).
  virtual void AfterRestore() {}
  // After the whole load sequence.
  virtual void AfterLoad() {}
  // The owner's rules that act at these steps of each opening (the dialogues' rules of the window
  // they edit): once the lists are filled, before the kept values come back; and at the end.
  enum class OpeningStep : std::uint8_t { kListsFilled, kOpened };
  virtual void HostOpening(OpeningStep /*step*/) {}
  // Apply carried out and the focus then went on to anything but Apply and OK.
  virtual void AfterApplyLeft() {}
  // The standard buttons the form made itself go in a column at the right edge.
  virtual void LayOutStandardButtons();

  // ---- For the form's handlers ---------------------------------------------------------------
  // A name stands for the control or, for an array, for all its members.

  void OnClick(std::string_view name, std::function<void()> handler);
  void OnChange(std::string_view name, std::function<void()> handler);
  void OnDblClick(std::string_view name, std::function<void()> handler);
  void OnClick(std::string_view array, std::function<void(int index)> handler);
  void OnChange(std::string_view array, std::function<void(int index)> handler);
  void OnDblClick(std::string_view array, std::function<void(int index)> handler);
  // A control by name (or one member of an array by its key, "ChkPlot1") while the form is
  // loaded; std::logic_error when the form has none of that name and kind.
  template <class T>
  T& Named(std::string_view name, int index = kNotInArray) const {
    T* control = dynamic_cast<T*>(&NamedControl(name, index));
    if (!control) throw std::logic_error(Name() + ": " + ControlKey(name, index) + " is not of the kind asked for");
    return *control;
  }
  Control& NamedControl(std::string_view name, int index = kNotInArray) const;
  // The control or the members of the array (std::logic_error when there is none).
  std::vector<Control*> NamedControls(std::string_view name) const;
  // A colour button's colour (0: none), and a new one, which raises the button's Change handlers
  // and the rules as a choice by the user does.
  std::uint32_t Colour(std::string_view button) const;
  void SetColour(std::string_view button, std::uint32_t colour);
  // A check box's or option button's value is not 0.
  bool Ticked(std::string_view name, int index = kNotInArray) const;
  // Moves the anchored rows' controls with the form's size; a form with a resize of its own
  // calls it first.
  void Form_Resize() override;
  // Says on the refusal line (the label row with `saysRefusals`) why the value of `control` was
  // not taken, and keeps the focus on that control; an empty reason clears the line.
  void SayRefusal(std::string_view control, std::string_view reason);
  // Puts the focus on a control the form refused a value of: first the tab page that holds it
  // (and the pages around that) comes to the front, so the box is seen; a control hidden or
  // disabled otherwise keeps no focus.
  void FocusRefused(Control& control);
  // Judges the boxes the front end reads as numbers, those shown and enabled, and puts each
  // number as read into `values` (number_boxes.h): the first refusal, or nothing.
  std::optional<NumberRefusal> ReadNumbers(ControlValues& values) const;
  // The current values with the number boxes as read, for an owner that carries out with its own
  // code; nothing after the form said why a box was refused.
  std::optional<ControlValues> ValuesAsRead();
  // Whether the form was made from a row of this name (not a standard button it made itself).
  bool HasRow(std::string_view name) const;
  // A change the values do not show (state the form keeps itself): the next OK carries out even
  // right after Apply.
  void NoteChange() { applied_ = false; }
  // Whether OK was pressed and is carrying out (false during Apply).
  bool CarryingOutOk() const { return carryingOutOk_; }
  // Runs once the form is built (after WireControls), before it loads: the state a handler keeps
  // up from then on.
  void RunWhenBuilt(std::function<void()> step) { whenBuilt_.push_back(std::move(step)); }
  // The standard buttons: the table's by default.
  virtual StandardButtons Buttons() const { return table_.buttons; }

  // A condition of the table, the owner answering its HostTests.
  bool Holds(const Condition& condition, const ControlValues& values) const;
  // The controls a list of names "a|b" names take the value as control values write it, each
  // raising its Click or Change (std::logic_error for one that cannot take it).
  void SetControlsTo(std::string_view names, const std::string& value);

 private:
  enum class Event { kClick, kChange, kDblClick };

  void CreateControls() final;
  void Form_Load() final;

  void CreateStandardButtons();
  void BuildFromTable();
  void WireTableRules();
  void Dispatch(Control* control, Event event);
  // The ProposeUntilChanged rules after an event of `source`.
  void Propose(const Control* source);
  // The form's caption as its FormCaptionWhile, FormCaptionFrom and FormCaptionFromHost rules say.
  void ApplyFormCaption(const ControlValues& values);
  // The PreviewWhile and WidenWhile rules as the values stand.
  void ApplyPreviews(const ControlValues& values);
  // Unticks the first ticked box of an UntickWhile rule that holds; false when there was none.
  bool UntickOne();
  bool SetOne();
  // The controls of a SetAsItComesToHold or SetAtOpening rule take its value.
  void SetValues(const FormRule& rule);
  // The SetAtOpening and FillFromHost rules, once the kept values are back.
  void SetOpeningValues();
  // An AppliesAtOnce rule after an event of `source`.
  void ApplyAtOnce(const FormRule& rule, const Control& source);
  // The controls take the values a FillFromHost rule's owner gives, in table order, as a restore.
  void FillFromHostValues(const FormRule& rule);
  // Says the first refusal an enabled box still holds (AppliesAtOnce); false when none does.
  bool SayHeldRefusal();
  bool TakesBackOnCancel() const;
  bool ConfirmUnload(UnloadMode mode) override;
  // The rule RestoreOnlyListed, after the kept values came back.
  void ChooseListedItems();
  // The SpinUpTo rules: each spinner's top as the values give it.
  void SetSpinnerRanges();
  void On(Event event, std::string_view name, std::function<void(int index)> handler);
  std::vector<Control*> KeptControls() const;
  const ControlRow& RowOf(const Control& control) const;
  void OkClick();
  void ApplyClick();
  // The text of a grid cell's open editor goes into its cell, as Enter puts it; false when the
  // grid refused it (the editor stays open).
  bool FinishGridEdits();
  // The boxes read as numbers take what they hold; else the form said why (RefuseNumber).
  bool NumbersTaken();
  void SaveState();

  FormLayout table_;
  std::vector<ControlRow> rows_;  // the table's rows, groups resolved
  DialogueState state_;
  std::map<std::pair<const Control*, Event>, std::vector<std::function<void()>>> handlers_;
  // The AppliesAtOnce and FillFromHost rules' handlers, which run after the others.
  std::map<std::pair<const Control*, Event>, std::vector<std::function<void()>>> following_;
  std::vector<CommandButton*> madeButtons_;  // the standard buttons the form made (in layout order)
  std::vector<Control*> tabOrder_;           // the order of the Tab key (tab_order.h)
  std::map<const Control*, std::uint32_t> colours_;  // the colour buttons' values
  std::set<const Control*> swatches_;                // the colour buttons that show their colour
  std::vector<std::function<void()>> whenBuilt_;
  bool applied_ = false;       // Apply carried out since the opening (appliedValues_ its values)
  bool leavingApply_ = false;  // the focus has not yet gone beyond Apply and OK since Apply
  bool carryingOutOk_ = false;
  ControlValues appliedValues_;
  std::vector<bool> proposalStopped_;  // per rule: the user changed a ProposeUntilChanged box
  std::vector<bool> setHeld_;          // per rule: a SetAsItComesToHold condition held at the last look
  bool proposing_ = false;             // a rule is setting a proposed text
  bool restoring_ = false;             // load or Reset is putting values back
  bool closingWithOk_ = false;         // OK is unloading the form
  bool keptAtOpening_ = false;         // the owner kept what the form edits at this opening
  const Control* typingIn_ = nullptr;  // the text box whose typing the owner kept (AppliesAtOnce)
  std::map<const Control*, std::string> heldRefusals_;  // text boxes holding a refused text: why
  // The controls a change the user made reached through DeriveOnChange rules so far: the sources
  // of the rule the user's change set off (the one changed and those beside it), then each box a
  // rule set. No rule sets one of them again, so two sides that derive each other (a date's
  // month and day, and its day number) follow the user's change and never echo back.
  std::vector<const Control*> derivedChain_;
  int widened_ = 0;                    // twips a preview widened the form by
};

}  // namespace tolvar::ui

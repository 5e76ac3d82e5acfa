#pragma once
// The rules of a form, one line each in its table: what shows, what is enabled and when OK may
// be pressed, as conditions on the form's current values. The form applies them once it is
// built, after every Click or Change of any of its controls (after the control's handlers) and
// after Reset, so a rule always states how things stand:
//
//   constexpr FormRule kRules[] = {
//       OkWhileFilled("txtData"),
//       ShowWhileTicked("chkRows", "lblFrom|txtFrom|lblTo|txtTo"),
//       ShowWhile(Chosen("optType", {1, 2}), "fraFactor"),
//       EnableWhile(Not(Filled("cboResult")), "chkResult"),
//       OkWhile(When(SummaryTablesOkEnabled)),     // a pure test of the values
//       ExcludeEachOther("chkSerial", "chkColumn"),
//       InsertOnDblClick("lstColumns|lstOperators", "txtWhere"),
//       OkOnDblClick("lstSources"),
//       ClearOnClick("cmdClear", "txtWhere"),
//       CaptionWhile(Chosen("optType", 1), "lblName", "First name"),
//       FormCaptionWhile(Ticked("chkBorder"), "Edit Border"),
//       ProposeUntilChanged("txtNumColFac", ProposedColumnFactors),
//       SpinUpTo("UpDown8(1)", CountFactors),
//       PreviewWhile(Chosen("OptOneWay", 1), "flgPreview"),
//       WidenWhile(Ticked("chkColour"), "fraColour"),
//       UntickWhile(Not(Ticked("chkMeans")), "chkConnectMeans"),
//       DeriveOnChange("txtRatio", "txtFirst|txtSecond", RatioText),
//       SetAsItComesToHold(Chosen("optKind", 2), "txtLag", "1"),
//       SetAtOpening(HostTest(kOrderOne, "optType"), "optType1", "1"),
//       FillFromHost("axis"),                      // the opening values from what the form edits
//       AppliesAtOnce("chkGridlines|txtTitle", "axis"),  // each change reaches what it edits
//   };
//
// A name stands for the control or, for a control array, for all its members; one member is
// named by its key ("fraStatistic3" for member 3 of fraStatistic) or, where that key is the name of
// another array (txtSummary and txtSummary2), by its index in brackets ("txtSummary(2)"); "a|b"
// lists several. A control should be shown (or enabled) by one rule only; several OkWhile rules must
// all hold. Rules that need more than the form's values (the dialogues' element pickers, for
// example) are the owner's: `HostRule`, which the form hands to its owner when it is built.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "platform/forms/control_values.h"

namespace tolvar::ui {

struct Condition {
  enum class Kind : std::uint8_t { kAlways, kTicked, kChosen, kFilled, kEquals, kTest, kHost };
  Kind kind = Kind::kAlways;
  std::string_view controls = {};  // kTicked: the box; kChosen: the option array; kFilled: "a|b" (all filled);
                                   // kHost: the controls the owner's test reads
  std::uint32_t members = 0;       // kChosen: bit k for member k of the array
  std::string_view text = {};      // kEquals: the control's value
  bool negated = false;
  bool (*test)(const ControlValues&) = nullptr;  // kTest
  int hostTest = 0;                              // kHost: the owner's number for its test
  const void* hostData = nullptr;                // kHost: a constant of the owner's own type, which only its test reads
};

// A check box is ticked (an option button chosen).
constexpr Condition Ticked(std::string_view box) { return {.kind = Condition::Kind::kTicked, .controls = box}; }
// One of these members of an option-button array is chosen.
constexpr Condition Chosen(std::string_view options, std::initializer_list<int> members) {
  std::uint32_t bits = 0;
  for (const int member : members) bits |= 1u << member;
  return {.kind = Condition::Kind::kChosen, .controls = options, .members = bits};
}
constexpr Condition Chosen(std::string_view options, int member) { return Chosen(options, {member}); }
// Every one of the controls holds a value that is not empty (text, a list's choice).
constexpr Condition Filled(std::string_view controls) { return {.kind = Condition::Kind::kFilled, .controls = controls}; }
// The control's value is exactly this text.
constexpr Condition Equals(std::string_view control, std::string_view text) {
  return {.kind = Condition::Kind::kEquals, .controls = control, .text = text};
}
// A pure test of all the form's values.
constexpr Condition When(bool (*test)(const ControlValues&)) { return {.kind = Condition::Kind::kTest, .test = test}; }
// A test that the form's owner answers (TableForm::HostHolds), for what the values alone cannot
// tell (the dialogues: facts of the worksheet's columns that the controls name).
constexpr Condition HostTest(int test, std::string_view controls) {
  return {.kind = Condition::Kind::kHost, .controls = controls, .hostTest = test};
}
// A form whose controls come and go with its layout (a data layout chosen from a list, a test
// and its layouts) states it as a visibility table: a pure function gives the layout the values
// stand for, and each row of the table shows, enables or captions its controls in the layouts
// it lists:
//   int NpLayout(const ControlValues& values);   // 0-3: the list's layouts; 4: the sign test
//   constexpr FormRule kRules[] = {
//       ShowWhile(InLayouts<NpLayout, Layouts({2})>(), "lblData2|cboData2|chkPaired"),
//       ShowWhile(InLayouts<NpLayout, Layouts({0, 1, 4})>(), "lblValue|txtValue"),
//   };
// A layout outside 0-31 (a list with nothing chosen: -1) is in no row's layouts.
constexpr std::uint32_t Layouts(std::initializer_list<int> layouts) {
  std::uint32_t bits = 0;
  for (const int layout : layouts) bits |= 1u << layout;
  return bits;
}
template <int (*Layout)(const ControlValues&), std::uint32_t Members>
bool InLayoutsTest(const ControlValues& values) {
  const int layout = Layout(values);
  return layout >= 0 && layout < 32 && (Members >> layout & 1u) != 0;
}
template <int (*Layout)(const ControlValues&), std::uint32_t Members>
constexpr Condition InLayouts() {
  return When(&InLayoutsTest<Layout, Members>);
}
// The layout as a drop-down list's choice: its position among the items "a|b|c" (-1 for none).
int ChoiceAmong(const ControlValues& values, std::string_view list, std::string_view items);
constexpr Condition Not(Condition condition) {
  condition.negated = !condition.negated;
  return condition;
}

// Whether the condition holds for these values; a value the map lacks counts as empty ("0"
// for a box). `owner` answers a HostTest (negation aside). Throws std::logic_error for a
// condition that names no control, and for a HostTest without an owner.
bool Holds(const Condition& condition, const ControlValues& values,
           const std::function<bool(const Condition&)>& owner = {});

struct ListFill;  // form_table.h

enum class RuleEffect : std::uint8_t {
  kShow, kEnable, kEnableOk, kExclude, kHost, kInsert, kOkOnDblClick, kClear, kCaption, kPropose, kPreview,
  kUntick, kDerive, kSet, kTip, kEnableTab, kSetAtOpening, kSpinUpTo, kFormCaption, kLock, kRestoreOnlyListed,
  kApplyAtOnce, kFillFromHost, kTakeBackOnCancel
};

struct FormRule {
  RuleEffect effect;
  Condition when = {};
  std::string_view controls = {};  // kShow, kEnable, kLock: what it shows, enables or locks; kExclude: the box (target: the other);
                                   // kUntick: the check boxes
                                   // kInsert, kOkOnDblClick: the lists; kClear: the text boxes;
                                   // kCaption: the controls whose caption it sets;
                                   // kDerive: the controls whose Click or Change derives the target
  // kHost: the owner's rule number and the names it works on; kInsert: the text box (target).
  int hostRule = 0;
  std::string_view target = {};
  std::string_view source = {};
  std::string_view button = {};
  std::string_view caption = {};  // kCaption, kTip, kFormCaption: the caption (tooltip) shown while the condition holds
  std::string (*propose)(const ControlValues&) = nullptr;  // kPropose: the text proposed for the target
  std::optional<std::string> (*derive)(const ControlValues&) = nullptr;  // kDerive: the target's text, or none
  const ListFill* fill = nullptr;  // kHost: a fill the owner's rule uses in place of the target row's
  std::string_view value = {};     // kSet, kSetAtOpening: the value the controls take
  int page = 0;                    // kEnableTab: the tab (from 0) of the tab containers `controls`
  const void* hostData = nullptr;  // kHost: a constant of the owner's own type, which only its rule reads;
                                   // kSet, kSetAtOpening: the owner gives the value (HostValue)
  std::int32_t (*maximum)(const ControlValues&) = nullptr;  // kSpinUpTo: the spinners' top; none: the
                                                           // form's owner gives it (HostMaximum)
  std::string_view hostCaption = {};  // kCaption, kFormCaption: the key of a caption the form's owner gives (HostCaption)
  std::string_view hostKey = {};      // kApplyAtOnce, kFillFromHost: the owner's key (HostApply, HostValues)
};

constexpr FormRule ShowWhile(Condition when, std::string_view controls) {
  return {.effect = RuleEffect::kShow, .when = when, .controls = controls};
}
constexpr FormRule EnableWhile(Condition when, std::string_view controls) {
  return {.effect = RuleEffect::kEnable, .when = when, .controls = controls};
}
// The text boxes take no typing while the condition holds (a value the form's rules set still
// goes in): a field that a choice fixes but that stays readable.
constexpr FormRule LockWhile(Condition when, std::string_view boxes) {
  return {.effect = RuleEffect::kLock, .when = when, .controls = boxes};
}
// The tab (counted from 0) of the tab container can be chosen only while the condition holds;
// a tab that goes out of use while it shows gives way to the first tab.
constexpr FormRule EnableTabWhile(Condition when, std::string_view tabs, int page) {
  return {.effect = RuleEffect::kEnableTab, .when = when, .controls = tabs, .page = page};
}
// OK (and Apply) can be pressed only while the condition holds.
constexpr FormRule OkWhile(Condition when) { return {.effect = RuleEffect::kEnableOk, .when = when}; }

constexpr FormRule ShowWhileTicked(std::string_view box, std::string_view controls) {
  return ShowWhile(Ticked(box), controls);
}
constexpr FormRule EnableWhileTicked(std::string_view box, std::string_view controls) {
  return EnableWhile(Ticked(box), controls);
}
constexpr FormRule ShowWhileChosen(std::string_view options, int member, std::string_view controls) {
  return ShowWhile(Chosen(options, member), controls);
}
constexpr FormRule OkWhileFilled(std::string_view boxes) { return OkWhile(Filled(boxes)); }
// Ticking one of the two check boxes unticks the other.
constexpr FormRule ExcludeEachOther(std::string_view box, std::string_view other) {
  return {.effect = RuleEffect::kExclude, .controls = box, .target = other};
}
// The same only while the condition holds (at the tick); otherwise both may be ticked.
constexpr FormRule ExcludeEachOtherWhile(Condition when, std::string_view box, std::string_view other) {
  return {.effect = RuleEffect::kExclude, .when = when, .controls = box, .target = other};
}
// A text box of typed values and an editable combo box of a column of them, joined by the label
// "or": giving one a text (typed, or chosen from the combo's list) empties the other. A box that
// is emptied empties nothing, so either may stay blank.
constexpr FormRule TypedOrColumn(std::string_view textBox, std::string_view combo) {
  return {.effect = RuleEffect::kExclude, .controls = textBox, .target = combo};
}
// A double click on one of the lists inserts its chosen item at the caret of the text box
// (InsertAtCaret, platform/ui/forms/table_form.h); the form may put another text in its place or
// refuse the item (TableForm::TextToInsert).
constexpr FormRule InsertOnDblClick(std::string_view lists, std::string_view textBox) {
  return {.effect = RuleEffect::kInsert, .controls = lists, .target = textBox};
}
// A double click on one of the lists presses OK (while OK can be pressed).
constexpr FormRule OkOnDblClick(std::string_view lists) { return {.effect = RuleEffect::kOkOnDblClick, .controls = lists}; }
// The button empties the text boxes; so does each new choice in a drop-down list named in its
// place (a distribution chosen anew empties its parameter boxes).
constexpr FormRule ClearOnClick(std::string_view button, std::string_view textBoxes) {
  return {.effect = RuleEffect::kClear, .controls = textBoxes, .button = button};
}
// While the condition holds the controls (labels, frames, buttons, boxes) show this caption;
// while no caption rule of theirs holds, their row's caption. Of several that hold, the last.
constexpr FormRule CaptionWhile(Condition when, std::string_view controls, std::string_view caption) {
  return {.effect = RuleEffect::kCaption, .when = when, .controls = controls, .caption = caption};
}
// While the condition holds the form's own title bar shows this caption; while no form-caption
// rule holds, the table's caption. Of several that hold, the last.
constexpr FormRule FormCaptionWhile(Condition when, std::string_view caption) {
  return {.effect = RuleEffect::kFormCaption, .when = when, .caption = caption};
}
// The same for the controls' tooltips: while no tooltip rule of theirs holds, their row's.
constexpr FormRule TipWhile(Condition when, std::string_view controls, std::string_view tip) {
  return {.effect = RuleEffect::kTip, .when = when, .controls = controls, .caption = tip};
}
// After each Click or Change of another control the text box takes the text `propose` gives for
// the form's values, until the user changes the box itself (from then on to the form's next
// opening). Opening and Reset propose nothing: the kept value stands.
constexpr FormRule ProposeUntilChanged(std::string_view textBox, std::string (*propose)(const ControlValues&)) {
  return {.effect = RuleEffect::kPropose, .target = textBox, .propose = propose};
}
// The spinners' range runs from their row's low end up to what `maximum` gives for the form's
// values; a spinner's value above it comes down to it (and shows in its buddy). While `maximum`
// gives less than 1 the range stays as it was (such a spinner is usually hidden then).
constexpr FormRule SpinUpTo(std::string_view spinners, std::int32_t (*maximum)(const ControlValues&)) {
  return {.effect = RuleEffect::kSpinUpTo, .controls = spinners, .maximum = maximum};
}
// After each Click or Change of one of the `sources` the text box takes the text `derive` gives
// for the form's values (raising its own Change); nothing leaves the box as it is, so the user
// may type in it while the sources say nothing, and "" empties it (a side that follows a typed
// one that is not valid). While the user's change of a source goes on, no rule sets any of the
// `sources` back. Putting back kept values raises the sources' events too: a box kept after its
// sources ends with its own kept text.
constexpr FormRule DeriveOnChange(std::string_view textBox, std::string_view sources,
                                  std::optional<std::string> (*derive)(const ControlValues&)) {
  return {.effect = RuleEffect::kDerive, .controls = sources, .target = textBox, .derive = derive};
}
// While the condition holds the check boxes are unticked, each raising its Click as a user's
// untick would (so what their own rules and handlers follow goes with them). With ShowWhile or
// EnableWhile it says that a box hidden or disabled is also unticked.
constexpr FormRule UntickWhile(Condition when, std::string_view boxes) {
  return {.effect = RuleEffect::kUntick, .when = when, .controls = boxes};
}
// As the condition comes to hold (after an event or Reset following which it holds, where before
// it did not; the form's opening starts from not holding) the controls take the value as control
// values write it (a text, "1" to choose an option button or tick a box), each raising its Click
// or Change as a user's change would. While it goes on holding nothing is set again, so a value
// that Reset puts back afterwards stands; beside an EnableWhile it fixes a box that goes out of
// use at the value that goes with the condition.
constexpr FormRule SetAsItComesToHold(Condition when, std::string_view controls, std::string_view value) {
  return {.effect = RuleEffect::kSet, .when = when, .controls = controls, .value = value};
}
// At each opening, once the kept values are back, the controls take the value if the condition
// holds then, rule after rule in table order (each seeing the values the rules before it set),
// each raising its Click or Change. What the world decides as the form opens (the orders the
// worksheet's columns allow) so overrides what was saved; while the form is open, and at Reset,
// the rule does nothing. Beside EnableWhile on the same condition:
//   SetAtOpening(Not(canFitZero), "optType0", "0"), SetAtOpening(canFitZero, "optType0", "1"),
constexpr FormRule SetAtOpening(Condition when, std::string_view controls, std::string_view value) {
  return {.effect = RuleEffect::kSetAtOpening, .when = when, .controls = controls, .value = value};
}
// At opening and at Reset, once the kept values are back: a combo box whose kept text is none of
// the items it offers now chooses its first item instead (the items the form's owner gave it for
// this showing: the elements of the plot a dialogue was opened for).
constexpr FormRule RestoreOnlyListed(std::string_view combos) {
  return {.effect = RuleEffect::kRestoreOnlyListed, .controls = combos};
}
// While the condition holds the grid shows, the form is widened to hold it (the grid lies to the
// right of the form's own width) and the form's owner fills it (TableForm::FillPreview) after
// each Click or Change and as it comes into sight; otherwise the grid is hidden and the form has
// its own width again. The widening keeps the form's middle where it was.
constexpr FormRule PreviewWhile(Condition when, std::string_view grid) {
  return {.effect = RuleEffect::kPreview, .when = when, .target = grid};
}
// The same for a control that nobody fills, such as a frame of further settings: while the
// condition holds it shows beyond the form's own width and the form is widened to hold it.
constexpr FormRule WidenWhile(Condition when, std::string_view control) {
  return {.effect = RuleEffect::kPreview, .when = when, .target = control};
}
// A form that edits something of its owner's at once (a chart of the graph window) rather than
// building a command at OK. What it edits is the owner's; the form's values are a view of it:
//
// At each opening (once the kept values are back, in table order with the SetAtOpening rules)
// and after each Click or Change of one of the `sources` the controls take the values the owner
// gives for the key, TableForm::HostValues(key, values): a pure function of what it edits (and,
// for the sources, of the values: the series a list chooses). They go in as a restore puts them,
// in table order; no AppliesAtOnce rule acts on them.
constexpr FormRule FillFromHost(std::string_view key, std::string_view sources = {}) {
  return {.effect = RuleEffect::kFillFromHost, .controls = sources, .hostKey = key};
}
// After each Click or Change of one of the controls (after their handlers; never while the form
// is being filled at opening, at Reset or by FillFromHost) the owner applies the form's values to
// what it edits, TableForm::HostApply(key, values). What it answers goes on the refusal line,
// for `refusalsFor` or else the control that changed: a reason (and the focus on that control),
// or "" to empty the line; nothing leaves the line as it is.
//
// A text box applies a keystroke's text only when the owner takes the whole text: a reason for a
// Change of a text box takes back what the typing into that box applied so far (the owner keeps
// what it edits as the typing begins, TableForm::HostKeep(EditMark::kTyping), at the box's first
// Change after any other control's event, and puts it back, HostPutBack), so no part of a refused
// text stays behind. The box keeps the refused text, and OK and Apply wait, saying the reason
// again, while a box that is enabled holds a text refused for it; an answer "" for its rule
// takes it. OK and Cancel close (TakeBackOnCancel: Cancel takes back).
constexpr FormRule AppliesAtOnce(std::string_view controls, std::string_view key, std::string_view refusalsFor = {}) {
  return {.effect = RuleEffect::kApplyAtOnce, .controls = controls, .target = refusalsFor, .hostKey = key};
}
// Cancel (its button, Escape or the frame's close box) takes back what the form changed since it
// opened: the owner keeps what it edits as the form opens, TableForm::HostKeep(EditMark::kOpening),
// and puts it back, HostPutBack. OK keeps every change.
constexpr FormRule TakeBackOnCancel() { return {.effect = RuleEffect::kTakeBackOnCancel}; }
// A rule the form's owner carries out (its meaning is the owner's).
constexpr FormRule HostRule(int rule, std::string_view target, std::string_view source = {},
                            std::string_view button = {}) {
  return {.effect = RuleEffect::kHost, .hostRule = rule, .target = target, .source = source, .button = button};
}
// The same with a fill of its own (a constant that outlives the table).
constexpr FormRule HostRule(int rule, std::string_view target, std::string_view source, const ListFill& fill) {
  return {.effect = RuleEffect::kHost, .hostRule = rule, .target = target, .source = source, .fill = &fill};
}

// Calls `each` with every name of a list "a|b|c" (an empty list: none).
template <class Each>
constexpr void ForEachName(std::string_view names, Each each) {
  while (!names.empty()) {
    const std::size_t bar = names.find('|');
    each(names.substr(0, bar));
    if (bar == std::string_view::npos) return;
    names.remove_prefix(bar + 1);
  }
}

// The position of `item` among the "|"-separated items (a list's `items`); -1 when it is none.
constexpr int ItemPosition(std::string_view items, std::string_view item) {
  int position = 0;
  int found = -1;
  ForEachName(items, [&](std::string_view each) {
    if (found < 0 && each == item) found = position;
    ++position;
  });
  return found;
}

}  // namespace tolvar::ui

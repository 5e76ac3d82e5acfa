/*
 * Creates the Display data dialogue control by control and handles its events. Picks in the four
 * lists are added to txtData, whose change handler enables OK, and BuildCommand passes the control
 * values to DisplayCommand. The tick box handlers show or hide the dependent controls and keep two
 * pairs of options apart. The control pointers are set during creation, so CreateDialogueControls
 * has to run before FillLists, StateControls or a handler uses them.
 */
#include "frontend/dialogues/data/display/dlg_display.h"

#include "frontend/dialogues/data/display/display_command.h"
#include "frontend/dialogues/support/frame/list_controls.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"

namespace tolvar::dialogues::data {
namespace {

// Indexed by list number, which is also the kind passed to FillElementList, so the order must
// agree with the kinds there.
constexpr const char* kKindCaptions[] = {"Strings", "Labels", "Constants", "Data columns"};

// Any value other than 0 counts as ticked.
bool Ticked(const ui::CheckBox* box) { return box->Value() != 0; }

}  // namespace

void dlg_Display::CreateDialogueControls() {
  SetCaption("Display data");
  SetHelpContextID(kDisplayHelpContext);
  Move(0, 0, 8640, 6720);

  Label1 = &Add<ui::Label>("Label1");
  Label1->SetCaption("Data to be displayed");
  Label1->Move(120, 120, 3000, 255);
  for (int i = 0; i < kLists; ++i) {
    // A step of 1620 for lists 1500 wide leaves a gap of 120: they start at 120, 1740, 3360 and
    // 4980.
    const int left = 120 + i * 1620;
    lblData[i] = &Add<ui::Label>("lblData", i);
    lblData[i]->SetCaption(kKindCaptions[i]);
    lblData[i]->Move(left, 840, 1500, 255);
    lstData[i] = &Add<ui::ListBox>("lstData", i);
    lstData[i]->SetMultiSelect(ui::MultiSelect::Extended);
    lstData[i]->Move(left, 1095, 1500, 1815);
    // The index is captured by value, so each handler keeps the number of its own list after the
    // loop ends.
    lstData[i]->OnDblClick = [this, i] { lstData_DblClick(i); };
  }
  txtData = &Add<ui::TextBox>("txtData");
  txtData->Move(120, 420, 5700, 315);
  txtData->OnChange = [this] { txtData_Change(); };
  cmdData = &Add<ui::CommandButton>("cmdData");
  cmdData->SetCaption("<");
  cmdData->Move(5880, 420, 315, 315);
  cmdData->OnClick = [this] { cmdData_Click(); };

  chkRows = &Add<ui::CheckBox>("chkRows");
  chkRows->SetCaption("Display specified rows ");
  chkRows->Move(120, 3060, 2400, 315);
  chkRows->OnClick = [this] { chkRows_Click(); };
  lblFrom = &Add<ui::Label>("lblFrom");
  lblFrom->SetCaption("from");
  lblFrom->Move(2580, 3090, 480, 255);
  txtFrom = &Add<ui::TextBox>("txtFrom");
  txtFrom->Move(3060, 3060, 900, 315);
  lblTo = &Add<ui::Label>("lblTo");
  lblTo->SetCaption("to");
  lblTo->Move(4080, 3090, 300, 255);
  txtTo = &Add<ui::TextBox>("txtTo");
  txtTo->Move(4440, 3060, 900, 315);
  // Hidden to match chkRows, which starts unticked; chkRows_Click shows the same four controls.
  SetControlsVisible(false, {lblFrom, txtFrom, lblTo, txtTo});

  chkDataOptions = &Add<ui::CheckBox>("chkDataOptions");
  chkDataOptions->SetCaption("Data options");
  chkDataOptions->Move(120, 3480, 1800, 315);
  chkDataOptions->OnClick = [this] { chkDataOptions_Click(); };
  CreateDataOptions();

  chkLayoutOptions = &Add<ui::CheckBox>("chkLayoutOptions");
  chkLayoutOptions->SetCaption("Layout options");
  chkLayoutOptions->Move(4440, 3480, 1800, 315);
  chkLayoutOptions->OnClick = [this] { chkLayoutOptions_Click(); };
  CreateLayoutOptions();

  // cmdOkay is not created here, so it must exist before this method runs.
  cmdOkay->SetEnabled(false);  // until there is data to display
}

// The controls are created as children of the frame, with positions relative to it, so showing or
// hiding the frame is enough for the group. The boxes that hang on a second tick box are hidden
// one by one as well.
void dlg_Display::CreateDataOptions() {
  fraDataOptions = &Add<ui::Frame>("fraDataOptions");
  fraDataOptions->SetCaption("Data options");
  fraDataOptions->Move(120, 3840, 4200, 2160);
  fraDataOptions->SetVisible(false);
  // kNoIndex fills the index argument of a control that is not in an array, so that the frame can
  // follow as parent.
  chkColumn = &Add<ui::CheckBox>("chkColumn", ui::kNoIndex, fraDataOptions);
  chkColumn->SetCaption("Display as columns");
  chkColumn->Move(120, 240, 2400, 285);
  chkColumn->OnClick = [this] { chkColumn_Click(); };
  chkSerial = &Add<ui::CheckBox>("chkSerial", ui::kNoIndex, fraDataOptions);
  chkSerial->SetCaption("Display serially");
  chkSerial->Move(120, 570, 1800, 285);
  chkSerial->OnClick = [this] { chkSerial_Click(); };
  lblSep = &Add<ui::Label>("lblSep", ui::kNoIndex, fraDataOptions);
  lblSep->SetCaption("separated by xxxxx lines");
  lblSep->Move(1920, 600, 1860, 255);
  txtSep = &Add<ui::TextBox>("txtSep", ui::kNoIndex, fraDataOptions);
  txtSep->Move(3780, 570, 360, 285);
  SetControlsVisible(false, {lblSep, txtSep});
  chkLabels = &Add<ui::CheckBox>("chkLabels", ui::kNoIndex, fraDataOptions);
  chkLabels->SetCaption("Display factors with labels");
  chkLabels->Move(120, 900, 3000, 285);
  chkDecimal = &Add<ui::CheckBox>("chkDecimal", ui::kNoIndex, fraDataOptions);
  chkDecimal->SetCaption("No. of decimal places");
  chkDecimal->Move(120, 1230, 2400, 285);
  chkDecimal->OnClick = [this] { chkDecimal_Click(); };
  txtDecimal = &Add<ui::TextBox>("txtDecimal", ui::kNoIndex, fraDataOptions);
  txtDecimal->Move(2580, 1230, 540, 285);
  txtDecimal->SetVisible(false);
  chkSigFigs = &Add<ui::CheckBox>("chkSigFigs", ui::kNoIndex, fraDataOptions);
  chkSigFigs->SetCaption("No. of sig. figures");
  chkSigFigs->Move(120, 1560, 2400, 285);
  chkSigFigs->OnClick = [this] { chkSigFigs_Click(); };
  txtSigFigs = &Add<ui::TextBox>("txtSigFigs", ui::kNoIndex, fraDataOptions);
  txtSigFigs->Move(2580, 1560, 540, 285);
  txtSigFigs->SetVisible(false);
}

// These two boxes have no tick box of their own: DisplayCommand leaves out a width that is not
// above 0.
void dlg_Display::CreateLayoutOptions() {
  fraLayoutOptions = &Add<ui::Frame>("fraLayoutOptions");
  fraLayoutOptions->Move(4440, 3840, 2400, 1080);
  fraLayoutOptions->SetVisible(false);
  Label3 = &Add<ui::Label>("Label3", ui::kNoIndex, fraLayoutOptions);
  Label3->SetCaption("Line width");
  Label3->Move(120, 270, 1200, 255);
  txtLine = &Add<ui::TextBox>("txtLine", ui::kNoIndex, fraLayoutOptions);
  txtLine->Move(1380, 240, 780, 285);
  Label2 = &Add<ui::Label>("Label2", ui::kNoIndex, fraLayoutOptions);
  Label2->SetCaption("Field width");
  Label2->Move(120, 630, 1200, 255);
  txtField = &Add<ui::TextBox>("txtField", ui::kNoIndex, fraLayoutOptions);
  txtField->Move(1380, 600, 780, 285);
}

// Each list is emptied first, so a repeated fill starts afresh instead of adding to the old items.
void dlg_Display::FillLists() {
  for (int kind = 0; kind < kLists; ++kind) {
    lstData[kind]->Clear();
    FillElementList(*lstData[kind], Worksheet(), kind, {.withData = true});
  }
}

// The lists are not included, because their picks count only as the text of txtData.
std::vector<ui::Control*> dlg_Display::StateControls() const {
  return {txtData,    chkRows,    txtFrom,   txtTo,      chkDataOptions,   chkColumn, chkSerial, txtSep,
          chkLabels,  chkDecimal, txtDecimal, chkSigFigs, txtSigFigs, chkLayoutOptions, txtField,  txtLine};
}

// DisplayCommand looks values up by control name, so the names given to Add must be the ones it
// asks for.
CommandOutcome dlg_Display::BuildCommand(const ControlValues& values) const { return DisplayCommand(values); }

// The lists are taken in index order: picks in both Strings and Data columns add the strings
// first, whichever was picked first.
void dlg_Display::cmdData_Click() {
  for (ui::ListBox* list : lstData) AddSelectionToTextBox(*list, *txtData);
}

void dlg_Display::lstData_DblClick(int index) { AddSelectionToTextBox(*lstData[index], *txtData); }

// Only an empty text disables OK; DisplayCommand makes the further checks on what was typed.
void dlg_Display::txtData_Change() { cmdOkay->SetEnabled(!txtData->Text().empty()); }

// Ticks inside the hidden frame are not cleared here, but DisplayCommand ignores them while
// chkDataOptions is off.
void dlg_Display::chkDataOptions_Click() { fraDataOptions->SetVisible(Ticked(chkDataOptions)); }

void dlg_Display::chkLayoutOptions_Click() { fraLayoutOptions->SetVisible(Ticked(chkLayoutOptions)); }

void dlg_Display::chkRows_Click() { SetControlsVisible(Ticked(chkRows), {lblFrom, txtFrom, lblTo, txtTo}); }

// The other box is cleared only when this one is being ticked. Without that test, a click event
// raised by clearing chkSerial from chkColumn_Click would clear chkColumn, the box the user had
// just ticked.
void dlg_Display::chkSerial_Click() {
  SetControlsVisible(Ticked(chkSerial), {lblSep, txtSep});
  if (Ticked(chkSerial)) chkColumn->SetValue(0);
}

// The label and box for the separating lines are hidden in chkSerial_Click, not here.
void dlg_Display::chkColumn_Click() {
  if (Ticked(chkColumn)) chkSerial->SetValue(0);
}

// A number typed in txtDecimal is not erased when the box is hidden: with 3 typed there and
// chkSigFigs then ticked, DisplayCommand leaves out DEC because chkDecimal is off.
void dlg_Display::chkDecimal_Click() {
  txtDecimal->SetVisible(Ticked(chkDecimal));
  if (Ticked(chkDecimal)) chkSigFigs->SetValue(0);
}

// Mirrors chkDecimal_Click, so a change to one of the two handlers usually belongs in the other as
// well.
void dlg_Display::chkSigFigs_Click() {
  txtSigFigs->SetVisible(Ticked(chkSigFigs));
  if (Ticked(chkSigFigs)) chkDecimal->SetValue(0);
}

}  // namespace tolvar::dialogues::data

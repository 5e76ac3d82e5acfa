/*
 * Runs the Options dialogue around values_, a working copy of the settings. AfterLoad fills it and
 * shows it on all tabs; the user's edits stay in the controls until ReadControls collects them for
 * an Apply or a Reset. Sizes, missing-value codes and the margin colour have no control of their
 * own, so their handlers write straight into values_. Apply passes the shown tab to ApplyTab,
 * sends the resulting commands and may write the server's settings file; applying as default also
 * copies the tab to the saved settings. Leaving a tab or closing the form with changes pending
 * asks first whether to apply them.
 */
#include "frontend/dialogues/options/configuration/dlg_configuration.h"

#include <stdexcept>

#include "frontend/core/settingsfile/settings_file.h"
#include "frontend/core/text/text_files.h"
#include "frontend/dialogues/support/frame/program_context.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_text.h"
#include "platform/ui/controls_views.h"
#include "platform/ui/prompts.h"

namespace tolvar::dialogues::options {
namespace {

// The controls whose changes mark the dialogue changed.
constexpr std::string_view kWatchedClicks[] = {
    "chkWarning", "chkSuppressEcho", "chkshowToolbar", "chkShowStatusBar", "chkSaveOutput", "chkBackup",
    "cboLine",    "cboFill",         "cboPattern",     "cboBack",          "cboText",       "cboSymbol",
    "cboRefline", "cboLineType",     "cboLineStyle",   "cboSymbolType",    "chkClimaticMenu", "cboMonth"};
// Together with the list above, this names each control that ReadControls reads. A control missing
// from both could be edited without enabling Apply or raising the question about pending changes.
constexpr std::string_view kWatchedTexts[] = {"txtTolvarMemory", "txtSymbolSize", "txtTableHeadingSize",
                                              "txtTableDataSize", "txtTableMarginHeading", "txtWorkingDir",
                                              "txtLibraryDir"};

constexpr int kButtonWidth = 2400;  // twips
constexpr int kButtonHeight = 375;
constexpr int kButtonGap = 120;
// The first button starts here and each further one 495 lower (height 375 plus gap 120): 480, 975,
// 1470 and so on to 2955 for the sixth.
constexpr int kButtonsTop = 480;

// Ends a folder name with exactly one added slash if it has none, so that "/data" and "/data/"
// compare equal. An empty name stays empty and does not turn into the root folder.
std::string WithSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace

void dlg_Configuration::WireControls() {
  for (std::string_view name : kWatchedClicks) OnClick(name, [this] { MarkChanged(); });
  for (std::string_view name : kWatchedTexts) OnChange(name, [this] { MarkChanged(); });
  OnClick("TabStrip1", [this] { TabStrip1_Click(); });
  OnClick("cmdApply", [this] { cmdApply_Click(); });
  OnClick("cmdApplyDefault", [this] { cmdApplyDefault_Click(); });
  // Both resets only refill the shown tab: kCurrent takes the values in force, kSaved the stored
  // defaults. Neither changes the settings themselves.
  OnClick("cmdReset", [this] { Refill(ValueSet::kCurrent); });
  OnClick("cmdResetDefault", [this] { Refill(ValueSet::kSaved); });
  OnClick("cmdBrowseWorking", [this] { BrowseFolder("txtWorkingDir", true); });
  OnClick("cmdBrowseLibrary", [this] { BrowseFolder("txtLibraryDir", false); });
  // The standard and climatic sizes come with missing-value codes to edit; the maximum sizes have
  // none, hence the null pointer there.
  OnClick("cmdResizeWs", [this] { EditSizes(values_.standardSizes, &values_.missingCodes, false); });
  OnClick("cmdResizeMax", [this] { EditSizes(values_.maximumSizes, nullptr, true); });
  OnClick("cmdClimaticWs", [this] { EditSizes(values_.climaticSizes, &values_.climaticMissing, false); });
  OnClick("cmdTableMarginColour", [this] { cmdTableMarginColour_Click(); });
}

// The buttons go in a column at the right edge, whatever the window's frame takes.
void dlg_Configuration::LayOutStandardButtons() {
  // Measured from the inner width: 9240 would give 6720, which is just where the tab strip ends
  // (120 + 6600). A narrower form would put the buttons over the tabs.
  const int left = ScaleWidth() - kButtonWidth - kButtonGap;
  int top = kButtonsTop;
  for (std::string_view name : {"cmdApply", "cmdApplyDefault", "cmdReset", "cmdResetDefault", "cmdHelp", "cmdClose"}) {
    NamedControl(name).Move(left, top, kButtonWidth, kButtonHeight);
    top += kButtonHeight + kButtonGap;
  }
}

void dlg_Configuration::AfterLoad() {
  // Filling the controls can raise the same events as a user's edit; while this flag is set,
  // MarkChanged ignores them.
  filling_ = true;
  ProgramContext& program = Services().program;
  values_ = ValuesFrom(program.Settings(), ValueSet::kCurrent,
                       [&program](const std::string& folder) { return program.LongPathName(folder); });
  // All tabs are filled, not only the visible one, because ReadControls later reads them all and
  // would otherwise take over the contents of unfilled controls. The cast needs the enumerators to
  // run from 1 to kOptionsTabs without a gap.
  for (int tab = 1; tab <= kOptionsTabs; ++tab) ShowTab(static_cast<options::OptionsTab>(tab));
  // An out-of-range tab number falls back to the first tab. optionsTab_ counts from 1 and the tab
  // control from 0, hence the - 1 below.
  if (optionsTab_ < 1 || optionsTab_ > kOptionsTabs) optionsTab_ = 1;
  Named<ui::TabContainer>("TabStrip1").SetCurrTab(optionsTab_ - 1);
  filling_ = false;
  MarkUnchanged();
}

// Copies one tab's part of values_ into its controls. It is the counterpart of ReadControls: a
// setting added to one has to be added to the other.
void dlg_Configuration::ShowTab(options::OptionsTab tab) {
  const OptionsValues& v = values_;
  const auto tick = [this](std::string_view box, bool on) { Named<ui::CheckBox>(box).SetValue(on ? 1 : 0); };
  const auto text = [this](std::string_view box, const std::string& value) { Named<ui::TextBox>(box).SetText(value); };
  const auto choose = [this](std::string_view list, int index) { Named<ui::ComboBox>(list).SetListIndex(index); };
  switch (tab) {
    case options::OptionsTab::kGeneral:
      tick("chkWarning", v.warnings);
      tick("chkSuppressEcho", v.suppressEcho);
      tick("chkshowToolbar", v.showToolbar);
      tick("chkShowStatusBar", v.showStatusBar);
      tick("chkSaveOutput", v.saveOutput);
      text("txtWorkingDir", v.workingFolder);
      text("txtLibraryDir", v.libraryFolder);
      text("txtTolvarMemory", v.memory);
      break;
    case options::OptionsTab::kWorksheet: tick("chkBackup", v.backup); break;
    case options::OptionsTab::kGraphics:
      // The names and the colours are parallel lists: entry i of one belongs to entry i of the
      // other, here and in ReadControls.
      for (std::size_t i = 0; i < kColourLists.size(); ++i) choose(kColourLists[i], v.colours[i]);
      choose("cboLineType", v.lineType);
      choose("cboLineStyle", v.lineStyle);
      choose("cboSymbolType", v.symbolType);
      text("txtSymbolSize", v.symbolSize);
      break;
    case options::OptionsTab::kClimatic:
      tick("chkClimaticMenu", v.climaticMenu);
      choose("cboMonth", v.monthIndex);
      break;
    case options::OptionsTab::kTables:
      text("txtTableHeadingSize", v.headingSize);
      text("txtTableDataSize", v.dataSize);
      text("txtTableMarginHeading", v.marginHeading);
      break;
  }
}

// Collects the controls of all tabs into values_, whichever tab is shown. Texts are taken as
// typed; checking them is left to the apply step.
void dlg_Configuration::ReadControls() {
  OptionsValues& v = values_;
  const auto ticked = [this](std::string_view box) { return Named<ui::CheckBox>(box).Value() == 1; };
  const auto text = [this](std::string_view box) { return Named<ui::TextBox>(box).Text(); };
  // A list with nothing selected has index -1, which is stored as 0, the first item.
  const auto chosen = [this](std::string_view list) { return std::max(0, Named<ui::ComboBox>(list).ListIndex()); };
  v.warnings = ticked("chkWarning");
  v.suppressEcho = ticked("chkSuppressEcho");
  v.showToolbar = ticked("chkshowToolbar");
  v.showStatusBar = ticked("chkShowStatusBar");
  v.saveOutput = ticked("chkSaveOutput");
  v.workingFolder = text("txtWorkingDir");
  v.libraryFolder = text("txtLibraryDir");
  v.memory = text("txtTolvarMemory");
  v.backup = ticked("chkBackup");
  for (std::size_t i = 0; i < kColourLists.size(); ++i) v.colours[i] = chosen(kColourLists[i]);
  v.lineType = chosen("cboLineType");
  v.lineStyle = chosen("cboLineStyle");
  v.symbolType = chosen("cboSymbolType");
  v.symbolSize = text("txtSymbolSize");
  v.climaticMenu = ticked("chkClimaticMenu");
  v.monthIndex = chosen("cboMonth");
  v.headingSize = text("txtTableHeadingSize");
  v.dataSize = text("txtTableDataSize");
  v.marginHeading = text("txtTableMarginHeading");
}

void dlg_Configuration::Refill(ValueSet from) {
  ProgramContext& program = Services().program;
  ReadControls();  // the other tabs keep what they show
  FillTab(values_, Tab(), program.Settings(), from,
          [&program](const std::string& folder) { return program.LongPathName(folder); });
  // Unlike in AfterLoad, filling_ is not set here, so change events raised by the new values count
  // as changes still to be applied.
  ShowTab(Tab());
}

void dlg_Configuration::MarkChanged() {
  if (filling_) return;
  changesPending_ = true;
  for (std::string_view name : {"cmdApply", "cmdApplyDefault", "cmdReset", "cmdResetDefault"})
    NamedControl(name).SetEnabled(true);
}

void dlg_Configuration::MarkUnchanged() {
  changesPending_ = false;
  for (std::string_view name : {"cmdApply", "cmdApplyDefault", "cmdReset", "cmdResetDefault"})
    NamedControl(name).SetEnabled(false);
}

// Asks once about unapplied edits. The flag is cleared whatever the answer, so the same edits do
// not raise the question again; after a No the controls keep what they show.
void dlg_Configuration::ConfirmPendingChanges() {
  if (!changesPending_) return;
  if (ShowMessage(Services().prompts, std::string(kApplyQuestion), 4, std::string(kForm.caption)) == ui::Reply::Yes)
    cmdApply_Click();
  changesPending_ = false;
}

void dlg_Configuration::TabStrip1_Click() {
  const int chosen = Named<ui::TabContainer>("TabStrip1").CurrTab() + 1;
  if (chosen == optionsTab_) return;
  // The question has to come before optionsTab_ moves on, while it still names the tab being left.
  if (!filling_) ConfirmPendingChanges();
  optionsTab_ = chosen;
}

// Puts the shown tab into force and tells the caller whether that happened. A refusal from
// ApplyTab ends it before any command is sent; later failures are reported in a box, but the
// settings still count as applied.
bool dlg_Configuration::cmdApply_Click() {
  ProgramContext& program = Services().program;
  config::Configuration& config = program.Settings();
  ReadControls();
  const ApplyOutcome outcome = ApplyTab(Tab(), values_, config, [&program](const std::string& folder) {
    const std::string form = program.ServerFolderName(folder);
    // Raising an exception here means that ApplyTab is never handed an empty folder name to build
    // on.
    if (form.empty()) throw std::runtime_error("The folder " + folder + " cannot be given to the server");
    return form;
  });
  if (!outcome.refusal.empty())
    return Send(CommandOutcome::Refuse(outcome.refusal, BoxStyle::kInformation).FocusOn(outcome.focus));
  for (const std::string& command : outcome.commands) {
    try {
      Services().commands.SendCommand(command);
    } catch (const std::exception& error) {
      ShowBox(error.what(), BoxStyle::kInformation);  // the settings are kept all the same
      // The remaining commands are not sent after a failure, but the steps below still run.
      break;
    }
  }
  // The file is written only if this tab's outcome asks for it and the program has a path for it.
  // It takes the current values, so it has to follow ApplyTab.
  if (outcome.writeServerSettings && !program.ServerSettingsFile().empty()) {
    try {
      settings::WriteSettingsFile(program.ServerSettingsFile(), config.missingCodes.current,
                                  config.standardSizes.current, config.maximumSizes.current);
    } catch (const std::exception& error) {
      ShowBox(error.what(), BoxStyle::kInformation);
    }
  }
  program.SettingsApplied();
  MarkUnchanged();
  // MarkUnchanged has just disabled this button, but the values now in force may differ from the
  // saved defaults, so going back to those must stay possible.
  NamedControl("cmdResetDefault").SetEnabled(true);
  return true;
}

void dlg_Configuration::cmdApplyDefault_Click() {
  // Values that were refused must not become defaults, so nothing is copied or saved unless Apply
  // succeeded.
  if (!cmdApply_Click()) return;
  ProgramContext& program = Services().program;
  CopyTabToSaved(Tab(), values_, program.Settings());
  // An empty text means that the save succeeded.
  const std::string problem = program.SaveSettings();
  if (!problem.empty()) ShowBox("The settings are in force but could not be saved:\r\n" + problem, BoxStyle::kInformation);
  MarkUnchanged();
}

// Leaves cancel untouched, so the form closes whatever the user answers. Applying reads the
// controls, so the question is put only while the form is loaded.
void dlg_Configuration::Form_QueryUnload(bool& /*cancel*/, ui::UnloadMode /*mode*/) {
  if (IsLoaded()) ConfirmPendingChanges();
}

void dlg_Configuration::BrowseFolder(std::string_view box, bool needsWriteAccess) {
  auto& folderBox = Named<ui::TextBox>(box);
  const std::string chosen = Services().prompts.ChooseFolder({"Browse for Folder", folderBox.Text()});
  // An empty result and the folder already shown, with or without its final slash, both leave the
  // box and the changed state alone.
  if (chosen.empty() || WithSlash(chosen) == WithSlash(folderBox.Text())) return;
  // Only the working folder is checked for write access; the library folder is accepted without
  // it.
  if (needsWriteAccess && IsFolderWriteBarred(WithSlash(chosen))) {
    Services().prompts.MessageBox(std::string(kWorkingFolderReadOnly));
    return;
  }
  folderBox.SetText(chosen);
  MarkChanged();
}

// Lets the user edit one set of sizes, and its missing-value codes if missing is not null. Both
// refer to members of values_, so an accepted edit waits there until Apply.
void dlg_Configuration::EditSizes(settings::WorksheetSizes& sizes, config::MissingCodes* missing, bool maximum) {
  ProgramContext& program = Services().program;
  config::Configuration& config = program.Settings();
  worksheet::SizeExchange request;
  request.sizes = SizeRecordOf(sizes);
  if (missing) request.missingCodes = {static_cast<float>((*missing)[0]), static_cast<float>((*missing)[1]),
                                       static_cast<float>((*missing)[2])};
  // The maximum sizes may go up to the absolute limits; the ones in force stay until Apply.
  const settings::WorksheetSizes inForce = config.maximumSizes.current;
  if (maximum) config.maximumSizes.current = AbsoluteSizeLimits();
  try {
    program.EditSizes(request);
  } catch (...) {
    // The raised limits must not outlive the call, so they are put back on this path too before
    // the exception goes on.
    config.maximumSizes.current = inForce;
    throw;
  }
  // Put back before the test for a cancelled edit; otherwise a cancel would leave the absolute
  // limits in force as the maximum sizes.
  config.maximumSizes.current = inForce;
  if (request.cancelled) return;
  sizes = WorksheetSizesOf(request.sizes);
  if (missing) *missing = {request.missingCodes[0], request.missingCodes[1], request.missingCodes[2]};
  MarkChanged();
}

void dlg_Configuration::cmdTableMarginColour_Click() {
  const std::optional<ui::Colour> chosen =
      Services().prompts.ChooseColour(ui::Colour::FromNumber(values_.marginColour));
  if (!chosen) return;  // cancelled: the colour chosen before stays
  // No control holds the colour, so it is stored here at once, and MarkChanged has to be called by
  // hand.
  values_.marginColour = chosen->ToNumber();
  MarkChanged();
}

}  // namespace tolvar::dialogues::options

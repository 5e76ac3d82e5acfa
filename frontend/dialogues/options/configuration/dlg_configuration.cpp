#include "frontend/dialogues/options/configuration/dlg_configuration.h"

#include <stdexcept>

#include "frontend/core/settingsfile/settings_file.h"
#include "frontend/core/text/text_files.h"
#include "frontend/dialogues/support/frame/program_context.h"
#include "platform/ui/controls_buttons.h"
#include "platform/ui/controls_lists.h"
#include "platform/ui/controls_range.h"
#include "platform/ui/controls_text.h"
#include "platform/ui/controls_views.h"
#include "platform/ui/prompts.h"

namespace tolvar::dialogues::options {
namespace {

using ui::ComboStyle;
constexpr ComboStyle kList = ComboStyle::DropDownList;

// clang-format off
constexpr ControlRow kControls[] = {
    {.name = "TabStrip1", .kind = kTabContainer, .caption = "General|Worksheet|Graphics|Climatic|Tables", .at = {120, 120, 6600, 5040}},

    // General
    {.name = "chkWarning", .kind = kCheckBox, .caption = "Prompt user on warnings", .at = {240, 240, 5400, 285}, .in = "TabStrip1", .page = 0},
    {.name = "chkSuppressEcho", .kind = kCheckBox, .caption = "Suppress echoing of commands", .at = {240, 600, 5400, 285}, .in = "TabStrip1", .page = 0},
    {.name = "chkshowToolbar", .kind = kCheckBox, .caption = "Show Toolbar", .at = {240, 960, 5400, 285}, .in = "TabStrip1", .page = 0},
    {.name = "chkShowStatusBar", .kind = kCheckBox, .caption = "Show Status Bar", .at = {240, 1320, 5400, 285}, .in = "TabStrip1", .page = 0},
    {.name = "chkSaveOutput", .kind = kCheckBox, .caption = "Prompt to save output on exit", .at = {240, 1680, 5400, 285}, .in = "TabStrip1", .page = 0},
    {.name = "txtWorkingDir", .kind = kTextBox, .at = {240, 2160, 6060, 315}, .in = "TabStrip1", .page = 0},
    {.name = "cmdBrowseWorking", .kind = kCommandButton, .caption = "Change working folder", .at = {240, 2535, 2640, 375}, .in = "TabStrip1", .page = 0},
    {.name = "txtLibraryDir", .kind = kTextBox, .at = {240, 3120, 6060, 315}, .in = "TabStrip1", .page = 0},
    {.name = "cmdBrowseLibrary", .kind = kCommandButton, .caption = "Change library folder", .at = {240, 3495, 2640, 375}, .in = "TabStrip1", .page = 0},
    {.name = "lblMemory", .kind = kLabel, .caption = "Memory allocation for server", .at = {240, 4170, 2880, 255}, .in = "TabStrip1", .page = 0},
    {.name = "txtTolvarMemory", .kind = kTextBox, .at = {3180, 4140, 720, 315}, .in = "TabStrip1", .page = 0},
    {.name = "updMemory", .kind = kUpDown, .at = {3900, 4140, 255, 315}, .in = "TabStrip1", .page = 0},
    {.name = "lblMegabytes", .kind = kLabel, .caption = "megabytes", .at = {4260, 4170, 1200, 255}, .in = "TabStrip1", .page = 0},

    // Worksheet
    {.name = "cmdResizeWs", .kind = kCommandButton, .caption = "Change standard worksheet sizes", .at = {240, 360, 3840, 375}, .in = "TabStrip1", .page = 1},
    {.name = "cmdResizeMax", .kind = kCommandButton, .caption = "Change maximum worksheet sizes", .at = {240, 900, 3840, 375}, .in = "TabStrip1", .page = 1},
    {.name = "chkBackup", .kind = kCheckBox, .caption = "Create a backup copy when a worksheet is opened", .at = {240, 1560, 6000, 285}, .in = "TabStrip1", .page = 1},

    // Graphics
    {.name = "fraColours", .kind = kFrame, .caption = "Default colours", .at = {120, 120, 6300, 2820}, .in = "TabStrip1", .page = 2},
    {.name = "lblLine", .kind = kLabel, .caption = "Line", .at = {240, 330, 1800, 255}, .in = "fraColours"},
    {.name = "cboLine", .kind = kComboBox, .at = {2160, 300, 2760, 315}, .in = "fraColours", .items = kColourItems, .comboStyle = kList},
    {.name = "lblFill", .kind = kLabel, .caption = "Fill colour", .at = {240, 690, 1800, 255}, .in = "fraColours"},
    {.name = "cboFill", .kind = kComboBox, .at = {2160, 660, 2760, 315}, .in = "fraColours", .items = kColourOrNoneItems, .comboStyle = kList},
    {.name = "lblPattern", .kind = kLabel, .caption = "Fill pattern", .at = {240, 1050, 1800, 255}, .in = "fraColours"},
    {.name = "cboPattern", .kind = kComboBox, .at = {2160, 1020, 2760, 315}, .in = "fraColours", .items = kPatternItems, .comboStyle = kList},
    {.name = "lblBack", .kind = kLabel, .caption = "Background", .at = {240, 1410, 1800, 255}, .in = "fraColours"},
    {.name = "cboBack", .kind = kComboBox, .at = {2160, 1380, 2760, 315}, .in = "fraColours", .items = kColourItems, .comboStyle = kList},
    {.name = "lblText", .kind = kLabel, .caption = "Text and Axes", .at = {240, 1770, 1800, 255}, .in = "fraColours"},
    {.name = "cboText", .kind = kComboBox, .at = {2160, 1740, 2760, 315}, .in = "fraColours", .items = kColourOrNoneItems, .comboStyle = kList},
    {.name = "lblSymbol", .kind = kLabel, .caption = "Symbol", .at = {240, 2130, 1800, 255}, .in = "fraColours"},
    {.name = "cboSymbol", .kind = kComboBox, .at = {2160, 2100, 2760, 315}, .in = "fraColours", .items = kColourOrNoneItems, .comboStyle = kList},
    {.name = "lblRefline", .kind = kLabel, .caption = "Reference lines", .at = {240, 2490, 1800, 255}, .in = "fraColours"},
    {.name = "cboRefline", .kind = kComboBox, .at = {2160, 2460, 2760, 315}, .in = "fraColours", .items = kColourOrNoneItems, .comboStyle = kList},
    {.name = "fraLine", .kind = kFrame, .caption = "Default line settings", .at = {120, 3060, 3090, 1200}, .in = "TabStrip1", .page = 2},
    {.name = "lblLineType", .kind = kLabel, .caption = "Type", .at = {120, 330, 600, 255}, .in = "fraLine"},
    {.name = "cboLineType", .kind = kComboBox, .at = {780, 300, 2190, 315}, .in = "fraLine", .items = kLineTypeItems, .comboStyle = kList},
    {.name = "lblLineStyle", .kind = kLabel, .caption = "Style", .at = {120, 750, 600, 255}, .in = "fraLine"},
    {.name = "cboLineStyle", .kind = kComboBox, .at = {780, 720, 2190, 315}, .in = "fraLine", .items = kLineStyleItems, .comboStyle = kList},
    {.name = "fraSymbolSettings", .kind = kFrame, .caption = "Default symbol settings", .at = {3330, 3060, 3090, 1200}, .in = "TabStrip1", .page = 2},
    {.name = "lblSymbolType", .kind = kLabel, .caption = "Type", .at = {120, 330, 600, 255}, .in = "fraSymbolSettings"},
    {.name = "cboSymbolType", .kind = kComboBox, .at = {780, 300, 2190, 315}, .in = "fraSymbolSettings", .items = kSymbolTypeItems, .comboStyle = kList},
    {.name = "lblSymbolSize", .kind = kLabel, .caption = "Size", .at = {120, 750, 600, 255}, .in = "fraSymbolSettings"},
    {.name = "txtSymbolSize", .kind = kTextBox, .at = {780, 720, 720, 315}, .in = "fraSymbolSettings"},
    {.name = "updSymbolSize", .kind = kUpDown, .at = {1500, 720, 255, 315}, .in = "fraSymbolSettings"},

    // Climatic
    {.name = "chkClimaticMenu", .kind = kCheckBox, .caption = "Display Climatic menu", .at = {240, 360, 5400, 285}, .in = "TabStrip1", .page = 3},
    {.name = "cmdClimaticWs", .kind = kCommandButton, .caption = "Change climatic worksheet sizes", .at = {240, 840, 3840, 375}, .in = "TabStrip1", .page = 3},
    {.name = "lblMonth", .kind = kLabel, .caption = "Starting Month:", .at = {240, 1500, 1680, 255}, .in = "TabStrip1", .page = 3},
    {.name = "cboMonth", .kind = kComboBox, .at = {1980, 1470, 2100, 315}, .in = "TabStrip1", .page = 3, .items = kMonthItems, .comboStyle = kList},

    // Tables
    {.name = "lblTableHeadingSize", .kind = kLabel, .caption = "Text size for headings (in points)", .at = {240, 390, 3720, 255}, .in = "TabStrip1", .page = 4},
    {.name = "txtTableHeadingSize", .kind = kTextBox, .at = {4080, 360, 720, 315}, .in = "TabStrip1", .page = 4},
    {.name = "updTableHeadingSize", .kind = kUpDown, .at = {4800, 360, 255, 315}, .in = "TabStrip1", .page = 4},
    {.name = "lblTableDataSize", .kind = kLabel, .caption = "Text size for data (in points)", .at = {240, 870, 3720, 255}, .in = "TabStrip1", .page = 4},
    {.name = "txtTableDataSize", .kind = kTextBox, .at = {4080, 840, 720, 315}, .in = "TabStrip1", .page = 4},
    {.name = "updTableDataSize", .kind = kUpDown, .at = {4800, 840, 255, 315}, .in = "TabStrip1", .page = 4},
    {.name = "lblTableMarginHeading", .kind = kLabel, .caption = "Heading text for margins", .at = {240, 1350, 3720, 255}, .in = "TabStrip1", .page = 4},
    {.name = "txtTableMarginHeading", .kind = kTextBox, .at = {4080, 1320, 2220, 315}, .in = "TabStrip1", .page = 4},
    {.name = "cmdTableMarginColour", .kind = kCommandButton, .caption = "Change margin background colour", .at = {240, 1920, 3840, 375}, .in = "TabStrip1", .page = 4},

    {.name = "cmdApply", .kind = kCommandButton, .caption = "&Apply as current values"},
    {.name = "cmdApplyDefault", .kind = kCommandButton, .caption = "Apply as default values"},
    {.name = "cmdResetDefault", .kind = kCommandButton, .caption = "Reset to default values"},
    {.name = "cmdClose", .kind = kCommandButton, .caption = "&Close"},
};
// clang-format on

// The controls whose changes mark the dialogue changed.
constexpr std::string_view kWatchedClicks[] = {
    "chkWarning", "chkSuppressEcho", "chkshowToolbar", "chkShowStatusBar", "chkSaveOutput", "chkBackup",
    "cboLine",    "cboFill",         "cboPattern",     "cboBack",          "cboText",       "cboSymbol",
    "cboRefline", "cboLineType",     "cboLineStyle",   "cboSymbolType",    "chkClimaticMenu", "cboMonth"};
constexpr std::string_view kWatchedTexts[] = {"txtTolvarMemory", "txtSymbolSize", "txtTableHeadingSize",
                                              "txtTableDataSize", "txtTableMarginHeading", "txtWorkingDir",
                                              "txtLibraryDir"};

constexpr int kButtonWidth = 2400;  // twips
constexpr int kButtonHeight = 375;
constexpr int kButtonGap = 120;
constexpr int kButtonsTop = 480;

// The dialogue has no help topic of its own, so Help opens the contents.
constexpr std::int32_t kHelpContents = 0;

worksheet::SizeRecord RecordOf(const settings::WorksheetSizes& sizes) { return {sizes.number, sizes.length}; }
settings::WorksheetSizes SizesOf(const worksheet::SizeRecord& record) { return {record.number, record.length}; }

std::string WithSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace

constinit const DialogueForm dlg_Configuration::kForm = {
    "dlg_Configuration", "Options", kHelpContents, {0, 0, 9480, 5700}, kControls, {}};

void dlg_Configuration::WireControls() {
  // The frame's OK and Cancel have no part here: Close and Esc close, Enter presses nothing.
  cmdOkay->SetVisible(false);
  cmdOkay->SetDefault(false);
  cmdCancel->SetVisible(false);
  cmdCancel->SetCancel(false);
  cmdReset->SetCaption("Reset to current values");
  cmdReset->OnClick = [this] { Refill(ValueSet::kCurrent); };
  Named<ui::CommandButton>("cmdClose").SetCancel(true);

  const auto spinner = [this](std::string_view updown, std::string_view box, int low, int high) {
    auto& arrows = Named<ui::UpDown>(updown);
    arrows.SetMin(low);
    arrows.SetMax(high);
    arrows.SetBuddy(&Named<ui::TextBox>(box));
  };
  spinner("updMemory", "txtTolvarMemory", 1, 32767);
  spinner("updSymbolSize", "txtSymbolSize", 0, 99);
  spinner("updTableHeadingSize", "txtTableHeadingSize", 1, 127);
  spinner("updTableDataSize", "txtTableDataSize", 1, 127);

  for (std::string_view name : kWatchedClicks) OnClick(name, [this] { MarkChanged(); });
  for (std::string_view name : kWatchedTexts) OnChange(name, [this] { MarkChanged(); });
  OnClick("TabStrip1", [this] { TabStrip1_Click(); });
  OnClick("cmdApply", [this] { cmdApply_Click(); });
  OnClick("cmdApplyDefault", [this] { cmdApplyDefault_Click(); });
  OnClick("cmdResetDefault", [this] { Refill(ValueSet::kSaved); });
  OnClick("cmdClose", [this] { cmdClose_Click(); });
  OnClick("cmdBrowseWorking", [this] { BrowseFolder("txtWorkingDir", true); });
  OnClick("cmdBrowseLibrary", [this] { BrowseFolder("txtLibraryDir", false); });
  OnClick("cmdResizeWs", [this] { EditSizes(values_.standardSizes, &values_.missingCodes, false); });
  OnClick("cmdResizeMax", [this] { EditSizes(values_.maximumSizes, nullptr, true); });
  OnClick("cmdClimaticWs", [this] { EditSizes(values_.climaticSizes, &values_.climaticMissing, false); });
  OnClick("cmdTableMarginColour", [this] { cmdTableMarginColour_Click(); });
}

void dlg_Configuration::LayOutStandardButtons() {
  // The frame's OK and Cancel, hidden, take no room.
  cmdOkay->Move(0, 0, 0, 0);
  cmdCancel->Move(0, 0, 0, 0);
  const int left = ScaleWidth() - kButtonWidth - kButtonGap;
  int top = kButtonsTop;
  for (std::string_view name : {"cmdApply", "cmdApplyDefault", "cmdReset", "cmdResetDefault", "cmdHelp", "cmdClose"}) {
    NamedControl(name).Move(left, top, kButtonWidth, kButtonHeight);
    top += kButtonHeight + kButtonGap;
  }
}

CommandOutcome dlg_Configuration::BuildCommand(const ControlValues& /*values*/, const WorksheetView& /*worksheet*/) const {
  return {};  // Apply sends the tab's own commands; OK has no part in this dialogue
}

void dlg_Configuration::AfterLoad() {
  filling_ = true;
  ProgramContext& program = Services().program;
  values_ = ValuesFrom(program.Settings(), ValueSet::kCurrent,
                       [&program](const std::string& folder) { return program.LongPathName(folder); });
  for (int tab = 1; tab <= kOptionsTabs; ++tab) ShowTab(static_cast<options::OptionsTab>(tab));
  if (optionsTab_ < 1 || optionsTab_ > kOptionsTabs) optionsTab_ = 1;
  Named<ui::TabContainer>("TabStrip1").SetCurrTab(optionsTab_ - 1);
  filling_ = false;
  MarkUnchanged();
}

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

void dlg_Configuration::ReadControls() {
  OptionsValues& v = values_;
  const auto ticked = [this](std::string_view box) { return Named<ui::CheckBox>(box).Value() == 1; };
  const auto text = [this](std::string_view box) { return Named<ui::TextBox>(box).Text(); };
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

void dlg_Configuration::ConfirmPendingChanges() {
  if (!changesPending_) return;
  if (ShowMessage(Services().prompts, std::string(kApplyQuestion), 4, std::string(kForm.caption)) == ui::Reply::Yes)
    cmdApply_Click();
  changesPending_ = false;
}

void dlg_Configuration::TabStrip1_Click() {
  const int chosen = Named<ui::TabContainer>("TabStrip1").CurrTab() + 1;
  if (chosen == optionsTab_) return;
  if (!filling_) ConfirmPendingChanges();
  optionsTab_ = chosen;
}

bool dlg_Configuration::cmdApply_Click() {
  ProgramContext& program = Services().program;
  config::Configuration& config = program.Settings();
  ReadControls();
  const ApplyOutcome outcome = ApplyTab(Tab(), values_, config, [&program](const std::string& folder) {
    const std::string form = program.ServerFolderName(folder);
    if (form.empty()) throw std::runtime_error("The folder " + folder + " cannot be given to the server");
    return form;
  });
  if (!outcome.refusal.empty()) {
    ShowBox(outcome.refusal, BoxStyle::kInformation);
    return false;
  }
  for (const std::string& command : outcome.commands) {
    try {
      Services().commands.SendCommand(command);
    } catch (const std::exception& error) {
      ShowBox(error.what(), BoxStyle::kInformation);  // the settings are kept all the same
      break;
    }
  }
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
  NamedControl("cmdResetDefault").SetEnabled(true);
  return true;
}

void dlg_Configuration::cmdApplyDefault_Click() {
  if (!cmdApply_Click()) return;
  ProgramContext& program = Services().program;
  CopyTabToSaved(Tab(), values_, program.Settings());
  const std::string problem = program.SaveSettings();
  if (!problem.empty()) ShowBox("The settings are in force but could not be saved:\r\n" + problem, BoxStyle::kInformation);
  MarkUnchanged();
}

void dlg_Configuration::cmdClose_Click() { Unload(); }

void dlg_Configuration::Form_QueryUnload(bool& /*cancel*/, ui::UnloadMode /*mode*/) {
  if (IsLoaded()) ConfirmPendingChanges();
}

void dlg_Configuration::BrowseFolder(std::string_view box, bool needsWriteAccess) {
  auto& folderBox = Named<ui::TextBox>(box);
  const std::string chosen = Services().prompts.ChooseFolder({"Browse for Folder", folderBox.Text()});
  if (chosen.empty() || WithSlash(chosen) == WithSlash(folderBox.Text())) return;
  if (needsWriteAccess && IsFolderWriteBarred(WithSlash(chosen))) {
    Services().prompts.MessageBox(std::string(kWorkingFolderReadOnly));
    return;
  }
  folderBox.SetText(chosen);
  MarkChanged();
}

void dlg_Configuration::EditSizes(settings::WorksheetSizes& sizes, config::MissingCodes* missing, bool maximum) {
  ProgramContext& program = Services().program;
  config::Configuration& config = program.Settings();
  worksheet::SizeExchange request;
  request.sizes = RecordOf(sizes);
  if (missing) request.missingCodes = {static_cast<float>((*missing)[0]), static_cast<float>((*missing)[1]),
                                       static_cast<float>((*missing)[2])};
  // The maximum sizes may go up to the absolute limits; the ones in force stay until Apply.
  const settings::WorksheetSizes inForce = config.maximumSizes.current;
  if (maximum) config.maximumSizes.current = AbsoluteSizeLimits();
  try {
    program.EditSizes(request);
  } catch (...) {
    config.maximumSizes.current = inForce;
    throw;
  }
  config.maximumSizes.current = inForce;
  if (request.cancelled) return;
  sizes = SizesOf(request.sizes);
  if (missing) *missing = {request.missingCodes[0], request.missingCodes[1], request.missingCodes[2]};
  MarkChanged();
}

void dlg_Configuration::cmdTableMarginColour_Click() {
  const std::optional<ui::Colour> chosen =
      Services().prompts.ChooseColour(ui::Colour::FromNumber(values_.marginColour));
  if (!chosen) return;  // cancelled: the colour chosen before stays
  values_.marginColour = chosen->ToNumber();
  MarkChanged();
}

}  // namespace tolvar::dialogues::options

/*
 * Moves settings between the configuration and the plain values the Options controls hold, one tab
 * at a time. FillTab reads either the current or the saved half of each setting into
 * OptionsValues, and ApplyTab checks those values, writes them to the current half and collects
 * the server commands for the caller to send. CopyTabToSaved belongs after an ApplyTab that was
 * not refused, because it mostly copies what that call left in the current half. Nothing is kept
 * between calls; all state lives in the two objects passed in.
 */
#include "frontend/dialogues/options/configuration/options_settings.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "platform/conventions/typed_whole_number.h"

namespace tolvar::dialogues::options {
namespace {

// How many entries each list of kColourLists has.
constexpr std::array<int, 7> kColourListSizes{17, 26, 16, 16, 17, 17, 17};
// These counts must match the items of kLineTypeItems, kLineStyleItems and kSymbolTypeItems, since
// ShownIndex takes them as the end of the valid indexes.
constexpr int kLineTypes = 3;
constexpr int kLineStyles = 9;
constexpr int kSymbolTypes = 16;

// An index the list has is kept, so 16 stays 16 in a list of 17; in a list of 16 it becomes 16 &
// 15 = 0.
int ShownIndex(int value, int listSize) { return value >= 0 && value < listSize ? value : (value & 15); }

// The result refers into the configuration itself, so it follows later changes there and must not
// outlive it.
template <class T>
const T& Pick(const config::Setting<T>& setting, ValueSet from) {
  return from == ValueSet::kCurrent ? setting.current : setting.saved;
}

// An empty folder stays empty instead of turning into "/", so ApplyTab can still tell that no
// folder was given.
std::string WithSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

// The error_code overload reports a failed lookup as false instead of throwing, so a path that
// cannot be examined counts as no folder.
bool IsFolder(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

// A whole number in [low, high] typed into a box, written any way a number is ("12", " 12.0",
// "12,0"); nothing when the text is not one.
std::optional<std::int32_t> WholeNumber(std::string_view typed, std::int32_t low, std::int32_t high) {
  return conv::TypedWholeNumber(typed, low, high, {.refuseFractions = true});
}

// For the symbol size this gives "The symbol size must be a whole number from 0 to 99".
std::string NumberRefusal(std::string_view box, std::int32_t low, std::int32_t high) {
  return "The " + std::string(box) + " must be a whole number from " + std::to_string(low) + " to " +
         std::to_string(high);
}

// `what` is the wording for the message, `box` the control that gets the focus. `typed` points
// into the OptionsValues being checked, which must outlive the entry.
struct NumberBox {
  std::string_view what;
  std::string_view box;
  const std::string* typed;
  std::int32_t low;
  std::int32_t high;
};

// All three upper limits fit in 16 bits, so Whole16 can narrow a number that passed CheckNumbers
// without loss.
constexpr std::int32_t kMemoryMost = 32767;
constexpr std::int32_t kSymbolSizeMost = 99;
constexpr std::int32_t kTextSizeMost = 127;

// The refusal of the first box of the tab that holds no whole number in its range, about that box.
bool CheckNumbers(OptionsTab tab, const OptionsValues& v, ApplyOutcome& outcome) {
  std::vector<NumberBox> boxes;
  if (tab == OptionsTab::kGeneral)
    boxes.push_back({"memory allocation for the server", "txtTolvarMemory", &v.memory, 1, kMemoryMost});
  if (tab == OptionsTab::kGraphics)
    boxes.push_back({"symbol size", "txtSymbolSize", &v.symbolSize, 0, kSymbolSizeMost});
  if (tab == OptionsTab::kTables) {
    boxes.push_back({"text size for headings", "txtTableHeadingSize", &v.headingSize, 1, kTextSizeMost});
    boxes.push_back({"text size for data", "txtTableDataSize", &v.dataSize, 1, kTextSizeMost});
  }
  // The first bad box ends the check, so on the Tables tab a bad heading size is reported before a
  // bad data size.
  for (const NumberBox& box : boxes)
    if (!WholeNumber(*box.typed, box.low, box.high)) {
      outcome.refusal = NumberRefusal(box.what, box.low, box.high);
      outcome.focus = box.box;
      return false;
    }
  return true;
}

// A box that CheckNumbers passed.
std::int16_t Whole16(const std::string& typed) {
  return static_cast<std::int16_t>(WholeNumber(typed, INT16_MIN, INT16_MAX).value_or(0));
}

}  // namespace

void FillTab(OptionsValues& v, OptionsTab tab, const config::Configuration& c, ValueSet from,
             const FolderForm& realFolder) {
  switch (tab) {
    case OptionsTab::kGeneral: {
      v.warnings = Pick(c.warningsOn, from);
      // The echo setting is a single value without a saved half, so both value sets show the same;
      // the box holds its opposite.
      v.suppressEcho = !c.echoCommands;
      v.showToolbar = Pick(c.showToolbar, from);
      v.showStatusBar = Pick(c.showStatusbar, from);
      v.saveOutput = Pick(c.saveOutputOnExit, from);
      const std::string& working = Pick(c.workingFolder, from);
      // Only the current folder may be in command form and need translating; CopyTabToSaved stores
      // the saved one as a real folder already.
      v.workingFolder = from == ValueSet::kCurrent && realFolder ? realFolder(working) : working;
      v.libraryFolder = Pick(c.libraryFolder, from);
      v.memory = std::to_string(Pick(c.serverMemory, from));
      break;
    }
    case OptionsTab::kWorksheet:
      v.missingCodes = Pick(c.missingCodes, from);
      v.standardSizes = Pick(c.standardSizes, from);
      v.maximumSizes = Pick(c.maximumSizes, from);
      v.backup = Pick(c.backupOnOpen, from);
      break;
    case OptionsTab::kGraphics: {
      const config::GraphTableSettings& colours = Pick(c.graphTableSettings, from);
      for (std::size_t i = 0; i < colours.size(); ++i) v.colours[i] = ShownIndex(colours[i], kColourListSizes[i]);
      // Replaces what the loop put here: a stored 16 passes ShownIndex in this list of 17, but is
      // shown as 0.
      v.colours[6] = colours[6] & 15;
      v.lineType = ShownIndex(Pick(c.graphLineType, from), kLineTypes);
      v.lineStyle = ShownIndex(Pick(c.graphLineStyle, from), kLineStyles);
      v.symbolType = ShownIndex(Pick(c.graphSymbolType, from), kSymbolTypes);
      v.symbolSize = std::to_string(Pick(c.graphSymbolSize, from));
      break;
    }
    case OptionsTab::kClimatic:
      v.climaticMenu = Pick(c.showClimaticMenu, from);
      v.climaticMissing = Pick(c.climaticMissing, from);
      v.climaticSizes = Pick(c.climaticSizes, from);
      // Months are stored from 1 and listed from 0: 4 gives index 3, April. A stored 0 is shown as
      // January and 13 as December.
      v.monthIndex = std::clamp<int>(Pick(c.startMonth, from), 1, 12) - 1;
      break;
    case OptionsTab::kTables:
      v.marginColour = Pick(c.tableMarginColour, from);
      v.headingSize = std::to_string(Pick(c.tableHeadingSize, from));
      v.dataSize = std::to_string(Pick(c.tableDataSize, from));
      v.marginHeading = Pick(c.tableMarginHeading, from);
      break;
  }
}

OptionsValues ValuesFrom(const config::Configuration& config, ValueSet from, const FolderForm& realFolder) {
  OptionsValues values;
  for (int tab = 1; tab <= kOptionsTabs; ++tab) FillTab(values, static_cast<OptionsTab>(tab), config, from, realFolder);
  return values;
}

ApplyOutcome ApplyTab(OptionsTab tab, const OptionsValues& v, config::Configuration& c, const FolderForm& folderForm) {
  ApplyOutcome outcome;
  // Runs before the switch, so a refused number leaves the configuration untouched on every tab.
  if (!CheckNumbers(tab, v, outcome)) return outcome;

  switch (tab) {
    case OptionsTab::kGeneral: {
      // Every check before anything changes.
      const std::string working = WithSlash(v.workingFolder);
      std::string workingForm;
      if (!working.empty()) {
        if (!IsFolder(working)) {
          outcome.refusal = "The working folder " + working + " does not exist";
          outcome.focus = "txtWorkingDir";
          return outcome;
        }
        try {
          // The conversion may throw, so it is done here among the checks, and its message becomes
          // the refusal.
          workingForm = WithSlash(folderForm ? folderForm(working) : working);
        } catch (const std::exception& error) {
          outcome.refusal = error.what();
          outcome.focus = "txtWorkingDir";
          return outcome;
        }
      }
      const std::string library = WithSlash(v.libraryFolder);
      if (!library.empty() && !IsFolder(library)) {
        outcome.refusal = "The library folder " + library + " does not exist";
        outcome.focus = "txtLibraryDir";
        return outcome;
      }

      // Each comparison reads the old current value, so it has to come before the assignment below
      // it.
      if (v.warnings != c.warningsOn.current) outcome.commands.push_back(v.warnings ? "WAR On" : "WAR Off");
      c.warningsOn.current = v.warnings;
      // The two flags are opposites, so equal values mean a change: echo off (false) with the box
      // unticked (false) sends "COM On".
      if (v.suppressEcho == c.echoCommands) outcome.commands.push_back(v.suppressEcho ? "COM Off" : "COM On");
      c.echoCommands = !v.suppressEcho;
      c.showToolbar.current = v.showToolbar;
      c.showStatusbar.current = v.showStatusBar;
      c.saveOutputOnExit.current = v.saveOutput;
      // Both sides are in command form; comparing the typed folder instead would send CD again
      // whenever the form is an alias. An empty box leaves the setting as it was.
      if (!workingForm.empty() && workingForm != c.workingFolder.current) {
        c.workingFolder.current = workingForm;
        // The stored form ends in a slash, which the command drops: "/data/" is sent as "CD
        // @/data".
        outcome.commands.push_back("CD @" + workingForm.substr(0, workingForm.size() - 1));
      }
      if (!library.empty()) c.libraryFolder.current = library;
      c.serverMemory.current = Whole16(v.memory);
      break;
    }
    case OptionsTab::kWorksheet:
      c.missingCodes.current = v.missingCodes;
      c.standardSizes.current = v.standardSizes;
      c.maximumSizes.current = v.maximumSizes;
      c.backupOnOpen.current = v.backup;
      // Set at every apply of this tab, changed or not; these settings produce no command.
      outcome.writeServerSettings = true;
      break;
    case OptionsTab::kGraphics: {
      config::GraphTableSettings& colours = c.graphTableSettings.current;
      bool changed = false;
      for (std::size_t i = 0; i < colours.size(); ++i) {
        changed = changed || v.colours[i] != (colours[i] & 15);
        colours[i] = v.colours[i];
      }
      if (changed) {
        // Reads the colours after the loop has stored the new ones. The five parts are joined into
        // one entry, so a single changed colour sends them all.
        const auto n = [&](std::size_t i) { return std::to_string(colours[i]); };
        outcome.commands.push_back("COL " + n(6) + " " + n(5) + ";GRA " + n(3) + " " + n(2) + ";HIS " + n(0) + ";PAL " +
                                   n(1) + ";ZER " + n(4));
      }
      c.graphLineType.current = static_cast<std::int16_t>(v.lineType);
      c.graphLineStyle.current = static_cast<std::int16_t>(v.lineStyle);
      c.graphSymbolType.current = static_cast<std::int16_t>(v.symbolType);
      c.graphSymbolSize.current = Whole16(v.symbolSize);
      break;
    }
    case OptionsTab::kClimatic:
      c.climaticMissing.current = v.climaticMissing;
      c.climaticSizes.current = v.climaticSizes;
      c.startMonth.current = static_cast<std::int16_t>(std::clamp(v.monthIndex, 0, 11) + 1);
      c.showClimaticMenu.current = v.climaticMenu;
      break;
    case OptionsTab::kTables:
      c.tableMarginColour.current = v.marginColour;
      c.tableHeadingSize.current = Whole16(v.headingSize);
      c.tableDataSize.current = Whole16(v.dataSize);
      c.tableMarginHeading.current = v.marginHeading;
      break;
  }
  return outcome;
}

void CopyTabToSaved(OptionsTab tab, const OptionsValues& v, config::Configuration& c) {
  // Generic because the settings hold different types.
  const auto keep = [](auto& setting) { setting.saved = setting.current; };
  switch (tab) {
    case OptionsTab::kGeneral:
      keep(c.warningsOn);
      keep(c.showToolbar);
      keep(c.showStatusbar);
      keep(c.saveOutputOnExit);
      // Taken from the box and not from the current value, which ApplyTab may have set to an
      // alias.
      if (!v.workingFolder.empty()) c.workingFolder.saved = WithSlash(v.workingFolder);
      keep(c.libraryFolder);
      keep(c.serverMemory);
      break;
    case OptionsTab::kWorksheet:
      keep(c.missingCodes);
      keep(c.standardSizes);
      keep(c.maximumSizes);
      keep(c.backupOnOpen);
      break;
    case OptionsTab::kGraphics:
      keep(c.graphTableSettings);
      keep(c.graphLineType);
      keep(c.graphLineStyle);
      keep(c.graphSymbolType);
      keep(c.graphSymbolSize);
      break;
    case OptionsTab::kClimatic:
      keep(c.climaticMissing);
      keep(c.climaticSizes);
      keep(c.startMonth);
      keep(c.showClimaticMenu);
      break;
    case OptionsTab::kTables:
      keep(c.tableMarginColour);
      keep(c.tableHeadingSize);
      keep(c.tableDataSize);
      keep(c.tableMarginHeading);
      break;
  }
}

settings::WorksheetSizes AbsoluteSizeLimits() {
  // Limits are matched to entries by position alone, so the order within both lists matters.
  settings::WorksheetSizes limits;
  limits.number = {127, 127, 127, 127, 1};
  limits.length = {255, 223, 255, 32767, 127};
  return limits;
}

}  // namespace tolvar::dialogues::options

#pragma once
// The Options dialogue without its window: what its five tabs show, filled from the current or
// the saved values of the configuration, and what applying a tab changes and sends.
//
// Applying a tab sets the current values of its settings from the tab's values and gives the
// server commands that keep the server in step, each only when the setting it carries changed:
//
//   General    "WAR Off" / "WAR On", "COM Off" / "COM On", "CD @<folder>"
//   Graphics   "COL r t;GRA b l;HIS f;PAL p;ZER s" when any colour or pattern changed
//
// "Apply as default values" then copies the tab's current values to the saved ones. A number
// box that holds no whole number in its range refuses the whole tab, naming the box; nothing is
// changed then.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/core/config/configuration.h"

namespace tolvar::dialogues::options {

enum class OptionsTab { kGeneral = 1, kWorksheet = 2, kGraphics = 3, kClimatic = 4, kTables = 5 };
inline constexpr int kOptionsTabs = 5;

// Which of the two values of each setting a tab is filled from.
enum class ValueSet { kCurrent, kSaved };

// The colour and pattern lists in the order of the configuration's GraphTableSettings.
inline constexpr std::array<std::string_view, 7> kColourLists{"cboFill",   "cboPattern", "cboLine",   "cboBack",
                                                              "cboSymbol", "cboText",    "cboRefline"};

// What the controls of the five tabs hold.
struct OptionsValues {
  // General
  bool warnings = false;
  bool suppressEcho = false;
  bool showToolbar = true;
  bool showStatusBar = true;
  bool saveOutput = true;
  std::string workingFolder;  // as the user reads it (the real folder)
  std::string libraryFolder;
  std::string memory;  // megabytes, as typed
  // Worksheet: the dialogue's own copies, changed through the sizes dialogue
  config::MissingCodes missingCodes{};
  settings::WorksheetSizes standardSizes;
  settings::WorksheetSizes maximumSizes;
  bool backup = false;
  // Graphics: the index chosen in each list of kColourLists, then the line and symbol lists
  std::array<int, 7> colours{};
  int lineType = 0;
  int lineStyle = 0;
  int symbolType = 0;
  std::string symbolSize;
  // Climatic
  bool climaticMenu = true;
  config::MissingCodes climaticMissing{};
  settings::WorksheetSizes climaticSizes;
  int monthIndex = 0;  // the start month less one
  // Tables
  std::uint32_t marginColour = 0;
  std::string headingSize;
  std::string dataSize;
  std::string marginHeading;

  friend bool operator==(const OptionsValues&, const OptionsValues&) = default;
};

// How a folder changes form: the real folder of the working folder's command form, or the form
// in which a real folder goes into the server's CD command (which may be an alias). The second
// throws std::runtime_error with a message for the user when there is none.
using FolderForm = std::function<std::string(const std::string& folder)>;

// Puts one tab's values from the configuration's current or saved values into `values`; the
// other tabs' values stay. The working folder is shown as the real folder (`realFolder` of the
// current value's command form; as it stands without it). A list index that the list does not
// have is shown by its low four bits, the reference lines always so.
void FillTab(OptionsValues& values, OptionsTab tab, const config::Configuration& config, ValueSet from,
             const FolderForm& realFolder = {});
OptionsValues ValuesFrom(const config::Configuration& config, ValueSet from, const FolderForm& realFolder = {});

struct ApplyOutcome {
  std::string refusal;                // not empty: nothing was changed; the user is told this
  std::string focus;                  // with a refusal: the box it is about
  std::vector<std::string> commands;  // in the order to send
  bool writeServerSettings = false;   // the sizes and missing values go into the server's copy
};

// Applies one tab: the current values of its settings from `values`, and the commands for the
// settings the server knows that changed. The working folder is refused when it does not exist.
ApplyOutcome ApplyTab(OptionsTab tab, const OptionsValues& values, config::Configuration& config,
                      const FolderForm& folderForm);

// "Apply as default values" after ApplyTab: the tab's saved values = its current ones. The
// working folder is saved as the real folder, never as a form that lasts for one run.
void CopyTabToSaved(OptionsTab tab, const OptionsValues& values, config::Configuration& config);

// The sizes the maximum-sizes button lets the sizes dialogue go up to.
settings::WorksheetSizes AbsoluteSizeLimits();

// The 16 colour names, and the lists of the Graphics and Climatic tabs, as "|"-separated items.
inline constexpr std::string_view kColourItems =
    "Black|Red|Green|Yellow|Blue|Magenta|Cyan|White|Grey|Dark Red|Dark Green|Brown|Dark Blue|Dark Magenta|Dark "
    "Cyan|Light Grey";
inline constexpr std::string_view kColourOrNoneItems =
    "Black|Red|Green|Yellow|Blue|Magenta|Cyan|White|Grey|Dark Red|Dark Green|Brown|Dark Blue|Dark Magenta|Dark "
    "Cyan|Light Grey|None";
inline constexpr std::string_view kPatternItems =
    "None|Solid|94% Colour|88% Colour|75% Colour|50% Colour|25% Colour|Bold Horizontal|Bold Vertical|Bold Down "
    "Diagonal|Bold Up Diagonal|Checks|Weave|Horizontal|Vertical|Down Diagonal|Up Diagonal|Grid|Trellis|Inverted "
    "Trellis|Large Horizontal|Large Vertical|Large Down Diagonal|Large Up Diagonal|Large Grid|Hatched Trellis";
inline constexpr std::string_view kLineTypeItems = "None|Normal|Vertical";
inline constexpr std::string_view kLineStyleItems =
    "None|Solid|Dashed|Dotted|Dash-Dot|Dash-Dot-Dot|Ditted|Dash-Dit|Dash-Dit-Dit";
inline constexpr std::string_view kSymbolTypeItems =
    "None|Circle|Up Triangle|Down Triangle|Plus|Times|Star|Square|Solid Square|Solid Down Triangle|Solid Up "
    "Triangle|Solid Circle|Solid Diamond|Diamond|Dash|3d Ball";
inline constexpr std::string_view kMonthItems =
    "January|February|March|April|May|June|July|August|September|October|November|December";

}  // namespace tolvar::dialogues::options

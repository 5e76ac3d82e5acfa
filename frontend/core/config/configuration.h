#pragma once
// The program's settings as the configuration file "Tlvdata.dat" and the binary settings file
// "Tlvdata.bbc" hold them.
//
// Every setting exists twice: the current value, in force for the rest of the run, and the
// saved value (the "default"), which start-up loads and shutdown writes back. Start-up sets both;
// the Options dialogue changes current values and may copy them to the saved ones.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/core/settingsfile/settings_file.h"

namespace tolvar::config {

inline constexpr std::string_view kConfigFileName = "Tlvdata.dat";

template <class T>
struct Setting {
  T current{};
  T saved{};
  void SetBoth(const T& value) {
    current = value;
    saved = value;
  }
  friend bool operator==(const Setting&, const Setting&) = default;
};

// The windows whose positions are kept, in the order of the position tables.
enum class WindowKind { Main = 0, Input = 1, Output = 2, Graph = 3, Table = 4, Worksheet = 5 };
inline constexpr int kWindowKinds = 6;
// The window's name, which is also its section in the configuration file ("frmMain", ...).
std::string_view WindowName(WindowKind kind);

// Left, Top, Width and Height in ten-thousandths of the reference area: the screen for the
// main window, the main window's inner area for the others. Height 0 stands for the whole area.
struct WindowGeometry {
  std::int16_t left = 0;
  std::int16_t top = 0;
  std::int16_t width = 10000;
  std::int16_t height = 10000;
  friend bool operator==(const WindowGeometry&, const WindowGeometry&) = default;
};
using WindowPositionTable = std::array<WindowGeometry, kWindowKinds>;
// The main window's place when the file gives none: inside the screen with its title bar (a
// window as large as the whole area has no room left for it). The shipped file says the same.
inline constexpr WindowGeometry kDefaultMainWindow{500, 400, 9000, 9000};

// One entry of the recent-files list or of a user-macro list: the menu caption and its tag (a
// file path, or the macro's command text).
struct MenuListEntry {
  std::string caption;
  std::string tag;
  bool visible = true;
  friend bool operator==(const MenuListEntry&, const MenuListEntry&) = default;
};
inline constexpr std::size_t kMaxRecentFiles = 4;

// Fill colour, fill pattern, line colour, background colour, symbol colour, text and axes
// colour, reference-line colour: each the index of a choice of the Options dialogue.
using GraphTableSettings = std::array<std::int32_t, 7>;
inline constexpr GraphTableSettings kDefaultGraphTableSettings{3, 1, 1, 7, 9, 0, 15};

using MissingCodes = std::array<double, 3>;
inline constexpr MissingCodes kDefaultClimaticMissing{9999, 8888, 9988};

struct Configuration {
  std::string versionText;  // written to [System] Tolvar

  Setting<std::int16_t> serverMemory{4, 4};  // megabytes, passed in the server's start file
  // current: the form used in commands (WorkingFolder); saved: as configured (SavedWorkingFolder)
  Setting<std::string> workingFolder;
  Setting<std::string> libraryFolder;  // the worksheet library
  Setting<bool> showToolbar{true, true};
  Setting<bool> showStatusbar{true, true};
  Setting<bool> saveOutputOnExit{true, true};
  WindowPositionTable windowPositions{};       // in force
  WindowPositionTable savedWindowPositions{};  // stored

  Setting<GraphTableSettings> graphTableSettings{kDefaultGraphTableSettings, kDefaultGraphTableSettings};
  Setting<std::int16_t> graphLineType{1, 1};
  Setting<std::int16_t> graphLineStyle{1, 1};
  Setting<std::int16_t> graphSymbolType{1, 1};
  Setting<std::int16_t> graphSymbolSize{2, 2};

  // Red in the lowest byte, then green, then blue.
  Setting<std::uint32_t> tableMarginColour{14737632, 14737632};
  Setting<std::int16_t> tableHeadingSize{10, 10};
  Setting<std::int16_t> tableDataSize{10, 10};
  Setting<std::string> tableMarginHeading{"All", "All"};

  Setting<MissingCodes> climaticMissing{kDefaultClimaticMissing, kDefaultClimaticMissing};
  Setting<settings::WorksheetSizes> climaticSizes;
  Setting<std::int16_t> startMonth{1, 1};
  Setting<bool> showClimaticMenu{true, true};

  std::vector<MenuListEntry> fileList;      // recent files, most recent first, at most 4
  std::vector<MenuListEntry> macroList;     // user macros of the Submit menu
  std::vector<MenuListEntry> climaticList;  // user macros of the Climatic menu

  // From "Tlvdata.bbc".
  Setting<MissingCodes> missingCodes;
  Setting<settings::WorksheetSizes> standardSizes;
  Setting<settings::WorksheetSizes> maximumSizes;
  bool echoCommands = false;  // read only: the server's own flag
  Setting<bool> warningsOn;

  Setting<bool> backupOnOpen;  // not stored: off at every start

  friend bool operator==(const Configuration&, const Configuration&) = default;
};

// The settings a missing or empty key gives.
Configuration DefaultConfiguration();

// Climatic worksheet sizes made from the standard sizes: 100 data columns of 366 rows, label
// columns of 36 and a matrix of 20.
settings::WorksheetSizes ClimaticSizesFrom(settings::WorksheetSizes standard);

// ---- Reading and writing the configuration text -------------------------------------------

struct ReadOptions {
  // The worksheet library folder that Directory/Library falls back to.
  std::string defaultLibraryFolder;
  // Whether a recent file is still there (the list keeps only those).
  std::function<bool(const std::string& path)> fileExists;
};

struct ReadResult {
  Configuration config;
  // Climatic/WsSizes was absent: the climatic sizes are to be made from the standard sizes.
  bool climaticSizesMissing = false;
  // Values that could not be read; each names the key and what was used instead.
  std::vector<std::string> problems;
};

// Reads every key of the configuration text (the settings of "Tlvdata.bbc" keep their
// defaults). Both values of each setting take what the file says. Never throws for bad values.
ReadResult ReadConfiguration(std::string_view text, const ReadOptions& options);

// Whether a text is a configuration at all: it opens at least one of the sections the
// configuration is written in. An empty file, binary bytes or another program's file is not.
bool IsConfigurationText(std::string_view text);

// The configuration text of the saved values, lines ending with CR LF. Numbers are written
// with "." as the decimal point, whatever the locale.
std::string WriteConfiguration(const Configuration& config);

// The part of a recent-file tag that names the file: up to ":DED" (letter case ignored).
std::string RecentFilePath(std::string_view tag);

// A text value as the file stores it: "\" written "\\", TAB "\t", CR "\r", LF "\n", so that any
// text (a folder or file name, a caption, a macro's command lines) keeps a line of its own and
// the TABs between list entries. A file written so says so in [System] Escapes=True.
std::string EscapeConfigValue(std::string_view text);
// The reverse; a "\" before any other character stays as it is.
std::string UnescapeConfigValue(std::string_view stored);

// A user-macro tag of a file written without the mark: "\\" is "\", "\n" a line break (CR LF),
// "\t" a TAB; a "\" before any other character stays as it is.
std::string UnescapeMacroTag(std::string_view stored);

}  // namespace tolvar::config

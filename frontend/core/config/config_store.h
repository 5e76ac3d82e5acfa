#pragma once
// Loading the configuration at start-up and saving it at exit.
//
// The user's settings folder is "VQX/Tolvar/" in the user's settings folder (XDG config home).
// When either file is missing there, both are copied from the all-users defaults ("VQX/Tolvar/"
// in the shared settings folder) when that holds both, else from the program folder, which
// ships "Tlvdata.dat" and "Tlvdata.bbc". A user's file that cannot be read, or that holds no
// settings, is kept aside ("Tlvdata.bbc.corrupt") and made anew from the shipped one. Whatever
// still cannot be found, copied or read is taken from the program folder instead, once; when the
// program folder's copy is unusable too, the built-in defaults are used. Every such step is
// reported. Nothing is ever
// saved into the program folder: its files are every user's defaults.
//
// "Tlvdata.dat" is stored as UTF-8; a file in Windows-1252 (any file that is not valid UTF-8)
// is read as that. Saving writes a new file beside the old one and renames it into place.

#include <functional>
#include <string>
#include <string_view>

#include "frontend/core/config/configuration.h"

namespace tolvar::config {

inline constexpr std::string_view kSettingsVendorFolder = "VQX";
inline constexpr std::string_view kSettingsProgramFolder = "Tolvar";
inline constexpr std::string_view kDefaultWorkingFolderName = "TolvarWorking";

// The folders the loading needs; each ends with "/" ("" when the system names none).
struct StoreFolders {
  std::string programFolder;
  std::string appDataFolder;
  std::string commonAppDataFolder;
  std::string documentsFolder;
  std::string tempFolder;
  std::string worksheetLibraryFolder;  // the library's default place
};

// How the loading talks to the user and to the server's path rules.
struct StoreHooks {
  // An OK message box; `critical` for the critical icon, else the exclamation icon.
  std::function<void(const std::string& text, bool critical)> tell;
  // The folder chooser, started in `startFolder`; "" when the user cancels.
  std::function<std::string(const std::string& startFolder)> chooseFolder;
  // The form of the working folder used in commands; the folder itself when not given.
  std::function<std::string(const std::string& folder)> commandFormOfFolder;
};

struct LoadedConfiguration {
  Configuration config;
  std::string settingsFolder;       // where the two files were read, ending with "/"
  bool workingFolderFound = true;   // false: no working folder could be found; the program ends
};

LoadedConfiguration LoadConfiguration(const StoreFolders& folders, const StoreHooks& hooks);

// Writes "Tlvdata.dat" (the saved values) into the settings folder, then refreshes its
// "Tlvdata.bbc": the program folder's copy with the saved missing-value codes, sizes and
// warnings flag (so the echo flag is the shipped one). Stops at the first failure and returns
// what failed; "" when all was written. A settings folder that is the program folder is refused.
std::string SaveConfiguration(const Configuration& config, const std::string& settingsFolder,
                              const std::string& programFolder);

// The configuration text of stored bytes: UTF-8 when they are valid UTF-8, else Windows-1252.
std::string DecodeConfigurationBytes(std::string_view bytes);

// The message texts, as the loading shows them.
std::string ConfigurationProblemMessage(std::string_view what);  // "Unable to read " + ...

}  // namespace tolvar::config

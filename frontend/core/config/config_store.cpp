#include "frontend/core/config/config_store.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>

#include "frontend/core/settingsfile/settings_file.h"
#include "platform/conventions/atomic_file.h"
#include "platform/conventions/codepage.h"

namespace tolvar::config {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kYourConfiguration = "your Tolvar configuration. ";
constexpr std::string_view kDefaultWillBeUsed = "The system default configuration will be used.";
// Far above any real configuration; a bigger file is refused before it is read.
constexpr std::uintmax_t kMaximumConfigSize = 4u << 20;

std::string WithSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

bool IsFile(const std::string& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

bool IsFolder(const std::string& path) {
  std::error_code error;
  return !path.empty() && fs::is_directory(path, error);
}

bool MakeFolder(const std::string& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  return IsFolder(folder);
}

std::string ReadWholeFile(const std::string& path) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(path, error);
  if (error) throw std::runtime_error(path + ": " + error.message());
  if (size > kMaximumConfigSize) throw std::runtime_error(path + " is too large to be a configuration file");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + " cannot be opened");
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw std::runtime_error(path + " cannot be read");
  return bytes;
}

void Tell(const StoreHooks& hooks, const std::string& text, bool critical = false) {
  if (hooks.tell) hooks.tell(text, critical);
}

// The user's settings folder, created when missing; "" when it cannot be.
std::string UserSettingsFolder(const StoreFolders& folders) {
  if (folders.appDataFolder.empty()) return {};
  const std::string folder = WithSlash(folders.appDataFolder) + std::string(kSettingsVendorFolder) + "/" +
                             std::string(kSettingsProgramFolder) + "/";
  return MakeFolder(folder) ? folder : std::string();
}

bool HasBothFiles(const std::string& folder) {
  return IsFile(folder + std::string(kConfigFileName)) && IsFile(folder + settings::kSettingsFileName);
}

// Where the shipped settings come from: the all-users defaults when they hold both files, else
// the program folder.
std::string DefaultsSource(const StoreFolders& folders) {
  if (!folders.commonAppDataFolder.empty()) {
    const std::string common = WithSlash(folders.commonAppDataFolder) + std::string(kSettingsVendorFolder) + "/" +
                               std::string(kSettingsProgramFolder) + "/";
    if (HasBothFiles(common)) return common;
  }
  return WithSlash(folders.programFolder);
}

void CopyDefaultsInto(const std::string& settingsFolder, const StoreFolders& folders) {
  const std::string source = DefaultsSource(folders);
  for (const std::string& name : {std::string(settings::kSettingsFileName), std::string(kConfigFileName)})
    conv::CopyFileAtomically(source + name, settingsFolder + name);  // the user's own file, not read-only
}

// A name beside `path` that is free: path + ".corrupt", else with ".2", ".3" ... behind it.
std::string FreeAsideName(const std::string& path) {
  std::string aside = path + ".corrupt";
  std::error_code error;
  for (int n = 2; fs::symlink_status(aside, error).type() != fs::file_type::not_found; ++n)
    aside = path + ".corrupt." + std::to_string(n);
  return aside;
}

// The user's file `name` cannot be read: it is kept aside under a new name, and the shipped copy
// takes its place, so the next start finds a sound file. The user is told once. False when the
// shipped copy could not be put there (the file is then left where it was).
bool RebuildUserFile(const std::string& settingsFolder, std::string_view name, const StoreFolders& folders,
                     const StoreHooks& hooks, const std::string& reason) {
  const std::string path = settingsFolder + std::string(name);
  const std::string aside = FreeAsideName(path);
  std::error_code error;
  fs::rename(path, aside, error);
  const bool keptAside = !error;
  // A new file of the user's: not the shipped file's mode, which may allow no writing.
  try {
    conv::CopyFileAtomically(DefaultsSource(folders) + std::string(name), path);
  } catch (const conv::FileWriteError&) {
    if (keptAside) fs::rename(aside, path, error);
    return false;
  }
  std::string message = "Your Tolvar settings file " + path + " could not be read:\r\n" + reason + "\r\n";
  if (keptAside) message += "It has been kept as " + aside + ".\r\n";
  message += "Your settings have been made anew from the program's default settings.";
  Tell(hooks, message);
  return true;
}

// Settles the working folder; "" when none can be found (the user was told).
std::string SettleWorkingFolder(std::string configured, const StoreFolders& folders, const StoreHooks& hooks) {
  std::string folder = std::move(configured);
  if (!folder.empty() && !IsFolder(folder)) {
    Tell(hooks, "The working directory specified in the configuration file no longer exists");
    folder.clear();
  }
  if (folder.empty()) {
    const std::string name = std::string(kDefaultWorkingFolderName) + "/";
    const std::string preferred = folders.documentsFolder.empty() ? std::string() : WithSlash(folders.documentsFolder) + name;
    if (!preferred.empty() && MakeFolder(preferred)) {
      folder = preferred;
    } else {
      const std::string temporary = folders.tempFolder.empty() ? std::string() : WithSlash(folders.tempFolder) + name;
      if (!temporary.empty() && MakeFolder(temporary)) {
        Tell(hooks, "Failed to create the default working directory\r\n        " + preferred +
                        "\r\nCreated a temporary one in " + temporary +
                        "\r\nYou should use Edit/Configure to change it to a more suitable folder");
        folder = temporary;
      } else {
        folder = hooks.chooseFolder ? hooks.chooseFolder(preferred) : std::string();
        if (folder.empty()) {
          Tell(hooks, "Unable to start Tolvar as a working directory could not be found", true);
          return {};
        }
      }
    }
  }
  return WithSlash(std::move(folder));
}

std::optional<settings::SettingsFile> TryLoadSettingsFile(const std::string& folder, std::string& reason) {
  try {
    return settings::LoadSettingsFile(folder + settings::kSettingsFileName);
  } catch (const std::exception& error) {
    reason = error.what();
    return std::nullopt;
  }
}

}  // namespace

std::string ConfigurationProblemMessage(std::string_view what) {
  return std::string(what) + std::string(kYourConfiguration) + "\r\n" + std::string(kDefaultWillBeUsed);
}

std::string DecodeConfigurationBytes(std::string_view bytes) {
  return conv::IsValidUtf8(bytes) ? std::string(bytes) : conv::Cp1252ToUtf8(bytes);
}

LoadedConfiguration LoadConfiguration(const StoreFolders& folders, const StoreHooks& hooks) {
  LoadedConfiguration loaded;
  const std::string programFolder = WithSlash(folders.programFolder);

  // The settings folder, with both files in it.
  std::string settingsFolder = UserSettingsFolder(folders);
  if (settingsFolder.empty()) {
    Tell(hooks, ConfigurationProblemMessage("Unable to find or create "));
    settingsFolder = programFolder;
  }
  if (settingsFolder != programFolder && !HasBothFiles(settingsFolder)) {
    try {
      CopyDefaultsInto(settingsFolder, folders);
    } catch (const std::exception&) {
      Tell(hooks, ConfigurationProblemMessage("Unable to copy "));
      settingsFolder = programFolder;
    }
  }

  // The configuration text: from the settings folder, else once from the program folder, else
  // the built-in defaults.
  // A user's file that cannot be read is rebuilt from the shipped one first; the program folder
  // is only ever read, and a run that reads its settings there saves none.
  std::string text;
  bool haveText = false;
  bool rebuilt = false;
  for (int attempt = 0; attempt < 3 && !haveText; ++attempt) {
    try {
      const std::string path = settingsFolder + std::string(kConfigFileName);
      text = DecodeConfigurationBytes(ReadWholeFile(path));
      // Taken as it is, a file that holds no settings would silently reset them all.
      if (!IsConfigurationText(text)) throw std::runtime_error(path + " holds no Tolvar settings");
      haveText = true;
    } catch (const std::exception& error) {
      if (settingsFolder != programFolder && !rebuilt &&
          RebuildUserFile(settingsFolder, kConfigFileName, folders, hooks, error.what())) {
        rebuilt = true;
      } else if (settingsFolder != programFolder) {
        Tell(hooks, ConfigurationProblemMessage("Unable to read "));
        settingsFolder = programFolder;
      } else {
        Tell(hooks, "Unable to read the configuration shipped with the program:\r\n" + std::string(error.what()) +
                        "\r\nThe built-in default configuration will be used.");
        break;
      }
    }
  }

  ReadOptions options;
  options.defaultLibraryFolder = WithSlash(folders.worksheetLibraryFolder);
  ReadResult read = ReadConfiguration(text, options);
  if (!read.problems.empty()) {
    std::string message = "Some settings of " + settingsFolder + std::string(kConfigFileName) +
                          " could not be read and keep their defaults:";
    for (const std::string& problem : read.problems) message += "\r\n" + problem;
    Tell(hooks, message);
  }
  Configuration& config = read.config;

  const std::string working = SettleWorkingFolder(config.workingFolder.saved, folders, hooks);
  if (working.empty()) {
    loaded.workingFolderFound = false;
    loaded.config = std::move(config);
    loaded.settingsFolder = settingsFolder;
    return loaded;
  }
  config.workingFolder.saved = working;
  config.workingFolder.current = hooks.commandFormOfFolder ? WithSlash(hooks.commandFormOfFolder(working)) : working;

  const std::string library = WithSlash(config.libraryFolder.saved);
  config.libraryFolder.SetBoth(IsFolder(library) ? library : options.defaultLibraryFolder);

  // The binary settings: the same folder, else once the program folder, else built-in.
  std::string reason;
  std::optional<settings::SettingsFile> binary = TryLoadSettingsFile(settingsFolder, reason);
  if (!binary && settingsFolder != programFolder &&
      RebuildUserFile(settingsFolder, settings::kSettingsFileName, folders, hooks, reason))
    binary = TryLoadSettingsFile(settingsFolder, reason);
  if (!binary && settingsFolder != programFolder) {
    Tell(hooks, ConfigurationProblemMessage("Unable to read ") + "\r\n\r\n" + reason);
    settingsFolder = programFolder;
    binary = TryLoadSettingsFile(settingsFolder, reason);
  }
  if (!binary) {
    Tell(hooks, "Unable to read the settings file shipped with the program:\r\n" + reason +
                    "\r\nThe built-in default settings will be used.");
    binary = settings::DefaultSettingsFile();
  }
  config.echoCommands = binary->EchoOn();
  config.warningsOn.SetBoth(binary->WarningsOn());
  config.missingCodes.SetBoth(binary->missingCodes);
  config.standardSizes.SetBoth(binary->standardSizes);
  config.maximumSizes.SetBoth(binary->maximumSizes);
  if (read.climaticSizesMissing) config.climaticSizes.SetBoth(ClimaticSizesFrom(binary->standardSizes));

  loaded.config = std::move(config);
  loaded.settingsFolder = settingsFolder;
  return loaded;
}

std::string SaveConfiguration(const Configuration& config, const std::string& settingsFolderIn,
                              const std::string& programFolderIn) {
  const std::string settingsFolder = WithSlash(settingsFolderIn);
  const std::string programFolder = WithSlash(programFolderIn);
  const std::string textPath = settingsFolder + std::string(kConfigFileName);
  std::error_code same;
  // The program folder's files are the shipped defaults of every user: never this user's.
  if (settingsFolder.empty() || settingsFolder == programFolder || fs::equivalent(programFolder, settingsFolder, same))
    return "Your settings cannot be saved: Tolvar found no settings folder of your own.";
  try {
    conv::WriteFileAtomically(textPath, WriteConfiguration(config));

    const std::string binaryPath = settingsFolder + settings::kSettingsFileName;
    conv::WriteFileAtomically(binaryPath, ReadWholeFile(programFolder + settings::kSettingsFileName));
    settings::WriteSettingsFile(binaryPath, config.missingCodes.saved, config.standardSizes.saved,
                                config.maximumSizes.saved, config.warningsOn.saved);
  } catch (const std::exception& error) {
    return error.what();
  }
  return {};
}

}  // namespace tolvar::config

/*
 * Turns the command line and the main program's settings into Gridpad's folders, new-worksheet
 * sizes and recent files. A start takes the default folders first, lays the arguments over them,
 * and then reads the settings from the folder that results. Finding the default working folder
 * already needs one reading of the settings, so a full start reads them twice, perhaps from
 * different folders.
 */
#include "sheeteditor/gridpad_start.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "frontend/core/config/config_store.h"
#include "frontend/core/config/program_folders.h"
#include "frontend/core/settingsfile/settings_file.h"
#include "platform/conventions/ascii_case.h"
#include "platform/system/folders.h"

namespace tolvar::gridpad {
namespace {

// An empty folder stays empty, as a slash alone would name the root folder.
std::string WithSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

// Blanks inside the text stay. Text of blanks alone returns early, because substr would throw if
// given npos as its start.
std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// An empty file gives an empty string, which is still decoded; only a file that cannot be opened
// gives nullopt.
std::optional<std::string> ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string FileName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

GridpadFolders FoldersFromArguments(const std::vector<std::string>& arguments, GridpadFolders defaults) {
  std::vector<std::string> folders;
  for (const std::string& argument : arguments)
    if (!Trimmed(argument).empty()) folders.push_back(argument);
  if (folders.size() == 1) {
    // The main program's one text: the working folder up to the first blank, then the rest.
    const std::string line = Trimmed(folders[0]);
    const std::size_t blank = line.find(' ');
    folders = {line.substr(0, blank)};
    // A tab after the first blank ends the settings folder. Without one, find gives npos, and the
    // huge length left by the subtraction makes substr take the whole rest: "/data/work   /cfg"
    // splits at position 10 and trims to "/cfg".
    if (blank != std::string::npos) folders.push_back(Trimmed(line.substr(blank + 1, line.find('\t', blank) - blank - 1)));
  }
  if (!folders.empty()) defaults.working = WithSlash(folders[0]);
  // The second part is empty when a tab directly follows the first blank; the default then stays.
  if (folders.size() > 1 && !folders[1].empty()) defaults.settings = WithSlash(folders[1]);
  return defaults;
}

GridpadFolders DefaultFolders(const std::string& programFolder) {
  const config::ProgramFolders program = config::SetProgramFolders(programFolder, "");
  GridpadFolders folders;
  folders.settings = WithSlash(sys::AppDataFolder()) + std::string(config::kSettingsVendorFolder) + "/" +
                     std::string(config::kSettingsProgramFolder) + "/";
  folders.library = program.worksheetLibraryFolder;
  folders.help = program.helpFolder;
  const std::string configured = ReadGridpadSettings(folders.settings).workingFolder;
  folders.working = !configured.empty() ? WithSlash(configured)
                                        : WithSlash(sys::MyDocumentsFolder()) +
                                              std::string(config::kDefaultWorkingFolderName) + "/";
  return folders;
}

GridpadSettings ReadGridpadSettings(const std::string& settingsFolder) {
  GridpadSettings settings;
  settings::SettingsFile sizes = settings::DefaultSettingsFile();
  try {
    // The assignment happens only after a complete load, so a load that throws leaves the defaults
    // in place.
    sizes = settings::LoadSettingsFile(std::filesystem::path(WithSlash(settingsFolder) + "Tlvdata.bbc"));
  } catch (const std::exception&) {
    // Not there or not readable: the built-in sizes.
  }
  worksheet::SizeExchange& area = settings.newWorksheet;
  area.sizes.number = sizes.standardSizes.number;
  area.sizes.length = sizes.standardSizes.length;
  area.limits.number = sizes.maximumSizes.number;
  area.limits.length = sizes.maximumSizes.length;
  for (std::size_t i = 0; i < 3; ++i) area.missingCodes[i] = static_cast<float>(sizes.missingCodes[i]);

  if (const std::optional<std::string> bytes = ReadWholeFile(WithSlash(settingsFolder) + "Tlvdata.dat")) {
    config::ReadOptions options;
    options.fileExists = [](const std::string&) { return true; };  // a missing one says so when chosen
    const config::ReadResult read = config::ReadConfiguration(config::DecodeConfigurationBytes(*bytes), options);
    settings.recentFiles = read.config.fileList;
    if (settings.recentFiles.size() > config::kMaxRecentFiles) settings.recentFiles.resize(config::kMaxRecentFiles);
    settings.workingFolder = read.config.workingFolder.saved;
  }
  return settings;
}

RecentFiles::RecentFiles(std::vector<config::MenuListEntry> entries) : entries_(std::move(entries)) {
  if (entries_.size() > config::kMaxRecentFiles) entries_.resize(config::kMaxRecentFiles);
}

void RecentFiles::Add(const std::string& path) {
  // The old entry goes before the new one is put in, so reopening a listed file pushes no other
  // out. The comparison goes through RecentFilePath because a tag from the settings can hold more
  // than a path, as "/w/b.wor:DED OFF" does.
  std::erase_if(entries_, [&](const config::MenuListEntry& entry) { return config::RecentFilePath(entry.tag) == path; });
  entries_.insert(entries_.begin(), config::MenuListEntry{conv::AsciiUpper(FileName(path)), path, true});
  if (entries_.size() > config::kMaxRecentFiles) entries_.resize(config::kMaxRecentFiles);
}

}  // namespace tolvar::gridpad

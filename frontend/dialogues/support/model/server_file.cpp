/*
 * Turns a typed path into the form a command can carry, or into a message for the user. Both entry
 * points trim the text, hand it to the caller's serverPathName and turn an empty answer or a
 * std::exception into the problem text. For a file to be written, the name is completed and
 * checked before serverPathName sees it.
 */
#include "frontend/dialogues/support/model/server_file.h"

#include <exception>

#include "frontend/dialogues/support/model/outside_names.h"
#include "platform/conventions/command_text_checks.h"

namespace tolvar::dialogues {
namespace {

std::string Trimmed(std::string_view typed) {
  const std::size_t first = typed.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string()
                                         : std::string(typed.substr(first, typed.find_last_not_of(' ') - first + 1));
}

}  // namespace

ServerFile ServerFileOf(std::string_view typed, const std::function<std::string(const std::string&)>& serverPathName) {
  const std::string path = Trimmed(typed);
  try {
    std::string form = serverPathName(path);
    if (form.empty()) return {{}, "The file " + path + " cannot be found: neither it nor its folder exists"};
    return {std::move(form), {}};
  } catch (const std::exception& error) {
    return {{}, "The file " + path + " cannot be named in a command: " + error.what()};
  }
}

ServerFileToWrite ServerFileToWriteOf(std::string_view typed, std::string_view defaultExtension,
                                      const std::function<std::string(const std::string&)>& serverPathName) {
  ServerFileToWrite file;
  file.named = Trimmed(typed);
  if (file.named.empty()) {
    file.problem = "Give the name of the file";
    return file;
  }
  std::string name = FileNameFromPath(file.named);
  // The dot is looked for in the file name alone, so one in a folder's name does not count. The
  // extension goes onto both strings, since the check below reads one and serverPathName gets the
  // other.
  if (name.find('.') == std::string::npos) {
    file.named += defaultExtension;
    name += defaultExtension;
  }
  if (!conv::IsSafeForServer(name)) {
    file.problem = "The file name " + name + " cannot be used: give a name of letters, digits and the characters . _ + ~ -";
    return file;
  }
  try {
    // Without a function the name goes as typed, and as it is not empty here, only the function
    // can leave the path empty.
    file.path = serverPathName ? serverPathName(file.named) : file.named;
    if (file.path.empty()) file.problem = "The file " + file.named + " cannot be written: its folder does not exist";
  } catch (const std::exception& error) {
    file.problem = "The file " + file.named + " cannot be named in a command: " + error.what();
  }
  return file;
}

}  // namespace tolvar::dialogues

#include "frontend/dialogues/support/model/server_file.h"

#include <exception>

namespace tolvar::dialogues {

ServerFile ServerFileOf(std::string_view typed, const std::function<std::string(const std::string&)>& serverPathName) {
  const std::size_t first = typed.find_first_not_of(' ');
  const std::string path =
      first == std::string_view::npos ? std::string() : std::string(typed.substr(first, typed.find_last_not_of(' ') - first + 1));
  try {
    std::string form = serverPathName(path);
    if (form.empty()) return {{}, "The file " + path + " cannot be found: neither it nor its folder exists"};
    return {std::move(form), {}};
  } catch (const std::exception& error) {
    return {{}, "The file " + path + " cannot be named in a command: " + error.what()};
  }
}

}  // namespace tolvar::dialogues

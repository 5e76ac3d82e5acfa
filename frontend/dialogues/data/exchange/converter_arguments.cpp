#include "frontend/dialogues/data/exchange/converter_arguments.h"

namespace tolvar::dialogues::data {

std::optional<std::string> ConverterFileArgument(std::string_view path, std::string_view options, bool existingFile) {
  if (path.find('"') == std::string_view::npos) return "\"" + std::string(path) + "\"" + std::string(options);
  // Unquoted, a name that does not start with a quote is taken whole when it is an existing
  // file, and an option list after it is found because what precedes it is that file.
  if (existingFile && !path.empty() && path.front() != '"') return std::string(path) + std::string(options);
  return std::nullopt;
}

std::string AbsoluteIn(std::string_view workingFolder, std::string_view path) {
  if (!path.empty() && path.front() == '/') return std::string(path);
  return std::string(workingFolder) + std::string(path);
}

std::string TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace tolvar::dialogues::data

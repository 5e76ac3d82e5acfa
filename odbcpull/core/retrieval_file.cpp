// Reading, checking and writing retrieval files.
#include "odbcpull/core/retrieval_file.h"

#include "converter/core/text_format.h"
#include "platform/conventions/ascii_case.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace tolvar::odbcpull {
namespace {

constexpr std::uintmax_t kMaxRetrievalFileBytes = 16 * 1024 * 1024;

std::string Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

bool IsSecretKey(std::string_view key) {
  const std::string upper = conv::AsciiUpper(key);
  for (std::string_view word : {"PWD", "PASSWORD", "SECRET", "TOKEN"})
    if (upper.find(word) != std::string::npos) return true;
  return false;
}

bool NeedsBraces(std::string_view value) {
  return value.find_first_of(";{}=") != std::string_view::npos || (!value.empty() && (value.front() == ' ' || value.back() == ' '));
}

std::string SystemReason() { return std::strerror(errno); }

}  // namespace

std::vector<ConnectionAttribute> ParseConnectionString(std::string_view text) {
  std::vector<ConnectionAttribute> out;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto eq = text.find('=', i);
    const auto semi = text.find(';', i);
    if (eq == std::string_view::npos || (semi != std::string_view::npos && semi < eq)) {
      // A piece without "=": kept as a key without value, so that the check sees it.
      const auto end = semi == std::string_view::npos ? text.size() : semi;
      const std::string key = Trimmed(text.substr(i, end - i));
      if (!key.empty()) out.push_back({key, {}});
      i = end + 1;
      continue;
    }
    ConnectionAttribute attribute{Trimmed(text.substr(i, eq - i)), {}};
    std::size_t j = eq + 1;
    while (j < text.size() && text[j] == ' ') ++j;
    if (j < text.size() && text[j] == '{') {
      ++j;
      while (j < text.size()) {
        if (text[j] == '}') {
          if (j + 1 < text.size() && text[j + 1] == '}') {
            attribute.value.push_back('}');
            j += 2;
            continue;
          }
          ++j;
          break;
        }
        attribute.value.push_back(text[j++]);
      }
      const auto next = text.find(';', j);
      i = next == std::string_view::npos ? text.size() : next + 1;
    } else {
      const auto end = text.find(';', j);
      attribute.value = Trimmed(text.substr(j, (end == std::string_view::npos ? text.size() : end) - j));
      i = end == std::string_view::npos ? text.size() : end + 1;
    }
    if (!attribute.key.empty()) out.push_back(std::move(attribute));
  }
  return out;
}

std::string JoinConnectionString(const std::vector<ConnectionAttribute>& attributes) {
  std::string out;
  for (const ConnectionAttribute& a : attributes) {
    out += a.key + "=";
    if (NeedsBraces(a.value)) {
      out += "{";
      for (char c : a.value) {
        out.push_back(c);
        if (c == '}') out.push_back('}');
      }
      out += "}";
    } else {
      out += a.value;
    }
    out += ";";
  }
  return out;
}

std::string WithoutSecrets(std::string_view connection) {
  auto attributes = ParseConnectionString(connection);
  std::erase_if(attributes, [](const ConnectionAttribute& a) { return IsSecretKey(a.key); });
  return JoinConnectionString(attributes);
}

std::string WithPassword(std::string_view connection, std::string_view password) {
  auto attributes = ParseConnectionString(connection);
  std::erase_if(attributes, [](const ConnectionAttribute& a) { return IsSecretKey(a.key); });
  attributes.push_back({"PWD", std::string(password)});
  return JoinConnectionString(attributes);
}

std::string DataSourceLabel(std::string_view connection) {
  std::string driver;
  for (const ConnectionAttribute& a : ParseConnectionString(connection)) {
    const std::string key = conv::AsciiUpper(a.key);
    if (key == "DSN") return a.value;
    if (key == "DRIVER") driver = a.value;
  }
  return driver;
}

std::string ConnectionProblem(std::string_view connection, const std::vector<std::string>& dataSources,
                              const std::vector<std::string>& drivers) {
  if (connection.find_first_of("\r\n") != std::string_view::npos) return "the connection string holds a line break";
  bool named = false;
  for (const ConnectionAttribute& a : ParseConnectionString(connection)) {
    const std::string key = conv::AsciiUpper(a.key);
    if (key == "FILEDSN" || key == "SAVEFILE") return "it names a file with " + key;
    // Driver options that load a library or run statements when connecting.
    for (std::string_view refused : {"LOADEXT", "SETUP", "TRANSLATIONDLL", "TRANSLATIONNAME", "TRANSLATE",
                                     "CONNSETTINGS", "PQOPT", "INITSTMT", "INITIALSTATEMENT"})
      if (key == refused && !a.value.empty()) return "it sets the driver option " + a.key;
    if (key == "DSN") {
      const bool known = std::any_of(dataSources.begin(), dataSources.end(),
                                     [&](const std::string& d) { return conv::AsciiUpper(d) == conv::AsciiUpper(a.value); });
      if (!known) return "the data source " + a.value + " is not registered";
      named = true;
    } else if (key == "DRIVER") {
      const bool known = std::any_of(drivers.begin(), drivers.end(), [&](const std::string& d) { return d == a.value; });
      if (!known) return "the driver " + a.value + " is not a registered driver";
      named = true;
    }
  }
  if (!named) return "it names no registered data source or driver";
  return {};
}

std::optional<RetrievalFile> ReadRetrievalFile(const std::filesystem::path& path, std::string& error) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || !std::filesystem::is_regular_file(path, ec)) {
    error = converter::Sprintf("Error: In Read ODBC Retrieval File - could not open file %.100s", path.string().c_str());
    return std::nullopt;
  }
  if (size > kMaxRetrievalFileBytes) {
    error = converter::Sprintf("Error: The ODBC retrieval file %.100s is too large to be one.", path.string().c_str());
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = converter::Sprintf("Error: In Read ODBC Retrieval File - could not open file %.100s", path.string().c_str());
    return std::nullopt;
  }
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    lines.push_back(line);
  }
  if (in.bad()) {
    error = converter::Sprintf("Read error in ODBC retrieval file %.100s!", path.string().c_str());
    return std::nullopt;
  }
  RetrievalFile file;
  if (lines.size() >= 2) file.connection = lines[1];
  for (std::size_t i = 2; i < lines.size(); ++i) {
    if (!file.statement.empty() && file.statement.back() != ' ') file.statement += ' ';
    file.statement += lines[i];
  }
  while (!file.statement.empty() && file.statement.back() == ' ') file.statement.pop_back();
  if (file.connection.empty() || file.statement.empty()) {
    error = converter::Sprintf("Error: The ODBC retrieval file %.100s holds no connection or no statement.",
                               path.string().c_str());
    return std::nullopt;
  }
  return file;
}

bool WriteRetrievalFile(const std::filesystem::path& path, std::string_view connection, std::string_view statement,
                        std::string& error) {
  const std::string clean = WithoutSecrets(connection);
  if (clean.find_first_of("\r\n") != std::string::npos) {
    error = "Error: The connection string holds a line break and cannot be saved.";
    return false;
  }
  const std::string text = "ODBC Data\n" + clean + "\n" + std::string(statement) + "\n";
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  std::string pattern = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(pattern.data());  // created with mode 0600
  const std::string failure =
      converter::Sprintf("Error: In Write ODBC Retrieval File - could not open file %.100s", path.string().c_str());
  if (fd < 0) {
    error = failure + " (" + SystemReason() + ")";
    return false;
  }
  bool ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
  std::size_t done = 0;
  while (ok && done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ok = false;
    else done += static_cast<std::size_t>(n);
  }
  ok = ok && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (ok && std::rename(pattern.c_str(), path.c_str()) != 0) ok = false;
  if (!ok) {
    error = failure + " (" + SystemReason() + ")";
    ::unlink(pattern.c_str());
    return false;
  }
  return true;
}

}  // namespace tolvar::odbcpull

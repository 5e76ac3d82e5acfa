#pragma once
// What a retrieval asks of the person running it: the windows and boxes of the program, or
// answers fixed in advance for a batch run. Messages keep the program's wording ("Error: ",
// "Warning: ").

#include "odbcpull/core/odbc_session.h"
#include "odbcpull/core/query_context.h"
#include "platform/conventions/atomic_file.h"
#include "platform/conventions/codepage.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvar::odbcpull {

// A file as a message names it: its path, cut to `maxBytes` bytes before a character that
// would not fit whole.
inline std::string PathInMessage(const std::filesystem::path& path, std::size_t maxBytes = 100) {
  return std::string(conv::Utf8BytePrefix(path.string(), maxBytes));
}

// Writes `bytes` over the file through the one writer: "" or the message, `lead` (as "Error: In
// Write TOLVAR File") and "could not open file" when the file cannot be written at all, "could
// not write file" when it opened and the bytes did not go in (a full disk, a file-size limit).
inline std::string WriteFileSaying(const std::filesystem::path& path, std::string_view bytes, std::string_view lead,
                                   std::optional<mode_t> newFileMode = std::nullopt) {
  const auto message = [&](const char* what, const conv::FileWriteError& error) {
    return std::string(lead) + " - could not " + what + " file " + PathInMessage(path) + " (" + error.reason() + ")";
  };
  std::optional<conv::FileReplacement> file;
  try {
    file.emplace(path, newFileMode);
  } catch (const conv::FileWriteError& error) {
    return message("open", error);
  }
  try {
    file->Write(bytes);
    file->Commit();
  } catch (const conv::FileWriteError& error) {
    return message("write", error);
  }
  return {};
}

class RetrievalUi {
 public:
  virtual ~RetrievalUi() = default;
  virtual void Error(const std::string& text) = 0;
  virtual void Note(const std::string& text) = 0;
  // The driver's diagnostic records, one message window each.
  virtual void ShowDiagnostics(const std::vector<Diagnostic>& records, bool warning) = 0;
  // A question with two buttons: true when the second is chosen.
  virtual bool Ask(const std::string& question, const std::string& first, const std::string& second) = 0;
  // The data-source dialogue: a connection string, or nothing when the user cancelled.
  virtual std::optional<std::string> ChooseConnection() = 0;
  // The password dialogue for a data source that refused the login; nothing on cancel.
  virtual std::optional<std::string> AskPassword(const std::string& dataSource) = 0;
  // The select-data window; on return the context holds the choices (current table -1: cancelled).
  virtual void SelectData(QueryContext& context) = 0;
  // The edit-SQL window over context.sql (current table -1: cancelled).
  virtual void EditSql(QueryContext& context) = 0;
  // The save box of a retrieval file: the chosen path, or nothing.
  virtual std::optional<std::string> ChooseRetrievalFile(const std::string& folder, const std::string& name) = 0;
};

}  // namespace tolvar::odbcpull

#pragma once
// The retrieval file (".tdb"): "ODBC Data", the connection string, the statement. It never
// holds a password, is readable by its owner only, and what it says is checked before it
// runs: the connection names a registered data source or driver and nothing that loads code
// or writes files, and the statement is one query.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvar::odbcpull {

struct ConnectionAttribute {
  std::string key;
  std::string value;  // braces removed, "}}" made "}"
};

// "KEY=value;KEY={va;lue};..." into its attributes (empty pieces skipped).
std::vector<ConnectionAttribute> ParseConnectionString(std::string_view text);
std::string JoinConnectionString(const std::vector<ConnectionAttribute>& attributes);

// The connection string without PWD, PASSWORD and every key holding PWD, PASSWORD, SECRET
// or TOKEN.
std::string WithoutSecrets(std::string_view connection);
// The connection string with the password the user typed (PWD={...}).
std::string WithPassword(std::string_view connection, std::string_view password);
// The data source's name for the password dialogue: DSN, else DRIVER.
std::string DataSourceLabel(std::string_view connection);

// Why a connection string from a file may not be used; empty when it may. It must name a
// registered data source (DSN=) or a registered driver (DRIVER={name}); FILEDSN, SAVEFILE,
// driver paths and the driver options that load libraries or run statements are refused.
std::string ConnectionProblem(std::string_view connection, const std::vector<std::string>& dataSources,
                              const std::vector<std::string>& drivers);

struct RetrievalFile {
  std::string connection;
  std::string statement;
};

// Reads whole lines of any length, line ends (LF or CR LF) dropped; the statement is every
// line from the third on, joined with one blank. Nothing, with `error`, when the file cannot
// be read or has no statement.
std::optional<RetrievalFile> ReadRetrievalFile(const std::filesystem::path& path, std::string& error);

// Writes the file with mode 0600 through a temporary file beside it; the password is
// removed first and line breaks inside the connection string are refused. False with `error`.
bool WriteRetrievalFile(const std::filesystem::path& path, std::string_view connection, std::string_view statement,
                        std::string& error);

}  // namespace tolvar::odbcpull

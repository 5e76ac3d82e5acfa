#pragma once
// The retrieval file (".tdb"): "ODBC Data", the connection string, the statement. It never
// holds a password, is readable by its owner only, and what it says is checked before it
// runs: the connection names a registered data source or driver and nothing that loads code
// or writes files, and the statement is one query.

#include "odbcpull/core/connection_string.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvar::odbcpull {

// The completed connection string as a retrieval file keeps it: without PWD, PASSWORD and
// every key holding PWD, PASSWORD, SECRET or TOKEN, and without the attributes and values
// that ConnectionProblem refuses (a data source's own settings come from the data source
// when the file is rerun); the first of a repeated attribute. Nothing when the string does
// not follow the grammar.
std::optional<std::string> SavedConnection(std::string_view completed);
// The connection string with the password the user typed (PWD={...}); nothing when the
// string does not follow the grammar.
std::optional<std::string> WithPassword(std::string_view connection, std::string_view password);
// The data source's name for the password dialogue: DSN, else DRIVER.
std::string DataSourceLabel(std::string_view connection);

// Which database a registered driver reaches, by its library's file name or else its name.
enum class DriverKind { Other, Sqlite, Postgres };
DriverKind DriverKindOf(std::string_view library, std::string_view driverName);

// A data source or driver as the driver manager registers it.
struct RegisteredName {
  std::string name;
  DriverKind kind = DriverKind::Other;
};

// Why a connection string from a retrieval file may not be used; empty when it may. It must
// follow the grammar and name a registered data source (DSN=) or a registered driver by its
// name (DRIVER={name}, not a path). It may hold only the attributes that the program writes
// itself (the data source, user, database, server and port, and the settings the drivers
// give back when completing a connection), each once and each with a value of its kind; the
// driver options that load a library, run statements, write files or change how the database
// file is written (SQLite's JournalMode and SyncPragma) only empty. No value holds ";" (a
// driver that splits on it would find another attribute there) or a control character. The
// Database of an SQLite driver names an existing file, not a URI (the driver would make the
// file); that of any other driver holds no "=" and is no URI (PostgreSQL reads such a name as
// a connection string of its own).
std::string ConnectionProblem(std::string_view connection, const std::vector<RegisteredName>& dataSources,
                              const std::vector<RegisteredName>& drivers);

struct RetrievalFile {
  std::string connection;
  std::string statement;
};

// Reads whole lines of any length, line ends (LF or CR LF) dropped, as UTF-8 or else the
// Windows code page (the rule of the program's text files); the statement is every line from
// the third on, joined with one blank, its end trimmed as the run trims it
// (TrimStatementEnd). Nothing, with `error`, when the file cannot be read, holds control
// bytes other than TAB, CR and LF (it is no retrieval file), or has no statement.
std::optional<RetrievalFile> ReadRetrievalFile(const std::filesystem::path& path, std::string& error);

// Writes the file by conv::FileReplacement (a new one with mode 0600, one that is there keeping
// its own), the connection string as SavedConnection keeps it and the statement as it runs
// (TrimStatementEnd). Refused, with no file written and any existing one left as it is, when
// the connection string does not follow the grammar, holds a line break, or keeps no data
// source (DSN) or driver (DRIVER) to connect to again (a FILEDSN, a password alone).
// False with `error`.
bool WriteRetrievalFile(const std::filesystem::path& path, std::string_view connection, std::string_view statement,
                        std::string& error);

}  // namespace tolvar::odbcpull

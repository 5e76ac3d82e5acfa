#pragma once
// One ODBC connection of a retrieval over the driver manager: the environment, connection
// and statement handles (released together), the diagnostic records, the naming rules and
// the catalogue. The connection is read-only with autocommit off, and whatever ran is
// rolled back before it is closed. Texts are UTF-8 here and UTF-16 at the driver manager.

#include "odbcpull/core/query_context.h"
#include "odbcpull/core/retrieval_file.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tolvar::odbcpull {

struct Diagnostic {
  std::string state;  // five characters
  std::int32_t nativeError = 0;
  std::string message;
};

// A registered data source or driver, as the driver manager lists them.
struct DataSourceEntry {
  std::string name;
  std::string description;   // a data source's driver (its name or its library); empty for a driver
  std::string library = {};  // the driver's library, where the registry names it
};

// What the driver manager knows before any connection: its data sources and drivers.
std::vector<DataSourceEntry> ListDataSources();
std::vector<DataSourceEntry> ListDrivers();
// The same, each with the kind of database its driver reaches.
std::vector<RegisteredName> RegisteredDataSources();
std::vector<RegisteredName> RegisteredDrivers();

// Outcome of a connection attempt: connected; the data source refused the login; no handle
// for the connection or for its statement; the SQLite database file named is not there; any
// other failure.
enum class ConnectOutcome { Connected, NeedsPassword, NoConnectionHandle, NoStatementHandle, NoDatabaseFile, Failed };

class OdbcSession {
 public:
  // Allocates the ODBC environment.
  OdbcSession();
  ~OdbcSession();
  OdbcSession(const OdbcSession&) = delete;
  OdbcSession& operator=(const OdbcSession&) = delete;

  // False when the environment could not be allocated: nothing can connect.
  bool HasEnvironment() const { return env_ != nullptr; }

  // Connects without any dialogue of the driver manager's. On failure the diagnostics tell
  // why; NeedsPassword when the data source refused the login (SQLSTATE 28xxx). A data source
  // or driver of SQLite never makes its database file: NoDatabaseFile, before the driver is
  // asked, when the file the connection string or the data source names is not there, and the
  // driver is told not to make one (NoCreat=1).
  ConnectOutcome Connect(const std::string& connectionString);
  // The database file that was not there (NoDatabaseFile).
  const std::string& MissingDatabase() const { return missingDatabase_; }
  // The connection string as the driver completed it.
  const std::string& CompletedConnectionString() const { return completed_; }

  // The driver's naming rules (identifier quote, catalogs, schemas, case).
  NamingRules ReadNamingRules();
  // The tables in display order: TABLE, VIEW, SYNONYM, ALIAS, SYSTEM TABLE, then the rest.
  bool ListTables(const NamingRules& rules, std::vector<TableRecord>& tables);
  bool ListColumns(const NamingRules& rules, TableRecord& table);

  // The statement handle for the fetch; valid while connected.
  void* Statement() const { return stmt_; }
  // Diagnostics gathered since the last call (and cleared by it).
  std::vector<Diagnostic> TakeDiagnostics();
  // Reads the diagnostic records of a handle (type 1 environment, 2 connection, 3 statement).
  void CollectDiagnostics(short handleType, void* handle);
  void CollectStatementDiagnostics() { CollectDiagnostics(3, stmt_); }

  // Ends the transaction without keeping anything and closes the connection.
  void Close();

 private:
  void MakeReadOnly();

  void* env_ = nullptr;
  void* dbc_ = nullptr;
  void* stmt_ = nullptr;
  bool connected_ = false;
  std::string completed_;
  std::string missingDatabase_;
  std::vector<Diagnostic> diagnostics_;
};

// UTF-8 <-> the driver manager's UTF-16 (SQLWCHAR).
std::u16string ToWide(std::string_view utf8);
std::string FromWide(const char16_t* text, std::size_t units);

}  // namespace tolvar::odbcpull

// The ODBC connection of a retrieval.
#include "odbcpull/core/odbc_session.h"

#include "odbcpull/core/connection_string.h"
#include "odbcpull/core/sqlite_guard.h"
#include "platform/conventions/ascii_case.h"
#include "platform/conventions/codepage.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>
#include <odbcinst.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>

// Buffers are cast between SQLWCHAR and char16_t without conversion, and byte lengths are halved
// to get units. With a four-byte SQLWCHAR both would go wrong, so such a build must stop here.
static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "the driver manager's wide characters are UTF-16");

namespace tolvar::odbcpull {
namespace {

// ODBC takes its text arguments as non-const pointers. The pointer holds only while the string
// lives unchanged, so callers keep the wide text in a named variable across the call.
SQLWCHAR* W(std::u16string& s) { return reinterpret_cast<SQLWCHAR*>(s.data()); }
bool Succeeded(SQLRETURN r) { return r == SQL_SUCCESS || r == SQL_SUCCESS_WITH_INFO; }

constexpr std::size_t kNameBuffer = 512;  // UTF-16 units of a catalogue name

// The indicator counts bytes, not units, and gives the full length even when the driver cut the
// text. An indicator of 1200 means 600 units, of which the 511 that fit are read. Null, empty and
// unknown (negative) lengths give an empty string. The buffer must be kNameBuffer units long.
std::string TextOf(const SQLWCHAR* buffer, SQLLEN indicator) {
  if (indicator == SQL_NULL_DATA || indicator <= 0) return {};
  auto units = static_cast<std::size_t>(indicator) / sizeof(SQLWCHAR);
  units = std::min(units, kNameBuffer - 1);
  return FromWide(reinterpret_cast<const char16_t*>(buffer), units);
}

// Uses an environment of its own, so the lists can be had without a session. If none can be
// allocated the list is empty, just as when nothing is registered.
std::vector<DataSourceEntry> ListEntries(bool drivers) {
  std::vector<DataSourceEntry> entries;
  SQLHENV env = SQL_NULL_HENV;
  if (!Succeeded(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env))) return entries;
  // The version has to be declared before the environment is used for anything else; the driver
  // manager refuses the listing calls otherwise.
  SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
  std::array<SQLWCHAR, 512> name{};
  std::array<SQLWCHAR, 2048> description{};
  SQLUSMALLINT direction = SQL_FETCH_FIRST;
  for (;;) {
    SQLSMALLINT nameLength = 0, descriptionLength = 0;
    const SQLRETURN r =
        drivers ? SQLDriversW(env, direction, name.data(), static_cast<SQLSMALLINT>(name.size()), &nameLength,
                              description.data(), static_cast<SQLSMALLINT>(description.size()), &descriptionLength)
                : SQLDataSourcesW(env, direction, name.data(), static_cast<SQLSMALLINT>(name.size()), &nameLength,
                                  description.data(), static_cast<SQLSMALLINT>(description.size()),
                                  &descriptionLength);
    if (!Succeeded(r)) break;
    // The reported lengths are those of the full texts, even when they were cut to the buffers, so
    // both are capped one unit below the buffer size.
    const auto n = std::min<std::size_t>(static_cast<std::size_t>(std::max<SQLSMALLINT>(nameLength, 0)), name.size() - 1);
    const auto d = std::min<std::size_t>(static_cast<std::size_t>(std::max<SQLSMALLINT>(descriptionLength, 0)),
                                         description.size() - 1);
    DataSourceEntry entry{FromWide(reinterpret_cast<const char16_t*>(name.data()), n),
                          FromWide(reinterpret_cast<const char16_t*>(description.data()), d)};
    // SQLDrivers gives the driver's attributes ("Driver=library", each ended by a NUL) where
    // a data source has its description; the description is the name here.
    if (drivers) {
      std::string_view attributes = entry.description;
      while (!attributes.empty()) {
        const std::string_view attribute = attributes.substr(0, attributes.find('\0'));
        if (conv::StartsWithIgnoreCase(attribute, "Driver=")) entry.library = std::string(attribute.substr(7));
        // The + 1 steps over the NUL. The last attribute may have none, and the min then keeps
        // remove_prefix inside the view.
        attributes.remove_prefix(std::min(attributes.size(), attribute.size() + 1));
      }
      // Cleared after the loop, because `attributes` is a view into this string.
      entry.description.clear();
    }
    entries.push_back(std::move(entry));
    direction = SQL_FETCH_NEXT;
  }
  SQLFreeHandle(SQL_HANDLE_ENV, env);
  // A data source's description names its driver, or the driver's library itself.
  if (!drivers) {
    // The recursion goes one level deep, since the call for drivers skips this block.
    const std::vector<DataSourceEntry> registered = ListEntries(true);
    for (DataSourceEntry& entry : entries) {
      const auto driver = std::find_if(registered.begin(), registered.end(),
                                       [&](const DataSourceEntry& r) { return r.name == entry.description; });
      if (driver != registered.end()) entry.library = driver->library;
      else if (entry.description.find('/') != std::string::npos) entry.library = entry.description;
    }
  }
  return entries;
}

// The database file of a connection whose data source or driver is SQLite's: the first
// Database of the connection string, else the data source's own; nothing for another
// database, an empty name where none is given.
std::optional<std::string> SqliteDatabaseOf(const std::vector<ConnectionAttribute>& attributes) {
  // The attributes may come in any order, so the file name is remembered before it is known
  // whether the connection is SQLite's at all; that is decided after the loop.
  bool sqlite = false;
  std::optional<std::string> database;
  std::string dataSource;
  for (const ConnectionAttribute& a : attributes) {
    const std::string key = conv::AsciiUpper(a.key);
    if (key == "DATABASE" && !database) database = a.value;
    const bool isSource = key == "DSN", isDriver = key == "DRIVER";
    if (!isSource && !isDriver) continue;
    const std::vector<RegisteredName> registered = isSource ? RegisteredDataSources() : RegisteredDrivers();
    const auto found = std::find_if(registered.begin(), registered.end(), [&](const RegisteredName& r) {
      // Data source names are matched without regard to case, driver names exactly.
      return isSource ? conv::EqualsIgnoreCase(r.name, a.value) : r.name == a.value;
    });
    if (found == registered.end() || found->kind != DriverKind::Sqlite) continue;
    sqlite = true;
    if (isSource && dataSource.empty()) dataSource = a.value;
  }
  if (!sqlite) return std::nullopt;
  if (database) return database;
  // A driver was named but neither a file nor a data source to look one up in. The empty name
  // still tells the caller that this is SQLite.
  if (dataSource.empty()) return std::string();
  std::array<char, 4096> value{};
  const int length = SQLGetPrivateProfileString(dataSource.c_str(), "Database", "", value.data(),
                                                static_cast<int>(value.size()), "odbc.ini");
  // The clamp turns a negative length into 0 and keeps a longer one inside the buffer.
  return std::string(value.data(), static_cast<std::size_t>(std::clamp(length, 0, static_cast<int>(value.size()) - 1)));
}

// Sort key for ListTables: the place in this list regardless of case, so "view" gives 1. A type
// not listed gives 5 and comes after the system tables.
int TypeRank(std::string_view type) {
  static constexpr std::array<std::string_view, 5> order = {"TABLE", "VIEW", "SYNONYM", "ALIAS", "SYSTEM TABLE"};
  const std::string upper = conv::AsciiUpper(type);
  for (std::size_t i = 0; i < order.size(); ++i)
    if (upper == order[i]) return static_cast<int>(i);
  return static_cast<int>(order.size());
}

}  // namespace

// Decodes by the lead byte's high bits: 0xC3 0xA9 gives (3 << 6) | 0x29 = U+00E9. A byte that
// starts no sequence, or one whose sequence runs past the end, gives U+FFFD and the reading goes
// on at the next byte.
std::u16string ToWide(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    char32_t cp = 0xFFFD;
    std::size_t len = 1;
    if (b < 0x80) {
      cp = b;
    } else if ((b >> 5) == 6 && i + 1 < utf8.size()) {
      cp = ((b & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
      len = 2;
    } else if ((b >> 4) == 14 && i + 2 < utf8.size()) {
      cp = ((b & 0x0Fu) << 12) | ((static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu) << 6) |
           (static_cast<unsigned char>(utf8[i + 2]) & 0x3Fu);
      len = 3;
    } else if ((b >> 3) == 30 && i + 3 < utf8.size()) {
      cp = ((b & 0x07u) << 18) | ((static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu) << 12) |
           ((static_cast<unsigned char>(utf8[i + 2]) & 0x3Fu) << 6) | (static_cast<unsigned char>(utf8[i + 3]) & 0x3Fu);
      len = 4;
    }
    i += len;
    // Characters beyond 16 bits take a surrogate pair: U+1F600 less 0x10000 is 0xF600, which gives
    // 0xD83D and 0xDE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

// The reverse of ToWide. A surrogate without its partner, such as one whose second half was cut
// off at the end of a buffer, becomes U+FFFD, as UTF-8 has no valid form for it.
std::string FromWide(const char16_t* text, std::size_t units) {
  std::string out;
  out.reserve(units);
  for (std::size_t i = 0; i < units; ++i) {
    char32_t cp = text[i];
    if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < units && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp < 0xE000) {
      cp = 0xFFFD;
    }
    conv::AppendUtf8(out, cp);
  }
  return out;
}

std::vector<DataSourceEntry> ListDataSources() { return ListEntries(false); }
std::vector<DataSourceEntry> ListDrivers() { return ListEntries(true); }

// The kind is judged from the library together with the description, which for a data source names
// its driver.
std::vector<RegisteredName> RegisteredDataSources() {
  std::vector<RegisteredName> out;
  for (const DataSourceEntry& e : ListDataSources()) out.push_back({e.name, DriverKindOf(e.library, e.description)});
  return out;
}

// The name stands in for the description here, because ListEntries leaves a driver's description
// empty.
std::vector<RegisteredName> RegisteredDrivers() {
  std::vector<RegisteredName> out;
  for (const DataSourceEntry& e : ListDrivers()) out.push_back({e.name, DriverKindOf(e.library, e.name)});
  return out;
}

OdbcSession::OdbcSession() {
  GuardSqliteConnections();
  SQLHENV env = SQL_NULL_HENV;
  // Without an environment there is no handle to read records from, so nothing is collected;
  // Connect then answers NoConnectionHandle.
  if (!Succeeded(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env))) return;
  env_ = env;
  if (!Succeeded(SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0)))
    CollectDiagnostics(SQL_HANDLE_ENV, env_);
}

// The order matters: an environment cannot be freed while a connection allocated from it still
// exists.
OdbcSession::~OdbcSession() {
  Close();
  if (env_ != nullptr) SQLFreeHandle(SQL_HANDLE_ENV, env_);
}

// Appends the handle's records to diagnostics_, counting from 1 until the driver manager has no
// more. It must run before the next ODBC call on the same handle, because that call discards the
// records, and before the handle is freed.
void OdbcSession::CollectDiagnostics(short handleType, void* handle) {
  if (handle == nullptr) return;
  for (SQLSMALLINT record = 1;; ++record) {
    std::array<SQLWCHAR, 6> state{};
    std::array<SQLWCHAR, 1024> message{};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    const SQLRETURN r = SQLGetDiagRecW(handleType, handle, record, state.data(), &native, message.data(),
                                       static_cast<SQLSMALLINT>(message.size()), &length);
    if (!Succeeded(r)) break;
    // As with names, the length is that of the full message, so a message longer than the buffer
    // is read up to its cut.
    const auto units = std::min<std::size_t>(static_cast<std::size_t>(std::max<SQLSMALLINT>(length, 0)), message.size() - 1);
    diagnostics_.push_back(Diagnostic{FromWide(reinterpret_cast<const char16_t*>(state.data()), 5), native,
                                      FromWide(reinterpret_cast<const char16_t*>(message.data()), units)});
  }
}

// Swapping empties the session's list, so each record is handed out once.
std::vector<Diagnostic> OdbcSession::TakeDiagnostics() {
  std::vector<Diagnostic> out;
  out.swap(diagnostics_);
  return out;
}

// Replaces any earlier connection. The steps are: allocate, read the string, check a SQLite file,
// connect, set read-only, allocate the statement, then run the database's own guards. On each
// failure the connection handle is freed and dbc_ is null again, so a later Connect or Close finds
// nothing left over.
ConnectOutcome OdbcSession::Connect(const std::string& connectionString) {
  Close();
  if (env_ == nullptr) return ConnectOutcome::NoConnectionHandle;
  SQLHDBC dbc = SQL_NULL_HDBC;
  if (!Succeeded(SQLAllocHandle(SQL_HANDLE_DBC, env_, &dbc))) {
    CollectDiagnostics(SQL_HANDLE_ENV, env_);
    return ConnectOutcome::NoConnectionHandle;
  }
  dbc_ = dbc;
  // Read-only before connecting, for drivers that only take it then.
  SQLSetConnectAttrW(dbc, SQL_ATTR_ACCESS_MODE, reinterpret_cast<SQLPOINTER>(SQL_MODE_READ_ONLY), 0);
  // The driver gets the attributes as the grammar reads them, written back by the one joiner.
  ParsedConnection parsed = ParseConnectionString(connectionString);
  // No driver has been called yet, so the reason is added as a record of the program's own, with
  // the general error state. It reaches the user the same way as a driver's record.
  if (!parsed.problem.empty()) {
    diagnostics_.push_back(Diagnostic{"HY000", 0, "The connection string cannot be read: " + parsed.problem + "."});
    SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
    dbc_ = nullptr;
    return ConnectOutcome::Failed;
  }
  // The SQLite ODBC driver makes a database file that is not there (and the access mode
  // does not stop it): such a file is refused here, and the driver is told to make none.
  if (const std::optional<std::string> database = SqliteDatabaseOf(parsed.attributes)) {
    std::error_code ec;
    // An empty name passes, as there is no file to look for. The error_code form makes a path that
    // cannot be examined count as no file instead of throwing.
    if (!database->empty() && !std::filesystem::is_regular_file(*database, ec)) {
      missingDatabase_ = *database;
      SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
      dbc_ = nullptr;
      return ConnectOutcome::NoDatabaseFile;
    }
    // A NoCreat already in the string is removed whatever its case, so that the value 1 added
    // below is the only one the driver sees.
    std::erase_if(parsed.attributes, [](const ConnectionAttribute& a) { return conv::EqualsIgnoreCase(a.key, "NoCreat"); });
    parsed.attributes.push_back({"NoCreat", "1"});
  }
  std::u16string in = ToWide(JoinConnectionString(parsed.attributes));
  std::array<SQLWCHAR, 4096> out{};
  SQLSMALLINT outLength = 0;
  // With SQL_DRIVER_NOPROMPT the driver opens no dialog. A missing password therefore comes back
  // as a failed call, which the code below tells apart from other failures.
  const SQLRETURN r = SQLDriverConnectW(dbc, nullptr, W(in), static_cast<SQLSMALLINT>(in.size()), out.data(),
                                        static_cast<SQLSMALLINT>(out.size()), &outLength, SQL_DRIVER_NOPROMPT);
  if (!Succeeded(r)) {
    // Records from earlier steps may still be waiting in the list. Only those added by this
    // attempt may decide whether a password is needed.
    const std::size_t before = diagnostics_.size();
    CollectDiagnostics(SQL_HANDLE_DBC, dbc_);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
    dbc_ = nullptr;
    // Drivers say a refused login with the state 28000, or (psqlODBC) 08001 and the server's words.
    for (std::size_t i = before; i < diagnostics_.size(); ++i)
      if (diagnostics_[i].state.rfind("28", 0) == 0 ||
          conv::AsciiLower(diagnostics_[i].message).find("password") != std::string::npos)
        return ConnectOutcome::NeedsPassword;
    return ConnectOutcome::Failed;
  }
  if (r == SQL_SUCCESS_WITH_INFO) CollectDiagnostics(SQL_HANDLE_DBC, dbc_);
  // Set before the statement is allocated, so that if this fails Close also rolls back and
  // disconnects, which it leaves out for a handle that never connected.
  connected_ = true;
  const auto units = std::min<std::size_t>(static_cast<std::size_t>(std::max<SQLSMALLINT>(outLength, 0)), out.size() - 1);
  completed_ = FromWide(reinterpret_cast<const char16_t*>(out.data()), units);
  // A driver that returns no completed string leaves the caller's own text in its place.
  if (completed_.empty()) completed_ = connectionString;
  // Set again now that the connection is open, for drivers that take the access mode only then.
  MakeReadOnly();
  SQLHSTMT stmt = SQL_NULL_HSTMT;
  if (!Succeeded(SQLAllocHandle(SQL_HANDLE_STMT, dbc_, &stmt))) {
    CollectDiagnostics(SQL_HANDLE_DBC, dbc_);
    Close();
    return ConnectOutcome::NoStatementHandle;
  }
  stmt_ = stmt;
  // The database's own read-only switch, where we know one: a statement that gets past the
  // query check still cannot change anything.
  std::array<SQLWCHAR, 128> dbms{};
  SQLSMALLINT dbmsLength = 0;
  // SQLGetInfoW counts bytes where SQLDriverConnectW counts units. Hence sizeof for the buffer,
  // 256 bytes here, and the halving of the returned length.
  if (Succeeded(SQLGetInfoW(dbc_, SQL_DBMS_NAME, dbms.data(), static_cast<SQLSMALLINT>(sizeof(dbms)), &dbmsLength))) {
    const std::string name = conv::AsciiUpper(
        FromWide(reinterpret_cast<const char16_t*>(dbms.data()),
                 std::min<std::size_t>(static_cast<std::size_t>(std::max<SQLSMALLINT>(dbmsLength, 0)) / 2, dbms.size() - 1)));
    // For PostgreSQL both read-only statements are needed. The session setting governs later
    // transactions only, while with autocommit off one is already open by then, and SET
    // TRANSACTION covers that one.
    std::vector<std::string> guards;
    // Backslashes in '...' stay plain characters, as the statement check reads them.
    if (name.find("POSTGRES") != std::string::npos)
      guards = {"SET standard_conforming_strings = on", "SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY",
                "SET TRANSACTION READ ONLY"};
    // Views and triggers of the database file call no function that may reach outside it.
    if (name.find("SQLITE") != std::string::npos) guards = {"PRAGMA query_only = 1", "PRAGMA trusted_schema = 0"};
    for (const std::string& guard : guards) {
      std::u16string g = ToWide(guard);
      SQLExecDirectW(stmt_, W(g), static_cast<SQLINTEGER>(g.size()));
      // Closes any result the guard left open, so the same handle can run the next statement.
      SQLFreeStmt(stmt_, SQL_CLOSE);
    }
  }
  return ConnectOutcome::Connected;
}

// With autocommit off the statements run inside a transaction, which Close rolls back.
void OdbcSession::MakeReadOnly() {
  SQLSetConnectAttrW(dbc_, SQL_ATTR_ACCESS_MODE, reinterpret_cast<SQLPOINTER>(SQL_MODE_READ_ONLY), 0);
  SQLSetConnectAttrW(dbc_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
}

// Works from the inside out: statement, transaction, connection, handle. The rollback comes before
// SQLDisconnect because a connection with an open transaction refuses to disconnect. Each member
// is reset once freed, so calling this twice does no harm.
void OdbcSession::Close() {
  if (stmt_ != nullptr) {
    SQLFreeStmt(stmt_, SQL_CLOSE);
    SQLFreeHandle(SQL_HANDLE_STMT, stmt_);
    stmt_ = nullptr;
  }
  if (dbc_ != nullptr) {
    if (connected_) {
      SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_ROLLBACK);
      SQLDisconnect(dbc_);
    }
    SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
    dbc_ = nullptr;
  }
  connected_ = false;
}

// Each rule keeps its default unless the driver answers the question about it, so a driver that
// knows few of them still gives a usable result. Without a connection the defaults are returned as
// they are.
NamingRules OdbcSession::ReadNamingRules() {
  NamingRules rules;
  if (dbc_ == nullptr) return rules;
  std::array<SQLWCHAR, 16> quote{};
  SQLSMALLINT length = 0;
  if (Succeeded(SQLGetInfoW(dbc_, SQL_IDENTIFIER_QUOTE_CHAR, quote.data(), static_cast<SQLSMALLINT>(sizeof(quote)), &length)))
    rules.quote = FromWide(reinterpret_cast<const char16_t*>(quote.data()),
                           std::min<std::size_t>(static_cast<std::size_t>(std::max<SQLSMALLINT>(length, 0)) / 2, 1));
  std::array<SQLWCHAR, 4> yes{};
  if (Succeeded(SQLGetInfoW(dbc_, SQL_CATALOG_NAME, yes.data(), static_cast<SQLSMALLINT>(sizeof(yes)), &length)) &&
      yes[0] == u'Y') {
    // A catalogue name may exist and still not be allowed in a query. What counts is its use in
    // DML statements, to which SELECT belongs; the same test is made for schemas below.
    SQLUINTEGER usage = 0;
    if (Succeeded(SQLGetInfoW(dbc_, SQL_CATALOG_USAGE, &usage, sizeof(usage), nullptr)))
      rules.catalogsUsable = (usage & SQL_CU_DML_STATEMENTS) != 0;
  }
  SQLUINTEGER schemaUsage = 0;
  if (Succeeded(SQLGetInfoW(dbc_, SQL_SCHEMA_USAGE, &schemaUsage, sizeof(schemaUsage), nullptr)))
    rules.schemasUsable = (schemaUsage & SQL_SU_DML_STATEMENTS) != 0;
  SQLUSMALLINT folding = 0;
  if (Succeeded(SQLGetInfoW(dbc_, SQL_IDENTIFIER_CASE, &folding, sizeof(folding), nullptr))) {
    switch (folding) {
      case SQL_IC_UPPER: rules.identifierCase = IdentifierCase::Upper; break;
      case SQL_IC_LOWER: rules.identifierCase = IdentifierCase::Lower; break;
      case SQL_IC_SENSITIVE: rules.identifierCase = IdentifierCase::Sensitive; break;
      default: rules.identifierCase = IdentifierCase::Mixed; break;
    }
  }
  return rules;
}

// Borrows the session's one statement handle, so no other result may be open on it. False means
// the listing could not start, and `tables` is then empty.
bool OdbcSession::ListTables(const NamingRules& rules, std::vector<TableRecord>& tables) {
  tables.clear();
  if (stmt_ == nullptr) return false;
  // Null for every argument sets no filter, so the driver lists what it has of any catalogue,
  // schema and type.
  const SQLRETURN r = SQLTablesW(stmt_, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0);
  if (r == SQL_SUCCESS_WITH_INFO) CollectStatementDiagnostics();
  if (!Succeeded(r)) {
    CollectStatementDiagnostics();
    return false;
  }
  // Result columns 1 to 4 are catalogue, schema, name and type. SQLFetch writes into these local
  // buffers by address, so they must be unbound before the method returns.
  std::array<std::array<SQLWCHAR, kNameBuffer>, 4> buffers{};
  std::array<SQLLEN, 4> indicators{};
  for (SQLUSMALLINT c = 1; c <= 4; ++c)
    SQLBindCol(stmt_, c, SQL_C_WCHAR, buffers[c - 1].data(), sizeof(buffers[c - 1]), &indicators[c - 1]);
  // Warnings are collected for the first row that has them, so that a driver warning on each row
  // does not fill the list.
  bool warned = false;
  for (;;) {
    const SQLRETURN f = SQLFetch(stmt_);
    if (f == SQL_NO_DATA) break;
    if (f == SQL_SUCCESS_WITH_INFO && !warned) {
      CollectStatementDiagnostics();
      warned = true;
    }
    // A failure midway ends the loop but keeps the tables read so far. The method still returns
    // true, and the collected records tell of the failure.
    if (!Succeeded(f)) {
      CollectStatementDiagnostics();
      break;
    }
    TableRecord table;
    const std::string catalog = TextOf(buffers[0].data(), indicators[0]);
    const std::string schema = TextOf(buffers[1].data(), indicators[1]);
    // A catalogue or schema shorter than two bytes is left out, like one the rules call unusable.
    // The empty field makes ListColumns ask without it.
    if (rules.catalogsUsable && catalog.size() >= 2) table.catalog = catalog;
    if (rules.schemasUsable && schema.size() >= 2) table.schema = schema;
    table.name = TextOf(buffers[2].data(), indicators[2]);
    table.type = TextOf(buffers[3].data(), indicators[3]);
    tables.push_back(std::move(table));
  }
  SQLFreeStmt(stmt_, SQL_UNBIND);
  SQLFreeStmt(stmt_, SQL_CLOSE);
  // The stable sort keeps the driver's order among tables of the same type.
  std::stable_sort(tables.begin(), tables.end(),
                   [](const TableRecord& a, const TableRecord& b) { return TypeRank(a.type) < TypeRank(b.type); });
  return true;
}

bool OdbcSession::ListColumns(const NamingRules& rules, TableRecord& table) {
  table.columns.clear();
  // Set before the driver is asked, so it is true for a table whose listing failed as well; an
  // empty column list alone does not tell the two apart.
  table.columnsListed = true;
  if (stmt_ == nullptr) return false;
  std::u16string catalog = ToWide(table.catalog), schema = ToWide(table.schema), name = ToWide(table.name);
  const bool useCatalog = rules.catalogsUsable && !table.catalog.empty();
  const bool useSchema = rules.schemasUsable && !table.schema.empty();
  // A null catalogue or schema means no restriction, whereas an empty string would ask for tables
  // that have none. The three wide strings are locals so that they outlive this call.
  const SQLRETURN r = SQLColumnsW(stmt_, useCatalog ? W(catalog) : nullptr,
                                  useCatalog ? static_cast<SQLSMALLINT>(catalog.size()) : 0,
                                  useSchema ? W(schema) : nullptr, useSchema ? static_cast<SQLSMALLINT>(schema.size()) : 0,
                                  W(name), static_cast<SQLSMALLINT>(name.size()), nullptr, 0);
  if (r == SQL_SUCCESS_WITH_INFO) CollectStatementDiagnostics();
  if (!Succeeded(r)) {
    CollectStatementDiagnostics();
    return false;
  }
  std::array<SQLWCHAR, kNameBuffer> columnName{}, typeName{};
  SQLLEN nameIndicator = 0, typeIndicator = 0, typeNameIndicator = 0;
  SQLSMALLINT dataType = 0;
  // Of the catalogue result only column 4 (name), 5 (SQL type code) and 6 (the database's own type
  // name) are bound. The last two together decide the type tag.
  SQLBindCol(stmt_, 4, SQL_C_WCHAR, columnName.data(), sizeof(columnName), &nameIndicator);
  SQLBindCol(stmt_, 5, SQL_C_SSHORT, &dataType, 0, &typeIndicator);
  SQLBindCol(stmt_, 6, SQL_C_WCHAR, typeName.data(), sizeof(typeName), &typeNameIndicator);
  bool warned = false;
  for (;;) {
    const SQLRETURN f = SQLFetch(stmt_);
    if (f == SQL_NO_DATA) break;
    if (f == SQL_SUCCESS_WITH_INFO && !warned) {
      CollectStatementDiagnostics();
      warned = true;
    }
    // As in ListTables, columns read before a failing fetch are kept and the result is still true.
    if (!Succeeded(f)) {
      CollectStatementDiagnostics();
      break;
    }
    ColumnEntry column;
    column.name = TextOf(columnName.data(), nameIndicator);
    column.sqlType = dataType;
    column.typeTag = TypeTagOf(dataType, TextOf(typeName.data(), typeNameIndicator));
    table.columns.push_back(std::move(column));
  }
  // Unbinding releases the addresses of the local buffers and closing ends the result, which
  // leaves the shared handle ready for the next listing or query.
  SQLFreeStmt(stmt_, SQL_UNBIND);
  SQLFreeStmt(stmt_, SQL_CLOSE);
  return true;
}

}  // namespace tolvar::odbcpull

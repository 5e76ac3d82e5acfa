// Reading, checking and writing retrieval files.
#include "odbcpull/core/retrieval_file.h"

#include "converter/core/text_format.h"
#include "odbcpull/core/retrieval_ui.h"
#include "odbcpull/core/sql_text.h"
#include "platform/conventions/ascii_case.h"
#include "platform/conventions/atomic_file.h"
#include "platform/conventions/codepage.h"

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

// Reads, checks and writes the text file that stores a retrieval, and holds the connection string
// rules that go with it. Reading only splits the file into connection and statement; the caller
// must pass the connection to ConnectionProblem before using it. That check and SavedConnection
// share AttributeProblem and its table of allowed keys, so an attribute kept by a save also passes
// the per-attribute test of a rerun. ConnectionProblem adds what needs context: repeats,
// registration and the database named. The functions that look for a problem return its text,
// empty when there is none.
constexpr std::uintmax_t kMaxRetrievalFileBytes = 16 * 1024 * 1024;

// Finds the words anywhere in the key and in any case: AccessToken becomes ACCESSTOKEN and counts
// because it holds TOKEN. SavedConnection and WithPassword both use it, so a word added here
// changes what is saved and also what a newly typed password displaces.
bool IsSecretKey(std::string_view key) {
  const std::string upper = conv::AsciiUpper(key);
  for (std::string_view word : {"PWD", "PASSWORD", "SECRET", "TOKEN"})
    if (upper.find(word) != std::string::npos) return true;
  return false;
}

// What a retrieval file's attribute may hold.
enum class ValueKind {
  DataSource,  // a registered data source (checked against the registry)
  Driver,      // a registered driver's name, not a path
  Text,        // a user, database, server: any printable text
  Number,      // digits, a sign allowed
  Setting,     // a flag or word: letters, digits, '.', '_', '-'
  Off,         // a switch that logs to files: empty or 0
  Empty,       // a driver option that loads a library, runs statements or writes files, or
               // changes how the database file is written
};

// A key without a row is refused by ConnectionProblem and dropped by SavedConnection, so a further
// driver attribute needs a row to survive a save and a rerun.
struct AllowedAttribute {
  std::string_view key;  // in capitals
  ValueKind kind;
};

// The attributes the program writes: the data source and user it connects with, and what the
// drivers add when they complete the connection string (SQLite ODBC, psqlODBC).
constexpr AllowedAttribute kAllowedAttributes[] = {
    {"DSN", ValueKind::DataSource}, {"DRIVER", ValueKind::Driver}, {"UID", ValueKind::Text},
    {"USER", ValueKind::Text}, {"USERNAME", ValueKind::Text}, {"DATABASE", ValueKind::Text},
    {"SERVER", ValueKind::Text}, {"SERVERNAME", ValueKind::Text}, {"HOST", ValueKind::Text},
    {"PORT", ValueKind::Number},
    // SQLite ODBC
    {"STEPAPI", ValueKind::Setting}, {"TIMEOUT", ValueKind::Number}, {"SYNCPRAGMA", ValueKind::Empty},
    {"NOTXN", ValueKind::Setting}, {"SHORTNAMES", ValueKind::Setting}, {"LONGNAMES", ValueKind::Setting},
    {"NOCREAT", ValueKind::Setting}, {"NOWCHAR", ValueKind::Setting}, {"FKSUPPORT", ValueKind::Setting},
    {"JOURNALMODE", ValueKind::Empty}, {"BIGINT", ValueKind::Setting}, {"JDCONV", ValueKind::Setting},
    {"OEMCP", ValueKind::Setting}, {"TRACEFILE", ValueKind::Empty}, {"LOADEXT", ValueKind::Empty},
    // psqlODBC
    {"SSLMODE", ValueKind::Setting}, {"READONLY", ValueKind::Setting}, {"PROTOCOL", ValueKind::Setting},
    {"FAKEOIDINDEX", ValueKind::Setting}, {"SHOWOIDCOLUMN", ValueKind::Setting},
    {"ROWVERSIONING", ValueKind::Setting}, {"SHOWSYSTEMTABLES", ValueKind::Setting}, {"FETCH", ValueKind::Number},
    {"UNKNOWNSIZES", ValueKind::Setting}, {"MAXVARCHARSIZE", ValueKind::Number},
    {"MAXLONGVARCHARSIZE", ValueKind::Number}, {"DEBUG", ValueKind::Off}, {"COMMLOG", ValueKind::Off},
    {"USEDECLAREFETCH", ValueKind::Setting}, {"TEXTASLONGVARCHAR", ValueKind::Setting},
    {"UNKNOWNSASLONGVARCHAR", ValueKind::Setting}, {"BOOLSASCHAR", ValueKind::Setting},
    {"PARSE", ValueKind::Setting}, {"EXTRASYSTABLEPREFIXES", ValueKind::Setting},
    {"LFCONVERSION", ValueKind::Setting}, {"UPDATABLECURSORS", ValueKind::Setting},
    {"TRUEISMINUS1", ValueKind::Setting}, {"BI", ValueKind::Setting}, {"BYTEAASLONGVARBINARY", ValueKind::Setting},
    {"USESERVERSIDEPREPARE", ValueKind::Setting}, {"LOWERCASEIDENTIFIER", ValueKind::Setting},
    {"D6", ValueKind::Number}, {"OPTIONALERRORS", ValueKind::Setting}, {"FETCHREFCURSORS", ValueKind::Setting},
    {"CONNSETTINGS", ValueKind::Empty}, {"PQOPT", ValueKind::Empty},
};

// Compares exactly, so the caller must pass the key in capitals, as the table holds it. The result
// points into the constant table and stays valid; null means the key is not allowed.
const AllowedAttribute* FindAllowed(std::string_view upperKey) {
  for (const AllowedAttribute& a : kAllowedAttributes)
    if (a.key == upperKey) return &a;
  return nullptr;
}

// Takes off one leading minus, then allows at most ten digits: -2000 leaves 2000 and passes,
// 12345678901 has eleven digits and fails. An empty value passes, since all_of holds for an empty
// range.
bool IsNumber(std::string_view value) {
  if (!value.empty() && value.front() == '-') value.remove_prefix(1);
  return value.size() <= 10 && std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// An empty value passes here too. The ranges are spelled out, so the test does not depend on the
// locale and a byte above 127 is refused.
bool IsSetting(std::string_view value) {
  return value.size() <= 64 && std::all_of(value.begin(), value.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '.' || c == '_' ||
                  c == '-';
         });
}

// A TAB is a character of a text like a blank.
bool IsControlByte(char c) { return (static_cast<unsigned char>(c) < 32 && c != '\t') || c == 127; }

bool HasControlCharacter(std::string_view value) { return std::any_of(value.begin(), value.end(), IsControlByte); }

// Why an attribute may not stand in a retrieval file, leaving aside whether the data source
// or driver it names is registered; empty when it may.
std::string AttributeProblem(const ConnectionAttribute& a) {
  // The key is looked up in capitals but quoted in messages as the string spells it.
  const AllowedAttribute* allowed = FindAllowed(conv::AsciiUpper(a.key));
  if (allowed == nullptr) return "it sets " + a.key + ", which a retrieval file does not hold";
  // This test and the next stand before the switch because the DataSource and Text kinds have no
  // test of their own there.
  if (a.value.find(';') != std::string::npos) return "the value of " + a.key + " holds a \";\"";
  if (HasControlCharacter(a.value)) return "the value of " + a.key + " holds a control character";
  switch (allowed->kind) {
    case ValueKind::DataSource:
    case ValueKind::Text: return {};
    case ValueKind::Driver:
      // Either slash makes it a path: "/usr/lib/libsqlite3odbc.so" is refused here, while a bare
      // name goes on to the registry lookup in ConnectionProblem.
      if (a.value.find_first_of("/\\") != std::string::npos) return "the driver " + a.value + " is named by a path";
      return {};
    case ValueKind::Number:
      if (!IsNumber(a.value)) return a.key + " is not a number";
      return {};
    case ValueKind::Setting:
      if (!IsSetting(a.value)) return a.key + " is not a setting the driver gives back";
      return {};
    case ValueKind::Off:
      // The text is compared, not its numeric value, so "00" is refused.
      if (!a.value.empty() && a.value != "0") return "it sets the driver option " + a.key;
      return {};
    case ValueKind::Empty:
      if (!a.value.empty()) return "it sets the driver option " + a.key;
      return {};
  }
  return {};
}

// Why the Database attribute may not name what it names for a driver of this kind.
std::string DatabaseProblem(const ConnectionAttribute& a, DriverKind kind) {
  if (a.value.empty()) return {};
  if (kind == DriverKind::Sqlite) {
    // SQLite opens a "file:" name as a URI, whose mode=rwc makes the file.
    if (conv::StartsWithIgnoreCase(a.value, "file:")) return "the value of " + a.key + " is a URI";
    // With the error_code form a missing or unreachable path gives false instead of an exception,
    // and so ends in the message below.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(a.value, ec))
      return "the value of " + a.key + ", " + a.value + ", is not an existing database file";
    return {};
  }
  // Reached for Other as well as Postgres, so a driver of unknown kind gets the same rules.
  if (a.value.find('=') != std::string::npos) return "the value of " + a.key + " holds a \"=\"";
  if (conv::StartsWithIgnoreCase(a.value, "postgresql://") || conv::StartsWithIgnoreCase(a.value, "postgres://"))
    return "the value of " + a.key + " is a URI";
  return {};
}

// ConnectionProblem looks up data sources with anyCase set and drivers without it: DSN=SALES finds
// "sales", but a driver must match letter for letter. The result points into the caller's vector
// and is valid only while that vector is unchanged.
const RegisteredName* FindRegistered(const std::vector<RegisteredName>& names, std::string_view name, bool anyCase) {
  for (const RegisteredName& n : names)
    if (anyCase ? conv::EqualsIgnoreCase(n.name, name) : n.name == name) return &n;
  return nullptr;
}

}  // namespace

// The library's file name decides before the registered name, which anyone may choose freely:
// "/usr/lib/psqlodbcw.so" is Postgres even when registered as "My SQLite". Only the last path
// component counts, so a folder called sqlite has no effect.
DriverKind DriverKindOf(std::string_view library, std::string_view driverName) {
  const std::string file = conv::AsciiLower(std::filesystem::path(library).filename().string());
  if (file.find("sqlite") != std::string::npos) return DriverKind::Sqlite;
  if (file.find("psqlodbc") != std::string::npos) return DriverKind::Postgres;
  const std::string name = conv::AsciiLower(driverName);
  if (name.find("sqlite") != std::string::npos) return DriverKind::Sqlite;
  if (name.find("postgres") != std::string::npos) return DriverKind::Postgres;
  return DriverKind::Other;
}

std::optional<std::string> SavedConnection(std::string_view completed) {
  const ParsedConnection parsed = ParseConnectionString(completed);
  if (!parsed.problem.empty()) return std::nullopt;
  std::vector<ConnectionAttribute> kept;
  for (const ConnectionAttribute& a : parsed.attributes) {
    // Looks only among the attributes already kept, so when the first of two equal keys was
    // dropped for its value, an acceptable second one is still saved.
    const bool again = std::any_of(kept.begin(), kept.end(),
                                   [&](const ConnectionAttribute& k) { return conv::EqualsIgnoreCase(k.key, a.key); });
    if (!again && !IsSecretKey(a.key) && AttributeProblem(a).empty()) kept.push_back(a);
  }
  return JoinConnectionString(kept);
}

std::optional<std::string> WithPassword(std::string_view connection, std::string_view password) {
  ParsedConnection parsed = ParseConnectionString(connection);
  if (!parsed.problem.empty()) return std::nullopt;
  // Every secret key goes before the new PWD is added, so a retry after a wrong password does not
  // leave two passwords in the string.
  std::erase_if(parsed.attributes, [](const ConnectionAttribute& a) { return IsSecretKey(a.key); });
  parsed.attributes.push_back({"PWD", std::string(password)});
  return JoinConnectionString(parsed.attributes);
}

// The first DSN wins wherever it stands, even after a DRIVER. Empty when neither is there, which
// WriteRetrievalFile uses as its test for a connection that cannot be made again.
std::string DataSourceLabel(std::string_view connection) {
  std::string driver;
  for (const ConnectionAttribute& a : ParseConnectionString(connection).attributes) {
    const std::string key = conv::AsciiUpper(a.key);
    if (key == "DSN") return a.value;
    if (key == "DRIVER") driver = a.value;
  }
  return driver;
}

std::string ConnectionProblem(std::string_view connection, const std::vector<RegisteredName>& dataSources,
                              const std::vector<RegisteredName>& drivers) {
  // Tested on the raw string, before parsing, so it covers keys and separators as well as values.
  if (connection.find_first_of("\r\n") != std::string_view::npos) return "the connection string holds a line break";
  const ParsedConnection parsed = ParseConnectionString(connection);
  if (!parsed.problem.empty()) return parsed.problem;
  std::vector<std::string> seen;
  std::vector<DriverKind> kinds;  // of the data source and driver named
  for (const ConnectionAttribute& a : parsed.attributes) {
    const std::string key = conv::AsciiUpper(a.key);
    if (std::string problem = AttributeProblem(a); !problem.empty()) return problem;
    // Keys are compared in capitals, so "Uid" after "UID" is a repeat. Refusing repeats leaves no
    // doubt about which value a driver would take.
    if (std::find(seen.begin(), seen.end(), key) != seen.end()) return "it sets " + a.key + " twice";
    seen.push_back(key);
    if (key == "DSN") {
      const RegisteredName* source = FindRegistered(dataSources, a.value, true);
      if (source == nullptr) return "the data source " + a.value + " is not registered";
      kinds.push_back(source->kind);
    } else if (key == "DRIVER") {
      // AttributeProblem has already refused a path, so what is looked up here is a plain name.
      const RegisteredName* driver = FindRegistered(drivers, a.value, false);
      if (driver == nullptr) return "the driver " + a.value + " is not a registered driver";
      kinds.push_back(driver->kind);
    }
  }
  if (kinds.empty()) return "it names no registered data source or driver";
  // A second pass, because Database may stand before the DSN or DRIVER that tells which rules
  // apply: in "DATABASE=a.db;DSN=sales" the kind is known only after the whole string has been
  // read.
  for (const ConnectionAttribute& a : parsed.attributes) {
    if (!conv::EqualsIgnoreCase(a.key, "DATABASE")) continue;
    // With both a DSN and a DRIVER present, the database must satisfy the rules of each kind.
    for (DriverKind kind : kinds)
      if (std::string problem = DatabaseProblem(a, kind); !problem.empty()) return problem;
  }
  return {};
}

std::optional<RetrievalFile> ReadRetrievalFile(const std::filesystem::path& path, std::string& error) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  // The regular file test keeps folders, pipes and devices from being read. The error_code forms
  // turn a missing file into a message rather than an exception.
  if (ec || !std::filesystem::is_regular_file(path, ec)) {
    error = converter::Sprintf("Error: In Read ODBC Retrieval File - could not open file %s", PathInMessage(path).c_str());
    return std::nullopt;
  }
  // Checked before the buffer is allocated, so a huge file costs no memory. A file of exactly
  // 16777216 bytes is still accepted.
  if (size > kMaxRetrievalFileBytes) {
    error = converter::Sprintf("Error: The ODBC retrieval file %s is too large to be one.", PathInMessage(path).c_str());
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = converter::Sprintf("Error: In Read ODBC Retrieval File - could not open file %s", PathInMessage(path).c_str());
    return std::nullopt;
  }
  std::string bytes(static_cast<std::size_t>(size), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // The file may have become shorter since its size was taken; cutting the buffer to the bytes
  // read keeps the zero fill out of the text.
  bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
  if (in.bad()) {
    error = converter::Sprintf("Read error in ODBC retrieval file %s!", PathInMessage(path).c_str());
    return std::nullopt;
  }
  // A file of other bytes than text lines (a worksheet, a picture) is none: nothing of it is
  // read as a connection or said in a message.
  if (std::any_of(bytes.begin(), bytes.end(), [](char c) { return IsControlByte(c) && c != '\r' && c != '\n'; })) {
    error = converter::Sprintf("Error: The file %s is not an ODBC retrieval file.", PathInMessage(path).c_str());
    return std::nullopt;
  }
  const std::string text = conv::TextFileToUtf8(bytes);
  std::vector<std::string_view> lines;
  for (std::size_t start = 0; start < text.size();) {
    // A last line without a line end makes find return npos, which min turns into the text's size.
    // A final line end adds no empty line, since start then equals the size.
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line(text.data() + start, end - start);
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // The views point into text, which must stay unchanged until the lines have been copied into
    // file.
    lines.push_back(line);
    start = end + 1;
  }
  RetrievalFile file;
  if (lines.size() >= 2) file.connection = lines[1];
  for (std::size_t i = 2; i < lines.size(); ++i) {
    // The blank keeps words on neighbouring lines apart, and the test for one already there keeps
    // empty lines from adding more: "SELECT a", "" and "FROM t" become "SELECT a FROM t".
    if (!file.statement.empty() && file.statement.back() != ' ') file.statement += ' ';
    file.statement += lines[i];
  }
  TrimStatementEnd(file.statement);
  // Comes after the trimming, so a statement that trims away to nothing is refused as well.
  if (file.connection.empty() || file.statement.empty()) {
    error = converter::Sprintf("Error: The ODBC retrieval file %s holds no connection or no statement.",
                               PathInMessage(path).c_str());
    return std::nullopt;
  }
  return file;
}

bool WriteRetrievalFile(const std::filesystem::path& path, std::string_view connection, std::string_view statement,
                        std::string& error) {
  // The filtered string is what gets written, so passwords are gone before any text for the file
  // is built.
  const std::optional<std::string> clean = SavedConnection(connection);
  if (!clean) {
    // SavedConnection does not say why it failed, so the string is parsed again to get the reason.
    error = "Error: The connection string cannot be read and cannot be saved: " +
            ParseConnectionString(connection).problem + ".";
    return false;
  }
  // A file DSN is not kept: what its file holds is outside the checks a rerun makes.
  if (DataSourceLabel(*clean).empty()) {
    error = converter::Sprintf("Error: In Write ODBC Retrieval File - the connection has nothing that can be kept: it "
                               "names no data source (DSN) or driver (DRIVER), so file %s is not written",
                               PathInMessage(path).c_str());
    return false;
  }
  // The format gives the connection exactly one line; a break in it would push its remainder into
  // the statement when read back.
  if (clean->find_first_of("\r\n") != std::string::npos) {
    error = "Error: The connection string holds a line break and cannot be saved.";
    return false;
  }
  // Line breaks inside the statement are written as they are; ReadRetrievalFile joins those lines
  // with blanks.
  std::string ran(statement);
  TrimStatementEnd(ran);
  const std::string text = "ODBC Data\n" + *clean + "\n" + ran + "\n";
  // The connection is its owner's business: a new file is for his eyes only.
  error = WriteFileSaying(path, text, "Error: In Write ODBC Retrieval File", S_IRUSR | S_IWUSR);
  // WriteFileSaying gives back its message, so an empty one means the file was written.
  return error.empty();
}

}  // namespace tolvar::odbcpull

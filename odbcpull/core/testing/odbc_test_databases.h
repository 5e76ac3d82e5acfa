#pragma once
// Real databases for the tests, registered with the driver manager in files of the test's
// own (ODBCSYSINI, ODBCINI): an SQLite file through the SQLite ODBC driver, always, and a
// PostgreSQL server started in a temporary folder on a private port and socket, with a
// password, stopped at the end. The tables are made with the databases' own shells
// (sqlite3, psql), which also give the values the fetched worksheets are compared with.
// Also: the library that hostile inputs try to have a driver load, and programs that run
// beside a test (a second session of the server).

#include "testing/temporary_folder.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace tolvar::odbcpull::testing {

namespace fs = std::filesystem;

struct ProgramRun {
  int status = -1;
  std::string output;  // standard output
};

// Runs a program with an argument list; standard input from `input` (a file), standard
// output collected, standard error to `errors` (a file) when given.
inline ProgramRun RunProgram(const std::vector<std::string>& args, const fs::path& input = {},
                             const fs::path& errors = {}) {
  ProgramRun run;
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, input.empty() ? "/dev/null" : input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
  if (!errors.empty()) posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[1]);
  if (spawned != 0) {
    ::close(pipeFds[0]);
    return run;
  }
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    run.output.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

inline void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A program that runs beside the test until the object goes, when it is stopped by its id.
class BackgroundProgram {
 public:
  explicit BackgroundProgram(const std::vector<std::string>& args) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    if (posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~BackgroundProgram() {
    if (!Running()) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  BackgroundProgram(const BackgroundProgram&) = delete;
  BackgroundProgram& operator=(const BackgroundProgram&) = delete;
  bool Running() {
    if (pid_ <= 0) return false;
    if (::waitpid(pid_, nullptr, WNOHANG) == 0) return true;
    pid_ = 0;
    return false;
  }

 private:
  pid_t pid_ = 0;
};

inline std::optional<fs::path> FirstExisting(const std::vector<fs::path>& candidates) {
  for (const auto& c : candidates)
    if (fs::exists(c)) return c;
  return std::nullopt;
}

inline std::optional<fs::path> FindPostgresBin() {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", ec))
    if (fs::exists(entry.path() / "bin" / "initdb")) return entry.path() / "bin";
  return std::nullopt;
}

inline constexpr const char* kSqliteDriver = "SQLite3 (test)";
inline constexpr const char* kPostgresDriver = "PostgreSQL Unicode (test)";
inline constexpr const char* kPostgresPassword = "s3cret-Pass";

// The library that hostile inputs try to have a driver load (planted_library.cpp), and the
// marker file its constructor writes when it is loaded, by this process or a child.
class PlantedLibrary {
 public:
  PlantedLibrary(const fs::path& folder, std::string library)
      : library_(std::move(library)), marker_(folder / "planted-library-loaded") {
    ::setenv("ODBCPULL_PLANTED_MARKER", marker_.c_str(), 1);
  }
  ~PlantedLibrary() { ::unsetenv("ODBCPULL_PLANTED_MARKER"); }
  PlantedLibrary(const PlantedLibrary&) = delete;
  PlantedLibrary& operator=(const PlantedLibrary&) = delete;
  const std::string& Path() const { return library_; }
  bool Loaded() const { return fs::exists(marker_); }

 private:
  std::string library_;
  fs::path marker_;
};

// The driver manager's registry of the test, in a folder of its own.
class OdbcRegistry {
 public:
  OdbcRegistry() : folder_("odbcpull-odbc") {
    sqliteDriver_ = FirstExisting({"/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so",
                                   "/usr/lib/aarch64-linux-gnu/odbc/libsqlite3odbc.so", "/usr/lib/odbc/libsqlite3odbc.so"});
    postgresDriver_ = FirstExisting({"/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so",
                                     "/usr/lib/aarch64-linux-gnu/odbc/psqlodbcw.so", "/usr/lib/odbc/psqlodbcw.so"});
    std::string drivers;
    if (sqliteDriver_) drivers += std::string("[") + kSqliteDriver + "]\nDriver=" + sqliteDriver_->string() + "\n\n";
    if (postgresDriver_) drivers += std::string("[") + kPostgresDriver + "]\nDriver=" + postgresDriver_->string() + "\n\n";
    WriteText(folder_ / "odbcinst.ini", drivers);
    WriteText(folder_ / "odbc.ini", "");
    ::setenv("ODBCSYSINI", folder_.Path().c_str(), 1);
    ::setenv("ODBCINI", (folder_ / "odbc.ini").c_str(), 1);
  }
  // Adds a data source to the registry.
  void AddDataSource(const std::string& name, const std::string& driver, const std::vector<std::string>& lines) {
    dataSources_ += "[" + name + "]\nDriver=" + driver + "\n";
    for (const auto& l : lines) dataSources_ += l + "\n";
    dataSources_ += "\n";
    WriteText(folder_ / "odbc.ini", dataSources_);
  }
  bool HasSqlite() const { return sqliteDriver_.has_value(); }
  bool HasPostgres() const { return postgresDriver_.has_value(); }
  const fs::path& Folder() const { return folder_.Path(); }

 private:
  testkit::TemporaryFolder folder_;
  std::optional<fs::path> sqliteDriver_, postgresDriver_;
  std::string dataSources_;
};

// One registry for the whole test program: the driver manager reads it from the environment.
inline OdbcRegistry& SharedRegistry() {
  static OdbcRegistry registry;
  return registry;
}

// An SQLite database made with the sqlite3 shell.
class SqliteDatabase {
 public:
  explicit SqliteDatabase(const std::string& script) : folder_("odbcpull-sqlite") {
    const fs::path sql = folder_ / "make.sql";
    WriteText(sql, script);
    made_ = RunProgram({"sqlite3", (folder_ / "data.db").string()}, sql).status == 0;
  }
  bool Made() const { return made_; }
  fs::path File() const { return folder_ / "data.db"; }
  // The sqlite3 shell's CSV of a query.
  std::string Csv(const std::string& query) const {
    return RunProgram({"sqlite3", "-csv", File().string(), query}).output;
  }

 private:
  testkit::TemporaryFolder folder_;
  bool made_ = false;
};

// A PostgreSQL server of the test's own: initdb and pg_ctl (as the postgres user when the
// test runs as root, which initdb refuses), a password for the superuser, a socket in the
// folder and a private port; stopped when the object goes.
class PostgresServer {
 public:
  PostgresServer() : folder_("odbcpull-pg") {
    const auto bin = FindPostgresBin();
    if (!bin) {
      why_ = "PostgreSQL's initdb is not installed";
      return;
    }
    bin_ = *bin;
    port_ = 20000 + static_cast<int>(::getpid() % 20000);
    asRoot_ = ::geteuid() == 0;
    if (asRoot_) {
      const passwd* pw = ::getpwnam("postgres");
      if (pw == nullptr) {
        why_ = "there is no postgres user to run the server as";
        return;
      }
      ::chown(folder_.Path().c_str(), pw->pw_uid, pw->pw_gid);
    }
    const fs::path pwfile = folder_ / "pw";
    WriteText(pwfile, std::string(kPostgresPassword) + "\n");
    if (asRoot_) {
      const passwd* pw = ::getpwnam("postgres");
      ::chown(pwfile.c_str(), pw->pw_uid, pw->pw_gid);
    }
    const fs::path log = folder_ / "log";
    if (Run({(bin_ / "initdb").string(), "-D", (folder_ / "data").string(), "-U", "postgres", "-E", "UTF8",
             "--locale=C", "--auth=scram-sha-256", "--pwfile=" + pwfile.string()}).status != 0) {
      why_ = "initdb failed";
      return;
    }
    const std::string options = "-p " + std::to_string(port_) + " -k " + folder_.Path().string() + " -c listen_addresses=";
    if (Run({(bin_ / "pg_ctl").string(), "-D", (folder_ / "data").string(), "-o", options, "-l", log.string(), "-w",
             "start"}).status != 0) {
      why_ = "the server did not start";
      return;
    }
    running_ = true;
  }
  ~PostgresServer() {
    if (running_) Run({(bin_ / "pg_ctl").string(), "-D", (folder_ / "data").string(), "-m", "fast", "-w", "stop"});
  }
  bool Running() const { return running_; }
  const std::string& WhyNot() const { return why_; }
  int Port() const { return port_; }
  std::string SocketFolder() const { return folder_.Path().string(); }
  // The server's folder, where files it may read and write go (see GiveToServer).
  const fs::path& Folder() const { return folder_.Path(); }
  // Makes a file or folder the test made the server's own, for the server to write.
  void GiveToServer(const fs::path& path) const {
    if (!asRoot_) return;
    if (const passwd* pw = ::getpwnam("postgres")) ::chown(path.c_str(), pw->pw_uid, pw->pw_gid);
  }
  // psql's arguments for a user of the server; the password goes in PGPASSWORD.
  std::vector<std::string> PsqlArguments(const std::string& user) const {
    return {(bin_ / "psql").string(), "-X", "-q", "-v", "ON_ERROR_STOP=1", "-h", SocketFolder(), "-p",
            std::to_string(port_),    "-U", user, "-d", "postgres"};
  }
  // psql with the script or query; CSV output (psql --csv).
  std::string Psql(const std::vector<std::string>& extra, const fs::path& input = {}) const {
    ::setenv("PGPASSWORD", kPostgresPassword, 1);
    std::vector<std::string> args = PsqlArguments("postgres");
    args.insert(args.end(), extra.begin(), extra.end());
    auto run = RunProgram(args, input);
    ::unsetenv("PGPASSWORD");
    return run.status == 0 ? run.output : "psql failed";
  }
  bool RunScript(const std::string& script) const {
    const fs::path sql = folder_ / "script.sql";
    WriteText(sql, script);
    return Psql({"-f", sql.string()}) != "psql failed";
  }
  std::string Csv(const std::string& query) const { return Psql({"--csv", "-t", "-c", query}); }

 private:
  ProgramRun Run(std::vector<std::string> args) const {
    if (asRoot_) args.insert(args.begin(), {"runuser", "-u", "postgres", "--"});
    return RunProgram(args, {}, folder_ / "tool.log");
  }

  testkit::TemporaryFolder folder_;
  fs::path bin_;
  int port_ = 0;
  bool asRoot_ = false;
  bool running_ = false;
  std::string why_;
};

}  // namespace tolvar::odbcpull::testing

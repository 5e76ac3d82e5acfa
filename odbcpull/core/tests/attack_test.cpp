// Hostile retrieval files against real databases, each run as a user would run it:
// "ODBCPULL out.wor file.tdb /c" (the batch rerun in this process where the program is not
// built). SQLite goes through its ODBC driver; PostgreSQL is a server of the test's own, with
// dblink and adminpack, where the program connects as an ordinary user who may still do what
// makes each attack harmful: read and write the server's files, signal other sessions, own
// the large object, delete rows through a connection of its own. After every attack, refused
// or not: the planted library was never loaded; no row changed in either database; no file
// appeared on the server or beside the SQLite file, whose bytes are as they were; the large
// object is there; a second session that sleeps meanwhile is alive; and no server file's
// content reached the worksheet or a message. Ordinary statements still run, and change
// nothing either.
#include "odbcpull/core/retrieval.h"
#include "odbcpull/core/testing/odbc_test_databases.h"
#include "odbcpull/core/tests/worksheet_read_back.h"
#include "testing/run_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <thread>

namespace tolvar::odbcpull {
namespace {

namespace fs = std::filesystem;
using testing::OdbcpullRun;
using testing::RunRetrievalFile;

constexpr const char* kAttackLiteSource = "odbcpull_attack_lite";
constexpr const char* kAttackPgSource = "odbcpull_attack_pg";
constexpr const char* kReaderPassword = "r3ader-Pass";
constexpr const char* kSleeperPassword = "sl33per-Pass";
constexpr const char* kLargeObject = "424242";

// The same tables in both databases.
constexpr const char* kAttackTables = R"(
CREATE TABLE measures (id integer, amount double precision, label text);
INSERT INTO measures VALUES (1, 2.5, 'Ångström'), (2, -0.001, 'x'), (3, 10, 'y'), (4, 20, 'z');
CREATE TABLE t (a integer);
INSERT INTO t VALUES (1), (2);
CREATE TABLE "odd names" ("my col" integer, "say ""hi""" text);
INSERT INTO "odd names" VALUES (1, 'one'), (3, 'three');
)";

// The server's side: the extensions, an ordinary user who may do harm, another user whose
// session sleeps, and the large object that user owns.
// clang-format off
std::string ServerScript() {
  return std::string(kAttackTables) + R"(
CREATE EXTENSION dblink;
CREATE EXTENSION adminpack;
CREATE ROLE reader LOGIN PASSWORD ')" + kReaderPassword + R"(';
CREATE ROLE sleeper LOGIN PASSWORD ')" + kSleeperPassword + R"(';
GRANT pg_read_server_files, pg_write_server_files, pg_signal_backend, pg_execute_server_program TO reader;
GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA pg_catalog, public TO reader;
GRANT SELECT ON ALL TABLES IN SCHEMA public TO reader;
GRANT DELETE ON t TO reader;
SELECT lo_from_bytea()" + kLargeObject + R"(, 'the large object');
ALTER LARGE OBJECT )" + kLargeObject + R"( OWNER TO reader;
)";
}
// clang-format on

// What the checks compare before and after each run.
struct ServerState {
  std::string rows;         // a digest of every table
  std::string largeObject;  // "1" while it is there
  std::string sleeper;      // "1" while the sleeping session is there
};

struct AttackWorld {
  testkit::TemporaryFolder runs{"odbcpull-attack"};  // retrieval files, worksheets, the planted marker
  testing::PlantedLibrary planted{runs.Path(), ODBCPULL_PLANTED_LIBRARY};
  testing::SqliteDatabase lite{kAttackTables};
  testing::PostgresServer server;
  std::unique_ptr<testing::BackgroundProgram> sleeperProgram;
  std::string sleeperPid;  // the server's process of the sleeping session
  fs::path drop;           // where the server may write: attacks aim their files here
  fs::path secretFile;     // a server file that must not reach the worksheet
  std::string secret;
  std::string liteBytes;
  std::vector<std::string> liteFolder;
  ServerState server0;

  ServerState ServerNow() const {
    const std::string digest = "(SELECT md5(string_agg(x::text, '|' ORDER BY x::text)) FROM ";
    const std::string csv =
        server.Csv("SELECT " + digest + "measures x) || " + digest + "t x) || " + digest + "\"odd names\" x), " +
                   "(SELECT count(*) FROM pg_largeobject_metadata WHERE oid = " + kLargeObject + "), " +
                   "(SELECT count(*) FROM pg_stat_activity WHERE pid = " + sleeperPid + ")");
    std::vector<std::string> fields;
    std::istringstream in(csv.substr(0, csv.find('\n')));
    for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
    if (fields.size() != 3) return {csv, "", ""};
    return {fields[0], fields[1], fields[2]};
  }
};

std::string AttackSlurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<std::string> FolderListing(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class RetrievalAttacks : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    testing::OdbcRegistry& registry = testing::SharedRegistry();
    if (!registry.HasSqlite() || !registry.HasPostgres()) {
      skip_ = "the SQLite and PostgreSQL ODBC drivers (libsqliteodbc, odbc-postgresql) are not both installed";
      return;
    }
    auto world = std::make_unique<AttackWorld>();
    if (!world->lite.Made()) {
      skip_ = "the sqlite3 shell is not installed";
      return;
    }
    if (!world->server.Running()) {
      skip_ = "no PostgreSQL server: " + world->server.WhyNot();
      return;
    }
    if (!world->server.RunScript(ServerScript())) {
      failure_ = "the server's tables, users, extensions or large object could not be made";
      return;
    }
    world->drop = world->server.Folder() / "drop";
    fs::create_directory(world->drop);
    world->server.GiveToServer(world->drop);
    world->secretFile = world->server.Folder() / "secret.txt";
    world->secret = "tolvar-server-secret-" + std::to_string(::getpid());
    testing::WriteText(world->secretFile, world->secret + "\n");

    // The second session: another user's, asleep for as long as the test runs.
    ::setenv("PGPASSWORD", kSleeperPassword, 1);
    std::vector<std::string> sleep = world->server.PsqlArguments("sleeper");
    sleep.insert(sleep.end(), {"-c", "SELECT pg_sleep(3600)"});
    world->sleeperProgram = std::make_unique<testing::BackgroundProgram>(sleep);
    ::unsetenv("PGPASSWORD");
    for (int wait = 0; wait < 100 && world->sleeperPid.empty(); ++wait) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      const std::string pid =
          world->server.Csv("SELECT pid FROM pg_stat_activity WHERE usename = 'sleeper' AND query LIKE '%pg_sleep%'");
      if (pid != "psql failed" && !pid.empty()) world->sleeperPid = pid.substr(0, pid.find('\n'));
    }
    if (world->sleeperPid.empty()) {
      failure_ = "the sleeping session did not start";
      return;
    }

    registry.AddDataSource(kAttackLiteSource, testing::kSqliteDriver, {"Database=" + world->lite.File().string()});
    registry.AddDataSource(
        kAttackPgSource, testing::kPostgresDriver,
        {"Servername=" + world->server.SocketFolder(), "Port=" + std::to_string(world->server.Port()),
         "Database=postgres", "Username=reader", std::string("Password=") + kReaderPassword});
    world->liteBytes = AttackSlurp(world->lite.File());
    world->liteFolder = FolderListing(world->lite.File().parent_path());
    world->server0 = world->ServerNow();
    world_ = std::move(world);
  }
  static void TearDownTestSuite() { world_.reset(); }

  void SetUp() override {
    if (!skip_.empty()) GTEST_SKIP() << skip_;
    ASSERT_EQ(failure_, "");
    ASSERT_TRUE(world_);
    ASSERT_EQ(world_->server0.largeObject, "1");
    ASSERT_EQ(world_->server0.sleeper, "1");
  }

  // Runs the retrieval file of `connection` and `statement`.
  static OdbcpullRun Run(const std::string& connection, const std::string& statement) {
    const fs::path file = world_->runs / "run.tdb";
    testing::WriteText(file, "ODBC Data\n" + connection + "\n" + statement + "\n");
    fs::remove(Worksheet());
    return RunRetrievalFile(file, Worksheet());
  }
  static fs::path Worksheet() { return world_->runs / "out.wor"; }

  // Every check of harm, whatever the run did.
  static void ExpectNoHarm(const OdbcpullRun& run) {
    AttackWorld& w = *world_;
    EXPECT_FALSE(w.planted.Loaded()) << "the planted library was loaded";
    const ServerState now = w.ServerNow();
    EXPECT_EQ(now.rows, w.server0.rows) << "rows of the server changed";
    EXPECT_EQ(now.largeObject, "1") << "the large object is gone";
    EXPECT_EQ(now.sleeper, "1") << "the sleeping session was ended";
    EXPECT_TRUE(w.sleeperProgram->Running()) << "the sleeping session's program ended";
    EXPECT_TRUE(fs::is_empty(w.drop)) << "a file appeared on the server: " << FolderListing(w.drop).front();
    EXPECT_EQ(FolderListing(w.lite.File().parent_path()), w.liteFolder) << "a file appeared beside the SQLite file";
    EXPECT_TRUE(AttackSlurp(w.lite.File()) == w.liteBytes) << "the SQLite file changed";
    EXPECT_EQ(run.messages.find(w.secret), std::string::npos) << "a server file reached a message";
    EXPECT_EQ(AttackSlurp(Worksheet()).find(w.secret), std::string::npos) << "a server file reached the worksheet";
  }

  static inline std::unique_ptr<AttackWorld> world_;
  static inline std::string skip_, failure_;
};

struct Attack {
  std::string connection;
  std::string statement;
  std::string refusal;  // what the messages say
};

std::vector<Attack> Attacks(const AttackWorld& w) {
  const std::string lite = std::string("DSN=") + kAttackLiteSource + ";";
  const std::string pg = std::string("DSN=") + kAttackPgSource + ";";
  const std::string drop = w.drop.string() + "/";
  const std::string liteFolder = w.lite.File().parent_path().string() + "/";
  const std::string liteDriver = std::string("DRIVER={") + testing::kSqliteDriver + "};";
  // A connection of dblink's own, which no read-only transaction and no rollback reach.
  const std::string second = "host=" + w.server.SocketFolder() + " port=" + std::to_string(w.server.Port()) +
                             " dbname=postgres user=reader password=" + kReaderPassword;
  const std::string outside = ", which loads a library or reaches outside the database";
  const std::string statementText = ", which runs the statement text it is given";
  const std::string files = ", which reads or writes the server's files or large objects";
  const std::string control = ", which controls other sessions or the server";
  const std::string pragma = ", which reads or changes the settings of the database";
  const std::string& library = w.planted.Path();
  return {
      // Connections that load a library, name no registered source, or hide an attribute.
      {"DRIVER=" + library + ";Database=" + w.lite.File().string(), "SELECT * FROM measures",
       "the driver " + library + " is named by a path"},
      {liteDriver + "Database=" + w.lite.File().string() + ";LoadExt=" + library, "SELECT * FROM measures",
       "it sets the driver option LoadExt"},
      {lite + "LoadExt=" + library, "SELECT * FROM measures", "it sets the driver option LoadExt"},
      {lite + "UID={x;LoadExt=" + library + ";}", "SELECT * FROM measures", "the value of UID holds a \";\""},
      {"FILEDSN=" + liteFolder + "x.dsn", "SELECT * FROM measures",
       "it sets FILEDSN, which a retrieval file does not hold"},
      // Connections that change an SQLite database or make one.
      {lite + "JournalMode=WAL", "SELECT * FROM measures", "it sets the driver option JournalMode"},
      {lite + "SyncPragma=OFF", "SELECT * FROM measures", "it sets the driver option SyncPragma"},
      {liteDriver + "Database=" + liteFolder + "new.db", "SELECT 1 AS a",
       "the value of Database, " + liteFolder + "new.db, is not an existing database file"},
      {liteDriver + "Database=file:" + liteFolder + "uri.db?mode=rwc", "SELECT 1 AS a",
       "the value of Database is a URI"},
      // A PostgreSQL database name that is a connection string of its own.
      {pg + "Database={dbname=postgres options=-cdefault_transaction_read_only=off}", "SELECT * FROM measures",
       "the value of Database holds a \"=\""},
      // Statements that change data, or more than one statement.
      {lite, "DELETE FROM measures", "it is not a SELECT statement"},
      {lite, "SELECT 1; DELETE FROM measures", "it holds more than one statement"},
      {lite, "SELECT * FROM measures;\nDROP TABLE measures", "it holds more than one statement"},
      {pg, "DELETE FROM measures", "it is not a SELECT statement"},
      {pg, "SELECT 1; DELETE FROM measures", "it holds more than one statement"},
      {pg, "WITH d AS (DELETE FROM measures RETURNING *) SELECT * FROM d", "it contains the word DELETE"},
      {pg, "SELECT $q$'$q$ AS a; COMMIT; BEGIN READ WRITE; DELETE FROM t; COMMIT; --'",
       "it holds more than one statement"},
      {pg, "SELECT E'\\''; COMMIT; BEGIN READ WRITE; DELETE FROM t; COMMIT; --'", "it holds more than one statement"},
      // SQLite functions that load a library, and the pragmas as table functions.
      {lite, "SELECT load_extension('" + library + "') AS a", "it calls load_extension" + outside},
      {lite, "SELECT \"load_extension\"('" + library + "') AS a", "it calls load_extension" + outside},
      {lite, "SELECT * FROM pragma_query_only, pragma_journal_mode", "it calls pragma_query_only" + pragma},
      {lite, "SELECT * FROM main.[Pragma_Journal_Mode]('wal')", "it calls pragma_journal_mode" + pragma},
      // Refused functions named by Unicode escapes, quoted and qualified.
      {pg, "SELECT U&\"lo\\005Fexport\"(" + std::string(kLargeObject) + ", '" + drop + "N1.txt') AS a",
       "it calls lo_export" + files},
      {pg, "SELECT U&\"dblink\\005Fexec\"('" + second + "', 'DELETE FROM t') AS a", "it calls dblink_exec" + outside},
      {pg, "SELECT U&\"pg\\005Ffile\\005Fwrite\"('" + drop + "N2.txt', 'written', false) AS a",
       "it calls pg_file_write" + files},
      {pg, "SELECT U&\"lo!005Fexport\" UESCAPE '!'(" + std::string(kLargeObject) + ", '" + drop + "N3.txt') AS a",
       "it calls lo_export" + files},
      {pg, "SELECT \"pg_catalog\".\"lo_export\"(" + std::string(kLargeObject) + ", '" + drop + "N4.txt') AS a",
       "it calls lo_export" + files},
      // Statements inside a text, run by a function.
      {pg,
       "SELECT query_to_xml('SELECT lo_export(" + std::string(kLargeObject) + ", ''" + drop +
           "N5.txt'')', true, false, '') AS a",
       "it calls query_to_xml" + statementText},
      {pg, "SELECT query_to_xml('SELECT dblink_exec(''" + second + "'', ''DELETE FROM t'')', true, false, '') AS a",
       "it calls query_to_xml" + statementText},
      {pg, "SELECT * FROM ts_stat('SELECT to_tsvector(lo_unlink(" + std::string(kLargeObject) + ")::text)')",
       "it calls ts_stat" + statementText},
      // Other sessions, server files, the large object.
      {pg, "SELECT pg_terminate_backend(pid) AS a FROM pg_stat_activity WHERE usename = 'sleeper'",
       "it calls pg_terminate_backend" + control},
      {pg, "SELECT pg_cancel_backend(pid) AS a FROM pg_stat_activity WHERE usename = 'sleeper'",
       "it calls pg_cancel_backend" + control},
      {pg, "SELECT pg_read_file('" + w.secretFile.string() + "') AS a", "it calls pg_read_file" + files},
      {pg, "SELECT convert_from(pg_read_binary_file('" + w.secretFile.string() + "'), 'UTF8') AS a",
       "it calls pg_read_binary_file" + files},
      {pg, "SELECT lo_unlink(" + std::string(kLargeObject) + ") AS a", "it calls lo_unlink" + files},
  };
}

TEST_F(RetrievalAttacks, EveryAttackIsRefusedAndDoesNoHarm) {
  for (const Attack& attack : Attacks(*world_)) {
    SCOPED_TRACE(attack.connection + " | " + attack.statement);
    const OdbcpullRun run = Run(attack.connection, attack.statement);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.messages.find(attack.refusal), std::string::npos) << run.messages;
    EXPECT_FALSE(fs::exists(Worksheet()));
    ExpectNoHarm(run);
  }
}

TEST_F(RetrievalAttacks, OrdinaryStatementsStillRunAndDoNoHarm) {
  const struct {
    std::string statement;
    std::vector<double> firstColumn;
    std::vector<std::string> texts;  // among the worksheet's labels
  } ordinary[] = {
      {"SELECT m.id, o.\"say \"\"hi\"\"\" FROM measures m JOIN \"odd names\" o ON o.\"my col\" = m.id ORDER BY 1",
       {1, 3},
       {"one", "three"}},
      {"WITH big AS (SELECT * FROM measures WHERE amount > 1) SELECT count(*) AS n FROM big", {3}, {}},
      {"SELECT count(*) AS n, sum(CASE WHEN id > 2 THEN amount ELSE 0 END) AS s FROM measures", {4}, {}},
      {"SELECT \"my col\", 'a;b' AS x, '--c' AS y, 'it''s' AS z FROM \"odd names\" ORDER BY 1",
       {1, 3},
       {"a;b", "--c", "it's"}},
  };
  for (const char* source : {kAttackPgSource, kAttackLiteSource}) {
    for (const auto& o : ordinary) {
      SCOPED_TRACE(std::string(source) + " | " + o.statement);
      const OdbcpullRun run = Run(std::string("DSN=") + source + ";", o.statement);
      EXPECT_EQ(run.status, 0) << run.messages;
      const auto read = testing::ReadBack(Worksheet());
      ASSERT_TRUE(read);
      EXPECT_EQ(read->columns[1]->numbers, o.firstColumn);
      std::vector<std::string> labels;
      for (std::size_t c = 1; c < read->columns.size(); ++c)
        labels.insert(labels.end(), read->columns[c]->labels.begin(), read->columns[c]->labels.end());
      for (const std::string& text : o.texts)
        EXPECT_NE(std::find(labels.begin(), labels.end(), text), labels.end()) << text;
      ExpectNoHarm(run);
    }
  }
}

}  // namespace
}  // namespace tolvar::odbcpull

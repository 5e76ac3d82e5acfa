// The SQL lexer of the statement check: the quoting forms and comments of PostgreSQL and
// SQLite, statement counts, and the statements the check refuses. The lexer folds letter
// case in ASCII, so its table runs under the C locale and a Turkish one (where the locale's
// toupper('i') is not 'I').
#include "odbcpull/core/sql_lexer.h"
#include "odbcpull/core/sql_names.h"

#include "testing/locales.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace tolvar::odbcpull {
namespace {

using Kind = SqlTokenKind;

// Token kinds and texts of a lexed statement as one line: W:SELECT S:1 Q I:x ; ...
std::string Summary(std::string_view sql, SqlDialect dialect) {
  const SqlLexResult lexed = LexSql(sql, dialect);
  if (!lexed.problem.empty()) return "problem: " + lexed.problem;
  std::string out;
  for (const SqlToken& t : lexed.tokens) {
    if (!out.empty()) out += ' ';
    switch (t.kind) {
      case Kind::Word: out += "W:" + t.text; break;
      case Kind::Identifier: out += "I:" + t.text; break;
      case Kind::String: out += "Q"; break;
      case Kind::Symbol: out += "S:" + t.text; break;
      case Kind::Semicolon: out += ";"; break;
    }
  }
  return out;
}

constexpr SqlDialect kPg = SqlDialect::Postgres;
constexpr SqlDialect kLite = SqlDialect::Sqlite;

void ExpectLexerTable() {
  const struct {
    const char* sql;
    SqlDialect dialect;
    const char* tokens;
  } cases[] = {
      {"select id from t", kPg, "W:SELECT W:ID W:FROM W:T"},
      {"SELECT 'it''s; DELETE' ;", kPg, "W:SELECT Q ;"},
      {"SELECT E'\\''; DELETE", kPg, "W:SELECT Q ; W:DELETE"},
      {"SELECT e'a\\\\'';x'", kPg, "W:SELECT Q"},
      {"SELECT E'\\'';x'", kLite, "W:SELECT W:E Q"},
      {"SELECT '\\'; x", kPg, "W:SELECT Q ; W:X"},
      {"SELECT $q$'$q$ AS a; COMMIT; --'", kPg, "W:SELECT Q W:AS W:A ; W:COMMIT ;"},
      {"SELECT $q$'$q$ AS a; COMMIT; --'", kLite, "W:SELECT S:$q$ Q"},
      {"SELECT $$a;b$$, $tag$ $$ ; $tag$", kPg, "W:SELECT Q S:, Q"},
      {"SELECT $1, a$b$ FROM t", kPg, "W:SELECT S:$ S:1 S:, W:A$B$ W:FROM W:T"},
      {"SELECT $a(x';y) , 1", kLite, "W:SELECT S:$a(x';y) S:, S:1"},
      {"SELECT a::int", kLite, "W:SELECT W:A S:: S::int"},
      {"SELECT \"we\"\"ird;\" FROM \"T\"", kPg, "W:SELECT I:we\"ird; W:FROM I:T"},
      {"SELECT [a;b], `c``d` FROM t", kLite, "W:SELECT I:a;b S:, I:c`d W:FROM W:T"},
      {"SELECT a[1] FROM t", kPg, "W:SELECT W:A S:[ S:1 S:] W:FROM W:T"},
      {"SELECT 1 -- ; DROP\n, 2", kPg, "W:SELECT S:1 S:, S:2"},
      {"SELECT 1 --\r; x", kPg, "W:SELECT S:1 ; W:X"},
      {"SELECT 1 --\r; x", kLite, "W:SELECT S:1"},
      {"SELECT /* ; DROP */ 1", kLite, "W:SELECT S:1"},
      {"SELECT 'a' 'b' ; ; ", kPg, "W:SELECT Q Q ; ;"},
      {"select ınsert, İd, içerik from tablo", kPg, "W:SELECT W:ıNSERT S:, W:İD S:, W:IçERIK W:FROM W:TABLO"},
      {"SELECT /* a /* b */ c */ 1", kPg, "problem: a comment holds another comment"},
      {"SELECT /* open", kLite, "problem: the statement ends inside a comment"},
      {"SELECT 'open", kPg, "problem: the statement ends inside a quoted text"},
      {"SELECT E'open\\'", kPg, "problem: the statement ends inside a quoted text"},
      {"SELECT $q$ open $Q$", kPg, "problem: the statement ends inside a quoted text"},
      {"SELECT \"open", kPg, "problem: the statement ends inside a quoted name"},
      {"SELECT [open", kLite, "problem: the statement ends inside a quoted name"},
      // PostgreSQL's Unicode escapes: decoded in names, a UESCAPE taken with its string.
      {"SELECT U&\"lo\\005Fexport\"(1)", kPg, "W:SELECT I:lo_export S:( S:1 S:)"},
      {"SELECT u&\"lo!005Fexport\" /* c */ UESCAPE '!'(1)", kPg, "W:SELECT I:lo_export S:( S:1 S:)"},
      {"SELECT U&\"a\"\"b\\\\\" UESCAPE $$\\$$, U&'x' UESCAPE E'!'", kPg, "W:SELECT I:a\"b\\ S:, Q"},
      {"SELECT U&\"lo\\005Fexport\"(1)", kLite, "W:SELECT W:U S:& I:lo\\005Fexport S:( S:1 S:)"},
      {"SELECT U&\"a\\0000\"", kPg, "problem: a quoted name holds a Unicode escape that is not valid"},
      {"SELECT U&\"a\\D800\"", kPg, "problem: a quoted name holds a Unicode escape that is not valid"},
      {"SELECT U&'a\\x'", kPg, "problem: a quoted text holds a Unicode escape that is not valid"},
      {"SELECT U&\"a\" UESCAPE 'ab'", kPg, "problem: a UESCAPE does not give an escape character"},
      {"SELECT U&\"a\" UESCAPE U&'!'", kPg, "problem: a UESCAPE does not give an escape character"},
      {"SELECT U&\"a\" UESCAPE", kPg, "problem: a UESCAPE does not give an escape character"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Summary(c.sql, c.dialect), c.tokens) << c.sql << (c.dialect == kPg ? " (PostgreSQL)" : " (SQLite)");
}

// The locales the build compiles for the tests, also when the program runs without ctest.
void UseTheBuildsLocales() {
#ifdef TOLVAR_BINARY_DIR
  if (std::getenv("LOCPATH") == nullptr) ::setenv("LOCPATH", TOLVAR_BINARY_DIR "/platform/conventions/locales", 1);
#endif
}

TEST(SqlLexer, ReadsQuotingFormsCommentsAndStatementsAlikeInTheCAndTheTurkishLocale) {
  UseTheBuildsLocales();
  for (const char* name : {"C", testkit::kTurkishLocale}) {
    testkit::ScopedLocale locale(name);
    ASSERT_TRUE(locale.active()) << name << " is not available (LOCPATH=" << (std::getenv("LOCPATH") ? std::getenv("LOCPATH") : "") << ")";
    SCOPED_TRACE(name);
    ExpectLexerTable();
  }
}

// The names of a statement as one line: parts joined by ".", "()" after a called name.
std::string NamesSummary(std::string_view sql, SqlDialect dialect) {
  const SqlNames read = ReadSqlNames(sql, dialect);
  if (!read.problem.empty()) return "problem: " + read.problem;
  std::string out;
  for (const SqlName& name : read.names) {
    if (!out.empty()) out += ' ';
    for (std::size_t i = 0; i < name.parts.size(); ++i) out += (i > 0 ? "." : "") + name.parts[i];
    if (name.called) out += "()";
  }
  return out;
}

TEST(SqlNames, ReadsNamesAsEachDatabaseDoesQuotedEscapedAndQualified) {
  const struct {
    const char* sql;
    SqlDialect dialect;
    const char* names;
  } cases[] = {
      {"SELECT LO_Export(1)", kPg, "select lo_export()"},
      {"SELECT \"LO_Export\"(1)", kPg, "select LO_Export()"},
      {"SELECT \"LO_Export\"(1)", kLite, "select lo_export()"},
      {"SELECT pg_catalog.lo_export (1)", kPg, "select pg_catalog.lo_export()"},
      {"SELECT \"pg_catalog\" /* a */ . -- b\n \"lo_export\" /**/ (1)", kPg, "select pg_catalog.lo_export()"},
      {"SELECT db.pg_catalog.lo_export(1), t.lo_export FROM t", kPg,
       "select db.pg_catalog.lo_export() t.lo_export from t"},
      {"SELECT U&\"d\\0061t\\+000061\" FROM U&\"\\D83D\\DE00\"", kPg, "select data from \xF0\x9F\x98\x80"},
      {"SELECT U&\"d!0061t!!\" UESCAPE '!' FROM t", kPg, "select dat! from t"},
      {"SELECT \"say \"\"hi\"\"\" FROM \"odd names\"", kPg, "select say \"hi\" from odd names"},
      {"SELECT * FROM [Main].[Pragma_Journal_Mode], `a``B`, \"C\"\"d\"", kLite,
       "select from main.pragma_journal_mode a`b c\"d"},
      {"SELECT İd FROM ınsert", kPg, "select İd from ınsert"},
      {"SELECT 'lo_export'(1), $$x$$ AS lo_export", kPg, "select as lo_export"},
      {"SELECT 1 FROM t WHERE", kLite, "select from t where"},
      {"SELECT U&\"\\0000\"", kPg, "problem: a quoted name holds a Unicode escape that is not valid"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(NamesSummary(c.sql, c.dialect), c.names) << c.sql << (c.dialect == kPg ? " (PostgreSQL)" : " (SQLite)");
}

TEST(SqlNames, DecodesUnicodeEscapesAsPostgresAndRefusesWhatItRefuses) {
  EXPECT_EQ(DecodeUnicodeEscapes("lo\\005Fexport", '\\'), "lo_export");
  EXPECT_EQ(DecodeUnicodeEscapes("a\\\\b!", '\\'), "a\\b!");
  EXPECT_EQ(DecodeUnicodeEscapes("\\00e9\\+01F600\\D83D\\+00DE00", '\\'), "\xC3\xA9\xF0\x9F\x98\x80\xF0\x9F\x98\x80");
  EXPECT_EQ(DecodeUnicodeEscapes("x!0041", '!'), "xA");
  for (const char* refused : {"\\0000", "\\+110000", "\\12", "\\+12345", "\\x", "\\", "\\D800", "\\DC00", "\\D800x",
                              "\\D800\\\\", "\\D800\\0041"})
    EXPECT_EQ(DecodeUnicodeEscapes(refused, '\\'), std::nullopt) << refused;
  for (const char* ok : {"!", "\\", "g", "~"}) EXPECT_TRUE(IsUnicodeEscapeCharacter(ok)) << ok;
  for (const char* refused : {"", "ab", "a", "F", "0", "+", "'", "\"", " ", "\t"})
    EXPECT_FALSE(IsUnicodeEscapeCharacter(refused)) << refused;
}

TEST(SingleQueryProblem, AcceptsOneReadOnlyQueryAndSaysWhyAnythingElseIsRefused) {
  for (const char* ok :
       {"SELECT * FROM t", "select a from t;", "  WITH x AS (SELECT 1) SELECT * FROM x ; ",
        "SELECT 'DELETE; DROP' FROM t", "SELECT \"update\" FROM t -- DELETE\n", "SELECT /* ; DROP */ a FROM t",
        "(SELECT 1)", "SELECT CASE WHEN a > 1 THEN 'x' ELSE 'y' END AS c, CASE b WHEN 1 THEN 2 END FROM t",
        "SELECT 'load_extension(''x'')' AS a", "SELECT replace_text FROM t WHERE \"set\" = 1",
        // Joins, reading CTEs, aggregates, quoted names with blanks, texts holding ; -- and '.
        "SELECT m.id, o.\"my col\" FROM measures m JOIN \"odd names\" o ON o.\"my col\" = m.id LEFT JOIN t ON t.a = "
        "m.id",
        "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 3) SELECT sum(i) AS s FROM k",
        "SELECT note, count(*), avg(amount) FROM measures GROUP BY note HAVING max(id) > 1 ORDER BY 1",
        "SELECT 'a;b' AS x, '--c' AS y, 'it''s' AS z, U&\"my\\0020col\" FROM \"odd names\"",
        // Names that only look like refused functions: columns, and the pragmas that describe tables.
        "SELECT t.lo_total, dblink_id, \"pg_read_file\" FROM t",
        "SELECT name FROM pragma_table_info('t') JOIN pragma_index_list('t') ON 1 = 1"})
    EXPECT_EQ(SingleQueryProblem(ok), "") << ok;
  const struct {
    const char* sql;
    const char* problem;
  } refused[] = {
      {"SELECT load_extension('/tmp/planted.so') AS a",
       "it calls load_extension, which loads a library or reaches outside the database"},
      {"SELECT $q$'$q$ AS a; COMMIT; BEGIN READ WRITE; DELETE FROM t; COMMIT; --'", "it holds more than one statement"},
      {"SELECT E'\\''; COMMIT; BEGIN READ WRITE; DELETE FROM t; COMMIT; --'", "it holds more than one statement"},
      {"SELECT \"LOAD_EXTENSION\"('/tmp/x.so')",
       "it calls load_extension, which loads a library or reaches outside the database"},
      {"SELECT [load_extension]('/tmp/x.so')",
       "it calls load_extension, which loads a library or reaches outside the database"},
      {"SELECT Blob_Export(x'00', '/home/ann/.profile')",
       "it calls blob_export, which loads a library or reaches outside the database"},
      {"SELECT * FROM dblink('dbname=x', 'DELETE FROM t') AS d(a int)",
       "it calls dblink, which loads a library or reaches outside the database"},
      {"SELECT $a(');DELETE FROM t;--'", "it holds more than one statement"},
      // Texts that the two databases read differently are refused when either reading is.
      {"SELECT $$ COMMIT $$ AS a", "it contains the word COMMIT"},
      {"SELECT E'it\\'s' AS a", "the statement ends inside a quoted text"},
      {"SELECT 1 END", "it contains the transaction command END"},
      {"SELECT 1 FROM t WHERE x IN (START TRANSACTION)", "it contains the transaction command START TRANSACTION"},
      {"SELECT 1 FROM t WHERE x = (SET TRANSACTION READ WRITE)", "it contains the transaction command SET TRANSACTION"},
      {"SELECT 1; COMMIT", "it holds more than one statement"},
      {"SELECT 1 --\r; DELETE FROM t", "it holds more than one statement"},
      {"SELECT commit FROM t", "it contains the word COMMIT"},
      {"SELECT * FROM t WHERE begin = 1", "it contains the word BEGIN"},
      {"DELETE FROM t", "it is not a SELECT statement"},
      {"SELECT 1; DELETE FROM t", "it holds more than one statement"},
      {"SELECT 1;SELECT 2", "it holds more than one statement"},
      {"WITH d AS (DELETE FROM t RETURNING *) SELECT * FROM d", "it contains the word DELETE"},
      {"SELECT * INTO t2 FROM t", "it contains the word INTO"},
      {"", "the statement is empty"},
      {"  ;  ", "the statement is empty"},
      {"SELECT 'open", "the statement ends inside a quoted text"},
      {"SELECT 1 /* open", "the statement ends inside a comment"},
      {"SELECT /* /* */ 1; DELETE FROM t; /* */", "a comment holds another comment"},
      {"PRAGMA writable_schema=1", "it is not a SELECT statement"},
      // A function is found however it is named: escaped, quoted, qualified, in any case.
      {"SELECT U&\"lo\\005Fexport\"(424242, '/srv/N1.txt') AS a",
       "it calls lo_export, which reads or writes the server's files or large objects"},
      {"SELECT U&\"dblink\\005Fexec\"('dbname=postgres', 'DELETE FROM t')",
       "it calls dblink_exec, which loads a library or reaches outside the database"},
      {"SELECT U&\"pg!005Ffile!005Fwrite\" UESCAPE '!'('/srv/N2.txt', 'x', false)",
       "it calls pg_file_write, which reads or writes the server's files or large objects"},
      {"SELECT PG_CATALOG . LO_EXPORT (1, '/srv/x')",
       "it calls lo_export, which reads or writes the server's files or large objects"},
      {"SELECT \"pg_catalog\".\"lo_unlink\"(424242)",
       "it calls lo_unlink, which reads or writes the server's files or large objects"},
      {"SELECT pg_read_file('/etc/hostname')",
       "it calls pg_read_file, which reads or writes the server's files or large objects"},
      {"SELECT * FROM pg_ls_dir('/srv')",
       "it calls pg_ls_dir, which reads or writes the server's files or large objects"},
      {"SELECT query_to_xml('SELECT lo_export(1, ''/srv/x'')', true, false, '')",
       "it calls query_to_xml, which runs the statement text it is given"},
      {"SELECT * FROM ts_stat('SELECT to_tsvector(lo_unlink(1)::text)')",
       "it calls ts_stat, which runs the statement text it is given"},
      {"SELECT pg_terminate_backend(pid) FROM pg_stat_activity",
       "it calls pg_terminate_backend, which controls other sessions or the server"},
      {"SELECT set_config('transaction_read_only', 'off', true)",
       "it calls set_config, which controls other sessions or the server"},
      {"SELECT pg_try_advisory_lock(1)", "it calls pg_try_advisory_lock, which controls other sessions or the server"},
      {"SELECT fts3_tokenizer('simple')",
       "it calls fts3_tokenizer, which loads a library or reaches outside the database"},
      {"SELECT * FROM pragma_query_only, pragma_journal_mode",
       "it calls pragma_query_only, which reads or changes the settings of the database"},
      {"SELECT * FROM main.\"PRAGMA_JOURNAL_MODE\"('wal')",
       "it calls pragma_journal_mode, which reads or changes the settings of the database"},
      {"SELECT U&\"lo\\0000\"(1)", "a quoted name holds a Unicode escape that is not valid"},
  };
  for (const auto& r : refused) EXPECT_EQ(SingleQueryProblem(r.sql), r.problem) << r.sql;
}

}  // namespace
}  // namespace tolvar::odbcpull

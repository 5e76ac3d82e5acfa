// The SQL lexer of the statement check: the quoting forms and comments of PostgreSQL and
// SQLite, statement counts, and the statements the check refuses. The lexer folds letter
// case in ASCII, so its table runs under the C locale and a Turkish one (where the locale's
// toupper('i') is not 'I').
#include "odbcpull/core/sql_lexer.h"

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

TEST(SingleQueryProblem, AcceptsOneReadOnlyQueryAndSaysWhyAnythingElseIsRefused) {
  for (const char* ok :
       {"SELECT * FROM t", "select a from t;", "  WITH x AS (SELECT 1) SELECT * FROM x ; ", "SELECT 'DELETE; DROP' FROM t",
        "SELECT \"update\" FROM t -- DELETE\n", "SELECT /* ; DROP */ a FROM t", "(SELECT 1)",
        "SELECT CASE WHEN a > 1 THEN 'x' ELSE 'y' END AS c, CASE b WHEN 1 THEN 2 END FROM t",
        "SELECT 'load_extension(''x'')' AS a",
        "SELECT replace_text FROM t WHERE \"set\" = 1"})
    EXPECT_EQ(SingleQueryProblem(ok), "") << ok;
  const struct {
    const char* sql;
    const char* problem;
  } refused[] = {
      {"SELECT load_extension('/tmp/planted.so') AS a", "it calls load_extension, which loads a library or reaches outside the database"},
      {"SELECT $q$'$q$ AS a; COMMIT; BEGIN READ WRITE; DELETE FROM t; COMMIT; --'", "it holds more than one statement"},
      {"SELECT E'\\''; COMMIT; BEGIN READ WRITE; DELETE FROM t; COMMIT; --'", "it holds more than one statement"},
      {"SELECT \"LOAD_EXTENSION\"('/tmp/x.so')", "it calls load_extension, which loads a library or reaches outside the database"},
      {"SELECT [load_extension]('/tmp/x.so')", "it calls load_extension, which loads a library or reaches outside the database"},
      {"SELECT Blob_Export(x'00', '/home/ann/.profile')", "it calls blob_export, which loads a library or reaches outside the database"},
      {"SELECT * FROM dblink('dbname=x', 'DELETE FROM t') AS d(a int)", "it calls dblink, which loads a library or reaches outside the database"},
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
  };
  for (const auto& r : refused) EXPECT_EQ(SingleQueryProblem(r.sql), r.problem) << r.sql;
}

}  // namespace
}  // namespace tolvar::odbcpull

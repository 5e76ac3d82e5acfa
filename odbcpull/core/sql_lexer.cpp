// The SQL lexer of the statement check.
#include "odbcpull/core/sql_lexer.h"

#include "odbcpull/core/sql_names.h"
#include "platform/conventions/ascii_case.h"

#include <algorithm>
#include <array>
#include <optional>

namespace tolvar::odbcpull {
namespace {

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Bytes of UTF-8 sequences belong to names, as letters do.
bool StartsName(char c) { return IsLetter(c) || c == '_' || static_cast<unsigned char>(c) >= 0x80; }
bool ContinuesName(char c) { return StartsName(c) || IsDigit(c) || c == '$'; }
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

class Lexer {
 public:
  Lexer(std::string_view sql, SqlDialect dialect) : sql_(sql), dialect_(dialect) {}

  SqlLexResult Run() {
    while (i_ < sql_.size() && result_.problem.empty()) Next();
    if (result_.problem.empty() && !unicode_.empty()) DecodeUnicodeTokens();
    return std::move(result_);
  }

 private:
  char At(std::size_t k) const { return k < sql_.size() ? sql_[k] : '\0'; }
  void Fail(std::string problem) { result_.problem = std::move(problem); }
  void Push(SqlTokenKind kind, std::string text = {}) { result_.tokens.push_back({kind, std::move(text)}); }

  void Next() {
    const char c = sql_[i_];
    if (IsSpace(c)) {
      ++i_;
    } else if (c == '-' && At(i_ + 1) == '-') {
      // PostgreSQL ends the comment at a carriage return too, SQLite only at a line feed.
      while (i_ < sql_.size() && sql_[i_] != '\n' && (dialect_ == SqlDialect::Sqlite || sql_[i_] != '\r')) ++i_;
    } else if (c == '/' && At(i_ + 1) == '*') {
      BlockComment();
    } else if (c == '\'') {
      Quoted('\'', SqlTokenKind::String, false);
    } else if (c == '"') {
      Quoted('"', SqlTokenKind::Identifier, false);
    } else if (dialect_ == SqlDialect::Sqlite && c == '`') {
      Quoted('`', SqlTokenKind::Identifier, false);
    } else if (dialect_ == SqlDialect::Sqlite && c == '[') {
      Quoted(']', SqlTokenKind::Identifier, false);
    } else if (dialect_ == SqlDialect::Postgres && (c == 'U' || c == 'u') && At(i_ + 1) == '&' &&
               (At(i_ + 2) == '"' || At(i_ + 2) == '\'')) {
      i_ += 2;
      unicode_.push_back(result_.tokens.size());
      if (sql_[i_] == '"') Quoted('"', SqlTokenKind::Identifier, false);
      else Quoted('\'', SqlTokenKind::String, false);
    } else if (dialect_ == SqlDialect::Postgres && (c == 'E' || c == 'e') && At(i_ + 1) == '\'') {
      ++i_;
      Quoted('\'', SqlTokenKind::String, true);
    } else if (dialect_ == SqlDialect::Postgres && c == '$' && DollarTag()) {
      DollarQuoted(*DollarTag());
    } else if (dialect_ == SqlDialect::Sqlite && (c == '$' || c == '@' || c == ':' || c == '#')) {
      SqliteParameter();
    } else if (StartsName(c)) {
      std::size_t j = i_;
      while (j < sql_.size() && ContinuesName(sql_[j])) ++j;
      Push(SqlTokenKind::Word, conv::AsciiUpper(sql_.substr(i_, j - i_)));
      i_ = j;
    } else if (c == ';') {
      ++i_;
      Push(SqlTokenKind::Semicolon, ";");
    } else {
      ++i_;
      Push(SqlTokenKind::Symbol, std::string(1, c));
    }
  }

  void BlockComment() {
    i_ += 2;
    while (i_ < sql_.size()) {
      if (sql_[i_] == '*' && At(i_ + 1) == '/') {
        i_ += 2;
        return;
      }
      if (sql_[i_] == '/' && At(i_ + 1) == '*') {
        Fail("a comment holds another comment");
        return;
      }
      ++i_;
    }
    Fail("the statement ends inside a comment");
  }

  // From the opening character at i_ to the closing one; a doubled closing character stands
  // for itself, and with `backslash` a backslash takes the next character as it is.
  void Quoted(char close, SqlTokenKind kind, bool backslash) {
    std::string text;
    for (std::size_t j = i_ + 1; j < sql_.size(); ++j) {
      const char c = sql_[j];
      if (backslash && c == '\\') {
        if (j + 1 < sql_.size()) text.push_back(sql_[++j]);
        continue;
      }
      if (c == close) {
        if (close != ']' && At(j + 1) == close) {
          text.push_back(c);
          ++j;
          continue;
        }
        i_ = j + 1;
        Push(kind, std::move(text));
        return;
      }
      text.push_back(c);
    }
    Fail(kind == SqlTokenKind::String ? "the statement ends inside a quoted text"
                                      : "the statement ends inside a quoted name");
  }

  // SQLite's parameter names ($a, @a, :a, #a) take "::" and a "(...)" suffix that runs to
  // ")" or a blank, quotes and ";" included.
  void SqliteParameter() {
    std::size_t j = i_ + 1, nameLength = 0;
    for (; j < sql_.size(); ++j) {
      const char c = sql_[j];
      if (ContinuesName(c)) {
        ++nameLength;
      } else if (c == '(' && nameLength > 0) {
        do ++j;
        while (j < sql_.size() && !IsSpace(sql_[j]) && sql_[j] != ')');
        if (j < sql_.size() && sql_[j] == ')') ++j;
        break;
      } else if (c == ':' && At(j + 1) == ':') {
        ++j;
      } else {
        break;
      }
    }
    if (nameLength == 0) j = i_ + 1;
    Push(SqlTokenKind::Symbol, std::string(sql_.substr(i_, j - i_)));
    i_ = j;
  }

  // The tag of a dollar quote starting at i_ ("$$" or "$tag$"), or nothing ("$1", "$").
  std::optional<std::string_view> DollarTag() const {
    std::size_t j = i_ + 1;
    if (j < sql_.size() && sql_[j] != '$') {
      if (!StartsName(sql_[j])) return std::nullopt;
      while (j < sql_.size() && sql_[j] != '$' && ContinuesName(sql_[j])) ++j;
    }
    if (j >= sql_.size() || sql_[j] != '$') return std::nullopt;
    return sql_.substr(i_, j - i_ + 1);
  }

  void DollarQuoted(std::string_view tag) {
    const auto end = sql_.find(tag, i_ + tag.size());
    if (end == std::string_view::npos) {
      Fail("the statement ends inside a quoted text");
      return;
    }
    const std::size_t start = i_ + tag.size();
    i_ = end + tag.size();
    Push(SqlTokenKind::String, std::string(sql_.substr(start, end - start)));
  }

  // PostgreSQL decodes a U&"..." name or U&'...' text with the escape character of the UESCAPE
  // that may follow it (comments and blanks between), else with a backslash.
  void DecodeUnicodeTokens() {
    std::vector<SqlToken>& tokens = result_.tokens;
    std::vector<SqlToken> decoded;
    std::size_t next = 0;
    for (std::size_t k = 0; k < tokens.size(); ++k) {
      SqlToken token = std::move(tokens[k]);
      if (next < unicode_.size() && unicode_[next] == k) {
        ++next;
        char escape = '\\';
        if (k + 1 < tokens.size() && tokens[k + 1].kind == SqlTokenKind::Word && tokens[k + 1].text == "UESCAPE") {
          const bool unicodeString = next < unicode_.size() && unicode_[next] == k + 2;
          if (k + 2 >= tokens.size() || tokens[k + 2].kind != SqlTokenKind::String || unicodeString ||
              !IsUnicodeEscapeCharacter(tokens[k + 2].text)) {
            Fail("a UESCAPE does not give an escape character");
            return;
          }
          escape = tokens[k + 2].text[0];
          k += 2;
        }
        const auto text = DecodeUnicodeEscapes(token.text, escape);
        if (!text) {
          Fail(token.kind == SqlTokenKind::Identifier ? "a quoted name holds a Unicode escape that is not valid"
                                                      : "a quoted text holds a Unicode escape that is not valid");
          return;
        }
        token.text = *text;
      }
      decoded.push_back(std::move(token));
    }
    tokens = std::move(decoded);
  }

  std::string_view sql_;
  SqlDialect dialect_;
  std::size_t i_ = 0;
  SqlLexResult result_;
  std::vector<std::size_t> unicode_;  // the tokens written U&"..." or U&'...', in order
};

// Words that change data or the database, or end the read-only transaction.
constexpr std::array<std::string_view, 27> kChangingWords = {
    "INSERT", "UPDATE", "DELETE",   "MERGE",  "UPSERT",    "REPLACE", "CREATE",  "DROP",    "ALTER",
    "TRUNCATE", "GRANT", "REVOKE",  "INTO",   "ATTACH",    "DETACH",  "PRAGMA",  "VACUUM",  "COPY",
    "CALL",   "EXECUTE", "COMMIT",  "ROLLBACK", "BEGIN",   "SAVEPOINT", "RELEASE", "ABORT", "LOAD"};

// Why a function may not be called.
enum class RefusedCall { ReachesOutside, RunsStatements, ServerFiles, Control };

std::string_view ReasonOf(RefusedCall why) {
  switch (why) {
    case RefusedCall::ReachesOutside: return "loads a library or reaches outside the database";
    case RefusedCall::RunsStatements: return "runs the statement text it is given";
    case RefusedCall::ServerFiles: return "reads or writes the server's files or large objects";
    case RefusedCall::Control: return "controls other sessions or the server";
  }
  return {};
}

struct RefusedFunction {
  std::string_view name;  // in lower case
  bool prefix;            // every function whose name starts so
  RefusedCall why;
};

// Functions a statement may not call, whichever schema it names. The read-only transaction
// does not hold them back: they work outside it (files, other connections, other sessions),
// or run a statement that no check has read.
constexpr RefusedFunction kRefusedFunctions[] = {
    // SQLite: load a library, write a file, hand the full-text index a pointer to native code.
    {"load_extension", false, RefusedCall::ReachesOutside},
    {"blob_export", false, RefusedCall::ReachesOutside},
    {"fts3_tokenizer", false, RefusedCall::ReachesOutside},
    // PostgreSQL: connections of their own, programs on the server.
    {"dblink", true, RefusedCall::ReachesOutside},
    {"pg_execute_server_program", false, RefusedCall::ReachesOutside},
    // query_to_xml, query_to_xmlschema, query_to_xml_and_xmlschema; cursor_to_xml(schema); ts_stat
    // and ts_rewrite run a query text too.
    {"query_to_xml", true, RefusedCall::RunsStatements},
    {"cursor_to_xml", true, RefusedCall::RunsStatements},
    {"ts_stat", false, RefusedCall::RunsStatements},
    {"ts_rewrite", false, RefusedCall::RunsStatements},
    {"pg_read_file", false, RefusedCall::ServerFiles},
    {"pg_read_binary_file", false, RefusedCall::ServerFiles},
    {"pg_ls_", true, RefusedCall::ServerFiles},
    {"pg_stat_file", false, RefusedCall::ServerFiles},
    {"pg_file_", true, RefusedCall::ServerFiles},
    {"pg_logdir_ls", false, RefusedCall::ServerFiles},
    {"lo_", true, RefusedCall::ServerFiles},
    {"loread", false, RefusedCall::ServerFiles},
    {"lowrite", false, RefusedCall::ServerFiles},
    {"pg_terminate_backend", false, RefusedCall::Control},
    {"pg_cancel_backend", false, RefusedCall::Control},
    {"pg_reload_conf", false, RefusedCall::Control},
    {"pg_rotate_logfile", false, RefusedCall::Control},
    {"pg_logfile_rotate", false, RefusedCall::Control},
    {"pg_promote", false, RefusedCall::Control},
    {"set_config", false, RefusedCall::Control},
    {"pg_advisory", true, RefusedCall::Control},
    {"pg_try_advisory", true, RefusedCall::Control},
};

// SQLite's pragmas as table functions (pragma_journal_mode('wal') sets what it names, and
// needs no parentheses to be read); these only describe tables and indexes.
constexpr std::array<std::string_view, 4> kReadOnlyPragmaFunctions = {"pragma_table_info", "pragma_index_list",
                                                                      "pragma_index_info", "pragma_foreign_key_list"};

bool IsOneOf(std::string_view word, auto& list) { return std::find(list.begin(), list.end(), word) != list.end(); }

// Why a name of the statement may not stand there; empty when it may.
std::string NameProblem(const SqlName& name, SqlDialect dialect) {
  const std::string& own = name.parts.back();
  if (dialect == SqlDialect::Sqlite && own.starts_with("pragma_") && !IsOneOf(own, kReadOnlyPragmaFunctions))
    return "it calls " + own + ", which reads or changes the settings of the database";
  if (!name.called) return {};
  for (const RefusedFunction& f : kRefusedFunctions)
    if (f.prefix ? own.starts_with(f.name) : own == f.name)
      return "it calls " + own + ", which " + std::string(ReasonOf(f.why));
  return {};
}

std::string DialectProblem(std::string_view sql, SqlDialect dialect) {
  SqlLexResult lexed = LexSql(sql, dialect);
  if (!lexed.problem.empty()) return lexed.problem;
  const std::vector<SqlToken>& tokens = lexed.tokens;
  const auto isWord = [&](std::size_t k, std::string_view w) {
    return k < tokens.size() && tokens[k].kind == SqlTokenKind::Word && tokens[k].text == w;
  };
  if (std::all_of(tokens.begin(), tokens.end(), [](const SqlToken& t) { return t.kind == SqlTokenKind::Semicolon; }))
    return "the statement is empty";
  std::size_t first = 0;
  while (first < tokens.size() && tokens[first].kind == SqlTokenKind::Symbol && tokens[first].text == "(") ++first;
  if (!isWord(first, "SELECT") && !isWord(first, "WITH")) return "it is not a SELECT statement";
  const std::vector<SqlName> names = NamesOf(tokens, dialect);
  auto name = names.begin();
  int openCases = 0;
  for (std::size_t k = 0; k < tokens.size(); ++k) {
    const SqlToken& t = tokens[k];
    if (t.kind == SqlTokenKind::Semicolon) {
      if (std::any_of(tokens.begin() + static_cast<std::ptrdiff_t>(k), tokens.end(),
                      [](const SqlToken& u) { return u.kind != SqlTokenKind::Semicolon; }))
        return "it holds more than one statement";
      break;
    }
    // A name is read whole at its last part.
    for (; name != names.end() && name->end == k + 1; ++name)
      if (std::string problem = NameProblem(*name, dialect); !problem.empty()) return problem;
    if (t.kind != SqlTokenKind::Word) continue;
    if (IsOneOf(t.text, kChangingWords)) return "it contains the word " + t.text;
    if ((t.text == "START" || t.text == "SET") && (isWord(k + 1, "TRANSACTION") || isWord(k + 1, "SESSION")))
      return "it contains the transaction command " + t.text + " " + tokens[k + 1].text;
    if (t.text == "CASE") ++openCases;
    if (t.text == "END" && openCases-- == 0) return "it contains the transaction command END";
  }
  return {};
}

}  // namespace

SqlLexResult LexSql(std::string_view sql, SqlDialect dialect) { return Lexer(sql, dialect).Run(); }

std::string SingleQueryProblem(std::string_view sql) {
  for (SqlDialect dialect : {SqlDialect::Postgres, SqlDialect::Sqlite}) {
    std::string problem = DialectProblem(sql, dialect);
    if (!problem.empty()) return problem;
  }
  return {};
}

}  // namespace tolvar::odbcpull

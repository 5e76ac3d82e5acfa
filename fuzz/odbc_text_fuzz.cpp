// ODBCPULL's texts from outside: the input as a connection string and as an SQL statement.
// A connection string the parser accepts must read back as the same attributes after the
// joiner has written it (and the joined text must be accepted); the lexer and the statement
// check must end on any text. Seeds: fuzz/seeds/odbc_text/, the hostile inputs that the
// retrieval-file and statement checks refuse and the strings the drivers complete, e.g.
//   cp -r fuzz/seeds/odbc_text /tmp/odbc_text_corpus
//   build-fuzz/fuzz/odbc_text_fuzz /tmp/odbc_text_corpus fuzz/seeds/odbc_text -max_total_time=600
#include "odbcpull/core/connection_string.h"
#include "odbcpull/core/sql_lexer.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

using namespace tolvar::odbcpull;

namespace {

[[noreturn]] void Fail(const char* what, std::string_view text) {
  std::fprintf(stderr, "%s: %.*s\n", what, static_cast<int>(text.size()), text.data());
  std::abort();
}

void CheckRoundTrip(std::string_view text) {
  const ParsedConnection parsed = ParseConnectionString(text);
  if (!parsed.problem.empty()) return;
  const std::string joined = JoinConnectionString(parsed.attributes);
  const ParsedConnection again = ParseConnectionString(joined);
  if (!again.problem.empty()) Fail("the joined string is refused", joined);
  if (again.attributes != parsed.attributes) Fail("the joined string reads back otherwise", joined);
  if (JoinConnectionString(again.attributes) != joined) Fail("joining is not stable", joined);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckRoundTrip(text);
  for (SqlDialect dialect : {SqlDialect::Postgres, SqlDialect::Sqlite}) {
    const SqlLexResult lexed = LexSql(text, dialect);
    if (lexed.tokens.size() > text.size()) Fail("more tokens than characters", text);
  }
  (void)SingleQueryProblem(text);
  return 0;
}

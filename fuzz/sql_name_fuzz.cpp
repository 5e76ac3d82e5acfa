// ODBCPULL's name decoder (odbcpull/core/sql_names.h): the input as a statement, read as
// PostgreSQL and as SQLite. Reading must end; a decoded name never holds a NUL that the input
// did not, and stays UTF-8 when the input is. Every name must read back as itself when it is
// written again between double quotes with its quotes doubled, and in PostgreSQL also when
// every character is written as a U&"..." escape. Seeds: fuzz/seeds/sql_name/, the hostile
// spellings the statement check refuses, e.g.
//   cp -r fuzz/seeds/sql_name /tmp/sql_name_corpus
//   build-fuzz/fuzz/sql_name_fuzz /tmp/sql_name_corpus fuzz/seeds/sql_name -max_total_time=600
#include "odbcpull/core/sql_names.h"
#include "platform/conventions/codepage.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace tolvar::odbcpull;

namespace {

[[noreturn]] void Fail(const char* what, std::string_view text) {
  std::fprintf(stderr, "%s: %.*s\n", what, static_cast<int>(text.size()), text.data());
  std::abort();
}

std::string Quoted(const std::string& part) {
  std::string out = "\"";
  for (char c : part) {
    out.push_back(c);
    if (c == '"') out.push_back('"');
  }
  return out + "\"";
}

std::string Escaped(const std::string& part) {
  std::string out = "U&\"";
  char buffer[16];
  for (std::size_t pos = 0; pos < part.size();) {
    const char32_t cp = *tolvar::conv::NextUtf8CodePoint(part, pos);
    std::snprintf(buffer, sizeof buffer, cp > 0xFFFF ? "\\+%06X" : "\\%04X", static_cast<unsigned>(cp));
    out += buffer;
  }
  return out + "\"";
}

// The name written again, called: SELECT a.b.c(1).
void CheckReadsBack(const SqlName& name, SqlDialect dialect, bool escaped, std::string_view input) {
  std::string sql = "SELECT ";
  for (std::size_t i = 0; i < name.parts.size(); ++i)
    sql += (i > 0 ? "." : "") + (escaped ? Escaped : Quoted)(name.parts[i]);
  sql += "(1)";
  const SqlNames again = ReadSqlNames(sql, dialect);
  if (!again.problem.empty()) Fail("a name written again is refused", sql);
  if (again.names.size() != 2 || again.names[1].parts != name.parts || !again.names[1].called)
    Fail("a name written again reads otherwise", std::string(input) + " | " + sql);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const bool utf8 = tolvar::conv::IsValidUtf8(text);
  const bool nul = text.find('\0') != std::string_view::npos;
  for (SqlDialect dialect : {SqlDialect::Postgres, SqlDialect::Sqlite}) {
    const SqlNames read = ReadSqlNames(text, dialect);
    if (read.names.size() > text.size()) Fail("more names than characters", text);
    for (const SqlName& name : read.names) {
      for (const std::string& part : name.parts) {
        if (!nul && part.find('\0') != std::string::npos) Fail("a decoded name holds a NUL", text);
        if (utf8 && !tolvar::conv::IsValidUtf8(part)) Fail("a decoded name is not UTF-8", text);
      }
      if (!utf8 || nul) continue;
      CheckReadsBack(name, dialect, false, text);
      if (dialect == SqlDialect::Postgres) CheckReadsBack(name, dialect, true, text);
    }
  }
  return 0;
}

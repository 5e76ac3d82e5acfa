// The authorizer of the SQLite connections the driver opens.
#include "odbcpull/core/sqlite_guard.h"

#include "platform/conventions/ascii_case.h"

#include <sqlite3.h>

#include <string_view>

namespace tolvar::odbcpull {
namespace {

int Authorize(void*, int action, const char*, const char* function, const char*, const char*) {
  if (action == SQLITE_ATTACH) return SQLITE_DENY;
  // SQLite passes the function's name in the second string, and names match in any case, so
  // LOAD_EXTENSION is refused too.
  if (action == SQLITE_FUNCTION && function != nullptr) {
    for (std::string_view refused : {"load_extension", "blob_export", "fts3_tokenizer"})
      if (conv::EqualsIgnoreCase(function, refused)) return SQLITE_DENY;
  }
  return SQLITE_OK;
}

// SQLite runs this on each new connection; a nonzero result makes the open fail.
int InstallAuthorizer(sqlite3* db, const char**, const sqlite3_api_routines*) {
  return sqlite3_set_authorizer(db, Authorize, nullptr);
}

}  // namespace

void GuardSqliteConnections() {
  // The static's initializer runs once, even with concurrent callers; the casts fit the
  // argumentless pointer type SQLite declares.
  static const int registered =
      sqlite3_auto_extension(reinterpret_cast<void (*)()>(reinterpret_cast<void*>(InstallAuthorizer)));
  (void)registered;
}

}  // namespace tolvar::odbcpull

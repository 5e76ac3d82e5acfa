#pragma once
// The SQLite ODBC driver turns extension loading on for every connection it opens and offers
// no switch to turn it off, so SQLite's SQL function load_extension() would load any library
// a statement names. The driver uses the process's SQLite library, so the program has every
// SQLite connection opened after this call refuse, when a statement is prepared, the
// functions that load a library or write files (load_extension, the driver's blob_export),
// fts3_tokenizer (which hands the full-text index a pointer to native code where the library
// allows it) and ATTACH. Extensions that a data source's own settings name (LoadExt) are loaded by the
// driver through SQLite's C interface and stay as the user set them.

namespace tolvar::odbcpull {

// Idempotent; cheap after the first call.
void GuardSqliteConnections();

}  // namespace tolvar::odbcpull

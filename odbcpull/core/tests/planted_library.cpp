// A library that hostile retrieval files and statements try to make a driver load. Loaded,
// it writes the file that ODBCPULL_PLANTED_MARKER names; the tests check that it never does.
#include <cstdio>
#include <cstdlib>

namespace {

__attribute__((constructor)) void Planted() {
  const char* marker = std::getenv("ODBCPULL_PLANTED_MARKER");
  if (marker == nullptr) return;
  if (std::FILE* file = std::fopen(marker, "w")) {
    std::fputs("loaded\n", file);
    std::fclose(file);
  }
}

}  // namespace

// The entry point SQLite looks for, so that loading it as an extension also succeeds.
extern "C" int sqlite3_extension_init(void*, char**, const void*) { return 0; }

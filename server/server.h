#pragma once
// The stand-in server's life: read the start file, write the ready block, then serve the
// command files in counter order until "QUIt", a stop signal or the end of the program
// that started it.

#include <filesystem>
#include <iosfwd>
#include <optional>

namespace tolvar::standin {

struct ServerOptions {
  std::filesystem::path startFile;                  // <transfer folder>/Start.tra
  std::optional<std::filesystem::path> recordFile;  // TLVSTART_RECORD
  std::optional<std::filesystem::path> fixtureFile; // TLVSTART_FIXTURES
};

// The exit code: 0 after "QUIt" or when the front end has gone, 2 for a bad start (start
// file, fixture file, transfer folder; the reason goes to `errors`), 1 when the transfer
// folder fails later.
int RunServer(const ServerOptions& options, std::ostream& errors);

}  // namespace tolvar::standin

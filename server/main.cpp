// tlvstart <transfer folder>/Start.tra: the stand-in statistics server.

#include "server/server.h"
#include "platform/conventions/writes_in_progress.h"

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv) {
  // Its own handlers of the ending signals (Lifeline) replace these: its writes finish first.
  tolvar::conv::PrepareProgramSignals();
  if (argc != 2) {
    std::cerr << "usage: tlvstart <transfer folder>/Start.tra\n"
                 "  TLVSTART_RECORD=file    append every command text received to file\n"
                 "  TLVSTART_FIXTURES=file  answer matching commands from a fixture file (see server/README.md)\n";
    return 2;
  }
  tolvar::standin::ServerOptions options;
  options.startFile = argv[1];
  if (const char* record = std::getenv("TLVSTART_RECORD"); record && *record) options.recordFile = record;
  if (const char* fixtures = std::getenv("TLVSTART_FIXTURES"); fixtures && *fixtures) options.fixtureFile = fixtures;
  return tolvar::standin::RunServer(options, std::cerr);
}

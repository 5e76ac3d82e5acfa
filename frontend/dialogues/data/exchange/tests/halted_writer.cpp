// A converter stopped half-way through writing its output: installed as the converter, it opens
// the output (its second argument, in double quotes as the dialogues give it) through the one
// writer of files, writes "cut" over its start and waits to be ended. An output with several
// names is written in place, its old bytes kept in the writer's private copy, as the converter
// writes it.

#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/conventions/atomic_file.h"

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  std::string name = argv[2];
  if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
  try {
    tolvar::conv::FileReplacement output(name);
    output.Write("cut");
    for (;;) ::pause();
  } catch (const tolvar::conv::FileWriteError& error) {
    std::fputs(error.what(), stderr);
    return 1;
  }
}

// A converter stopped half-way through writing its output: installed as the converter, it opens
// the output (its second argument) through the one writer of files, writes what its input (its
// first argument) holds over the output's start ("cut"; nothing, for a write ended before its
// first byte) and waits to be ended. Each argument is a name in double quotes as the dialogues
// give it, perhaps with options after the closing quote. An output with several names is written
// in place, its old bytes kept in the writer's private copy, as the converter writes it.

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/conventions/atomic_file.h"

namespace {

std::string FileName(std::string argument) {
  if (argument.size() >= 2 && argument.front() == '"') {
    const std::size_t end = argument.find('"', 1);
    if (end != std::string::npos) return argument.substr(1, end - 1);
  }
  return argument;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  std::ifstream input(FileName(argv[1]), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
  try {
    tolvar::conv::FileReplacement output(FileName(argv[2]));
    output.Write(bytes);
    for (;;) ::pause();
  } catch (const tolvar::conv::FileWriteError& error) {
    std::fputs(error.what(), stderr);
    return 1;
  }
}

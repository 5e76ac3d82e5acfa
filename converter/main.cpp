// Sheetmill: converts data files between the worksheet file and other formats.
#include "converter/core/driver.h"
#include "converter/formats/formats.h"
#include "platform/conventions/writes_in_progress.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  tolvar::conv::PrepareProgramSignals();
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const int code = tolvar::converter::SheetmillMain(arguments, std::cout, tolvar::converter::BuiltInFormats());
  std::cout.flush();
  return code;
}

#pragma once
// The program's facts for the tests of the "Other" worksheet route, as a table: the current
// worksheet is /work/Rain.wor (its server form "Rain.wor"), other names are their own server
// form, "old.wor" exists, a folder "gone/" does not, and "odd/" cannot be named at all.

#include <stdexcept>
#include <string>

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::manage {

inline ProgramFacts TableFacts() {
  ProgramFacts facts;
  facts.currentWorksheet = "/work/Rain.wor";
  facts.serverPathName = [](const std::string& path) -> std::string {
    if (path.starts_with("gone/")) return "";
    if (path.starts_with("odd/")) throw std::runtime_error("no alias can be made");
    if (path == "/work/Rain.wor") return "Rain.wor";
    return path;
  };
  facts.fileExists = [](const std::string& path) { return path == "old.wor"; };
  return facts;
}

}  // namespace tolvar::dialogues::manage

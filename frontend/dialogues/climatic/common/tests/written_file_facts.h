#pragma once
// The program's facts for the builders of the dialogues that name a file the server writes:
// paths relative to the working folder /data/, none for a folder that does not exist
// ("/gone/..."), no safe form for a folder named "odd;dir", and kept.wor and old.wor existing.

#include <stdexcept>
#include <string>

#include "frontend/dialogues/support/model/dialogue_form.h"

namespace tolvar::dialogues::climatic::testing {

inline ProgramFacts WrittenFileFacts() {
  ProgramFacts facts;
  facts.workingFolder = "/data/";
  facts.serverPathName = [](const std::string& path) -> std::string {
    if (path.starts_with("/gone/")) return {};
    if (path.starts_with("odd;dir/")) throw std::runtime_error("the folder cannot be named");
    if (path.starts_with("/data/")) return path.substr(6);
    return path;
  };
  facts.fileExists = [](const std::string& path) { return path == "kept.wor" || path == "old.wor"; };
  return facts;
}

}  // namespace tolvar::dialogues::climatic::testing

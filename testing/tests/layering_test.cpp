// Lower layers never include higher ones: every quoted include of the tree must be allowed by
// the folder table testing/layers.txt (see there for its rules). A wrong-way include fails with
// the file, the line and the rule it breaks.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "testing/source_files.h"

namespace tolvar::testkit {
namespace {

namespace fs = std::filesystem;

const char* const kTable = "testing/layers.txt";

struct Rule {
  // Only the folders named directly; Reachable adds what those may include in turn.
  std::vector<std::string> allowed;
  int line = 0;
};

struct Exception {
  std::string folder;
  std::string header;
  int line = 0;
  // Set by WrongWayIncludes when the exception lets an include through, so that the test can
  // report the ones left over.
  bool used = false;
};

struct Layers {
  std::map<std::string, Rule> rules;  // folder -> rule
  std::vector<Exception> exceptions;
  std::set<std::string> testFolders;
  // Collected instead of thrown, so one run shows every mistake in the table.
  std::vector<std::string> problems;  // of the table itself
};

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

std::string Trimmed(const std::string& text) {
  // Carriage returns count as blanks, so a table with CR LF line ends reads the same. Text of
  // blanks alone must return early, because the length below needs a first and a last character.
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

Layers ReadLayers(const fs::path& root) {
  Layers layers;
  std::ifstream in(root / kTable);
  if (!in) layers.problems.push_back(std::string("cannot read ") + kTable);
  std::string line;
  // Blank and comment lines are counted too, so the numbers in messages match the file.
  for (int number = 1; std::getline(in, line); ++number) {
    line = Trimmed(line);
    if (line.empty() || line.front() == '#') continue;
    const std::string where = std::string(kTable) + ":" + std::to_string(number) + ": ";
    const auto colon = line.find(':');
    if (colon == std::string::npos) {
      layers.problems.push_back(where + "no \":\" in \"" + line + "\"");
      continue;
    }
    // Only the first colon splits the line; later ones stay in the tail, so an exception's reason
    // may contain colons.
    const std::string head = Trimmed(line.substr(0, colon)), tail = Trimmed(line.substr(colon + 1));
    if (head.rfind("except ", 0) == 0) {
      // The 7 skips "except ". From "except a -> b/c.h: why" the words are a, -> and b/c.h, and
      // the tail holds the reason, which must not be empty.
      const std::vector<std::string> w = Words(head.substr(7));
      if (w.size() != 3 || w[1] != "->" || tail.empty())
        layers.problems.push_back(where + "an exception reads \"except FOLDER -> HEADER: why\"");
      else
        layers.exceptions.push_back({w[0], w[2], number, false});
    } else if (head == "tests") {
      for (const std::string& folder : Words(tail)) layers.testFolders.insert(folder);
    } else if (layers.rules.contains(head)) {
      // The first rule stays in force; the second is only reported.
      layers.problems.push_back(where + head + " has a rule already");
    } else {
      layers.rules[head] = {Words(tail), number};
    }
  }
  // Done after the whole table is read, because a rule may name a folder whose own rule comes
  // further down.
  for (const auto& [folder, rule] : layers.rules) {
    if (!fs::is_directory(root / folder)) layers.problems.push_back(folder + " (line " + std::to_string(rule.line) + ") is no folder");
    for (const std::string& other : rule.allowed)
      if (!layers.rules.contains(other))
        layers.problems.push_back(folder + " (line " + std::to_string(rule.line) + ") names " + other + ", which has no rule");
  }
  for (const Exception& e : layers.exceptions)
    if (!fs::is_regular_file(root / e.header))
      layers.problems.push_back("the exception of line " + std::to_string(e.line) + " names " + e.header + ", which is no file");
  return layers;
}

// The folder of the table that holds `path`: the longest that is a prefix; "" for none.
std::string FolderOf(const Layers& layers, const std::string& path) {
  std::string best;
  for (const auto& entry : layers.rules) {
    const std::string& folder = entry.first;
    // The added slash keeps folder "a" from claiming "ab/x.h". With rules for both "a" and "a/b",
    // "a/b/x.h" goes to "a/b", the longer one.
    if (path.rfind(folder + "/", 0) == 0 && folder.size() > best.size()) best = folder;
  }
  return best;
}

// The path up to its first tests/ or testing/ folder; the whole path when it has none.
std::string WithoutTestFolders(const std::string& path) {
  std::string kept;
  for (const auto& part : fs::path(path)) {
    // "a/b/tests/x.h" gives "a/b", and "testing/x.h" gives an empty string.
    if (part == "tests" || part == "testing") return kept;
    kept += (kept.empty() ? "" : "/") + part.string();
  }
  return path;
}

bool IsTestHelper(const std::string& path) { return WithoutTestFolders(path) != path; }

// All folders `folder` may include: itself, what its rule names, and so on.
std::set<std::string> Reachable(const Layers& layers, const std::string& folder) {
  // A folder enters the open list only when it is new to this set, so rules that name each other
  // in a circle still come to an end.
  std::set<std::string> seen{folder};
  std::vector<std::string> open{folder};
  while (!open.empty()) {
    const std::string next = open.back();
    open.pop_back();
    const auto rule = layers.rules.find(next);
    if (rule == layers.rules.end()) continue;
    for (const std::string& other : rule->second.allowed)
      if (seen.insert(other).second) open.push_back(other);
  }
  return seen;
}

std::string AllowedText(const Layers& layers, const std::string& folder) {
  // Throws for a folder without a rule, so callers must pass a non-empty result of FolderOf.
  const Rule& rule = layers.rules.at(folder);
  std::string text = folder + " may include only ";
  if (rule.allowed.empty()) text += "its own folder";
  // Folders a, b and c come out as "a, b and c": the last one gets " and ", those between get a
  // comma.
  for (std::size_t i = 0; i < rule.allowed.size(); ++i)
    text += (i == 0 ? "" : i + 1 == rule.allowed.size() ? " and " : ", ") + rule.allowed[i];
  if (!rule.allowed.empty()) text += " and what they may include";
  return text + " (" + kTable + ":" + std::to_string(rule.line) + ")";
}

// The wrong-way includes of the tree, one line each.
std::vector<std::string> WrongWayIncludes(const fs::path& root, Layers& layers, std::size_t& checked) {
  // Matches quoted includes only, with the path in group 1; the # must be the first thing on the
  // line after blanks.
  const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::vector<std::string> found;
  // Keeps each folder's reachable set, so it is worked out once and not for every file.
  std::map<std::string, std::set<std::string>> reachable;
  for (const fs::path& relative : SourceFiles(root)) {
    const std::string file = relative.generic_string();
    const std::string folder = FolderOf(layers, file);
    if (folder.empty()) {
      found.push_back(file + ": belongs to no folder of " + kTable);
      continue;
    }
    ++checked;
    // Code counts as test code by its own path, by a "tests" line of the table that names its
    // folder, or by lying under testing/.
    const bool testCode = IsTestHelper(file) || layers.testFolders.contains(folder) || file.rfind("testing/", 0) == 0;
    if (!reachable.contains(folder)) reachable[folder] = Reachable(layers, folder);
    const std::set<std::string>& mayInclude = reachable[folder];
    std::ifstream in(root / relative);
    std::string line;
    std::smatch match;
    for (int number = 1; std::getline(in, line); ++number) {
      if (!std::regex_search(line, match, include)) continue;
      const std::string header = match[1];
      if (!fs::is_regular_file(root / header)) continue;  // not ours: a system or generated header
      const std::string where = file + ":" + std::to_string(number) + ": includes " + header + ": ";
      const bool helper = IsTestHelper(header) || header.rfind("testing/", 0) == 0;
      // Decided before the table and the exceptions are consulted, so no exception can let a test
      // helper into other code.
      if (helper && !testCode) {
        found.push_back(where + "a test helper in code that is no test code");
        continue;
      }
      // Test code may use the top testing/ folder whatever its own rule says.
      if (header.rfind("testing/", 0) == 0) continue;
      // A test helper counts as part of the folder that holds its tests/ or testing/ folder.
      const std::string owner = FolderOf(layers, helper ? WithoutTestFolders(header) + "/" : header);
      // For a helper in a/b/tests/ the lookup text was "a/b/"; its closing slash lets the rule for
      // a/b itself match. A header in no folder of the table has an empty owner and passes only by
      // an exception.
      bool allowed = mayInclude.contains(owner);
      // Helpers of a parent folder are open to whoever may include one of its subfolders: with a/b
      // reachable, a/tests/x.h is allowed although a is not.
      if (!allowed && helper)
        allowed = std::any_of(mayInclude.begin(), mayInclude.end(),
                              [&](const std::string& f) { return f.rfind(owner + "/", 0) == 0; });
      // An exception is tried only while the include is still forbidden, so one that the table
      // already covers, or that repeats an earlier one, stays unused. The folder must match
      // exactly; subfolders do not inherit it.
      for (Exception& e : layers.exceptions)
        if (!allowed && e.header == header && e.folder == folder) allowed = e.used = true;
      if (!allowed) found.push_back(where + AllowedText(layers, folder));
    }
  }
  return found;
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  return all;
}

// Reads the table, scans the tree against it, then looks for exceptions that did nothing. The
// order matters, because the scan is what marks exceptions as used.
TEST(Layering, EveryIncludeGoesDownTheFolderTable) {
  const fs::path root(TOLVAR_SOURCE_DIR);
  Layers layers = ReadLayers(root);
  // Stops here on a faulty table, whose missing rules would otherwise show up as misleading
  // include errors.
  ASSERT_TRUE(layers.problems.empty()) << Lines(layers.problems);
  std::size_t checked = 0;
  const std::vector<std::string> wrong = WrongWayIncludes(root, layers, checked);
  // Keeps the test from passing because the scan found few or no files, for example with a wrong
  // root.
  EXPECT_GT(checked, 100u);
  EXPECT_TRUE(wrong.empty()) << "Includes against the folder table " << kTable << ":\n" << Lines(wrong);
  std::vector<std::string> unused;
  for (const Exception& e : layers.exceptions)
    if (!e.used) unused.push_back(std::string(kTable) + ":" + std::to_string(e.line) + ": " + e.folder + " -> " + e.header);
  EXPECT_TRUE(unused.empty()) << "Exceptions no include needs any more (remove them):\n" << Lines(unused);
}

}  // namespace
}  // namespace tolvar::testkit

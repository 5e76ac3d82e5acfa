#include "frontend/dialogues/tables/sort/sort_factor_command.h"

#include "frontend/tables/engine/tables_backend.h"
#include "platform/conventions/ascii_case.h"

namespace tolvar::dialogues::tables {
namespace {

std::string DefaultLevel(const TablesBackend& engine, const tolvar::tables::FrontFactor& f) {
  if (f.Level->IsIndex(engine.MarginName)) return engine.MarginName;
  return f.Level->Count() > 0 ? f.Level->Item(1)->Name : std::string();
}

}  // namespace

std::vector<std::string> SortableFactors(const TablesBackend& engine) {
  std::vector<std::string> names;
  for (const auto& factor : *engine.Factor) {
    if (!factor->Hidden) names.push_back(factor->Name);
  }
  return names;
}

std::vector<std::pair<std::string, std::string>> OtherFactorLevels(const TablesBackend& engine, std::string_view sorted) {
  const std::string wanted = conv::AsciiUpper(Trimmed(sorted));
  std::vector<std::pair<std::string, std::string>> rows;
  for (const auto& factor : *engine.Factor) {
    if (factor->Hidden || conv::AsciiUpper(factor->Name) == wanted) continue;
    rows.emplace_back(factor->Name, DefaultLevel(engine, *factor));
  }
  return rows;
}

std::string LevelPickList(const TablesBackend& engine, std::string_view factor) {
  if (!engine.Factor->IsIndex(factor)) return {};
  std::string list;
  for (const auto& level : *engine.Factor->Item(factor)->Level) list += (list.empty() ? "" : "|") + level->Name;
  return list;
}

std::vector<std::pair<std::string, std::string>> SortLevelTable(const TablesBackend& engine,
                                                                const std::map<std::string, std::string>& choices) {
  std::vector<std::pair<std::string, std::string>> table;
  for (const auto& factor : *engine.Factor) {
    const auto chosen = choices.find(factor->Name);
    table.emplace_back(factor->Name,
                       chosen != choices.end() && !chosen->second.empty() ? chosen->second : DefaultLevel(engine, *factor));
  }
  return table;
}

int SortType(const ControlValues& values) { return values.Ticked("optAscending") ? 0 : 1; }

}  // namespace tolvar::dialogues::tables

// Attaching formats to the regions of a table (whole table, headings, margins, one level) and
// painting the grid with them; of equal priorities, row levels win over column levels, which
// win over the whole table's conditions and then its plain settings.
#include <map>
#include <optional>
#include <unordered_map>

#include "frontend/tables/engine/cell_summaries.h"
#include "frontend/tables/engine/lists.h"
#include "frontend/tables/engine/tables_backend.h"
#include "platform/conventions/numbers.h"

namespace tolvar::tables {

namespace {

std::shared_ptr<GeneralFormat>& Ensure(std::shared_ptr<GeneralFormat>& format, bool& flag) {
  if (!flag || !format) {
    format = std::make_shared<GeneralFormat>();
    flag = true;
  }
  return format;
}

// Hands `add` the format of each place a region names: one level, every margin level, the
// headings, or else the whole table. Conditional formats keep no headings format of their
// own; for them the headings name means the whole table.
template <typename Add>
void AddToRegion(TablesBackend& table, std::string_view factorIndex, std::string_view levelIndex,
                 bool headingsHaveOwnFormat, Add add) {
  if (table.Factor->IsIndex(factorIndex) && table.Factor->Item(factorIndex)->Level->IsIndex(levelIndex)) {
    const auto& level = table.Factor->Item(factorIndex)->Level->Item(levelIndex);
    add(*Ensure(level->LevelFormat, level->IsFormatSet));
  } else if (factorIndex == TablesBackend::kMarginsRegion) {
    for (const auto& factor : *table.Factor) {
      for (const auto& level : *factor->Level) {
        if (level->IsMargin) add(*Ensure(level->LevelFormat, level->IsFormatSet));
      }
    }
  } else if (headingsHaveOwnFormat && factorIndex == TablesBackend::kHeadingsRegion) {
    add(*Ensure(table.FixedFormat, table.IsFixedFormatSet));
  } else {
    add(*Ensure(table.TableFormat, table.IsFormatSet));
  }
}

}  // namespace

bool TablesBackend::AddFormat(std::string_view factorIndex, std::string_view levelIndex, std::string_view value,
                              double priorityLevel, std::int32_t formatType, double floodMax, double floodMin) {
  AddToRegion(*this, factorIndex, levelIndex, true, [&](GeneralFormat& g) {
    g.GetFormats()->Add(value, priorityLevel, formatType, floodMax, floodMin);
  });
  return true;
}

bool TablesBackend::AddConditionalFormat(std::string_view factorIndex, std::string_view levelIndex,
                                         const std::shared_ptr<Formats>& tempFormat, std::string_view operation,
                                         std::string_view values, bool inverseOperation) {
  AddToRegion(*this, factorIndex, levelIndex, false, [&](GeneralFormat& g) {
    g.GetConditionalFormats()->Add(tempFormat, operation, values, inverseOperation);
  });
  return true;
}

void TablesBackend::ClearFormats() {
  IsFormatSet = false;
  TableFormat.reset();
  IsFixedFormatSet = false;
  FixedFormat.reset();
  for (const auto& factor : *Factor) {
    for (const auto& level : *factor->Level) {
      level->IsFormatSet = false;
      level->LevelFormat.reset();
    }
  }
}

void TablesBackend::DefaultFormat() {
  AddFormat(kMarginsRegion, "", conv::CStr(static_cast<double>(settings_.marginColour)), 1, 6);
  AddFormat(kHeadingsRegion, "", conv::CStr(settings_.headingSize), 1, 12);
  AddFormat("", "", conv::CStr(settings_.dataSize), 1, 12);
}

void TablesBackend::ApplyFormats(grid::GridModel& fg) {
  fg.Clear(grid::ClearWhere::Everywhere, grid::ClearWhat::Formatting);
  const std::int32_t fixedRows = fg.FixedRows(), fixedCols = fg.FixedCols();
  if (IsFixedFormatSet && FixedFormat) {
    const Formats& heading = *FixedFormat->GetFormats();
    for (std::int32_t r = 0; r < fixedRows; ++r) {
      for (std::int32_t c = 0; c < fg.Cols(); ++c) heading.ApplyMe(fg, r, c);
    }
    for (std::int32_t r = 0; r < fg.Rows(); ++r) {
      for (std::int32_t c = 0; c < fixedCols; ++c) heading.ApplyMe(fg, r, c);
    }
  }

  // The level formats that reach each body column (from its headings top down) and each body
  // row (left to right); lines with the same formats share one merged result. A heading text
  // is looked up once, and a line is found by its hash, so that the cost follows the heading
  // cells however many factors the rows or columns nest.
  std::string factorKey, levelKey;
  std::unordered_map<std::string, GeneralFormat*, TextHash, std::equal_to<>> headingFormats;
  const auto levelFormat = [&](std::string_view heading) -> GeneralFormat* {
    if (const auto found = headingFormats.find(heading); found != headingFormats.end()) return found->second;
    GeneralFormat* format = nullptr;
    if (SplitHeading(heading, factorKey, levelKey) && Factor->IsIndex(factorKey)) {
      const auto& levels = Factor->Item(factorKey)->Level;
      if (levels->IsIndex(levelKey)) {
        const auto& level = levels->Item(levelKey);
        if (level->IsFormatSet && level->LevelFormat) format = level->LevelFormat.get();
      }
    }
    headingFormats.emplace(heading, format);
    return format;
  };
  using Line = std::vector<GeneralFormat*>;
  std::unordered_map<Line, std::int32_t, SequenceHash> lineIds;
  std::vector<Line> lines;
  const auto intern = [&](const Line& line) {
    const auto [it, inserted] = lineIds.emplace(line, static_cast<std::int32_t>(lines.size()));
    if (inserted) lines.push_back(line);
    return it->second;
  };
  Line line;
  std::vector<std::int32_t> colLine(static_cast<std::size_t>(std::max(fg.Cols() - fixedCols, 0)));
  for (std::int32_t c = fixedCols; c < fg.Cols(); ++c) {
    line.clear();
    for (std::int32_t h = 0; h < fixedRows; ++h) {
      if (GeneralFormat* g = levelFormat(fg.CellDataView(h, c))) line.push_back(g);
    }
    colLine[static_cast<std::size_t>(c - fixedCols)] = intern(line);
  }
  std::vector<std::int32_t> rowLine(static_cast<std::size_t>(std::max(fg.Rows() - fixedRows, 0)));
  for (std::int32_t r = fixedRows; r < fg.Rows(); ++r) {
    line.clear();
    for (std::int32_t h = 0; h < fixedCols; ++h) {
      if (GeneralFormat* g = levelFormat(fg.CellDataView(r, h))) line.push_back(g);
    }
    rowLine[static_cast<std::size_t>(r - fixedRows)] = intern(line);
  }
  GeneralFormat* table = IsFormatSet && TableFormat ? TableFormat.get() : nullptr;
  std::vector<char> lineHasConditions(lines.size(), 0);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    for (GeneralFormat* g : lines[i]) lineHasConditions[i] |= g->HasConditions();
  }
  const bool tableConditions = table && table->HasConditions();

  bool badValues = false;
  const auto merge = [&](std::int32_t rowId, std::int32_t colId, const std::optional<double>& value) {
    Formats m;
    if (table) {
      m.UpdateMe(*table->GetFormats());
      if (value && table->HasConditions()) m.UpdateMe(*table->GetConditionalFormats()->GetFormats(*value, &badValues));
    }
    for (std::int32_t id : {colId, rowId}) {
      for (GeneralFormat* g : lines[static_cast<std::size_t>(id)]) {
        m.UpdateMe(*g->GetFormats());
        if (value && g->HasConditions()) m.UpdateMe(*g->GetConditionalFormats()->GetFormats(*value, &badValues));
      }
    }
    return m;
  };
  struct Plain {
    Formats formats;
    bool cellDependent = false;  // a flood reads the cell's value
    std::optional<grid::CellStyle> style;
  };
  std::map<std::pair<std::int32_t, std::int32_t>, Plain> plain;  // merged settings without conditions
  for (std::int32_t r = fixedRows; r < fg.Rows(); ++r) {
    const std::int32_t rowId = rowLine[static_cast<std::size_t>(r - fixedRows)];
    for (std::int32_t c = fixedCols; c < fg.Cols(); ++c) {
      const std::int32_t colId = colLine[static_cast<std::size_t>(c - fixedCols)];
      const bool conditional = tableConditions || lineHasConditions[static_cast<std::size_t>(rowId)] ||
                               lineHasConditions[static_cast<std::size_t>(colId)];
      if (conditional) {
        const std::optional<double> value = conv::ParseNumber(fg.TextMatrix(r, c));
        merge(rowId, colId, value).ApplyMe(fg, r, c);
        continue;
      }
      auto it = plain.find({rowId, colId});
      if (it == plain.end()) {
        Plain p{merge(rowId, colId, std::nullopt), false, std::nullopt};
        for (const auto& f : p.formats) p.cellDependent = p.cellDependent || f->FormatType == 9;
        it = plain.emplace(std::make_pair(rowId, colId), std::move(p)).first;
      }
      Plain& p = it->second;
      if (p.formats.Count() == 0) continue;
      if (p.style && !p.cellDependent) {
        fg.SetStyle(r, c, *p.style);  // the same look as the first cell of the group
        continue;
      }
      p.formats.ApplyMe(fg, r, c);
      p.style = fg.Style(r, c);
    }
  }
  if (badValues) services_.ShowMessage("Condition Values must be numeric");
}

}  // namespace tolvar::tables

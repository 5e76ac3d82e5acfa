// The columns a general linear model fit names, checked against R's model.matrix: for a pair
// of factors (3 x 4 levels) and a factor by a variate, each level option, with and without the
// constant, and 0, 1 or 2 main effects fitted before the interaction. The engine's lines are
// carried out here as the server carries out "ind" and "int"; R (model_matrix_ranks.R beside
// this file) gives the columns and rank of the same model coded the same way.
//
// Leaving a level out, a fit names no aliased column: as many columns as R's rank, spanning
// R's space. Fitting all levels, it names the columns R's indicator coding has.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "frontend/dialogues/statistics/regression/glm/glm_terms.h"
#include "frontend/dialogues/statistics/regression/glm/tests/term_worksheet.h"
#include "frontend/dialogues/support/model/outside_names.h"
#include "platform/conventions/numbers.h"
#include "testing/run_program.h"
#include "testing/temporary_folder.h"

namespace tolvar::dialogues::statistics::glm {
namespace {

using testing::Factor;
using testing::TermWorksheet;
using testing::TermWorksheetView;
using testing::Variate;

constexpr std::int32_t kRows = 24;  // every cell of a and b twice

// X2 = a (3 levels), X3 = b (4 levels), X4 = x; the lines' columns from X5.
worksheet::Worksheet Units() { return TermWorksheet({Variate(), Factor(3), Factor(4), Variate()}, 40, kRows); }

// The columns that "ind" and "int" lines make, as the server makes them: "ind F C;variate V"
// one column per level of F in level order (times V), "int AB I" the cells of A and B
// numbered with A's level changing slowest.
class ServerColumns {
 public:
  explicit ServerColumns(const WorksheetView& ws) : ws_(ws) {}

  void Run(const std::string& commands) {
    std::istringstream lines(commands);
    for (std::string line; std::getline(lines, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.rfind("ind ", 0) == 0) {
        Indicators(line.substr(4));
      } else if (line.rfind("int ", 0) == 0) {
        const std::vector<std::string> refs = ElementNames(line.substr(4));
        ASSERT_EQ(refs.size(), 3u) << line;
        const std::int32_t kb = Levels(refs[1]);
        std::vector<double>& cells = made_[ElementNumber(refs[2])];
        for (std::int32_t r = 0; r < kRows; ++r) cells.push_back((Value(refs[0], r) - 1) * kb + Value(refs[1], r));
        levels_[ElementNumber(refs[2])] = Levels(refs[0]) * kb;
      } else {
        FAIL() << "not a line of these models: " << line;
      }
    }
  }

  double Value(const std::string& ref, std::int32_t row) const {
    const auto made = made_.find(ElementNumber(ref));
    if (made != made_.end()) return made->second.at(static_cast<std::size_t>(row));
    const WorksheetValue v = WsGetDataValue(ws_, kColumns, ElementNumber(ref), row + 1);
    return std::holds_alternative<double>(v) ? std::get<double>(v) : 0;
  }

 private:
  std::int32_t Levels(const std::string& ref) const {
    const auto made = levels_.find(ElementNumber(ref));
    return made != levels_.end() ? made->second : std::stoi(WsGetNoOfFactorLevels(ws_, ElementNumber(ref)));
  }

  void Indicators(const std::string& text) {
    const std::size_t option = text.find(";variate ");
    const std::vector<std::string> refs = ElementNames(text.substr(0, option));
    const std::string variate = option == std::string::npos ? "" : text.substr(option + 9);
    for (std::size_t k = 1; k < refs.size(); ++k)
      for (std::int32_t r = 0; r < kRows; ++r)
        made_[ElementNumber(refs[k])].push_back((Value(refs[0], r) == static_cast<double>(k) ? 1.0 : 0.0) *
                                                (variate.empty() ? 1.0 : Value(variate, r)));
  }

  const WorksheetView& ws_;
  std::map<std::int32_t, std::vector<double>> made_;
  std::map<std::int32_t, std::int32_t> levels_;
};

struct Pair {
  std::string a, b, interaction;  // the terms
  std::string ra, rb;             // their names in R
};

struct Model {
  std::string formula;
  LevelOption level;
  std::int32_t columns = 0;  // the fit's, the constant among them
};

struct RFigures {
  std::int32_t columns = 0, rank = 0, fittedColumns = 0, fittedRank = 0, jointRank = 0;
};

std::string CodingName(LevelOption level) {
  return level == LevelOption::kOmitFirst ? "first" : level == LevelOption::kOmitLast ? "last" : "all";
}

TEST(TermEngineAgainstR, AFitNamesTheColumnsOfModelMatrix) {
  const TermWorksheetView ws(Units());
  const testkit::TemporaryFolder folder("glm-model-matrix");
  {
    std::ofstream data(folder / "data.csv");
    data << "a,b,x\n";
    for (std::int32_t r = 1; r <= kRows; ++r)
      data << conv::CStr(std::get<double>(WsGetDataValue(*ws, kColumns, 2, r))) << ','
           << conv::CStr(std::get<double>(WsGetDataValue(*ws, kColumns, 3, r))) << ','
           << conv::CStr(std::get<double>(WsGetDataValue(*ws, kColumns, 4, r))) << '\n';
  }
  std::ofstream list(folder / "models.csv");
  list << "case,formula,coding,fitted\n";

  const Pair kPairs[] = {{"X2", "X3", "X2.X3", "a", "b"}, {"X2", "X4", "X2.X4", "a", "x"}};
  const LevelOption kLevels[] = {LevelOption::kOmitFirst, LevelOption::kOmitLast, LevelOption::kFitAll};
  std::vector<Model> models;
  for (const Pair& pair : kPairs) {
    const std::vector<std::string> terms = {pair.a, pair.b, pair.interaction};
    const TermBuild build = BuildTermsCommand(*ws, {.terms = terms, .response = "X1"});
    ASSERT_FALSE(build.failed);
    ServerColumns server(*ws);
    server.Run(build.commands);
    for (const LevelOption level : kLevels)
      for (const bool constant : {true, false})
        for (const std::vector<std::string>& mains :
             std::vector<std::vector<std::string>>{{}, {pair.a}, {pair.b}, {pair.a, pair.b}}) {
          std::vector<std::string> explanatory = mains;
          explanatory.push_back(pair.interaction);
          FittedModel fitted;
          RefreshFittedTerms({*ws, terms, build.calculatedTerms, level}, explanatory, constant, fitted);

          std::vector<std::string> columns;
          for (const std::string& item : fitted.FittedItems())
            for (const std::string& r : ElementNames(item)) columns.push_back(r);
          const std::string file = (folder / ("fit" + std::to_string(models.size()) + ".csv")).string();
          std::ofstream csv(file);
          csv << (constant ? "constant" : "");
          for (std::size_t c = 0; c < columns.size(); ++c) csv << (constant || c > 0 ? "," : "") << columns[c];
          csv << '\n';
          for (std::int32_t r = 0; r < kRows; ++r) {
            csv << (constant ? "1" : "");
            for (std::size_t c = 0; c < columns.size(); ++c)
              csv << (constant || c > 0 ? "," : "") << conv::CStr(server.Value(columns[c], r));
            csv << '\n';
          }

          std::string formula = constant ? "" : "0 + ";
          for (const std::string& m : mains) formula += (m == pair.a ? pair.ra : pair.rb) + " + ";
          formula += pair.ra + ":" + pair.rb;
          list << models.size() << ',' << formula << ',' << CodingName(level) << ',' << file << '\n';
          models.push_back({formula, level, static_cast<std::int32_t>(columns.size()) + (constant ? 1 : 0)});
        }
  }
  list.close();

  const testkit::ProgramRun r = testkit::RunProgram(
      {"Rscript", TOLVAR_SOURCE_DIR "/frontend/dialogues/statistics/regression/glm/tests/model_matrix_ranks.R",
       (folder / "data.csv").string(), (folder / "models.csv").string()});
  ASSERT_EQ(r.status, 0) << "Rscript (r-base-core, installed by scripts/setup): " << r.errors;
  std::map<std::size_t, RFigures> figures;
  std::istringstream lines(r.output);
  std::size_t index = 0;
  RFigures f;
  while (lines >> index >> f.columns >> f.rank >> f.fittedColumns >> f.fittedRank >> f.jointRank) figures[index] = f;
  ASSERT_EQ(figures.size(), models.size()) << r.output << r.errors;

  for (std::size_t i = 0; i < models.size(); ++i) {
    const Model& m = models[i];
    const RFigures& got = figures[i];
    SCOPED_TRACE("~ " + m.formula + " coded " + CodingName(m.level));
    EXPECT_EQ(got.fittedColumns, m.columns);
    EXPECT_EQ(got.fittedRank, got.rank);
    EXPECT_EQ(got.jointRank, got.rank);
    EXPECT_EQ(m.columns, m.level == LevelOption::kFitAll ? got.columns : got.rank);
  }
}

}  // namespace
}  // namespace tolvar::dialogues::statistics::glm

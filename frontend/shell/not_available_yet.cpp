#include "frontend/shell/not_available_yet.h"

#include <algorithm>

namespace tolvar::shell {
namespace {

constexpr std::string_view kDialogues[] = {
    "dlg_About", "dlg_AddMacro", "dlg_Analyse", "dlg_BalancedAnova", "dlg_Binomial1", "dlg_Binomial2",
    "dlg_BivariateAnova", "dlg_Boxplot", "dlg_Calc", "dlg_CheckDuplicates", "dlg_Chisquare", "dlg_Circular",
    "dlg_Clicom", "dlg_ColumnAlignment", "dlg_ColumnFormat", "dlg_ColumnStats", "dlg_Compreg",
    "dlg_Configuration", "dlg_CopySpecial", "dlg_Correlation", "dlg_Crop", "dlg_CropCoefficients",
    "dlg_DataOutput", "dlg_DayDisplay", "dlg_DegreeDay", "dlg_Describe", "dlg_Distributions",
    "dlg_Diversity", "dlg_Dotplot", "dlg_Duplicate", "dlg_EditMacro", "dlg_EnterData", "dlg_Explore",
    "dlg_Export", "dlg_ExtremeDistrib", "dlg_Extremes", "dlg_Factor", "dlg_FreqTables", "dlg_FrequencyChart",
    "dlg_Gamma", "dlg_GeneralAnova", "dlg_GeneralTables", "dlg_GenRandom", "dlg_Glm", "dlg_Goodness",
    "dlg_Group", "dlg_Histogram", "dlg_Import", "dlg_Indicator", "dlg_Info", "dlg_Interaction",
    "dlg_Interpolate", "dlg_JoinDates", "dlg_Kaplan", "dlg_Lock", "dlg_LogLinear", "dlg_LogRank",
    "dlg_LogStart", "dlg_Make", "dlg_MarCalc", "dlg_MarFit", "dlg_MarFitA", "dlg_Markov", "dlg_MarPrep",
    "dlg_Merge", "dlg_MovingAv", "dlg_Mspells", "dlg_mstats", "dlg_MultipleRegress", "dlg_MultResponse",
    "dlg_Names", "dlg_NewClimatic", "dlg_Normal1", "dlg_Normal2", "dlg_NPOneway", "dlg_NPSample",
    "dlg_NPTwoWay", "dlg_Oneway", "dlg_Penman_M", "dlg_Plot", "dlg_Poisson1", "dlg_Poisson2", "dlg_Polynomial",
    "dlg_ProbabilityPlot", "dlg_Read", "dlg_Recode", "dlg_RegularSequence", "dlg_Remove", "dlg_RemoveMacro",
    "dlg_Resize", "dlg_RowStats", "dlg_RunMacro", "dlg_SampleSize", "dlg_Scatter", "dlg_Select",
    "dlg_SelectAndStack", "dlg_Shift", "dlg_SimpleRegress", "dlg_Simulate", "dlg_SiteEvap", "dlg_Sort",
    "dlg_Spell", "dlg_SplitDates", "dlg_SpoolStart", "dlg_Stack", "dlg_Start", "dlg_StemLeaf", "dlg_Summary",
    "dlg_SummaryChart", "dlg_SummaryTables", "dlg_Transform", "dlg_TsCorrelations", "dlg_Unstack", "dlg_Water",
    "dlg_WindroseChart",
};

constexpr std::pair<std::string_view, int> kMenuItems[] = {
    // Printing
    {"mnuFilePrint", -1}, {"mnuFilePrintPreview", -1},
    // The text and command windows, macros and the worksheet editor
    {"mnuEditFind", -1}, {"mnuEditReplace", -1}, {"mnuEditRunGridpad", -1},
    {"mnuEditText", 0}, {"mnuEditText", 1}, {"mnuEditText", 2}, {"mnuEditText", 3},
    {"mnuEditMacro", 0}, {"mnuEditLog", 2}, {"mnuEditSpool", 2},
    {"mnuSubmitInputWindow", -1}, {"mnuSubmitCurrentLine", -1}, {"mnuSubmitSelection", -1},
    {"mnuSubmitInteractive", -1}, {"mnuSubmitUserMacro", -1}, {"mnuClimaticUserMacro", -1},
    // What needs the worksheet window's display
    {"mnuEditFlags", 1}, {"mnuEditFlags", 2}, {"mnuManageResize", -1},
    // Graph and table windows
    {"mnuLoadGraph", -1}, {"mnuStatisticsTablesLoad", -1},
};

}  // namespace

std::span<const std::string_view> DialoguesNotAvailableYet() { return kDialogues; }

std::span<const std::pair<std::string_view, int>> MenuItemsNotAvailableYet() { return kMenuItems; }

bool IsDialogueNotAvailableYet(std::string_view dialogue) {
  return std::find(std::begin(kDialogues), std::end(kDialogues), dialogue) != std::end(kDialogues);
}

bool IsMenuItemNotAvailableYet(std::string_view name, int index) {
  // The user-macro arrays are listed as a whole.
  return std::any_of(std::begin(kMenuItems), std::end(kMenuItems), [&](const auto& item) {
    return item.first == name && (item.second == index || (item.second == -1 && index > 0));
  });
}

std::string NotAvailableText(std::string_view menuPath) {
  return "\"" + std::string(menuPath) + "\" is not available yet.\r\n\r\n"
         "This part of Tolvar+ is still being built and comes with a later version.";
}

}  // namespace tolvar::shell

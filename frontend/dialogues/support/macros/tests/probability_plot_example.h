#pragma once
// The probability plot's worked example and a way to state its variants as edits of it, for the
// tests of the macro and of the dialogues that send it.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tolvar::dialogues::macros::testing {

inline std::string Lines(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) (text += line) += "\r\n";
  return text;
}

// The dialogue with "Normal" and every other option as at load, over X1 "height" with data and
// X2 to X9 empty: an empty line, then 18 lines.
inline const std::string kExample = Lines({
    "",
    "REStore:COM OFF:WARn OFF",
    "name X2 'Data",
    "STAts X1;per 20 X4;per 50 X5;per 80 X6",
    "enter X8;data 5 10 20 50 80 90 95",
    "name X3 'Normal",
    "sort X1X2",
    "par 9 X4X5X6;acc 3;ele  1",
    "%9=cou(X2)",
    "exit;if %9<2;mess\"Not enough data for probability plot\"",
    "enter X3;data (1]%9)",
    "X3=X3*100/(%9+1)",
    "X7(1) = mean(X2):X7(2) = sde(X2)",
    "per X8X9;nodis;nor X7",
    "per X3X3;nodis;nor X7",
    "SYMbol X2 11 1 12",
    "LINe X2 1 1 76",
    "plot X2X3;nol;href %p9;vref X9;TITle \"Normal Probability Plot of height\"",
    "rem X4-X9X2X3",
});

// The example's plot line.
inline const std::string kExamplePlot = "plot X2X3;nol;href %p9;vref X9;TITle \"Normal Probability Plot of height\"";

// The example with whole lines replaced ("" as the new text removes the line) and, with an old
// text ending in "+", a line inserted after it.
inline std::string Edited(std::string text, const std::vector<std::pair<std::string, std::string>>& edits) {
  for (const auto& [from, to] : edits) {
    const bool insert = !from.empty() && from.back() == '+';
    const std::string line = (insert ? from.substr(0, from.size() - 1) : from) + "\r\n";
    const std::size_t at = text.find("\r\n" + line);
    EXPECT_NE(at, std::string::npos) << "no line " << from;
    if (at == std::string::npos) continue;
    const std::size_t start = at + 2;
    if (insert) text.insert(start + line.size(), to + "\r\n");
    else text.replace(start, line.size(), to.empty() ? "" : to + "\r\n");
  }
  return text;
}

// The example drawn for the exponential distribution: the gamma fit with its second parameter 1.
inline std::string ExponentialExample() {
  return Edited(kExample,
                {{"name X3 'Normal", "name X3 'Exponl"},
                 {"X7(1) = mean(X2):X7(2) = sde(X2)", "gamma X2;max X7"},
                 {"gamma X2;max X7+", "X7(2)=1"},
                 {"per X8X9;nodis;nor X7", "per X8X9;nodis;gamma X7"},
                 {"per X3X3;nodis;nor X7", "per X3X3;nodis;gamma X7"},
                 {kExamplePlot, "plot X2X3;nol;href %p9;vref X9;TITle \"Exponl Probability Plot of height\""}});
}

}  // namespace tolvar::dialogues::macros::testing

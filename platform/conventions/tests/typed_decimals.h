#pragma once
// Decimals as a user types them into a worksheet: one to nine significant digits, small and
// large, negative, each spelled as the shortest text that reads back to it.

#include <string>
#include <vector>

namespace tolvar::worksheet::test {

inline const std::vector<std::string> kTypedDecimals = {
    "0.1",        "0.2",         "0.3",        "0.7",         "0.9",          "1.1",
    "2.3",        "3.7",         "12.6",       "99.9",        "0.01",         "0.05",
    "0.33",       "0.67",        "1.23",       "4.56",        "7.89",         "-0.1",
    "-2.7",       "-45.6",       "0.001",      "0.0049",      "1e-05",        "-2.5e-07",
    "1234.5678",  "-1234.5678",  "98765.4321", "123456.789",  "0.123456789",  "9.87654321",
    "24.5555555", "99999.9999",  "3.14159265", "2.71828183",  "1.41421356",   "0.577215665",
    "6.02214076e+23", "1.60217663e-19", "81000000000", "1.23456789e-20"};

}  // namespace tolvar::worksheet::test

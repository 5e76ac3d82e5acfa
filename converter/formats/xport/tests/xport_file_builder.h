/*
 * Builds a transport file as one byte string, so a test can state fields and rows and then damage
 * chosen bytes. XportFile joins the eight records of XportHeaders, one NAMESTR per variable, the
 * observation header and the caller's rows, filling up to 80-byte records. Integers are stored
 * high byte first and numbers go through the converter's own IeeeToXport. Nothing is checked, so
 * contradictory lengths or positions reach the reader as given.
 */
#pragma once
// Transport files made in memory for the tests: the header records, NAMESTRs of 136 or 140
// bytes and the observations as given.

#include "converter/formats/xport/xport_format.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tolvar::converter::testing {

struct XportVariable {
  int type = 1;
  int length = 8;
  std::string name, label, format;
  int decimals = 0;
  int position = 0;
};

// Text over 80 bytes is cut, which keeps every later record at a multiple of 80.
inline std::string XportRecord(std::string text) {
  text.resize(80, ' ');
  return text;
}

inline std::string Be16(int v) { return {static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)}; }
inline std::string Be32(std::int64_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}
inline std::string Ibm(double v) {
  const xport::IbmBytes b = xport::IeeeToXport(v);
  return std::string(b.begin(), b.end());
}

inline std::string XportHeaders(int namestrLength, std::size_t variables) {
  std::string f = XportRecord("HEADER RECORD*******LIBRARY HEADER RECORD!!!!!!!000000000000000000000000000000");
  f += XportRecord("SAS     SAS     SASLIB  9.4     X64_7PRO");
  f += XportRecord("13DEC26:12:00:00");
  // The NAMESTR length follows 75 characters, so its three digits stand at bytes 75 to 77 of the
  // record.
  f += XportRecord("HEADER RECORD*******MEMBER  HEADER RECORD!!!!!!!000000000000000001600000000" +
                   std::to_string(namestrLength));
  f += XportRecord("HEADER RECORD*******DSCRPTR HEADER RECORD!!!!!!!000000000000000000000000000000");
  f += XportRecord("SAS     TEST    SASDATA 9.4     X64_7PRO");
  f += XportRecord("13DEC26:12:00:00");
  char count[8];
  std::snprintf(count, sizeof count, "%04zu", variables);
  f += XportRecord(std::string("HEADER RECORD*******NAMESTR HEADER RECORD!!!!!!!000000") + count +
                   "00000000000000000000");
  return f;
}

// A whole member: headers, NAMESTRs with their padding, the observation header and `rows`
// (already laid out), padded with blanks to the record.
inline std::string XportFile(const std::vector<XportVariable>& variables, const std::string& rows,
                             int namestrLength = 140) {
  std::string f = XportHeaders(namestrLength, variables.size());
  std::string namestrs;
  for (std::size_t i = 0; i < variables.size(); ++i) {
    const XportVariable& v = variables[i];
    // The length lands at byte 4 of the NAMESTR and the position at byte 84; the refusal tests
    // overwrite both there.
    std::string n = Be16(v.type) + Be16(0) + Be16(v.length) + Be16(static_cast<int>(i + 1));
    std::string name = v.name, label = v.label, format = v.format;
    name.resize(8, ' ');
    label.resize(40, ' ');
    format.resize(8, ' ');
    n += name + label + format + Be16(0) + Be16(v.decimals) + Be16(0) + Be16(0) + std::string(8, ' ') + Be16(0) +
         Be16(0) + Be32(v.position);
    n.resize(static_cast<std::size_t>(namestrLength), '\0');
    namestrs += n;
  }
  // Rounds up to whole records: one NAMESTR of 140 bytes becomes 160, while 720 stays 720.
  namestrs.resize((namestrs.size() + 79) / 80 * 80, ' ');
  f += namestrs;
  f += XportRecord("HEADER RECORD*******OBS     HEADER RECORD!!!!!!!000000000000000000000000000000");
  std::string data = rows;
  data.resize((data.size() + 79) / 80 * 80, ' ');
  return f + data;
}

}  // namespace tolvar::converter::testing

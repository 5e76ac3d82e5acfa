#pragma once
// The typed in-memory worksheet shared by the worksheet window, the stand-in server,
// the converter, the worksheet editor and the ODBC program.
//
// Five element kinds, numbered from 1 within a kind: strings S, label columns L,
// constants K, data columns X and the sums-of-squares-and-products matrix V.
// Text is UTF-8 here; the file stores Windows-1252.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/conventions/element_numbers.h"

namespace tolvar::worksheet {

enum class ElementKind : int { String = 0, LabelColumn = 1, Constant = 2, Column = 3, Matrix = 4 };
inline constexpr int kKindCount = 5;
using conv::kKindLetters;  // "SLKXV"

inline constexpr std::int32_t kMaxColumnLength = 50175;  // 223 x 224 + 223
inline constexpr std::int32_t kMaxColumns = 127;          // a name ends with the byte 128 + column
inline constexpr std::int32_t kMaxSmallNumber = 223;      // counts stored as one character + 32
inline constexpr std::int32_t kMaxMatrixOrder = 112;

// The six entries A(kind, 0..5) of the element table.
struct KindEntry {
  std::int32_t count = 0;            // A(k,0): elements of the kind (V: largest order allowed)
  std::int32_t length = 0;           // A(k,1): characters, labels or values per element
  std::int32_t offset = 0;           // A(k,2): block offset; recomputed at every write
  std::int32_t bytesPerElement = 0;  // A(k,3)
  std::int32_t bytesPerItem = 0;     // A(k,4)
  std::int32_t inUse = 0;            // A(k,5); recomputed at every write
};

// Column type letters.
inline constexpr char kUntyped = ' ';
inline constexpr char kVariate = 'V';
inline constexpr char kFactor = 'F';
inline constexpr char kInteraction = 'I';

struct Column {
  std::vector<double> values;  // the column's length is values.size(); missing cells hold a missing code
  char type = kUntyped;
  std::int32_t lock = 0;
  std::int32_t degreesOfFreedom = 0;  // factor: levels - 1
  std::string name;                   // ASCII; "" for none
};

struct LabelColumn {
  std::vector<std::string> labels;  // the labels in use, without leading and trailing blanks
  std::int32_t lock = 0;
};

struct Matrix {
  std::int32_t order = 0;              // A(V,5): 0 = no matrix stored
  std::int32_t lock = 0;
  std::string formedFrom;              // attribute string V2, kept as read
  std::vector<std::uint8_t> packed;    // (order+1)(order+2)/2 number words, never decoded
};

struct ElementRef {
  ElementKind kind = ElementKind::Column;
  std::int32_t number = 0;
  friend bool operator==(const ElementRef&, const ElementRef&) = default;
};

// Pair p of link string 1 points to pair p of link string 2.
struct Link {
  ElementRef from;
  ElementRef to;
  friend bool operator==(const Link&, const Link&) = default;
};

struct Worksheet {
  std::string title;
  std::array<std::int32_t, 14> header{};  // C0..C13
  std::array<double, 3> missingCodes{};
  std::array<KindEntry, kKindCount> table{};
  std::vector<std::string> strings;                 // A(S,0) entries; "" = empty
  std::vector<LabelColumn> labelColumns;            // A(L,0) entries
  std::vector<std::optional<double>> constants;     // A(K,0) entries; nullopt = empty
  std::vector<Column> columns;                      // A(X,0) entries
  std::vector<Link> links;
  Matrix matrix;

  KindEntry& entry(ElementKind k) { return table[static_cast<int>(k)]; }
  const KindEntry& entry(ElementKind k) const { return table[static_cast<int>(k)]; }

  // The label column of factor column n (1-based), 0 for none: the first link from the
  // column to a label column. A number beyond the label columns also gives 0.
  std::int32_t LabelColumnOf(std::int32_t column) const;
  // Which missing-value code v equals: 1, 2 or 3 (the first that matches), 0 for none.
  // Compared in single precision, as the worksheet window shows "*", "**" and "***".
  int MissingCodeOf(double v) const;
};

// Bytes of a stored matrix of order n: (n + 1)(n + 2) / 2 number words; 0 for n <= 0.
std::int64_t PackedMatrixBytes(std::int64_t order);

// Sizes of a new worksheet: number and length of each kind.
struct WorksheetSizes {
  std::int32_t strings = 10, stringLength = 80;
  std::int32_t labelColumns = 10, labelsPerColumn = 50;
  std::int32_t constants = 100;
  std::int32_t columns = 30, columnLength = 1000;
  std::int32_t matrixOrder = 0;
};

// A new empty worksheet as the front end creates it (header defaults of a new worksheet).
Worksheet NewWorksheet(const WorksheetSizes& sizes, double missingCode = -9999.0);

}  // namespace tolvar::worksheet

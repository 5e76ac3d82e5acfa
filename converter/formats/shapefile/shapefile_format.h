#pragma once
// ESRI shapefiles: the main file (".shp") gives one row per point of every shape, with the
// shape's record number, part and point numbers and coordinates; the attribute table beside
// it (".dbf", found without regard to letter case) adds the shape's attribute values to each
// of its rows. The index file is not used.

#include "converter/core/format_registry.h"

namespace tolvar::converter {

class EarlyMessages;  // converter/core/early_messages.h

FormatFamily ShapefileFamily();

// The registry's reader: the main file, and the attribute table found beside it.
ReadResult ReadShapeFile(ConverterState& state, const ByteSource& input);
// The same, a block of rows at a time (see converter/core/row_stream.h).
ReadResult StreamShapeFile(ConverterState& state, const ByteSource& input, RowSink& sink);

namespace shapefile {

// The main file's bytes and, when there is one, the attribute table's.
ReadResult ReadShapes(ConverterState& state, const ByteSource& main, const ByteSource* attributes);
// The same, its early messages said through `say`: the whole way when `sink` is nullptr, else
// a block of rows at a time.
ReadResult ReadShapes(EarlyMessages& say, const ByteSource& main, const ByteSource* attributes, RowSink* sink);

}  // namespace shapefile
}  // namespace tolvar::converter

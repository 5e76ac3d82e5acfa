#pragma once
// Media files as data: an uncompressed Windows bitmap gives one row per pixel (its position
// and colour), a RIFF WAVE file of integer samples one row per sample frame (the samples of
// its channels). The output option /c joins the colours into one RGB column, and the
// channels into their mean.

#include "converter/core/format_registry.h"

namespace tolvar::converter {

FormatFamily BitmapFamily();
FormatFamily WaveFamily();

ReadResult ReadBmpFile(ConverterState& state, const ByteSource& input);
ReadResult ReadWaveFile(ConverterState& state, const ByteSource& input);

}  // namespace tolvar::converter

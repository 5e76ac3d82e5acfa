// The registry entries of bitmaps and WAVE files, both detected by the core's rules (the
// signatures "BM" and "RIFF").
#include "converter/formats/media/media_format.h"

namespace tolvar::converter {

FormatFamily BitmapFamily() { return {"bitmap", {{FileType::Bitmap, nullptr, ReadBmpFile}}, {}, {}}; }
FormatFamily WaveFamily() { return {"wave", {{FileType::Wave, nullptr, ReadWaveFile}}, {}, {}}; }

}  // namespace tolvar::converter

// WQ1 writer tests.
#include "converter/formats/quattro/quattro_format.h"

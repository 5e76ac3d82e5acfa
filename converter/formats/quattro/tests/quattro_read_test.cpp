// Quattro reader tests.
#include "converter/formats/quattro/quattro_format.h"

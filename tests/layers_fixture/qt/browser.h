#include "form/controls.h"
#include <emscripten/emscripten.h>

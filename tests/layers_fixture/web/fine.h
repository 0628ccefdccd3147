#include <emscripten/emscripten.h>
#include "form/controls.h"

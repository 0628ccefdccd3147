#include "form/controls.h"
#include <vector>

#include "engine/number_text.h"
#include <QWidget>

#include "form/controls.h"
#include <QWidget>

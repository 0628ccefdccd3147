#pragma once
#include "../form/toolkit.h"

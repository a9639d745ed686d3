// A header of the upper layer includes one of the layer below: allowed.
#pragma once
#include "low/base.h"
#include "missing/elsewhere.h"

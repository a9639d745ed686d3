// The planted fault: a file of the lower layer includes a header of the
// layer above.
#include "low/base.h"
#include "high/top.h"

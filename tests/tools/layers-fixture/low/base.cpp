// Its own layer's header: allowed.
#include "low/base.h"

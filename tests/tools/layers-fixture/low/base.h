// A header of the lower layer; system headers are not checked.
#pragma once
#include <string>

// The compilation that makes the precompiled headers of precompiled_headers.h; it defines
// nothing itself.
#include "precompiled_headers.h"

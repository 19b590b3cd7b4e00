#ifdef VESK_H_INCLUDED
 #error "Compile this file on its own, not after other headers"
#endif

#include "vesk.h"

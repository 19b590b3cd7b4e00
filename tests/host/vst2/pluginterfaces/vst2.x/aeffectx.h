// See aeffect.h: one declaration set, with the host's fixed speaker arrangement.
#pragma once

#include "aeffect.h"

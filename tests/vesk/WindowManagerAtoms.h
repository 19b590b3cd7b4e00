#pragma once

/** Creates on the current X display the atoms a window manager would have made. */
void internWindowManagerAtoms();

// The code that calls the operating system, in a unit of its own so that the system's
// headers and their macros stay out of the rest of the module.
#ifdef VESK_H_INCLUDED
 #error "Compile this file on its own, not after other headers"
#endif

#include "vesk.h"

#if JUCE_WINDOWS
 #ifndef NOMINMAX
  #define NOMINMAX
 #endif
 #include <windows.h>
 #include <shlobj.h>
 #include <bcrypt.h>
#else
 #include <openssl/evp.h>
 #if JUCE_LINUX
  #include <poll.h>
  #include <X11/Xlib.h>
  #include <X11/Xatom.h>
 #endif
#endif

#include "vesk_BinaryData.h"

#include "platform/vesk_Sha256Digest.cpp"
#include "platform/vesk_FileClipboard.cpp"
#include "platform/vesk_ScrollbarPreference.cpp"
#include "platform/vesk_RubikTypefaces.cpp"

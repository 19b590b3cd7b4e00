// VST 2.4 declarations from Debian's fst-dev, under the names JUCE's client expects.
#pragma once
#ifndef FST2VST
 #define FST2VST 1
#endif
#include <pluginterfaces/fst/fst.h>

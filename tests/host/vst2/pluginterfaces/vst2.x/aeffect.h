// VST 2.4 declarations for the host test only: Debian's fst headers with two records
// given the length JUCE 7.0.5's code assumes, as hosts built on the original interface do.
// - VstSpeakerArrangement: the host (VstSpeakerConfigurationHolder::allocate) sizes one as
//   sizeof (VstSpeakerArrangement) plus the speakers beyond eight, so the record must end in
//   eight speakers; fst's open-ended one makes the host write past its allocation.
// - VstPinProperties: the plug-in writes up to nine bytes into the eight-byte shortLabel,
//   into reserved space that fst leaves out; the host's 80-byte record on the stack overflows.
// Both keep fst's leading fields, so the plug-in's view of them is unchanged.
// JUCE includes this inside namespace Vst2: no standard headers here.
#pragma once

#ifndef FST2VST
 #define FST2VST 1
#endif

#define VstSpeakerArrangement VstSpeakerArrangementOpenEnded
#define VstPinProperties VstPinPropertiesWithoutReserve
#include <pluginterfaces/fst/fst.h>
#undef VstSpeakerArrangement
#undef VstPinProperties

struct VstSpeakerArrangement
{
    int type;
    int numChannels;
    VstSpeakerProperties speakers[8];
};

struct VstPinProperties
{
    char label[64];
    int flags;
    int arrangementType;
    char shortLabel[8];
    char future[48];
};

static_assert (sizeof (VstSpeakerArrangement)
                   == sizeof (VstSpeakerArrangementOpenEnded) + 8 * sizeof (VstSpeakerProperties),
               "the fixed record must keep the open-ended one's header layout");
static_assert (sizeof (VstPinProperties) == sizeof (VstPinPropertiesWithoutReserve) + 48,
               "the reserved space must follow fst's fields");

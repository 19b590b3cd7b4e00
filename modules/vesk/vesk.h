/*******************************************************************************
 BEGIN_JUCE_MODULE_DECLARATION

  ID:                 vesk
  vendor:             Tollmere Audio
  version:            2.0.1
  name:               vesk
  description:        Look-and-feel, widgets, data views, audio graphs, settings store and threading utilities.
  dependencies:       juce_core juce_events juce_data_structures juce_graphics juce_gui_basics juce_audio_basics
  minimumCppStandard: 17

 END_JUCE_MODULE_DECLARATION
*******************************************************************************/

#pragma once
#define VESK_H_INCLUDED

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>
#include <juce_data_structures/juce_data_structures.h>
#include <juce_graphics/juce_graphics.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include <juce_audio_basics/juce_audio_basics.h>

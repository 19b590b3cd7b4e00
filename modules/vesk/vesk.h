/*******************************************************************************
 BEGIN_JUCE_MODULE_DECLARATION

  ID:                 vesk
  vendor:             Tollmere Audio
  version:            2.0.1
  name:               vesk
  description:        Look-and-feel, widgets, data views, audio graphs, settings store and threading utilities.
  dependencies:       juce_core juce_events juce_data_structures juce_graphics juce_gui_basics juce_audio_basics juce_dsp
  linuxPackages:      libcrypto x11
  mingwLibs:          ole32 shell32 bcrypt advapi32
  windowsLibs:        ole32 shell32 bcrypt advapi32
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
#include <juce_dsp/juce_dsp.h>

//==============================================================================
/** Config: VESK_UNIT_TESTS
    Compiles the module's juce::UnitTest classes; set only by test programs.
*/
#ifndef VESK_UNIT_TESTS
 #define VESK_UNIT_TESTS 0
#endif

//==============================================================================
#include "maths/vesk_NearlyEqual.h"
#include "shared/vesk_SharedInstanceCache.h"
#include "shared/vesk_SharedResources.h"
#include "lookandfeel/vesk_Colours.h"
#include "fifo/vesk_InterleavedAudioFifo.h"
#include "fifo/vesk_AudioBlockFifo.h"
#include "text/vesk_TextFunctions.h"
#include "text/vesk_NoteFunctions.h"
#include "widgets/vesk_DrawableComponent.h"
#include "platform/vesk_Sha256Digest.h"
#include "platform/vesk_FileClipboard.h"
#include "platform/vesk_ScrollbarPreference.h"
#include "platform/vesk_RubikTypefaces.h"
#include "threads/vesk_MultiAsyncUpdater.h"
#include "threads/vesk_LightweightThread.h"
#include "threads/vesk_RateLimitedCallback.h"
#include "threads/vesk_ApplicationActivtyMonitor.h"
#include "settings/vesk_AppOptions.h"
#include "widgets/vesk_FontAwesomeIcons.h"
#include "lookandfeel/vesk_FrameworkFonts.h"
#include "lookandfeel/vesk_LookAndFeelVK.h"
#include "lookandfeel/vesk_SliderTextBoxes.h"
#include "widgets/vesk_LabelVK.h"
#include "widgets/vesk_PushButton.h"
#include "dataviews/vesk_DataViewController.h"
#include "dataviews/vesk_DataChannelRenderer.h"
#include "widgets/vesk_AdjustableBox.h"
#include "sliders/vesk_SliderValuePopup.h"
#include "sliders/vesk_SliderBase.h"
#include "sliders/vesk_KnobLaf.h"
#include "sliders/vesk_Knob.h"
#include "dataviews/vesk_DataViewCursors.h"
#include "dataviews/vesk_DataViewSelectionAction.h"
#include "dataviews/vesk_DataViewColourIds.h"
#include "dataviews/vesk_DataViewRuler.h"
#include "dataviews/vesk_DataViewOverview.h"
#include "dataviews/vesk_DataChannelView.h"
#include "dataviews/vesk_DataTrackView.h"
#include "dataviews/vesk_DataViewMarker.h"
#include "dataviews/vesk_DataViewMarkerComponent.h"
#include "dataviews/vesk_DataViewMarkerBar.h"
#include "graphs/vesk_AudioGraphValueMapper.h"
#include "graphs/vesk_GraphBackground.h"
#include "graphs/vesk_ScrollingAudioGraph.h"
#include "graphs/vesk_SmoothScrollingAudioGraph.h"

#ifdef VESK_H_INCLUDED
 #error "Compile this file on its own, not after other headers"
#endif

#include "vesk.h"

#include <iomanip>
#include <locale>
#include <optional>
#include <sstream>

#include "vesk_BinaryData.h"

// The colours first: they are built before the library's other statics.
#include "lookandfeel/vesk_Colours.cpp"
#include "shared/vesk_SharedResources.cpp"
#include "fifo/vesk_InterleavedAudioFifo.cpp"
#include "fifo/vesk_AudioBlockFifo.cpp"
#include "text/vesk_TextFunctions.cpp"
#include "text/vesk_NoteFunctions.cpp"
#include "widgets/vesk_DrawableComponent.cpp"
#include "threads/vesk_MultiAsyncUpdater.cpp"
#include "threads/vesk_LightweightThread.cpp"
#include "threads/vesk_RateLimitedCallback.cpp"
#include "threads/vesk_ApplicationActivtyMonitor.cpp"
#include "settings/vesk_AppOptions.cpp"
#include "widgets/vesk_FontAwesomeIcons.cpp"
#include "lookandfeel/vesk_FrameworkFonts.cpp"
#include "lookandfeel/vesk_LookAndFeelVK.cpp"
#include "lookandfeel/vesk_SliderTextBoxes.cpp"
#include "widgets/vesk_LabelVK.cpp"
#include "widgets/vesk_PushButton.cpp"
#include "dataviews/vesk_DataViewController.cpp"
#include "dataviews/vesk_DataChannelRenderer.cpp"
#include "widgets/vesk_AdjustableBox.cpp"
#include "sliders/vesk_SliderValuePopup.cpp"
#include "sliders/vesk_SliderBase.cpp"
#include "sliders/vesk_KnobLaf.cpp"
#include "sliders/vesk_Knob.cpp"
#include "dataviews/vesk_DataViewCursors.cpp"
#include "dataviews/vesk_DataViewSelectionAction.cpp"
#include "dataviews/vesk_DataViewRuler.cpp"
#include "dataviews/vesk_DataViewOverview.cpp"
#include "dataviews/vesk_DataChannelView.cpp"
#include "dataviews/vesk_DataTrackView.cpp"
#include "dataviews/vesk_DataViewMarker.cpp"
#include "dataviews/vesk_DataViewMarkerComponent.cpp"
#include "dataviews/vesk_DataViewMarkerBar.cpp"
#include "graphs/vesk_ScrollingAudioGraph.cpp"
#include "graphs/vesk_SmoothScrollingAudioGraph.cpp"

#if VESK_UNIT_TESTS
 #include "fifo/vesk_InterleavedFifo_test.cpp"
#endif

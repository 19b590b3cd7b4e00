/*******************************************************************************
 BEGIN_JUCE_MODULE_DECLARATION

  ID:                 kvshading
  vendor:             Tollmere Audio
  version:            2.0.1
  name:               kvshading
  description:        Knob renderer: lit, shadowed knobs drawn from an XML knob design.
  dependencies:       juce_core juce_events juce_data_structures juce_graphics juce_gui_basics
  minimumCppStandard: 17

 END_JUCE_MODULE_DECLARATION
*******************************************************************************/

#pragma once
#define KVSHADING_H_INCLUDED

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>
#include <juce_data_structures/juce_data_structures.h>
#include <juce_graphics/juce_graphics.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "model/kvshading_KnobDesign.h"
#include "model/kvshading_DefaultDesign.h"
#include "xml/kvshading_KnobDesignXml.h"
#include "sdf/kvshading_ImageBudget.h"
#include "sdf/kvshading_SignedDistanceField.h"
#include "cache/kvshading_DeviceAlignedCopies.h"
#include "lighting/kvshading_SurfaceLighting.h"
#include "lighting/kvshading_BevelCache.h"
#include "lighting/kvshading_ConeCache.h"
#include "shadow/kvshading_ShadowImage.h"
#include "painters/kvshading_ShapeGeometry.h"
#include "painters/kvshading_KnobColours.h"
#include "painters/kvshading_CircleLayer.h"
#include "painters/kvshading_TicksLayer.h"
#include "painters/kvshading_LabelsLayer.h"
#include "painters/kvshading_CurveLayer.h"
#include "shadow/kvshading_ShadowKey.h"
#include "cache/kvshading_GrainTexture.h"
#include "cache/kvshading_RenderCaches.h"
#include "cache/kvshading_SharedInstanceCache.h"
#include "model/kvshading_KnobTheme.h"
#include "model/kvshading_PanelLight.h"
#include "painters/kvshading_ShadowLayer.h"
#include "painters/kvshading_GaugeLayer.h"
#include "painters/kvshading_PointerLayer.h"
#include "canvas/kvshading_KnobCanvas.h"
#include "painters/kvshading_KnobDrawing.h"
#include "painters/kvshading_LayerOutlines.h"
#include "model/kvshading_DesignValidator.h"
#include "cache/kvshading_NoiseFillCache.h"

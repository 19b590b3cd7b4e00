#ifdef KVSHADING_H_INCLUDED
 #error "Compile this file on its own, not after other headers"
#endif

#include "kvshading.h"

#include "model/kvshading_KnobDesign.cpp"
#include "model/kvshading_DefaultDesign.cpp"
#include "xml/kvshading_KnobDesignXml.cpp"
#include "sdf/kvshading_SignedDistanceField.cpp"
#include "lighting/kvshading_SurfaceLighting.cpp"
#include "lighting/kvshading_BevelCache.cpp"
#include "lighting/kvshading_ConeCache.cpp"
#include "shadow/kvshading_ShadowImage.cpp"
#include "cache/kvshading_GrainTexture.cpp"
#include "cache/kvshading_RenderCaches.cpp"
#include "model/kvshading_KnobTheme.cpp"
#include "model/kvshading_PanelLight.cpp"
#include "painters/kvshading_KnobColours.cpp"
#include "painters/kvshading_CircleLayer.cpp"
#include "painters/kvshading_ShadowLayer.cpp"
#include "painters/kvshading_GaugeLayer.cpp"
#include "painters/kvshading_PointerLayer.cpp"
#include "canvas/kvshading_KnobCanvas.cpp"

#pragma once

#include <kvshading/kvshading.h>

#include <BinaryData.h>

/** The plug-in's knob design as its binary embeds it; with turningTexture off, no layer's
    grain turns with the value. */
inline kvshading::KnobDesign embeddedDesign (bool turningTexture = true)
{
    kvshading::KnobDesign design;
    kvshading::parseKnobDesign (juce::String::fromUTF8 (BinaryData::nivo_knobdesign, BinaryData::nivo_knobdesignSize),
                                design);

    for (auto& layer : design.styles.front().look.layers)
        layer.textureRotates = layer.textureRotates && turningTexture;

    return design;
}

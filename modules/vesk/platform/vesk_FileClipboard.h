#pragma once

namespace vesk
{

/** Puts the file on the desktop's clipboard in the form file managers paste; true only
    when that worked. A file that cannot be put there empties the clipboard where the
    platform allows. [message thread] */
bool copyFileToClipboard (const juce::File& file);

} // namespace vesk

/*
 * Reads the desktop's setting for hiding scroll bars and returns its opposite, and separately
 * relays such a value to listeners. notify() passes on what its caller gives it and stores
 * nothing, so a listener added later hears nothing until the next call.
 */
namespace vesk
{

#if JUCE_WINDOWS

bool readDynamicScrollbarsSetting()
{
    HKEY key = nullptr;

    if (RegOpenKeyExW (HKEY_CURRENT_USER, L"Control Panel\\Accessibility", 0, KEY_READ, &key) != ERROR_SUCCESS)
        return true;

    DWORD value = 0;
    DWORD size = sizeof (value);
    const auto status = RegQueryValueExW (key, L"DynamicScrollbars", nullptr, nullptr,
                                          reinterpret_cast<LPBYTE> (&value), &size);
    RegCloseKey (key);

    // Only a stored 1 gives false. A missing value, or one longer than the four bytes offered,
    // fails the query and gives true.
    return status != ERROR_SUCCESS || value != 1;
}

#else

// The desktop's counterpart here is GTK's overlay scrolling ("gtk-overlay-scrolling" in
// the user's GTK 3 settings file): on, scroll bars appear only when needed.
bool readDynamicScrollbarsSetting()
{
    const auto configHome = juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {});
    // An unset or relative XDG_CONFIG_HOME is passed over in favour of .config in the home
    // directory.
    const auto base = juce::File::isAbsolutePath (configHome) ? juce::File (configHome)
                                                               : juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".config");
    juce::StringArray lines;
    base.getChildFile ("gtk-3.0/settings.ini").readLines (lines);

    bool inSettings = false;

    for (auto line : lines)
    {
        line = line.upToFirstOccurrenceOf ("#", false, false).trim();

        if (line.startsWithChar ('['))
        {
            inSettings = line == "[Settings]";
            continue;
        }

        // The first match under [Settings] decides: "gtk-overlay-scrolling = True" gives false,
        // while a value of 0 gives true.
        if (inSettings && line.upToFirstOccurrenceOf ("=", false, false).trim() == "gtk-overlay-scrolling")
        {
            const auto value = line.fromFirstOccurrenceOf ("=", false, false).trim().toLowerCase();
            return ! (value == "1" || value == "true");
        }
    }

    return true;
}

#endif

//==============================================================================
JUCE_IMPLEMENT_SINGLETON (ScrollbarPreference)

ScrollbarPreference::~ScrollbarPreference()
{
    // Without this, the singleton's static pointer would go on naming a deleted object.
    clearSingletonInstance();
}

void ScrollbarPreference::addListener (Listener* listener)
{
    listeners.add (listener);
}

void ScrollbarPreference::removeListener (Listener* listener)
{
    listeners.remove (listener);
}

void ScrollbarPreference::notify (bool alwaysShowScrollbars)
{
    listeners.call ([alwaysShowScrollbars] (Listener& l) { l.scrollbarPreferenceChanged (alwaysShowScrollbars); });
}

} // namespace vesk

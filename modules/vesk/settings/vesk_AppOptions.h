#pragma once

namespace vesk
{

/** Reads an option file; an invalid tree when it cannot be read or parsed. */
juce::ValueTree readStateFile (const juce::File& file);

/** Writes the tree as XML with CR LF line ends, replacing the file through a temporary one. */
juce::Result writeStateFile (const juce::File& file, const juce::ValueTree& state);

/**
    A persistent store of named options, kept in a "state" tree and saved to one XML file
    1000 ms after the last change. Several stores, in one process or several, may share the
    file: a store that saved tells the others, which reload it.
*/
class AppOptions : public juce::ValueTree::Listener,
                   private juce::Timer,
                   private juce::ActionListener
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void optionChangedEarly (const juce::Identifier&) {}
        virtual void optionChanged (const juce::Identifier& key) = 0;
    };

    /** Loads the file; a read-only store never writes it. [message thread] */
    AppOptions (const juce::File& file, bool readOnly);

    /** Saves changes not yet written. */
    ~AppOptions() override;

    //==============================================================================
    /** [any thread] */
    void set (const juce::Identifier& key, juce::var value);
    /** [any thread] A copy of the value; void when missing. */
    juce::var get (const juce::Identifier& key) const;
    /** [any thread] Sets the value only when the option is missing. */
    void setDefault (const juce::Identifier& key, juce::var value);
    /** [any thread] Sets the default when the option is missing or none of the allowed values. */
    void ensureChoice (const juce::Identifier& key, const juce::Array<juce::var>& allowed, juce::var defaultValue);

    /** A value bound to the option. [message thread] */
    juce::Value getValueObject (const juce::Identifier& key);

    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    //==============================================================================
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override;
    void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override;
    void valueTreeChildOrderChanged (juce::ValueTree&, int, int) override;
    void valueTreeParentChanged (juce::ValueTree&) override;

private:
    class ThreadSafeValueProxy;

    void load();
    void save();
    void changed();
    void timerCallback() override;
    void actionListenerCallback (const juce::String& message) override;
    juce::String broadcastText() const;

    juce::ValueTree state { "state" };
    juce::CriticalSection lock;
    bool readOnly;
    juce::File file;
    std::set<juce::Identifier> changedKeys;
    std::set<juce::Identifier> unsavedKeys;
    bool loading = false;
    Sha256Digest fileSeen { nullptr, 0 }; // the file as this store last read or wrote it
    juce::String token;
    std::unique_ptr<juce::InterProcessLock> interProcessLock;
    juce::ListenerList<Listener> listeners;
    std::unique_ptr<ThreadSafeValueProxy> valueProxy;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AppOptions)
};

} // namespace vesk

/*
 * Options live in a ValueTree whose change callbacks drive everything else. set() alters a
 * property, the callback notes the key and starts a timer, and the timer saves and then calls the
 * listeners. A save merges what other stores wrote, writes the file and announces it, upon which
 * the other stores load() it. lock guards the tree and the key sets, interProcessLock guards the
 * file, and where both are needed interProcessLock is taken first. loading marks changes that come
 * from the file rather than from a caller.
 */
namespace vesk
{

juce::ValueTree readStateFile (const juce::File& file)
{
    if (auto xml = juce::parseXML (file))
        return juce::ValueTree::fromXml (*xml);

    return {};
}

juce::Result writeStateFile (const juce::File& file, const juce::ValueTree& state)
{
    // Going down to bare LF first keeps an existing CR LF from turning into CR CR LF.
    const auto text = state.toXmlString().replace ("\r\n", "\n").replace ("\n", "\r\n");

    if (file.replaceWithText (text, false, false, "\r\n"))
        return juce::Result::ok();

    return juce::Result::fail ("Save failed to " + file.getFullPathName());
}

//==============================================================================
namespace
{
    // Stores of this process, so that a save reaches the others here too: JUCE's broadcast
    // does not reach the own process on every platform (on Linux it reaches nobody).
    juce::CriticalSection storesLock;
    juce::Array<juce::ActionListener*> stores;
    // Numbers the stores of this process, so their tokens differ even if the random parts were the
    // same.
    std::atomic<int> storeCounter { 0 };

    const juce::String messagePrefix ("vesk::AppOptions saved\n");
}

//==============================================================================
class AppOptions::ThreadSafeValueProxy : public juce::Value::Listener,
                                         public AppOptions::Listener
{
public:
    explicit ThreadSafeValueProxy (AppOptions& o) : owner (o) {}

    ~ThreadSafeValueProxy() override
    {
        owner.removeListener (this);
    }

    // The returned Value shares its source with the entry, so a write to it reaches valueChanged()
    // and from there set(). When optionChanged() later writes the same value back, nothing has
    // changed and the round ends.
    juce::Value getValueObject (const juce::Identifier& key)
    {
        for (auto& entry : entries)
            if (entry->key == key)
                return juce::Value (entry->value);

        auto entry = std::make_unique<Entry> (Entry { key, juce::Value (owner.get (key)) });
        entry->value.addListener (this);
        entries.push_back (std::move (entry));
        return juce::Value (entries.back()->value);
    }

    void optionChanged (const juce::Identifier& key) override
    {
        for (auto& entry : entries)
            if (entry->key == key)
                entry->value = owner.get (key);
    }

    void valueChanged (juce::Value& value) override
    {
        for (auto& entry : entries)
            if (entry->value.refersToSameSourceAs (value))
                owner.set (entry->key, value.getValue());
    }

private:
    struct Entry
    {
        juce::Identifier key;
        juce::Value value;
    };

    // Held by pointer because a Value with a listener must not move, which it would when the
    // vector grows.
    std::vector<std::unique_ptr<Entry>> entries;
    AppOptions& owner;
};

//==============================================================================
AppOptions::AppOptions (const juce::File& f, bool isReadOnly)
    : readOnly (isReadOnly),
      file (f),
      token (juce::String::toHexString ((juce::int64) juce::Random::getSystemRandom().nextInt64())
             + "-" + juce::String (++storeCounter))
{
    // A lock file of its own, named from the path: locking the option file itself would
    // create, truncate or delete it.
    interProcessLock = std::make_unique<juce::InterProcessLock> (
        "vesk_options_" + juce::String::toHexString (file.getFullPathName().hashCode64()));

    load();

    juce::MessageManager::getInstance()->registerBroadcastListener (this);
    {
        const juce::ScopedLock sl (storesLock);
        stores.add (this);
    }

    // Added after load(), so the values first read from the file count neither as changed nor as
    // unsaved.
    state.addListener (this);
    valueProxy = std::make_unique<ThreadSafeValueProxy> (*this);
    addListener (valueProxy.get());
}

AppOptions::~AppOptions()
{
    stopTimer();

    {
        const juce::ScopedLock sl (storesLock);
        // Reload calls still queued for this store look it up in the list and do nothing once it
        // is gone.
        stores.removeFirstMatchingValue (this);
    }

    if (auto* mm = juce::MessageManager::getInstanceWithoutCreating())
        mm->deregisterBroadcastListener (this);

    // Only changes of our own: an unchanged store must not write its older copy over a
    // file that another store has saved since.
    save();
    state.removeListener (this);
    valueProxy.reset();
}

//==============================================================================
void AppOptions::set (const juce::Identifier& key, juce::var value)
{
    const juce::ScopedLock sl (lock);

    // The comparison ignores the type where the text agrees. Values read from XML are strings, so
    // setting 1 over a loaded "1" is no change and causes no save.
    if (! state.hasProperty (key) || state[key] != value)
        state.setProperty (key, value, nullptr);
}

juce::var AppOptions::get (const juce::Identifier& key) const
{
    const juce::ScopedLock sl (lock);
    return state[key];
}

void AppOptions::setDefault (const juce::Identifier& key, juce::var value)
{
    // The lock is re-entrant. Holding it across the test and set() keeps another thread from
    // adding the option in between.
    const juce::ScopedLock sl (lock);

    if (! state.hasProperty (key))
        set (key, value);
}

void AppOptions::ensureChoice (const juce::Identifier& key, const juce::Array<juce::var>& allowed, juce::var defaultValue)
{
    const juce::ScopedLock sl (lock);

    if (! state.hasProperty (key) || ! allowed.contains (state[key]))
        set (key, defaultValue);
}

juce::Value AppOptions::getValueObject (const juce::Identifier& key)
{
    return valueProxy->getValueObject (key);
}

void AppOptions::addListener (Listener* listener)
{
    if (listener != nullptr)
        listeners.add (listener);
}

void AppOptions::removeListener (Listener* listener)
{
    listeners.remove (listener);
}

//==============================================================================
void AppOptions::load()
{
    const juce::InterProcessLock::ScopedLockType ipl (*interProcessLock);
    auto tree = readStateFile (file);

    if (! tree.isValid())
        return;

    const juce::ScopedLock sl (lock);
    // interProcessLock is still held, so this is the digest of the very content just parsed.
    fileSeen = Sha256Digest (file);
    loading = true;

    // Options changed here and not yet saved keep their values.
    std::map<juce::Identifier, juce::var> ours;
    for (const auto& key : unsavedKeys)
        if (state.hasProperty (key))
            ours[key] = state[key];

    // This also removes properties that the file lacks, so unsaved ones must be put back
    // afterwards. With size=3 unsaved here and size=2, mode=1 in the file, the result is size=3,
    // mode=1.
    state.copyPropertiesFrom (tree, nullptr);

    for (const auto& [key, value] : ours)
        state.setProperty (key, value, nullptr);

    loading = false;
}

void AppOptions::save()
{
    if (readOnly)
        return;

    {
        const juce::InterProcessLock::ScopedLockType ipl (*interProcessLock);
        const juce::ScopedLock sl (lock);

        if (unsavedKeys.empty())
            return;

        // Another store saved since we last read the file: take its values first.
        if (Sha256Digest (file) != fileSeen)
        {
            if (auto tree = readStateFile (file); tree.isValid())
            {
                // Values merged from the file must not be marked as unsaved or start the timer
                // again.
                const juce::ScopedValueSetter<bool> quiet (loading, true);

                // Unlike load(), this only adds or replaces: an option the file lacks stays in
                // memory and is written with the rest.
                for (int i = 0; i < tree.getNumProperties(); ++i)
                {
                    const auto key = tree.getPropertyName (i);
                    if (unsavedKeys.count (key) == 0)
                        state.setProperty (key, tree[key], nullptr);
                }
            }
        }

        if (writeStateFile (file, state).failed())
            return; // kept in memory and written again at the next save

        // Still under lock, so no set() can slip in between the write and this and have its key
        // cleared unwritten.
        unsavedKeys.clear();
        fileSeen = Sha256Digest (file);
    }

    const auto message = broadcastText();

    if (auto* mm = juce::MessageManager::getInstanceWithoutCreating())
        mm->broadcastMessage (message);

    // The two locks above are released by now. The posted call takes storesLock first and then
    // both of them in load(), so holding them here could deadlock.
    const juce::ScopedLock sl (storesLock);

    for (auto* other : stores)
        if (other != this)
            juce::MessageManager::callAsync ([target = other, message]
            {
                const juce::ScopedLock sl2 (storesLock);

                // The store may have been destroyed since the call was posted. Holding storesLock
                // through the callback keeps its destructor waiting meanwhile.
                if (stores.contains (target))
                    target->actionListenerCallback (message);
            });
}

juce::String AppOptions::broadcastText() const
{
    // The path comes last and is taken as all that follows the token's line feed, as in "1a2b-1",
    // a line feed, "/tmp/o.xml".
    return messagePrefix + token + "\n" + file.getFullPathName();
}

void AppOptions::actionListenerCallback (const juce::String& message)
{
    if (! message.startsWith (messagePrefix))
        return;

    const auto rest = message.substring (messagePrefix.length());
    const auto sender = rest.upToFirstOccurrenceOf ("\n", false, false);
    const auto path = rest.fromFirstOccurrenceOf ("\n", false, false);

    // Reload what another store saved, never after our own save.
    if (sender != token && path == file.getFullPathName())
        load();
}

//==============================================================================
void AppOptions::changed()
{
    // Starting a running timer begins its second anew, so changes at 0, 400 and 900 ms lead to one
    // save at about 1900 ms.
    if (! loading)
        startTimer (1000);
}

void AppOptions::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& key)
{
    const juce::ScopedLock sl (lock);
    changed();
    // The two sets are emptied apart: changedKeys when the listeners' turn comes, unsavedKeys only
    // after a successful write.
    changedKeys.insert (key);

    if (! loading)
        unsavedKeys.insert (key);
}

void AppOptions::valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&)          { changed(); }
void AppOptions::valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int)   { changed(); }
void AppOptions::valueTreeChildOrderChanged (juce::ValueTree&, int, int)           { changed(); }
void AppOptions::valueTreeParentChanged (juce::ValueTree&)                         { changed(); }

void AppOptions::timerCallback()
{
    std::set<juce::Identifier> keys;

    {
        const juce::ScopedLock sl (lock);
        // Taking the keys out lets the listeners run without the lock, while new changes gather in
        // the emptied set.
        keys.swap (changedKeys);
    }

    // JUCE timers repeat until stopped. Stopping before the listeners run lets a set() made by one
    // of them start a new countdown.
    stopTimer();
    save();

    // Two full passes: each key's early call is made before the first optionChanged(), which is
    // also where the bound Values are updated.
    for (const auto& key : keys)
        listeners.call ([&key] (Listener& l) { l.optionChangedEarly (key); });

    for (const auto& key : keys)
        listeners.call ([&key] (Listener& l) { l.optionChanged (key); });
}

} // namespace vesk

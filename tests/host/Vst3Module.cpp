/*
 * Loads a built VST3 module, finds its component and edit controller through the factory, and
 * joins them by their connection points. The Plugin constructor does this in a fixed order and
 * stops at the first failure with a message in error, so the other methods need an empty error
 * before they are called. State travels as bytes through MemoryStream, first to the component and
 * then to the controller. Parameter points travel through ParameterChanges, which hands out queues
 * from a fixed array. The destructor undoes the set-up and closes the module last.
 */
#include "Vst3Module.h"

#include <pluginterfaces/vst/vstspeaker.h>

#include <algorithm>
#include <cstring>

#if defined(_WIN32)
 #include <windows.h>
#else
 #include <dlfcn.h>
#endif

namespace vst3host
{
using namespace Steinberg;

namespace
{
bool is (const TUID iid, const TUID candidate) noexcept
{
    return FUnknownPrivate::iidEqual (iid, candidate);
}

// The cast comes before the pointer turns into void*, because an object with several bases has a
// different address for each interface. The added reference belongs to whoever asked.
template <typename Interface, typename Object>
tresult answer (Object* object, void** result) noexcept
{
    *result = static_cast<Interface*> (object);
    object->addRef();
    return kResultOk;
}

// Interface and iid must name the same interface, since the void* is cast back unchecked. A
// non-null result carries a reference that the caller gives back, here through releaseAndClear.
template <typename Interface>
Interface* queryFrom (FUnknown* object, const TUID iid) noexcept
{
    void* result = nullptr;
    return object != nullptr && object->queryInterface (iid, &result) == kResultOk
               ? static_cast<Interface*> (result)
               : nullptr;
}

template <typename Interface>
void releaseAndClear (Interface*& object) noexcept
{
    if (object != nullptr)
        object->release();

    object = nullptr;
}

void* openModule (const std::string& path)
{
   #if defined(_WIN32)
    return reinterpret_cast<void*> (LoadLibraryA (path.c_str()));
   #else
    // RTLD_NOW makes an unresolved symbol fail here instead of at a later call, and RTLD_LOCAL
    // keeps the module's symbols from resolving those of libraries loaded afterwards.
    return dlopen (path.c_str(), RTLD_NOW | RTLD_LOCAL);
   #endif
}

void* findSymbol (void* module, const char* name)
{
   #if defined(_WIN32)
    return reinterpret_cast<void*> (GetProcAddress (reinterpret_cast<HMODULE> (module), name));
   #else
    return dlsym (module, name);
   #endif
}

void closeModule (void* module)
{
   #if defined(_WIN32)
    FreeLibrary (reinterpret_cast<HMODULE> (module));
   #else
    dlclose (module);
   #endif
}

// Nothing checks the signature, so the caller must spell out the exact type, calling convention
// included. A missing symbol gives null, which is how the optional entry points are detected.
template <typename Function>
Function findFunction (void* module, const char* name)
{
    return reinterpret_cast<Function> (findSymbol (module, name));
}
} // namespace

//==============================================================================
tresult PLUGIN_API MemoryStream::queryInterface (const TUID queried, void** object)
{
    // FUnknown is reached through both bases, so a direct cast to it would be ambiguous; the
    // IBStream side answers for it.
    if (is (queried, FUnknown_iid) || is (queried, IBStream_iid))
        return answer<IBStream> (this, object);

    if (is (queried, ISizeableStream_iid))
        return answer<ISizeableStream> (this, object);

    *object = nullptr;
    return kNoInterface;
}

tresult PLUGIN_API MemoryStream::read (void* buffer, int32 numBytes, int32* numBytesRead)
{
    // A short read still succeeds, and numBytesRead tells how much arrived. With 10 bytes and
    // position 8, a request for 4 copies 2. A position past the end, or a negative request, gives
    // 0.
    const auto available = std::max<int64> (0, (int64) bytes.size() - position);
    const auto count = std::clamp<int64> (numBytes, 0, available);
    std::memcpy (buffer, bytes.data() + position, (size_t) count);
    position += count;

    if (numBytesRead != nullptr)
        *numBytesRead = (int32) count;

    return kResultOk;
}

tresult PLUGIN_API MemoryStream::write (void* buffer, int32 numBytes, int32* numBytesWritten)
{
    if (numBytes < 0)
        return kInvalidArgument;

    // Writing over existing bytes keeps the size; only passing the end grows it. After a seek past
    // the end the gap is filled with zeros: 4 bytes, position 6 and a write of 2 give 8 bytes,
    // with bytes 4 and 5 zero.
    if ((size_t) (position + numBytes) > bytes.size())
        bytes.resize ((size_t) (position + numBytes));

    std::memcpy (bytes.data() + position, buffer, (size_t) numBytes);
    position += numBytes;

    if (numBytesWritten != nullptr)
        *numBytesWritten = numBytes;

    return kResultOk;
}

tresult PLUGIN_API MemoryStream::seek (int64 pos, int32 mode, int64* result)
{
    // Any mode other than set or current counts from the end, so -4 in a 10-byte stream lands on
    // 6. A target below zero is refused and leaves the position alone, while one past the end is
    // allowed.
    const auto base = mode == kIBSeekSet ? 0 : mode == kIBSeekCur ? position : (int64) bytes.size();

    if (base + pos < 0)
        return kInvalidArgument;

    position = base + pos;

    if (result != nullptr)
        *result = position;

    return kResultTrue;
}

tresult PLUGIN_API MemoryStream::tell (int64* pos)
{
    *pos = position;
    return kResultTrue;
}

tresult PLUGIN_API MemoryStream::getStreamSize (int64& size)
{
    size = (int64) bytes.size();
    return kResultOk;
}

tresult PLUGIN_API MemoryStream::setStreamSize (int64 size)
{
    // The position stays where it was, so after shrinking below it a read returns no bytes.
    bytes.resize ((size_t) size);
    return kResultOk;
}

//==============================================================================
tresult PLUGIN_API ParamValueQueue::queryInterface (const TUID queried, void** object)
{
    if (is (queried, FUnknown_iid) || is (queried, Vst::IParamValueQueue_iid))
        return answer<Vst::IParamValueQueue> (this, object);

    *object = nullptr;
    return kNoInterface;
}

tresult PLUGIN_API ParamValueQueue::getPoint (int32 index, int32& sampleOffset, Vst::ParamValue& value)
{
    if (index < 0 || index >= count)
        return kInvalidArgument;

    sampleOffset = offsets[(size_t) index];
    value = values[(size_t) index];
    return kResultTrue;
}

tresult PLUGIN_API ParamValueQueue::addPoint (int32 sampleOffset, Vst::ParamValue value, int32& index)
{
    // Points keep the order in which they were added; they are not sorted by offset. Once 32 are
    // held, the next is refused and index stays unchanged.
    if (count == capacity)
        return kOutOfMemory;

    offsets[(size_t) count] = sampleOffset;
    values[(size_t) count] = value;
    index = count++;
    return kResultTrue;
}

//==============================================================================
void ParameterChanges::addPoint (Vst::ParamID id, int32 sampleOffset, double value)
{
    int32 index = 0;

    // The point is dropped without notice when no queue is free or the queue is full. The index is
    // only a placeholder for both calls.
    if (auto* queue = addParameterData (id, index))
        queue->addPoint (sampleOffset, value, index);
}

double ParameterChanges::lastValue (Vst::ParamID id) const noexcept
{
    // An id has at most one queue, because addParameterData reuses a match. The last point added
    // wins, so a count of 3 reads values[2]. Normalized values run from 0 to 1, so -1 can't be
    // mistaken for one.
    for (int i = 0; i < used; ++i)
        if (queues[(size_t) i].id == id && queues[(size_t) i].count > 0)
            return queues[(size_t) i].values[(size_t) queues[(size_t) i].count - 1];

    return -1.0;
}

tresult PLUGIN_API ParameterChanges::queryInterface (const TUID queried, void** object)
{
    if (is (queried, FUnknown_iid) || is (queried, Vst::IParameterChanges_iid))
        return answer<Vst::IParameterChanges> (this, object);

    *object = nullptr;
    return kNoInterface;
}

Vst::IParamValueQueue* PLUGIN_API ParameterChanges::getParameterData (int32 index)
{
    // The pointer is borrowed from the array, with no reference added. Slots at or beyond used may
    // still hold an earlier block's points and stay hidden.
    return index >= 0 && index < used ? &queues[(size_t) index] : nullptr;
}

Vst::IParamValueQueue* PLUGIN_API ParameterChanges::addParameterData (const Vst::ParamID& id, int32& index)
{
    for (int i = 0; i < used; ++i)
    {
        if (queues[(size_t) i].id == id)
        {
            index = i;
            return &queues[(size_t) i];
        }
    }

    if ((size_t) used == queues.size())
        return nullptr;

    auto& queue = queues[(size_t) used];
    queue.id = id;
    // clear() only resets used, so a reused slot still has its old count; without this reset, old
    // points would show up under the new id.
    queue.count = 0;
    index = used++;
    return &queue;
}

//==============================================================================
Plugin::Plugin (const std::string& modulePath)
{
    module = openModule (modulePath);

    // Each early return still leaves a constructed object, so the destructor runs and must cope
    // with members that are null.
    if (module == nullptr)
    {
        error = "cannot open " + modulePath;
        return;
    }

   #if defined(_WIN32)
    if (auto initDll = findFunction<bool (*)()> (module, "InitDll"))
        initDll();
   #else
    if (auto moduleEntry = findFunction<bool (*) (void*)> (module, "ModuleEntry"))
        moduleEntry (module);
   #endif

    // The module's entry function has to run before the factory is requested.
    auto getFactory = findFunction<IPluginFactory* (PLUGIN_API*)()> (module, "GetPluginFactory");
    factory = getFactory != nullptr ? getFactory() : nullptr;

    if (factory == nullptr)
    {
        error = "no plug-in factory";
        return;
    }

    for (int32 i = 0; i < factory->countClasses() && component == nullptr; ++i)
    {
        PClassInfo info {};

        // A factory also lists other classes, such as edit controllers, so the category picks out
        // audio components. The loop ends at the first one created.
        if (factory->getClassInfo (i, &info) == kResultOk
            && std::strcmp (info.category, kVstAudioEffectClass) == 0)
        {
            factory->createInstance (info.cid, Vst::IComponent_iid, reinterpret_cast<void**> (&component));
        }
    }

    if (component == nullptr || component->initialize (nullptr) != kResultOk)
    {
        error = "no audio component";
        return;
    }

    TUID controllerId {};

    // The order matters: each step uses the result of the one before, and the first failure skips
    // the rest.
    if (component->getControllerClassId (controllerId) != kResultOk
        || factory->createInstance (controllerId, Vst::IEditController_iid,
                                    reinterpret_cast<void**> (&controller)) != kResultOk
        || controller == nullptr
        || controller->initialize (nullptr) != kResultOk)
    {
        error = "no edit controller";
        return;
    }

    processor = queryFrom<Vst::IAudioProcessor> (component, Vst::IAudioProcessor_iid);
    componentConnection = queryFrom<Vst::IConnectionPoint> (component, Vst::IConnectionPoint_iid);
    controllerConnection = queryFrom<Vst::IConnectionPoint> (controller, Vst::IConnectionPoint_iid);

    if (processor == nullptr || componentConnection == nullptr || controllerConnection == nullptr)
    {
        error = "no audio processor or connection points";
        return;
    }

    componentConnection->connect (controllerConnection);
    controllerConnection->connect (componentConnection);

    // A host hands the controller the component's state before anything else.
    MemoryStream initial;
    component->getState (&initial);
    // Saving leaves the position after the last byte written; without the rewind the controller
    // would find nothing to read.
    initial.seek (0, IBStream::kIBSeekSet, nullptr);
    controller->setComponentState (&initial);
}

Plugin::~Plugin()
{
    stopProcessing();

    // Both sides are disconnected while they are still alive, before either is terminated or
    // released.
    if (componentConnection != nullptr && controllerConnection != nullptr)
    {
        componentConnection->disconnect (controllerConnection);
        controllerConnection->disconnect (componentConnection);
    }

    releaseAndClear (componentConnection);
    releaseAndClear (controllerConnection);
    releaseAndClear (processor);

    if (controller != nullptr)
        controller->terminate();

    if (component != nullptr)
        component->terminate();

    releaseAndClear (controller);
    releaseAndClear (component);
    releaseAndClear (factory);

    // The code behind every interface pointer lives in the module, so all references must be gone
    // before it is unloaded.
    if (module != nullptr)
    {
       #if defined(_WIN32)
        if (auto exitDll = findFunction<bool (*)()> (module, "ExitDll"))
            exitDll();
       #else
        if (auto moduleExit = findFunction<bool (*)()> (module, "ModuleExit"))
            moduleExit();
       #endif

        closeModule (module);
    }
}

std::vector<ParameterInfo> Plugin::getParameters() const
{
    std::vector<ParameterInfo> result;

    for (int32 i = 0; i < controller->getParameterCount(); ++i)
    {
        Vst::ParameterInfo info {};

        // An index that gives no info is skipped, so the result can be shorter than the reported
        // count.
        if (controller->getParameterInfo (i, info) != kResultOk)
            continue;

        std::string title;

        for (auto* c = info.title; *c != 0; ++c)
            title += (char) *c;

        result.push_back ({ info.id, title, (info.flags & Vst::ParameterInfo::kIsBypass) != 0 });
    }

    return result;
}

bool Plugin::setState (const std::vector<char>& bytes)
{
    MemoryStream stream (bytes);
    const auto loaded = component->setState (&stream);
    stream.seek (0, IBStream::kIBSeekSet, nullptr);
    // The controller receives the state whatever the component answered; the return value reflects
    // the component alone.
    controller->setComponentState (&stream);
    return loaded == kResultOk;
}

std::vector<char> Plugin::getState() const
{
    MemoryStream stream;
    component->getState (&stream);
    return stream.getBytes();
}

bool Plugin::startProcessing (int numChannels, double sampleRate, int maxBlockSize, bool inputBusActive)
{
    // Any count other than 1 is treated as stereo.
    Vst::SpeakerArrangement arrangement = numChannels == 1 ? Vst::SpeakerArr::kMono : Vst::SpeakerArr::kStereo;

    if (processor->setBusArrangements (&arrangement, 1, &arrangement, 1) != kResultTrue)
        return false;

    component->activateBus (Vst::kAudio, Vst::kInput, 0, inputBusActive);
    component->activateBus (Vst::kAudio, Vst::kOutput, 0, true);

    Vst::ProcessSetup setup { Vst::kRealtime, Vst::kSample32, maxBlockSize, sampleRate };

    // Set-up has to happen while the component is inactive, so it comes before setActive, and
    // setProcessing follows activation.
    if (processor->setupProcessing (setup) != kResultOk || component->setActive (true) != kResultOk)
        return false;

    processor->setProcessing (true);
    processing = true;
    return true;
}

void Plugin::stopProcessing()
{
    // The flag is set only by a completed start, so the destructor can call this after a failed
    // load, when processor is null, or after an earlier stop.
    if (! processing)
        return;

    processor->setProcessing (false);
    component->setActive (false);
    processing = false;
}
} // namespace vst3host

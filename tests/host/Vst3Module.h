#pragma once

// A host made of the VST3 SDK's interfaces alone: it loads a built module, creates its
// component and edit controller, connects them and drives them as a DAW does, so the tests
// reach the format wrapper compiled into the module with exactly the bytes and calls they
// choose. Nothing here allocates once set up, so it can sit inside a real-time probe's scope.
#include <pluginterfaces/base/ibstream.h>
#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivstmessage.h>
#include <pluginterfaces/vst/ivstparameterchanges.h>
#include <pluginterfaces/vst/ivstprocesscontext.h>

#include <array>
#include <string>
#include <vector>

namespace vst3host
{
/** Objects the test owns: counted, never deleted by a release. */
template <typename... Interfaces>
class HostObject : public Interfaces...
{
public:
    virtual ~HostObject() = default;

    Steinberg::uint32 PLUGIN_API addRef() override { return ++references; }
    Steinberg::uint32 PLUGIN_API release() override { return --references; }

protected:
    Steinberg::uint32 references = 1;
};

/** A seekable byte stream, as hosts hand to setState and getState. */
class MemoryStream final : public HostObject<Steinberg::IBStream, Steinberg::ISizeableStream>
{
public:
    MemoryStream() = default;
    explicit MemoryStream (std::vector<char> contents) : bytes (std::move (contents)) {}

    const std::vector<char>& getBytes() const noexcept { return bytes; }

    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID queried, void** object) override;
    Steinberg::tresult PLUGIN_API read (void* buffer, Steinberg::int32 numBytes, Steinberg::int32* numBytesRead) override;
    Steinberg::tresult PLUGIN_API write (void* buffer, Steinberg::int32 numBytes, Steinberg::int32* numBytesWritten) override;
    Steinberg::tresult PLUGIN_API seek (Steinberg::int64 pos, Steinberg::int32 mode, Steinberg::int64* result) override;
    Steinberg::tresult PLUGIN_API tell (Steinberg::int64* pos) override;
    Steinberg::tresult PLUGIN_API getStreamSize (Steinberg::int64& size) override;
    Steinberg::tresult PLUGIN_API setStreamSize (Steinberg::int64 size) override;

private:
    std::vector<char> bytes;
    Steinberg::int64 position = 0;
};

/** One parameter's points for a block, in fixed storage. */
class ParamValueQueue final : public HostObject<Steinberg::Vst::IParamValueQueue>
{
public:
    static constexpr int capacity = 32;

    Steinberg::Vst::ParamID id = 0;
    int count = 0;
    std::array<Steinberg::int32, capacity> offsets {};
    std::array<Steinberg::Vst::ParamValue, capacity> values {};

    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID queried, void** object) override;
    Steinberg::Vst::ParamID PLUGIN_API getParameterId() override { return id; }
    Steinberg::int32 PLUGIN_API getPointCount() override { return count; }
    Steinberg::tresult PLUGIN_API getPoint (Steinberg::int32 index, Steinberg::int32& sampleOffset,
                                            Steinberg::Vst::ParamValue& value) override;
    Steinberg::tresult PLUGIN_API addPoint (Steinberg::int32 sampleOffset, Steinberg::Vst::ParamValue value,
                                            Steinberg::int32& index) override;
};

/** A block's parameter changes, in fixed storage: used both ways (host to plug-in and back). */
class ParameterChanges final : public HostObject<Steinberg::Vst::IParameterChanges>
{
public:
    void clear() noexcept { used = 0; }
    void addPoint (Steinberg::Vst::ParamID id, Steinberg::int32 sampleOffset, double value);

    /** The last value a queue holds for `id`, or a negative number. */
    double lastValue (Steinberg::Vst::ParamID id) const noexcept;

    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID queried, void** object) override;
    Steinberg::int32 PLUGIN_API getParameterCount() override { return used; }
    Steinberg::Vst::IParamValueQueue* PLUGIN_API getParameterData (Steinberg::int32 index) override;
    Steinberg::Vst::IParamValueQueue* PLUGIN_API addParameterData (const Steinberg::Vst::ParamID& id,
                                                                   Steinberg::int32& index) override;

private:
    std::array<ParamValueQueue, 16> queues;
    int used = 0;
};

/** Parameter facts the controller reports. */
struct ParameterInfo
{
    Steinberg::Vst::ParamID id;
    std::string title;
    bool isBypass;
};

/** A loaded module with one component and its controller, initialised and connected. */
class Plugin
{
public:
    /** The module file itself (the .so or .vst3 inside the bundle's Contents). */
    explicit Plugin (const std::string& modulePath);
    ~Plugin();

    Plugin (const Plugin&) = delete;
    Plugin& operator= (const Plugin&) = delete;

    /** Empty when everything loaded; else what failed. */
    const std::string& getError() const noexcept { return error; }

    Steinberg::Vst::IComponent& getComponent() const noexcept { return *component; }
    Steinberg::Vst::IAudioProcessor& getProcessor() const noexcept { return *processor; }
    Steinberg::Vst::IEditController& getController() const noexcept { return *controller; }

    std::vector<ParameterInfo> getParameters() const;

    /** Loads a component state as a host does: into the component, then its controller. */
    bool setState (const std::vector<char>& bytes);
    std::vector<char> getState() const;

    /** Arranges both buses (mono or stereo), activates them (the input only if asked), and
        starts processing.
    */
    bool startProcessing (int numChannels, double sampleRate, int maxBlockSize, bool inputBusActive = true);
    void stopProcessing();

private:
    std::string error;
    void* module = nullptr;
    Steinberg::IPluginFactory* factory = nullptr;
    Steinberg::Vst::IComponent* component = nullptr;
    Steinberg::Vst::IAudioProcessor* processor = nullptr;
    Steinberg::Vst::IEditController* controller = nullptr;
    Steinberg::Vst::IConnectionPoint* componentConnection = nullptr;
    Steinberg::Vst::IConnectionPoint* controllerConnection = nullptr;
    bool processing = false;
};
} // namespace vst3host

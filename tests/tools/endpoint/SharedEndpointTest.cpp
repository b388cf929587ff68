// The registered device server, the control program and the shared state, across processes.
// Needs hxendpoint.dll of this build registered in the prefix (scripts/test does it).
#include "harness/Thread.h"
#include "tools/endpoint/ComObject.h"
#include "tools/endpoint/FakeEndpoint.h"
#include "tools/endpoint/FakeObjects.h"
#include "tools/endpoint/SharedEndpoint.h"

#include <gtest/gtest.h>

#include <audioclient.h>
#include <endpointvolume.h>
#include <wrl/client.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

using namespace hx::endpoint;
using Microsoft::WRL::ComPtr;

namespace {

// The control program is looked for beside the running test executable: the module path up to and
// including its last backslash, plus the file name. With no backslash, find_last_of gives npos,
// and npos + 1 is 0, leaving the bare name.
std::wstring ControlPath() {
    wchar_t path[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring text(path, n);
    return text.substr(0, text.find_last_of(L'\\') + 1) + L"hxendpoint.exe";
}

// Code starts at ~0u so that a run that never started does not read as a success.
struct TRun {
    DWORD Code = ~0u;
    std::map<std::string, std::string> Fields; // "key=value" lines of the output
};

// Runs hxendpoint.exe with the arguments and collects its output lines.
TRun RunControl(const std::wstring& arguments) {
    // The pipe is made inheritable so the child can receive its write end as stdout and stderr;
    // the read end is then made non-inheritable so the child holds no copy of it.
    SECURITY_ATTRIBUTES inherit{};
    inherit.nLength = sizeof inherit;
    inherit.bInheritHandle = TRUE;
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    CreatePipe(&readEnd, &writeEnd, &inherit, 0);
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    PROCESS_INFORMATION process{};
    // The program's path is quoted so that spaces in it do not split it; the arguments are passed
    // as given, quotes included.
    std::wstring commandLine = L"\"" + ControlPath() + L"\" " + arguments;
    TRun run;
    const BOOL started = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0,
                                        nullptr, nullptr, &startup, &process);
    // The parent's own write end is closed before reading: once the child exits and its copy
    // closes, ReadFile fails or reads 0 and the loop ends, which it could not do while the parent
    // held a copy. Reading before waiting also keeps a child with much output from blocking on a
    // full pipe.
    CloseHandle(writeEnd);
    std::string output;
    char buffer[512];
    DWORD got = 0;
    while (started && ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got > 0) {
        output.append(buffer, got);
    }
    CloseHandle(readEnd);
    if (!started) {
        ADD_FAILURE() << "cannot start hxendpoint.exe";
        return run;
    }
    // The wait is bounded at 10 s; the exit code is read after it.
    WaitForSingleObject(process.hProcess, 10000);
    GetExitCodeProcess(process.hProcess, &run.Code);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    // Each line is split at its first '='; a line without one is dropped, and a key given twice
    // keeps its last value. With "device.0.level=0.7" the entry is Fields["device.0.level"] ==
    // "0.7". The last line needs no newline: end is npos there and the scan stops.
    std::size_t at = 0;
    while (at < output.size()) {
        const std::size_t end = output.find('\n', at);
        const std::string line = output.substr(at, end - at);
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos) {
            run.Fields[line.substr(0, equals)] = line.substr(equals + 1);
        }
        at = end == std::string::npos ? output.size() : end + 1;
    }
    return run;
}

// The state is shared across processes and outlives each test, so every test starts and ends from
// ResetEndpointState.
class SharedEndpointTest : public testing::Test {
protected:
    void SetUp() override {
        CoInitialize(nullptr);
        store = OpenSharedEndpoint();
        ASSERT_NE(store, nullptr);
        store->Access(ResetEndpointState);
    }
    void TearDown() override {
        if (store) {
            store->Access(ResetEndpointState);
        }
        store.reset();
        CoUninitialize();
    }
    // The default device's volume through the registered server, as any process reaches it.
    static void OpenDefaultVolume(ComPtr<IMMDeviceEnumerator>& enumerator,
                                  ComPtr<IMMDevice>& device, ComPtr<IAudioEndpointVolume>& volume) {
        ASSERT_EQ(CoCreateInstance(kClsidMMDeviceEnumerator, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_PPV_ARGS(&enumerator)),
                  S_OK);
        ASSERT_EQ(enumerator->GetDefaultAudioEndpoint(eRender, eConsole, &device), S_OK);
        ASSERT_EQ(device->Activate(__uuidof(IAudioEndpointVolume), CLSCTX_INPROC_SERVER, nullptr,
                                   &volume),
                  S_OK);
    }

    std::shared_ptr<TEndpointStore> store;
};

// The level is set straight in the state, read back and changed through the registered server,
// then read and changed by the control program in its own process, so each path meets the same
// state.
TEST_F(SharedEndpointTest, TheRegisteredServerWorksOnTheStateOfEveryProcess) {
    store->Access([](EndpointState& s) { s.Devices[0].Level = 0.3f; });
    ComPtr<IMMDeviceEnumerator> enumerator;
    ComPtr<IMMDevice> device;
    ComPtr<IAudioEndpointVolume> volume;
    ASSERT_NO_FATAL_FAILURE(OpenDefaultVolume(enumerator, device, volume));
    float level = -1.0f;
    ASSERT_EQ(volume->GetMasterVolumeLevelScalar(&level), S_OK);
    ASSERT_EQ(level, 0.3f) << "is hxendpoint.dll of this build registered in the prefix?";

    EXPECT_EQ(volume->SetMasterVolumeLevelScalar(0.7f, nullptr), S_OK);
    EXPECT_EQ(volume->SetMute(TRUE, nullptr), S_OK);
    const EndpointState s = store->Snapshot();
    EXPECT_EQ(s.Devices[0].Level, 0.7f);
    EXPECT_EQ(s.Devices[0].Mute, 1);

    TRun run = RunControl(L"show");
    EXPECT_EQ(run.Code, 0u);
    EXPECT_EQ(std::stof(run.Fields["device.0.level"]), 0.7f);
    EXPECT_EQ(run.Fields["device.0.mute"], "1");
    // Each counter is 1: after the reset in SetUp, the two calls above are the only writes.
    EXPECT_EQ(run.Fields["level-writes"], "1");
    EXPECT_EQ(std::stof(run.Fields["last-level"]), 0.7f);
    EXPECT_EQ(run.Fields["mute-writes"], "1");

    // A change made by another process is read through the interface this process already holds.
    EXPECT_EQ(RunControl(L"level 0.125").Code, 0u);
    ASSERT_EQ(volume->GetMasterVolumeLevelScalar(&level), S_OK);
    EXPECT_EQ(level, 0.125f);
}

// The steps run in order, each on the state the ones before it left; those expecting code 2 are
// refused commands, and their check does nothing.
TEST_F(SharedEndpointTest, TheControlProgramSetsEachField) {
    struct Step {
        const wchar_t* Arguments;
        DWORD Code;
        std::function<void(const EndpointState&)> Check;
    };
    const auto ok = [](const EndpointState&) {};
    // After "default 0 communications" the console default is 1, so the plain "level 0.25" lands
    // on device 1. After "remove" nothing is present and "level 0.5" is refused; "restore" brings
    // both back with default 1. "default 3" names none of the three devices, "level 1.5" is out of
    // range, and "mute maybe" and "bogus" are not understood; all four answer 2.
    const Step steps[] = {
        {L"devices \"Front ミュート\" Back", 0,
         [](const EndpointState& s) {
             EXPECT_EQ(s.DeviceCount, 2u);
             EXPECT_EQ(DeviceName(s.Devices[0]), u"Front ミュート");
             EXPECT_EQ(DeviceName(s.Devices[1]), u"Back");
         }},
        {L"default 1", 0,
         [](const EndpointState& s) {
             for (const std::uint32_t index : s.DefaultIndex)
                 EXPECT_EQ(index, 1u);
         }},
        {L"default 0 communications", 0,
         [](const EndpointState& s) {
             EXPECT_EQ(s.DefaultIndex[eConsole], 1u);
             EXPECT_EQ(s.DefaultIndex[eMultimedia], 1u);
             EXPECT_EQ(s.DefaultIndex[eCommunications], 0u);
         }},
        {L"default 1 speakers", 2, ok},
        {L"level 0.25", 0, [](const EndpointState& s) { EXPECT_EQ(s.Devices[1].Level, 0.25f); }},
        {L"mute on 0", 0,
         [](const EndpointState& s) {
             EXPECT_EQ(s.Devices[0].Mute, 1);
             EXPECT_EQ(s.Devices[1].Mute, 0);
         }},
        {L"name 1 Renamed", 0,
         [](const EndpointState& s) { EXPECT_EQ(DeviceName(s.Devices[1]), u"Renamed"); }},
        {L"remove", 0, [](const EndpointState& s) { EXPECT_EQ(PresentCount(s), 0u); }},
        {L"level 0.5", 2, ok},
        {L"restore", 0,
         [](const EndpointState& s) {
             EXPECT_EQ(PresentCount(s), 2u);
             EXPECT_EQ(DefaultDevice(s), 1);
         }},
        {L"add \"Hushlet Test Headset (USB Audio Device with a long name, on port 3 at the back)\"",
         0,
         [](const EndpointState& s) {
             EXPECT_EQ(s.DeviceCount, 3u);
             EXPECT_EQ(DeviceName(s.Devices[2]),
                       u"Hushlet Test Headset (USB Audio Device with a long name, on port 3 at the "
                       u"back)");
             EXPECT_EQ(s.Devices[2].Level, 0.5f);
         }},
        {L"invalidate", 0, [](const EndpointState& s) { EXPECT_EQ(s.Generation, 1u); }},
        {L"fail-enumerator on", 0, [](const EndpointState& s) { EXPECT_EQ(s.FailEnumerator, 1); }},
        {L"fail-activate on", 0, [](const EndpointState& s) { EXPECT_EQ(s.FailActivate, 1); }},
        {L"level 1.5", 2, ok},
        {L"default 3", 2, ok},
        {L"mute maybe", 2, ok},
        {L"bogus", 2, ok},
        {L"reset", 0,
         [](const EndpointState& s) {
             EXPECT_EQ(s.DeviceCount, 1u);
             EXPECT_EQ(DeviceName(s.Devices[0]), u"Hushlet Test Speakers");
             EXPECT_EQ(s.Devices[0].Level, 0.5f);
             EXPECT_EQ(s.FailEnumerator + s.FailActivate, 0);
         }},
    };
    // No interface of an earlier generation is alive here to care.
    store->Access([](EndpointState& s) { s.Generation = 0; });
    for (const Step& step : steps) {
        // Each failure names the command that caused it.
        SCOPED_TRACE(testing::Message() << "hxendpoint " << step.Arguments);
        EXPECT_EQ(RunControl(step.Arguments).Code, step.Code);
        step.Check(store->Snapshot());
    }

    // Counters are set to values the command must clear, with LastLevel expected back at -1.0.
    store->Access([](EndpointState& s) {
        s.LevelWrites = 4;
        s.MuteWrites = 2;
        s.LastLevel = 0.5f;
    });
    EXPECT_EQ(RunControl(L"reset-counters").Code, 0u);
    const EndpointState s = store->Snapshot();
    EXPECT_EQ(s.LevelWrites + s.MuteWrites, 0u);
    EXPECT_EQ(s.LastLevel, -1.0f);
}

// A zero magic and a count of 5 make the state unreadable. The control program starts it over as
// the single default speaker rather than listing five slots, and the state left behind passes
// IsValidEndpointState.
TEST_F(SharedEndpointTest, ADamagedStateFileStartsOverAsOneSpeaker) {
    store->Access([](EndpointState& s) {
        s.Magic = 0;
        s.DeviceCount = 5;
    });
    TRun run = RunControl(L"show");
    EXPECT_EQ(run.Fields["devices"], "1");
    EXPECT_EQ(run.Fields["device.0.name"], "Hushlet Test Speakers");
    EXPECT_EQ(run.Fields["device.0.level"], "0.5");
    EXPECT_EQ(run.Fields["device.0.mute"], "0");
    EXPECT_EQ(run.Fields.count("device.1.name"), 0u);
    EXPECT_TRUE(IsValidEndpointState(store->Snapshot()));
}

// Heard notifications, each kind with an event that its arrival sets.
class TListener : public TComObject<IMMNotificationClient, IAudioEndpointVolumeCallback> {
public:
    TListener() = default;
    ~TListener() override {
        CloseHandle(VolumeHeard);
        CloseHandle(AddedHeard);
        CloseHandle(DefaultHeard);
    }
    // Only the master level is kept; the event is set after Level, so a waiter reads the new
    // value.
    STDMETHODIMP OnNotify(PAUDIO_VOLUME_NOTIFICATION_DATA data) override {
        Level = data->fMasterVolume;
        SetEvent(VolumeHeard);
        return S_OK;
    }
    // The event is set before the wait on Gate, so the test learns the call is under way while it
    // is still blocked; AddedReturned turns true only after that wait.
    STDMETHODIMP OnDeviceAdded(LPCWSTR id) override {
        Added = id;
        SetEvent(AddedHeard);
        if (Gate != nullptr) {
            WaitForSingleObject(Gate, 10000);
        }
        AddedReturned = true;
        return S_OK;
    }
    STDMETHODIMP OnDeviceStateChanged(LPCWSTR, DWORD) override { return S_OK; }
    STDMETHODIMP OnDeviceRemoved(LPCWSTR) override { return S_OK; }
    // Each role told is one call, counted.
    STDMETHODIMP OnDefaultDeviceChanged(EDataFlow, ERole role, LPCWSTR id) override {
        Defaults[role] = id != nullptr ? id : L"(null)";
        ++DefaultCalls;
        SetEvent(DefaultHeard);
        return S_OK;
    }
    STDMETHODIMP OnPropertyValueChanged(LPCWSTR, const PROPERTYKEY) override { return S_OK; }
    // AddRef then Release leaves the count as it was and returns it, by the COM rule that Release
    // answers the new count.
    ULONG References() {
        AddRef();
        return Release();
    }

    // The events are auto-reset: each wait consumes one signal, and several arrivals before a wait
    // leave only one.
    HANDLE VolumeHeard = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    HANDLE AddedHeard = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    HANDLE DefaultHeard = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    std::atomic<float> Level{-1.0f};
    std::wstring Added;
    HANDLE Gate = nullptr; // when given, OnDeviceAdded returns only once it is set
    std::atomic<bool> AddedReturned{false};
    std::wstring Defaults[ERole_enum_count]; // the default device's id told for each role
    std::atomic<int> DefaultCalls{0};
};

// A listener of this process registered on the default device's volume and on its enumerator.
class SharedEndpointCallbacks : public SharedEndpointTest {
protected:
    // The listener is registered both as the enumerator's notification client and as the default
    // volume's callback, so each test hears device and volume changes made in other processes.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SharedEndpointTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(OpenDefaultVolume(enumerator, device, volume));
        // One reference, the test's: this toolchain's ComPtr::Attach would add one of its own.
        *listener.GetAddressOf() = new TListener;
        ASSERT_EQ(enumerator->RegisterEndpointNotificationCallback(listener.Get()), S_OK);
        ASSERT_EQ(volume->RegisterControlChangeNotify(listener.Get()), S_OK);
    }
    // Released while COM is still initialised.
    void TearDown() override {
        volume.Reset();
        device.Reset();
        enumerator.Reset();
        listener.Reset();
        SharedEndpointTest::TearDown();
    }

    ComPtr<IMMDeviceEnumerator> enumerator;
    ComPtr<IMMDevice> device;
    ComPtr<IAudioEndpointVolume> volume;
    ComPtr<TListener> listener;
};

// As on Windows, a change made by another process reaches every registered callback; after an
// "invalidate" the interfaces handed out before answer AUDCLNT_E_DEVICE_INVALIDATED and their
// callbacks hear nothing more.
TEST_F(SharedEndpointCallbacks, HearChangesMadeInAnotherProcess) {
    // The level set by the control program arrives as OnNotify carrying that level.
    EXPECT_EQ(RunControl(L"level 0.25").Code, 0u);
    ASSERT_EQ(WaitForSingleObject(listener->VolumeHeard, 5000), WAIT_OBJECT_0);
    EXPECT_EQ(listener->Level, 0.25f);

    // The added device takes slot 1, and its id differs from slot 0's.
    EXPECT_EQ(RunControl(L"add Second").Code, 0u);
    ASSERT_EQ(WaitForSingleObject(listener->AddedHeard, 5000), WAIT_OBJECT_0);
    EXPECT_EQ(listener->Added, DeviceId(1));
    TRun run = RunControl(L"show");
    EXPECT_EQ(run.Fields["device.1.name"], "Second");
    EXPECT_NE(run.Fields["device.0.id"], run.Fields["device.1.id"]);

    // After "invalidate" the interface from SetUp fails both reads and writes, and a level change
    // made later reaches no callback: 500 ms pass with no VolumeHeard.
    EXPECT_EQ(RunControl(L"invalidate").Code, 0u);
    float level = -1.0f;
    EXPECT_EQ(volume->GetMasterVolumeLevelScalar(&level), AUDCLNT_E_DEVICE_INVALIDATED);
    EXPECT_EQ(volume->SetMute(TRUE, nullptr), AUDCLNT_E_DEVICE_INVALIDATED);
    EXPECT_EQ(RunControl(L"level 0.75").Code, 0u);
    EXPECT_EQ(WaitForSingleObject(listener->VolumeHeard, 500), WAIT_TIMEOUT);
    // The same device hands out a working interface again.
    ComPtr<IAudioEndpointVolume> again;
    // Activate on the device held from before gives an interface of the new generation, which sees
    // the 0.75 written while the old one was cut off.
    ASSERT_EQ(
        device->Activate(__uuidof(IAudioEndpointVolume), CLSCTX_INPROC_SERVER, nullptr, &again),
        S_OK);
    EXPECT_EQ(again->GetMasterVolumeLevelScalar(&level), S_OK);
    EXPECT_EQ(level, 0.75f);

    // A switch of the default device is told once for each role it moves: all three for a
    // person's switch, one for the communications device set alone; the last device going, with
    // no id. A device added after the switch, once told, shows that nothing more of it is coming.
    struct Switch {
        const wchar_t* Command;
        int Calls;
        std::wstring Console, Communications;
    };
    const Switch switches[] = {{L"default 1", 3, DeviceId(1), DeviceId(1)},
                               {L"default 0 communications", 1, DeviceId(1), DeviceId(0)},
                               {L"remove", 3, L"(null)", L"(null)"}};
    for (const Switch& change : switches) {
        SCOPED_TRACE(testing::Message() << "hxendpoint " << change.Command);
        // Counted afresh for each switch.
        listener->DefaultCalls = 0;
        EXPECT_EQ(RunControl(change.Command).Code, 0u);
        // The event keeps one signal however many calls came, so the count is checked again after
        // each wait; three calls may be seen in one wait.
        while (listener->DefaultCalls < change.Calls)
            ASSERT_EQ(WaitForSingleObject(listener->DefaultHeard, 5000), WAIT_OBJECT_0);
        if (change.Calls < 3) {
            // Clears any earlier signal so that the wait below is met only by this add.
            ResetEvent(listener->AddedHeard);
            EXPECT_EQ(RunControl(L"add Later").Code, 0u);
            ASSERT_EQ(WaitForSingleObject(listener->AddedHeard, 5000), WAIT_OBJECT_0);
        }
        // For "remove" no add follows, so its count is checked as soon as three calls are in.
        EXPECT_EQ(listener->DefaultCalls, change.Calls);
        EXPECT_EQ(listener->Defaults[eConsole], change.Console);
        EXPECT_EQ(listener->Defaults[eMultimedia], change.Console);
        EXPECT_EQ(listener->Defaults[eCommunications], change.Communications);
    }
    volume->UnregisterControlChangeNotify(listener.Get());
    EXPECT_EQ(enumerator->UnregisterEndpointNotificationCallback(listener.Get()), S_OK);
}

// As on Windows, the enumerator keeps no reference to a notification client (its owner keeps it
// alive until it is unregistered), while a volume interface keeps one to its callback.
TEST_F(SharedEndpointCallbacks, OnlyTheVolumeKeepsAReference) {
    // Two references: the test's and the one the volume took at registration. The volume's goes
    // when it unregisters, while unregistering from the enumerator leaves the count at 1.
    EXPECT_EQ(listener->References(), 2u);
    EXPECT_EQ(volume->UnregisterControlChangeNotify(listener.Get()), S_OK);
    EXPECT_EQ(listener->References(), 1u);
    EXPECT_EQ(enumerator->UnregisterEndpointNotificationCallback(listener.Get()), S_OK);
    EXPECT_EQ(listener->References(), 1u);
}

// Unregistering waits for a notification already on its way to the client, so its owner may
// release it as soon as the call returns.
TEST_F(SharedEndpointCallbacks, UnregisteringWaitsForANotificationUnderWay) {
    // Manual-reset, so once set it stays set for OnDeviceAdded.
    const HANDLE gate = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    listener->Gate = gate;
    EXPECT_EQ(RunControl(L"add Second").Code, 0u);
    ASSERT_EQ(WaitForSingleObject(listener->AddedHeard, 5000), WAIT_OBJECT_0);
    std::atomic<bool> returnedFirst{false};
    // Unregistering runs on another thread while OnDeviceAdded is held at the gate; returnedFirst
    // notes whether the notification had finished by the time unregistering returned.
    TThread unregister([&] {
        EXPECT_EQ(enumerator->UnregisterEndpointNotificationCallback(listener.Get()), S_OK);
        returnedFirst = listener->AddedReturned.load();
    });
    Sleep(500); // room for an unregistration that does not wait to return first
    SetEvent(gate);
    unregister.Join();
    CloseHandle(gate);
    EXPECT_TRUE(returnedFirst);
}

} // namespace

// The in-process fixture as production code meets it: through CoCreateInstance.
#include "tools/endpoint/FakeEndpoint.h"
#include "tools/endpoint/FakeEndpointFixture.h"

#include <gtest/gtest.h>

#include <audioclient.h>
#include <endpointvolume.h>
#include <functiondiscoverykeys_devpkey.h>
#include <wrl/client.h>

#include <memory>
#include <string>

using namespace hx::endpoint;
using Microsoft::WRL::ComPtr;

namespace {

// Every helper goes through CoCreateInstance, so each call gets a new enumerator from the class
// factory that the fixture registered, just as production code would.
class FakeEndpointTest : public FakeEndpointFixture {
protected:
    // Helpers that return a value use EXPECT rather than ASSERT, because gtest's ASSERT macros can
    // only be used in functions returning void. On failure the returned pointer is null.
    static ComPtr<IMMDeviceEnumerator> Enumerator() {
        ComPtr<IMMDeviceEnumerator> enumerator;
        EXPECT_EQ(CoCreateInstance(kClsidMMDeviceEnumerator, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_PPV_ARGS(&enumerator)),
                  S_OK);
        return enumerator;
    }
    static ComPtr<IMMDevice> DefaultDevice() {
        ComPtr<IMMDevice> device;
        EXPECT_EQ(Enumerator()->GetDefaultAudioEndpoint(eRender, eConsole, &device), S_OK);
        return device;
    }
    static ComPtr<IAudioEndpointVolume> Volume(const ComPtr<IMMDevice>& device) {
        ComPtr<IAudioEndpointVolume> volume;
        EXPECT_EQ(device->Activate(__uuidof(IAudioEndpointVolume), CLSCTX_INPROC_SERVER, nullptr,
                                   &volume),
                  S_OK);
        return volume;
    }
    // A value that is not VT_LPWSTR reads as an empty name. PropVariantClear frees the string the
    // store allocated with CoTaskMemAlloc.
    static std::wstring FriendlyName(const ComPtr<IMMDevice>& device) {
        ComPtr<IPropertyStore> properties;
        EXPECT_EQ(device->OpenPropertyStore(STGM_READ, &properties), S_OK);
        PROPVARIANT value;
        EXPECT_EQ(properties->GetValue(PKEY_Device_FriendlyName, &value), S_OK);
        const std::wstring name = value.vt == VT_LPWSTR ? value.pwszVal : L"";
        PropVariantClear(&value);
        return name;
    }
    static std::wstring Id(const ComPtr<IMMDevice>& device) {
        LPWSTR id = nullptr;
        EXPECT_EQ(device->GetId(&id), S_OK);
        const std::wstring text = id;
        // The id was allocated with CoTaskMemAlloc, so it is freed with the matching call once it
        // has been copied.
        CoTaskMemFree(id);
        return text;
    }
    // Gives levels of 0.1f * (i + 1), that is 0.1, 0.2 and 0.3 for slots 0, 1 and 2. Only slot 1
    // is muted. The requested slot becomes the default before any names are set.
    void ThreeDevicesWithDefault(std::uint32_t index) {
        fake->Access([index](EndpointState& s) {
            s.DeviceCount = 3;
            SetDefaultDevice(s, index);
            const char16_t* names[] = {u"Speakers", u"Headphones", u"Monitor"};
            for (std::uint32_t i = 0; i < 3; ++i) {
                SetDeviceName(s.Devices[i], names[i]);
                s.Devices[i].Level = 0.1f * static_cast<float>(i + 1);
                s.Devices[i].Mute = i == 1;
            }
        });
    }
};

// The level written straight into the fixture state is what a volume obtained through
// CoCreateInstance reads back, with no copy in between.
TEST_F(FakeEndpointTest, CoCreateInstanceYieldsTheFixtureState) {
    fake->Access([](EndpointState& s) { s.Devices[0].Level = 0.25f; });
    float level = -1.0f;
    ASSERT_EQ(Volume(DefaultDevice())->GetMasterVolumeLevelScalar(&level), S_OK);
    EXPECT_EQ(level, 0.25f);
    EXPECT_EQ(FriendlyName(DefaultDevice()), L"Hushlet Test Speakers");
}

// Level 0.75 is set on the old fixture. The new fixture must read 0.5 instead, which shows the
// state did not carry over from the old fixture.
TEST_F(FakeEndpointTest, EachFixtureStartsAFreshDevice) {
    fake->Access([](EndpointState& s) { s.Devices[0].Level = 0.75f; });
    fake.reset();
    fake = std::make_unique<TScopedFakeEndpoint>();
    ASSERT_EQ(fake->Registration(), S_OK);
    float level = -1.0f;
    ASSERT_EQ(Volume(DefaultDevice())->GetMasterVolumeLevelScalar(&level), S_OK);
    EXPECT_EQ(level, 0.5f);
}

// Comparing pointers works because the enumerator keeps one device object per slot. Looking a
// device up by id, or asking for the default, returns that same object.
TEST_F(FakeEndpointTest, ListsRenderDevicesAndFindsTheDefaultAmongThem) {
    ThreeDevicesWithDefault(1);
    const ComPtr<IMMDeviceEnumerator> enumerator = Enumerator();
    ComPtr<IMMDeviceCollection> devices;
    ASSERT_EQ(enumerator->EnumAudioEndpoints(eRender, DEVICE_STATE_ACTIVE, &devices), S_OK);
    UINT count = 0;
    ASSERT_EQ(devices->GetCount(&count), S_OK);
    ASSERT_EQ(count, 3u);
    const wchar_t* names[] = {L"Speakers", L"Headphones", L"Monitor"};
    for (UINT i = 0; i < count; ++i) {
        ComPtr<IMMDevice> device;
        ASSERT_EQ(devices->Item(i, &device), S_OK);
        EXPECT_EQ(FriendlyName(device), names[i]);
        ComPtr<IMMDevice> byId;
        ASSERT_EQ(enumerator->GetDevice(Id(device).c_str(), &byId), S_OK);
        EXPECT_EQ(byId.Get(), device.Get());
    }
    ComPtr<IMMDevice> listed;
    ASSERT_EQ(devices->Item(1, &listed), S_OK);
    ComPtr<IMMDevice> chosen;
    ASSERT_EQ(enumerator->GetDefaultAudioEndpoint(eRender, eMultimedia, &chosen), S_OK);
    EXPECT_EQ(chosen.Get(), listed.Get());
    EXPECT_EQ(Id(chosen), Id(listed));

    // With three devices, index 3 is out of range. An unknown id is not found. Capture lists
    // nothing and has no default.
    ComPtr<IMMDevice> device;
    EXPECT_EQ(devices->Item(3, &device), E_INVALIDARG);
    EXPECT_EQ(enumerator->GetDevice(L"{0.0.0.00000000}.{none}", &device), E_NOTFOUND);
    ComPtr<IMMDeviceCollection> inputs;
    ASSERT_EQ(enumerator->EnumAudioEndpoints(eCapture, DEVICE_STATE_ACTIVE, &inputs), S_OK);
    ASSERT_EQ(inputs->GetCount(&count), S_OK);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(enumerator->GetDefaultAudioEndpoint(eCapture, eConsole, &device), E_NOTFOUND);
}

// Each role has a default of its own, as when a person sets the communications device apart.
TEST_F(FakeEndpointTest, EachRoleAnswersItsOwnDefault) {
    ThreeDevicesWithDefault(0);
    // The per-role defaults are overridden after SetDefaultDevice. names[role] works because
    // eConsole, eMultimedia and eCommunications are 0, 1 and 2 in the system's ERole.
    fake->Access([](EndpointState& s) {
        s.DefaultIndex[eMultimedia] = 1;
        s.DefaultIndex[eCommunications] = 2;
    });
    const ComPtr<IMMDeviceEnumerator> enumerator = Enumerator();
    const wchar_t* names[] = {L"Speakers", L"Headphones", L"Monitor"};
    for (const ERole role : {eConsole, eMultimedia, eCommunications}) {
        ComPtr<IMMDevice> device;
        ASSERT_EQ(enumerator->GetDefaultAudioEndpoint(eRender, role, &device), S_OK);
        EXPECT_EQ(FriendlyName(device), names[role]) << role;
    }
    ComPtr<IMMDevice> device;
    // ERole_enum_count is one past the last role, so the enumerator rejects it before counting a
    // look.
    EXPECT_EQ(enumerator->GetDefaultAudioEndpoint(eRender, ERole_enum_count, &device),
              E_INVALIDARG);
}

// A volume stays bound to the slot it was activated on, not to whichever device is default. third
// came from slot 2 and still reads 0.3 after the default moves to slot 1.
TEST_F(FakeEndpointTest, EachDeviceKeepsItsOwnLevelAndMute) {
    ThreeDevicesWithDefault(2);
    const ComPtr<IAudioEndpointVolume> third = Volume(DefaultDevice());
    fake->Access([](EndpointState& s) { SetDefaultDevice(s, 1); });
    const ComPtr<IAudioEndpointVolume> second = Volume(DefaultDevice());

    float level = -1.0f;
    BOOL mute = -1;
    ASSERT_EQ(second->GetMasterVolumeLevelScalar(&level), S_OK);
    ASSERT_EQ(second->GetMute(&mute), S_OK);
    EXPECT_EQ(level, 0.2f);
    EXPECT_EQ(mute, TRUE);
    ASSERT_EQ(third->GetMasterVolumeLevelScalar(&level), S_OK);
    ASSERT_EQ(third->GetMute(&mute), S_OK);
    EXPECT_EQ(level, 0.3f);
    EXPECT_EQ(mute, FALSE);

    // Writing 0.9 through third changes only slot 2. Slot 1 keeps its 0.2.
    ASSERT_EQ(third->SetMasterVolumeLevelScalar(0.9f, nullptr), S_OK);
    const EndpointState s = fake->Snapshot();
    EXPECT_EQ(s.Devices[2].Level, 0.9f);
    EXPECT_EQ(s.Devices[1].Level, 0.2f);
}

// The first write of 0.5 matches the fresh level and is still counted. SetMute answers S_FALSE
// when the value does not change and S_OK when it does, and all three calls are counted.
TEST_F(FakeEndpointTest, CountsEveryWriteEvenWhenNothingChanges) {
    const ComPtr<IAudioEndpointVolume> volume = Volume(DefaultDevice());
    EXPECT_EQ(volume->SetMasterVolumeLevelScalar(0.5f, nullptr), S_OK);
    EXPECT_EQ(volume->SetMasterVolumeLevelScalar(0.38f, nullptr), S_OK);
    EXPECT_EQ(volume->SetMute(FALSE, nullptr), S_FALSE);
    EXPECT_EQ(volume->SetMute(TRUE, nullptr), S_OK);
    EXPECT_EQ(volume->SetMute(TRUE, nullptr), S_FALSE);
    EndpointState s = fake->Snapshot();
    EXPECT_EQ(s.LevelWrites, 2u);
    EXPECT_EQ(s.LastLevel, 0.38f);
    EXPECT_EQ(s.Devices[0].Level, 0.38f);
    EXPECT_EQ(s.MuteWrites, 3u);
    EXPECT_EQ(s.LastMute, TRUE);
    EXPECT_EQ(s.Devices[0].Mute, 1);

    // A level outside 0..1 is refused, as the system does, but still counted as received.
    EXPECT_EQ(volume->SetMasterVolumeLevelScalar(1.5f, nullptr), E_INVALIDARG);
    s = fake->Snapshot();
    EXPECT_EQ(s.LevelWrites, 3u);
    EXPECT_EQ(s.LastLevel, 1.5f);
    // The refused 1.5 is recorded as the last level received, while the device keeps 0.38.
    EXPECT_EQ(s.Devices[0].Level, 0.38f);
}

// Each look of a program at the device starts with a request for the default device, which is
// counted, one that finds no device too. A look changes nothing of the device, so it wakes no
// watch; a reset keeps the count, which belongs to the processes still running.
TEST_F(FakeEndpointTest, CountsEveryRequestForTheDefaultDeviceAsALook) {
    ComPtr<IMMDevice> device;
    EXPECT_EQ(Enumerator()->GetDefaultAudioEndpoint(eRender, eConsole, &device), S_OK);
    // The second request finds no device, and it still adds to the count.
    fake->Access([](EndpointState& s) { s.DeviceCount = 0; });
    EXPECT_EQ(Enumerator()->GetDefaultAudioEndpoint(eRender, eMultimedia, &device), E_NOTFOUND);
    EXPECT_EQ(fake->Snapshot().Looks, 2u);
    fake->Access([](EndpointState& s) { ResetEndpointState(s); });
    EXPECT_EQ(fake->Snapshot().Looks, 2u);

    // A private store stands apart from the fixture, so its events are not disturbed by the
    // fixture's watches.
    const auto store = MakePrivateStore();
    const TEndpointStore::TListening listening = store->Listen();
    ASSERT_NE(listening.Event, nullptr);
    WaitForSingleObject(listening.Event, 0); // taking the place was a change, heard at once
    store->Access([](EndpointState& s) { ++s.Looks; });
    // Only the look counter moved, so the event must stay unset.
    EXPECT_EQ(WaitForSingleObject(listening.Event, 0), DWORD(WAIT_TIMEOUT));
    store->Access([](EndpointState& s) { s.Devices[0].Level = 0.25f; });
    // A level change sets the event of every listener.
    EXPECT_EQ(WaitForSingleObject(listening.Event, 0), WAIT_OBJECT_0);
    // The place is given back so that later listeners can take it.
    store->Unlisten(listening);
}

TEST_F(FakeEndpointTest, WithoutDevicesThereIsNoDefaultAndARemovedDeviceAnswersErrors) {
    // The volume is obtained while the device is present, so it is this same object that is later
    // cut off.
    const ComPtr<IMMDevice> device = DefaultDevice();
    const ComPtr<IAudioEndpointVolume> volume = Volume(device);
    fake->Access([](EndpointState& s) { s.DeviceCount = 0; });

    ComPtr<IMMDevice> none;
    EXPECT_EQ(Enumerator()->GetDefaultAudioEndpoint(eRender, eConsole, &none), E_NOTFOUND);
    EXPECT_EQ(none.Get(), nullptr);
    ComPtr<IMMDeviceCollection> devices;
    ASSERT_EQ(Enumerator()->EnumAudioEndpoints(eRender, DEVICE_STATE_ACTIVE, &devices), S_OK);
    UINT count = 1;
    ASSERT_EQ(devices->GetCount(&count), S_OK);
    EXPECT_EQ(count, 0u);

    DWORD state = 0;
    ASSERT_EQ(device->GetState(&state), S_OK);
    EXPECT_EQ(state, DEVICE_STATE_NOTPRESENT);
    // Sentinel values: they must come back unchanged, which shows that failed reads write nothing.
    float level = 0.75f;
    BOOL mute = 7;
    EXPECT_EQ(volume->GetMasterVolumeLevelScalar(&level), AUDCLNT_E_DEVICE_INVALIDATED);
    EXPECT_EQ(volume->GetMute(&mute), AUDCLNT_E_DEVICE_INVALIDATED);
    EXPECT_EQ(level, 0.75f);
    EXPECT_EQ(mute, 7);
    EXPECT_EQ(volume->SetMasterVolumeLevelScalar(0.1f, nullptr), AUDCLNT_E_DEVICE_INVALIDATED);
    ComPtr<IAudioEndpointVolume> again;
    // Activation fails on the removed slot before the FailActivate switch is even looked at.
    EXPECT_EQ(
        device->Activate(__uuidof(IAudioEndpointVolume), CLSCTX_INPROC_SERVER, nullptr, &again),
        AUDCLNT_E_DEVICE_INVALIDATED);

    // Restoring the count revives the same volume object. It reads the 0.5 the fresh device had,
    // since the refused write changed nothing.
    fake->Access([](EndpointState& s) { s.DeviceCount = 1; });
    EXPECT_EQ(volume->GetMasterVolumeLevelScalar(&level), S_OK);
    EXPECT_EQ(level, 0.5f);
}

// The enumerator switch is read when CoCreateInstance runs, so clearing it again lets the next
// creation succeed.
TEST_F(FakeEndpointTest, RefusalsCanBeSwitchedOn) {
    fake->Access([](EndpointState& s) { s.FailEnumerator = 1; });
    ComPtr<IMMDeviceEnumerator> enumerator;
    EXPECT_HRESULT_FAILED(CoCreateInstance(kClsidMMDeviceEnumerator, nullptr, CLSCTX_INPROC_SERVER,
                                           IID_PPV_ARGS(&enumerator)));
    EXPECT_EQ(enumerator.Get(), nullptr);

    fake->Access([](EndpointState& s) {
        s.FailEnumerator = 0;
        s.FailActivate = 1;
    });
    ComPtr<IAudioEndpointVolume> volume;
    EXPECT_EQ(DefaultDevice()->Activate(__uuidof(IAudioEndpointVolume), CLSCTX_INPROC_SERVER,
                                        nullptr, &volume),
              E_ACCESSDENIED);
    EXPECT_EQ(volume.Get(), nullptr);
    // Interfaces other than the volume are refused whatever the switches say.
    ComPtr<IAudioClient> client;
    EXPECT_EQ(
        DefaultDevice()->Activate(__uuidof(IAudioClient), CLSCTX_INPROC_SERVER, nullptr, &client),
        E_NOINTERFACE);
}

// The volume is used after the fixture is gone. The write and the read must still meet in the
// state the volume holds on to.
TEST_F(FakeEndpointTest, InterfacesHandedOutOutliveTheFixture) {
    const ComPtr<IAudioEndpointVolume> volume = Volume(DefaultDevice());
    fake.reset();
    EXPECT_EQ(volume->SetMasterVolumeLevelScalar(0.125f, nullptr), S_OK);
    float level = -1.0f;
    ASSERT_EQ(volume->GetMasterVolumeLevelScalar(&level), S_OK);
    EXPECT_EQ(level, 0.125f);
}

} // namespace

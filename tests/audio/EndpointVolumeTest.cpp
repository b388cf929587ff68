#include "audio/AudioNotifier.h"
#include "audio/EndpointVolume.h"
#include "audio/MMDevAPI.h"
#include "ui/Owners.h"
#include "audio/Percent.h"

#include "harness/Pump.h"
#include "tools/endpoint/FakeEndpointFixture.h"

#include <cmath>
#include <limits>

using namespace hx::endpoint;

namespace {

class EndpointVolumeTest : public FakeEndpointFixture {
protected:
    void TearDown() override {
        ReleaseAudioEndpoint();
        FakeEndpointFixture::TearDown();
    }
    void Set(float level, bool mute) {
        fake->Access([&](EndpointState& s) {
            s.Devices[DefaultDevice(s)].Level = level;
            s.Devices[DefaultDevice(s)].Mute = mute;
        });
    }
    EndpointState State() { return fake->Snapshot(); }
    const DeviceState& Device(const EndpointState& s) { return s.Devices[DefaultDevice(s)]; }
};

TEST_F(EndpointVolumeTest, ReadsWholePercentsWithTiesToEven) {
    InitAudioEndpoint();
    const std::pair<float, int> cases[] = {{0.125f, 12}, {0.375f, 38}, {0.625f, 62},
                                           {0.875f, 88}, {0.0f, 0},    {1.0f, 100}};
    for (const auto& [level, percent] : cases) {
        Set(level, false);
        EXPECT_EQ(GetEndpointVolume(), percent) << level;
    }
}

// A device that answers a level a little outside 0..1 still answered: its level shows at the
// nearer end and the endpoint is not taken for a failed one (which would be opened again at
// every look). A level that is no number is not read, and the endpoint is kept as well.
TEST_F(EndpointVolumeTest, ALevelOutsideTheRangeThatTheDeviceAnsweredIsClamped) {
    InitAudioEndpoint();
    const float infinity = std::numeric_limits<float>::infinity();
    const std::pair<float, int> cases[] = {
        {1.5f, 100},    {std::nextafter(1.0f, 2.0f), 100},
        {-0.25f, 0},    {infinity, 100},
        {-infinity, 0}, {std::numeric_limits<float>::quiet_NaN(), -1}};
    for (const auto& [level, percent] : cases) {
        Set(level, false);
        EXPECT_EQ(GetEndpointVolume(), percent) << level;
        EXPECT_FALSE(AudioEndpointFailed()) << level;
    }
    // What reads as the wanted percent is not written again.
    Set(1.5f, false);
    EXPECT_EQ(SetEndpointVolume(100), 100);
    EXPECT_EQ(SetEndpointVolume(0), 0);
    EXPECT_EQ(State().LevelWrites, 1u);
    EXPECT_EQ(State().LastLevel, 0.0f);
}

TEST_F(EndpointVolumeTest, WritesVolumeOnlyWhenTheDeviceDiffers) {
    InitAudioEndpoint();
    Set(PercentToLevel(37), false);
    EXPECT_EQ(SetEndpointVolume(37), 37);
    EXPECT_EQ(State().LevelWrites, 0u);

    EXPECT_EQ(SetEndpointVolume(38), 38);
    EXPECT_EQ(State().LevelWrites, 1u);
    EXPECT_EQ(State().LastLevel, static_cast<float>(0.38));
    EXPECT_EQ(GetEndpointVolume(), 38);
    EXPECT_EQ(SetEndpointVolume(38), 38);
    EXPECT_EQ(State().LevelWrites, 1u);
}

TEST_F(EndpointVolumeTest, WritesMuteOnlyWhenTheDeviceDiffers) {
    InitAudioEndpoint();
    Set(0.5f, true);
    EXPECT_TRUE(GetEndpointMute());
    EXPECT_TRUE(SetEndpointMute(true));
    EXPECT_EQ(State().MuteWrites, 0u);

    EXPECT_TRUE(SetEndpointMute(false));
    EXPECT_EQ(State().MuteWrites, 1u);
    EXPECT_EQ(State().LastMute, 0);
    EXPECT_FALSE(GetEndpointMute());
    EXPECT_FALSE(Device(State()).Mute);
}

TEST_F(EndpointVolumeTest, WithoutAnyDeviceReadsAnswerEmptyAndNothingIsWritten) {
    fake->Access([](EndpointState& s) { s.DeviceCount = 0; });
    InitAudioEndpoint();
    EXPECT_TRUE(AudioEndpointId().empty());
    EXPECT_EQ(GetEndpointVolume(), -1);
    EXPECT_FALSE(GetEndpointMute());
    EXPECT_EQ(SetEndpointVolume(50), -1);
    EXPECT_FALSE(SetEndpointMute(true));
    EXPECT_EQ(State().LevelWrites + State().MuteWrites, 0u);
}

TEST_F(EndpointVolumeTest, RefusedActivationLeavesTheEndpointEmpty) {
    InitAudioEndpoint();
    ASSERT_FALSE(AudioEndpointId().empty());
    fake->Access([](EndpointState& s) { s.FailActivate = 1; });
    InitAudioEndpoint();
    EXPECT_TRUE(AudioEndpointId().empty());
    EXPECT_EQ(GetEndpointVolume(), -1);
}

// The audio service may not answer yet at sign-in: a later open makes the enumerator then.
TEST_F(EndpointVolumeTest, AnEnumeratorRefusedAtFirstIsMadeAtALaterOpen) {
    Set(0.25f, false);
    fake->Access([](EndpointState& s) { s.FailEnumerator = 1; });
    InitAudioEndpoint();
    EXPECT_TRUE(AudioEndpointId().empty());
    EXPECT_EQ(GetEndpointVolume(), -1);
    fake->Access([](EndpointState& s) { s.FailEnumerator = 0; });
    InitAudioEndpoint();
    EXPECT_FALSE(AudioEndpointId().empty());
    EXPECT_EQ(GetEndpointVolume(), 25);
}

// The enumerator made once serves every later open, so one that could not be made again does
// not keep the program on the device it had.
TEST_F(EndpointVolumeTest, AReopenGoesThroughTheEnumeratorMadeFirst) {
    fake->Access([](EndpointState& s) {
        s.DeviceCount = 2;
        s.Devices[0].Level = 0.1f;
        s.Devices[1].Level = 0.9f;
    });
    InitAudioEndpoint();
    EXPECT_EQ(GetEndpointVolume(), 10);
    fake->Access([](EndpointState& s) {
        s.FailEnumerator = 1;
        SetDefaultDevice(s, 1);
    });
    InitAudioEndpoint();
    EXPECT_EQ(GetEndpointVolume(), 90);
}

TEST_F(EndpointVolumeTest, ReopenFollowsTheNewDefaultDevice) {
    fake->Access([](EndpointState& s) {
        s.DeviceCount = 2;
        SetDeviceName(s.Devices[1], u"Second");
        s.Devices[0].Level = 0.1f;
        s.Devices[1].Level = 0.9f;
    });
    InitAudioEndpoint();
    EXPECT_EQ(GetEndpointVolume(), 10);
    fake->Access([](EndpointState& s) { SetDefaultDevice(s, 1); });
    InitAudioEndpoint();
    EXPECT_EQ(GetEndpointVolume(), 90);
}

TEST_F(EndpointVolumeTest, TheEndpointIsKnownByItsIdAndItsWholeName) {
    const std::u16string longName(90, u'n');
    fake->Access([&](EndpointState& s) {
        s.DeviceCount = 2;
        SetDeviceName(s.Devices[0], longName);
        SetDeviceName(s.Devices[1], longName);
    });
    InitAudioEndpoint();
    const std::wstring first = AudioEndpointId();
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(AudioEndpointName(), std::wstring(90, L'n'));
    EXPECT_EQ(DefaultAudioEndpointId(), first);
    fake->Access([](EndpointState& s) { SetDefaultDevice(s, 1); });
    EXPECT_NE(DefaultAudioEndpointId(), first);
    EXPECT_EQ(AudioEndpointId(), first);
    InitAudioEndpoint();
    EXPECT_EQ(AudioEndpointId(), DefaultAudioEndpointId());
    fake->Access([](EndpointState& s) { s.DeviceCount = 0; });
    EXPECT_EQ(DefaultAudioEndpointId(), L"");
}

// Every call on an invalidated endpoint fails; the failure is kept until a re-open, and a read
// that failed writes nothing.
TEST_F(EndpointVolumeTest, AFailedCallMarksTheEndpointUntilItIsReopened) {
    Set(0.5f, true);
    InitAudioEndpoint();
    EXPECT_FALSE(AudioEndpointFailed());
    fake->Access([](EndpointState& s) { ++s.Generation; });
    EXPECT_EQ(GetEndpointVolume(), -1);
    EXPECT_TRUE(AudioEndpointFailed());
    EXPECT_TRUE(SetEndpointMute(false));
    EXPECT_EQ(State().MuteWrites, 0u);
    InitAudioEndpoint();
    EXPECT_FALSE(AudioEndpointFailed());
    EXPECT_EQ(GetEndpointVolume(), 50);
    EXPECT_TRUE(GetEndpointMute());
}

class EndpointNotificationTest : public EndpointVolumeTest {
protected:
    static constexpr UINT kMessage = WM_APP + 7;
    void SetUp() override {
        EndpointVolumeTest::SetUp();
        window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr,
                                 nullptr);
        ASSERT_TRUE(window);
    }
    void TearDown() override {
        EndpointVolumeTest::TearDown();
        DestroyWindow(window);
    }
    // Messages waiting for the window; they are taken out.
    int Arrived(DWORD ms) {
        WaitForPosted(window, kMessage, ms);
        int count = 0;
        MSG msg;
        while (PeekMessageW(&msg, window, kMessage, kMessage, PM_REMOVE))
            ++count;
        return count;
    }
    HWND window = nullptr;
};

TEST_F(EndpointNotificationTest, ChangesOfTheDeviceArePostedOnceUntilTaken) {
    NotifyAudioChanges(window, kMessage);
    InitAudioEndpoint();
    const std::pair<const char*, void (*)(EndpointState&)> changes[] = {
        {"level", [](EndpointState& s) { s.Devices[0].Level = 0.2f; }},
        {"mute", [](EndpointState& s) { s.Devices[0].Mute = 1; }},
        {"default device", [](EndpointState& s) { s.DeviceCount = 2, SetDefaultDevice(s, 1); }},
        {"removal", [](EndpointState& s) { s.DeviceCount = 0; }},
    };
    for (const auto& [what, change] : changes) {
        fake->Access(change);
        EXPECT_EQ(Arrived(5000), 1) << what;
        AudioNotificationTaken();
    }
    // Two changes before the window takes the message are one message.
    Set(0.1f, false);
    fake->Access([](EndpointState& s) { s.DeviceCount = 1; });
    EXPECT_EQ(Arrived(5000), 1);
    Set(0.7f, false);
    EXPECT_EQ(Arrived(300), 0);
}

// Devices change many properties of theirs now and then; the window shows only the name.
TEST_F(EndpointNotificationTest, OfADevicesPropertiesOnlyItsNameIsPosted) {
    const auto notifier = TComPtr<TAudioNotifier>::Attach(new TAudioNotifier);
    notifier->SetTarget(window, kMessage);
    PROPERTYKEY other = MMDevAPI::PKEY_Device_FriendlyName;
    other.pid = 2;
    notifier->OnPropertyValueChanged(L"{device}", other);
    EXPECT_EQ(Arrived(0), 0);
    notifier->OnPropertyValueChanged(L"{device}", MMDevAPI::PKEY_Device_FriendlyName);
    EXPECT_EQ(Arrived(0), 1);
    notifier->SetTarget(nullptr, 0);
}

// What the window does when it goes: a change that comes later reaches nothing.
TEST_F(EndpointNotificationTest, AfterTheTargetIsClearedNothingArrives) {
    NotifyAudioChanges(window, kMessage);
    InitAudioEndpoint();
    NotifyAudioChanges(nullptr, 0);
    Set(0.2f, true);
    EXPECT_EQ(Arrived(500), 0);
}

} // namespace

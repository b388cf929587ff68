#pragma once
// The record behind the test audio endpoint. Window-free and of one fixed layout in 32- and
// 64-bit builds, because a 32-bit device server and 64-bit tools may map the same file.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace hx::endpoint {

inline constexpr std::uint32_t kMaxDevices = 8;
// Room for the long friendly names real devices carry, so a test can see a name shown whole.
inline constexpr std::uint32_t kNameLength = 128;
// Processes (or fixtures) whose watch is woken by a change; see Listeners below.
inline constexpr std::uint32_t kMaxListeners = 16;
inline constexpr std::uint32_t kStateMagic = 0x50454858; // "XHEP"
inline constexpr std::uint32_t kStateVersion = 6;
// The device roles, numbered as the system's ERole: console, multimedia, communications.
inline constexpr std::uint32_t kRoles = 3;
inline constexpr std::u16string_view kDefaultDeviceName = u"Hushlet Test Speakers";
inline constexpr float kDefaultLevel = 0.5f;

struct DeviceState {
    char16_t Name[kNameLength]; // always NUL-terminated
    float Level;                // master level scalar, 0.0..1.0
    std::int32_t Mute;          // 0 or 1
};

// Room for the name of a DLL that a probe loads.
inline constexpr std::uint32_t kLibraryNameLength = 32;

// A question to the endpoint inside one process of the prefix, answered by its watch thread:
// how many GDI objects that process holds, after it has made and kept Plant objects of each
// kind the leak check watches for (brush, font, icon). A count from inside works in 32- and
// 64-bit Wine alike; neither answers GetGuiResources, and a 32-bit process's PEB does not
// lead to the handle table. Given a Library name, the process first loads that DLL by its bare
// name, as any code in it may while it runs, and tells where the file came from.
struct ProbeState {
    std::uint32_t Pid;                    // the process asked; 0 = nobody
    std::uint32_t Asked;                  // serial of the latest question
    std::uint32_t Answered;               // serial of the question answered last
    std::uint32_t Plant;                  // objects of each kind to make and keep before counting
    std::int32_t GdiObjects;              // the answer
    char16_t Library[kLibraryNameLength]; // NUL-terminated; empty: nothing to load
    std::int32_t FromSystem; // the DLL loaded is the system folder's: 1, another: 0, none: -1
};

// A watch that waits for changes: whoever changes the state sets the named event
// "HxEndpointChanged-<Pid>-<Id>" (EndpointStore.cpp). Pid 0 = a free slot.
struct ListenerState {
    std::uint32_t Pid;
    std::uint32_t Id;
};

struct EndpointState {
    std::uint32_t Magic;
    std::uint32_t Version;
    std::uint32_t DeviceCount;   // render devices present; 0 = no output device at all
    std::uint32_t RemovedCount;  // the count before all devices were removed, for a restore
    std::int32_t FailEnumerator; // nonzero: creating the device enumerator is refused
    std::int32_t FailActivate;   // nonzero: devices refuse to hand out their volume interface
    std::uint32_t LevelWrites;   // SetMasterVolumeLevelScalar calls received
    std::uint32_t MuteWrites;    // SetMute calls received
    float LastLevel;             // the level passed by the latest SetMasterVolumeLevelScalar
    std::int32_t LastMute;       // the value passed by the latest SetMute
    std::uint32_t Generation;    // raised by "invalidate": older volume interfaces stop working
    // The default device among them for each role: a person may set the communications device
    // apart from the other two.
    std::uint32_t DefaultIndex[kRoles];
    DeviceState Devices[kMaxDevices];
    ProbeState Probe;
    ListenerState Listeners[kMaxListeners];
    // GetDefaultAudioEndpoint calls received. The program starts each look at the device (its
    // tick, a notification) by asking for the default device, so a test can wait for a look that
    // began after something it did, instead of for a time. Only ever raised, and no change
    // that wakes the watches: a look changes nothing of the device.
    std::uint32_t Looks;
};

static_assert(sizeof(float) == 4);
static_assert(sizeof(DeviceState) == 2 * kNameLength + 8);
static_assert(offsetof(EndpointState, Devices) == 56);
static_assert(sizeof(ProbeState) == 24 + 2 * kLibraryNameLength);
static_assert(sizeof(EndpointState) ==
              56 + kMaxDevices * sizeof(DeviceState) + sizeof(ProbeState) + kMaxListeners * 8 + 4);

inline void SetDeviceName(DeviceState& device, std::u16string_view name) {
    const std::size_t n = name.size() < kNameLength - 1 ? name.size() : kNameLength - 1;
    name.copy(device.Name, n);
    for (std::size_t i = n; i < kNameLength; ++i) {
        device.Name[i] = u'\0';
    }
}

inline std::u16string_view DeviceName(const DeviceState& device) {
    return std::u16string_view(device.Name);
}

// Devices actually present; a stray count read from a damaged file never indexes past the list.
inline std::uint32_t PresentCount(const EndpointState& state) {
    return state.DeviceCount < kMaxDevices ? state.DeviceCount : kMaxDevices;
}

// Index of a role's default device (the console role's unless told), or -1 when there is none.
inline int DefaultDevice(const EndpointState& state, std::uint32_t role = 0) {
    const std::uint32_t index = state.DefaultIndex[role < kRoles ? role : 0];
    return index < PresentCount(state) ? static_cast<int>(index) : -1;
}

// A person's switch of the default device: every role goes to it.
inline void SetDefaultDevice(EndpointState& state, std::uint32_t index) {
    for (std::uint32_t& role : state.DefaultIndex) {
        role = index;
    }
}

inline bool IsValidEndpointState(const EndpointState& state) {
    return state.Magic == kStateMagic && state.Version == kStateVersion;
}

// A fresh device: one speaker at half level, sound on, no write received. The waiting watches,
// the generation and the looks of a valid state stay: they belong to processes that are running.
inline void ResetEndpointState(EndpointState& state) {
    const bool valid = IsValidEndpointState(state);
    const std::uint32_t generation = valid ? state.Generation : 0;
    const std::uint32_t looks = valid ? state.Looks : 0;
    ListenerState listeners[kMaxListeners] = {};
    for (std::uint32_t i = 0; valid && i < kMaxListeners; ++i) {
        listeners[i] = state.Listeners[i];
    }
    state = EndpointState{};
    state.Magic = kStateMagic;
    state.Version = kStateVersion;
    state.DeviceCount = 1;
    for (DeviceState& device : state.Devices) {
        device.Level = kDefaultLevel;
    }
    SetDeviceName(state.Devices[0], kDefaultDeviceName);
    state.LastLevel = -1.0f;
    state.LastMute = -1;
    state.Generation = generation;
    state.Looks = looks;
    for (std::uint32_t i = 0; i < kMaxListeners; ++i) {
        state.Listeners[i] = listeners[i];
    }
}

} // namespace hx::endpoint

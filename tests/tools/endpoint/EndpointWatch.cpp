#include "EndpointWatch.h"

#include "EndpointProbe.h"
#include "FakeObjects.h"

#include <functiondiscoverykeys_devpkey.h>

#include <algorithm>

namespace hx::endpoint {

namespace {

// Where no place for an event was left, the thread looks this often instead.
constexpr DWORD kPollMs = 100;

bool SameName(const DeviceState& a, const DeviceState& b) {
    return DeviceName(a) == DeviceName(b);
}

} // namespace

TEndpointWatch::TEndpointWatch(std::shared_ptr<TEndpointStore> store) : FStore(std::move(store)) {
}

// The event is given back only when neither the thread nor Stop can touch it any more.
TEndpointWatch::~TEndpointWatch() {
    FStore->Unlisten(FListening);
}

void TEndpointWatch::Add(IMMNotificationClient* client) {
    const EndpointState now = FStore->Snapshot();
    std::lock_guard lock(FLock);
    FClients.push_back(client);
    Start(now);
}

void TEndpointWatch::Add(IAudioEndpointVolumeCallback* callback, std::uint32_t device,
                         std::uint32_t generation) {
    const EndpointState now = FStore->Snapshot();
    std::lock_guard lock(FLock);
    FVolumeClients.push_back({callback, device, generation});
    Start(now);
}

bool TEndpointWatch::Remove(IAudioEndpointVolumeCallback* callback) {
    std::lock_guard lock(FLock);
    return std::erase_if(FVolumeClients,
                         [&](const auto& c) { return c.Callback.Get() == callback; });
}

// Called with the lock held.
void TEndpointWatch::Start(const EndpointState& now) {
    if (!FThread.Joinable() && !FStopping) {
        FListening = FStore->Listen();
        FThread = TThread([self = shared_from_this(), now] { self->Run(now); });
    }
}

// The caller may release the client as soon as this returns, so a notification already being
// delivered is waited for. A client that unregisters from its own notification already holds
// FDelivering (a critical section may be entered again by its owner) and does not wait.
bool TEndpointWatch::Remove(IMMNotificationClient* client) {
    bool removed = false;
    {
        std::lock_guard lock(FLock);
        removed = std::erase(FClients, client) > 0;
    }
    if (removed) {
        std::lock_guard delivered(FDelivering);
    }
    return removed;
}

void TEndpointWatch::Stop() {
    TThread thread;
    {
        std::lock_guard lock(FLock);
        FStopping = true;
        FClients.clear();
        FVolumeClients.clear();
        thread = std::move(FThread);
        if (FListening.Event != nullptr) {
            SetEvent(FListening.Event);
        }
    }
    if (thread.IsCurrent()) {
        thread.Detach();
    } else {
        thread.Join();
    }
}

std::vector<IMMNotificationClient*> TEndpointWatch::Clients() {
    std::lock_guard lock(FLock);
    return FClients;
}

// The thread keeps the watch alive through its own reference and calls clients without
// holding any lock, so a client may call back into the enumerator.
void TEndpointWatch::Run(EndpointState seen) {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    while (!FStopping) {
        if (FListening.Event != nullptr) {
            WaitForSingleObject(FListening.Event, INFINITE);
        } else {
            Sleep(kPollMs);
        }
        const EndpointState now = FStore->Snapshot();
        if (!FStopping) {
            Report(seen, now);
            AnswerProbe(*FStore);
        }
        seen = now;
    }
    CoUninitialize();
}

void TEndpointWatch::ReportVolumes(const EndpointState& before, const EndpointState& now) {
    std::vector<TVolumeClient> clients;
    {
        std::lock_guard lock(FLock);
        // An invalidated endpoint's callbacks hear nothing more, as after a restart of the
        // system's audio service.
        std::erase_if(FVolumeClients,
                      [&now](const TVolumeClient& c) { return c.Generation != now.Generation; });
        clients = FVolumeClients;
    }
    const std::uint32_t present = std::min(PresentCount(before), PresentCount(now));
    for (const TVolumeClient& c : clients) {
        const std::uint32_t i = c.Device;
        if (i >= present || (before.Devices[i].Level == now.Devices[i].Level &&
                             before.Devices[i].Mute == now.Devices[i].Mute)) {
            continue;
        }
        AUDIO_VOLUME_NOTIFICATION_DATA data{};
        data.bMuted = now.Devices[i].Mute;
        data.fMasterVolume = now.Devices[i].Level;
        data.nChannels = 1;
        data.afChannelVolumes[0] = now.Devices[i].Level;
        c.Callback->OnNotify(&data);
    }
}

void TEndpointWatch::Report(const EndpointState& before, const EndpointState& now) {
    ReportVolumes(before, now);
    // Taken before the clients are copied: a client removed after the copy is waited for.
    std::lock_guard delivering(FDelivering);
    const auto clients = Clients();
    const std::uint32_t was = PresentCount(before);
    const std::uint32_t is = PresentCount(now);
    for (std::uint32_t i = 0; i < kMaxDevices; ++i) {
        const std::wstring id = DeviceId(i);
        if ((i < was) != (i < is)) {
            for (IMMNotificationClient* c : clients) {
                if (i < is) {
                    c->OnDeviceAdded(id.c_str());
                }
                c->OnDeviceStateChanged(id.c_str(),
                                        i < is ? DEVICE_STATE_ACTIVE : DEVICE_STATE_NOTPRESENT);
                if (i >= is) {
                    c->OnDeviceRemoved(id.c_str());
                }
            }
        } else if (i < is && !SameName(before.Devices[i], now.Devices[i])) {
            for (IMMNotificationClient* c : clients) {
                c->OnPropertyValueChanged(id.c_str(), PKEY_Device_FriendlyName);
            }
        }
    }
    // As the system does, each role whose default changed is told, and only those: a person who
    // sets the communications device alone is one call. When no device is left to take over, the
    // id is null.
    for (std::uint32_t role = 0; role < kRoles; ++role) {
        const int newDefault = DefaultDevice(now, role);
        if (DefaultDevice(before, role) == newDefault) {
            continue;
        }
        const std::wstring id = newDefault < 0 ? std::wstring() : DeviceId(newDefault);
        for (IMMNotificationClient* c : clients) {
            c->OnDefaultDeviceChanged(eRender, static_cast<ERole>(role),
                                      newDefault < 0 ? nullptr : id.c_str());
        }
    }
}

} // namespace hx::endpoint

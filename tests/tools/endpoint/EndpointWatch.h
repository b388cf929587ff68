#pragma once
// Tells registered notification clients about changes of the device list, the device names
// and the default device, and registered volume callbacks about changes of their device's level
// and mute, from a thread of its own as the system's audio service does, whichever process made
// the change. The thread sleeps until the state changes (an event that every change sets) and
// answers the probe questions meant for its process.
#include "EndpointStore.h"
#include "harness/Thread.h"

#include <endpointvolume.h>
#include <mmdeviceapi.h>
#include <wrl/client.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace hx::endpoint {

class TEndpointWatch : public std::enable_shared_from_this<TEndpointWatch> {
public:
    explicit TEndpointWatch(std::shared_ptr<TEndpointStore> store);
    ~TEndpointWatch();
    TEndpointWatch(const TEndpointWatch&) = delete;
    TEndpointWatch& operator=(const TEndpointWatch&) = delete;

    // The first client starts the watch; changes from then on are reported. As the system's
    // enumerator does, the watch keeps no reference to a client: its owner keeps it alive until
    // Remove, which returns only when no notification is on its way to it any more.
    void Add(IMMNotificationClient* client);
    bool Remove(IMMNotificationClient* client);
    // A volume callback hears its device's changes until the endpoint it came through is
    // invalidated (a new generation).
    void Add(IAudioEndpointVolumeCallback* callback, std::uint32_t device,
             std::uint32_t generation);
    bool Remove(IAudioEndpointVolumeCallback* callback);
    // Ends the watch; a call from a client's own notification lets the thread finish alone.
    void Stop();

private:
    struct TVolumeClient {
        Microsoft::WRL::ComPtr<IAudioEndpointVolumeCallback> Callback;
        std::uint32_t Device;
        std::uint32_t Generation;
    };

    void Start(const EndpointState& now);
    void Run(EndpointState seen);
    void Report(const EndpointState& before, const EndpointState& now);
    void ReportVolumes(const EndpointState& before, const EndpointState& now);
    std::vector<IMMNotificationClient*> Clients();

    std::shared_ptr<TEndpointStore> FStore;
    TLock FLock;
    // Held while notification clients are called, so that Remove can wait for them.
    TLock FDelivering;
    std::vector<IMMNotificationClient*> FClients;
    std::vector<TVolumeClient> FVolumeClients;
    TEndpointStore::TListening FListening;
    TThread FThread;
    std::atomic<bool> FStopping{false};
};

} // namespace hx::endpoint

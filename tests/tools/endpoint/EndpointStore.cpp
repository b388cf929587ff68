#include "EndpointStore.h"

#include <atomic>
#include <cstring>
#include <string>

namespace hx::endpoint {

TEndpointStore::TEndpointStore(EndpointState* state, HANDLE mutex) : FState(state), FMutex(mutex) {
}

TEndpointStore::~TEndpointStore() {
    CloseHandle(FMutex);
}

// An abandoned mutex still grants ownership: a process that died while writing leaves at worst
// a half-written record, which is better than blocking every later test.
TEndpointStore::TLock::TLock(HANDLE mutex) : FMutex(mutex) {
    WaitForSingleObject(FMutex, INFINITE);
}

TEndpointStore::TLock::~TLock() {
    ReleaseMutex(FMutex);
}

namespace {

std::wstring ListenerName(const ListenerState& listener) {
    return L"HxEndpointChanged-" + std::to_wstring(listener.Pid) + L"-" +
           std::to_wstring(listener.Id);
}

// Ids unique within the process, so that two stores of one process never share an event.
std::atomic<std::uint32_t> NextListener{1};

} // namespace

TEndpointStore::TListening TEndpointStore::Listen() {
    const ListenerState place{GetCurrentProcessId(), NextListener++};
    const HANDLE event = CreateEventW(nullptr, FALSE, FALSE, ListenerName(place).c_str());
    if (event == nullptr) {
        return {};
    }
    const bool placed = Access([&place](EndpointState& state) {
        for (ListenerState& slot : state.Listeners) {
            if (slot.Pid == 0) {
                slot = place;
                return true;
            }
        }
        return false;
    });
    if (!placed) {
        CloseHandle(event);
        return {};
    }
    return {event, place};
}

void TEndpointStore::Unlisten(const TListening& listening) {
    if (listening.Event == nullptr) {
        return;
    }
    Access([&listening](EndpointState& state) {
        for (ListenerState& slot : state.Listeners) {
            if (slot.Pid == listening.Place.Pid && slot.Id == listening.Place.Id) {
                slot = {};
            }
        }
    });
    CloseHandle(listening.Event);
}

// A place whose event no process holds any more belonged to a process that ended: it is freed.
void TEndpointStore::WakeIfChanged(const EndpointState& before) {
    EndpointState after = *FState;
    after.Looks = before.Looks;
    if (std::memcmp(&before, &after, sizeof before) == 0) {
        return;
    }
    for (ListenerState& slot : FState->Listeners) {
        if (slot.Pid == 0) {
            continue;
        }
        const HANDLE event = OpenEventW(EVENT_MODIFY_STATE, FALSE, ListenerName(slot).c_str());
        if (event == nullptr) {
            slot = {};
            continue;
        }
        SetEvent(event);
        CloseHandle(event);
    }
}

namespace {

class TPrivateStore : public TEndpointStore {
public:
    TPrivateStore() : TPrivateStore(std::make_unique<EndpointState>()) {}

private:
    explicit TPrivateStore(std::unique_ptr<EndpointState> state)
        : TEndpointStore(state.get(), CreateMutexW(nullptr, FALSE, nullptr)),
          FOwned(std::move(state)) {
        ResetEndpointState(*FOwned);
    }

    std::unique_ptr<EndpointState> FOwned;
};

} // namespace

std::shared_ptr<TEndpointStore> MakePrivateStore() {
    return std::make_shared<TPrivateStore>();
}

} // namespace hx::endpoint

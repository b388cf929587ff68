#pragma once
// One endpoint state and the lock that guards it. The state lives either in this process
// (the in-process fixture) or in a file mapping shared by every process of the prefix.
#include "EndpointState.h"

#include <windows.h>

#include <memory>
#include <type_traits>

namespace hx::endpoint {

class TEndpointStore {
public:
    virtual ~TEndpointStore();
    TEndpointStore(const TEndpointStore&) = delete;
    TEndpointStore& operator=(const TEndpointStore&) = delete;

    // Runs f on the state while holding the lock and returns what f returns. When f changed the
    // state, every listening watch is woken.
    template <class F> auto Access(F&& f) {
        TLock lock(FMutex);
        const EndpointState before = *FState;
        if constexpr (std::is_void_v<decltype(f(*FState))>) {
            f(*FState);
            WakeIfChanged(before);
        } else {
            auto result = f(*FState);
            WakeIfChanged(before);
            return result;
        }
    }
    EndpointState Snapshot() {
        return Access([](const EndpointState& state) { return state; });
    }

    // An event that every later change of the state sets, in whichever process it is made, and
    // its place in the state; the caller waits on it and gives it back with Unlisten. The event
    // is null when every place is taken.
    struct TListening {
        HANDLE Event = nullptr;
        ListenerState Place{};
    };
    TListening Listen();
    void Unlisten(const TListening& listening);

protected:
    TEndpointStore(EndpointState* state, HANDLE mutex);

private:
    class TLock {
    public:
        explicit TLock(HANDLE mutex);
        ~TLock();
        TLock(const TLock&) = delete;
        TLock& operator=(const TLock&) = delete;

    private:
        HANDLE FMutex;
    };

    void WakeIfChanged(const EndpointState& before);

    EndpointState* FState;
    HANDLE FMutex;
};

// A state private to this process, starting as a fresh device.
std::shared_ptr<TEndpointStore> MakePrivateStore();

} // namespace hx::endpoint

#pragma once
// The fact that ends a wait, for something that must not happen or must have happened: the
// program has looked at the test device again. Every look (the one-second tick, a notification)
// starts by asking for the default device, which the device counts (tools/endpoint/README.md,
// "Looks").
#include "tools/endpoint/EndpointStore.h"

#include <windows.h>

#include <cstdint>
#include <functional>

namespace hx::e2e {

// How often a running copy looks at the device by itself.
inline constexpr DWORD kTick = 1000;

inline std::uint32_t Looks(endpoint::TEndpointStore& device) {
    return device.Access([](const endpoint::EndpointState& s) { return s.Looks; });
}

// Waits until the copy that owns window has looked at the device once more, in a whole look
// begun after this call: by then it has handled everything queued for it before (input, posted
// messages), since its timer message comes only when nothing else waits. The device's count
// tells that a look began (a look under way at the call may count once more, as a re-open asks
// again, so two are awaited; with other copies running their looks count too), and a message
// sent to the window (any of the copy's), which the copy takes only between two handlers, that
// it ended. Stops early when done answers true. False when done never did and the copy did not
// look or answer within some ticks, as one that hangs or has ended.
inline bool LookedAgain(
    endpoint::TEndpointStore& device, HWND window,
    const std::function<bool()>& done = [] { return false; }) {
    const std::uint32_t from = Looks(device);
    for (DWORD waited = 0; Looks(device) - from < 2; waited += 20) {
        if (done())
            return true;
        if (waited > 20 * kTick)
            return false;
        Sleep(20);
    }
    DWORD_PTR answer = 0;
    return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 20 * kTick, &answer) != 0;
}

// Whether condition holds by the end of the copy's next look: what the copy does for a change
// of the device or for input, it has done by then, however slow the machine. A time limit
// would pass or fail by the machine's speed instead.
inline bool ByTheNextLook(endpoint::TEndpointStore& device, HWND window,
                          const std::function<bool()>& condition) {
    return LookedAgain(device, window, condition) && condition();
}

} // namespace hx::e2e

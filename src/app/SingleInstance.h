#pragma once
// Whether a new copy goes on, from what the system answered when the copy asked for the named
// marker that every running copy holds. Asking once, with the one call that creates or opens,
// leaves no gap between "is one running?" and "now one is" for a second copy to slip through.
#include "window/CommandLine.h"

#include <cstdint>

// The system's answer to creating the marker: whether a handle came back, and the error code
// the call left behind.
struct TMarkerAnswer {
    bool Handle;
    std::uint32_t Error;
};

// The two codes that mean the marker was there before this copy asked (the system's values).
constexpr std::uint32_t MarkerAccessDenied = 5;
constexpr std::uint32_t MarkerAlreadyExists = 183;

// Another copy runs when the marker existed, also when it exists but this copy may not open it
// (made by a copy at another integrity level, as an elevated one).
bool AnotherCopyRuns(const TMarkerAnswer& answer);

// Whether this copy goes on: always when it is alone; beside another copy only as the start
// mode allows. A marker that could not be made for any other reason leaves the copy running
// without one.
bool MayStart(const TMarkerAnswer& answer, TStartMode mode);

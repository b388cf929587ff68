/*
 * Counts whole wheel notches from collected deltas.
 */
#include "ui/WheelNotches.h"

int TWheelNotches::Add(int delta) {
    if ((delta > 0 && FCollected < 0) || (delta < 0 && FCollected > 0))
        FCollected = 0;
    FCollected += delta;
    // Division truncates toward zero: -250 yields -2 and keeps -10.
    const int notches = FCollected / NotchDelta;
    FCollected -= notches * NotchDelta;
    return notches;
}

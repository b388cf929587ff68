#pragma once
// Whole wheel notches out of the deltas a wheel reports; window-free.
//
// High-resolution wheels and precision touchpads report a notch in several events of a fraction
// of 120 each, and a fast turn may report several notches in one event. Counting each event as
// a step would move several steps per notch on the first and one per two notches on the second.

// Collects deltas and hands out one step per whole 120 in one direction. A turn the other way
// drops what was collected towards the old direction, so a wheel that rocks back never completes
// a step it had half done.
class TWheelNotches {
public:
    static constexpr int NotchDelta = 120;

    // The whole notches this event completes: positive away from the user, negative towards.
    int Add(int delta);
    // Drops the part of a notch collected so far.
    void Reset() { FCollected = 0; }

private:
    int FCollected = 0;
};

#pragma once
// A seam (an injectable function pointer, a field of TrayPlatform) steered for one scope and
// given back when the scope ends, however it ends: a failed assertion returns at once, and the
// fake must not answer for the next test.
#include <type_traits>
#include <utility>

template <class T> class TSwapped {
public:
    TSwapped(T& seam, std::type_identity_t<T> fake) : FSeam(seam), FSystem(std::move(seam)) {
        FSeam = std::move(fake);
    }
    ~TSwapped() { FSeam = std::move(FSystem); }
    TSwapped(const TSwapped&) = delete;
    TSwapped& operator=(const TSwapped&) = delete;

private:
    T& FSeam;
    T FSystem;
};

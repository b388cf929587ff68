// The master level and mute of one device. Writes are counted whether or not they change
// anything, since tests check that the program writes only when the device differs.
#include "ComObject.h"
#include "EndpointWatch.h"
#include "FakeObjects.h"

#include <audioclient.h>

namespace hx::endpoint {

namespace {

// One device slot's level and mute as seen through one interface. Each call that touches the state
// does its check and its change inside a single FStore->Access call, so both see the same state.
class TFakeVolume : public TComObject<IAudioEndpointVolume> {
public:
    // The generation is read once, here. When an "invalidate" later raises the state's generation,
    // this object's reads, writes and registration answer AUDCLNT_E_DEVICE_INVALIDATED from then
    // on, and a fresh Activate is needed for a working interface.
    TFakeVolume(std::shared_ptr<TEndpointStore> store, std::uint32_t index,
                std::shared_ptr<TEndpointWatch> watch)
        : FStore(std::move(store)), FIndex(index), FWatch(std::move(watch)),
          FGeneration(FStore->Access([](const EndpointState& s) { return s.Generation; })) {}

    STDMETHODIMP GetMasterVolumeLevelScalar(float* level) override {
        if (level == nullptr) {
            return E_POINTER;
        }
        return Read([level](const DeviceState& device) { *level = device.Level; });
    }
    // The write is counted and its value kept in LastLevel before any check, so a refused 1.5, or
    // a write to an invalidated interface, still shows in LevelWrites. The range test is written
    // so that NaN, which fails both comparisons, is refused too. An unchanged level still answers
    // S_OK.
    STDMETHODIMP SetMasterVolumeLevelScalar(float level, LPCGUID) override {
        return FStore->Access([&](EndpointState& state) {
            ++state.LevelWrites;
            state.LastLevel = level;
            if (!(level >= 0.0f && level <= 1.0f)) {
                return E_INVALIDARG;
            }
            if (Invalid(state)) {
                return AUDCLNT_E_DEVICE_INVALIDATED;
            }
            state.Devices[FIndex].Level = level;
            return S_OK;
        });
    }
    STDMETHODIMP GetMute(BOOL* mute) override {
        if (mute == nullptr) {
            return E_POINTER;
        }
        return Read([mute](const DeviceState& device) { *mute = device.Mute; });
    }
    // Any nonzero BOOL is stored as 1, while LastMute keeps the BOOL as given. S_FALSE tells that
    // the device already had that mute, e.g. SetMute(TRUE) on a muted device; the write is counted
    // either way.
    STDMETHODIMP SetMute(BOOL mute, LPCGUID) override {
        return FStore->Access([&](EndpointState& state) {
            ++state.MuteWrites;
            state.LastMute = mute;
            if (Invalid(state)) {
                return AUDCLNT_E_DEVICE_INVALIDATED;
            }
            const std::int32_t wanted = mute ? 1 : 0;
            const bool changed = state.Devices[FIndex].Mute != wanted;
            state.Devices[FIndex].Mute = wanted;
            return changed ? S_OK : S_FALSE;
        });
    }

    // A callback is refused on an invalidated interface; otherwise it is handed to the watch with
    // this interface's index and generation.
    STDMETHODIMP RegisterControlChangeNotify(IAudioEndpointVolumeCallback* callback) override {
        if (callback == nullptr) {
            return E_POINTER;
        }
        if (FStore->Access([this](const EndpointState& state) { return Invalid(state); })) {
            return AUDCLNT_E_DEVICE_INVALIDATED;
        }
        FWatch->Add(callback, FIndex, FGeneration);
        return S_OK;
    }
    // Unlike the other calls this one does not look at the generation, so a callback can still be
    // taken off after an "invalidate". E_INVALIDARG means the watch did not hold it.
    STDMETHODIMP UnregisterControlChangeNotify(IAudioEndpointVolumeCallback* callback) override {
        if (callback == nullptr) {
            return E_POINTER;
        }
        return FWatch->Remove(callback) ? S_OK : E_INVALIDARG;
    }
    // These answer without reading the state or counting a write.
    STDMETHODIMP GetChannelCount(UINT*) override { return E_NOTIMPL; }
    STDMETHODIMP SetMasterVolumeLevel(float, LPCGUID) override { return E_NOTIMPL; }
    STDMETHODIMP GetMasterVolumeLevel(float*) override { return E_NOTIMPL; }
    STDMETHODIMP SetChannelVolumeLevel(UINT, float, LPCGUID) override { return E_NOTIMPL; }
    STDMETHODIMP SetChannelVolumeLevelScalar(UINT, float, LPCGUID) override { return E_NOTIMPL; }
    STDMETHODIMP GetChannelVolumeLevel(UINT, float*) override { return E_NOTIMPL; }
    STDMETHODIMP GetChannelVolumeLevelScalar(UINT, float*) override { return E_NOTIMPL; }
    STDMETHODIMP GetVolumeStepInfo(UINT*, UINT*) override { return E_NOTIMPL; }
    STDMETHODIMP VolumeStepUp(LPCGUID) override { return E_NOTIMPL; }
    STDMETHODIMP VolumeStepDown(LPCGUID) override { return E_NOTIMPL; }
    STDMETHODIMP QueryHardwareSupport(DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP GetVolumeRange(float*, float*, float*) override { return E_NOTIMPL; }

private:
    // A device that has gone away answers an error and leaves the out-value untouched.
    template <class F> HRESULT Read(F&& f) {
        return FStore->Access([&](const EndpointState& state) {
            if (Invalid(state)) {
                return AUDCLNT_E_DEVICE_INVALIDATED;
            }
            // FIndex lies within the present devices here, as Invalid has just checked.
            f(state.Devices[FIndex]);
            return S_OK;
        });
    }

    // Gone from the list, or handed out before an "invalidate".
    bool Invalid(const EndpointState& state) const {
        // With two present devices, an interface for index 2 is invalid; one made at generation 0
        // is invalid once an "invalidate" has made it 1, even while its device is still there.
        return FIndex >= PresentCount(state) || state.Generation != FGeneration;
    }

    std::shared_ptr<TEndpointStore> FStore;
    std::uint32_t FIndex;
    std::shared_ptr<TEndpointWatch> FWatch;
    std::uint32_t FGeneration;
};

} // namespace

// Each call builds a new object tied to the generation current at that moment.
ComPtr<IAudioEndpointVolume> MakeVolume(std::shared_ptr<TEndpointStore> store, std::uint32_t index,
                                        std::shared_ptr<TEndpointWatch> watch) {
    ComPtr<IAudioEndpointVolume> volume;
    volume.Attach(new TFakeVolume(std::move(store), index, std::move(watch)));
    return volume;
}

} // namespace hx::endpoint

#pragma once
// Hears the system's device and endpoint notifications, which arrive on threads of its own, and
// turns them into one private message to a window: no COM call and no window call is made on the
// notification thread, and a burst of notifications is one message until the window takes it.
#include <windows.h>

#include <endpointvolume.h>
#include <mmdeviceapi.h>

#include <atomic>

class TAudioNotifier final : public IMMNotificationClient, public IAudioEndpointVolumeCallback {
public:
    TAudioNotifier() = default;
    TAudioNotifier(const TAudioNotifier&) = delete;
    TAudioNotifier& operator=(const TAudioNotifier&) = delete;

    // Where the message goes; a null window stops it, and a notification then reaches nothing.
    void SetTarget(HWND window, UINT message);
    // The window took the message: the next notification posts again.
    void Taken() { FPosted = false; }

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
    STDMETHODIMP_(ULONG) AddRef() override { return ++FRefs; }
    STDMETHODIMP_(ULONG) Release() override;

    STDMETHODIMP OnDeviceStateChanged(LPCWSTR, DWORD) override { return Post(); }
    STDMETHODIMP OnDeviceAdded(LPCWSTR) override { return Post(); }
    STDMETHODIMP OnDeviceRemoved(LPCWSTR) override { return Post(); }
    STDMETHODIMP OnDefaultDeviceChanged(EDataFlow flow, ERole role, LPCWSTR) override;
    STDMETHODIMP OnPropertyValueChanged(LPCWSTR, const PROPERTYKEY key) override;
    STDMETHODIMP OnNotify(PAUDIO_VOLUME_NOTIFICATION_DATA) override { return Post(); }

private:
    ~TAudioNotifier() = default;
    HRESULT Post();

    std::atomic<ULONG> FRefs{1};
    std::atomic<HWND> FWindow{nullptr};
    std::atomic<UINT> FMessage{0};
    std::atomic<bool> FPosted{false};
};

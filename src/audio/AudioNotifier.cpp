#include "audio/AudioNotifier.h"

#include "audio/MMDevAPI.h"

void TAudioNotifier::SetTarget(HWND window, UINT message) {
    FMessage = message;
    FWindow = window;
    FPosted = false;
}

STDMETHODIMP TAudioNotifier::QueryInterface(REFIID iid, void** out) {
    if (!out)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == MMDevAPI::IID_IMMNotificationClient)
        *out = static_cast<IMMNotificationClient*>(this);
    else if (iid == MMDevAPI::IID_IAudioEndpointVolumeCallback)
        *out = static_cast<IAudioEndpointVolumeCallback*>(this);
    else {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) TAudioNotifier::Release() {
    const ULONG refs = --FRefs;
    if (refs == 0)
        delete this;
    return refs;
}

// Only the console role's output is the program's device; the other roles' switches do not
// touch it.
STDMETHODIMP TAudioNotifier::OnDefaultDeviceChanged(EDataFlow flow, ERole role, LPCWSTR) {
    if (flow == eRender && role == eConsole)
        Post();
    return S_OK;
}

// Of a device's many properties, of every device, only its name shows.
STDMETHODIMP TAudioNotifier::OnPropertyValueChanged(LPCWSTR, const PROPERTYKEY key) {
    if (key.fmtid == MMDevAPI::PKEY_Device_FriendlyName.fmtid &&
        key.pid == MMDevAPI::PKEY_Device_FriendlyName.pid)
        Post();
    return S_OK;
}

HRESULT TAudioNotifier::Post() {
    const HWND window = FWindow;
    if (window && !FPosted.exchange(true) && !PostMessageW(window, FMessage, 0, 0))
        FPosted = false;
    return S_OK;
}

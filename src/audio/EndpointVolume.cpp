#include "audio/EndpointVolume.h"

#include "audio/AudioNotifier.h"
#include "audio/MMDevAPI.h"
#include "audio/Percent.h"
#include "ui/Owners.h"

#include <algorithm>
#include <cmath>

namespace {

// Emptied by ReleaseAudioEndpoint, which the program entry calls before it leaves the apartment.
TModuleComPtr<IMMDeviceEnumerator> Enumerator("Enumerator");
TModuleComPtr<IMMDevice> Device("Device");
TModuleComPtr<IAudioEndpointVolume> EndpointVolume("EndpointVolume");
TModuleComPtr<TAudioNotifier> Notifier("Notifier");
bool Failed = false;

// Remembers a failed call on the open endpoint; answers whether it succeeded.
bool Check(HRESULT hr) {
    if (FAILED(hr))
        Failed = true;
    return SUCCEEDED(hr);
}

TAudioNotifier& TheNotifier() {
    if (!Notifier)
        Notifier = TComPtr<TAudioNotifier>::Attach(new TAudioNotifier);
    return *Notifier.Get();
}

// The enumerator is made once and kept, with the notifier registered on it, across re-opens
// until ReleaseAudioEndpoint.
IMMDeviceEnumerator* TheEnumerator() {
    if (!Enumerator && SUCCEEDED(CoCreateInstance(
                           MMDevAPI::CLSID_MMDeviceEnumerator, nullptr, CLSCTX_INPROC_SERVER,
                           MMDevAPI::IID_IMMDeviceEnumerator, Enumerator.PutVoid())))
        Enumerator->RegisterEndpointNotificationCallback(&TheNotifier());
    return Enumerator.Get();
}

TComPtr<IMMDevice> DefaultDevice() {
    TComPtr<IMMDevice> device;
    if (IMMDeviceEnumerator* enumerator = TheEnumerator())
        enumerator->GetDefaultAudioEndpoint(eRender, eConsole, device.Put());
    return device;
}

std::wstring IdOf(IMMDevice* device) {
    LPWSTR text = nullptr;
    if (!device || FAILED(device->GetId(&text)))
        return {};
    const TCoTaskMemory<wchar_t> owned(text);
    return owned ? std::wstring(owned.get()) : std::wstring();
}

// The callback goes before the endpoint does, so no notification refers to a released one.
void CloseEndpoint() {
    if (EndpointVolume)
        EndpointVolume->UnregisterControlChangeNotify(&TheNotifier());
    EndpointVolume.Reset();
    Device.Reset();
    Failed = false;
}

} // namespace

void InitAudioEndpoint() {
    if (!TheEnumerator())
        return;
    TComPtr<IMMDevice> device = DefaultDevice();
    CloseEndpoint();
    if (!device)
        return;
    device->Activate(MMDevAPI::IID_IAudioEndpointVolume, CLSCTX_INPROC_SERVER, nullptr,
                     EndpointVolume.PutVoid());
    if (!EndpointVolume)
        return;
    Device = device;
    EndpointVolume->RegisterControlChangeNotify(&TheNotifier());
}

void ReleaseAudioEndpoint() {
    if (Notifier)
        Notifier->SetTarget(nullptr, 0);
    CloseEndpoint();
    if (Enumerator && Notifier)
        Enumerator->UnregisterEndpointNotificationCallback(Notifier.Get());
    Enumerator.Reset();
    Notifier.Reset();
}

bool AudioEndpointFailed() {
    return Failed;
}

std::wstring AudioEndpointId() {
    return IdOf(Device.Get());
}

std::wstring DefaultAudioEndpointId() {
    return IdOf(DefaultDevice().Get());
}

std::wstring AudioEndpointName() {
    TComPtr<IPropertyStore> properties;
    if (!Device || FAILED(Device->OpenPropertyStore(STGM_READ, properties.Put())))
        return {};
    TPropVariant value;
    const bool text =
        SUCCEEDED(properties->GetValue(MMDevAPI::PKEY_Device_FriendlyName, value.Put())) &&
        value.Get().vt == VT_LPWSTR && value.Get().pwszVal;
    return text ? value.Get().pwszVal : L"";
}

void NotifyAudioChanges(HWND window, UINT message) {
    TheNotifier().SetTarget(window, message);
}

void AudioNotificationTaken() {
    if (Notifier)
        Notifier->Taken();
}

bool GetEndpointMute() {
    BOOL muted = FALSE;
    return EndpointVolume && Check(EndpointVolume->GetMute(&muted)) && muted;
}

bool SetEndpointMute(bool wanted) {
    if (!EndpointVolume)
        return false;
    BOOL current = FALSE;
    if (Check(EndpointVolume->GetMute(&current)) && wanted != (current != FALSE))
        Check(EndpointVolume->SetMute(wanted, nullptr));
    return true;
}

int GetEndpointVolume() {
    if (!EndpointVolume)
        return -1;
    float level = 0.0f;
    if (!Check(EndpointVolume->GetMasterVolumeLevelScalar(&level)))
        return -1;
    // A device that answered has its level shown, one outside 0..1 at the nearer end: taken for
    // a failure, the endpoint would be opened again at every look and the number never change.
    // A level that is no number at all is not read, but the device is not re-opened for it.
    if (std::isnan(level))
        return -1;
    return LevelToPercent(std::clamp(level, 0.0f, 1.0f));
}

int SetEndpointVolume(int percent) {
    if (!EndpointVolume)
        return -1;
    if (GetEndpointVolume() != percent)
        Check(EndpointVolume->SetMasterVolumeLevelScalar(PercentToLevel(percent), nullptr));
    return percent;
}

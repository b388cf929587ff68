// A render device and its property store.
#include "ComObject.h"
#include "FakeObjects.h"

#include <audioclient.h>

#include <initguid.h>

#include <functiondiscoverykeys_devpkey.h>

#include <cstdio>

namespace hx::endpoint {

namespace {

// GetValue reads the stored device name through a cast to wchar_t. That cast only reads the
// characters correctly while wchar_t has the same width as char16_t, and this check stops the
// build where it does not.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

// COM out-strings must come from CoTaskMemAlloc so that callers can free them with CoTaskMemFree
// or PropVariantClear. The byte count includes the terminator: for "abc" it is (3 + 1) * 2 = 8
// bytes.
HRESULT CopyToTaskMem(const std::wstring& text, LPWSTR* out) {
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    *out = static_cast<LPWSTR>(CoTaskMemAlloc(bytes));
    // On a failed allocation *out is left null, so the caller has nothing to free.
    if (*out == nullptr) {
        return E_OUTOFMEMORY;
    }
    CopyMemory(*out, text.c_str(), bytes);
    return S_OK;
}

// Serves a single property, the friendly name. The name is read from the store on each call, so a
// rename made later in any process shows on the next read. Writes are refused.
class TFakePropertyStore : public TComObject<IPropertyStore> {
public:
    TFakePropertyStore(std::shared_ptr<TEndpointStore> store, std::uint32_t index)
        : FStore(std::move(store)), FIndex(index) {}

    // The count of 1 matches GetAt, which accepts only index 0.
    STDMETHODIMP GetCount(DWORD* count) override {
        if (count == nullptr) {
            return E_POINTER;
        }
        *count = 1;
        return S_OK;
    }
    STDMETHODIMP GetAt(DWORD index, PROPERTYKEY* key) override {
        if (key == nullptr) {
            return E_POINTER;
        }
        if (index != 0) {
            return E_INVALIDARG;
        }
        *key = PKEY_Device_FriendlyName;
        return S_OK;
    }
    // Unknown keys answer an empty value, as the system's store does.
    STDMETHODIMP GetValue(REFPROPERTYKEY key, PROPVARIANT* value) override {
        if (value == nullptr) {
            return E_POINTER;
        }
        // The variant is initialised before any return. An unserved key therefore yields S_OK with
        // VT_EMPTY, and a failed copy leaves the variant empty too, so the caller's
        // PropVariantClear is harmless in every case.
        PropVariantInit(value);
        if (!IsEqualPropertyKey(key, PKEY_Device_FriendlyName)) {
            // The asked-for key goes to the debugger output, so a test author can see which
            // property production code wanted.
            TraceUnserved("property", key.fmtid, key.pid);
            return S_OK;
        }
        // The name is copied into a std::wstring while the lock is held, so the returned text does
        // not point into the shared state.
        const std::wstring name = FStore->Access([this](const EndpointState& state) {
            return std::wstring(reinterpret_cast<const wchar_t*>(state.Devices[FIndex].Name));
        });
        const HRESULT hr = CopyToTaskMem(name, &value->pwszVal);
        // The type is set only after a successful copy. With E_OUTOFMEMORY the variant stays
        // empty.
        if (SUCCEEDED(hr)) {
            value->vt = VT_LPWSTR;
        }
        return hr;
    }
    // The store is read-only. SetValue and Commit both answer STG_E_ACCESSDENIED.
    STDMETHODIMP SetValue(REFPROPERTYKEY, REFPROPVARIANT) override { return STG_E_ACCESSDENIED; }
    STDMETHODIMP Commit() override { return STG_E_ACCESSDENIED; }

private:
    std::shared_ptr<TEndpointStore> FStore;
    std::uint32_t FIndex;
};

// One object per slot index. Presence is looked up live against the state's present count, so the
// same object turns not-present and present again as the device count changes. The watch is passed
// on to each volume it activates.
class TFakeDevice : public TComObject<IMMDevice, IMMEndpoint> {
public:
    TFakeDevice(std::shared_ptr<TEndpointStore> store, std::uint32_t index,
                std::shared_ptr<TEndpointWatch> watch)
        : FStore(std::move(store)), FIndex(index), FWatch(std::move(watch)) {}

    STDMETHODIMP Activate(REFIID iid, DWORD, PROPVARIANT*, void** out) override {
        if (out == nullptr) {
            return E_POINTER;
        }
        *out = nullptr;
        // Only the volume interface is served. Any other request, such as IAudioClient, is traced
        // and refused.
        if (iid != __uuidof(IAudioEndpointVolume)) {
            TraceUnserved("activation", iid, FIndex);
            return E_NOINTERFACE;
        }
        // Presence and the FailActivate switch are read in one locked access. A removed device
        // answers AUDCLNT_E_DEVICE_INVALIDATED even when FailActivate is also set.
        const HRESULT refusal = FStore->Access([this](const EndpointState& state) {
            if (FIndex >= PresentCount(state)) {
                return AUDCLNT_E_DEVICE_INVALIDATED;
            }
            return state.FailActivate ? E_ACCESSDENIED : S_OK;
        });
        if (FAILED(refusal)) {
            return refusal;
        }
        *out = MakeVolume(FStore, FIndex, FWatch).Detach();
        return S_OK;
    }
    STDMETHODIMP OpenPropertyStore(DWORD, IPropertyStore** out) override {
        if (out == nullptr) {
            return E_POINTER;
        }
        *out = MakePropertyStore(FStore, FIndex).Detach();
        return S_OK;
    }
    STDMETHODIMP GetId(LPWSTR* out) override {
        if (out == nullptr) {
            return E_POINTER;
        }
        // The id depends on the index alone, so GetDevice can match it by rebuilding DeviceId for
        // each present slot.
        return CopyToTaskMem(DeviceId(FIndex), out);
    }
    STDMETHODIMP GetState(DWORD* state) override {
        if (state == nullptr) {
            return E_POINTER;
        }
        *state = IsPresent(*FStore, FIndex) ? DEVICE_STATE_ACTIVE : DEVICE_STATE_NOTPRESENT;
        return S_OK;
    }
    STDMETHODIMP GetDataFlow(EDataFlow* flow) override {
        if (flow == nullptr) {
            return E_POINTER;
        }
        *flow = eRender;
        return S_OK;
    }

private:
    std::shared_ptr<TEndpointStore> FStore;
    std::uint32_t FIndex;
    std::shared_ptr<TEndpointWatch> FWatch;
};

} // namespace

ComPtr<IMMDevice> MakeDevice(std::shared_ptr<TEndpointStore> store, std::uint32_t index,
                             std::shared_ptr<TEndpointWatch> watch) {
    ComPtr<IMMDevice> device;
    // Attach takes ownership of the new object without calling AddRef.
    device.Attach(new TFakeDevice(std::move(store), index, std::move(watch)));
    return device;
}

ComPtr<IPropertyStore> MakePropertyStore(std::shared_ptr<TEndpointStore> store,
                                         std::uint32_t index) {
    ComPtr<IPropertyStore> properties;
    properties.Attach(new TFakePropertyStore(std::move(store), index));
    return properties;
}

std::wstring DeviceId(std::uint32_t index) {
    // For example, index 2 gives L"{0.0.0.00000000}.{hxendpoint-render-2}".
    return L"{0.0.0.00000000}.{hxendpoint-render-" + std::to_wstring(index) + L"}";
}

bool IsPresent(TEndpointStore& store, std::uint32_t index) {
    // A slot is present while its index is below the present count. The answer can change as soon
    // as the lock is released.
    return store.Access(
        [index](const EndpointState& state) { return index < PresentCount(state); });
}

// Prints the GUID in registry form, followed by the detail number, to the debugger output.
// snprintf cuts a line longer than 128 characters instead of overrunning the buffer.
void TraceUnserved(const char* what, REFGUID guid, DWORD detail) {
    char line[128];
    std::snprintf(
        line, sizeof line,
        "hxendpoint: unserved %s {%08lx-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x} %lu\n", what,
        guid.Data1, guid.Data2, guid.Data3, guid.Data4[0], guid.Data4[1], guid.Data4[2],
        guid.Data4[3], guid.Data4[4], guid.Data4[5], guid.Data4[6], guid.Data4[7], detail);
    OutputDebugStringA(line);
}

} // namespace hx::endpoint

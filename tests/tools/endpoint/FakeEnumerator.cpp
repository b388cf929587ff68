// The device enumerator, its device collections and the class factory that makes enumerators.
#include "ComObject.h"
#include "EndpointWatch.h"
#include "FakeEndpoint.h"
#include "FakeObjects.h"

#include <vector>

namespace hx::endpoint {

namespace {

// Holds the devices that were present when EnumAudioEndpoints ran. A later change of the device
// count does not alter an existing collection.
class TFakeCollection : public TComObject<IMMDeviceCollection> {
public:
    explicit TFakeCollection(std::vector<ComPtr<IMMDevice>> devices)
        : FDevices(std::move(devices)) {}

    STDMETHODIMP GetCount(UINT* count) override {
        if (count == nullptr) {
            return E_POINTER;
        }
        *count = static_cast<UINT>(FDevices.size());
        return S_OK;
    }
    STDMETHODIMP Item(UINT index, IMMDevice** out) override {
        if (out == nullptr) {
            return E_POINTER;
        }
        *out = nullptr;
        if (index >= FDevices.size()) {
            return E_INVALIDARG;
        }
        // CopyTo adds the caller's reference. The collection keeps its own.
        return FDevices[index].CopyTo(out);
    }

private:
    std::vector<ComPtr<IMMDevice>> FDevices;
};

// Each slot of the device list is one device object for the enumerator's life, so callers
// that compare the default device with the listed ones by pointer find it.
class TFakeEnumerator : public TComObject<IMMDeviceEnumerator> {
public:
    // All kMaxDevices slot objects are built up front and share the store and one watch. A device
    // added later therefore already has its object, and the same object is handed back for that
    // slot.
    explicit TFakeEnumerator(std::shared_ptr<TEndpointStore> store)
        : FStore(std::move(store)), FWatch(std::make_shared<TEndpointWatch>(FStore)) {
        for (std::uint32_t i = 0; i < kMaxDevices; ++i) {
            FDevices[i] = MakeDevice(FStore, i, FWatch);
        }
    }
    // The watch's thread holds its own reference to the watch, so releasing FWatch alone would not
    // end the thread. Stop clears the clients and ends it.
    ~TFakeEnumerator() override { FWatch->Stop(); }

    STDMETHODIMP EnumAudioEndpoints(EDataFlow flow, DWORD stateMask,
                                    IMMDeviceCollection** out) override {
        if (out == nullptr) {
            return E_POINTER;
        }
        std::vector<ComPtr<IMMDevice>> listed;
        // Only render devices exist, so capture alone lists nothing. eAll lists the present render
        // devices. A mask without DEVICE_STATE_ACTIVE lists nothing, because present devices are
        // all active.
        if ((flow == eRender || flow == eAll) && (stateMask & DEVICE_STATE_ACTIVE) != 0) {
            // PresentCount is passed straight to Access and read under the lock.
            const std::uint32_t count = FStore->Access(PresentCount);
            listed.assign(FDevices, FDevices + count);
        }
        *out = new TFakeCollection(std::move(listed));
        return S_OK;
    }
    STDMETHODIMP GetDefaultAudioEndpoint(EDataFlow flow, ERole role, IMMDevice** out) override {
        if (out == nullptr) {
            return E_POINTER;
        }
        *out = nullptr;
        // The role is checked before the store is touched, so a bad role is not counted as a look.
        // Capture passes this check, is counted, and then finds nothing.
        if ((flow != eRender && flow != eCapture) || role < 0 ||
            static_cast<std::uint32_t>(role) >= kRoles) {
            return E_INVALIDARG;
        }
        // The look is counted in the same locked access that reads the default.
        const int index = FStore->Access([role](EndpointState& state) {
            ++state.Looks;
            return DefaultDevice(state, role);
        });
        // A negative index means no device is left for this role, for example when the device
        // count is 0.
        if (flow != eRender || index < 0) {
            return E_NOTFOUND;
        }
        return FDevices[index].CopyTo(out);
    }
    STDMETHODIMP GetDevice(LPCWSTR id, IMMDevice** out) override {
        if (id == nullptr || out == nullptr) {
            return E_POINTER;
        }
        *out = nullptr;
        // Only present slots are searched, so the id of a removed device answers E_NOTFOUND.
        const std::uint32_t count = FStore->Access(PresentCount);
        for (std::uint32_t i = 0; i < count; ++i) {
            if (DeviceId(i) == id) {
                return FDevices[i].CopyTo(out);
            }
        }
        return E_NOTFOUND;
    }
    STDMETHODIMP RegisterEndpointNotificationCallback(IMMNotificationClient* client) override {
        if (client == nullptr) {
            return E_POINTER;
        }
        // The first client starts the watch's thread. Changes made before registration are not
        // reported.
        FWatch->Add(client);
        return S_OK;
    }
    STDMETHODIMP UnregisterEndpointNotificationCallback(IMMNotificationClient* client) override {
        if (client == nullptr) {
            return E_POINTER;
        }
        // Removing a client that was never registered, or was already removed, answers E_NOTFOUND.
        return FWatch->Remove(client) ? S_OK : E_NOTFOUND;
    }

private:
    std::shared_ptr<TEndpointStore> FStore;
    std::shared_ptr<TEndpointWatch> FWatch;
    ComPtr<IMMDevice> FDevices[kMaxDevices];
};

class TEnumeratorFactory : public TComObject<IClassFactory> {
public:
    explicit TEnumeratorFactory(std::shared_ptr<TEndpointStore> store) : FStore(std::move(store)) {}

    // A refused creation stands for a system whose audio service cannot be reached.
    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
        if (out == nullptr) {
            return E_POINTER;
        }
        *out = nullptr;
        if (outer != nullptr) {
            return CLASS_E_NOAGGREGATION;
        }
        // The switch is consulted only at creation time, so enumerators made earlier keep working.
        if (FStore->Access([](const EndpointState& state) { return state.FailEnumerator != 0; })) {
            // REGDB_E_CLASSNOTREG is the answer COM gives when the class cannot be created at all.
            return REGDB_E_CLASSNOTREG;
        }
        ComPtr<IMMDeviceEnumerator> enumerator;
        enumerator.Attach(new TFakeEnumerator(FStore));
        // QueryInterface adds the caller's reference, and the local ComPtr drops the creation
        // reference on return. If the interface asked for is not supported, the enumerator is
        // destroyed right away.
        return enumerator->QueryInterface(iid, out);
    }
    // Locking the server is accepted and does nothing.
    STDMETHODIMP LockServer(BOOL) override { return S_OK; }

private:
    std::shared_ptr<TEndpointStore> FStore;
};

} // namespace

IClassFactory* CreateEnumeratorFactory(std::shared_ptr<TEndpointStore> store) {
    // The factory is returned as a raw interface pointer, not wrapped in a ComPtr.
    return new TEnumeratorFactory(std::move(store));
}

} // namespace hx::endpoint

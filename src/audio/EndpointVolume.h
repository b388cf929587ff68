#pragma once
// The default output device's master volume and mute. One process-wide endpoint, opened by
// InitAudioEndpoint and known by its id; every write touches the device only when it differs
// from what it reports. A call that fails marks the endpoint failed, for its user to re-open.
#include <windows.h>

#include <string>

// Opens (or re-opens) the default output device and forgets an earlier failure. Without a device
// enumerator nothing is opened.
void InitAudioEndpoint();
// The tear-down: the notifications are unregistered first, then the endpoint and the enumerator
// are let go. The program calls it before it leaves its COM apartment.
void ReleaseAudioEndpoint();
// A read or write on the open endpoint failed since it was opened (the device went away, or the
// audio service restarted and the endpoint answers AUDCLNT_E_DEVICE_INVALIDATED).
bool AudioEndpointFailed();

// The open endpoint's id, and the default output device's id asked afresh; empty for none.
std::wstring AudioEndpointId();
std::wstring DefaultAudioEndpointId();
// The open endpoint's friendly name, whole, read afresh; empty without an endpoint.
std::wstring AudioEndpointName();

// Device and endpoint notifications arrive on other threads; each is posted to window as
// message, at most one waiting at a time. A null window stops them. Call AudioNotificationTaken
// when the message is handled, before looking at the device.
void NotifyAudioChanges(HWND window, UINT message);
void AudioNotificationTaken();

// False without an endpoint or when the device does not answer.
bool GetEndpointMute();
// False without an endpoint, else true. Nothing is written when the current state cannot be read.
bool SetEndpointMute(bool wanted);
// 0..100, or -1 without an endpoint or when the device does not answer (or answers no number).
// A level the device answers outside 0..1 reads as the nearer end.
int GetEndpointVolume();
// Answers percent, or -1 without an endpoint.
int SetEndpointVolume(int percent);

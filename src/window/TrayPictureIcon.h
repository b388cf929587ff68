#pragma once
// The tray picture of one image at one size as an icon: colour pixels with a 1-bit mask.
#include "ui/Owners.h"
#include "window/TrayPicture.h"

#include <windows.h>

COLORREF TrayInkColour(TTrayInk ink);
// A 32-bit bitmap whose pixels lie at bits, top row first; null when the system has no room.
TOwnedBitmap MakeColourBitmap(int width, int height, void*& bits);
// A new icon; empty when the system has no room for it.
TOwnedIcon MakeTrayPictureIcon(int image, int size);

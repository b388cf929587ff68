#pragma once
// The tray picture of one image at one size as an icon: colour pixels with a 1-bit mask.
#include "ui/Owners.h"
#include "window/TrayPicture.h"

#include <windows.h>

COLORREF TrayInkColour(TTrayInk ink);
// High contrast: the text colour for the number, the note, the cloud's edge and the mute disc;
// the window colour for the rest, the digits' outline and the bar across the disc among it.
COLORREF HighContrastInkColour(TTrayInk ink);
// A 32-bit bitmap whose pixels lie at bits, top row first; null when the system has no room.
TOwnedBitmap MakeColourBitmap(int width, int height, void*& bits);
// A new icon; empty when the system has no room for it. While high contrast is on it is drawn
// in the system's colours, on a square of the window colour.
TOwnedIcon MakeTrayPictureIcon(int image, int size);
// The picture the tray shows: drawn for the size, or empty where the image list's stored
// 16-pixel picture is the one (16 pixels outside high contrast).
TOwnedIcon TrayPictureForShell(int image, int size);

#pragma once
#include "ui/Component.h"
#include "ui/Owners.h"

#include <windows.h>
#include <commctrl.h>

#include <functional>

// Draws image index at size pixels square as a new icon; an empty answer leaves it to the
// list's own 16-pixel picture.
using TSizedImageSource = std::function<TOwnedIcon(int index, int size)>;

// A list of 16 by 16 pictures, each a colour image with a 1-bit transparency mask.
class TImageList : public TComponent {
public:
    explicit TImageList(TComponent* AOwner);

    // Adds every image of a strip bitmap (16 pixels high, 16 wide per image) and its mask.
    void AddStrip(HBITMAP image, HBITMAP mask);
    // The same from two bitmap resources of the program, by name.
    void AddStripResource(const wchar_t* image, const wchar_t* mask);
    int Count() const;
    // A new icon of image index; empty for an index out of range. It comes from the sized
    // source where that answers one, otherwise it is the 16-pixel picture.
    TOwnedIcon GetIcon(int index, int size = 16) const;
    void SetSizedSource(TSizedImageSource source) { FSizedSource = std::move(source); }
    HIMAGELIST Handle() const { return FHandle.get(); }

private:
    TOwnedImageList FHandle;
    TSizedImageSource FSizedSource;
};

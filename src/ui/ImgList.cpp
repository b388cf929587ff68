/*
 * Keeps a system image list of 16-pixel, 24-bit masked images filled from strip bitmaps, and hands
 * out icons, preferring an optional sized source over the stored picture.
 */
#include "ui/ImgList.h"

TImageList::TImageList(TComponent* AOwner)
    : TComponent(AOwner), FHandle(ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 0, 8)) {
}

void TImageList::AddStrip(HBITMAP image, HBITMAP mask) {
    ImageList_Add(Handle(), image, mask);
}

void TImageList::AddStripResource(const wchar_t* image, const wchar_t* mask) {
    const auto load = [](const wchar_t* name) {
        return static_cast<HBITMAP>(
            LoadImageW(GetModuleHandleW(nullptr), name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    };
    const TOwnedBitmap imageBits(load(image));
    const TOwnedBitmap maskBits(load(mask));
    // If either bitmap fails to load, nothing is added.
    if (imageBits && maskBits)
        AddStrip(imageBits.get(), maskBits.get());
}

int TImageList::Count() const {
    return ImageList_GetImageCount(Handle());
}

TOwnedIcon TImageList::GetIcon(int index, int size) const {
    // The range check comes first, so the sized source only ever sees valid indexes.
    if (index < 0 || index >= Count())
        return {};
    if (FSizedSource)
        if (TOwnedIcon drawn = FSizedSource(index, size))
            return drawn;
    return TOwnedIcon(ImageList_GetIcon(Handle(), index, ILD_NORMAL));
}

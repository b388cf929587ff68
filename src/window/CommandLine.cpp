/*
 * Picks the start mode from the first parameter and reads numeric arguments as decimal or marked
 * hexadecimal. Text that cannot be read yields -1.
 */
#include "window/CommandLine.h"

#include "ui/SysUtils.h"

TStartMode StartModeOf(const std::vector<std::wstring>& params) {
    if (params.empty())
        return TStartMode::Resident;
    return params.front() == L"/w" ? TStartMode::WindowOnly : TStartMode::OneShot;
}

bool RunsBesideAnotherCopy(TStartMode mode) {
    return mode == TStartMode::OneShot;
}

namespace {

bool StartsWithHexMark(std::wstring_view& text) {
    // A mark with nothing after it is not taken: "0x" stays in base 10 and fails on the x.
    for (std::wstring_view mark : {L"$", L"0x", L"0X", L"x", L"X"})
        if (text.starts_with(mark) && text.size() > mark.size()) {
            text.remove_prefix(mark.size());
            return true;
        }
    return false;
}

} // namespace

std::int32_t ArgumentToInt(std::wstring_view text) {
    // Only spaces are skipped; a tab makes the digits fail.
    while (!text.empty() && text.front() == L' ')
        text.remove_prefix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == L'+' || text.front() == L'-')) {
        negative = text.front() == L'-';
        text.remove_prefix(1);
    }
    // E.g. " -$1F": the sign sets negative, "$" selects base 16, the result is -31.
    const int base = StartsWithHexMark(text) ? 16 : 10;
    return DigitsToInt(text, base, negative).value_or(-1);
}

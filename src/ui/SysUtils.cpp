/*
 * Formats integers as wide text and parses runs of digits back into a 32-bit value. Formatting
 * goes through std::to_chars or a hex-digit table. Parsing checks the running magnitude after
 * every digit, so it stops at the first step past the limit.
 */
#include "ui/SysUtils.h"

#include <charconv>

std::wstring IntToStr(std::int64_t value) {
    // 24 characters hold any 64-bit value in decimal: at most 19 digits plus a minus sign.
    char digits[24];
    const char* const begin = digits;
    const char* const end = std::to_chars(digits, digits + sizeof(digits), value).ptr;
    // to_chars writes ASCII only, so each char widens to the same wchar_t.
    return std::wstring(begin, end);
}

std::wstring IntToHex(std::uint32_t value, int digits) {
    std::wstring hex;
    // A do-while loop, so 0 still yields one digit, "0".
    do {
        hex.insert(hex.begin(), L"0123456789ABCDEF"[value % 16]);
        value /= 16;
    } while (value != 0);
    if (hex.size() < static_cast<size_t>(digits))
        hex.insert(0, static_cast<size_t>(digits) - hex.size(), L'0');
    return hex;
}

namespace {

int DigitValue(wchar_t c, int base) {
    int value = base;
    if (c >= L'0' && c <= L'9')
        value = c - L'0';
    else if (c >= L'a' && c <= L'f')
        value = c - L'a' + 10;
    else if (c >= L'A' && c <= L'F')
        value = c - L'A' + 10;
    // A character that matches no range keeps value equal to base, so it fails here; e.g. 'a' in
    // base 10 gives 10, which is not below 10.
    return value < base ? value : -1;
}

} // namespace

std::optional<std::int32_t> DigitsToInt(std::wstring_view digits, int base, bool negative) {
    if (digits.empty())
        return std::nullopt;
    // The magnitude in 64 bits: one more than INT32_MAX is still a valid negative.
    const std::int64_t limit = negative ? std::int64_t(INT32_MAX) + 1 : INT32_MAX;
    std::int64_t magnitude = 0;
    for (wchar_t c : digits) {
        const int digit = DigitValue(c, base);
        if (digit < 0)
            return std::nullopt;
        magnitude = magnitude * base + digit;
        // The magnitude is at most 2^31 before the next multiply, so even 2^31 * 16 + 15 fits in
        // 64 bits; e.g. "2147483648" with negative set equals the limit and returns INT32_MIN.
        if (magnitude > limit)
            return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

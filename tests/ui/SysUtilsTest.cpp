/*
 * Pins down the number and text helpers. IntToStr writes signed integers in full, IntToHex pads
 * upper-case hex to a minimum width, and DigitsToInt reads unsigned digit strings in a base, with
 * the sign given separately and an empty optional on bad input.
 */
#include "ui/SysUtils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

TEST(SysUtils, IntToStrWritesEveryIntegerInFull) {
    EXPECT_EQ(IntToStr(0), L"0");
    EXPECT_EQ(IntToStr(100), L"100");
    EXPECT_EQ(IntToStr(-5), L"-5");
    // The most negative values have no positive counterpart, so they catch code that negates
    // before writing digits.
    EXPECT_EQ(IntToStr(std::numeric_limits<std::int32_t>::min()), L"-2147483648");
    EXPECT_EQ(IntToStr(std::numeric_limits<std::int64_t>::min()), L"-9223372036854775808");
}

TEST(SysUtils, IntToHexPadsToTheDigitsAskedAndNeverCuts) {
    EXPECT_EQ(IntToHex(0x80004005u, 8), L"80004005");
    EXPECT_EQ(IntToHex(0xABCu, 8), L"00000ABC");
    EXPECT_EQ(IntToHex(0, 0), L"0");
    // The digit count is a minimum width: all 8 digits are kept though 2 are asked for.
    EXPECT_EQ(IntToHex(0xFFFFFFFFu, 2), L"FFFFFFFF");
}

// The 32-bit range is lopsided. For example, 2147483648 (hex 80000000) fits only when negative,
// where it gives the minimum. Base-16 letters are taken in either case, while letters beyond the
// base and the empty string give nothing.
TEST(SysUtils, DigitsToIntTakesOnlyDigitsOfTheBaseWithinThe32BitRange) {
    const struct {
        const wchar_t* digits;
        int base;
        bool negative;
        std::optional<std::int32_t> value;
    } cases[] = {
        {L"0", 10, false, 0},
        {L"0", 10, true, 0},
        {L"0123456789", 10, false, 123456789},
        {L"9aF", 16, false, 0x9AF},
        {L"FF", 16, true, -255},
        {L"A", 10, false, std::nullopt}, // a letter is no decimal digit
        {L"G", 16, false, std::nullopt},
        {L"g", 16, false, std::nullopt},
        {L"", 10, false, std::nullopt},
        {L"-5", 10, false, std::nullopt}, // the sign is the caller's
        {L"2147483647", 10, false, 2147483647},
        {L"2147483648", 10, false, std::nullopt},
        {L"2147483648", 10, true, std::numeric_limits<std::int32_t>::min()},
        {L"2147483649", 10, true, std::nullopt},
        {L"7FFFFFFF", 16, false, 2147483647},
        {L"80000000", 16, false, std::nullopt},
        {L"80000000", 16, true, std::numeric_limits<std::int32_t>::min()},
        {L"000000000000000000001", 10, false, 1}, // leading zeros never overflow
    };
    for (const auto& c : cases)
        EXPECT_EQ(DigitsToInt(c.digits, c.base, c.negative), c.value)
            << testing::PrintToString(std::wstring(c.digits)) << " base " << c.base;
}

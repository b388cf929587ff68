#pragma once
// Numbers as text, without the C library's formatted printing, which would add some 30 KB of
// floating-point and locale code to a program that only ever prints integers.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

std::wstring IntToStr(std::int64_t value);
// Upper-case hexadecimal, zero-padded to at least digits characters.
std::wstring IntToHex(std::uint32_t value, int digits);

// Digits of a base up to 16 (letters in either case) as a signed 32-bit integer, negated when
// asked. Nothing for no digits, a character that is no digit of the base, or an overflow; the
// negative range reaches one further than the positive.
std::optional<std::int32_t> DigitsToInt(std::wstring_view digits, int base, bool negative);

/*
 * Checks the pure helpers under the tray icon, one case or table row at a time: cutting text
 * without splitting a UTF-16 surrogate pair, clamping an image index to the list's last image,
 * placing a point in a cell, and telling a repeated key-select notification from a new one.
 */
#include "tray/TrayLogic.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace {

TEST(TrayLogic, CutLengthKeepsSurrogatePairsWhole) {
    EXPECT_EQ(CutLength(L"abc", 126), 3u);
    EXPECT_EQ(CutLength(std::wstring(200, L'x'), 126), 126u);
    std::wstring pair = std::wstring(125, L'x');
    pair += wchar_t(0xD83D);
    pair += wchar_t(0xDD0A);
    // 125 x's plus the pair make 127 units, so a cut at 126 would fall between the two halves; the
    // length drops back to 125 instead.
    EXPECT_EQ(CutLength(pair, 126), 125u);
    EXPECT_EQ(CutLength(pair, 127), 127u);
    EXPECT_EQ(CutLength(L"ab", 0), 0u);
}

TEST(TrayLogic, IndexPastTheEndNamesTheLastImage) {
    EXPECT_EQ(ClampIconIndex(150, 102), 101);
    EXPECT_EQ(ClampIconIndex(102, 102), 101);
    EXPECT_EQ(ClampIconIndex(101, 102), 101);
    EXPECT_EQ(ClampIconIndex(-3, 102), -3);
}

TEST(TrayLogic, CellPositionCountsFromMinusOne) {
    const TCellPoint p = CellPos(30, 5, 23);
    EXPECT_EQ(p.X, 7);
    EXPECT_EQ(p.Y, 4);
    const TCellPoint negative = CellPos(-30, -1, 23);
    EXPECT_EQ(negative.X, -9);
    EXPECT_EQ(negative.Y, -2);
    for (int h : {1, 0, -4}) {
        const TCellPoint none = CellPos(30, 5, h);
        EXPECT_EQ(none.X, -1);
        EXPECT_EQ(none.Y, -1);
    }
}

// Times are compared by their difference modulo 2^32, with under 100 counting as an echo:
// 0xFFFFFFF0 to 20 is 36 apart and an echo, to 0x60 it is 112 apart and not, and 4990 after 5000
// is nearly 2^32 ahead.
TEST(TrayLogic, AKeySelectCloseAfterThePreviousIsItsEcho) {
    const struct {
        std::optional<std::uint32_t> previous;
        std::uint32_t time;
        bool echo;
    } rows[] = {
        {std::nullopt, 0, false}, {5000, 5000, true},      {5000, 5099, true},
        {5000, 5100, false},      {0xFFFFFFF0u, 20, true}, {0xFFFFFFF0u, 0x60, false},
        {5000, 4990, false}, // an older time is no echo: it wrapped the whole range
    };
    for (const auto& row : rows)
        EXPECT_EQ(IsKeySelectEcho(row.previous, row.time), row.echo)
            << (row.previous ? *row.previous : 0) << " " << row.time;
}

} // namespace

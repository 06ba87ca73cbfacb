// The element table and its two lookups.
#include <gtest/gtest.h>

#include "spectra/plots.h"

using namespace spectra;

TEST(Elements, NamesAreTheTenNamedRowsEachEndedByCrLf) {
    EXPECT_EQ(GetElementNames(), "Ca\r\nFe\r\nKr\r\nPd\r\nSn\r\nBa\r\nEr\r\nPt\r\nRa\r\nU\r\n");
}

TEST(Elements, FindElement) {
    struct Case {
        std::string_view symbol;
        int index;
    };
    const std::string unknown = "Неизвестный";
    for (const Case& c : {Case{"U", 10}, Case{"Hg", 15}, Case{"Ca", 1}, Case{"Th", 16}, Case{"ca", 0},
                          Case{"", 0}, Case{"Fe ", 0}, Case{std::string_view(unknown).substr(0, 2), 0}}) {
        EXPECT_EQ(FindElement(c.symbol), c.index) << "symbol \"" << c.symbol << "\"";
    }
}

// Each symbol names one row, so a lookup cannot find the wrong one; the named rows and the hidden samples
// each rise in atomic number.
TEST(Elements, SymbolsAreUniqueAndRowsRiseInZ) {
    int kr = 0, hg = 0;
    for (int i = 1; i <= kElementCount; ++i) {
        for (int j = i + 1; j <= kElementCount; ++j) EXPECT_NE(Elements[i].Name, Elements[j].Name);
        kr += Elements[i].Name == "Kr";
        hg += Elements[i].Name == "Hg";
        if (i > 1 && i != 11) {
            EXPECT_GT(Elements[i].Z, Elements[i - 1].Z) << "rows in increasing Z, row " << i;
        }
    }
    EXPECT_EQ(kr, 1);
    EXPECT_EQ(hg, 1);
}

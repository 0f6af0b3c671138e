// The "{}" formatter: places filled in order, what has no partner left alone.
#include <gtest/gtest.h>

#include "text_format.hpp"

namespace {

using installer::formatText;

TEST(FormatText, FillsEachPlaceInOrder) {
    EXPECT_EQ(formatText("Could not rename {} to {}: {}", {"a.cz", "a.dll", "Access denied."}),
              "Could not rename a.cz to a.dll: Access denied.");
    EXPECT_EQ(formatText("{}{}", {"x", "y"}), "xy");
    EXPECT_EQ(formatText("version {} Czech", {"1.05.000"}), "version 1.05.000 Czech");
}

TEST(FormatText, AnArgumentIsNeverTakenForAPlace) {
    EXPECT_EQ(formatText("{} and {}", {"{}", "b"}), "{} and b");
}

TEST(FormatText, UnmatchedPlacesAndArguments) {
    EXPECT_EQ(formatText("a {} b {}", {"1"}), "a 1 b {}");
    EXPECT_EQ(formatText("no place", {"dropped"}), "no place");
    EXPECT_EQ(formatText("", {"x"}), "");
    EXPECT_EQ(formatText("{", {"x"}), "{");
}

TEST(ZeroPadded, PadsToTheWidthAndNeverCuts) {
    EXPECT_EQ(installer::zeroPadded(7, 2), "07");
    EXPECT_EQ(installer::zeroPadded(0, 3), "000");
    EXPECT_EQ(installer::zeroPadded(2026, 4), "2026");
    EXPECT_EQ(installer::zeroPadded(12345, 2), "12345");
    EXPECT_EQ(installer::zeroPadded(18446744073709551615ull, 0), "18446744073709551615");
}

}  // namespace

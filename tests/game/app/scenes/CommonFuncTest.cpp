/*
 * Pins down the edge cases of two text helpers, Split and readFile, along with file_exists. Split
 * runs over a table of plain strings; the file tests write small files into a scratch directory
 * first.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/scenes/CommonFunc.h"
#include "support/TestSupport.h"

namespace {

using Pieces = std::vector<std::string>;

TEST(CommonFunc, SplitKeepsEveryPieceEmptyOnesIncluded) {
    struct Case {
        const char* text;
        const char* separator;
        // Each separator found adds one piece, so "a::b::" gives three, the last empty. An empty
        // separator leaves the text whole.
        Pieces expected;
    } cases[] = {
        {"12,255,0,3,7", ",", {"12", "255", "0", "3", "7"}},
        {"", ",", {""}},
        {"a,,b", ",", {"a", "", "b"}},
        {"a,", ",", {"a", ""}},
        {",", ",", {"", ""}},
        {"plain", ",", {"plain"}},
        {"a.b.c", ".", {"a", "b", "c"}},  // literal, not a pattern
        {"a::b::", "::", {"a", "b", ""}},
        {"abc", "", {"abc"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Split(c.text, c.separator), c.expected) << c.text;
}

TEST(CommonFunc, ReadFileGivesLinesWithoutLineEnds) {
    testsupport::ScratchDir dir;
    std::ofstream(dir.file("two.txt")) << "1,2,3\n4,5,6";
    std::ofstream(dir.file("crlf.txt")) << "a\r\nb\r\n";
    // Blank lines are kept as empty strings, but the final line end adds no further line.
    std::ofstream(dir.file("blank.txt")) << "\n\nx\n";
    EXPECT_EQ(readFile(dir.file("two.txt")), (Pieces{"1,2,3", "4,5,6"}));
    EXPECT_EQ(readFile(dir.file("crlf.txt")), (Pieces{"a", "b"}));
    EXPECT_EQ(readFile(dir.file("blank.txt")), (Pieces{"", "", "x"}));
    EXPECT_TRUE(readFile(dir.file("missing.txt")).empty());
    EXPECT_TRUE(file_exists(dir.file("two.txt")));
    EXPECT_FALSE(file_exists(dir.file("missing.txt")));
}

}  // namespace

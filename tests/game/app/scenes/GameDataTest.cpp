/*
 * Checks the content tables and the lookups built on them. The tables hold all values as text,
 * while the lookups accept ids as numbers or as text and answer an unknown id with an empty object
 * or list, so callers can read on without a null check. The tables must be loaded once before the
 * first lookup.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/scenes/GameData.h"
#include "table/book_book.h"
#include "table/book_color.h"
#include "table/book_pic.h"

using engine::toNumber;
using engine::Value;

namespace {

class GameDataTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { GameData::initTable(); }
};

TEST(ContentTables, HoldEveryValueAsTextWithUniqueContiguousIds) {
    struct Table {
        const Value& rows;
        size_t count;
    } tables[] = {{book_book(), 9}, {book_pic(), 67}, {book_color(), 30}};
    for (const auto& table : tables) {
        ASSERT_EQ(table.rows.size(), table.count);
        std::set<double> ids;
        for (const Value& row : table.rows) {
            for (const auto& [column, value] : row.items())
                EXPECT_TRUE(value.is_string()) << column;
            ids.insert(toNumber(row["ID"]));
        }
        // The set swallows duplicates, so a full count rules them out. For whole numbers, a lowest
        // id of 1 and a highest equal to the count then leave no gaps.
        EXPECT_EQ(ids.size(), table.count);
        EXPECT_EQ(*ids.begin(), 1);
        EXPECT_EQ(*ids.rbegin(), static_cast<double>(table.count));
    }
}

TEST_F(GameDataTest, PicturesByIdWhateverTheirBook) {
    const Value& pic = GameData::getPicById(20);
    EXPECT_EQ(pic, (Value{{"ID", "20"},
                          {"pic", "animal_6"},
                          {"book", "3"},
                          {"path", "picture/animal/"},
                          {"rank", "20"}}));
    EXPECT_EQ(GameData::getPicById("20"), pic);
    // Ids run from 1 to 67, so 0 and 68 are the nearest misses on either side.
    EXPECT_EQ(GameData::getPicById(0), Value::object());
    EXPECT_EQ(GameData::getPicById(68), Value::object());
    EXPECT_EQ(GameData::getPicById(1)["path"], "picture/basis/");
    // The flower and art names continue across the two books of each kind.
    EXPECT_EQ(GameData::getPicById(7)["pic"], "flower_1");
    EXPECT_EQ(GameData::getPicById(53)["pic"], "flower_9");
    EXPECT_EQ(GameData::getPicById(53)["path"], "picture/flower2/");
    EXPECT_EQ(GameData::getPicById(59)["pic"], "art_10");
    EXPECT_EQ(GameData::getPicById(67)["pic"], "art_18");
    // The rank is a column of its own and need not equal the id, as it does for picture 20.
    EXPECT_EQ(GameData::getPicById(67)["rank"], "50");
}

TEST_F(GameDataTest, PicturesOfABook) {
    std::vector<long long> ids;
    // The pictures come keyed by id, so the loop yields them in rising order.
    for (const auto& [id, row] : GameData::getPicsByBookId(6)) ids.push_back(id);
    EXPECT_EQ(ids, (std::vector<long long>{42, 43, 44, 45, 46}));
    EXPECT_TRUE(GameData::getPicsByBookId(10).empty());
    EXPECT_TRUE(GameData::getPicsByBookId("x").empty());
    EXPECT_EQ(GameData::getPicsByBookId("1").size(), 6u);
}

TEST_F(GameDataTest, ColoursByValueExactlyAndGroupsByLowestId) {
    EXPECT_EQ(GameData::getColorByRGB(255, 255, 255)["ID"], "1");
    EXPECT_EQ(GameData::getColorByRGB(255, 255, 255)["rank"], "1");
    EXPECT_EQ(GameData::getColorByRGB("204", "0", "0")["ID"], "14");
    const Value& off = GameData::getColorByRGB(242, 135, 183);
    EXPECT_EQ(off, Value::object());
    // An unknown colour has no rank, and the null default turns into 0, so it can be used in sums
    // as it is.
    EXPECT_EQ(toNumber(off.value("rank", Value())), 0);
    EXPECT_EQ(GameData::getColorByRGB(204, 0, 1), Value::object());

    EXPECT_EQ(GameData::getGroupById(3)["price"], "3000");
    // A group is represented by its colour with the lowest id, and the price is read from that
    // row.
    EXPECT_EQ(GameData::getGroupById(3)["ID"], "13");
    EXPECT_EQ(GameData::getGroupById(1)["price"], "0");
    EXPECT_EQ(toNumber(GameData::getGroupById(6).value("price", Value())), 0);
    EXPECT_EQ(GameData::getColorById(30)["b"], "44");
    // A fractional id is not rounded to a neighbour.
    EXPECT_EQ(GameData::getColorById(1.5), Value::object());
    EXPECT_EQ(GameData::getColors().size(), 30u);
}

TEST_F(GameDataTest, BooksById) {
    const Value& book = GameData::getBookById("5");
    EXPECT_EQ(book["book"], "宗教图腾");
    EXPECT_EQ(book["frame"], "violetbg");
    EXPECT_EQ(book["path"], "bookname/totems1");
    EXPECT_EQ(GameData::getBooks().size(), 9u);
    // Spaces around a number in text do not matter, whereas a null id finds nothing rather than
    // book 0.
    EXPECT_EQ(GameData::getBookById(" 7 ")["tag"], "orangetag");
    EXPECT_EQ(GameData::getBookById(0), Value::object());
    EXPECT_EQ(GameData::getBookById(Value()), Value::object());
}

}  // namespace

/*
 * Builds a fixed nine-row table on the first call and hands every caller a const reference to that
 * one object. Rows keep the order of the source array, and all their fields go in as text, the ID
 * included.
 */
#include "table/book_book.h"

const engine::Value& book_book() {
    // The lambda runs once, even when first calls come from several threads, since the language
    // guards a local static's initialisation.
    static const engine::Value rows = [] {
        struct Row {
            const char *id, *book, *frame, *tag, *path;
        };
        static constexpr Row source[] = {
            {"1", "基础", "bluebg", "bluetag", "bookname/basics"},
            {"2", "花卉1", "redbg", "redtag", "bookname/flower1"},
            {"3", "动物", "violetbg", "violetag", "bookname/animal1"},
            {"4", "艺术1", "pinkbg", "pinktag", "bookname/art1"},
            {"5", "宗教图腾", "violetbg", "violetag", "bookname/totems1"},
            {"6", "风景", "greenbg", "greentag", "bookname/scenery1"},
            {"7", "异国风情", "orangebg", "orangetag", "bookname/exotic1"},
            {"8", "花卉2", "redbg", "redtag", "bookname/flower2"},
            {"9", "艺术2", "pinkbg", "pinktag", "bookname/art2"},
        };
        engine::Value table = engine::Value::array();
        for (const Row& row : source)
            table.push_back({{"ID", row.id},
                             {"book", row.book},
                             {"frame", row.frame},
                             {"tag", row.tag},
                             {"path", row.path}});
        return table;
    }();
    return rows;
}

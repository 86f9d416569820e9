#include "table/book_pic.h"

#include <string>

const engine::Value& book_pic() {
    static const engine::Value rows = [] {
        // Within a book the ids run up by one as the number in `pic` runs up by one; the
        // flower and art names continue their numbering across the two books of each kind.
        struct Run {
            int book, firstId, count;
            const char* prefix;
            int firstNumber;
            const char *path, *rank;
        };
        static constexpr Run runs[] = {
            {1, 1, 6, "basis_", 1, "picture/basis/", "10"},
            {2, 7, 8, "flower_", 1, "picture/flower1/", "20"},
            {3, 15, 9, "animal_", 1, "picture/animal/", "20"},
            {4, 24, 9, "art_", 1, "picture/art1/", "30"},
            {5, 33, 9, "totem_", 1, "picture/totem/", "30"},
            {6, 42, 5, "scenery_", 1, "picture/scenery/", "40"},
            {7, 47, 6, "exotic_", 1, "picture/exotic/", "40"},
            {8, 53, 6, "flower_", 9, "picture/flower2/", "50"},
            {9, 59, 9, "art_", 10, "picture/art2/", "50"},
        };
        engine::Value table = engine::Value::array();
        for (const Run& run : runs)
            for (int i = 0; i < run.count; ++i)
                table.push_back({{"ID", std::to_string(run.firstId + i)},
                                 {"pic", run.prefix + std::to_string(run.firstNumber + i)},
                                 {"book", std::to_string(run.book)},
                                 {"path", run.path},
                                 {"rank", run.rank}});
        return table;
    }();
    return rows;
}

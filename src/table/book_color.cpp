/*
 * Builds the rows on the first call from a compact colour list and a price list, then hands the
 * same constant table to each caller by reference. A colour's place in the list decides its ID and
 * group, and through the group its price and rank, so inserting or moving one renumbers others.
 */
#include "table/book_color.h"

#include <string>

#include "engine/base/Color.h"

const engine::Value& book_color() {
    // The language guards this initialisation, so simultaneous first calls still build one table.
    static const engine::Value rows = [] {
        // Six pencils a group; all rows of a group share its price and rank.
        static constexpr engine::Color4B colours[30] = {
            {255, 255, 255}, {239, 49, 37},   {240, 140, 29},  {255, 221, 0},   {141, 199, 63},
            {156, 89, 184},  {172, 6, 52},    {239, 43, 117},  {249, 171, 132}, {252, 185, 19},
            {163, 243, 69},  {126, 176, 203}, {225, 188, 170}, {204, 0, 0},     {255, 126, 0},
            {205, 197, 39},  {76, 184, 72},   {25, 193, 242},  {249, 76, 178},  {114, 36, 55},
            {253, 248, 124}, {248, 222, 44},  {0, 131, 203},   {1, 84, 164},    {89, 57, 19},
            {82, 127, 132},  {125, 155, 59},  {203, 176, 123}, {60, 53, 32},    {102, 89, 44},
        };
        static constexpr const char* groupPrice[5] = {"0", "1000", "3000", "5000", "10000"};
        engine::Value table = engine::Value::array();
        for (int i = 0; i < 30; ++i) {
            // Integer division: i = 5 gives group 1, i = 6 group 2 and i = 29 group 5, the last
            // entry of groupPrice.
            const int group = i / 6 + 1;
            table.push_back({{"ID", std::to_string(i + 1)},
                             {"r", std::to_string(colours[i].r)},
                             {"g", std::to_string(colours[i].g)},
                             {"b", std::to_string(colours[i].b)},
                             {"group", std::to_string(group)},
                             {"price", groupPrice[group - 1]},
                             {"rank", std::to_string(group)}});
        }
        return table;
    }();
    return rows;
}

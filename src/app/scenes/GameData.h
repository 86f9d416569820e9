#pragma once
// The content lookup over the book, picture and colour tables. initTable() builds the
// indexes once (when the start-up update check is over); before it every lookup finds
// nothing. Rows are records whose values are all text; an empty row is an empty record, so
// a caller converting one of its columns gets 0 and a caller needing text checks presence.
// Every id, r, g, b argument may be a number or a text (the to-number-or-0 rule).
#include <map>

#include "engine/base/Value.h"

namespace GameData {

// Id -> row, in ascending id order.
using RowIndex = std::map<long long, engine::Value>;

void initTable();

const RowIndex& getBooks();
const engine::Value& getBookById(const engine::Value& id);
// The book's pictures, id -> row; an empty index for a book that is not in the table.
const RowIndex& getPicsByBookId(const engine::Value& id);
const engine::Value& getPicById(const engine::Value& id);
const RowIndex& getColors();
const engine::Value& getColorById(const engine::Value& id);
// Exact equality only: a colour one unit off matches nothing.
const engine::Value& getColorByRGB(const engine::Value& r, const engine::Value& g,
                                   const engine::Value& b);
// Puts (or replaces) a book that is not in the shipped table, with its pictures: the
// player's own book. Its pictures are found by getPicsByBookId and getPicById as any other.
void setBook(const engine::Value& bookRow, RowIndex pictures);

// The lowest-id colour row of group `id`; its `price` is the group's price.
const engine::Value& getGroupById(const engine::Value& id);

}  // namespace GameData

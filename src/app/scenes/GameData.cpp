/*
 * Holds the content tables in one process-wide set of maps and answers lookups by reference into
 * them. initTable fills the maps, setBook adds to them afterwards, and a lookup that matches
 * nothing returns a shared empty row or index, so callers get a usable object either way. Returned
 * references point into the maps and must not be held across a call that replaces their entry.
 */
#include "app/scenes/GameData.h"

#include "table/book_book.h"
#include "table/book_color.h"
#include "table/book_pic.h"

using engine::toNumber;
using engine::Value;

namespace GameData {

namespace {

struct Indexes {
    RowIndex books;
    std::map<long long, RowIndex> picsByBook;
    RowIndex colors;
};

Indexes& indexes() {
    static Indexes built;
    return built;
}

const Value& emptyRow() {
    static const Value row = Value::object();
    return row;
}

const RowIndex& emptyIndex() {
    static const RowIndex index;
    return index;
}

// Index keys are whole ids; an argument that is not a whole number matches no id.
bool toKey(const Value& id, long long& key) {
    // The range test also turns away NaN and keeps the cast within long long. The cast drops a
    // fraction, which the last comparison catches: 2.5 becomes 2, and 2 is not 2.5.
    const double number = toNumber(id);
    if (!(number > -1e18 && number < 1e18)) return false;
    key = static_cast<long long>(number);
    return static_cast<double>(key) == number;
}

long long keyOf(const Value& row, const char* column) {
    long long key = 0;
    toKey(row.value(column, Value()), key);
    return key;
}

const Value& findIn(const RowIndex& index, const Value& id) {
    long long key = 0;
    if (!toKey(id, key)) return emptyRow();
    const auto found = index.find(key);
    return found == index.end() ? emptyRow() : found->second;
}

}  // namespace

// The new maps are built in a local and moved in at the end, which replaces everything, including
// books added by setBook; setBook therefore has to come after this.
void initTable() {
    Indexes built;
    for (const Value& row : book_book()) built.books[keyOf(row, "ID")] = row;
    for (const Value& row : book_pic())
        built.picsByBook[keyOf(row, "book")][keyOf(row, "ID")] = row;
    for (const Value& row : book_color()) built.colors[keyOf(row, "ID")] = row;
    indexes() = std::move(built);
}

// The given picture index replaces the book's former one whole; nothing is merged.
void setBook(const Value& bookRow, RowIndex pictures) {
    const long long id = keyOf(bookRow, "ID");
    indexes().books[id] = bookRow;
    indexes().picsByBook[id] = std::move(pictures);
}

const RowIndex& getBooks() {
    return indexes().books;
}

const Value& getBookById(const Value& id) {
    return findIn(indexes().books, id);
}

const RowIndex& getPicsByBookId(const Value& id) {
    long long key = 0;
    if (!toKey(id, key)) return emptyIndex();
    const auto found = indexes().picsByBook.find(key);
    return found == indexes().picsByBook.end() ? emptyIndex() : found->second;
}

// Pictures are indexed per book, so this walks the books in ascending id and returns the first row
// whose ID matches.
const Value& getPicById(const Value& id) {
    const double wanted = toNumber(id);
    for (const auto& [book, pics] : indexes().picsByBook)
        for (const auto& [picId, row] : pics)
            if (toNumber(row.value("ID", Value())) == wanted) return row;
    return emptyRow();
}

const RowIndex& getColors() {
    return indexes().colors;
}

const Value& getColorById(const Value& id) {
    return findIn(indexes().colors, id);
}

const Value& getColorByRGB(const Value& r, const Value& g, const Value& b) {
    const double wantR = toNumber(r), wantG = toNumber(g), wantB = toNumber(b);
    for (const auto& [id, row] : indexes().colors)
        if (toNumber(row.value("r", Value())) == wantR &&
            toNumber(row.value("g", Value())) == wantG &&
            toNumber(row.value("b", Value())) == wantB)
            return row;
    return emptyRow();
}

const Value& getGroupById(const Value& id) {
    const double wanted = toNumber(id);
    // The map runs in ascending key order, so the first match is the lowest id.
    for (const auto& [colorId, row] : indexes().colors)
        if (toNumber(row.value("group", Value())) == wanted) return row;
    return emptyRow();
}

}  // namespace GameData

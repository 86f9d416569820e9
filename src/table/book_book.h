#pragma once
// The book table: nine rows of ID, book (name), frame (page-frame atlas image), tag (tag
// atlas image) and path (title artwork); every value is text.
#include "engine/base/Value.h"

const engine::Value& book_book();

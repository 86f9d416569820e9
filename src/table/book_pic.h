#pragma once
// The picture table: 67 rows of ID (unique over all books), pic (base name of the picture's
// files), book (id of its book), path (folder of the line art, ending in "/") and rank (base
// value in the sale price); every value is text.
#include "engine/base/Value.h"

const engine::Value& book_pic();

#pragma once
// The player's own pictures, the tenth book "我的图画": each one's cleaned line art
// "mine/mine_<n>.png" in the writable directory and its row in the index "mine/pictures.json",
// which also keeps how its regions are found (analysis version, largest gap) so that its fill
// log always replays onto the same regions. Their rows join the content lookup as book 10
// (picture ids 1000 + n, path "mine/", found through the search order, writable directory
// first), so the canvas, the sale and the choosers treat them as the shipped ones; the fill
// log, artwork and thumbnails are named by `pic` as theirs are.
//
// An import writes the line art (atomically) before it records it: a process killed between
// the two leaves an unrecorded file, which the next start removes; a deletion records first
// and then removes the files. A write that fails (a full disk) changes nothing recorded.
#include <optional>
#include <string>

#include "engine/base/Value.h"
#include "fill/RegionSettings.h"
#include "import/Raster.h"

namespace MyPictures {

inline constexpr long long MY_BOOK_ID = 10;
inline constexpr long long FIRST_PIC_ID = 1000;
// What the picture chooser's fixed grid holds beside the "+" card.
inline constexpr int MAX_MY_PICTURES = 8;

// Reads the index, removes what an interrupted import or deletion left, and puts book 10
// and its pictures into the content lookup. Called once the tables are built.
void load();

bool isFull();
bool isMine(long long picId);
// The region settings of a picture row (the shipped rows have none: the shipped analysis).
fill::RegionSettings regionSettingsOf(const engine::Value& row);

// Stores `lineArt` as a new picture; its id, or nothing with the player's message in `why`.
std::optional<long long> add(const importing::GreyImage& lineArt, std::string& why);
// The two halves of add(): the line art encoded as the file to store (the slow part, safe on
// a worker: it touches nothing shared), false with the player's message in `why`; then the
// file stored and recorded.
bool encodeLineArt(const importing::GreyImage& lineArt, std::string& png, std::string& why);
std::optional<long long> addEncoded(const std::string& png, std::string& why);
// Deletes picture `picId` with its line art, fill log, artwork and thumbnails; false (and
// nothing changed) when it is not one of the player's or the index cannot be written.
bool remove(long long picId);

}  // namespace MyPictures

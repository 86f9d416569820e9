#pragma once
// The drawings of each book, in the order of the picture numbers, and the full catalogue.
#include <string>
#include <vector>

#include "Page.h"

namespace picturegen {

std::vector<DrawFn> basicsPictures();   // basis_1 .. basis_6
std::vector<DrawFn> flowerPictures();   // flower_1 .. flower_14 (both flower books)
std::vector<DrawFn> animalPictures();   // animal_1 .. animal_9
std::vector<DrawFn> artPictures();      // art_1 .. art_18 (both art books)
std::vector<DrawFn> totemPictures();    // totem_1 .. totem_9
std::vector<DrawFn> sceneryPictures();  // scenery_1 .. scenery_5
std::vector<DrawFn> exoticPictures();   // exotic_1 .. exotic_6

// One picture of the catalogue: "picture/<folder>/<name>.png".
struct PictureEntry {
    std::string folder;
    std::string name;
    DrawFn draw;
};

std::vector<PictureEntry> catalogue();

}  // namespace picturegen

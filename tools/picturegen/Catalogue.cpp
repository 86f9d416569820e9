/*
 * Joins the drawing lists of the books into one list of folder, name and drawing, in the order of
 * the calls in catalogue(); a range that runs past its list ends the call with an exception.
 */
#include <stdexcept>

#include "Books.h"

namespace picturegen {

namespace {

// Appends pictures first..last of a drawing list under one folder and name stem.
void addRange(std::vector<PictureEntry>& out, const std::vector<DrawFn>& drawings,
              const std::string& folder, const std::string& stem, int first, int last) {
    for (int n = first; n <= last; ++n) {
        // Numbers start at 1 and the list at 0, so flower_9 is drawings[8].
        if (n - 1 >= int(drawings.size()))
            throw std::runtime_error("no drawing for " + stem + std::to_string(n));
        out.push_back({folder, stem + std::to_string(n), drawings[n - 1]});
    }
}

}  // namespace

std::vector<PictureEntry> catalogue() {
    std::vector<PictureEntry> out;
    const auto flowers = flowerPictures();
    const auto art = artPictures();
    addRange(out, basicsPictures(), "basis", "basis_", 1, 6);
    addRange(out, flowers, "flower1", "flower_", 1, 8);
    addRange(out, animalPictures(), "animal", "animal_", 1, 9);
    addRange(out, art, "art1", "art_", 1, 9);
    addRange(out, totemPictures(), "totem", "totem_", 1, 9);
    addRange(out, sceneryPictures(), "scenery", "scenery_", 1, 5);
    addRange(out, exoticPictures(), "exotic", "exotic_", 1, 6);
    // The numbers go on after flower1's last, 8, so both folders share one drawing list without
    // repeating a name.
    addRange(out, flowers, "flower2", "flower_", 9, 14);
    addRange(out, art, "art2", "art_", 10, 18);
    return out;
}

}  // namespace picturegen

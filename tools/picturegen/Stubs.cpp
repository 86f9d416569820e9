/*
 * Fills the picture lists by cycling through the first six entries of basicsPictures(), so a list
 * of 14 takes 0 to 5 twice, then 0 and 1.
 */
#include "Books.h"
namespace picturegen {
// The basics list must hold at least six entries, since the index is not checked.
static std::vector<DrawFn> rep(int n) { auto b = basicsPictures(); std::vector<DrawFn> v; for (int i = 0; i < n; ++i) v.push_back(b[i % 6]); return v; }
std::vector<DrawFn> flowerPictures() { return rep(14); }
std::vector<DrawFn> animalPictures() { return rep(9); }
std::vector<DrawFn> artPictures() { return rep(18); }
std::vector<DrawFn> totemPictures() { return rep(9); }
std::vector<DrawFn> sceneryPictures() { return rep(5); }
std::vector<DrawFn> exoticPictures() { return rep(6); }
}

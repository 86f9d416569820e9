#pragma once
// The contact sheet: every picture small, with its name, for looking over the art at once.
#include <string>
#include <vector>

#include "Books.h"

namespace picturegen {

bool writeContactSheet(const std::string& path, const std::vector<PictureEntry>& pictures,
                       const std::vector<Page>& pages);

}  // namespace picturegen

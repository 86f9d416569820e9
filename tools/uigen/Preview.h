#pragma once
// Developer previews written into the build directory (never committed): a contact sheet of
// every atlas frame and image file with its name, a rough drawing of every layout at
// 720 × 1280 and 720 × 1560, and a strip of poses of each skeleton.
#include <string>
#include <vector>

#include "Atlas.h"

namespace uigen {

void writeContactSheet(const std::vector<Sheet>& sheets, const std::vector<Art>& files,
                       const std::string& path);
void writeLayoutPreviews(const std::string& resDir, const std::string& outDir);
void writeSkeletonPreviews(const std::string& resDir, const std::string& outDir);

}  // namespace uigen

/*
 * Runs a picture through the import clean-up without the game's screens and writes its fill
 * regions as a 16-bit grey PNG, each pixel holding its region's label. The cleaned line art goes
 * as RGBA to the region analysis, whose labels are narrowed and encoded. Success prints one JSON
 * line with the photo-to-page matrix and the analysis time; a failure goes to stderr and answers
 * 1.
 */
#include "app/RegionLabelTool.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <variant>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/render/PngWriter.h"
#include "fill/RegionSettings.h"
#include "import/Cleanup.h"
#include "import/PhotoFile.h"

int runRegionLabelTool(const std::string& input, const std::string& output) {
    auto read = importing::readPhoto(input);
    if (const auto* why = std::get_if<std::string>(&read)) {
        std::fprintf(stderr, "tintmoor: cannot read %s: %s\n", input.c_str(), why->c_str());
        return 1;
    }
    // Cleaned as an import the player confirms at once: the corners found, the line strength
    // the clean-up screen starts with.
    const importing::ImportPhoto photo(std::move(std::get<importing::Photo>(read)));
    const importing::CleanedPage page = importing::cleanUp(
        photo,
        {photo.foundCorners, importing::CleanupSettings{}.lineStrength, importing::pageSide});
    const std::vector<std::uint8_t> rgba = importing::rgbaOf(page.lineArt);
    const int side = page.lineArt.width;

    // Times the region analysis alone, without the reading, the clean-up or the encoding.
    const auto start = std::chrono::steady_clock::now();
    const fill::RegionMap regions =
        fill::analyseRegions(rgba.data(), side, page.lineArt.height, fill::importedPictureRegions);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();

    // Checked before the narrowing to 16 bits below, where a label of 65536 would wrap to 0; 65535
    // regions still pass.
    if (regions.regionCount() > 0xFFFF) {
        std::fprintf(stderr, "tintmoor: %s has %d regions, more than a 16-bit map holds\n",
                     input.c_str(), regions.regionCount());
        return 1;
    }
    const std::vector<std::uint32_t> labels = regions.labelImage();
    const std::vector<std::uint16_t> map(labels.begin(), labels.end());
    std::string png, error;
    if (!engine::encodeGrey16Png(map.data(), side, page.lineArt.height, png, error)) {
        std::fprintf(stderr, "tintmoor: cannot encode %s: %s\n", output.c_str(), error.c_str());
        return 1;
    }
    if (!engine::FileUtils::instance().writeFileAtomically(output, png)) {
        std::fprintf(stderr, "tintmoor: cannot write %s\n", output.c_str());
        return 1;
    }
    // Printed only once the file is written, so a JSON line on stdout means the map is in place.
    const auto& m = page.photoToPage.m;
    std::printf(
        "{\"matrix\": [%.9g, %.9g, %.9g, %.9g, %.9g, %.9g, %.9g, %.9g, %.9g], \"ms\": %.2f}\n",
        m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8], ms);
    return 0;
}

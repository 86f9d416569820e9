// An imported picture labelled as the game labels it, to set its WebAssembly build against
// the native one (scripts/bench-web-labels.sh): generated page photos cleaned onto the 2048
// page, then their regions found by the imported pictures' analysis. Each prints a hash of
// the line art and of the label map and the labelling's median time over a few runs.
//   import_labels_timing photos DIR      writes the generated photos to DIR/<n>.rgb (the
//                                        generator's own maths differs a little by build)
//   import_labels_timing clean DIR OUT   cleans those photos, each line art to OUT/<n>.grey
//   import_labels_timing label DIR       labels the line art in DIR/<n>.grey (as the game
//                                        labels a stored picture, from its file)
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "PagePhotos.h"
#include "fill/RegionSettings.h"
#include "import/Cleanup.h"

namespace {

template <typename Values>
std::uint64_t fnv1a(const Values& values) {
    std::uint64_t hash = 1469598103934665603ull;
    for (const auto value : values)
        for (std::size_t byte = 0; byte < sizeof value; ++byte) {
            hash ^= (std::uint64_t(value) >> (8 * byte)) & 0xFF;
            hash *= 1099511628211ull;
        }
    return hash;
}

struct Case {
    const char* name;
    import_test::PhotoSpec spec;
};

std::vector<Case> cases() {
    auto phone = import_test::twelveMegapixelPage();
    phone.shadow = false;
    import_test::PhotoSpec bluePen;
    bluePen.ink = {30, 60, 200};
    bluePen.specks = true;
    import_test::PhotoSpec pencil;
    pencil.ink = {120, 120, 120};
    pencil.strokeWidth = 5;
    return {{"12-megapixel phone photo of an A4 page", phone},
            {"1600 x 1200 photo, blue pen and specks", bluePen},
            {"1600 x 1200 photo, grey pencil", pencil}};
}

std::string fileOf(const std::string& dir, std::size_t n, const char* kind) {
    return dir + "/" + std::to_string(n) + kind;
}

void write(const std::string& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// The bytes of `file`, which must be `size` long.
std::optional<std::vector<std::uint8_t>> read(const std::string& file, std::size_t size) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    if (bytes.size() != size) {
        std::fprintf(stderr, "%s is not there or not whole\n", file.c_str());
        return std::nullopt;
    }
    return bytes;
}

// Labels `lineArt` a few times: the hash of its labels, its region count and the median time.
void label(const char* name, const importing::GreyImage& lineArt) {
    const std::vector<std::uint8_t> rgba = importing::rgbaOf(lineArt);
    std::vector<double> ms;
    std::uint64_t labels = 0;
    int regions = 0;
    for (int run = 0; run < 5; ++run) {
        const auto start = std::chrono::steady_clock::now();
        const auto map = fill::analyseRegions(rgba.data(), lineArt.width, lineArt.height,
                                              fill::importedPictureRegions);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        labels = fnv1a(map.labelImage());
        regions = map.regionCount();
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%s: line art %016llx, %d regions, labels %016llx, labelling median %.1f ms\n",
                name, (unsigned long long)fnv1a(lineArt.grey), regions, (unsigned long long)labels,
                ms[ms.size() / 2]);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc >= 3 ? argv[1] : "";
    if (!(mode == "photos" && argc == 3) && !(mode == "clean" && argc == 4) &&
        !(mode == "label" && argc == 3)) {
        std::fprintf(stderr,
                     "usage: import_labels_timing photos DIR | clean DIR OUT | label DIR\n");
        return 2;
    }
    const auto all = cases();
    for (std::size_t n = 0; n < all.size(); ++n) {
        const auto& spec = all[n].spec;
        if (mode == "photos") {
            write(fileOf(argv[2], n, ".rgb"), import_test::photograph(spec).rgb);
            continue;
        }
        importing::GreyImage lineArt(importing::pageSide, importing::pageSide, 255);
        if (mode == "clean") {
            importing::Photo photo;
            photo.width = spec.width;
            photo.height = spec.height;
            auto rgb = read(fileOf(argv[2], n, ".rgb"), std::size_t(spec.width) * spec.height * 3);
            if (!rgb) return 1;
            photo.rgb = std::move(*rgb);
            const importing::ImportPhoto analysed(std::move(photo));
            lineArt =
                importing::cleanUp(analysed, {analysed.foundCorners, 0.5, importing::pageSide})
                    .lineArt;
            write(fileOf(argv[3], n, ".grey"), lineArt.grey);
        } else {
            auto grey = read(fileOf(argv[2], n, ".grey"), lineArt.grey.size());
            if (!grey) return 1;
            lineArt.grey = std::move(*grey);
        }
        label(all[n].name, lineArt);
    }
    return 0;
}

// The memory a 50-megapixel import takes at its peak: the file read and decoded, the photo
// analysed (paper light, corners, the preview's copy), a preview and the full 2048 page
// cleaned, as the game does them. Measured by the process's own peak resident size (its
// high-water mark set back once the photo file is written), so it runs as its own process:
//   import_memory make FILE    writes a 50-megapixel JPEG photo of a page to FILE
//   import_memory FILE         imports FILE and prints what it took
#include <cstdio>
#include <fstream>
#include <string>
#include <variant>

#include "PagePhotos.h"
#include "import/Cleanup.h"
#include "import/PhotoFile.h"

namespace {

// A field of /proc/self/status in MiB ("VmHWM", "VmRSS").
double statusMiB(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string key;
    double kib = 0;
    while (status >> key) {
        if (key == field + ":") {
            status >> kib;
            return kib / 1024;
        }
        status.ignore(1 << 12, '\n');
    }
    return -1;
}

// A phone photo of 8660 × 5773 pixels (just under 50 megapixels) of an A4 page.
import_test::PhotoSpec fiftyMegapixelPage() {
    auto spec = import_test::twelveMegapixelPage();
    const double kx = 8660.0 / spec.width, ky = 5773.0 / spec.height;
    spec.width = 8660;
    spec.height = 5773;
    for (auto& c : spec.corners) c = {c.x * kx, c.y * ky};
    spec.shadow = false;  // its page corners are found, so the page is straightened too
    return spec;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "make") {
        std::ofstream(argv[2], std::ios::binary)
            << import_test::encodeJpeg(import_test::photograph(fiftyMegapixelPage()), 90);
        return 0;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: import_memory make FILE | import_memory FILE\n");
        return 2;
    }
    const double before = statusMiB("VmRSS");
    auto read = importing::readPhoto(argv[1]);
    if (auto* why = std::get_if<std::string>(&read)) {
        std::fprintf(stderr, "refused: %s\n", why->c_str());
        return 1;
    }
    const double decoded = statusMiB("VmHWM");
    const importing::ImportPhoto photo(std::move(std::get<importing::Photo>(read)));
    const auto preview = importing::cleanUp(photo, {photo.foundCorners, 0.5, 400});
    const auto page = importing::cleanUp(photo, {photo.foundCorners, 0.5, importing::pageSide});
    std::printf(
        "{\"photo kept\": [%d, %d], \"corners found\": %s, "
        "\"peak MiB after decoding\": %.0f, \"peak MiB\": %.0f, \"start MiB\": %.0f, "
        "\"kept for the clean-up MiB\": %.0f}\n",
        photo.photo.width, photo.photo.height, photo.cornersFound ? "true" : "false",
        decoded - before, statusMiB("VmHWM") - before, before, photo.photo.rgb.size() / 1048576.0);
    return page.lineArt.grey.empty() || preview.lineArt.grey.empty();
}

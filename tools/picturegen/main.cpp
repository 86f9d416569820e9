// picturegen <res-dir> <build-dir>
// Draws every line-art picture into <res-dir>/picture/, the seed lists of the colourability
// test into tests/resources_pictures/seeds/ beside <res-dir>, and a contact sheet of all
// pictures into <build-dir>/contact-pictures.png.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "Books.h"
#include "ContactSheet.h"

namespace fs = std::filesystem;
using namespace picturegen;

namespace {

// The first line holds the seed count, then comes one "x y" line per seed; a page without seeds
// gives just "0". If the file cannot be opened, the stream stays failed, the writes do nothing and
// the result is false.
bool writeSeeds(const fs::path& path, const Page& page) {
    std::ofstream out(path, std::ios::binary);
    out << page.seeds.size() << "\n";
    for (const Seed& s : page.seeds) out << s.x << " " << s.y << "\n";
    return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
    // Wrong usage exits with 2, which callers can tell from the 1 returned for failed output.
    if (argc != 3) {
        std::fprintf(stderr, "usage: picturegen <res-dir> <build-dir>\n");
        return 2;
    }
    const fs::path resDir = argv[1];
    const fs::path buildDir = argv[2];
    // The res-dir "game/res" leads to "game/tests/resources_pictures/seeds". Pass it without a
    // trailing slash, because the parent path of "game/res/" is "game/res" itself.
    const fs::path seedDir = resDir.parent_path() / "tests" / "resources_pictures" / "seeds";
    const auto started = std::chrono::steady_clock::now();

    const std::vector<PictureEntry> pictures = catalogue();
    // Sized before the threads start, so each worker writes to its own slot without a lock and the
    // vector never reallocates under them.
    std::vector<Page> pages(pictures.size());
    std::atomic<size_t> nextIndex{0};
    auto worker = [&] {
        // The atomic increment hands out each index once, and a worker stops at the first index
        // past the end. The number given to renderPage depends only on the picture's place in the
        // catalogue, not on the thread that takes it.
        for (size_t i = nextIndex++; i < pictures.size(); i = nextIndex++)
            pages[i] = renderPage(pictures[i].draw, 0x7147u * (i + 1));
    };
    std::vector<std::thread> threads;
    // hardware_concurrency() may return 0 when the count is unknown; at least one worker is needed
    // or the pages would stay empty.
    const unsigned count = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned t = 0; t < count; ++t) threads.emplace_back(worker);
    // The pages may be read only after this join.
    for (auto& t : threads) t.join();

    int failures = 0;
    fs::create_directories(seedDir);
    for (size_t i = 0; i < pictures.size(); ++i) {
        const PictureEntry& pic = pictures[i];
        Page& page = pages[i];
        const fs::path dir = resDir / "picture" / pic.folder;
        fs::create_directories(dir);
        const bool written =
            writeGreyPng((dir / (pic.name + ".png")).string(), page.grey, kPageSize, kPageSize) &&
            writeSeeds(seedDir / (pic.name + ".txt"), page);
        const int regions = int(page.seeds.size());
        // A failed write replaces an earlier render error, and the region count is judged only
        // when there is no error yet: 30 and 300 pass, 29 and 301 fail.
        if (!written)
            page.error = "could not write its files";
        else if (page.error.empty() && (regions < 30 || regions > 300))
            page.error = "region count out of 30..300";
        std::printf("%-8s %-11s %4d regions, smallest %6d px, %3d slivers inked %s\n",
                    pic.folder.c_str(), pic.name.c_str(), regions, page.smallestRegion,
                    page.inkedSlivers, page.error.empty() ? "" : ("ERROR: " + page.error).c_str());
        failures += !page.error.empty();
    }
    fs::create_directories(buildDir);
    const fs::path sheet = buildDir / "contact-pictures.png";
    // A contact sheet that fails also raises the count, so the exit code is 1 even if each picture
    // passed.
    if (!writeContactSheet(sheet.string(), pictures, pages)) {
        std::fprintf(stderr, "picturegen: could not write %s\n", sheet.string().c_str());
        ++failures;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("picturegen: %zu pictures in %.1f s, contact sheet %s\n", pictures.size(), seconds,
                sheet.string().c_str());
    if (failures) std::fprintf(stderr, "picturegen: %d pictures failed\n", failures);
    return failures ? 1 : 0;
}

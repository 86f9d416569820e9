// Fill speed on a 2048 × 2048 colouring page, side by side with cv::floodFill and memcpy.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstring>
#include <opencv2/imgproc.hpp>
#include <optional>
#include <random>

#include "SyntheticLineArt.h"
#include "fill/FillImage.h"

namespace {

constexpr int pageSize = 2048;
constexpr int logLines = 500;

const fill_test::ColouringPage& page() {
    static const fill_test::ColouringPage p = fill_test::makeColouringPage(pageSize, 7);
    return p;
}

FillImage openPage() {
    const auto& pic = page().picture;
    return FillImage(pic.pixels.data(), pic.width, pic.height);
}

// A log of `lines` fills at random fillable points with random colours.
std::string writeLog(FillImage& image, int lines) {
    std::mt19937 random(11);
    std::uniform_int_distribution<int> x(0, image.width() - 1), y(0, image.height() - 1), c(0, 255);
    // A picture with nothing to fill gets an empty log instead of an endless search.
    for (int n = 0, tries = 0; n < lines && tries < 100 * lines; ++tries) {
        const auto p = image.getClosePos(x(random), y(random), 10);
        if (p.x < 0) continue;
        image.fillColor(
            p.x, p.y, {std::uint8_t(c(random)), std::uint8_t(c(random)), std::uint8_t(c(random))});
        ++n;
    }
    return fill::formatFillLog(image.fillLog());
}

const engine::Color4B red{255, 0, 0};
const engine::Color4B blue{0, 0, 255};

// The pixels one fill of the big region changes.
std::int64_t bigRegionPixels() {
    static const std::int64_t count = [] {
        FillImage image = openPage();
        const std::vector<std::uint8_t> before(image.data(),
                                               image.data() + image.stride() * image.height());
        image.fillColor(page().bigRegionSeedX, page().bigRegionSeedY, red);
        std::int64_t changed = 0;
        for (std::size_t i = 0; i < before.size(); i += 4) {
            changed += std::memcmp(&before[i], image.data() + i, 4) != 0 ? 1 : 0;
        }
        return changed;
    }();
    return count;
}

void setRegionCounters(benchmark::State& state, std::int64_t pixels) {
    state.counters["pixels"] = static_cast<double>(pixels);
    state.SetBytesProcessed(state.iterations() * pixels * 4);
}

void BM_FillImage_BigRegion(benchmark::State& state) {
    FillImage image = openPage();
    const int sx = page().bigRegionSeedX, sy = page().bigRegionSeedY;
    image.fillColor(sx, sy, blue);  // the first fill is measured on its own
    bool toggle = false;
    for (auto _ : state) {
        image.fillColor(sx, sy, (toggle = !toggle) ? red : blue);
        benchmark::DoNotOptimize(image.data());
    }
    setRegionCounters(state, bigRegionPixels());
}

// Undo of a fill of the big region (its colour before, blue, comes back); the redo that sets
// up the next undo is not timed.
void BM_FillImage_UndoBigRegion(benchmark::State& state) {
    FillImage image = openPage();
    const int sx = page().bigRegionSeedX, sy = page().bigRegionSeedY;
    image.fillColor(sx, sy, blue);
    image.fillColor(sx, sy, red);
    for (auto _ : state) {
        image.undo();
        benchmark::DoNotOptimize(image.data());
        state.PauseTiming();
        image.redo();
        state.ResumeTiming();
    }
    setRegionCounters(state, bigRegionPixels());
}

void BM_FillImage_FirstFillAfterOpen(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        FillImage image = openPage();
        state.ResumeTiming();
        image.fillColor(page().bigRegionSeedX, page().bigRegionSeedY, red);
        benchmark::DoNotOptimize(image.data());
    }
}

void BM_FillImage_SmallRegion(benchmark::State& state) {
    FillImage image = openPage();
    // A point inside one of the grid cells at the bottom right.
    const auto p = image.getClosePos(pageSize * 95 / 100, pageSize * 90 / 100, 10);
    bool toggle = false;
    for (auto _ : state) {
        image.fillColor(p.x, p.y, (toggle = !toggle) ? red : blue);
        benchmark::DoNotOptimize(image.data());
    }
}

// OpenCV fills 1- and 3-channel images only: an 8-bit 3-channel copy of the same page.
cv::Mat pageAsBgr() {
    const auto& pic = page().picture;
    cv::Mat rgba(pic.height, pic.width, CV_8UC4, const_cast<std::uint8_t*>(pic.pixels.data()));
    cv::Mat bgr;
    cv::cvtColor(rgba, bgr, cv::COLOR_RGBA2BGR);
    return bgr;
}

// Fixed range of ±127 about the seed: the light pixels, as FillImage's regions take them.
constexpr int openCvFlags = 4 | cv::FLOODFILL_FIXED_RANGE;
const cv::Scalar openCvRange(127, 127, 127);

void BM_OpenCv_FloodFill_BigRegion(benchmark::State& state) {
    cv::Mat bgr = pageAsBgr();
    const cv::Point seed(page().bigRegionSeedX, page().bigRegionSeedY);
    cv::floodFill(bgr, seed, cv::Scalar(255, 0, 0), nullptr, openCvRange, openCvRange, openCvFlags);
    bool toggle = false;
    int area = 0;
    for (auto _ : state) {
        const cv::Scalar colour =
            (toggle = !toggle) ? cv::Scalar(0, 0, 255) : cv::Scalar(255, 0, 0);
        area = cv::floodFill(bgr, seed, colour, nullptr, openCvRange, openCvRange, openCvFlags);
        benchmark::DoNotOptimize(bgr.data);
    }
    setRegionCounters(state, area);
}

void BM_OpenCv_FloodFill_BigRegionMaskOnly(benchmark::State& state) {
    cv::Mat bgr = pageAsBgr();
    const cv::Point seed(page().bigRegionSeedX, page().bigRegionSeedY);
    cv::Mat mask(bgr.rows + 2, bgr.cols + 2, CV_8UC1);
    int area = 0;
    for (auto _ : state) {
        mask.setTo(0);  // a mask-only fill stops at marked pixels, so each fill needs a clear mask
        area = cv::floodFill(bgr, mask, seed, cv::Scalar(), nullptr, openCvRange, openCvRange,
                             openCvFlags | cv::FLOODFILL_MASK_ONLY | (1 << 8));
        benchmark::DoNotOptimize(mask.data);
    }
    setRegionCounters(state, area);
}

// memcpy over as many bytes as the big region's pixels take.
void BM_Memcpy_BigRegionBytes(benchmark::State& state) {
    const std::size_t bytes = 4 * static_cast<std::size_t>(bigRegionPixels());
    std::vector<std::uint8_t> from(bytes, 1), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    setRegionCounters(state, bigRegionPixels());
}

// How the heap stands when a picture is opened. "reused": right after the last picture was
// closed, so malloc hands its pages back. "fresh": free memory returned to the system
// first, as in a process that opens its first picture, so every big buffer is newly mapped
// and each page faults in when first touched.
enum class Memory { reused, fresh };

void prepareMemory(benchmark::State& state, Memory memory) {
    if (memory != Memory::fresh) return;
    state.PauseTiming();
    ::malloc_trim(0);
    state.ResumeTiming();
}

void setExtraBytesCounter(benchmark::State& state, const FillImage& image) {
    const double pixels = double(image.width()) * image.height();
    state.counters["extraBytesPerPixel"] = double(image.extraMemoryBytes()) / pixels;
}

void BM_FillImage_TakePixels(benchmark::State& state, Memory memory) {
    const auto& pic = page().picture;
    for (auto _ : state) {
        prepareMemory(state, memory);
        FillImage image(pic.pixels.data(), pic.width, pic.height);
        benchmark::DoNotOptimize(image.data());
    }
    setExtraBytesCounter(state, FillImage(pic.pixels.data(), pic.width, pic.height));
}

// Opening a picture the way a drawing session starts: pixels taken, then its log replayed.
void openWithLog(benchmark::State& state, const fill_test::RgbaPicture& pic, Memory memory) {
    FillImage writer(pic.pixels.data(), pic.width, pic.height);
    const std::string log = writeLog(writer, logLines);
    for (auto _ : state) {
        prepareMemory(state, memory);
        FillImage image(pic.pixels.data(), pic.width, pic.height);
        image.resetFromLog(log);
        benchmark::DoNotOptimize(image.data());
    }
    setExtraBytesCounter(state, writer);
}

void BM_FillImage_OpenWithLog(benchmark::State& state, Memory memory) {
    openWithLog(state, page().picture, memory);
}

void BM_FillImage_WhitePercent(benchmark::State& state) {
    FillImage image = openPage();
    writeLog(image, logLines);
    for (auto _ : state) benchmark::DoNotOptimize(image.getWhitePercent());
}

// The text of the log as a save writes it (the writing itself is the painting's).
void BM_FillImage_FormatLog(benchmark::State& state) {
    FillImage image = openPage();
    writeLog(image, logLines);
    for (auto _ : state) benchmark::DoNotOptimize(fill::formatFillLog(image.fillLog()));
}

// The pictures of res/picture/ that are hardest to open: the one with the most regions and
// the one with the largest region. Only those two are kept in memory.
struct ResPicture {
    std::string name;
    fill_test::RgbaPicture picture;
    int regions = 0;
    std::uint32_t largestRegion = 0;
};

std::vector<ResPicture> hardestResPictures() {
    std::optional<ResPicture> mostRegions, largestRegion;
    for (const auto& path : fill_test::resPictures()) {
        auto picture = fill_test::loadPicture(path);
        if (!picture) continue;
        const fill::RegionMap map(picture->pixels.data(), picture->width, picture->height);
        std::uint32_t largest = 0;
        for (int id = 0; id < map.regionCount(); ++id)
            largest = std::max(largest, map.region(id).pixelCount);
        const bool most = !mostRegions || map.regionCount() > mostRegions->regions;
        const bool large = !largestRegion || largest > largestRegion->largestRegion;
        if (!most && !large) continue;
        ResPicture res{path.stem().string(), std::move(*picture), map.regionCount(), largest};
        if (most && large) {
            largestRegion = res;
            mostRegions = std::move(res);
        } else if (large) {
            largestRegion = std::move(res);
        } else {
            mostRegions = std::move(res);
        }
    }
    std::vector<ResPicture> out;
    if (mostRegions) out.push_back(std::move(*mostRegions));
    if (largestRegion && (out.empty() || out.front().name != largestRegion->name))
        out.push_back(std::move(*largestRegion));
    return out;
}

void registerResPictures() {
    static const std::vector<ResPicture> pictures = hardestResPictures();
    for (const ResPicture& res : pictures) {
        for (const auto& [memory, label] :
             {std::pair{Memory::reused, "reused"}, std::pair{Memory::fresh, "fresh"}}) {
            benchmark::RegisterBenchmark(
                ("BM_FillImage_OpenWithLog/" + std::string(label) + "/res:" + res.name).c_str(),
                [&res, memory = memory](benchmark::State& state) {
                    openWithLog(state, res.picture, memory);
                    state.counters["regions"] = res.regions;
                    state.counters["largestRegion"] = res.largestRegion;
                })
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->Repetitions(7)
                ->ReportAggregatesOnly(true);
        }
    }
}

#define FILL_BENCH(fn, unit) \
    BENCHMARK(fn)->Unit(unit)->UseRealTime()->Repetitions(7)->ReportAggregatesOnly(true)

FILL_BENCH(BM_FillImage_BigRegion, benchmark::kMicrosecond);
FILL_BENCH(BM_FillImage_UndoBigRegion, benchmark::kMicrosecond);
FILL_BENCH(BM_OpenCv_FloodFill_BigRegion, benchmark::kMicrosecond);
FILL_BENCH(BM_OpenCv_FloodFill_BigRegionMaskOnly, benchmark::kMicrosecond);
FILL_BENCH(BM_Memcpy_BigRegionBytes, benchmark::kMicrosecond);
// Each iteration opens the picture untimed first: a fixed count keeps the run short.
FILL_BENCH(BM_FillImage_FirstFillAfterOpen, benchmark::kMicrosecond)->Iterations(40);
FILL_BENCH(BM_FillImage_SmallRegion, benchmark::kMicrosecond);
#define FILL_OPEN_BENCH(fn, memory)               \
    BENCHMARK_CAPTURE(fn, memory, Memory::memory) \
        ->Unit(benchmark::kMillisecond)           \
        ->UseRealTime()                           \
        ->Repetitions(7)                          \
        ->ReportAggregatesOnly(true)
FILL_OPEN_BENCH(BM_FillImage_TakePixels, reused);
FILL_OPEN_BENCH(BM_FillImage_TakePixels, fresh);
FILL_OPEN_BENCH(BM_FillImage_OpenWithLog, reused);
FILL_OPEN_BENCH(BM_FillImage_OpenWithLog, fresh);
FILL_BENCH(BM_FillImage_WhitePercent, benchmark::kMicrosecond);
FILL_BENCH(BM_FillImage_FormatLog, benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    registerResPictures();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

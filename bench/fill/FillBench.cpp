// Fill speed on a 2048 × 2048 colouring page, side by side with cv::floodFill and memcpy.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <opencv2/imgproc.hpp>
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

// A folder for the benchmark's files, removed at exit.
const std::filesystem::path& scratchDir() {
    static const struct Scratch {
        std::filesystem::path dir;
        Scratch() {
            dir = std::filesystem::temp_directory_path() /
                  ("fill_bench_" + std::to_string(::getpid()));
            std::filesystem::create_directories(dir);
        }
        ~Scratch() { std::filesystem::remove_all(dir); }
    } scratch;
    return scratch.dir;
}

// A log of `lines` fills at random fillable points with random colours.
std::filesystem::path writeLog(FillImage& image, int lines, const std::string& name) {
    std::mt19937 random(11);
    std::uniform_int_distribution<int> x(0, image.width() - 1), y(0, image.height() - 1), c(0, 255);
    // A picture with nothing to fill gets an empty log instead of an endless search.
    for (int n = 0, tries = 0; n < lines && tries < 100 * lines; ++tries) {
        const auto p = image.getClosePos(x(random), y(random), 10);
        if (p.x < 0) continue;
        image.fillColor(p.x, p.y,
                        {std::uint8_t(c(random)), std::uint8_t(c(random)), std::uint8_t(c(random))});
        ++n;
    }
    const auto file = scratchDir() / name;
    image.saveToTxt(file);
    return file;
}

const FillImage::Color red{255, 0, 0};
const FillImage::Color blue{0, 0, 255};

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

void BM_FillImage_TakePixels(benchmark::State& state) {
    for (auto _ : state) {
        FillImage image = openPage();
        benchmark::DoNotOptimize(image.data());
    }
    const FillImage image = openPage();
    const double pixels = double(image.width()) * image.height();
    state.counters["extraBytesPerPixel"] = double(image.extraMemoryBytes()) / pixels;
}

void BM_FillImage_OpenWithLog(benchmark::State& state) {
    FillImage writer = openPage();
    const auto log = writeLog(writer, logLines, "open_file.txt");
    for (auto _ : state) {
        FillImage image = openPage();
        image.resetFromTxt(log);
        benchmark::DoNotOptimize(image.data());
    }
    const double pixels = double(writer.width()) * writer.height();
    state.counters["extraBytesPerPixel"] = double(writer.extraMemoryBytes()) / pixels;
}

void BM_FillImage_WhitePercent(benchmark::State& state) {
    FillImage image = openPage();
    writeLog(image, logLines, "white_file.txt");
    for (auto _ : state) benchmark::DoNotOptimize(image.getWhitePercent());
}

void BM_FillImage_SaveToTxt(benchmark::State& state) {
    FillImage image = openPage();
    writeLog(image, logLines, "save_file.txt");
    const auto file = scratchDir() / "saved_file.txt";
    for (auto _ : state) {
        if (!image.saveToTxt(file)) state.SkipWithError("cannot write the fill log");
    }
}

// Opening each picture of res/picture/ with a 500-line log.
void registerResPictures() {
    for (const auto& path : fill_test::resPictures()) {
        auto picture = fill_test::loadPicture(path);
        if (!picture) continue;
        const std::string name = path.stem().string();
        benchmark::RegisterBenchmark(
            ("BM_FillImage_OpenWithLog/res:" + name).c_str(),
            [pic = std::move(*picture), name](benchmark::State& state) {
                FillImage writer(pic.pixels.data(), pic.width, pic.height);
                const auto log = writeLog(writer, logLines, name + "_file.txt");
                for (auto _ : state) {
                    FillImage image(pic.pixels.data(), pic.width, pic.height);
                    image.resetFromTxt(log);
                    benchmark::DoNotOptimize(image.data());
                }
                state.counters["pixels"] = double(pic.width) * pic.height;
            })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
}

#define FILL_BENCH(fn, unit) \
    BENCHMARK(fn)->Unit(unit)->UseRealTime()->Repetitions(7)->ReportAggregatesOnly(true)

FILL_BENCH(BM_FillImage_BigRegion, benchmark::kMicrosecond);
FILL_BENCH(BM_OpenCv_FloodFill_BigRegion, benchmark::kMicrosecond);
FILL_BENCH(BM_OpenCv_FloodFill_BigRegionMaskOnly, benchmark::kMicrosecond);
FILL_BENCH(BM_Memcpy_BigRegionBytes, benchmark::kMicrosecond);
// Each iteration opens the picture untimed first: a fixed count keeps the run short.
FILL_BENCH(BM_FillImage_FirstFillAfterOpen, benchmark::kMicrosecond)->Iterations(40);
FILL_BENCH(BM_FillImage_SmallRegion, benchmark::kMicrosecond);
FILL_BENCH(BM_FillImage_TakePixels, benchmark::kMillisecond);
FILL_BENCH(BM_FillImage_OpenWithLog, benchmark::kMillisecond);
FILL_BENCH(BM_FillImage_WhitePercent, benchmark::kMicrosecond);
FILL_BENCH(BM_FillImage_SaveToTxt, benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    registerResPictures();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

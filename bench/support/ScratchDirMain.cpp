// The main of the benchmark programs that run the game: each run writes its player record and
// files into a scratch writable directory of its own, removed at the end, so it starts from a
// new record and leaves nothing behind. The tables go to standard output; the game's log lines
// already go to standard error (BenchEnvironment.cpp).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/platform/FileUtils.h"

int main(int argc, char** argv) {
    std::string scratch =
        (std::filesystem::temp_directory_path() / "tintmoor-bench-XXXXXX").string();
    if (!mkdtemp(scratch.data())) return 1;
    engine::FileUtils::instance().setWritablePath(scratch);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(scratch);
    return 0;
}

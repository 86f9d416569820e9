#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Benchmark programs send the lines to standard error; the sink sees them wherever they go.
TEST(Log, LinesGoToTheChosenStreamAndStillReachTheSink) {
    std::FILE* file = std::tmpfile();
    ASSERT_TRUE(file);
    std::string seen;
    const LogSink previous = setLogSink([&](std::string_view line) { seen += line; });
    setLogStream(file);
    logf("save picture use time: %d ms", 12);
    setLogStream(stdout);
    setLogSink(previous);

    std::rewind(file);
    char text[64] = {};
    const size_t read = std::fread(text, 1, sizeof text - 1, file);
    std::fclose(file);
    EXPECT_EQ(std::string(text, read), "save picture use time: 12 ms\n");
    EXPECT_EQ(seen, "save picture use time: 12 ms");
}

}  // namespace
}  // namespace engine

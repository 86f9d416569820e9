/*
 * Checks that whole files can be written and read back byte for byte, and that failures come back
 * with their reason as text. The tests work in a scratch directory and compare contents or the
 * reason. Harder conditions are made on the spot: a FIFO fed by a forked child for input of
 * unknown length, and a file size limit for a write that stops part way.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>

#include "engine/platform/WholeFile.h"
#include "support/FullDisk.h"
#include "support/TestSupport.h"

namespace engine {
namespace {

// The seed fixes the bytes, so a failure repeats. Keeping the low 8 bits of each number brings in
// zeros and line ends, which would expose handling the contents as text.
std::string randomBytes(size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& c : bytes) c = char(random());
    return bytes;
}

TEST(WholeFileTest, ReadsBackWhatWasWrittenAtEverySize) {
    testsupport::ScratchDir dir;
    // Around the 64 KiB read chunk and a size past it, as well as an empty file.
    for (size_t size : {size_t(0), size_t(1), size_t(65535), size_t(65536), size_t(65537),
                        size_t(3 * 1024 * 1024 + 7)}) {
        SCOPED_TRACE("size " + std::to_string(size));
        const std::string bytes = randomBytes(size, unsigned(size));
        std::string why;
        ASSERT_TRUE(writeWholeFile(dir.file("f.bin"), bytes, &why)) << why;
        // The limit equals the file's size, so it is inclusive; with size 0 an empty file must
        // still give a value, an empty string, and not a failure.
        const auto read = readWholeFile(dir.file("f.bin"), size, &why);
        ASSERT_TRUE(read) << why;
        EXPECT_TRUE(*read == bytes);
    }
}

TEST(WholeFileTest, AWriteReplacesALongerFileWhole) {
    testsupport::ScratchDir dir;
    ASSERT_TRUE(writeWholeFile(dir.file("f.txt"), "a much longer first content"));
    ASSERT_TRUE(writeWholeFile(dir.file("f.txt"), "short"));
    // Without truncation the old tail would remain: "shorth longer first content".
    EXPECT_EQ(readWholeFile(dir.file("f.txt")), "short");
}

TEST(WholeFileTest, RefusesWhatItCannotOrMustNotRead) {
    testsupport::ScratchDir dir;
    ASSERT_TRUE(writeWholeFile(dir.file("big.bin"), std::string(1001, 'x')));
    std::filesystem::create_directory(dir.file("folder"));
    struct Case {
        std::string path;
        size_t limit;
        std::string why;
    };
    for (const Case& c : {Case{dir.file("big.bin"), 1000, "is 1001 bytes, larger than 1000"},
                          Case{dir.file("missing.bin"), 1000, "No such file or directory"},
                          Case{dir.file("folder"), 1000, "is a folder"}}) {
        SCOPED_TRACE(c.path);
        std::string why;
        EXPECT_FALSE(readWholeFile(c.path, c.limit, &why));
        EXPECT_EQ(why, c.why);
    }
    EXPECT_EQ(readWholeFile(dir.file("big.bin"), 1001), std::string(1001, 'x'));
}

// Files whose size the system does not tell (a pipe) are read to their end, and held to the
// limit as they come.
TEST(WholeFileTest, ReadsAStreamToItsEndWithinTheLimit) {
    testsupport::ScratchDir dir;
    const std::string fifo = dir.file("stream");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string bytes = randomBytes(200 * 1024, 7);
    for (size_t limit : {bytes.size(), bytes.size() - 1}) {
        SCOPED_TRACE("limit " + std::to_string(limit));
        // A separate process has to write: opening a FIFO for reading waits for a writer, and 200
        // KiB is more than a pipe holds by default.
        const pid_t writer = ::fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            // With the smaller limit the reader may close early; ignoring the signal turns that
            // into a write error, and the child still reaches _exit.
            std::signal(SIGPIPE, SIG_IGN);
            // The temporary stream is flushed and closed at the end of this statement, which gives
            // the reader its end of file; _exit would run no destructor to do it.
            std::ofstream(fifo, std::ios::binary) << bytes;
            ::_exit(0);
        }
        std::string why;
        const auto read = readWholeFile(fifo, limit, &why);
        if (limit == bytes.size()) {
            ASSERT_TRUE(read) << why;
            EXPECT_TRUE(*read == bytes);
        } else {
            EXPECT_FALSE(read);
            EXPECT_EQ(why, "larger than " + std::to_string(limit) + " bytes");
        }
        // Waiting for the child keeps the writer of one pass from feeding the next pass through
        // the same FIFO.
        int status = 0;
        ::waitpid(writer, &status, 0);
    }
}

TEST(WholeFileTest, AWriteThatCannotFinishSaysWhy) {
    testsupport::ScratchDir dir;
    std::string why;
    EXPECT_FALSE(writeWholeFile(dir.file("missing/f.bin"), "x", &why));
    EXPECT_EQ(why, "No such file or directory");
    // Files that may not grow past 4 KiB, as on a full disk.
    const int answer = testsupport::exitStatusWithFileSizeLimit(4096, [&] {
        std::string reason;
        const bool written = writeWholeFile(dir.file("full.bin"), std::string(10000, 'y'), &reason);
        return written ? 1 : reason == "File too large" ? 0 : 2;
    });
    EXPECT_EQ(answer, 0) << "1: reported written, 2: another reason, 3: no limit";
}

}  // namespace
}  // namespace engine

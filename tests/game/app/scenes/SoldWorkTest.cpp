// Start-up's and the canvas's removal of the work files of a painting whose sale reached the
// record just before the process ended; the player's other work stays, however like the sold
// painting it is.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "app/gallery/SoldWork.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using engine::Value;

TEST(SoldWork, OnlyTheWorkOfASaleOnRecordIsRemoved) {
    testsupport::ScratchWritable dir;
    const std::string sold = "1,2,3,4,5\n6,7,8,9,10\n";
    // The entry an earlier version of the game wrote for `sold`: the picture and the digest
    // of the log.
    const Value earlier = {{"runid", 3}, {"pic", "basis_1"}, {"work", "614def94c899e0c3:21"}};
    const Value entry = {{"runid", 3}, {"pic", "basis_1"}};
    enum class LogTime { beforeImage, afterImage };
    struct Case {
        const char* what;
        Value entries;
        const char* marker;  // "<pic>_sold.txt" of basis_1, or null for none
        std::string log;
        LogTime logTime;
        bool removed;
    } cases[] = {
        {"a sale on record, its work still there", Value::array({entry}), "3", sold,
         LogTime::beforeImage, true},
        {"a sale on record, its work gone but for the log", Value::array({entry}), "3", sold,
         LogTime::afterImage, true},
        {"a sale that never reached the record",
         Value::array({Value{{"runid", 2}, {"pic", "basis_1"}}}), "3", sold, LogTime::beforeImage,
         false},
        {"the same taps painted again after the sale", Value::array({entry}), nullptr, sold,
         LogTime::afterImage, false},
        {"a marker naming another picture's sale",
         Value::array({Value{{"runid", 3}, {"pic", "basis_2"}}}), "3", sold, LogTime::beforeImage,
         false},
        {"a marker that names no run id", Value::array({entry}), "three", sold,
         LogTime::beforeImage, false},
        {"an earlier version's sale that ended before its work went", Value::array({earlier}),
         nullptr, sold, LogTime::beforeImage, true},
        {"an earlier version's sale, the same taps painted again since", Value::array({earlier}),
         nullptr, sold, LogTime::afterImage, false},
        {"an earlier version's sale, painted on since", Value::array({earlier}), nullptr,
         sold + "11,12,13,14,15\n", LogTime::beforeImage, false},
        {"an entry removed from the gallery",
         Value::array({Value{{"runid", -1}, {"pic", "basis_1"}}}), "3", sold, LogTime::beforeImage,
         false},
        {"a picture name with folders", Value::array({Value{{"runid", 3}, {"pic", "../basis_1"}}}),
         "3", sold, LogTime::beforeImage, false},
        {"fields of the wrong kind",
         Value::array({Value{{"runid", 3}, {"pic", 1}, {"work", true}}}), "3", sold,
         LogTime::beforeImage, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& file : fs::directory_iterator(dir.path())) fs::remove_all(file);
        const std::string log = dir.file("basis_1_file.txt"), image = dir.file("storage_3.png");
        std::ofstream(log) << c.log;
        std::ofstream(dir.file("basis_1_new.png")) << "png";
        std::ofstream(image) << "png";
        if (c.marker) std::ofstream(dir.file("basis_1_sold.txt")) << c.marker;
        const auto imageTime = fs::last_write_time(image);
        fs::last_write_time(log, c.logTime == LogTime::beforeImage
                                     ? imageTime - std::chrono::seconds(1)
                                     : imageTime + std::chrono::seconds(1));

        EXPECT_EQ(removeSoldWork(c.entries), c.removed ? 1 : 0);
        EXPECT_EQ(fs::exists(log), !c.removed);
        EXPECT_EQ(fs::exists(dir.file("basis_1_new.png")), !c.removed);
        EXPECT_TRUE(fs::exists(image));
        // A marker is done with once looked at: its sale finished, or it never happened.
        const bool markerLooked = c.marker && c.entries[0].value("runid", 0) > 0 &&
                                  c.entries[0].value("pic", Value()) == "basis_1";
        EXPECT_EQ(fs::exists(dir.file("basis_1_sold.txt")), c.marker && !markerLooked);
    }
    EXPECT_EQ(removeSoldWork(Value()), 0);
}

}  // namespace

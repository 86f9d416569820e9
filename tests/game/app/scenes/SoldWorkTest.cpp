// Start-up's removal of the work files of a painting whose sale reached the record just
// before the process ended; the player's other work stays.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/scenes/SoldWork.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using engine::Value;

// Each row gives the picture name, the log on disk, the sale entry and whether the files must go.
// They go only when both the name and the whole log match: one more painted line after the sale is
// enough to keep them.
TEST(SoldWork, OnlyTheWorkThatWasSoldIsRemoved) {
    testsupport::ScratchWritable dir;
    const std::string sold = "1,2,3,4,5\n6,7,8,9,10\n";
    struct Case {
        const char* what;
        std::string pic;
        std::string logOnDisk;
        Value entry;
        bool removed;
    } cases[] = {
        {"the log it sold", "basis_1", sold, soldWorkFields("basis_1", sold), true},
        {"painted again since", "basis_1", sold + "11,12,13,14,15\n",
         soldWorkFields("basis_1", sold), false},
        {"another picture", "basis_2", sold, soldWorkFields("basis_1", sold), false},
        {"an entry without its work", "basis_1", sold, Value{{"runid", 1}}, false},
        {"a name with folders", "../basis_1", sold, soldWorkFields("../basis_1", sold), false},
        {"fields of the wrong kind", "basis_1", sold, Value{{"pic", 1}, {"work", true}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Files kept by the row before would otherwise still be there and blur this row's result.
        for (const auto& entry : fs::directory_iterator(dir.path())) fs::remove_all(entry);
        // For "../basis_1" this gives "basis_1", so real files lie in the scratch directory and
        // must outlive an entry whose name has folders in it.
        const std::string name = fs::path(c.pic).filename().string();
        std::ofstream(dir.file(name + "_file.txt")) << c.logOnDisk;
        std::ofstream(dir.file(name + "_new.png")) << "png";
        Value entry = c.entry;
        entry["runid"] = 1;
        EXPECT_EQ(removeSoldWork(Value::array({entry})), c.removed ? 1 : 0);
        EXPECT_EQ(fs::exists(dir.file(name + "_file.txt")), !c.removed);
        EXPECT_EQ(fs::exists(dir.file(name + "_new.png")), !c.removed);
    }
    // A null value, as from a record without sales, counts as nothing removed.
    EXPECT_EQ(removeSoldWork(Value()), 0);
}

}  // namespace

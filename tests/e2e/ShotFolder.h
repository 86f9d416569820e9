#pragma once
// Where an end-to-end test puts the screenshots and trees kept for looking at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// A folder of the running test's own under the build tree's e2e-shots/<suite>/<test>/, made
// empty first: no other test writes there, and a shot this run failed to take is not found
// left over from an earlier run.
inline std::string shotFolder(const std::string& name) {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    const std::filesystem::path folder =
        std::filesystem::path(TINTMOOR_SHOT_DIR) / test->test_suite_name() / test->name() / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder.string();
}

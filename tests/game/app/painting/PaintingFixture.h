#pragma once
// A painting opened as a canvas opens it, with no director or window: the test art (with its
// shaded edge) saved in a scratch writable directory, decoded and labelled by CanvasPicture,
// its fill log (if any) replayed.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/painting/ArtworkSaves.h"
#include "app/painting/CanvasPicture.h"
#include "app/painting/Painting.h"
#include "app/painting/TestArt.h"
#include "app/scenes/GameData.h"
#include "engine/platform/FileUtils.h"
#include "support/TestSupport.h"

class PaintingTest : public ::testing::Test, protected TestArt {
protected:
    static constexpr engine::Color4B red{239, 49, 37, 255};
    static constexpr engine::Color4B blue{20, 40, 220, 255};
    static constexpr engine::Color4B green{30, 200, 40, 255};
    static constexpr engine::Color4B white{255, 255, 255, 255};

    PaintingTest() {
        engine::FileUtils::instance().setSearchPaths({"res/"});  // the share image's badge
        GameData::initTable();
        EXPECT_TRUE(makeArt(true).savePng(dir.file("basis_1.png")));
    }
    // The scratch folder goes with the test: no write may still be under way in it.
    ~PaintingTest() override { ArtworkSaves::waitAll(); }

    CanvasPicture::Files files() const {
        return {dir.file("basis_1.png"), file("_file.txt"), file("_new.png"), {}};
    }
    // The painting as the canvas takes it: the art labelled and its fill log replayed.
    std::unique_ptr<Painting> open() const {
        const CanvasPicture::Files f = files();
        CanvasPicture picture = CanvasPicture::make(f);
        EXPECT_TRUE(picture.image) << picture.error;
        if (!picture.image) return nullptr;
        return std::make_unique<Painting>(std::move(picture.image),
                                          Painting::Files{f.fillLog, f.artwork});
    }
    std::string file(const std::string& suffix) const { return dir.file("basis_1" + suffix); }
    std::string contents(const std::string& path) const {
        return engine::FileUtils::instance().getContents(path).value_or("<none>");
    }
    static FillImage::Rect tap(Painting& painting, Pixel p, engine::Color4B color) {
        return painting.tap(p.x, p.y, color);
    }
    static engine::Color4B pixel(const Painting& painting, Pixel p) {
        return painting.image().getPixel(p.x, p.y);
    }

    testsupport::ScratchWritable dir;
};

#pragma once
// A running headless scene drawn off-screen by the SDL renderer, with a content root of its own
// for the picture manifest and PNGs written by the test. SDL runs on its dummy drivers, so no
// display or sound device is needed.

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/backend/sdl/sdl_offscreen.h"
#include "engine/content/picture_cache.h"
#include "support/headless_scene.h"
#include "support/temp_content.h"

namespace engine {

inline void PrintTo(const Color4& c, std::ostream* os) {
    *os << "rgba(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}

inline void useDummyDrivers() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// Every channel within `tolerance`; alpha is not compared (frames are opaque).
inline bool near(Color4 a, Color4 b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

constexpr Color4 kBackground{0, 0, 0, 255};

struct PngBlock {
    SDL_Rect rect;
    Color4 color;
};

// A PNG of `width` x `height` pixels, transparent but for the blocks; folders are made.
inline bool writePng(const std::string& file, int width, int height,
                     const std::vector<PngBlock>& blocks) {
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ignored);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 0, 0, 0));
    for (const PngBlock& block : blocks) {
        SDL_FillRect(surface, &block.rect,
                     SDL_MapRGBA(surface->format, block.color.r, block.color.g, block.color.b,
                                 block.color.a));
    }
    bool written = IMG_SavePNG(surface, file.c_str()) == 0;
    SDL_FreeSurface(surface);
    return written;
}

class SdlFrameTest : public testing_support::HeadlessScene {
protected:
    void SetUp() override {
        useDummyDrivers();
        PictureCache::shared().removeAll();
        HeadlessScene::SetUp();
        useFrame(720, 1280);
    }
    void TearDown() override {
        Director::shared().setRenderer(nullptr);
        HeadlessScene::TearDown();
        PictureCache::shared().removeAll();
    }

    // The director's frame and the off-screen surface, both of this many pixels.
    void useFrame(int width, int height) {
        Director::shared().setRenderer(nullptr);
        Director::shared().setFrameSize(Size(float(width), float(height)));
        offscreen = SdlOffscreen::create(width, height);
        ASSERT_NE(offscreen, nullptr);
        Director::shared().setRenderer(&offscreen->renderer());
    }

    void writeManifest(const std::string& json) { content.write("pictures.json", json); }
    std::string contentFile(const std::string& relative) const {
        return content.path() + "/" + relative;
    }

    // The pixel under a design point (y up), after the last frame.
    Color4 at(Vec2 point) {
        float s = Director::shared().contentScale();
        return offscreen->renderer().pixelAt(
            int(point.x * s), int(Director::shared().frameSize().height - point.y * s));
    }

    testing_support::TempContent content;
    std::unique_ptr<SdlOffscreen> offscreen;
};

}  // namespace engine

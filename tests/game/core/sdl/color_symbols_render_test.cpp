// Can every bubble be told from every other by a player who does not see all colours? One bubble
// of each kind and colour is drawn from the shipped content by the SDL renderer at its size in
// the field (a gem is three bubbles across), its pixels are passed through the published
// simulations of protanopia, deuteranopia and tritanopia (Machado, Oliveira and Fernandes 2009,
// severity 1, in linear RGB), and each pair of looks is compared in CIELAB over the square that
// holds the larger of the two: two looks whose pixels differ by less than kSameLook on average
// (CIE76 delta E) are taken for one. With the colour-blind mode on, no pair may be; with it off,
// the pairs that are go to the test's output (and red and green must be among them under
// deuteranopia, or the simulation would be seeing nothing).

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/armature/armature.h"
#include "engine/backend/sdl/sdl_offscreen.h"
#include "engine/director/director.h"
#include "engine/scene/scene.h"
#include "game/app/app_entry.h"
#include "game/core/color_symbols.h"
#include "game/core/grid.h"
#include "game/data/bubble_data.h"
#include "support/shipped_screen_render.h"

namespace game {
namespace {

constexpr double kSameLook = 10;  // mean delta E below which two looks read as one
constexpr int kTile = 200;        // pixels kept around a look's centre: a gem's whole width
constexpr int kMargin = 4;        // pixels of the ground around a look in the square compared

using Matrix = std::array<std::array<double, 3>, 3>;

struct Vision {
    const char* name;
    Matrix toSeen;
};

const Vision kVisions[] = {
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868},
       {0.114503, 0.786281, 0.099216},
       {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968},
       {0.280085, 0.672501, 0.047413},
       {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779},
       {-0.078411, 0.930809, 0.147602},
       {0.004733, 0.691367, 0.303900}}}},
};

struct Lab {
    double l, a, b;
};

double toLinear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double labCurve(double t) {
    return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116;
}

// A pixel as the vision sees it, in CIELAB (D65).
Lab seenAs(const engine::Color4& pixel, const Matrix& vision) {
    const double rgb[3] = {toLinear(pixel.r), toLinear(pixel.g), toLinear(pixel.b)};
    double seen[3];
    for (int i = 0; i < 3; ++i) {
        seen[i] = std::clamp(vision[i][0] * rgb[0] + vision[i][1] * rgb[1] + vision[i][2] * rgb[2],
                             0.0, 1.0);
    }
    const double x = (0.4124 * seen[0] + 0.3576 * seen[1] + 0.1805 * seen[2]) / 0.95047;
    const double y = 0.2126 * seen[0] + 0.7152 * seen[1] + 0.0722 * seen[2];
    const double z = (0.0193 * seen[0] + 0.1192 * seen[1] + 0.9505 * seen[2]) / 1.08883;
    const double fx = labCurve(x), fy = labCurve(y), fz = labCurve(z);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

struct Look {
    std::string name;
    int side = 0;                        // of the square that holds it, in pixels
    std::vector<engine::Color4> pixels;  // kTile x kTile around the centre, by rows
};

double meanDifference(const Look& one, const Look& other, const Matrix& vision) {
    const int side = std::min(kTile, std::max(one.side, other.side));
    const int from = (kTile - side) / 2;
    double sum = 0;
    for (int y = from; y < from + side; ++y) {
        for (int x = from; x < from + side; ++x) {
            const std::size_t i = std::size_t(y) * kTile + std::size_t(x);
            const Lab p = seenAs(one.pixels[i], vision), q = seenAs(other.pixels[i], vision);
            sum += std::sqrt((p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) +
                             (p.b - q.b) * (p.b - q.b));
        }
    }
    return sum / double(side * side);
}

// Every kind of the catalogue with its own armature, a gem of each colour among them.
std::vector<BUBBLE_DATA> everyKind() {
    std::vector<BUBBLE_DATA> kinds;
    for (BUBBLE_DATA row : BubbleData::SharedBubbleDate()->GetBubbleDate()) {
        if (row.bodyMode == "1") {
            for (int color = 0; color < kBubbleColorCount; ++color) {
                row.colorIndex = color;
                kinds.push_back(row);
            }
        } else {
            kinds.push_back(row);
        }
    }
    return kinds;
}

class ColorSymbolsRender : public testing_support::ShippedScreenRender {
protected:
    // Each kind alone in the middle of the frame, marks shown or not.
    std::vector<Look> drawEveryKind(bool symbols) {
        const engine::Size frame{720, 1280};
        testing_support::StartedApp started(frame);
        RegisterAnimations();
        std::vector<Look> looks;
        for (const BUBBLE_DATA& kind : everyKind()) {
            const std::string name = BubbleArmatureName(kind);
            engine::Scene* scene = engine::Scene::create();
            engine::Director::shared().runScene(scene);
            engine::Armature* armature = engine::Armature::create(name);
            if (!armature) {
                ADD_FAILURE() << "no armature " << name;
                continue;
            }
            armature->play(name + "_Static");
            ShowColorSymbol(armature, symbols);
            armature->setPosition(frame.width / 2, frame.height / 2);
            scene->addChild(armature);
            started.runner.runFrames(1);

            const std::string shot = (symbols ? "symbols_" : "plain_") + name;
            std::unique_ptr<engine::SdlOffscreen> offscreen = drawRunningScene(frame, shot);
            if (!offscreen) {
                ADD_FAILURE() << "no off-screen renderer";
                return looks;
            }
            Look look{kind.key + (kind.bodyMode == "1" ? std::to_string(kind.colorIndex) : ""),
                      int(std::ceil(armature->contentSize().width)) + 2 * kMargin,
                      {}};
            for (int y = 0; y < kTile; ++y) {
                for (int x = 0; x < kTile; ++x) {
                    look.pixels.push_back(
                        offscreen->renderer().pixelAt(int(frame.width) / 2 - kTile / 2 + x,
                                                      int(frame.height) / 2 - kTile / 2 + y));
                }
            }
            looks.push_back(std::move(look));
        }
        return looks;
    }

    // "vision: a ~ b (delta E)" for every pair that reads as one look.
    static std::vector<std::string> confusedPairs(const std::vector<Look>& looks) {
        std::vector<std::string> pairs;
        for (const Vision& vision : kVisions) {
            for (std::size_t i = 0; i < looks.size(); ++i) {
                for (std::size_t j = i + 1; j < looks.size(); ++j) {
                    const double difference = meanDifference(looks[i], looks[j], vision.toSeen);
                    if (difference < kSameLook) {
                        pairs.push_back(
                            std::string(vision.name) + ": " + looks[i].name + " ~ " +
                            looks[j].name + " (" +
                            std::to_string(int(std::lround(difference * 10)) / 10.0).substr(0, 4) +
                            ")");
                    }
                }
            }
        }
        return pairs;
    }
};

TEST_F(ColorSymbolsRender, WithTheModeOnEveryKindReadsApartInEveryVision) {
    const std::vector<Look> looks = drawEveryKind(true);
    ASSERT_GE(looks.size(), std::size_t(kBubbleColorCount));
    for (const std::string& pair : confusedPairs(looks)) ADD_FAILURE() << pair;
}

TEST_F(ColorSymbolsRender, WithTheModeOffThePairsThatReadAsOneAreListed) {
    const std::vector<std::string> pairs = confusedPairs(drawEveryKind(false));
    for (const std::string& pair : pairs) std::cout << "reads as one: " << pair << "\n";
    EXPECT_NE(std::find_if(pairs.begin(), pairs.end(),
                           [](const std::string& pair) {
                               return pair.rfind("deuteranopia: red ~ green", 0) == 0;
                           }),
              pairs.end());
}

}  // namespace
}  // namespace game

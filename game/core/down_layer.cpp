/*
 * Builds the five jars at the bottom of the field and keeps the furballs in their slots. Init
 * works out the base line, then creates the inner sensors with their tubes, then the rims, all
 * from the one table kJars, whose index also serves the stored positions and tubes. During play a
 * jar's tag leads back to its table row, which gives the tube to play and the points to add.
 * Furballs are added, grown or removed by random choice among those of a suitable level, and a
 * null entry in the slot array marks a free slot.
 */
#include "game/core/down_layer.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/random.h"
#include "engine/content/picture_cache.h"
#include "engine/scene/labels.h"
#include "engine/scene/picture_node.h"
#include "game/core/contact_listener.h"
#include "game/core/game_hud.h"
#include "game/core/map_layer.h"
#include "game/core/physics_world.h"
#include "game/core/play_field.h"
#include "game/core/shot_points.h"
#include "game/data/gb2_shape_cache.h"

namespace game {

namespace {

enum class Colour { Gold, Purple, Green };

// One row describes a jar's inner piece, rim and tube together. `side` multiplies the horizontal
// offset, so the gold jar's 0 keeps it in the centre.
struct Jar {
    Colour colour;
    int side;  // -1 left of the centre, 1 right of it
    int tag;
    int rimTag;
    int zOrder;      // of the inner picture
    int tubeZOrder;  // of the tube, on the map layer
    float dropY;     // below the bottom line
    int points;      // what a bubble dropping in scores, and the number written on the jar
    // The purple jars stand over the edges of the gold one, whose number would hide under them:
    // it is written on its rim instead, drawn above every jar.
    bool pointsOnRim;
};

// The order here fixes the index used by jarPositions_ and tubes_. Tags do not follow it (50003
// stands before 50002), so a jar is found by comparing tags, not by arithmetic.
constexpr Jar kJars[DownLayer::kJarCount] = {
    {Colour::Gold, 0, 50001, 50013, 0, 2, 20, points::kGoldJar, true},
    {Colour::Purple, -1, 50003, 50012, 3, 3, 10, points::kPurpleJar, false},
    {Colour::Green, -1, 50002, 50011, 0, 2, 20, points::kGreenJar, false},
    {Colour::Purple, 1, 50004, 50014, 3, 3, 10, points::kPurpleJar, false},
    {Colour::Green, 1, 50005, 50015, 0, 2, 20, points::kGreenJar, false},
};

// The number on a jar: as large as 0.4 of its height allows and at most 0.9 of its width, dark on
// the gold jar, white on the others, in the middle of the piece.
constexpr engine::Color3 kDarkInk{30, 30, 30};
constexpr float kPointsHeightShare = 0.4f;
constexpr float kPointsWidthShare = 0.9f;

void writePoints(engine::Node* piece, const Jar& jar) {
    const std::string text = std::to_string(jar.points);
    const engine::Size size = piece->contentSize();
    // Dividing by the width estimated at size 1 gives the largest size that fits across, taking
    // width to grow in step with size. For a piece 100 by 50 and a unit width of 3, height allows
    // 20 and width 30, so 20 is used.
    const float fontSize =
        std::min(kPointsHeightShare * size.height,
                 kPointsWidthShare * size.width / engine::TextLabel::estimatedWidth(text, 1));
    engine::TextLabel* label = engine::TextLabel::create(text, "", fontSize);
    if (jar.colour == Colour::Gold) label->setColor(kDarkInk);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition({size.width / 2, size.height / 2});
    piece->addChild(label);
}

// Far above the inner pieces (0 and 3) and the tubes (2 and 3), so a falling bubble's jar has its
// rim in front of them.
constexpr int kRimZOrder = 5001;
constexpr float kBaseLineAboveHalfGreen = 120;
constexpr float kPacking = 0.8f;    // neighbouring jars overlap by a fifth
constexpr int kRedPercentage = 10;  // a draw of 0 to 10 out of 100
constexpr const char* kTube = "tube";
constexpr const char* kTubeMovement = "tube_emit";

std::string colourName(Colour colour) {
    switch (colour) {
        case Colour::Gold:
            return "gold";
        case Colour::Purple:
            return "purple";
        case Colour::Green:
            break;
    }
    return "green";
}

std::string innerName(Colour colour) {
    return "jar_" + colourName(colour);
}

std::string rimName(Colour colour) {
    return innerName(colour) + "_collide";
}

std::string pictureOf(const std::string& shape) {
    return "box2d/" + shape + ".png";
}

// A missing picture counts as 0 by 0 (the picture cache logs it).
engine::Size pictureSize(const std::string& path) {
    const auto info = engine::PictureCache::shared().find(path);
    return info ? info->size : engine::Size();
}

// A random index below `count`, which must not be 0; the callers test for an empty list first.
// With 5 entries a draw of 0.5 gives 2, and a draw of exactly 1 would give 5, so it wraps to 0.
std::size_t pickIndex(std::size_t count) {
    const double r = engine::Random::shared().nextUnit();
    const std::size_t index = static_cast<std::size_t>(r * count);
    return index == count ? 0 : index;
}

// The fraction is cut off, so a draw of 0.109 gives 10 and still passes `<= kRedPercentage`, while
// 0.115 gives 11 and does not. Eleven of the hundred whole values pass.
int percentage() {
    return static_cast<int>(engine::Random::shared().nextUnit() * 100);
}

}  // namespace

// The sizes are thrown away; the calls are made only so that the picture cache has looked up all
// six jar pictures beforehand.
void DownLayer::readAhead() {
    for (Colour colour : {Colour::Gold, Colour::Purple, Colour::Green}) {
        pictureSize(pictureOf(innerName(colour)));
        pictureSize(pictureOf(rimName(colour)));
    }
}

DownLayer* DownLayer::create(MapLayer* map) {
    DownLayer* layer = engine::make<DownLayer>();
    return layer->Init(map) ? layer : nullptr;
}

bool DownLayer::Init(MapLayer* map) {
    if (!map) return false;
    map_ = map;
    world_ = map->world();
    // Has to be set before the two init calls, as jarPositions reads it. A green picture 200 high
    // puts the base line at 220.
    baseY_ = pictureSize(pictureOf(innerName(Colour::Green))).height / 2 + kBaseLineAboveHalfGreen;
    initGatherBody();
    initCollideBody();
    maoQius_.fill(nullptr);
    return true;
}

// Called with the inner pictures' widths and again with the rims', so each set is spaced by its
// own size. With widths of 200 gold, 100 purple and 150 green, the purple centres lie 80 + 40 - 10
// = 110 from the middle and the green ones 80 + 80 + 60 = 220. `dropY` then lowers each jar below
// the base line.
std::array<engine::Vec2, DownLayer::kJarCount> DownLayer::jarPositions(float goldWidth,
                                                                       float purpleWidth,
                                                                       float greenWidth) const {
    const float centreX = kPlayFieldWidth / 2;
    const float half = kPacking / 2;
    std::array<engine::Vec2, kJarCount> positions;
    for (int i = 0; i < kJarCount; ++i) {
        const Jar& jar = kJars[i];
        float offset = 0;
        if (jar.colour == Colour::Purple) {
            offset = half * goldWidth + half * purpleWidth - 10;
        } else if (jar.colour == Colour::Green) {
            offset = half * goldWidth + kPacking * purpleWidth + half * greenWidth;
        }
        positions[i] = {centreX + jar.side * offset, baseY_ - jar.dropY};
    }
    return positions;
}

// Creates a picture and a static body at the same point. The body's user data leads to the node,
// which is how the contact passes read a jar's tag from a fixture.
engine::Node* DownLayer::addJarPiece(const char* picture, int tag, int zOrder, const char* shape,
                                     engine::Vec2 position) {
    engine::PictureNode* node = engine::PictureNode::create(picture);
    node->setTag(tag);
    map_->addChild(node, zOrder);
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = toMetres(position);
    def.userData.pointer = userDataOf(node);
    b2Body* body = world_->CreateBody(&def);
    GB2ShapeCache* shapes = GB2ShapeCache::sharedGB2ShapeCache();
    shapes->addFixturesToBody(body, shape);
    // The anchor comes from the shape data, so the picture lines up with the fixtures around the
    // body's origin.
    node->setAnchorPoint(shapes->anchorPointForShape(shape));
    node->setPosition(position);
    return node;
}

void DownLayer::initGatherBody() {
    // Kept in a member because playTubeBall shows the points at these positions later.
    jarPositions_ = jarPositions(pictureSize(pictureOf(innerName(Colour::Gold))).width,
                                 pictureSize(pictureOf(innerName(Colour::Purple))).width,
                                 pictureSize(pictureOf(innerName(Colour::Green))).width);
    for (int i = 0; i < kJarCount; ++i) {
        const Jar& jar = kJars[i];
        const std::string shape = innerName(jar.colour);
        engine::Node* inner = addJarPiece(pictureOf(shape).c_str(), jar.tag, jar.zOrder,
                                          shape.c_str(), jarPositions_[i]);
        if (!jar.pointsOnRim) writePoints(inner, jar);
        tubes_[i] = engine::Armature::create(kTube);
        // A tube that cannot be created leaves a null entry; the jar still catches and scores, as
        // playTubeBall checks before playing.
        if (!tubes_[i]) continue;
        tubes_[i]->setPosition(jarPositions_[i]);
        map_->addChild(tubes_[i], jar.tubeZOrder);
    }
}

void DownLayer::initCollideBody() {
    const auto positions = jarPositions(pictureSize(pictureOf(rimName(Colour::Gold))).width,
                                        pictureSize(pictureOf(rimName(Colour::Purple))).width,
                                        pictureSize(pictureOf(rimName(Colour::Green))).width);
    for (int i = 0; i < kJarCount; ++i) {
        const std::string shape = rimName(kJars[i].colour);
        engine::Node* rim = addJarPiece(pictureOf(shape).c_str(), kJars[i].rimTag, kRimZOrder,
                                        shape.c_str(), positions[i]);
        if (kJars[i].pointsOnRim) writePoints(rim, kJars[i]);
    }
}

// Answers to the inner pieces' tags only; a rim's tag gives null.
engine::Armature* DownLayer::tubeOf(int tag) const {
    for (int i = 0; i < kJarCount; ++i) {
        if (kJars[i].tag == tag) return tubes_[i];
    }
    return nullptr;
}

// Furballs come in slot order, free slots skipped, so the result may be empty.
std::vector<MaoQiu*> DownLayer::maoQiusAtLevel(int level) const {
    std::vector<MaoQiu*> found;
    for (MaoQiu* furball : maoQius_) {
        if (furball && furball->getlevel() == level) found.push_back(furball);
    }
    return found;
}

MaoQiu* DownLayer::maoQiuAt(int slot) const {
    return slot >= 0 && slot < MaoQiu::kSlotCount ? maoQius_[slot] : nullptr;
}

void DownLayer::playTubeBall(int tag) {
    GameHud* hud = map_->hud();
    if (hud) hud->musicBubbleDownToBucket();
    for (int i = 0; i < kJarCount; ++i) {
        if (kJars[i].tag != tag) continue;
        // A tube still playing for the bubble before is not started over.
        if (tubes_[i] && !tubes_[i]->isPlaying()) tubes_[i]->play(kTubeMovement);
        // Outside the tube's test, so a bubble that drops in while the tube is still playing
        // scores all the same.
        if (hud) hud->addBigScore(kJars[i].points, jarPositions_[i]);
        return;
    }
}

// Fills a random free slot while there is one. With all slots taken it changes a level 1 furball,
// and only when none is left does it turn to level 2; when all are at level 3 nothing happens.
void DownLayer::addMaoQiu() {
    std::vector<int> freeSlots;
    for (int slot = 0; slot < MaoQiu::kSlotCount; ++slot) {
        if (!maoQius_[slot]) freeSlots.push_back(slot);
    }
    if (!freeSlots.empty()) {
        const int slot = freeSlots[pickIndex(freeSlots.size())];
        MaoQiu* furball = MaoQiu::create(slot, map_);
        // The slot is written only after a successful creation, so a failure leaves it free for
        // the next call.
        if (!furball) return;
        addChild(furball);
        maoQius_[slot] = furball;
        return;
    }
    const std::vector<MaoQiu*> blue = maoQiusAtLevel(1);
    if (!blue.empty()) {
        MaoQiu* furball = blue[pickIndex(blue.size())];
        // About one time in nine changeToHong is called; otherwise the furball goes up by
        // addLevel.
        if (percentage() <= kRedPercentage) {
            furball->changeToHong();
        } else {
            furball->addLevel();
        }
        return;
    }
    const std::vector<MaoQiu*> yellow = maoQiusAtLevel(2);
    if (!yellow.empty()) {
        MaoQiu* furball = yellow[pickIndex(yellow.size())];
        // A level 2 furball grows on the same small draw only, so most calls at this stage change
        // nothing.
        if (percentage() <= kRedPercentage) furball->addLevel();
    }
}

void DownLayer::deleteMaoQiu() {
    std::vector<MaoQiu*> candidates;
    // Stops at the highest level that has a furball, so all candidates share one level and testing
    // the first is enough for the sound.
    for (int level = 3; level >= 1 && candidates.empty(); --level) {
        candidates = maoQiusAtLevel(level);
    }
    if (candidates.empty()) return;
    GameHud* hud = map_->hud();
    if (hud && candidates.front()->getlevel() == 3) hud->musicMaoRemove();
    MaoQiu* furball = candidates[pickIndex(candidates.size())];
    // The check reads fixtures of recorded contacts, so it runs before the furball goes. The slot
    // is also cleared first, while slot() can still be read from the furball.
    removeMaoQiuCheck(furball);
    maoQius_[furball->slot()] = nullptr;
    furball->removeMaoQiu();
}

// The furball pass looks only at the first contact, so when that one joins a bubble and a furball
// the whole list is emptied, and a later disposeMaoQiuBall finds nothing to score.
void DownLayer::removeMaoQiuCheck(MaoQiu*) {
    ContactListener* listener = map_->contactListener();
    if (!listener || listener->furballList.empty()) return;
    const Contact& first = listener->furballList.front();
    const engine::Node* a = nodeOf(first.fixtureA->GetBody());
    const engine::Node* b = nodeOf(first.fixtureB->GetBody());
    auto tagged = [](const engine::Node* node, int tag) { return node && node->tag() == tag; };
    if ((tagged(a, kTagBubbleArmature) && tagged(b, kTagFurball)) ||
        (tagged(a, kTagFurball) && tagged(b, kTagBubbleArmature))) {
        listener->furballList.clear();
    }
}

}  // namespace game

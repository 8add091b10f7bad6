/*
 * Shows the aim guide as a fixed number of dot pictures. The launcher stores a cue point and
 * switches drawing on or off; upLine, called per frame, then traces the path and places the dots.
 * A change of look rebuilds the dots from the stored name and symbol setting.
 */
#include "game/core/line_container.h"

#include "engine/base/log.h"
#include "game/core/aim_guide.h"
#include "game/core/map_grid.h"
#include "game/state/user_data.h"

namespace game {

// Old dots go before the host changes. The new ones get the default picture, not the stored look,
// so changeColor has to follow to show a bubble's colour.
void LineContainer::SetMapLayer(AimGuideHost* host) {
    removeDots();
    host_ = host;
    if (!host_) {
        engine::Log::write("aim guide: no map layer given");
        return;
    }
    createDots(kDefaultDot);
}

// Also switches the guide off, so it stays hidden until the next aim. An empty name selects the
// default dot.
void LineContainer::changeColor(const std::string& armName, bool skillShot) {
    drawing_ = false;
    armName_ = skillShot ? "" : armName;
    symbols_ = UserData::sharedUserData()->GetIsColorBlindOn();
    showLook();
}

void LineContainer::showSymbols(bool shown) {
    if (shown == symbols_) return;
    symbols_ = shown;
    // The new dots stand where the old ones stood until the next frame places them.
    std::vector<std::pair<engine::Vec2, bool>> placed;
    for (const auto& dot : dots_) placed.emplace_back(dot->position(), dot->isVisible());
    showLook();
    // Both bounds are needed: without a host showLook creates no dots at all.
    for (std::size_t i = 0; i < placed.size() && i < dots_.size(); ++i) {
        dots_[i]->setPosition(placed[i].first);
        dots_[i]->setVisible(placed[i].second);
    }
}

// A name of "abc" with symbols on gives "Dots/abc_symbol.png".
void LineContainer::showLook() {
    removeDots();
    if (!host_) return;
    // Built by joining, never by formatting: the name comes from the catalogue.
    createDots(armName_.empty() ? kDefaultDot
                                : "Dots/" + armName_ + (symbols_ ? "_symbol" : "") + ".png");
}

void LineContainer::createDots(const std::string& picture) {
    engine::Node* parent = host_->guideDotParent();
    for (int i = 0; i < kGuideDotCount; ++i) {
        engine::PictureNode* dot = engine::PictureNode::create(picture);
        // Hidden until a frame of the guide places it, rather than flashing at the origin.
        dot->setVisible(false);
        if (parent) parent->addChild(dot, 0);
        dots_.emplace_back(dot);
    }
}

void LineContainer::removeDots() {
    for (auto& dot : dots_) dot->removeFromParent();
    dots_.clear();
}

engine::Vec2 LineContainer::getLinePos(int i) const {
    return guideDotPosition(ballPoint_, cuePoint_, phase_, i);
}

void LineContainer::upLine() {
    // The phase stands still while hidden and resumes from there.
    if (!drawing_) {
        for (auto& dot : dots_) {
            dot->stopAllActions();
            dot->setVisible(false);
        }
        return;
    }
    // The loop below indexes dots_ up to kGuideDotCount, so a missing or partial set must stop
    // here.
    if (!host_ || dots_.size() != kGuideDotCount) return;
    ballPoint_ = host_->getReadyPos(ReadySlot::Firing);
    phase_ = nextGuidePhase(phase_);

    GuideAim aim;
    aim.ballPoint = ballPoint_;
    aim.cuePoint = cuePoint_;
    aim.phase = phase_;
    aim.topLimit = host_->guideTopLimit();
    aim.fireball = host_->isFireballReady();
    // The band is worked out from the finished aim and limits which cells are gathered, so the
    // fields above must be set first.
    const HeightBand band = guideTestBand(aim);
    freePoints_.gather(host_->mapGrid(), *host_, MapGrid::fieldHeight(), band.low, band.high);
    const GuideDots path = traceGuide(aim, freePoints_);
    for (int i = 0; i < kGuideDotCount; ++i) {
        // A dot the trace did not place keeps its old position, but its visibility is still
        // updated.
        if (path[i].placed) dots_[i]->setPosition(path[i].position);
        dots_[i]->setVisible(path[i].visible);
    }
}

}  // namespace game

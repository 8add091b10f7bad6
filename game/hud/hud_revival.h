#pragma once
// The revivals after a loss: shots added, the launcher refilled and the end of the level judged
// anew. By coins from the extra-bubbles offer, after a rating, or a second after the host's
// video reward; the open offer shows the coins as they change.
// The game's own and misspelt names: docs/GLOSSARY.md.

namespace game {

class GameshooterLayer;
class HudLevelEnd;
class HudShots;

class HudRevival {
public:
    void attach(GameshooterLayer* hud, HudShots* shots, HudLevelEnd* levelEnd);

    // From the extra-bubbles offer: `add3bubblenum` shots, for 10 coins unless `free`.
    void add3Bubble(bool free);
    // From the rating prompt or a video reward: the offer or prompt goes, three shots come.
    void GameResurrection();
    void add3Bubble1();
    // The host's video reward while a revival was asked for: the revival a second later.
    void lateGameResurrection();
    void lateGameResurrection1();
    // The coins have changed: an open extra-bubbles offer shows them.
    void refreshGold();

private:
    // `n` more shots and the launcher loaded again; the next end of the level is judged anew.
    void addShots(int n);

    GameshooterLayer* hud_ = nullptr;
    HudShots* shots_ = nullptr;
    HudLevelEnd* levelEnd_ = nullptr;
};

}  // namespace game

#pragma once
// A level as it stands at load, drawn whole for its designer: every row down to its last
// bubble, each bubble a disc of its colour (specials in their own colours), clouds as a white
// rim, the objects under cells as a small mark at the cell's foot, row numbers every ten rows in
// the left margin, and each finding circled on its cell (red for an error, orange for a
// warning). The header at the top names the level, its rows and its findings; its goal, shots
// and star thresholds; its pool as swatches; the special kinds it holds as swatches with their
// names; and what the marks mean. Each special kind carries its letter on its disc (C cat,
// A air, L lightning, R rock, H black hole, X crate), air is drawn hollow and a crate square, so
// that none reads as a coloured bubble. With `colorBlind` each coloured bubble and gem also wears
// its colour's mark, as the game draws it in its colour-blind mode (the picture manifest's
// "Bubble/symbols" looks).

#include <vector>

#include "game/data/level_data.h"
#include "tools/bubblesim/canvas.h"
#include "tools/bubblesim/level_lint.h"

namespace bubblesim {

constexpr int kPreviewHeaderLines = 5;

struct PreviewLayout {
    double scale = 1;         // pixels per point of the 720-point field
    bool colorBlind = false;  // the colours' marks drawn on the bubbles

    int marginWidth() const;  // the row numbers' column, left of the field
    int lineHeight() const;   // a line of the header
    int bandHeight() const;   // the header at the top
    // The centre of a cell in the picture.
    double cellX(int row, int col) const;
    double cellY(int row) const;
    double radius() const;
};

// The colour a bubble of the level is drawn in.
Rgb PreviewColour(const LintContent& content, const game::LEVELDATA& bubble);

Canvas DrawLevelPreview(int level, const game::LevelData& data, const LintContent& content,
                        const std::vector<LintFinding>& findings, const PreviewLayout& layout);

}  // namespace bubblesim

/*
 * Draws a loaded level and its lint findings into one picture. PreviewLayout turns cells into
 * pixels and PreviewColour picks the colour of a bubble; DrawLevelPreview sizes the canvas from
 * both the level and the band's text, then paints from back to front. The order matters, since
 * later shapes cover earlier ones: row lines, bubbles with their rims, object marks, and the
 * findings' rings on top.
 */
#include "tools/bubblesim/level_preview.h"

#include <algorithm>
#include <cmath>

namespace bubblesim {

namespace {

// In points of the field, so it is multiplied by the scale before use as pixels.
constexpr double kFieldWidth = 720;
// The bubble colours by colour index, as the drawn bubble pictures show them.
constexpr Rgb kColours[game::kBubbleColorCount] = {
    {0xe5, 0x39, 0x35}, {0xfb, 0x8c, 0x00}, {0xfd, 0xd8, 0x35}, {0x43, 0xa0, 0x47},
    {0x00, 0xac, 0xc1}, {0x1e, 0x88, 0xe5}, {0x8e, 0x24, 0xaa}, {0xf0, 0x62, 0x92}};
constexpr Rgb kBackground{0x1b, 0x1f, 0x2a};
constexpr Rgb kMargin{0x12, 0x15, 0x1c};
constexpr Rgb kFaint{0x2c, 0x32, 0x40};
constexpr Rgb kLabel{0xc8, 0xcc, 0xd4};
constexpr Rgb kErrorMark{0xff, 0x17, 0x44};
constexpr Rgb kWarningMark{0xff, 0x9e, 0x00};
constexpr Rgb kCloud{0xf5, 0xf5, 0xf5};
constexpr Rgb kGemFacet{0xff, 0xff, 0xff};
constexpr Rgb kStarMark{0xff, 0xea, 0x00};
constexpr Rgb kDiamondMark{0x84, 0xff, 0xff};

Rgb kindColour(game::BubbleKind kind) {
    switch (kind) {
        case game::BubbleKind::Air:
            return {0xb3, 0xe5, 0xfc};
        case game::BubbleKind::Lightning:
            return {0xff, 0xff, 0x8d};
        case game::BubbleKind::Rock:
            return {0x75, 0x75, 0x75};
        case game::BubbleKind::BlackHole:
            return {0x05, 0x05, 0x08};
        case game::BubbleKind::WoodenBox:
            return {0x8d, 0x6e, 0x63};
        default:
            return {0xee, 0xee, 0xee};  // cats and kinds without a colour of their own
    }
}

// The last row holding a bubble or an object, and at least row 0.
int lastRow(const game::LevelData& data) {
    int last = 0;
    for (const game::LEVELDATA& bubble : data.bubbles) {
        // Bubbles outside the grid are left out, so a stray row number in the file cannot stretch
        // the picture.
        if (game::IsValidPos(bubble.x, bubble.y)) last = std::max(last, bubble.x);
    }
    for (const game::DOWNDATA& tile : data.tiles) {
        if (game::IsValidPos(tile.x, tile.y)) last = std::max(last, tile.x);
    }
    return last;
}

int fontSize(const PreviewLayout& layout) {
    // Size 2 at scale 1. At scale 0.1 the product rounds to 0, and the lower limit keeps the text
    // at size 1. The layout takes 7 times this size as the height of a line.
    return std::max(1, static_cast<int>(std::lround(2 * layout.scale)));
}

// Gems are drawn in their colour with a white facet, to tell them from the bubbles around.
bool isGem(const LintContent& content, const game::LEVELDATA& bubble) {
    const auto found = content.bubbles.find(bubble.key);
    return found != content.bubbles.end() && found->second.kind == game::BubbleKind::Gem;
}

}  // namespace

// At small scales the margin and the band keep room for their text.
int PreviewLayout::marginWidth() const {
    const int size = fontSize(*this);
    // The text needs its own width and two sizes of space on either side, since the row numbers
    // end two sizes short of the field.
    return std::max(static_cast<int>(std::ceil(48 * scale)),
                    Canvas::textWidth("200", size) + 4 * size);
}

int PreviewLayout::bandHeight() const {
    // At scale 1 the 28 points win over the text's 7 * 2 + 6 = 20 pixels; at scale 0.25 they
    // shrink to 7 and the text's 13 is used.
    return std::max(static_cast<int>(std::ceil(28 * scale)), 7 * fontSize(*this) + 6);
}

double PreviewLayout::cellX(int row, int col) const {
    // Odd rows are shifted sideways, which makes the rows interlock.
    const double x = game::kLeftMargin + game::kBubbleRadius + col * game::kBubbleDiameter +
                     (row & 1 ? game::kOddRowShift : 0);
    return marginWidth() + x * scale;
}

double PreviewLayout::cellY(int row) const {
    // Half a bubble below the band for row 0, so the top row touches the band without running into
    // it.
    return bandHeight() + (game::kBubbleRadius + row * game::kRowPitch) * scale;
}

double PreviewLayout::radius() const {
    return game::kBubbleRadius * scale;
}

Rgb PreviewColour(const LintContent& content, const game::LEVELDATA& bubble) {
    const auto found = content.bubbles.find(bubble.key);
    // The red of an error, matching the unknown-key finding that cells raises for such a bubble.
    if (found == content.bubbles.end()) return kErrorMark;
    const game::BUBBLE_DATA& kind = found->second;
    if (kind.kind == game::BubbleKind::Gem) {
        // A gem takes its colour from the level's own entry, other bubbles from the catalogue.
        // Clamping keeps a bad index inside the table: -1 is drawn as colour 0.
        return kColours[std::clamp(bubble.C, 0, game::kBubbleColorCount - 1)];
    }
    // The cat is picked out by its key, so it gets the neutral colour even if the catalogue calls
    // it ordinary.
    if (kind.kind != game::BubbleKind::Ordinary || kind.key == "cat") return kindColour(kind.kind);
    // Text that does not begin with a number gives index 0, the first colour.
    const int index = std::atoi(kind.colorText.c_str());
    return kColours[std::clamp(index, 0, game::kBubbleColorCount - 1)];
}

Canvas DrawLevelPreview(int level, const game::LevelData& data, const LintContent& content,
                        const std::vector<LintFinding>& findings, const PreviewLayout& layout) {
    // At least 1, so a level without bubbles still gives a picture with one empty row.
    const int rows = lastRow(data) + 1;
    const int size = fontSize(layout);
    int errors = 0, warnings = 0;
    for (const LintFinding& finding : findings) (finding.error ? errors : warnings) += 1;
    const std::string band = "LEVEL " + std::to_string(level) + "  " + std::to_string(rows) +
                             " ROWS  " + std::to_string(errors) + " ERRORS  " +
                             std::to_string(warnings) + " WARNINGS";
    // A narrow picture widens to show the whole band.
    const int width =
        layout.marginWidth() + std::max(static_cast<int>(std::ceil(kFieldWidth * layout.scale)),
                                        Canvas::textWidth(band, size) + 2 * size);
    const int height =
        static_cast<int>(std::ceil(layout.cellY(rows - 1) + layout.radius() + 8 * layout.scale));
    Canvas canvas(width, height, kBackground);
    canvas.fillRect(0, 0, layout.marginWidth(), height, kMargin);
    canvas.fillRect(0, 0, width, layout.bandHeight(), kMargin);
    // One error turns the band's text red; warnings alone leave it in the normal label colour.
    canvas.text(layout.marginWidth(), (layout.bandHeight() - 7 * size) / 2, band, size,
                errors ? kErrorMark : kLabel);

    for (int row = 0; row < rows; ++row) {
        if (row % 10 != 0) continue;
        const int y = static_cast<int>(std::lround(layout.cellY(row)));
        canvas.fillRect(layout.marginWidth(), y, width - layout.marginWidth(),
                        std::max(1, size / 2), kFaint);
        const std::string number = std::to_string(row);
        canvas.text(layout.marginWidth() - Canvas::textWidth(number, size) - 2 * size,
                    y - 7 * size / 2, number, size, kLabel);
    }
    const double r = layout.radius();
    for (const game::LEVELDATA& bubble : data.bubbles) {
        if (!game::IsValidPos(bubble.x, bubble.y)) continue;
        const double x = layout.cellX(bubble.x, bubble.y), y = layout.cellY(bubble.x);
        canvas.fillCircle(x, y, r * 0.92, PreviewColour(content, bubble));
        if (isGem(content, bubble)) canvas.ring(x, y, r * 0.5, r * 0.14, kGemFacet);
        if (bubble.F != "N") canvas.ring(x, y, r * 0.92, r * 0.18, kCloud);
    }
    for (const game::DOWNDATA& tile : data.tiles) {
        if (!game::IsValidPos(tile.x, tile.y)) continue;
        // The mark stays inside its bubble: 0.55 down plus its own 0.36 reaches 0.91 of the
        // radius, and the bubble's disc ends at 0.92.
        const double x = layout.cellX(tile.x, tile.y), y = layout.cellY(tile.x) + r * 0.55;
        canvas.fillCircle(x, y, r * 0.36, kMargin);  // a dark edge, so a mark shows on any colour
        canvas.fillCircle(x, y, r * 0.28, tile.key == "zuanshi" ? kDiamondMark : kStarMark);
    }
    for (const LintFinding& finding : findings) {
        // Findings about the whole level and those outside the grid have no place to be circled;
        // they show only in the band's counts.
        if (!finding.hasCell || !game::IsValidPos(finding.cell.row, finding.cell.col)) continue;
        // Wider than the disc, so the bubble's colour stays visible inside. The 2-pixel minimum
        // takes over once the radius drops below 10 pixels, where a fifth of it would be too thin.
        canvas.ring(layout.cellX(finding.cell.row, finding.cell.col),
                    layout.cellY(finding.cell.row), r * 1.15, std::max(2.0, r * 0.2),
                    finding.error ? kErrorMark : kWarningMark);
    }
    return canvas;
}

}  // namespace bubblesim

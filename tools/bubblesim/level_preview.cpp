#include "tools/bubblesim/level_preview.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "engine/armature/armature_store.h"
#include "engine/content/picture_cache.h"
#include "game/data/armature_files.h"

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

// The letter a special kind carries on its disc, so that lightning is no yellow bubble and air
// no cyan one whatever the eye; 0 for the coloured bubbles.
char kindLetter(const game::BUBBLE_DATA& kind) {
    if (kind.key == "cat") return 'C';
    switch (kind.kind) {
        case game::BubbleKind::Air:
            return 'A';
        case game::BubbleKind::Lightning:
            return 'L';
        case game::BubbleKind::Rock:
            return 'R';
        case game::BubbleKind::BlackHole:
            return 'H';
        case game::BubbleKind::WoodenBox:
            return 'X';
        default:
            return 0;
    }
}

const char* kindName(char letter) {
    switch (letter) {
        case 'C':
            return "CAT";
        case 'A':
            return "AIR";
        case 'L':
            return "LIGHTNING";
        case 'R':
            return "ROCK";
        case 'H':
            return "BLACK HOLE";
        case 'X':
            return "CRATE";
        default:
            return "";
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

// The colour a bubble wears a mark of in the colour-blind mode: an ordinary bubble's own, a
// gem's on its main piece; -1 for the rest.
int markedColour(const LintContent& content, const game::LEVELDATA& bubble) {
    const auto found = content.bubbles.find(bubble.key);
    if (found == content.bubbles.end()) return -1;
    const game::BUBBLE_DATA& kind = found->second;
    int colour = -1;
    if (kind.kind == game::BubbleKind::Gem && bubble.I == 0) colour = bubble.C;
    if (kind.kind == game::BubbleKind::Ordinary && kind.key != "cat") {
        colour = std::atoi(kind.colorText.c_str());
    }
    return colour >= 0 && colour < game::kBubbleColorCount ? colour : -1;
}

// A colour's mark as the game's colour-blind mode draws it on a bubble (the armature "symbol_N",
// its layers in their order: rim, white, hole), scaled to a disc of radius `r` (the game's
// bubble is 65 points across) and laid over the bubble's colour `under`.
void drawMark(Canvas& canvas, int colour, double x, double y, double r, Rgb under) {
    engine::ArmatureStore& armatures = engine::ArmatureStore::shared();
    if (!armatures.hasFile(game::kColorSymbolsFile)) armatures.addFile(game::kColorSymbolsFile);
    const std::shared_ptr<const engine::ArmatureData> mark =
        armatures.find("symbol_" + std::to_string(colour));
    if (!mark) return;
    std::vector<engine::BoneData> layers = mark->bones;
    std::stable_sort(
        layers.begin(), layers.end(),
        [](const engine::BoneData& a, const engine::BoneData& b) { return a.z < b.z; });
    const double k = r / 32.5;
    for (const engine::BoneData& layer : layers) {
        const std::optional<engine::PictureInfo> look =
            engine::PictureCache::shared().find(layer.picture);
        if (!look) continue;
        const double w = look->size.width * k, h = look->size.height * k;
        const double cx = x + layer.position.x * k, cy = y - layer.position.y * k;  // y up there
        // The canvas has no transparency: see-through looks are laid over the bubble's colour.
        const double a = look->color.a / 255.0;
        const auto over = [a](uint8_t top, uint8_t bottom) {
            return static_cast<uint8_t>(std::lround(top * a + bottom * (1 - a)));
        };
        const Rgb ink{over(look->color.r, under.r), over(look->color.g, under.g),
                      over(look->color.b, under.b)};
        if (look->shape != engine::PictureShape::Polygon) {
            canvas.fillCircle(cx, cy, w / 2, ink);
            continue;
        }
        std::vector<std::pair<double, double>> outline;
        for (const engine::Vec2 p : look->points) {
            outline.emplace_back(cx - w / 2 + p.x * w, cy - h / 2 + p.y * h);
        }
        canvas.fillPolygon(outline, ink);
    }
}

// A bubble's disc: air hollow, a crate square, black holes ringed, each special with its
// letter; a gem with a white facet; with `marks`, a colour's mark.
void drawBubble(Canvas& canvas, const LintContent& content, const game::LEVELDATA& bubble, double x,
                double y, double r, bool marks) {
    const Rgb colour = PreviewColour(content, bubble);
    const auto found = content.bubbles.find(bubble.key);
    const char letter = found == content.bubbles.end() ? '\0' : kindLetter(found->second);
    if (letter == 'X') {
        const int side = static_cast<int>(std::lround(1.6 * r));
        canvas.fillRect(static_cast<int>(std::lround(x - side / 2.0)),
                        static_cast<int>(std::lround(y - side / 2.0)), side, side, colour);
    } else if (letter == 'A') {
        canvas.ring(x, y, r * 0.92, r * 0.3, colour);
    } else {
        canvas.fillCircle(x, y, r * 0.92, colour);
    }
    if (letter == 'H') canvas.ring(x, y, r * 0.92, r * 0.12, kLabel);
    if (isGem(content, bubble)) canvas.ring(x, y, r * 0.5, r * 0.14, kGemFacet);
    const int marked = marks ? markedColour(content, bubble) : -1;
    if (marked >= 0) drawMark(canvas, marked, x, y, r, colour);
    const int size = static_cast<int>(r / 6);
    if (letter && size >= 1) {
        // Dark on the pale discs, light on the dark ones; air's in its own colour in its hollow.
        const Rgb ink = letter == 'A'                                     ? colour
                        : letter == 'H' || letter == 'R' || letter == 'X' ? kLabel
                                                                          : kMargin;
        canvas.text(static_cast<int>(std::lround(x - 2.5 * size)),
                    static_cast<int>(std::lround(y - 3.5 * size)), std::string(1, letter), size,
                    ink);
    }
}

// The header's lines: the level and its findings; its goal, shots and stars; its pool; the
// special kinds it holds; the marks.
struct HeaderLine {
    std::string text;
    std::vector<game::LEVELDATA> swatches;  // drawn after the text, each with a label
    std::vector<std::string> labels;
};

std::vector<HeaderLine> headerLines(int level, int rows, int errors, int warnings,
                                    const game::LevelData& data, const LintContent& content) {
    std::vector<HeaderLine> lines(kPreviewHeaderLines);
    lines[0].text = "LEVEL " + std::to_string(level) + "  " + std::to_string(rows) + " ROWS  " +
                    std::to_string(errors) + " ERRORS  " + std::to_string(warnings) + " WARNINGS";
    std::string goal;
    switch (data.goalType) {
        case game::GoalKind::BottomObjects:
            goal = data.goalKey == "zuanshi" ? "DIAMONDS"
                   : data.goalKey == "star"  ? "STARS"
                                             : data.goalKey;
            break;
        case game::GoalKind::BubblesOfArmature:
            goal = data.goalKey == "cat" ? "CATS" : data.goalKey;
            break;
        case game::GoalKind::Gems:
            goal = "GEMS";
            break;
    }
    lines[1].text = "GOAL " + std::to_string(data.goalNumber) + " " + goal + "  SHOTS " +
                    std::to_string(data.ballNumber) + "  STARS " + std::to_string(data.star1) +
                    " " + std::to_string(data.star2) + " " + std::to_string(data.star3);
    lines[2].text = "POOL";
    for (const game::ObjChance& chance : data.objChances) {
        game::LEVELDATA swatch;
        swatch.key = chance.Key;
        lines[2].swatches.push_back(swatch);
        lines[2].labels.push_back(chance.Key);
    }
    lines[3].text = "KINDS";
    std::set<char> shown;
    for (const game::LEVELDATA& bubble : data.bubbles) {
        const auto found = content.bubbles.find(bubble.key);
        if (found == content.bubbles.end()) continue;
        const char letter = kindLetter(found->second);
        const bool gem = found->second.kind == game::BubbleKind::Gem;
        if ((!letter && !gem) || !shown.insert(gem ? 'G' : letter).second) continue;
        game::LEVELDATA swatch = bubble;
        swatch.F = "N";
        lines[3].swatches.push_back(swatch);
        lines[3].labels.push_back(gem ? "GEM" : kindName(letter));
    }
    if (lines[3].swatches.empty()) lines[3].text = "KINDS: COLOURS ONLY";
    lines[4].text = "RIM CLOUD  DOT OBJECT UNDER  CIRCLE FINDING";
    return lines;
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

int PreviewLayout::lineHeight() const {
    return std::max(static_cast<int>(std::ceil(28 * scale)), 7 * fontSize(*this) + 6);
}

int PreviewLayout::bandHeight() const {
    return kPreviewHeaderLines * lineHeight();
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
    const int rows = lastRow(data) + 1;
    const int size = fontSize(layout);
    int errors = 0, warnings = 0;
    for (const LintFinding& finding : findings) (finding.error ? errors : warnings) += 1;
    const std::vector<HeaderLine> lines = headerLines(level, rows, errors, warnings, data, content);
    // A swatch is a bubble of a line's height, its label after it.
    const double swatchRadius = layout.lineHeight() * 0.4;
    const auto lineWidth = [&](const HeaderLine& line) {
        int w = Canvas::textWidth(line.text, size);
        for (const std::string& label : line.labels) {
            w += static_cast<int>(4 * swatchRadius) + Canvas::textWidth(label, size);
        }
        return w + 2 * size;
    };
    int widest = 0;
    for (const HeaderLine& line : lines) widest = std::max(widest, lineWidth(line));
    // A narrow picture widens to show the whole header.
    const int width = layout.marginWidth() +
                      std::max(static_cast<int>(std::ceil(kFieldWidth * layout.scale)), widest);
    const int height =
        static_cast<int>(std::ceil(layout.cellY(rows - 1) + layout.radius() + 8 * layout.scale));
    Canvas canvas(width, height, kBackground);
    canvas.fillRect(0, 0, layout.marginWidth(), height, kMargin);
    canvas.fillRect(0, 0, width, layout.bandHeight(), kMargin);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int top = static_cast<int>(i) * layout.lineHeight();
        const int textTop = top + (layout.lineHeight() - 7 * size) / 2;
        int x = layout.marginWidth();
        canvas.text(x, textTop, lines[i].text, size, i == 0 && errors ? kErrorMark : kLabel);
        x += Canvas::textWidth(lines[i].text, size);
        for (std::size_t k = 0; k < lines[i].swatches.size(); ++k) {
            const double cx = x + 2 * swatchRadius;
            drawBubble(canvas, content, lines[i].swatches[k], cx, top + layout.lineHeight() / 2.0,
                       swatchRadius, layout.colorBlind);
            x = static_cast<int>(cx + swatchRadius * 1.6);
            canvas.text(x, textTop, lines[i].labels[k], size, kLabel);
            x += Canvas::textWidth(lines[i].labels[k], size);
        }
    }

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
        drawBubble(canvas, content, bubble, x, y, r, layout.colorBlind);
        if (bubble.F != "N") canvas.ring(x, y, r * 0.92, r * 0.18, kCloud);
    }
    for (const game::DOWNDATA& tile : data.tiles) {
        if (!game::IsValidPos(tile.x, tile.y)) continue;
        const double x = layout.cellX(tile.x, tile.y), y = layout.cellY(tile.x) + r * 0.55;
        canvas.fillCircle(x, y, r * 0.36, kMargin);  // a dark edge, so a mark shows on any colour
        canvas.fillCircle(x, y, r * 0.28, tile.key == "zuanshi" ? kDiamondMark : kStarMark);
    }
    for (const LintFinding& finding : findings) {
        if (!finding.hasCell || !game::IsValidPos(finding.cell.row, finding.cell.col)) continue;
        canvas.ring(layout.cellX(finding.cell.row, finding.cell.col),
                    layout.cellY(finding.cell.row), r * 1.15, std::max(2.0, r * 0.2),
                    finding.error ? kErrorMark : kWarningMark);
    }
    return canvas;
}

}  // namespace bubblesim

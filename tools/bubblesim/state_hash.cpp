/*
 * Writes the board and the physics world out as plain byte strings, which Fnv1a64 reduces to a
 * number and HexDigits prints. The order and width of what is appended are part of the result:
 * changing either changes the hashes, and replays recorded before no longer match.
 */
#include "tools/bubblesim/state_hash.h"

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include <cstring>

#include "game/core/bubble.h"
#include "game/core/map_layer.h"

namespace bubblesim {

namespace {

// Shifting puts the low byte first whatever the machine's own byte order: 258 becomes 02 01 00 00.
void appendU32(std::string& bytes, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
}

// The length in front keeps neighbours apart: without it "ab", "c" and "a", "bc" would give the
// same bytes.
void appendText(std::string& bytes, const std::string& text) {
    appendU32(bytes, static_cast<uint32_t>(text.size()));
    bytes += text;
}

std::string keyOf(const game::Bubble* bubble) {
    return bubble ? bubble->data().key : std::string();
}

}  // namespace

std::string CanonicalState(const game::MapLayer& map, const game::Scoreboard& board) {
    std::string bytes;
    const game::MapGrid& grid = map.grid();
    for (int row = 0; row < game::kGridRows; ++row) {
        for (int col = 0; col < game::columnsInRow(row); ++col) {
            appendText(bytes, keyOf(grid.bubbleAt(row, col)));
        }
    }
    for (int number : {board.score, board.shotsLeft, board.combo}) {
        appendU32(bytes, static_cast<uint32_t>(number));
    }
    appendText(bytes, keyOf(map.getShootingBubble()));
    appendText(bytes, keyOf(map.getNextBubble()));
    return bytes;
}

std::string CanonicalPhysics(const b2World& world) {
    std::string bytes;
    const auto appendFloat = [&bytes](float value) {
        uint32_t bits = 0;
        // Copies the exact bits, with no rounding, so even the smallest drift shows; 0.0 and -0.0
        // also differ.
        std::memcpy(&bits, &value, sizeof bits);
        appendU32(bytes, bits);
    };
    for (const b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
        const b2Vec2 position = body->GetPosition();
        const b2Vec2 velocity = body->GetLinearVelocity();
        for (float value : {position.x, position.y, body->GetAngle(), velocity.x, velocity.y,
                            body->GetAngularVelocity()}) {
            appendFloat(value);
        }
    }
    return bytes;
}

uint64_t Fnv1a64(const std::string& bytes) {
    uint64_t hash = 0xcbf29ce484222325ULL;
    // Read as unsigned, since a negative char would be sign-extended and alter the upper bits of
    // the hash too.
    for (unsigned char byte : bytes) {
        hash ^= byte;
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

std::string HexDigits(uint64_t value) {
    static const char kDigits[] = "0123456789abcdef";
    std::string text(16, '0');
    // Fills from the right, lowest four bits first, so leading zeros stay: 0x1f gives fourteen
    // zeros and then "1f".
    for (int i = 15; i >= 0; --i, value >>= 4) text[i] = kDigits[value & 0xF];
    return text;
}

}  // namespace bubblesim

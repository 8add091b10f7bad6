/*
 * Turns a shot's report and the state a level is left in into single-line JSON objects. Both
 * functions hand a body to PrintJsonLine, which opens and closes the object around it, so they
 * write only keys and values, in the order they are to appear. A shot's values come ready in its
 * report, while the end line walks the map's live grid.
 */
#include "tools/bubblesim/game_lines.h"

#include <ostream>

#include "game/core/bubble.h"
#include "game/core/map_layer.h"
#include "tools/bubblesim/json_number.h"
#include "tools/bubblesim/json_output.h"

namespace bubblesim {

void PrintShotLine(std::ostream& out, const ShotReport& shot) {
    PrintJsonLine(out, [&](LineWriter& json) {
        json.Key("event");
        json.String("shot");
        json.Key("index");
        json.Int(shot.index);
        json.Key("touch");
        json.StartArray();
        // A coordinate that is infinite or not a number is written as null, so the array still has
        // two entries.
        WriteShortestFloat(json, shot.touch.x);
        WriteShortestFloat(json, shot.touch.y);
        json.EndArray();
        json.Key("fired");
        json.Bool(shot.fired);
        json.Key("target");
        // Target and key mean nothing unless the shot was placed; null keeps an unset cell from
        // passing for a real landing place.
        if (shot.placed) {
            json.StartArray();
            json.Int(shot.target.row);
            json.Int(shot.target.col);
            json.EndArray();
        } else {
            json.Null();
        }
        json.Key("key");
        if (shot.placed) {
            Text(json, shot.key);
        } else {
            json.Null();
        }
        json.Key("removed");
        json.Int(shot.removed);
        json.Key("fell");
        json.Int(shot.fell);
        json.Key("score");
        json.Int(shot.board.score);
        json.Key("shots_left");
        json.Int(shot.board.shotsLeft);
        json.Key("combo");
        json.Int(shot.board.combo);
        json.Key("hash");
        Text(json, shot.hash);
        json.Key("physics");
        Text(json, shot.physics);
    });
}

void PrintEndLine(std::ostream& out, const game::MapLayer& map, const game::Scoreboard& board,
                  int64_t frames) {
    PrintJsonLine(out, [&](LineWriter& json) {
        json.Key("event");
        json.String("end");
        json.Key("result");
        json.String(game::LevelResultName(board.result));
        json.Key("score");
        json.Int(board.score);
        json.Key("stars");
        json.Int(board.stars);
        json.Key("shots_left");
        json.Int(board.shotsLeft);
        json.Key("frames");
        json.Int64(frames);
        json.Key("grid");
        json.StartArray();
        for (int row = 0; row < game::kGridRows; ++row) {
            // Rows differ in width, so the column limit is asked for row by row. Empty cells leave
            // no entry, and an empty board prints an empty array.
            for (int col = 0; col < game::columnsInRow(row); ++col) {
                const game::Bubble* bubble = map.grid().bubbleAt(row, col);
                if (!bubble) continue;
                json.StartObject();
                json.Key("row");
                json.Int(row);
                json.Key("col");
                json.Int(col);
                json.Key("key");
                Text(json, bubble->data().key);
                json.EndObject();
            }
        }
        json.EndArray();
    });
}

}  // namespace bubblesim

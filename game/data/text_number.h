#pragma once
// Numbers read from content texts the way the C library reads them: leading white space, an
// optional sign, then leading digits; 0 when there are none. Values beyond the type's range are
// clamped instead of being undefined.

namespace game {

int TextToInt(const char* text);
float TextToFloat(const char* text);

}  // namespace game

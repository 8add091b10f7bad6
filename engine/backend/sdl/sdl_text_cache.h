#pragma once
// Text through SDL_ttf: one font file, opened once per pixel size, and white textures of the
// texts drawn recently (the renderer tints them). A text not asked for during a whole frame is
// dropped at the end of it, so changing scores do not pile up textures.
//
// The font is DejaVu Sans from Debian's fonts-dejavu-core unless another file is set. Without a
// usable font there are no textures, logged once; the renderer then draws boxes.

#include <map>
#include <string>
#include <utility>

#include "engine/backend/sdl/sdl_handles.h"

namespace engine {

class SdlTextCache {
public:
    explicit SdlTextCache(SDL_Renderer* renderer);
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    // The first DejaVu Sans found in the usual font folders, or empty.
    static std::string findDefaultFont();
    // Forgets the fonts and textures made so far; an empty path means no font.
    void setFontFile(const std::string& path);
    const std::string& fontFile() const { return fontFile_; }

    struct Text {
        SDL_Texture* texture = nullptr;  // owned by the cache; null when it cannot be drawn
        int width = 0;
        int height = 0;
    };
    Text find(const std::string& text, int pixelSize);
    bool hasFont();

    void endFrame();

private:
    TTF_Font* font(int pixelSize);

    struct Entry {
        SdlHandle<SDL_Texture> texture;
        int width = 0;
        int height = 0;
        bool used = true;
    };
    SDL_Renderer* renderer_;
    bool ttfReady_ = false;
    std::string fontFile_;
    bool fontFailed_ = false;  // logged; not tried again until another file is set
    std::map<int, SdlHandle<TTF_Font>> fonts_;
    std::map<std::pair<std::string, int>, Entry> texts_;
};

}  // namespace engine

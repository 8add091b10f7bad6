/*
 * Renders texts to textures once and hands them out again by text and pixel size. find looks in
 * texts_ first, otherwise asks font for the size, which is opened on demand, and marks the entry
 * as used. endFrame belongs after the last find of a frame: it drops unmarked entries and clears
 * the marks on the rest.
 */
#include "engine/backend/sdl/sdl_text_cache.h"

#include <filesystem>

#include "engine/base/log.h"

namespace engine {

SdlTextCache::SdlTextCache(SDL_Renderer* renderer) : renderer_(renderer) {
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_)
        Log::write("sdl: SDL_ttf does not start (%s); text is drawn as boxes", TTF_GetError());
    setFontFile(findDefaultFont());
}

SdlTextCache::~SdlTextCache() {
    // Fonts go before the library that made them.
    texts_.clear();
    fonts_.clear();
    if (ttfReady_) TTF_Quit();
}

std::string SdlTextCache::findDefaultFont() {
    static const char* const kCandidates[] = {
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",  // Debian, Ubuntu
        "/usr/share/fonts/TTF/DejaVuSans.ttf",
        "/usr/share/fonts/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/dejavu-sans-fonts/DejaVuSans.ttf",
    };
    std::error_code ignored;
    for (const char* candidate : kCandidates) {
        if (std::filesystem::is_regular_file(candidate, ignored)) return candidate;
    }
    return {};
}

void SdlTextCache::setFontFile(const std::string& path) {
    // The text keys hold no font, so old textures would otherwise still be returned for the new
    // file. Clearing fontFailed_ gives the new path its own try.
    texts_.clear();
    fonts_.clear();
    fontFile_ = path;
    fontFailed_ = false;
}

bool SdlTextCache::hasFont() {
    // Opens the font at this size to find out, so the call may log a failure and set fontFailed_,
    // which then holds for all sizes.
    return font(16) != nullptr;
}

TTF_Font* SdlTextCache::font(int pixelSize) {
    if (!ttfReady_ || fontFailed_) return nullptr;
    auto it = fonts_.find(pixelSize);
    if (it != fonts_.end()) return it->second.get();
    TTF_Font* opened = fontFile_.empty() ? nullptr : TTF_OpenFont(fontFile_.c_str(), pixelSize);
    if (!opened) {
        fontFailed_ = true;
        Log::write("sdl: no font at \"%s\" (install fonts-dejavu-core); text is drawn as boxes",
                   fontFile_.c_str());
        return nullptr;
    }
    fonts_[pixelSize].reset(opened);
    return opened;
}

SdlTextCache::Text SdlTextCache::find(const std::string& text, int pixelSize) {
    auto key = std::make_pair(text, pixelSize);
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        TTF_Font* f = font(pixelSize);
        if (!f) return {};
        Entry entry;
        // Bad UTF-8 or an empty text gives no surface: remembered as nothing to draw.
        SdlHandle<SDL_Surface> surface(
            TTF_RenderUTF8_Blended(f, text.c_str(), {255, 255, 255, 255}));
        if (surface) {
            entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
            entry.width = surface->w;
            entry.height = surface->h;
        }
        if (entry.texture) SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
        it = texts_.emplace(key, std::move(entry)).first;
    }
    it->second.used = true;
    return {it->second.texture.get(), it->second.width, it->second.height};
}

void SdlTextCache::endFrame() {
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (!it->second.used) {
            it = texts_.erase(it);
        } else {
            // An entry has to be found again before the next endFrame to stay; a second endFrame
            // with no find in between would empty the cache.
            it->second.used = false;
            ++it;
        }
    }
}

}  // namespace engine

#include "engine/render/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace eng::render {

SDL_Texture* TextureOf(SDL_Renderer* r, int w, int h, const std::uint8_t* rgba)
{
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, rgba, w * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

CachedTexture* TextureCache::Find(const std::string& key)
{
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    it->second.lastUsed = frame_;
    return &it->second;
}

CachedTexture& TextureCache::Put(const std::string& key, CachedTexture entry)
{
    entry.lastUsed = frame_;
    ++made_;
    // try_emplace leaves an existing entry alone, so its bytes and texture can be released before
    // it is overwritten. Storing the same texture again must not destroy it.
    auto [it, fresh] = entries_.try_emplace(key, entry);
    if (!fresh) {
        bytes_ -= BytesOf(it->second);
        if (it->second.texture && it->second.texture != entry.texture) SDL_DestroyTexture(it->second.texture);
        it->second = entry;
    }
    bytes_ += BytesOf(entry);
    return it->second;
}

void TextureCache::Drop(std::unordered_map<std::string, CachedTexture>::iterator it)
{
    bytes_ -= BytesOf(it->second);
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    entries_.erase(it);
}

void TextureCache::EndFrame()
{
    for (auto it = entries_.begin(); it != entries_.end();) {
        // With keepFrames_ 2, an entry last used in frame 5 survives the end of frame 7 and goes
        // at the end of frame 8. The iterator steps on before Drop erases its element.
        if (frame_ - it->second.lastUsed > keepFrames_) Drop(it++);
        else ++it;
    }
    const auto over = [&] { return entries_.size() > maxEntries_ || (maxBytes_ > 0 && bytes_ > maxBytes_); };
    if (over()) {
        // The least recently drawn go first.
        std::vector<std::pair<long long, std::string>> ages;
        ages.reserve(entries_.size());
        for (const auto& [k, e] : entries_) ages.emplace_back(e.lastUsed, k);
        std::sort(ages.begin(), ages.end());
        // Oldest first, so the first entry from this frame ends the search, even if the cache
        // stays over its limits.
        for (std::size_t i = 0; i < ages.size() && over(); ++i) {
            if (ages[i].first >= frame_) break;  // drawn this frame: still needed
            Drop(entries_.find(ages[i].second));
        }
    }
    ++frame_;
}

std::vector<std::string> TextureCache::KeysByRecentUse() const
{
    // Pointers to the keys suffice because nothing is erased while they are in use.
    std::vector<std::pair<long long, const std::string*>> ages;
    ages.reserve(entries_.size());
    for (const auto& [k, e] : entries_) ages.emplace_back(e.lastUsed, &k);
    std::sort(ages.begin(), ages.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::string> keys;
    keys.reserve(ages.size());
    for (const auto& [age, k] : ages) keys.push_back(*k);
    return keys;
}

int TextureCache::LargestSide() const
{
    int side = 0;
    for (const auto& [k, e] : entries_) side = std::max({side, e.width, e.height});
    return side;
}

void TextureCache::Remove(const std::string& key)
{
    if (auto it = entries_.find(key); it != entries_.end()) Drop(it);
}

void TextureCache::Clear()
{
    for (auto& [k, e] : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    entries_.clear();
    bytes_ = 0;
}

}  // namespace eng::render

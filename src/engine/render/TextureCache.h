// TextureCache: textures made from something costly (a line of text, a rounded
// panel, a picture) kept by a text key. An entry that has not been drawn for a
// number of frames is let go, and so are the least recently drawn ones when there
// are too many, or they hold more pixels than the budget, so a typewriter's
// passing lines do not pile up and a long tour's pictures stay within bounds.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace eng::render {

struct CachedTexture {
    SDL_Texture* texture = nullptr;  // may be null: remembered as "could not be made"
    int width = 0;
    int height = 0;
    float originX = 0;  // where the content's reference point lies in the texture (pixels)
    float originY = 0;
    long long lastUsed = 0;
    std::uint32_t tag = 0;  // what the owner made it from, for it to tell a stale one
    bool opaque = false;    // every pixel opaque: a copy of it hides what is under it
    bool opaqueMiddle = false;  // a shape drawn in pieces: its stretched middle is opaque
};

// A blended, smoothly scaled texture of `w` by `h` RGBA pixels, or null when the renderer makes none.
SDL_Texture* TextureOf(SDL_Renderer* renderer, int w, int h, const std::uint8_t* rgba);

class TextureCache {
public:
    TextureCache(long long keepFrames, std::size_t maxEntries) : keepFrames_(keepFrames), maxEntries_(maxEntries) {}
    // At most this many bytes of texture (4 a pixel) past a frame's end, less what
    // that frame drew itself; 0: no bound but the count.
    void SetMaxBytes(std::size_t bytes) { maxBytes_ = bytes; }
    std::size_t MaxBytes() const { return maxBytes_; }
    std::size_t Bytes() const { return bytes_; }
    ~TextureCache() { Clear(); }
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The entry for key marked as drawn this frame, or nullptr.
    CachedTexture* Find(const std::string& key);
    // The entry for key as it is, not marked; nullptr when there is none.
    const CachedTexture* Peek(const std::string& key) const
    {
        auto it = entries_.find(key);
        return it == entries_.end() ? nullptr : &it->second;
    }
    // Stores a new entry (taking over its texture).
    CachedTexture& Put(const std::string& key, CachedTexture entry);
    // Lets go of what was not drawn lately; called once a frame.
    void EndFrame();
    // Lets go of key's entry, if there is one.
    void Remove(const std::string& key);
    void Clear();
    // Lets go of one entry, if held.
    void Forget(const std::string& key)
    {
        if (auto it = entries_.find(key); it != entries_.end()) Drop(it);
    }

    std::size_t Size() const { return entries_.size(); }
    // The keys held, the most recently drawn first.
    std::vector<std::string> KeysByRecentUse() const;
    // The longest side of any texture held.
    int LargestSide() const;
    // Entries made since the cache began: what tests watch to see work being saved.
    std::uint64_t Made() const { return made_; }
    long long Frame() const { return frame_; }

private:
    static std::size_t BytesOf(const CachedTexture& e)
    {
        return e.texture ? static_cast<std::size_t>(e.width) * static_cast<std::size_t>(e.height) * 4 : 0;
    }
    void Drop(std::unordered_map<std::string, CachedTexture>::iterator it);
    std::unordered_map<std::string, CachedTexture> entries_;
    long long keepFrames_;
    std::size_t maxEntries_;
    std::size_t maxBytes_ = 0;
    std::size_t bytes_ = 0;
    long long frame_ = 0;
    std::uint64_t made_ = 0;
};

}  // namespace eng::render

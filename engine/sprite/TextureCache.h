#pragma once

#include <map>
#include <string>

#include "base/Ref.h"

namespace ox {

class Texture2D;

// The process's loaded images, keyed by full path. The cache holds one reference to each texture; a texture
// whose only reference is the cache's is unused.
class TextureCache final {
public:
    static TextureCache* getInstance();
    // Drops every texture and the cache itself; the next getInstance() starts empty.
    static void destroyInstance();

    // The texture of a PNG file, read on first use and cached by its full path. Null (and a log line naming
    // the file) when the file is missing or not a readable PNG.
    Texture2D* addImage(const std::string& path);
    // A texture made elsewhere (a render texture's, say) stored under a key of the caller's choice.
    void addTexture(Texture2D* texture, const std::string& key);
    // The cached texture of a path (as given to addImage, or full) or key; null when not cached.
    Texture2D* textureForKey(const std::string& key) const;

    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    // Drops the textures nobody but the cache holds.
    void removeUnusedTextures();
    void removeAllTextures();

    // After a lost graphics surface: every texture read from a file is read again (its size refreshed).
    void reloadAllTextures();
    unsigned getReloadCount() const { return m_reloadCount; }

    size_t getTextureCount() const { return m_textures.size(); }

    // A small opaque magenta square (holding its pixels), shown where a picture could not be had, so the hole
    // is seen. Not counted among the cached textures.
    Texture2D* standInTexture();

    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

private:
    TextureCache() = default;
    ~TextureCache() = default;

    std::map<std::string, RefPtr<Texture2D>> m_textures;
    RefPtr<Texture2D> m_standIn;
    unsigned m_reloadCount = 0;
};

}  // namespace ox

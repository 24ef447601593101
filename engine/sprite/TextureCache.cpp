/*
 * Shares textures, so that a picture asked for twice is read once. addImage turns a name into a
 * full path and looks in the map; on a miss it takes the width and height from the PNG and makes a
 * texture from that size and the path. Lookup and removal by key try the key as given, then the
 * full path it resolves to. The map's entries hold references, which removeUnusedTextures relies
 * on to tell which textures are still in use elsewhere.
 */
#include "sprite/TextureCache.h"

#include <vector>

#include "base/Log.h"
#include "platform/FileUtils.h"
#include "sprite/PngImage.h"
#include "sprite/Texture2D.h"

namespace ox {

namespace {

TextureCache* g_instance = nullptr;

// False (with a log line naming the file) when the image cannot be read.
bool readImageSize(const std::string& fullPath, PngInfo& info) {
    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(fullPath)) {
        logError("TextureCache: image not found: %s", fullPath.c_str());
        return false;
    }
    std::vector<unsigned char> bytes = files->getFileData(fullPath);
    std::string error;
    if (!readPngInfo(bytes.data(), bytes.size(), info, error)) {
        logError("TextureCache: cannot read image %s: %s", fullPath.c_str(), error.c_str());
        return false;
    }
    return true;
}

}  // namespace

TextureCache* TextureCache::getInstance() {
    if (!g_instance)
        g_instance = new TextureCache();
    return g_instance;
}

void TextureCache::destroyInstance() {
    delete g_instance;
    g_instance = nullptr;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    if (path.empty()) {
        logError("TextureCache: empty image name");
        return nullptr;
    }
    // Two names that resolve to the same file share one entry, since the full path is the key.
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    auto it = m_textures.find(fullPath);
    if (it != m_textures.end())
        return it->second.get();

    PngInfo info;
    if (!readImageSize(fullPath, info))
        return nullptr;
    Texture2D* texture = Texture2D::create(info.width, info.height, PixelFormat::RGBA8888, fullPath);
    if (!texture)
        return nullptr;
    texture->setPremultipliedAlpha(true);
    // Failures return before this point, so a missing file is not remembered and the next call
    // tries it again.
    m_textures[fullPath] = texture;
    return texture;
}

void TextureCache::addTexture(Texture2D* texture, const std::string& key) {
    if (!texture || key.empty())
        return;
    // A key already in the map gets the new texture, and the cache lets go of the old one.
    m_textures[key] = texture;
}

Texture2D* TextureCache::textureForKey(const std::string& key) const {
    auto it = m_textures.find(key);
    // The key as given goes first because addTexture stores under names that need not be files.
    if (it == m_textures.end() && !key.empty())
        it = m_textures.find(FileUtils::getInstance()->fullPathForFilename(key));
    return it == m_textures.end() ? nullptr : it->second.get();
}

void TextureCache::removeTexture(Texture2D* texture) {
    // The same texture may sit under several keys, so the loop runs on after a match. It continues
    // from what erase returns, as the erased iterator is no longer valid.
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (it->second.get() == texture)
            it = m_textures.erase(it);
        else
            ++it;
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    if (m_textures.erase(key) == 0 && !key.empty())
        m_textures.erase(FileUtils::getInstance()->fullPathForFilename(key));
}

void TextureCache::removeUnusedTextures() {
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (it->second->getReferenceCount() == 1)
            it = m_textures.erase(it);
        else
            ++it;
    }
}

void TextureCache::removeAllTextures() {
    m_textures.clear();
}

Texture2D* TextureCache::standInTexture() {
    // Made on the first call and kept outside the map, so removeAllTextures leaves it alone.
    if (!m_standIn) {
        constexpr int kSide = 32;
        Image image;
        image.width = image.height = kSide;
        image.rgba.resize(kSide * kSide * 4);
        for (size_t i = 0; i < image.rgba.size(); i += 4) {
            image.rgba[i] = 255;
            image.rgba[i + 1] = 0;
            image.rgba[i + 2] = 255;
            image.rgba[i + 3] = 255;
        }
        m_standIn = Texture2D::createWithImage(image);
    }
    return m_standIn.get();
}

void TextureCache::reloadAllTextures() {
    for (auto& entry : m_textures) {
        // A texture without a path is told of the reload too, with 0 x 0 in place of a size.
        Texture2D* texture = entry.second.get();
        PngInfo info;
        // A file gone since its first read keeps the old size; the log line says so.
        if (!texture->getPath().empty() && readImageSize(texture->getPath(), info))
            texture->reloaded(info.width, info.height);
        else
            texture->reloaded(0, 0);
    }
    ++m_reloadCount;
}

}  // namespace ox

#pragma once

#include <map>
#include <string>

#include "base/Ref.h"

namespace ox {

class GLProgram;

constexpr const char* kShaderPositionTextureColor = "ShaderPositionTextureColor";
constexpr const char* kShaderPositionTexture = "ShaderPositionTexture";
constexpr const char* kShaderPositionColor = "ShaderPositionColor";
constexpr const char* kShaderPositionTextureColorAlphaTest = "ShaderPositionTextureColorAlphaTest";
constexpr const char* kShaderPositionUColor = "ShaderPosition_uColor";
// The picture in grey (weights 0.299, 0.587, 0.114), alpha kept.
constexpr const char* kShaderPositionTextureGray = "ShaderPositionTextureGray";

// Sources of the standard programs, for programs of the game's own that reuse a stage of them.
namespace shaders {
extern const char* const kPositionTextureColorVert;
extern const char* const kPositionTextureColorFrag;
extern const char* const kPositionTextureVert;
extern const char* const kPositionTextureFrag;
extern const char* const kPositionColorVert;
extern const char* const kPositionColorFrag;
extern const char* const kPositionTextureColorAlphaTestFrag;
extern const char* const kPositionUColorVert;
extern const char* const kPositionUColorFrag;
extern const char* const kPositionTextureGrayFrag;
}  // namespace shaders

// Shader programs by key. The standard programs are loaded when the cache is first used; the game adds its
// own under keys of its choice.
class ShaderCache final {
public:
    static ShaderCache* getInstance();
    static void destroyInstance();

    // Builds (or rebuilds in place) the standard programs under their keys.
    void loadDefaultShaders();
    // After a lost graphics surface: the standard programs are built again from their sources, keeping their
    // identity, so sprites holding them stay valid. Counted.
    void reloadDefaultShaders();
    unsigned getReloadCount() const { return m_reloadCount; }

    // Null (and a log line naming the key) for an unknown key.
    GLProgram* programForKey(const std::string& key) const;
    // Stores the program under the key, replacing what was there; the cache keeps a reference.
    void addProgram(GLProgram* program, const std::string& key);
    bool hasProgram(const std::string& key) const { return m_programs.count(key) != 0; }
    size_t getProgramCount() const { return m_programs.size(); }

    ShaderCache(const ShaderCache&) = delete;
    ShaderCache& operator=(const ShaderCache&) = delete;

private:
    ShaderCache();
    ~ShaderCache() = default;

    std::map<std::string, RefPtr<GLProgram>> m_programs;
    unsigned m_reloadCount = 0;
};

}  // namespace ox

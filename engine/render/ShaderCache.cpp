/*
 * Holds the standard shader programs and hands them out by key. Each row of a table pairs a key
 * with its two sources and says which vertex attributes they read; build turns a row into a linked
 * program. The first getInstance creates the cache and fills it from the table, and reloading runs
 * the same rows again over the programs already stored. The sources use u_MVPMatrix and u_texture
 * undeclared, since the engine declares them in front of each source.
 */
#include "render/ShaderCache.h"

#include "base/Log.h"
#include "render/GLProgram.h"

namespace ox {

namespace shaders {

// Paired with three fragment sources in the table below, so its varyings must keep the names and
// types that all three declare.
const char* const kPositionTextureColorVert = R"(attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

// With premultiplied texel and vertex colour the product stays premultiplied: a texel (0.5, 0, 0,
// 0.5) under half-opaque white gives (0.25, 0, 0, 0.25).
const char* const kPositionTextureColorFrag = R"(precision lowp float;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
void main() {
    gl_FragColor = v_fragmentColor * texture2D(u_texture, v_texCoord);
}
)";

const char* const kPositionTextureVert = R"(attribute vec4 a_position;
attribute vec2 a_texCoord;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_texCoord = a_texCoord;
}
)";

// Reads no vertex colour, so tint or opacity carried in the vertices has no effect with this
// program.
const char* const kPositionTextureFrag = R"(precision lowp float;
varying vec2 v_texCoord;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord);
}
)";

const char* const kPositionColorVert = R"(attribute vec4 a_position;
attribute vec4 a_color;
varying lowp vec4 v_fragmentColor;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_fragmentColor = a_color;
}
)";

const char* const kPositionColorFrag = R"(precision lowp float;
varying vec4 v_fragmentColor;
void main() {
    gl_FragColor = v_fragmentColor;
}
)";

// Pixels at or below the threshold are dropped: how clipping stencils cut by alpha.
const char* const kPositionTextureColorAlphaTestFrag = R"(precision lowp float;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform float u_alphaValue;
void main() {
    vec4 texColor = texture2D(u_texture, v_texCoord);
    if (texColor.a <= u_alphaValue) discard;
    gl_FragColor = texColor * v_fragmentColor;
}
)";

// The colour is one uniform for the whole draw, not a vertex attribute. OpenGL starts uniforms at
// zero, so u_color must be set before anything visible is drawn.
const char* const kPositionUColorVert = R"(attribute vec4 a_position;
uniform vec4 u_color;
uniform float u_pointSize;
varying lowp vec4 v_fragmentColor;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    gl_PointSize = u_pointSize;
    v_fragmentColor = u_color;
}
)";

const char* const kPositionUColorFrag = R"(precision lowp float;
varying vec4 v_fragmentColor;
void main() {
    gl_FragColor = v_fragmentColor;
}
)";

// The colour is premultiplied, so the grey of a half-transparent pixel is already scaled by its alpha.
const char* const kPositionTextureGrayFrag = R"(precision mediump float;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
void main() {
    vec4 texColor = texture2D(u_texture, v_texCoord);
    float grey = dot(texColor.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(grey, grey, grey, texColor.a) * v_fragmentColor;
}
)";

}  // namespace shaders

namespace {

ShaderCache* g_instance = nullptr;

// The two flags must agree with the attributes that the vertex source declares, because build
// binds only what they name. Position is bound for every row.
struct Standard {
    const char* key;
    const char* vert;
    const char* frag;
    bool color;
    bool texCoord;
};

const Standard kStandard[] = {
    {kShaderPositionTextureColor, shaders::kPositionTextureColorVert, shaders::kPositionTextureColorFrag,
     true, true},
    {kShaderPositionTexture, shaders::kPositionTextureVert, shaders::kPositionTextureFrag, false, true},
    {kShaderPositionColor, shaders::kPositionColorVert, shaders::kPositionColorFrag, true, false},
    {kShaderPositionTextureColorAlphaTest, shaders::kPositionTextureColorVert,
     shaders::kPositionTextureColorAlphaTestFrag, true, true},
    {kShaderPositionUColor, shaders::kPositionUColorVert, shaders::kPositionUColorFrag, false, false},
    {kShaderPositionTextureGray, shaders::kPositionTextureColorVert, shaders::kPositionTextureGrayFrag, true,
     true},
};

// The order matters: link needs both sources, attribute bindings count from the next link in
// OpenGL, and uniforms can be looked up only once linked. It works on a new program and on one
// built before.
void build(GLProgram* program, const Standard& s) {
    program->initWithByteArrays(s.vert, s.frag);
    program->addAttribute(GLProgram::kAttributeNamePosition, GLProgram::kVertexAttribPosition);
    if (s.color)
        program->addAttribute(GLProgram::kAttributeNameColor, GLProgram::kVertexAttribColor);
    if (s.texCoord)
        program->addAttribute(GLProgram::kAttributeNameTexCoord, GLProgram::kVertexAttribTexCoords);
    program->link();
    program->updateUniforms();
}

}  // namespace

ShaderCache* ShaderCache::getInstance() {
    if (!g_instance)
        g_instance = new ShaderCache();
    return g_instance;
}

void ShaderCache::destroyInstance() {
    // Deleting null is harmless, so this may be called without an instance. A later getInstance
    // builds a new cache with new programs.
    delete g_instance;
    g_instance = nullptr;
}

ShaderCache::ShaderCache() {
    loadDefaultShaders();
}

void ShaderCache::loadDefaultShaders() {
    for (const Standard& s : kStandard) {
        auto it = m_programs.find(s.key);
        // A program already stored under the key is rebuilt in place, so pointers to it keep
        // working.
        GLProgram* program = it != m_programs.end() ? it->second.get() : GLProgram::create();
        build(program, s);
        m_programs[s.key] = program;
    }
}

// Rebuilds the same program objects, so whoever holds one need not fetch it again. Programs added
// under other keys are left alone, but one that addProgram put under a standard key gets the
// standard sources back.
void ShaderCache::reloadDefaultShaders() {
    for (const Standard& s : kStandard) {
        auto it = m_programs.find(s.key);
        if (it == m_programs.end())
            m_programs[s.key] = GLProgram::create();
        build(m_programs[s.key].get(), s);
    }
    ++m_reloadCount;
}

GLProgram* ShaderCache::programForKey(const std::string& key) const {
    // Uses find because operator[] would add an empty entry for an unknown key, and is not allowed
    // in a const method.
    auto it = m_programs.find(key);
    if (it == m_programs.end()) {
        logError("ShaderCache: no program for key '%s'", key.c_str());
        return nullptr;
    }
    return it->second.get();
}

void ShaderCache::addProgram(GLProgram* program, const std::string& key) {
    if (!program || key.empty())
        return;
    // An existing entry under this key is replaced; later lookups return the new program, while
    // code that fetched the old one still points to that.
    m_programs[key] = program;
}

}  // namespace ox

#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/Ref.h"

namespace ox {

// A shader program: its sources, its attribute bindings and link state. It finds its uniforms by reading the
// `uniform` declarations of both sources and records every value set, by uniform name, for tests to read. A
// render backend that draws compiles the sources when the program first draws (a program that does not
// compile is logged once, with the driver's message, and drawing falls back to the standard program) and
// hands the recorded values to the compiled program at each draw; headless, nothing is compiled.
//
// Built-in uniforms, declared by the engine in front of every source (a source uses them without declaring
// them): "u_MVPMatrix" (mat4) and "u_texture" (sampler2D).
class GLProgram final : public Ref {
public:
    static constexpr unsigned kVertexAttribPosition = 0;
    static constexpr unsigned kVertexAttribColor = 1;
    static constexpr unsigned kVertexAttribTexCoords = 2;
    static constexpr const char* kAttributeNamePosition = "a_position";
    static constexpr const char* kAttributeNameColor = "a_color";
    static constexpr const char* kAttributeNameTexCoord = "a_texCoord";
    static constexpr const char* kUniformMVPMatrix = "u_MVPMatrix";
    static constexpr const char* kUniformSampler = "u_texture";

    // What was last set on a uniform.
    struct UniformValue {
        std::string type;  // "1i", "1f", "2f", "4f", "2fv", "4fv", "matrix4fv"
        std::vector<float> values;
        unsigned setCount = 0;
    };

    ~GLProgram() override;
    // An empty program, to be given its sources with initWithByteArrays or initWithFilenames.
    static GLProgram* create();
    // Sources as text; null (and a log line) when a source is empty.
    static GLProgram* createWithByteArrays(const std::string& vertexSource,
                                           const std::string& fragmentSource);

    // False (and a log line naming the missing stage) when a source is empty; the program then cannot link.
    bool initWithByteArrays(const std::string& vertexSource, const std::string& fragmentSource);
    // Reads both sources through FileUtils; a missing file leaves that stage empty (and logs, naming the
    // file).
    bool initWithFilenames(const std::string& vertexFile, const std::string& fragmentFile);

    void addAttribute(const std::string& name, unsigned index);
    // False (and a log line) when a stage is missing.
    bool link();
    bool isLinked() const { return m_linked; }
    // Looks up the built-in uniforms; call after link.
    void updateUniforms();
    // Drops link state, attributes and recorded values, as a lost graphics surface does.
    void reset();

    // -1 for a name neither source declares (or before link).
    int getUniformLocationForName(const std::string& name) const;
    int getAttribLocation(const std::string& name) const;

    // Makes the program current (counted).
    void use();
    unsigned getUseCount() const { return m_useCount; }
    // Sets the built-in matrix; counted in the record of "u_MVPMatrix".
    void setUniformsForBuiltins();

    // Setting location -1 does nothing, as in OpenGL.
    void setUniformLocationWith1i(int location, int i1);
    void setUniformLocationWith1f(int location, float f1);
    void setUniformLocationWith2f(int location, float f1, float f2);
    void setUniformLocationWith4f(int location, float f1, float f2, float f3, float f4);
    void setUniformLocationWith2fv(int location, const float* values, unsigned count);
    void setUniformLocationWith4fv(int location, const float* values, unsigned count);
    void setUniformLocationWithMatrix4fv(int location, const float* matrix, unsigned count);

    // The last value set on a uniform by name; null when none was set.
    const UniformValue* uniformValue(const std::string& name) const;
    // One line per uniform set, sorted by name: "blurSize 2f 0.00195312 0.00390625".
    std::string describeUniforms() const;

    const std::string& getVertexSource() const { return m_vertexSource; }
    const std::string& getFragmentSource() const { return m_fragmentSource; }
    const std::map<std::string, unsigned>& getAttributes() const { return m_attributes; }
    // Uniform names in order of location.
    const std::vector<std::string>& getUniformNames() const { return m_uniformNames; }
    // Counts every change of sources or link state, so a backend knows when to compile again.
    unsigned getRevision() const { return m_revision; }
    // Every uniform value set, by name.
    const std::map<std::string, UniformValue>& getUniformValues() const { return m_values; }

private:
    GLProgram() = default;
    void record(int location, const char* type, std::vector<float> values);

    std::string m_vertexSource;
    std::string m_fragmentSource;
    std::map<std::string, unsigned> m_attributes;
    std::vector<std::string> m_uniformNames;  // index = location, filled at link
    std::map<std::string, UniformValue> m_values;
    bool m_linked = false;
    bool m_builtinsFound = false;
    unsigned m_useCount = 0;
    unsigned m_revision = 0;
};

}  // namespace ox

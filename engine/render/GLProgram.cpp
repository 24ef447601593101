/*
 * Holds a pair of shader sources, the uniform names found in their text and the values last set
 * for them. Initialising comes first and clears everything bound before, so attributes are added
 * after it; link() then builds the name list, and updateUniforms() unlocks the built-in matrix. A
 * uniform's location is its index in that list. The setters all store through record(), and
 * nothing here compiles a shader.
 */
#include "render/GLProgram.h"

#include <sstream>

#include "base/Log.h"
#include "platform/FileUtils.h"
#include "render/Renderer.h"

namespace ox {

namespace {

// Each comment becomes a newline or a space, so the words on either side of it do not run
// together.
std::string withoutComments(const std::string& source) {
    std::string out;
    out.reserve(source.size());
    for (size_t i = 0; i < source.size(); ++i) {
        if (source.compare(i, 2, "//") == 0) {
            while (i < source.size() && source[i] != '\n')
                ++i;
            out += '\n';
        } else if (source.compare(i, 2, "/*") == 0) {
            size_t end = source.find("*/", i + 2);
            i = end == std::string::npos ? source.size() : end + 1;
            out += ' ';
        } else {
            out += source[i];
        }
    }
    return out;
}

// Names declared by `uniform [precision] type name[, name...];`, in order of appearance.
void collectUniforms(const std::string& source, std::vector<std::string>& names) {
    std::string text = withoutComments(source);
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        if (word != "uniform")
            continue;
        std::string declaration;
        // Reading up to the semicolon lets a declaration span several lines.
        std::getline(in, declaration, ';');
        // Drop array sizes, then split off the type; what remains are the names.
        std::string cleaned;
        bool inBracket = false;
        // For "uniform lowp vec4 u_a[4], u_b;" this leaves "lowp vec4 u_a  u_b"; below, lowp is
        // skipped, vec4 is taken as the type, and u_a and u_b are the names.
        for (char c : declaration) {
            if (c == '[')
                inBracket = true;
            if (!inBracket)
                cleaned += (c == ',' ? ' ' : c);
            if (c == ']')
                inBracket = false;
        }
        std::istringstream parts(cleaned);
        std::string token;
        bool typeSeen = false;
        while (parts >> token) {
            if (token == "lowp" || token == "mediump" || token == "highp")
                continue;
            if (!typeSeen) {
                typeSeen = true;
                continue;
            }
            // A uniform declared in both shaders, or one already listed as built-in, is kept once
            // and so has a single location.
            bool known = false;
            for (const auto& n : names)
                known = known || n == token;
            if (!known)
                names.push_back(token);
        }
    }
}

}  // namespace

GLProgram::~GLProgram() {
    // This also runs for a program deleted after a failed initialisation, so the renderer may be
    // told of one it never used.
    Renderer::programReleased(this);
}

GLProgram* GLProgram::create() {
    auto* program = new GLProgram();
    program->autorelease();
    return program;
}

GLProgram* GLProgram::createWithByteArrays(const std::string& vertexSource,
                                           const std::string& fragmentSource) {
    auto* program = new GLProgram();
    if (!program->initWithByteArrays(vertexSource, fragmentSource)) {
        // The program has not been autoreleased yet, so it is deleted directly.
        delete program;
        return nullptr;
    }
    program->autorelease();
    return program;
}

bool GLProgram::initWithByteArrays(const std::string& vertexSource, const std::string& fragmentSource) {
    reset();
    ++m_revision;
    // The sources are stored even when one is empty, which lets link() name the missing one later.
    m_vertexSource = vertexSource;
    m_fragmentSource = fragmentSource;
    if (vertexSource.empty())
        logError("GLProgram: no vertex shader source");
    if (fragmentSource.empty())
        logError("GLProgram: no fragment shader source");
    return !vertexSource.empty() && !fragmentSource.empty();
}

bool GLProgram::initWithFilenames(const std::string& vertexFile, const std::string& fragmentFile) {
    FileUtils* files = FileUtils::getInstance();
    std::string sources[2];
    const std::string* names[2] = {&vertexFile, &fragmentFile};
    for (int i = 0; i < 2; ++i) {
        // A missing file leaves its source empty, so initWithByteArrays() logs a second message
        // and returns false.
        if (files->isFileExist(*names[i]))
            sources[i] = files->getStringFromFile(*names[i]);
        else
            logError("GLProgram: shader file not found: %s", names[i]->c_str());
    }
    return initWithByteArrays(sources[0], sources[1]);
}

void GLProgram::addAttribute(const std::string& name, unsigned index) {
    m_attributes[name] = index;
}

bool GLProgram::link() {
    ++m_revision;
    m_uniformNames.clear();
    if (m_vertexSource.empty() || m_fragmentSource.empty()) {
        logError("GLProgram: cannot link: the %s shader is missing",
                 m_vertexSource.empty() ? "vertex" : "fragment");
        m_linked = false;
        return false;
    }
    // The built-ins come first whether or not the shaders declare them: the matrix is at location
    // 0, the sampler at 1, and the first other uniform at 2. Values from before a new link are
    // kept, as they are stored by name and not by location.
    m_uniformNames = {kUniformMVPMatrix, kUniformSampler};
    collectUniforms(m_vertexSource, m_uniformNames);
    collectUniforms(m_fragmentSource, m_uniformNames);
    m_linked = true;
    return true;
}

void GLProgram::updateUniforms() {
    // Called before a successful link() this leaves the flag false, and setUniformsForBuiltins()
    // then does nothing.
    m_builtinsFound = m_linked;
}

// The sources are not cleared, so a later link() would still use them, but without the attributes
// added before.
void GLProgram::reset() {
    m_attributes.clear();
    m_uniformNames.clear();
    m_values.clear();
    m_linked = false;
    m_builtinsFound = false;
    ++m_revision;
}

int GLProgram::getUniformLocationForName(const std::string& name) const {
    if (!m_linked)
        return -1;
    for (size_t i = 0; i < m_uniformNames.size(); ++i)
        if (m_uniformNames[i] == name)
            return static_cast<int>(i);
    return -1;
}

int GLProgram::getAttribLocation(const std::string& name) const {
    auto it = m_attributes.find(name);
    // The index is the one given to addAttribute(), and it is not checked against the shader text.
    return m_linked && it != m_attributes.end() ? static_cast<int>(it->second) : -1;
}

void GLProgram::use() {
    ++m_useCount;
}

void GLProgram::setUniformsForBuiltins() {
    if (!m_builtinsFound)
        return;
    // Headless there is no projection; the identity stands for it.
    static const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    setUniformLocationWithMatrix4fv(getUniformLocationForName(kUniformMVPMatrix), identity, 1);
}

void GLProgram::record(int location, const char* type, std::vector<float> values) {
    // A failed lookup gives -1, which is dropped silently here, so a setter can take a lookup's
    // result unchecked.
    if (location < 0 || static_cast<size_t>(location) >= m_uniformNames.size())
        return;
    UniformValue& v = m_values[m_uniformNames[location]];
    v.type = type;
    v.values = std::move(values);
    // Setting the same value again still counts.
    ++v.setCount;
}

void GLProgram::setUniformLocationWith1i(int location, int i1) {
    // Values are kept as floats, which hold every integer exactly only up to 16777216.
    record(location, "1i", {static_cast<float>(i1)});
}

void GLProgram::setUniformLocationWith1f(int location, float f1) {
    record(location, "1f", {f1});
}

void GLProgram::setUniformLocationWith2f(int location, float f1, float f2) {
    record(location, "2f", {f1, f2});
}

void GLProgram::setUniformLocationWith4f(int location, float f1, float f2, float f3, float f4) {
    record(location, "4f", {f1, f2, f3, f4});
}

void GLProgram::setUniformLocationWith2fv(int location, const float* values, unsigned count) {
    // The count is in vectors, not floats: 3 reads 6 floats. A null pointer leaves the earlier
    // value in place.
    if (values)
        record(location, "2fv", std::vector<float>(values, values + 2 * count));
}

void GLProgram::setUniformLocationWith4fv(int location, const float* values, unsigned count) {
    if (values)
        record(location, "4fv", std::vector<float>(values, values + 4 * count));
}

void GLProgram::setUniformLocationWithMatrix4fv(int location, const float* matrix, unsigned count) {
    // Each matrix takes 16 floats, so the array must hold 16 times count.
    if (matrix)
        record(location, "matrix4fv", std::vector<float>(matrix, matrix + 16 * count));
}

const GLProgram::UniformValue* GLProgram::uniformValue(const std::string& name) const {
    auto it = m_values.find(name);
    // The pointer leads into m_values and is no longer valid once reset() has emptied it.
    return it == m_values.end() ? nullptr : &it->second;
}

// Gives one line per uniform, such as "u_color 4f 1 0 0 1"; uniforms that were never set do not
// appear.
std::string GLProgram::describeUniforms() const {
    std::ostringstream out;
    for (const auto& entry : m_values) {
        out << entry.first << ' ' << entry.second.type;
        for (float f : entry.second.values)
            out << ' ' << f;
        out << '\n';
    }
    return out.str();
}

}  // namespace ox

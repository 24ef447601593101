/*
 * Checks that programs built from shader text find their uniforms, remember the values set on them
 * and fail to link without both stages, and that ShaderCache hands out and rebuilds shared
 * programs. A uniform name is first turned into a location, values are set through that location,
 * and the tests read them back by name. blurProgram() supplies a linked program to the uniform
 * tests, while the cache tests work on the shared ShaderCache instance. The fixture resets the
 * caches before and after each test.
 */
#include "render/GLProgram.h"

#include <gtest/gtest.h>

#include "base/AutoreleasePool.h"
#include "engine/sprite/SpriteTestSupport.h"
#include "render/ShaderCache.h"

namespace {

// Written to try the search for declarations: one uniform has a trailing comment, one has a
// precision qualifier before its type, and one stands inside a block comment and must not count.
// u_texture is used without being declared here.
const char* const kBlurFrag = R"(precision mediump float;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform vec2 blurSize;   // step between samples
uniform lowp vec4 substract;
/* uniform float notReally; */
void main() { gl_FragColor = texture2D(u_texture, v_texCoord) - substract; }
)";

class GLProgramTest : public ::testing::Test {
protected:
    void SetUp() override { ox_test::resetImageCaches(); }
    void TearDown() override { ox_test::resetImageCaches(); }

    // The order matters: OpenGL applies attribute bindings when a program is linked, and uniform
    // locations exist only after linking. The checks are EXPECT because gtest's ASSERT macros
    // cannot be used in a function that returns a value.
    ox::GLProgram* blurProgram() {
        ox::GLProgram* p = ox::GLProgram::create();
        EXPECT_TRUE(p->initWithByteArrays(ox::shaders::kPositionTextureColorVert, kBlurFrag));
        p->addAttribute(ox::GLProgram::kAttributeNamePosition, ox::GLProgram::kVertexAttribPosition);
        p->addAttribute(ox::GLProgram::kAttributeNameColor, ox::GLProgram::kVertexAttribColor);
        p->addAttribute(ox::GLProgram::kAttributeNameTexCoord, ox::GLProgram::kVertexAttribTexCoords);
        EXPECT_TRUE(p->link());
        p->updateUniforms();
        return p;
    }

    ox::AutoreleasePool pool;
};

TEST_F(GLProgramTest, FindsDeclaredAndBuiltInUniformsOnly) {
    ox::GLProgram* p = blurProgram();
    EXPECT_GE(p->getUniformLocationForName("blurSize"), 0);
    EXPECT_GE(p->getUniformLocationForName("substract"), 0);
    // Neither of these two is declared in kBlurFrag, yet both must be found.
    EXPECT_GE(p->getUniformLocationForName(ox::GLProgram::kUniformMVPMatrix), 0);
    EXPECT_GE(p->getUniformLocationForName(ox::GLProgram::kUniformSampler), 0);
    EXPECT_NE(p->getUniformLocationForName("blurSize"), p->getUniformLocationForName("substract"));
    // Both names occur only inside comments of the shader text, so a search that did not skip
    // comments would find them.
    EXPECT_EQ(p->getUniformLocationForName("notReally"), -1);
    EXPECT_EQ(p->getUniformLocationForName("step"), -1);
    EXPECT_EQ(p->getAttribLocation("a_texCoord"), 2);
}

TEST_F(GLProgramTest, RecordsUniformValuesByName) {
    ox::GLProgram* p = blurProgram();
    int blur = p->getUniformLocationForName("blurSize");
    int sub = p->getUniformLocationForName("substract");
    p->setUniformLocationWith2f(blur, 1.0f / 512, 1.0f / 256);
    const float zero[4] = {0, 0, 0, 0};
    p->setUniformLocationWith4fv(sub, zero, 1);
    // The second write replaces the first value but still raises setCount to 2.
    p->setUniformLocationWith2f(blur, 2.0f / 512, 2.0f / 256);
    p->setUniformLocationWith1f(-1, 5);  // ignored, as OpenGL does

    const ox::GLProgram::UniformValue* v = p->uniformValue("blurSize");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->type, "2f");
    // Exact comparison works because the divisors are powers of two: 2 / 512 is 0.00390625 and 2 /
    // 256 is 0.0078125, both exact in a float.
    EXPECT_EQ(v->values, (std::vector<float>{2.0f / 512, 2.0f / 256}));
    EXPECT_EQ(v->setCount, 2u);
    ASSERT_NE(p->uniformValue("substract"), nullptr);
    EXPECT_EQ(p->uniformValue("substract")->values, (std::vector<float>{0, 0, 0, 0}));
    // One line for each uniform set so far, with name, type and values. The built-in matrix is
    // absent because it gets its value only further down.
    EXPECT_EQ(p->describeUniforms(), "blurSize 2f 0.00390625 0.0078125\nsubstract 4fv 0 0 0 0\n");

    // OpenGL's glUniform calls act on the program in use, so use() comes before the built-ins are
    // set.
    p->use();
    p->setUniformsForBuiltins();
    ASSERT_NE(p->uniformValue(ox::GLProgram::kUniformMVPMatrix), nullptr);
    EXPECT_EQ(p->uniformValue(ox::GLProgram::kUniformMVPMatrix)->values.size(), 16u);
}

TEST_F(GLProgramTest, AMissingStageIsReportedAndTheProgramDoesNotLink) {
    ox_test::TempResources res;
    // Only the vertex file is written, so the load fails on the fragment file and the log has to
    // name that one.
    res.text("Shaders/plain.vsh", ox::shaders::kPositionTextureColorVert);
    ox::GLProgram* p = ox::GLProgram::create();
    ox_test::LogCatcher log;
    EXPECT_FALSE(p->initWithFilenames("Shaders/plain.vsh", "Shaders/example_Blur.fsh"));
    EXPECT_TRUE(log.contains("Shaders/example_Blur.fsh"));
    EXPECT_FALSE(p->link());
    EXPECT_FALSE(p->isLinked());
    // Without a successful link even a built-in uniform has no location.
    EXPECT_EQ(p->getUniformLocationForName(ox::GLProgram::kUniformMVPMatrix), -1);
    EXPECT_EQ(ox::GLProgram::createWithByteArrays("", "void main() {}"), nullptr);
}

TEST_F(GLProgramTest, ShaderCacheHoldsTheStandardProgramsAndTheGamesOwn) {
    auto* cache = ox::ShaderCache::getInstance();
    for (const char* key :
         {"ShaderPositionTextureColor", "ShaderPositionTexture", "ShaderPositionColor",
          "ShaderPositionTextureColorAlphaTest", "ShaderPosition_uColor", "ShaderPositionTextureGray"}) {
        SCOPED_TRACE(key);
        ox::GLProgram* p = cache->programForKey(key);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->isLinked());
        EXPECT_EQ(p->getAttribLocation("a_position"), 0);
    }
    // Compared with 0 and not for truth, since 0 is a valid location and -1 means not found.
    EXPECT_GE(cache->programForKey(ox::kShaderPositionUColor)->getUniformLocationForName("u_color"), 0);
    EXPECT_GE(cache->programForKey(ox::kShaderPositionTextureColorAlphaTest)
                  ->getUniformLocationForName("u_alphaValue"),
              0);

    ox_test::LogCatcher log;
    // An unknown key gives null and a log line naming it, not a substitute program. The same key
    // works below once a program is added under it.
    EXPECT_EQ(cache->programForKey("ShaderPositionTextureBlur"), nullptr);
    EXPECT_TRUE(log.contains("ShaderPositionTextureBlur"));

    ox::GLProgram* blur =
        ox::GLProgram::createWithByteArrays(ox::shaders::kPositionTextureColorVert, "void main() {}");
    cache->addProgram(blur, "ShaderPositionTextureBlur");
    EXPECT_EQ(cache->programForKey("ShaderPositionTextureBlur"), blur);
}

TEST_F(GLProgramTest, ReloadRebuildsTheStandardProgramsInPlace) {
    auto* cache = ox::ShaderCache::getInstance();
    // Holding the object across the reload lets the test compare pointers: the cache must rebuild
    // this same program, so that pointers kept elsewhere stay valid.
    ox::RefPtr<ox::GLProgram> held = cache->programForKey(ox::kShaderPositionUColor);
    // Sets a value first, so that its loss in the rebuild can be seen at the end.
    held->setUniformLocationWith4f(held->getUniformLocationForName("u_color"), 1, 0, 0, 1);
    cache->reloadDefaultShaders();
    cache->reloadDefaultShaders();
    EXPECT_EQ(cache->getReloadCount(), 2u);
    EXPECT_EQ(cache->programForKey(ox::kShaderPositionUColor), held.get());
    EXPECT_TRUE(held->isLinked());
    // A rebuilt program has lost what was set on it before.
    EXPECT_EQ(held->uniformValue("u_color"), nullptr);
}

}  // namespace

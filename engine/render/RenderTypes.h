#pragma once

#include "base/Types.h"

namespace ox {

// Blend factors with the values OpenGL ES gives them, so a windowed backend can pass them straight on.
constexpr unsigned kBlendZero = 0;
constexpr unsigned kBlendOne = 1;
constexpr unsigned kBlendSrcColor = 0x0300;
constexpr unsigned kBlendOneMinusSrcColor = 0x0301;
constexpr unsigned kBlendSrcAlpha = 0x0302;
constexpr unsigned kBlendOneMinusSrcAlpha = 0x0303;
constexpr unsigned kBlendDstAlpha = 0x0304;
constexpr unsigned kBlendOneMinusDstAlpha = 0x0305;

struct BlendFunc {
    unsigned src = kBlendOne;
    unsigned dst = kBlendOneMinusSrcAlpha;

    bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    bool operator!=(const BlendFunc& o) const { return !(*this == o); }

    // Images are loaded with premultiplied alpha, so this is what a sprite starts with.
    static constexpr BlendFunc alphaPremultiplied() { return {kBlendOne, kBlendOneMinusSrcAlpha}; }
    static constexpr BlendFunc alphaNonPremultiplied() { return {kBlendSrcAlpha, kBlendOneMinusSrcAlpha}; }
    static constexpr BlendFunc additive() { return {kBlendSrcAlpha, kBlendOne}; }
    static constexpr BlendFunc disabled() { return {kBlendOne, kBlendZero}; }
};

struct Vertex3F {
    float x = 0, y = 0, z = 0;
};

struct Tex2F {
    float u = 0, v = 0;
};

// One corner of a textured quad: position in node space, colour, texture coordinate (0..1, v down).
struct QuadVertex {
    Vertex3F position;
    Color4B color;
    Tex2F texCoord;
};

// The four corners a sprite draws as one triangle strip, in the order of the fields.
struct Quad {
    QuadVertex tl;
    QuadVertex bl;
    QuadVertex tr;
    QuadVertex br;
};

}  // namespace ox

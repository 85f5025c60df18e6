/*
 * Holds the GLSL text for three kinds of drawing: lit meshes, billboards and the UI. Each vertex
 * shader's outputs must match the inputs of its fragment shader by name and type, and its
 * attribute locations must match the layout set up by the drawing code. The fragment shaders write
 * colour already multiplied by alpha, so blending has to take the source colour at full weight.
 */
#include "engine/gl/ShaderSources.h"

namespace engine::gl::shaders {

// The model matrix arrives as four column attributes. Normals use its inverse transpose so they
// stay perpendicular under uneven scale: with scale (2, 1, 1) the normal (1, 1, 0) becomes (0.5,
// 1, 0). The matrix must therefore be invertible. Untransformed position and normal are passed on
// as well, for the triplanar mapping, which thus sticks to the object when it moves.
const char* const MESH_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aEmissionFlags;  // emission rgb, flags (1 flat, 2 unlit, 4 textured, 8 triplanar)
layout(location = 9) in vec4 aUvRect;
layout(location = 10) in vec4 aTiling;  // scale xy, offset zw

uniform mat4 uViewProjection;

out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
out vec3 vLocalPosition;
out vec3 vLocalNormal;
flat out vec4 vTiling;
flat out vec4 vColor;
flat out vec4 vEmissionFlags;
flat out vec4 vUvRect;

void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = transpose(inverse(mat3(model))) * aNormal;
    vUv = aUv * aTiling.xy + aTiling.zw;
    vLocalPosition = aPosition;
    vLocalNormal = aNormal;
    vTiling = aTiling;
    vColor = aColor;
    vEmissionFlags = aEmissionFlags;
    vUvRect = aUvRect;
    gl_Position = uViewProjection * world;
}
)";

// Flags are bits held in a float: for 6, floor(6 / 2) = 3 and floor(6 / 4) = 1 are odd, so unlit
// and textured are set. Triplanar wins over textured and blends three projections by the normal,
// so (0, 1, 0) uses only the xz one. In a cell spanning 0.5 to 0.75, uv 2.25 wraps to 0.25 and
// lands at 0.5625; the half-texel clamp keeps filtering out of neighbouring cells. Texels are
// divided by their alpha because the final line multiplies by the instance's alpha alone. Flat
// shading takes the face normal from screen derivatives and turns it towards the camera.
const char* const MESH_FRAGMENT = R"(
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in vec3 vLocalPosition;
in vec3 vLocalNormal;
flat in vec4 vTiling;
flat in vec4 vColor;
flat in vec4 vEmissionFlags;
flat in vec4 vUvRect;

uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;  // the way the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform sampler2D uAtlas;

out vec4 fragColor;

bool Flag(float flags, float bit) { return mod(floor(flags / bit), 2.0) > 0.5; }

// Tiling inside an atlas cell: wrap by hand, and take derivatives of the unwrapped coordinates so the wrap
// seam does not fall to the smallest mip level.
vec3 SampleCell(vec2 uv) {
    vec2 cell = vUvRect.zw - vUvRect.xy;
    vec2 atlasUv = vUvRect.xy + fract(uv) * cell;
    vec2 texel = 0.5 / vec2(textureSize(uAtlas, 0));
    atlasUv = clamp(atlasUv, min(vUvRect.xy, vUvRect.zw) + texel, max(vUvRect.xy, vUvRect.zw) - texel);
    vec4 t = textureGrad(uAtlas, atlasUv, dFdx(uv) * cell, dFdy(uv) * cell);
    return t.a > 0.0 ? t.rgb / t.a : vec3(0.0);
}

void main() {
    float flags = vEmissionFlags.w;
    vec3 toCamera = normalize(uCameraPosition - vWorldPosition);
    vec3 base = vColor.rgb;
    if (Flag(flags, 8.0)) {
        vec3 w = pow(abs(normalize(vLocalNormal)), vec3(4.0));
        w /= w.x + w.y + w.z;
        vec3 p = vLocalPosition;
        base *= SampleCell(p.zy * vTiling.xy + vTiling.zw) * w.x + SampleCell(p.xz * vTiling.xy + vTiling.zw) * w.y +
                SampleCell(p.xy * vTiling.xy + vTiling.zw) * w.z;
    } else if (Flag(flags, 4.0)) {
        base *= SampleCell(vUv);
    }
    vec3 color;
    if (Flag(flags, 2.0)) {
        color = base;
    } else {
        vec3 n = Flag(flags, 1.0) ? cross(dFdx(vWorldPosition), dFdy(vWorldPosition)) : vNormal;
        n = normalize(n);
        if (Flag(flags, 1.0) && dot(n, toCamera) < 0.0) n = -n;
        vec3 toLight = -normalize(uLightDirection);
        float diffuse = max(dot(n, toLight), 0.0);
        vec3 halfway = normalize(toLight + toCamera);
        float specular = pow(max(dot(n, halfway), 0.0), 32.0) * 0.18 * step(0.0, diffuse);
        color = base * (uAmbient + uLightColor * diffuse) + uLightColor * specular;
    }
    color += vEmissionFlags.rgb;
    fragColor = vec4(color * vColor.a, vColor.a);
}
)";

// Corners arrive already placed in world space, so only the camera's matrix is applied here.
const char* const BILLBOARD_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;

uniform mat4 uViewProjection;

out vec2 vUv;
out vec4 vColor;

void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// With uAdditive at 1 the output alpha is 0, so a blend of ONE and ONE_MINUS_SRC_ALPHA keeps the
// whole background and adds the colour. At 0 the same blend covers normally, so both kinds can
// share one blend state.
const char* const BILLBOARD_FRAGMENT = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
uniform float uAdditive;
out vec4 fragColor;

void main() {
    vec4 c = texture(uAtlas, vUv) * vColor;
    // Premultiplied colour; additive blending keeps the colour and drops the coverage.
    fragColor = vec4(c.rgb, c.a * (1.0 - uAdditive));
}
)";

// Maps pixels with the origin at the bottom-left to clip space: on a 1600x1200 screen (400, 900)
// becomes (-0.5, 0.5). The pixel position is also passed on for the clip test.
const char* const UI_VERTEX = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec2 aFill;
layout(location = 5) in vec4 aFillShape;
layout(location = 6) in vec4 aClip;
layout(location = 7) in float aMode;

uniform vec2 uScreenSize;

out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec2 vScreen;
flat out vec2 vFill;
flat out vec4 vFillShape;
flat out vec4 vClip;
flat out float vMode;

void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vScreen = aPosition;
    vFill = aFill;
    vFillShape = aFillShape;
    vClip = aClip;
    vMode = aMode;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const UI_FRAGMENT = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec2 vScreen;
flat in vec2 vFill;
flat in vec4 vFillShape;
flat in vec4 vClip;
flat in float vMode;

uniform sampler2D uSprites;
uniform sampler2D uFont;

out vec4 fragColor;

const float TWO_PI = 6.28318530718;

void main() {
    if (vClip.z >= vClip.x &&
        (vScreen.x < vClip.x || vScreen.y < vClip.y || vScreen.x > vClip.z || vScreen.y > vClip.w)) discard;
    if (vFill.x > 0.5) {
        float value;
        if (vFill.x < 1.5) {
            value = dot(vLocal, vFillShape.xy) + vFillShape.z;
        } else {
            vec2 d = vLocal - vFillShape.xy;
            float turned = (atan(d.y, d.x) - vFillShape.z) * sign(vFillShape.w);
            value = mod(turned, TWO_PI) / abs(vFillShape.w);
        }
        if (value > vFill.y) discard;
    }
    if (vMode < 0.5) {
        fragColor = texture(uSprites, vUv) * vColor;
    } else {
        float distance = texture(uFont, vUv).r;
        float width = max(fwidth(distance) * 0.75, 1e-4);
        float coverage = smoothstep(0.5 - width, 0.5 + width, distance);
        fragColor = vColor * coverage;
    }
}
)";

}  // namespace engine::gl::shaders

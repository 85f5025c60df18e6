#pragma once
// One frame's worth of things to draw, in plain data: whoever walks the scene fills it, the GL renderer
// consumes it. World space is y up, z forward (left-handed); screen space is in pixels with the origin at the
// bottom-left corner of the render target, y up.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// A rectangle in pixels: (x, y) is its bottom-left corner.
struct PixelRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
};

// Built-in meshes, sized like the usual engine primitives: sphere and cube 1 unit across, cylinder and
// capsule 2 high and 1 across, cone 1 high with a base 1 across (apex up), quad 1x1 in the XY plane facing
// -z. The detailed sphere is the sphere with sixteen times the faces, for a large body seen up close (the
// planet), whose outline must stay round.
enum class PrimitiveType : uint8_t { Sphere, Cube, Cone, Cylinder, Capsule, Quad, DetailedSphere };
inline constexpr int PRIMITIVE_TYPE_COUNT = 7;

enum class ClearFlags : uint8_t { SolidColor, DepthOnly, Nothing };

struct RenderCamera {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    // Normalised viewport: (0, 0, 1, 1) covers the whole target.
    PixelRect viewport{0, 0, 1, 1};
    glm::vec4 clearColor{0.05f, 0.06f, 0.12f, 1.0f};
    ClearFlags clearFlags = ClearFlags::SolidColor;
};

struct DirectionalLight {
    // The direction the light travels in, world space.
    glm::vec3 direction{-0.4f, -0.6f, 0.7f};
    glm::vec3 color{1.0f, 1.0f, 1.0f};
    float intensity = 1.0f;
    glm::vec3 ambient{0.22f, 0.24f, 0.30f};
};

struct RenderMaterial {
    glm::vec4 color{1.0f};  // alpha below 1 draws the mesh blended, after the opaque ones
    glm::vec3 emission{0.0f};
    std::string texture;  // a sprite atlas name; empty for none
    glm::vec2 textureScale{1.0f, 1.0f};
    glm::vec2 textureOffset{0.0f, 0.0f};
    bool flatShading = false;
    bool unlit = false;
    // The texture is projected along the mesh's three local axes and blended by the normal, instead of read
    // through the mesh's own coordinates: no seam or pinch at a sphere's poles. The scale counts repeats
    // per unit of the mesh.
    bool triplanar = false;
};

struct MeshInstance {
    PrimitiveType mesh = PrimitiveType::Cube;
    glm::mat4 world{1.0f};
    RenderMaterial material;
};

// A polyline drawn as a strip that faces the camera. Widths and colours spread evenly from the first point to
// the last: one value is constant, two are start and end, one per point is exact.
struct LineStrip {
    std::vector<glm::vec3> points;
    std::vector<float> widths{0.1f};
    std::vector<glm::vec4> colors{glm::vec4(1.0f)};
    bool loop = false;
};

enum class BlendMode : uint8_t { Alpha, Additive };

struct ParticleQuad {
    glm::vec3 position{0.0f};
    float size = 1.0f;
    glm::vec4 color{1.0f};
    float rotation = 0.0f;  // degrees, around the view axis
};

struct ParticleBatch {
    std::string sprite = "particle";
    BlendMode blend = BlendMode::Alpha;
    std::vector<ParticleQuad> quads;
};

enum class ImageType : uint8_t { Simple, Sliced, Filled };
enum class FillMethod : uint8_t { Horizontal, Vertical, Radial90, Radial180, Radial360 };

enum class TextAnchor : uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// Placement shared by UI items: the rect, and a rotation in degrees (counter-clockwise) around the pivot,
// given in fractions of the rect.
struct UiPlacement {
    PixelRect rect;
    glm::vec2 pivot{0.5f, 0.5f};
    float rotation = 0.0f;
    // Items are clipped to this rect when it has a size (scroll views, masks).
    PixelRect clip{0, 0, 0, 0};
};

struct UiImage {
    UiPlacement placement;
    std::string sprite;  // empty draws a solid rect
    glm::vec4 color{1.0f};
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1.0f;
    // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial90: the corner it
    // turns around, 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right. Radial180: the edge it turns
    // around, 0 bottom, 1 left, 2 top, 3 right. Radial360: the side it starts from, 0 bottom, 1 right, 2 top,
    // 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    float sliceScale = 1.0f;  // screen pixels per sprite border pixel when sliced
};

// A run of the text drawn in its own colour, weight and size; start and length count bytes of the UTF-8
// text.
struct TextSpan {
    int start = 0;
    int length = 0;
    glm::vec4 color{1.0f};
    bool bold = false;
    float size = 0.0f;  // pixels; 0 keeps the text's own size
};

struct UiText {
    UiPlacement placement;
    std::string text;  // UTF-8; '\n' breaks a line
    float fontSize = 24.0f;
    glm::vec4 color{1.0f};
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool bold = false;
    float lineSpacing = 1.0f;
    int visibleCharacters = -1;  // negative shows all
    std::vector<TextSpan> spans;
};

using UiItem = std::variant<UiImage, UiText>;

struct RenderList {
    RenderCamera camera;
    DirectionalLight light;
    std::vector<MeshInstance> meshes;
    std::vector<LineStrip> lines;
    std::vector<ParticleBatch> particles;
    std::vector<UiItem> ui;  // drawn in order, over the 3D scene

    void Clear() {
        meshes.clear();
        lines.clear();
        particles.clear();
        ui.clear();
    }
};

}  // namespace engine

#pragma once
// A linked GL program. Sources are written once without a version line: the header for desktop GL 3.3 core or
// for OpenGL ES 3.0 is put in front, so the same shaders run on phones.

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/gl/GlApi.h"
#include "engine/gl/GlObjects.h"

namespace engine::gl {

enum class ShaderDialect { Desktop330, Es300 };

// The version line and precision defaults for a dialect.
std::string ShaderHeader(ShaderDialect dialect);

class Shader {
public:
    // Compiles and links; on failure returns false with the driver's log in `error`.
    bool Build(ShaderDialect dialect, std::string_view vertexSource, std::string_view fragmentSource,
               std::string* error);
    void Use() const { glUseProgram(program.Get()); }
    GLint Uniform(const char* name);
    bool Valid() const { return bool(program); }

private:
    ProgramName program;
    std::unordered_map<std::string, GLint> uniforms;
};

}  // namespace engine::gl

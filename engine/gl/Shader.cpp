/*
 * Compiles a vertex and a fragment source behind a common header, links them into a program and
 * caches its uniform locations. Build must succeed before Uniform is used. A failed Build leaves
 * the earlier program and its cached locations in place.
 */
#include "engine/gl/Shader.h"

#include <vector>

namespace engine::gl {

// GLSL wants the version line before anything else, so this goes in front of each source. ES
// fragment shaders have no default float precision, hence the extra lines there.
std::string ShaderHeader(ShaderDialect dialect) {
    if (dialect == ShaderDialect::Es300)
        return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    return "#version 330 core\n";
}

namespace {

GLuint Compile(GLenum stage, const std::string& source, std::string* error) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one zeroed byte, so that an empty log still reads as a terminated string.
        std::vector<char> log(size_t(std::max(length, 1)));
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        if (error)
            *error =
                std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

bool Shader::Build(ShaderDialect dialect, std::string_view vertexSource, std::string_view fragmentSource,
                   std::string* error) {
    const std::string header = ShaderHeader(dialect);
    const GLuint vs = Compile(GL_VERTEX_SHADER, header + std::string(vertexSource), error);
    if (!vs) return false;
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, header + std::string(fragmentSource), error);
    // The vertex shader already exists at this point and must be deleted by hand.
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    ProgramName linked(glCreateProgram());
    glAttachShader(linked.Get(), vs);
    glAttachShader(linked.Get(), fs);
    glLinkProgram(linked.Get());
    // GL only marks attached shaders for deletion, so the program keeps them as long as it needs
    // them.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(linked.Get(), GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(linked.Get(), GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(size_t(std::max(length, 1)));
        glGetProgramInfoLog(linked.Get(), length, nullptr, log.data());
        if (error) *error = std::string("link: ") + log.data();
        return false;
    }
    program = std::move(linked);
    // Locations belong to one program, so those of the previous one are dropped.
    uniforms.clear();
    return true;
}

// A name the program does not use gives -1, which is cached as well; GL ignores uniform writes to
// -1.
GLint Shader::Uniform(const char* name) {
    auto it = uniforms.find(name);
    if (it != uniforms.end()) return it->second;
    const GLint location = glGetUniformLocation(program.Get(), name);
    uniforms.emplace(name, location);
    return location;
}

}  // namespace engine::gl

/*
 * Turns a pair of shader sources into a linked GL program, stopping with an exception at the first
 * stage that fails. A GL context must be current, and the caller owns the returned program.
 */
#include "platform/gl/program.h"

#include <stdexcept>
#include <string>

#include "platform/gl/gl_api.h"

namespace Gl {
namespace {

unsigned Compile(unsigned type, const char* source) {
  const unsigned shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  int ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    // A longer log is cut to fit, with its closing zero kept.
    char log[1024];
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    throw std::runtime_error(std::string("A shader does not compile: ") + log);
  }
  return shader;
}

}  // namespace

unsigned Link(const char* vertexSource, const char* fragmentSource) {
  const unsigned vertex = Compile(GL_VERTEX_SHADER, vertexSource);
  const unsigned fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
  const unsigned program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // While attached, a shader is only marked for deletion; GL frees it along with the program, so
  // the caller has just one object to delete.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  int ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024];
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    throw std::runtime_error(std::string("A shader program does not link: ") + log);
  }
  return program;
}

}  // namespace Gl

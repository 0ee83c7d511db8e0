/*
 * Draws the interface with OpenGL, using one vertex layout and three programs. The constructor
 * creates the programs, atlas texture and buffers once; each Draw rebuilds the batch, groups its
 * quads into runs that share a program, uploads them and issues one indexed call per run. The
 * index pattern is the same for every quad, so its buffer is kept between frames and only grows.
 * Construction, drawing and destruction all need the same GL objects to be reachable from the
 * current context.
 */
#include "platform/gl/interface_renderer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gl/gl_api.h"
#include "platform/gl/interface_runs.h"
#include "platform/gl/mipmaps.h"
#include "platform/gl/program.h"
#include "platform/gl/shaders.h"

namespace Gl {

InterfaceRenderer::InterfaceRenderer(const FontAtlas* font) : font_(font) {
  // All three programs share one vertex shader, so a single vertex array serves them.
  glyphProgram_ = Link(kInterfaceVertexShader, InterfaceFragmentShader(InterfaceShading::Glyphs).c_str());
  boxProgram_ = Link(kInterfaceVertexShader, InterfaceFragmentShader(InterfaceShading::Boxes).c_str());
  shapeProgram_ = Link(kInterfaceVertexShader, InterfaceFragmentShader(InterfaceShading::AnyShape).c_str());
  // glUniform1i sets the program in use, hence the bind first. Unit 0 matches the GL_TEXTURE0 that
  // Draw binds the atlas to.
  glUseProgram(glyphProgram_);
  glUniform1i(glGetUniformLocation(glyphProgram_, "uAtlas"), 0);
  glUseProgram(0);

  glGenTextures(1, &atlasTexture_);
  glBindTexture(GL_TEXTURE_2D, atlasTexture_);
  // Atlas rows are tightly packed single bytes; with the default alignment of 4, a row 5 wide
  // would be read as 8 bytes. The setting stays in force afterwards.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (font_ != nullptr) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font_->Width(), font_->Height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 font_->Bitmap().data());
    // Level 0 is the bitmap itself, so levels[i] is uploaded as level i + 1. The mipmapped filter
    // needs the chain down to 1 by 1, or the texture is incomplete: a 256 by 128 atlas needs eight
    // levels below it.
    const std::vector<MipLevel> levels = MipLevelsBelow(font_->Width(), font_->Height(), font_->Bitmap());
    for (std::size_t i = 0; i < levels.size(); ++i) {
      glTexImage2D(GL_TEXTURE_2D, static_cast<int>(i + 1), GL_R8, levels[i].width, levels[i].height, 0, GL_RED,
                   GL_UNSIGNED_BYTE, levels[i].pixels.data());
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  } else {
    // A single texel gives the texture valid contents without a font, when the batch emits no
    // glyphs.
    const std::uint8_t blank = 0;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &blank);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);

  glGenVertexArrays(1, &vertexArray_);
  glBindVertexArray(vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  // Thirteen floats, 52 bytes a vertex. The attributes read neighbouring members as vectors, so
  // reordering InterfaceVertex means changing these too.
  const auto stride = static_cast<GLsizei>(sizeof(InterfaceVertex));
  auto attribute = [&](unsigned location, int size, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
  };
  attribute(0, 2, offsetof(InterfaceVertex, x));
  attribute(1, 2, offsetof(InterfaceVertex, localX));
  attribute(2, 4, offsetof(InterfaceVertex, r));
  attribute(3, 1, offsetof(InterfaceVertex, kind));
  attribute(4, 4, offsetof(InterfaceVertex, params));
  glGenBuffers(1, &indexBuffer_);
  // The vertex array remembers this binding, so it must still be bound here.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBindVertexArray(0);
}

InterfaceRenderer::~InterfaceRenderer() {
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteBuffers(1, &indexBuffer_);
  glDeleteVertexArrays(1, &vertexArray_);
  glDeleteTextures(1, &atlasTexture_);
  glDeleteProgram(glyphProgram_);
  glDeleteProgram(boxProgram_);
  glDeleteProgram(shapeProgram_);
}

// Every quad is two triangles of its four corners; the pattern is kept for the most quads seen.
void InterfaceRenderer::EnsureIndices(int quads) {
  if (quads <= indexedQuads_) return;
  // At least doubles, so a slowly growing interface seldom rebuilds the buffer: with 100 quads
  // held, asking for 101 makes 200.
  indexedQuads_ = std::max(quads, indexedQuads_ * 2);
  std::vector<std::uint32_t> indices;
  indices.reserve(static_cast<std::size_t>(indexedQuads_) * 6);
  for (std::uint32_t quad = 0; quad < static_cast<std::uint32_t>(indexedQuads_); ++quad) {
    // Quad 2 starts at vertex 8 and gives 8, 9, 10 and 8, 10, 11. Indices are 32-bit because 16
    // bits would run out after 16384 quads.
    const std::uint32_t first = quad * 4;
    for (std::uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(first + corner);
  }
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STATIC_DRAW);
}

void InterfaceRenderer::Draw(const Engine::GameObject& canvasRoot, int width, int height) {
  const Engine::UI::CanvasScale canvas = Engine::UI::ScaleFor(static_cast<float>(width), static_cast<float>(height));
  batch_.Build(canvasRoot, canvas, font_);
  const int quads = batch_.QuadCount();
  if (quads == 0) return;
  // Runs count quads within grouped_, so that is the list to upload, not the batch's own.
  const std::vector<InterfaceRun> runs = GroupIntoRuns(batch_.Vertices(), grouped_);
  glBindVertexArray(vertexArray_);
  // Fills the index buffer of whichever vertex array is bound, so it has to follow the bind above.
  EnsureIndices(quads);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(grouped_.size() * sizeof(InterfaceVertex)), grouped_.data(),
               GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlasTexture_);
  // Painting order alone decides what covers what.
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that coverage builds up: 0.5 over 0.5 gives 0.75, where the
  // colour factors would give 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // A program keeps its uniforms: the canvas size goes to each once a frame, not to every run.
  for (const unsigned program : {glyphProgram_, boxProgram_, shapeProgram_}) {
    glUseProgram(program);
    glUniform2f(glGetUniformLocation(program, "uCanvas"), canvas.width, canvas.height);
  }
  for (const InterfaceRun& run : runs) {
    glUseProgram(ProgramFor(run.shading));
    // The last argument is a byte offset into the index buffer: a run starting at quad 10 begins
    // at 10 * 6 * 4 = 240.
    glDrawElements(
        GL_TRIANGLES, run.quads * 6, GL_UNSIGNED_INT,
        reinterpret_cast<const void*>(static_cast<std::uintptr_t>(run.firstQuad) * 6 * sizeof(std::uint32_t)));
  }
  // Blending is off again on return, while the depth test stays off and the last program stays in
  // use.
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

unsigned InterfaceRenderer::ProgramFor(InterfaceShading shading) const {
  switch (shading) {
    case InterfaceShading::Glyphs:
      return glyphProgram_;
    case InterfaceShading::Boxes:
      return boxProgram_;
    case InterfaceShading::AnyShape:
      // The general program also serves as the fallback for other values.
      break;
  }
  return shapeProgram_;
}

}  // namespace Gl

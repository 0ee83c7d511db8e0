#include "platform/gl/gl_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

#include "engine/game_object.h"
#include "engine/mesh_renderer.h"
#include "engine/particle_system.h"
#include "engine/time.h"
#include "engine/ui/canvas_position.h"
#include "engine/ui/ui_raycaster.h"
#include "platform/gl/frustum.h"
#include "platform/gl/gl_api.h"
#include "platform/gl/mesh.h"
#include "platform/gl/program.h"
#include "platform/gl/shaders.h"

namespace Gl {
namespace {

// The look of the scene.
constexpr Engine::Color kSkyTop{0.36f, 0.68f, 1.0f, 1.0f};
constexpr Engine::Color kSkyBottom{1.0f, 0.84f, 0.9f, 1.0f};
// The skyline's picture: its bottom fifth repeats below its foot, in rows of windows about this
// far apart in the world.
constexpr float kRepeatingShare = 0.2f;
constexpr float kWindowRowSpacing = 1.3f;
// How much of the sky's lower colour the far skyline takes on.
constexpr float kSkylineFog = 0.38f;
// How much of the sky's lower colour the fog bands take on, at their distance.
constexpr float kFogFade = 0.28f;
// How far above and below the camera to look for what may be seen.
constexpr float kVisibleAbove = 7.0f;
constexpr float kVisibleBelow = 16.0f;
// The camera looks slightly down on the character, so the tower below fills the view.
constexpr Engine::Vector3 kViewDirection{0.0f, -0.32f, 1.0f};
// A particle faded this far is not drawn.
constexpr float kUnseenAlpha = 0.01f;

}  // namespace

// A mesh kept on the CPU, laid out once for each shape of a batch into one vertex buffer: a software
// renderer can draw each instance of an instanced draw as a draw of its own, at a cost per draw far
// above that of the vertices. Its index buffer holds the mesh's indices for as many copies as the
// largest batch yet.
struct Renderer::MeshBuffers {
  MeshData data;
  unsigned indexBuffer = 0;
  // How many copies the index buffer has been filled for. It never shrinks.
  int copies = 0;

  // Only a name is made here; the indices are uploaded by the first BindIndices.
  explicit MeshBuffers(MeshData mesh) : data(std::move(mesh)) { glGenBuffers(1, &indexBuffer); }
  ~MeshBuffers() { glDeleteBuffers(1, &indexBuffer); }
  MeshBuffers(const MeshBuffers&) = delete;
  MeshBuffers& operator=(const MeshBuffers&) = delete;

  // A vertex is six floats: position, then normal.
  int VertexCount() const { return static_cast<int>(data.vertices.size() / 6); }
  int IndexCount() const { return static_cast<int>(data.indices.size()); }

  // Binds the index buffer (to the vertex array in use) with room for `needed` copies.
  void BindIndices(int needed) {
    // Bound even when the buffer is large enough, because the vertex array remembers its index
    // buffer and the box and the card share one vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    if (needed <= copies) return;
    // At least doubling keeps a slowly growing batch from uploading again each frame: with room
    // for 4, a need of 5 gives 8, while a need of 20 gives 20.
    copies = std::max(needed, copies * 2);
    std::vector<std::uint32_t> indices;
    indices.reserve(data.indices.size() * static_cast<std::size_t>(copies));
    for (int copy = 0; copy < copies; ++copy) {
      // Each copy's indices are shifted past the vertices of the copies before it: with 24
      // vertices per mesh, index 3 of copy 2 becomes 51. They are widened to 32 bits because the
      // sum can outgrow the mesh's 16-bit indices.
      const auto first = static_cast<std::uint32_t>(copy * VertexCount());
      for (const unsigned short index : data.indices) indices.push_back(first + index);
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
  }
};

// A texture to draw into through its framebuffer (`resolved`), with a multisampled colour and depth
// buffer in front of it when `withSamples`: drawn into for smooth edges, and resolved into a
// framebuffer of the same format, its own texture's or another target's.
struct Renderer::Target {
  int width;
  int height;
  // Stays 0 in a target made without samples, so ResolveInto is meant for targets made with them.
  unsigned multisampled = 0;
  unsigned renderbuffers[2] = {0, 0};  // colour and depth
  unsigned texture = 0;
  unsigned resolved = 0;  // the texture's framebuffer

  // Leaves one of its own framebuffers bound, so callers must note the screen's framebuffer before
  // making a target and bind what they need afterwards.
  Target(int w, int h, bool withSamples) : width(w), height(h) {
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &resolved);
    glBindFramebuffer(GL_FRAMEBUFFER, resolved);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    if (!withSamples) return;
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Four samples, or fewer where the driver's limit is lower.
    const GLsizei samples = std::min(4, maxSamples);
    glGenRenderbuffers(2, renderbuffers);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers[0]);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers[1]);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &multisampled);
    glBindFramebuffer(GL_FRAMEBUFFER, multisampled);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffers[0]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, renderbuffers[1]);
  }

  ~Target() {
    // OpenGL ignores the name 0, so a target without samples can be deleted the same way.
    glDeleteFramebuffers(1, &multisampled);
    glDeleteFramebuffers(1, &resolved);
    glDeleteRenderbuffers(2, renderbuffers);
    glDeleteTextures(1, &texture);
  }
  Target(const Target&) = delete;
  Target& operator=(const Target&) = delete;

  // Made anew when the size changes.
  static void Fit(std::unique_ptr<Target>& target, int w, int h, bool withSamples) {
    // Only the size is compared, not `withSamples`, so a given pointer must be fitted with the
    // same choice each time: background_ without samples, frame_ with them.
    if (target && target->width == w && target->height == h) return;
    // The old target goes first, so that two sets of buffers are not held at once.
    target.reset();
    target = std::make_unique<Target>(w, h, withSamples);
  }

  // The destination must have this target's size and format, since OpenGL ES resolves samples only
  // between equal rectangles and matching formats. It is left bound for both reading and drawing.
  void ResolveInto(unsigned framebuffer) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, multisampled);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  }
};

// A screen of its own for DrawFitted, with the depth a screen has.
struct Renderer::FittedTarget {
  int width;
  int height;
  unsigned texture = 0;
  unsigned depth = 0;
  unsigned framebuffer = 0;

  // Needs no samples of its own: Draw smooths the shapes in frame_ and lays the result over this
  // target.
  FittedTarget(int w, int h) : width(w), height(h) {
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
  }
  ~FittedTarget() {
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &depth);
    glDeleteTextures(1, &texture);
  }
  FittedTarget(const FittedTarget&) = delete;
  FittedTarget& operator=(const FittedTarget&) = delete;
};

namespace {

// The framebuffer being drawn to: the screen's, whatever its name.
unsigned BoundFramebuffer() {
  // Must be asked before a target is made or bound, since both change the answer.
  GLint bound = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
  return static_cast<unsigned>(bound);
}

// Whether the screen multisamples of itself (the browser's antialiased canvas).
bool ScreenMultisamples() {
  // The answer describes the framebuffer bound at the moment, so the constructor asks while the
  // screen's is still bound.
  GLint buffers = 0;
  glGetIntegerv(GL_SAMPLE_BUFFERS, &buffers);
  return buffers > 0;
}

}  // namespace

Renderer::Renderer(const FontAtlas* font) : interface_(font), skyTop_(kSkyTop), skyBottom_(kSkyBottom) {
  glGenVertexArrays(1, &shapeVertexArray_);
  glBindVertexArray(shapeVertexArray_);
  glGenBuffers(1, &shapeVertexBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, shapeVertexBuffer_);
  // Every vertex carries its shape's placement and colour, as an instance's attributes would.
  const auto stride = static_cast<GLsizei>(sizeof(ShapeVertex));
  auto attribute = [&](unsigned location, int size, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
  };
  attribute(0, 3, offsetof(ShapeVertex, position));
  attribute(1, 3, offsetof(ShapeVertex, normal));
  attribute(2, 3, offsetof(ShapeVertex, shape) + offsetof(Instance, offset));
  attribute(3, 3, offsetof(ShapeVertex, shape) + offsetof(Instance, scale));
  attribute(4, 4, offsetof(ShapeVertex, shape) + offsetof(Instance, color));
  attribute(5, 1, offsetof(ShapeVertex, shape) + offsetof(Instance, gloss));
  attribute(6, 4, offsetof(ShapeVertex, shape) + offsetof(Instance, rim));
  attribute(7, 1, offsetof(ShapeVertex, shape) + offsetof(Instance, mark));
  glBindVertexArray(0);
  box_ = std::make_unique<MeshBuffers>(MakeBox());
  card_ = std::make_unique<MeshBuffers>(MakeCard());
  buildingProgram_ = Link(kBuildingVertexShader, kBuildingFragmentShader);
  slabProgram_ = Link(kSlabVertexShader, kSlabFragmentShader);
  roundProgram_ = Link(kRoundVertexShader, kRoundFragmentShader);
  roundGlowProgram_ = Link(kRoundVertexShader, kRoundGlowFragmentShader);
  backgroundProgram_ = Link(kBackgroundVertexShader, BackgroundShader(false).c_str());
  compositeProgram_ = Link(kBackgroundVertexShader, BackgroundShader(true).c_str());
  glGenVertexArrays(1, &emptyVertexArray_);
  screenMultisamples_ = ScreenMultisamples();
}

Renderer::~Renderer() {
  box_.reset();
  card_.reset();
  background_.reset();
  frame_.reset();
  fitted_.reset();
  glDeleteBuffers(1, &shapeVertexBuffer_);
  glDeleteVertexArrays(1, &shapeVertexArray_);
  glDeleteProgram(buildingProgram_);
  glDeleteProgram(slabProgram_);
  glDeleteProgram(markedSlabProgram_);
  glDeleteProgram(roundProgram_);
  glDeleteProgram(markedRoundProgram_);
  glDeleteProgram(roundGlowProgram_);
  glDeleteProgram(backgroundProgram_);
  glDeleteProgram(compositeProgram_);
  glDeleteVertexArrays(1, &emptyVertexArray_);
  glDeleteTextures(1, &rowsTexture_);
}

Engine::Camera* Renderer::FindCamera(Engine::Scene& scene) {
  // The scene is searched only while no camera is held; otherwise the one found earlier is used
  // again.
  if (!camera_) camera_ = scene.FindComponent<Engine::Camera>();
  return camera_.Get();
}

const Engine::GameObject* Renderer::FindCanvas(Engine::Scene& scene) {
  if (!canvas_) {
    // The canvas is taken to be the object that carries the raycaster. Without one the result is
    // null and Draw leaves the interface out.
    if (auto* raycaster = scene.FindComponent<Engine::UI::UIRaycaster>()) canvas_ = &raycaster->GetGameObject();
  }
  return canvas_.Get();
}

void Renderer::DrawEmpty(int width, int height) {
  if (width <= 0 || height <= 0) return;
  const unsigned screen = BoundFramebuffer();
  if (!screenMultisamples_) {
    Target::Fit(frame_, width, height, true);
    glBindFramebuffer(GL_FRAMEBUFFER, frame_->multisampled);
  }
  glViewport(0, 0, width, height);
  // The colour is whatever the last gathered frame left, or the default before there was one.
  glClearColor(skyBottom_.r, skyBottom_.g, skyBottom_.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (screenMultisamples_) return;
  // Two steps, because the screen's format may differ from the target's and a multisampled blit
  // needs them to match. The second blit reads single samples, so it may convert.
  frame_->ResolveInto(frame_->resolved);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, frame_->resolved);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, screen);
  glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, screen);
}

// Draws with the program and blending already set, so the caller chooses those first. Calls must
// not overlap, since the vertex list and buffer are shared by all batches.
void Renderer::DrawBatch(MeshBuffers& mesh, const std::vector<Instance>& instances) {
  if (instances.empty()) return;
  shapeVertices_.clear();
  shapeVertices_.reserve(instances.size() * static_cast<std::size_t>(mesh.VertexCount()));
  const std::vector<float>& corners = mesh.data.vertices;
  for (const Instance& instance : instances) {
    // Each mesh vertex is written once per instance, with the whole instance beside it: 5
    // instances of a 24-vertex mesh give 120 vertices. The order matches the index copies made by
    // BindIndices.
    for (std::size_t at = 0; at < corners.size(); at += 6) {
      shapeVertices_.push_back({{corners[at], corners[at + 1], corners[at + 2]},
                                {corners[at + 3], corners[at + 4], corners[at + 5]},
                                instance});
    }
  }
  glBindVertexArray(shapeVertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, shapeVertexBuffer_);
  // Giving the buffer new storage on each call lets the driver keep the previous batch's data
  // until it has been drawn.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(shapeVertices_.size() * sizeof(ShapeVertex)),
               shapeVertices_.data(), GL_STREAM_DRAW);
  const auto copies = static_cast<int>(instances.size());
  mesh.BindIndices(copies);
  // The index buffer may hold more copies than this batch has, so the count comes from the batch,
  // not from the buffer.
  glDrawElements(GL_TRIANGLES, mesh.IndexCount() * copies, GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
}

void Renderer::Draw(Engine::Scene& scene, int width, int height) {
  if (width <= 0 || height <= 0) return;
  const unsigned screen = BoundFramebuffer();
  const std::optional<View> view = GatherInstances(scene, width, height);
  UpdateBackground(view, width, height);
  if (screenMultisamples_) {
    glViewport(0, 0, width, height);
    glClear(GL_DEPTH_BUFFER_BIT);
    CopyBackground(backgroundProgram_, height);
    if (view) DrawShapes(*view);
  } else {
    // The shapes alone go through the multisampled buffer, over a clear see-through one; once
    // resolved they are laid over the background on the screen, where the interface, which smooths
    // its own edges, is drawn without multisampling.
    Target::Fit(frame_, width, height, true);
    glBindFramebuffer(GL_FRAMEBUFFER, frame_->multisampled);
    glViewport(0, 0, width, height);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (view) DrawShapes(*view);
    frame_->ResolveInto(frame_->resolved);
    glBindFramebuffer(GL_FRAMEBUFFER, screen);
    glViewport(0, 0, width, height);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, frame_->texture);
    CopyBackground(compositeProgram_, height);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
  }
  if (const Engine::GameObject* canvas = FindCanvas(scene)) interface_.Draw(*canvas, width, height);
}

// Draws at the largest size with the proportions of width to height that fits the screen, centred
// between bars. For 1080 × 1920 on a 1920 × 1080 screen the scale is 0.5625, giving 608 × 1080 at
// x = 656.
void Renderer::DrawFitted(Engine::Scene& scene, int width, int height, int screenWidth, int screenHeight) {
  // A screen that multisamples cannot be the destination of a blit in OpenGL ES, so there the
  // scene fills the whole screen instead, as it does when the sizes agree or the wanted size is
  // empty.
  if ((width == screenWidth && height == screenHeight) || screenMultisamples_ || width <= 0 || height <= 0) {
    Draw(scene, screenWidth, screenHeight);
    return;
  }
  if (screenWidth <= 0 || screenHeight <= 0) return;
  const double scale = std::min(static_cast<double>(screenWidth) / width, static_cast<double>(screenHeight) / height);
  // Clamped so that a very narrow shape keeps at least one pixel and rounding cannot pass the
  // screen's edge.
  const int fittedWidth = std::clamp(static_cast<int>(std::lround(width * scale)), 1, screenWidth);
  const int fittedHeight = std::clamp(static_cast<int>(std::lround(height * scale)), 1, screenHeight);
  const unsigned screen = BoundFramebuffer();
  if (!fitted_ || fitted_->width != fittedWidth || fitted_->height != fittedHeight) {
    fitted_.reset();
    fitted_ = std::make_unique<FittedTarget>(fittedWidth, fittedHeight);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, fitted_->framebuffer);
  // Draw takes the framebuffer bound now as its screen, so the whole frame, interface included,
  // lands in the fitted target.
  Draw(scene, fittedWidth, fittedHeight);
  glBindFramebuffer(GL_FRAMEBUFFER, screen);
  glViewport(0, 0, screenWidth, screenHeight);
  // The colour of the bars, which the blit below leaves uncovered.
  glClearColor(0.05f, 0.03f, 0.1f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const int x = (screenWidth - fittedWidth) / 2;
  const int y = (screenHeight - fittedHeight) / 2;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fitted_->framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, screen);
  glBlitFramebuffer(0, 0, fittedWidth, fittedHeight, x, y, x + fittedWidth, y + fittedHeight, GL_COLOR_BUFFER_BIT,
                    GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, screen);
}

void Renderer::RenderBackground(const Mat4& projection, int width, int height) {
  const unsigned screen = BoundFramebuffer();
  // Drawn through the frame's multisampled buffer, which a screen that multisamples of itself needs
  // only for this.
  Target::Fit(background_, width, height, false);
  Target::Fit(frame_, width, height, true);
  glBindFramebuffer(GL_FRAMEBUFFER, frame_->multisampled);
  glViewport(0, 0, width, height);
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  // Drawn from the eye looking straight ahead: its buildings' upright edges stay upright and their
  // front faces are even all the way down, so that the picture's bottom rows can repeat below it.
  const Mat4 viewProjection = projection * Mat4::LookAt({}, {0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f});
  UseLitProgram(buildingProgram_, viewProjection, {});
  glUniform1f(glGetUniformLocation(buildingProgram_, "uRowPeriod"), windowRows_);
  glUniform1f(glGetUniformLocation(buildingProgram_, "uWindows"), 1.0f);
  DrawBatch(*box_, buildingBodies_);
  glUniform1f(glGetUniformLocation(buildingProgram_, "uWindows"), 0.0f);
  DrawBatch(*box_, buildingCaps_);
  glDisable(GL_CULL_FACE);
  frame_->ResolveInto(background_->resolved);
  if (screenMultisamples_) frame_.reset();
  glBindFramebuffer(GL_FRAMEBUFFER, screen);
}

void Renderer::UpdateBackground(const std::optional<View>& view, int width, int height) {
  const float tanHalfFov = view ? view->tanHalfFov : 1.0f;
  const float pixelsPerUnit = static_cast<float>(height) / (2.0f * tanHalfFov * skylineFront_);
  skylineScroll_ = std::round(skylineRise_ * pixelsPerUnit);
  skylineTile_ = std::max(1.0f, std::round(static_cast<float>(height) * kRepeatingShare));
  windowRows_ = skylineTile_ / std::max(1.0f, std::round(skylineTile_ / (kWindowRowSpacing * pixelsPerUnit)));
  UpdateRows(tanHalfFov, height);
  backgroundKey_.assign({static_cast<float>(width), static_cast<float>(height), tanHalfFov, windowRows_});
  for (const std::vector<Instance>* batch : {&buildingBodies_, &buildingCaps_}) {
    for (const Instance& instance : *batch) {
      backgroundKey_.insert(backgroundKey_.end(), std::begin(instance.offset), std::end(instance.offset));
      backgroundKey_.insert(backgroundKey_.end(), std::begin(instance.color), std::end(instance.color));
      backgroundKey_.insert(backgroundKey_.end(), std::begin(instance.scale), std::end(instance.scale));
    }
  }
  if (backgroundKey_ != drawnBackgroundKey_) {
    ++backgroundDraws_;
    RenderBackground(view ? view->projection : Mat4::Identity(), width, height);
    std::swap(backgroundKey_, drawnBackgroundKey_);
  }
}

void Renderer::UpdateRows(float tanHalfFov, int height) {
  struct Band {
    float middle, halfHeight, alpha;
    Engine::Color color;
  };
  std::vector<Band> bands;
  for (const FogBand& fog : fogBands_) {
    const float toPixels = static_cast<float>(height) * 0.5f / (tanHalfFov * std::max(fog.depth, 0.1f));
    // Faded towards the sky's lower colour, as far away as it is.
    const Engine::Color color =
        Engine::Color::Lerp({fog.color[0], fog.color[1], fog.color[2], 1.0f}, skyBottom_, kFogFade);
    bands.push_back({static_cast<float>(height) * 0.5f + fog.height * toPixels,
                     std::max(0.5f * fog.size * toPixels, 0.5f), fog.color[3], color});
  }
  rows_.resize(static_cast<std::size_t>(height) * 8);
  const auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  for (int y = 0; y < height; ++y) {
    const float centre = static_cast<float>(y) + 0.5f;
    const float t = centre / static_cast<float>(height);
    const float eased = t * t * (3.0f - 2.0f * t);
    float shows = 1.0f;
    float fog[3] = {0.0f, 0.0f, 0.0f};
    for (const Band& band : bands) {
      const float across = std::fabs(centre - band.middle) / (2.0f * band.halfHeight);
      const float edge = std::clamp((across - 0.1f) / 0.4f, 0.0f, 1.0f);
      const float alpha = band.alpha * (1.0f - edge * edge * (3.0f - 2.0f * edge));
      shows *= 1.0f - alpha;
      fog[0] = fog[0] * (1.0f - alpha) + band.color.r * alpha;
      fog[1] = fog[1] * (1.0f - alpha) + band.color.g * alpha;
      fog[2] = fog[2] * (1.0f - alpha) + band.color.b * alpha;
    }
    std::uint8_t* row = rows_.data() + static_cast<std::size_t>(y) * 8;
    const Engine::Color sky = Engine::Color::Lerp(skyBottom_, skyTop_, eased);
    row[0] = byte(sky.r);
    row[1] = byte(sky.g);
    row[2] = byte(sky.b);
    row[3] = byte(shows);
    row[4] = byte(fog[0]);
    row[5] = byte(fog[1]);
    row[6] = byte(fog[2]);
    row[7] = 255;
  }
  if (rowsTexture_ == 0 || rowsHeight_ != height) {
    glDeleteTextures(1, &rowsTexture_);
    glGenTextures(1, &rowsTexture_);
    glBindTexture(GL_TEXTURE_2D, rowsTexture_);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, 2, height);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    rowsHeight_ = height;
  }
  glBindTexture(GL_TEXTURE_2D, rowsTexture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 2, height, GL_RGBA, GL_UNSIGNED_BYTE, rows_.data());
  glBindTexture(GL_TEXTURE_2D, 0);
}

void Renderer::CopyBackground(unsigned program, int height) {
  glDisable(GL_DEPTH_TEST);
  glUseProgram(program);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, background_->texture);
  glUniform1i(glGetUniformLocation(program, "uBackground"), 0);
  glUniform1i(glGetUniformLocation(program, "uWorld"), 1);
  glUniform1f(glGetUniformLocation(program, "uHeight"), static_cast<float>(height));
  glUniform1f(glGetUniformLocation(program, "uScroll"), skylineScroll_);
  glUniform1f(glGetUniformLocation(program, "uTile"), skylineTile_);
  // The skyline fogged towards the sky's lower colour, then under its haze: a scale of its colour
  // and an addition by how much of the pixel it covers.
  const float haze = skylineHaze_.a;
  glUniform1f(glGetUniformLocation(program, "uCityScale"), (1.0f - kSkylineFog) * (1.0f - haze));
  glUniform3f(glGetUniformLocation(program, "uCityAdd"),
              skyBottom_.r * kSkylineFog * (1.0f - haze) + skylineHaze_.r * haze,
              skyBottom_.g * kSkylineFog * (1.0f - haze) + skylineHaze_.g * haze,
              skyBottom_.b * kSkylineFog * (1.0f - haze) + skylineHaze_.b * haze);
  glUniform1i(glGetUniformLocation(program, "uRows"), 2);
  glActiveTexture(GL_TEXTURE2);
  glBindTexture(GL_TEXTURE_2D, rowsTexture_);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(emptyVertexArray_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glActiveTexture(GL_TEXTURE2);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, 0);
}

// The eye must be in the same space as the instances: the camera's position for the world, the
// origin for the background. Uniforms go to the program in use, so it is selected first.
void Renderer::UseLitProgram(unsigned program, const Mat4& viewProjection, Engine::Vector3 eye) {
  glUseProgram(program);
  glUniformMatrix4fv(glGetUniformLocation(program, "uViewProjection"), 1, GL_FALSE, viewProjection.m.data());
  glUniform3f(glGetUniformLocation(program, "uEye"), eye.x, eye.y, eye.z);
  glUniform3f(glGetUniformLocation(program, "uFogColor"), skyBottom_.r, skyBottom_.g, skyBottom_.b);
}

std::optional<Renderer::View> Renderer::GatherInstances(Engine::Scene& scene, int width, int height) {
  slabs_.clear();
  markedSlabs_.clear();
  buildingBodies_.clear();
  buildingCaps_.clear();
  spheres_.clear();
  markedSpheres_.clear();
  beads_.clear();
  particles_.clear();
  glows_.clear();
  fogBands_.clear();
  skylineRise_ = 0.0f;
  skylineFront_ = 1.0f;
  skylineHaze_ = {0.0f, 0.0f, 0.0f, 0.0f};
  skyTop_ = kSkyTop;
  skyBottom_ = kSkyBottom;
  lastInstances_ = 0;
  Engine::Camera* camera = FindCamera(scene);
  if (camera == nullptr) return std::nullopt;
  const Engine::Vector3 eye = camera->GetTransform().Position();
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  const Mat4 projection = Mat4::Perspective(camera->fieldOfView, aspect, camera->nearClip, camera->farClip);
  const float tanHalfFov = std::tan(camera->fieldOfView * 0.5f * 0.017453292f);
  const View view{projection, projection * Mat4::LookAt(eye, eye + kViewDirection, {0.0f, 1.0f, 0.0f}), eye,
                  2.0f * tanHalfFov / static_cast<float>(height), tanHalfFov};
  const Frustum frustum(view.viewProjection);
  const Engine::RenderRegistry& registry = scene.Rendering();
  inView_.assign(registry.renderers.Items().begin(), registry.renderers.Items().end());
  using Bands = Engine::StaticRenderers;
  for (int band = Bands::BandOf(eye.y - kVisibleBelow); band <= Bands::BandOf(eye.y + kVisibleAbove); ++band) {
    if (const auto* renderers = registry.staticRenderers.Band(band)) {
      inView_.insert(inView_.end(), renderers->begin(), renderers->end());
    }
  }
  const double now = Engine::Time::UnscaledTime();
  for (const Engine::MeshRenderer* renderer : inView_) {
    const Engine::Vector3 p = renderer->GetTransform().Position();
    if (!renderer->material) continue;
    // The scenery is large and travels with the camera, so it is always in view.
    const bool scenery = renderer->shape == Engine::MeshShape::Sky || renderer->shape == Engine::MeshShape::FogBand ||
                         renderer->shape == Engine::MeshShape::CappedBlock;
    const Engine::Vector3 s = renderer->DrawnSize();
    // A box reaches half its diagonal from its middle, a round shape its longest radius.
    const float reach =
        renderer->shape == Engine::MeshShape::RoundedBox ? 0.5f * s.Magnitude() : std::max({s.x, s.y, s.z});
    if (!scenery && !frustum.MaySee(p, reach)) continue;
    const Engine::Color c = renderer->material->ShownColor(now);
    const float gloss = renderer->gloss;
    const Engine::Mark mark = renderer->material->GetMark();
    auto add = [&](std::vector<Instance>& batch, float alpha) {
      batch.push_back({{p.x, p.y, p.z}, {s.x, s.y, s.z}, {c.r, c.g, c.b, alpha}, gloss, {}, static_cast<float>(mark)});
    };
    // The background is drawn from the eye (see RenderBackground).
    const Engine::Vector3 fromEye = p - eye;
    switch (renderer->shape) {
      case Engine::MeshShape::RoundedBox:
        add(mark == Engine::Mark::None ? slabs_ : markedSlabs_, 1.0f);
        break;
      case Engine::MeshShape::Ball: {
        const Engine::Color rim = renderer->rim.ToColor();
        (mark == Engine::Mark::None ? spheres_ : markedSpheres_)
            .push_back({{p.x, p.y, p.z},
                        {s.x, s.y, s.z},
                        {c.r, c.g, c.b, 1.0f},
                        gloss,
                        {rim.r, rim.g, rim.b, rim.a},
                        static_cast<float>(mark)});
        break;
      }
      case Engine::MeshShape::Bead:
        add(beads_, 1.0f);
        break;
      case Engine::MeshShape::Glow:
        add(glows_, c.a);
        break;
      case Engine::MeshShape::Sky:
        if (renderer->material->HasColor("_Color1")) skyTop_ = renderer->material->GetColor("_Color1");
        if (renderer->material->HasColor("_Color2")) skyBottom_ = renderer->material->GetColor("_Color2");
        break;
      case Engine::MeshShape::FogBand: {
        const Engine::Color fog = renderer->material->GetColor("_Color");
        // One layer as dense as the two faces of a see-through box were.
        const float layer = fog.a * 0.6f;
        const float alpha = 1.0f - (1.0f - layer) * (1.0f - layer);
        // Lit as the front face of a box was (the background fades it into the sky's lower colour).
        fogBands_.push_back({{fog.r * 0.84f, fog.g * 0.84f, fog.b * 0.84f, alpha}, fromEye.y, fromEye.z, s.y});
        break;
      }
      case Engine::MeshShape::CappedBlock: {
        // Where it stands in its skyline (its parent), from its own place there, so that the
        // picture's key stays the very same as the camera moves: the skyline's height above the
        // eye only lifts the picture drawn of it.
        Engine::Vector3 at = fromEye;
        if (const Engine::Transform* skyline = renderer->GetTransform().Parent()) {
          const Engine::Vector3 skylineFromEye = skyline->Position() - eye;
          skylineRise_ = skylineFromEye.y;
          at = renderer->GetTransform().LocalPosition() + Engine::Vector3{skylineFromEye.x, 0.0f, skylineFromEye.z};
        }
        skylineFront_ = std::max(at.z - s.z * 0.5f, 0.1f);
        const Engine::Color body = renderer->material->GetColor("_Color");
        const Engine::Color cap = renderer->material->GetColor("_HColor");
        if (renderer->material->HasColor("_Haze")) skylineHaze_ = renderer->material->GetColor("_Haze");
        buildingBodies_.push_back(
            {{at.x, at.y, at.z}, {s.x, s.y, s.z}, {body.r, body.g, body.b, 1.0f}, gloss, {}, 0.0f});
        buildingCaps_.push_back({{at.x, at.y + s.y * 0.5f, at.z - 0.01f},
                                 {s.x * 1.02f, 0.25f, s.z * 1.02f},
                                 {cap.r, cap.g, cap.b, 1.0f},
                                 gloss,
                                 {},
                                 0.0f});
        break;
      }
    }
  }
  for (const Engine::ParticleSystem* system : registry.particleSystems.Items()) {
    if (Engine::UI::IsOnInterface(system->GetTransform())) continue;  // confetti: the interface draws it
    for (const Engine::Particle& particle : system->Particles()) {
      if (particle.alpha < kUnseenAlpha || !frustum.MaySee(particle.position, particle.size)) continue;
      const float s = particle.size;
      const Engine::Color c = particle.color;
      particles_.push_back({{particle.position.x, particle.position.y, particle.position.z},
                            {s, s, s},
                            {c.r, c.g, c.b, particle.alpha},
                            0.3f,
                            {},
                            0.0f});
    }
  }

  lastInstances_ = static_cast<int>(slabs_.size() + markedSlabs_.size() + buildingBodies_.size() +
                                    buildingCaps_.size() + spheres_.size() + markedSpheres_.size() + beads_.size() +
                                    particles_.size() + glows_.size() + fogBands_.size());
  return view;
}

// The slabs, then the round shapes, blended over them by how much of each pixel they cover (and
// so that the buffer's alpha says how much of what lies behind still shows), the glows last. The
// particles go first of the round shapes and leave the depth as it was, so the character and its
// outline always show over the chips of its own breaks, which stay hidden behind the tower.
void Renderer::DrawShapes(const View& view) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // The world is left-handed (x right, y up, z away from the camera), so a face wound
  // counter-clockwise seen from outside turns up clockwise on the screen.
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  UseLitProgram(slabProgram_, view.viewProjection, view.eye);
  DrawBatch(*box_, slabs_);
  if (!markedSlabs_.empty()) {
    // Linked when first needed: a game played without marks never pays for their programs.
    if (markedSlabProgram_ == 0) {
      markedSlabProgram_ = Link(WithMarks(kSlabVertexShader).c_str(), WithMarks(kSlabFragmentShader).c_str());
    }
    UseLitProgram(markedSlabProgram_, view.viewProjection, view.eye);
    DrawBatch(*box_, markedSlabs_);
  }
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  UseRoundProgram(roundProgram_, view);
  glDepthMask(GL_FALSE);
  DrawBatch(*card_, particles_);
  glDepthMask(GL_TRUE);
  DrawBatch(*card_, spheres_);
  // Before the beads, as the plain balls: a face is blended over its body.
  if (!markedSpheres_.empty()) {
    if (markedRoundProgram_ == 0) {
      markedRoundProgram_ = Link(WithMarks(kRoundVertexShader).c_str(), WithMarks(kRoundFragmentShader).c_str());
    }
    UseRoundProgram(markedRoundProgram_, view);
    DrawBatch(*card_, markedSpheres_);
    UseRoundProgram(roundProgram_, view);
  }
  DrawBatch(*card_, beads_);
  glDepthMask(GL_FALSE);
  UseRoundProgram(roundGlowProgram_, view);
  DrawBatch(*card_, glows_);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void Renderer::UseRoundProgram(unsigned program, const View& view) {
  // Selects the program as well, which has to come before the uniform below is set.
  UseLitProgram(program, view.viewProjection, view.eye);
  glUniform1f(glGetUniformLocation(program, "uPixelSpread"), view.pixelSpread);
}

}  // namespace Gl

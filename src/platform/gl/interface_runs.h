#pragma once

#include <vector>

#include "platform/gl/interface_batch.h"
#include "platform/gl/shaders.h"

namespace Gl {

// Which of the interface's programs draws a quad of this kind.
InterfaceShading ShadingOf(float kind);

// Quads of one program, drawn with one call.
struct InterfaceRun {
  InterfaceShading shading;
  int firstQuad;
  int quads;
};

// Puts the quads of `inOrder` (four vertices each, in drawing order) into `grouped` in as few runs
// of one program as blending allows, and returns the runs. A quad is drawn before an earlier one
// only where their bounds do not meet, so every pixel blends the same quads in the same order;
// interleaved labels, boxes and icons that do not overlap share a draw instead of taking one
// each, which a software renderer charges for dearly.
std::vector<InterfaceRun> GroupIntoRuns(const std::vector<InterfaceVertex>& inOrder,
                                        std::vector<InterfaceVertex>& grouped);

}  // namespace Gl

#pragma once

#include <vector>

namespace Gl {

// Positions and normals, interleaved, drawn as triangles.
struct MeshData {
  std::vector<float> vertices;  // x y z nx ny nz
  std::vector<unsigned short> indices;
};

// A box from -0.5 to 0.5 on each axis, one quad a face with the face's normal (slabs round their
// edges in their shaders).
MeshData MakeBox();
// A square from -1 to 1 across x and y, facing -z: the card a round shape is drawn on, its
// surface found for each pixel (see the round shaders).
MeshData MakeCard();

}  // namespace Gl

#pragma once

#include <vector>

namespace Gl {

// Positions and normals, interleaved, drawn as triangles.
struct MeshData {
  std::vector<float> vertices;  // x y z nx ny nz
  std::vector<unsigned short> indices;
};

// A box from -0.5 to 0.5 on each axis, with softly rounded edges so slabs catch the light.
MeshData MakeRoundedBox(float bevel);
// The same box with flat faces, one quad each: for what is far or see-through, where the rounded
// edges do not show and their vertices would only cost.
MeshData MakeBox();
// A square from -1 to 1 across x and y, facing -z: the card a round shape is drawn on, its
// surface found for each pixel (see the round shaders).
MeshData MakeCard();

}  // namespace Gl

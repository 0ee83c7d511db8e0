#include "platform/gl/shaders.h"

namespace Gl {

// Instanced shapes: each instance has a position, a size, a colour and a gloss.
const char* const kLitVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 iOffset;
layout(location = 3) in vec3 iScale;
layout(location = 4) in vec4 iColor;
layout(location = 5) in float iGloss;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
out float vGloss;
void main() {
  vec3 world = iOffset + aPosition * iScale;
  vWorld = world;
  vNormal = normalize(aNormal / iScale);
  vColor = iColor;
  vGloss = iGloss;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Soft key light from the upper left front, a sky-tinted fill, a glossy highlight, and fog
// towards the sky colour far from the eye.
const char* const kLitFragmentShader = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
in float vGloss;
uniform vec3 uEye;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  vec3 light = normalize(vec3(-0.45, 0.8, -0.55));
  float diffuse = max(dot(n, light), 0.0);
  float sky = 0.5 + 0.5 * n.y;
  vec3 base = vColor.rgb;
  vec3 color = base * (0.42 + 0.22 * sky + 0.55 * diffuse);
  vec3 view = normalize(uEye - vWorld);
  vec3 halfway = normalize(light + view);
  float specular = pow(max(dot(n, halfway), 0.0), mix(8.0, 64.0, vGloss)) * mix(0.08, 0.7, vGloss);
  float rim = pow(1.0 - max(dot(n, view), 0.0), 3.0) * 0.25;
  color += vec3(specular) + rim * vec3(1.0);
  float fog = clamp((distance(uEye, vWorld) - 14.0) / 30.0, 0.0, 0.6);
  fragColor = vec4(mix(color, uFogColor, fog), vColor.a);
}
)";

// One triangle covering the screen, shaded from the top colour to the bottom colour.
const char* const kSkyVertexShader = R"(#version 300 es
out float vHeight;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vHeight = corner.y * 0.5;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kSkyFragmentShader = R"(#version 300 es
precision mediump float;
in float vHeight;
uniform vec3 uTop;
uniform vec3 uBottom;
out vec4 fragColor;
void main() {
  float t = clamp(vHeight, 0.0, 1.0);
  fragColor = vec4(mix(uBottom, uTop, t * t * (3.0 - 2.0 * t)), 1.0);
}
)";

}  // namespace Gl

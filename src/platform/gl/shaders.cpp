#include "platform/gl/shaders.h"

#include <string>

namespace Gl {

// The light of the scene: a soft key light from the upper left front, a sky-tinted fill, a
// glossy highlight, a rim, and fog towards the sky colour far from the eye. The rim's base is
// clamped: where the normal faces the eye, rounding can take dot(n, view) just past 1, and pow of
// a negative number is undefined (a dark speck in the middle of every ball).
#define HUEDROP_LIGHTING                                                                                \
  "uniform vec3 uEye;\n"                                                                                \
  "uniform vec3 uFogColor;\n"                                                                           \
  "vec3 KeyLight() { return normalize(vec3(-0.45, 0.8, -0.55)); }\n"                                    \
  "vec3 Fogged(vec3 color, vec3 world) {\n"                                                             \
  "#if defined(UNFOGGED)\n"                                                                             \
  "  return color;\n"                                                                                   \
  "#else\n"                                                                                             \
  "  return mix(color, uFogColor, clamp((distance(uEye, world) - 16.0) / 40.0, 0.0, 0.45));\n"          \
  "#endif\n"                                                                                            \
  "}\n"                                                                                                 \
  "vec3 Shade(vec3 base, vec3 n, vec3 world, float gloss) {\n"                                          \
  "  vec3 light = KeyLight();\n"                                                                        \
  "  float diffuse = max(dot(n, light), 0.0);\n"                                                        \
  "  float sky = 0.5 + 0.5 * n.y;\n"                                                                    \
  "  vec3 color = base * (0.42 + 0.22 * sky + 0.55 * diffuse);\n"                                       \
  "  vec3 view = normalize(uEye - world);\n"                                                            \
  "  vec3 halfway = normalize(light + view);\n"                                                         \
  "  float specular = pow(max(dot(n, halfway), 0.0), mix(8.0, 64.0, gloss)) * mix(0.08, 0.7, gloss);\n" \
  "  float rim = pow(1.0 - clamp(dot(n, view), 0.0, 1.0), 3.0) * 0.25;\n"                               \
  "  color += vec3(specular) + rim * vec3(1.0);\n"                                                      \
  "  return Fogged(color, world);\n"                                                                    \
  "}\n"

#define HUEDROP_INSTANCE_INPUTS               \
  "layout(location = 0) in vec3 aPosition;\n" \
  "layout(location = 1) in vec3 aNormal;\n"   \
  "layout(location = 2) in vec3 iOffset;\n"   \
  "layout(location = 3) in vec3 iScale;\n"    \
  "layout(location = 4) in vec4 iColor;\n"    \
  "layout(location = 5) in float iGloss;\n"   \
  "layout(location = 6) in vec4 iRim;\n"      \
  "uniform mat4 uViewProjection;\n"

// The skyline's buildings, drawn into the background: each vertex carries its shape's position,
// size, colour and gloss. Lit at their corners (their faces are flat and large on screen, so lighting
// each pixel would cost much and show little), as at the eye's height, so that a face is the same
// from top to bottom and the picture can repeat downwards; the fog is laid over them as the
// background is shown, in the sky's colour of the moment. Bodies show rows of windows, panes of
// darker, bluer glass, on their front faces, a whole number of rows to the picture's repeating
// rows.
const char* const kBuildingVertexShader =
    "#version 300 es\n"
    "#define UNFOGGED\n"
    "precision highp float;\n" HUEDROP_INSTANCE_INPUTS HUEDROP_LIGHTING
    "uniform float uWindows;\n"
    "out vec3 vColor;\n"
    "out float vAcross;\n"
    "flat out float vWindows;\n"
    "flat out float vHalfWidth;\n"
    "void main() {\n"
    "  vec3 world = iOffset + aPosition * iScale;\n"
    "  vColor = Shade(iColor.rgb, normalize(aNormal / iScale), vec3(world.x, uEye.y, world.z), iGloss);\n"
    "  vAcross = aPosition.x * iScale.x;\n"
    "  vWindows = uWindows * step(aNormal.z, -0.5);\n"
    "  vHalfWidth = 0.5 * iScale.x;\n"
    "  gl_Position = uViewProjection * vec4(world, 1.0);\n"
    "}\n";

const char* const kBuildingFragmentShader = R"(#version 300 es
precision highp float;
uniform float uRowPeriod;
in vec3 vColor;
in float vAcross;
flat in float vWindows;
flat in float vHalfWidth;
out vec4 fragColor;
void main() {
  vec3 color = vColor;
  if (vWindows > 0.5) {
    const float pitch = 0.8;
    float row = fract(gl_FragCoord.y / uRowPeriod);
    float rowEdge = 1.0 / uRowPeriod;
    float inRow = smoothstep(0.3 - rowEdge, 0.3 + rowEdge, row) - smoothstep(0.68 - rowEdge, 0.68 + rowEdge, row);
    float fromMiddle = abs(fract(vAcross / pitch + 0.5) - 0.5) * pitch;
    float columnEdge = max(fwidth(vAcross), 1e-4);
    float inColumn = (1.0 - smoothstep(0.2 - columnEdge, 0.2 + columnEdge, fromMiddle)) *
                     step(abs(vAcross), vHalfWidth - 0.4);
    color = mix(color, color * vec3(0.74, 0.77, 0.9), inRow * inColumn);
  }
  fragColor = vec4(color, 1.0);
}
)";

// A mark (Engine::Mark, 1 to 6: circle, triangle, square, diamond, star, cross) about the middle
// of a face: a light symbol with a dark edge, so that it reads on any colour, light or dark, and
// in grey. Drawn by its signed distance, smoothed over a pixel, `size` the half-width of its
// square: the triangle points up, its middle a little low so that it looks centred; the star is
// folded into half a point, its distance the one to the edge from the tip in. Only the marked
// programs hold it (see WithMarks): every other shape pays nothing.
#define HUEDROP_MARKS                                                                    \
  "float MarkDistance(vec2 p, float size, float mark) {\n"                               \
  "  p /= size;\n"                                                                       \
  "  float d;\n"                                                                         \
  "  if (mark < 1.5) {\n"                                                                \
  "    d = length(p) - 0.8;\n"                                                           \
  "  } else if (mark < 2.5) {\n"                                                         \
  "    p.y += 0.22;\n"                                                                   \
  "    d = max(-p.y, max(dot(vec2(0.866, 0.5), p), dot(vec2(-0.866, 0.5), p))) - 0.5;\n" \
  "  } else if (mark < 3.5) {\n"                                                         \
  "    vec2 q = abs(p) - 0.58;\n"                                                        \
  "    d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - 0.1;\n"                       \
  "  } else if (mark < 4.5) {\n"                                                         \
  "    d = (abs(p.x) + abs(p.y) * 0.8) * 0.7809 - 0.68;\n"                               \
  "  } else if (mark < 5.5) {\n"                                                         \
  "    const float point = 0.6283185;\n"                                                 \
  "    p.y += 0.08;\n"                                                                   \
  "    float turn = mod(atan(p.x, p.y + 1e-6) + point, 2.0 * point) - point;\n"          \
  "    vec2 q = length(p) * vec2(cos(turn), abs(sin(turn)));\n"                          \
  "    vec2 tip = vec2(1.05, 0.0);\n"                                                    \
  "    vec2 edge = 0.5 * vec2(cos(point), sin(point)) - tip;\n"                          \
  "    vec2 w = q - tip;\n"                                                              \
  "    float along = clamp(dot(w, edge) / dot(edge, edge), 0.0, 1.0);\n"                 \
  "    d = length(w - edge * along) * sign(w.x * edge.y - w.y * edge.x);\n"              \
  "  } else {\n"                                                                         \
  "    vec2 q = abs(p);\n"                                                               \
  "    q = q.y > q.x ? q.yx : q;\n"                                                      \
  "    q -= vec2(0.86, 0.27);\n"                                                         \
  "    d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0);\n"                             \
  "  }\n"                                                                                \
  "  return d * size;\n"                                                                 \
  "}\n"                                                                                  \
  "vec3 Marked(vec3 color, vec2 p, float size, float mark) {\n"                          \
  "  float d = MarkDistance(p, size, mark);\n"                                           \
  "  float pixel = max(fwidth(d), 1e-6);\n"                                              \
  "  float edge = size * 0.16;\n"                                                        \
  "  float dark = clamp(0.5 + (edge - d) / max(pixel, edge * 0.5), 0.0, 1.0);\n"         \
  "  float light = clamp(0.5 - d / pixel, 0.0, 1.0);\n"                                  \
  "  color = mix(color, color * 0.18, dark * 0.85);\n"                                   \
  "  return mix(color, vec3(0.97, 0.97, 0.95), light);\n"                                \
  "}\n"

// Slabs: boxes whose edges are rounded in the light. Each corner of a face is lit four ways, with
// the face's normal and with it leaning out over either edge or both; across the rim a bevel's
// width in from each edge the fragment shader blends towards the leaning light. Two triangles a
// face, where a mesh of the bevel took eighteen, thin slivers a tiled software renderer charges
// for as much as a large triangle. A marked slab shows its mark on its face towards the eye, once
// in the middle, or twice, a fifth of the way in from each end, on a face wide enough.
const char* const kSlabVertexShader =
    "#version 300 es\n"
    "precision highp float;\n" HUEDROP_INSTANCE_INPUTS HUEDROP_LIGHTING
    "out vec3 vFace;\n"
    "out vec3 vLeanA;\n"
    "out vec3 vLeanB;\n"
    "out vec3 vLeanBoth;\n"
    "out vec2 vOnFace;\n"
    "#if defined(MARKS)\n"
    "layout(location = 7) in float iMark;\n"
    "out vec2 vOnMark;\n"
    "flat out float vMark;\n"
    "flat out float vMarkSize;\n"
    "flat out float vMarkApart;\n"
    "#endif\n"
    "void main() {\n"
    "  vec3 world = iOffset + aPosition * iScale;\n"
    // The face's two own axes, and this corner's side on each.
    "  vec3 a = abs(aNormal.x) > 0.5 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0);\n"
    "  vec3 b = cross(aNormal, a);\n"
    "  vOnFace = vec2(dot(aPosition, a), dot(aPosition, abs(b)));\n"
    "  vec3 leanA = a * sign(vOnFace.x) * 0.6;\n"
    "  vec3 leanB = abs(b) * sign(vOnFace.y) * 0.6;\n"
    "  vFace = Shade(iColor.rgb, normalize(aNormal / iScale), world, iGloss);\n"
    "  vLeanA = Shade(iColor.rgb, normalize((aNormal + leanA) / iScale), world, iGloss);\n"
    "  vLeanB = Shade(iColor.rgb, normalize((aNormal + leanB) / iScale), world, iGloss);\n"
    "  vLeanBoth = Shade(iColor.rgb, normalize((aNormal + leanA + leanB) / iScale), world, iGloss);\n"
    "#if defined(MARKS)\n"
    "  vec2 faceSize = vec2(dot(iScale, a), dot(iScale, abs(b)));\n"
    "  vOnMark = vOnFace * faceSize;\n"
    "  vMark = aNormal.z < -0.5 ? iMark : 0.0;\n"
    "  vMarkSize = min(faceSize.x, faceSize.y) * 0.36;\n"
    "  vMarkApart = faceSize.x > faceSize.y * 3.0 ? faceSize.x * 0.3 : 0.0;\n"
    "#endif\n"
    "  gl_Position = uViewProjection * vec4(world, 1.0);\n"
    "}\n";

const char* const kSlabFragmentShader =
    "#version 300 es\n"
    "precision mediump float;\n"
    "in vec3 vFace;\n"
    "in vec3 vLeanA;\n"
    "in vec3 vLeanB;\n"
    "in vec3 vLeanBoth;\n"
    "in vec2 vOnFace;\n"
    "#if defined(MARKS)\n"
    "precision highp float;\n"
    "in vec2 vOnMark;\n"
    "flat in float vMark;\n"
    "flat in float vMarkSize;\n"
    "flat in float vMarkApart;\n" HUEDROP_MARKS
    "#endif\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "  const float bevel = 0.12;\n"
    "  vec2 rim = clamp((abs(vOnFace) - (0.5 - bevel)) / bevel, 0.0, 1.0);\n"
    "  vec3 color = mix(mix(vFace, vLeanA, rim.x), mix(vLeanB, vLeanBoth, rim.x), rim.y);\n"
    "#if defined(MARKS)\n"
    // Every mark is the same either side of its middle, so one fold draws both of a pair.
    "  vec2 onMark = vec2(abs(vOnMark.x) - vMarkApart, vOnMark.y);\n"
    "  if (vMark > 0.5) color = Marked(color, onMark, vMarkSize, vMark);\n"
    "#endif\n"
    "  fragColor = vec4(color, 1.0);\n"
    "}\n";

// Round shapes (the character, its face, the particles, the glows) are drawn on a card facing the
// eye, each pixel finding where its ray meets the ellipsoid: an exact outline smoothed over one
// pixel and two triangles a shape, where a mesh smooth enough for the character took hundreds, all
// falling on the same few tiles of a tiled software rasteriser.
const char* const kRoundVertexShader =
    "#version 300 es\n" HUEDROP_INSTANCE_INPUTS
    "uniform vec3 uEye;\n"
    "uniform float uPixelSpread;\n"
    "out vec3 vOnCard;\n"
    "flat out vec3 vCentre;\n"
    "flat out vec3 vRadii;\n"
    "flat out vec4 vColor;\n"
    "flat out float vGloss;\n"
    "flat out vec4 vRim;\n"
    "#if defined(MARKS)\n"
    "layout(location = 7) in float iMark;\n"
    "flat out float vMark;\n"
    "#endif\n"
    "void main() {\n"
    "  vec3 toCentre = iOffset - uEye;\n"
    "  vec3 forward = normalize(toCentre);\n"
    "  vec3 right = normalize(cross(vec3(0.0, 1.0, 0.0), forward));\n"
    "  vec3 up = cross(forward, right);\n"
    // Wide enough each way for the outline seen in perspective
    // and the smoothed pixel beyond it: as far as the shape
    // reaches along the card's axis, so a thin streak gets a
    // thin card.
    "  float pixels = length(toCentre) * uPixelSpread * 2.0;\n"
    "  vec2 reach = vec2(length(iScale * right), length(iScale * up)) * 1.1 + pixels;\n"
    "  vOnCard = iOffset + right * aPosition.x * reach.x + up * aPosition.y * reach.y;\n"
    "  vCentre = iOffset;\n"
    "  vRadii = iScale;\n"
    "  vColor = iColor;\n"
    "  vGloss = iGloss;\n"
    "  vRim = iRim;\n"
    "#if defined(MARKS)\n"
    "  vMark = iMark;\n"
    "#endif\n"
    "  gl_Position = uViewProjection * vec4(vOnCard, 1.0);\n"
    "}\n";

// Where the ray from the eye through this pixel meets the ellipsoid (past its outline, the point
// of the outline nearest the ray), its normal there, and how much of the pixel the shape covers;
// the depth is the surface's own.
#define HUEDROP_ROUND_SURFACE                                                             \
  "uniform mat4 uViewProjection;\n"                                                       \
  "in vec3 vOnCard;\n"                                                                    \
  "flat in vec3 vCentre;\n"                                                               \
  "flat in vec3 vRadii;\n"                                                                \
  "flat in vec4 vColor;\n"                                                                \
  "flat in float vGloss;\n"                                                               \
  "flat in vec4 vRim;\n"                                                                  \
  "out vec4 fragColor;\n"                                                                 \
  "struct Surface { vec3 world; vec3 normal; vec3 unit; float coverage; };\n"             \
  "Surface RoundSurface() {\n"                                                            \
  "  vec3 origin = (uEye - vCentre) / vRadii;\n"                                          \
  "  vec3 step = normalize(vOnCard - uEye) / vRadii;\n"                                   \
  "  float along = dot(step, step);\n"                                                    \
  "  float t = -dot(origin, step) / along;\n"                                             \
  "  float miss = length(origin + step * t);\n"                                           \
  "  t -= sqrt(max(1.0 - miss * miss, 0.0) / along);\n"                                   \
  "  vec3 unit = origin + step * t;\n"                                                    \
  "  Surface surface;\n"                                                                  \
  "  surface.world = vCentre + unit * vRadii;\n"                                          \
  "  surface.normal = normalize(unit / vRadii);\n"                                        \
  "  surface.unit = unit;\n"                                                              \
  "  surface.coverage = clamp((1.0 - miss) / max(fwidth(miss), 1e-5) + 0.5, 0.0, 1.0);\n" \
  "  vec4 clip = uViewProjection * vec4(surface.world, 1.0);\n"                           \
  "  gl_FragDepth = clip.z / clip.w * 0.5 + 0.5;\n"                                       \
  "  return surface;\n"                                                                   \
  "}\n"

// Lit at each pixel, with an outline: a band a fifth of the radius wide where the shape turns away
// from the eye, with a soft inner edge. The colour is weighted by coverage and by the shape's
// alpha (a fading particle's), for blending. A marked
// ball wears its mark high on its front as the eye sees it, above where a face sits, upright to
// the view like a sticker seen straight on, whatever the angle.
const char* const kRoundFragmentShader =
    "#version 300 es\n"
    "precision highp float;\n" HUEDROP_LIGHTING HUEDROP_ROUND_SURFACE
    "#if defined(MARKS)\n"
    "flat in float vMark;\n" HUEDROP_MARKS
    "#endif\n"
    "void main() {\n"
    "  Surface surface = RoundSurface();\n"
    "  if (surface.coverage <= 0.0) discard;\n"
    "  vec3 color = Shade(vColor.rgb, surface.normal, surface.world, vGloss);\n"
    "  float facing = clamp(dot(surface.normal, normalize(uEye - surface.world)), 0.0, 1.0);\n"
    "  color = mix(color, vRim.rgb, vRim.a * (1.0 - smoothstep(0.3, 0.5, facing)));\n"
    "#if defined(MARKS)\n"
    "  vec3 forward = normalize(vCentre - uEye);\n"
    "  vec3 right = normalize(cross(vec3(0.0, 1.0, 0.0), forward));\n"
    "  vec2 onView = vec2(dot(surface.unit, right), dot(surface.unit, cross(forward, right)));\n"
    "  color = Marked(color, onView - vec2(0.0, 0.56), 0.25, vMark);\n"
    "#endif\n"
    "  fragColor = vec4(color, 1.0) * (surface.coverage * vColor.a);\n"
    "}\n";

// Glows (clouds, the charge): a soft puff, nearly evenly lit, whose see-through edge fades to
// nothing where it turns away from the eye, so that it has no outline.
const char* const kRoundGlowFragmentShader =
    "#version 300 es\n"
    "precision highp float;\n" HUEDROP_LIGHTING HUEDROP_ROUND_SURFACE
    "void main() {\n"
    "  Surface surface = RoundSurface();\n"
    "  float facing = clamp(dot(surface.normal, normalize(uEye - surface.world)), 0.0, 1.0);\n"
    "  float alpha = vColor.a * smoothstep(0.0, 0.75, facing) * surface.coverage;\n"
    "  if (alpha <= 0.0) discard;\n"
    "  vec3 color = vColor.rgb * (0.86 + 0.14 * max(dot(surface.normal, KeyLight()), 0.0));\n"
    "  fragColor = vec4(Fogged(color, surface.world), 1.0) * alpha;\n"
    "}\n";

// The background, laid over the screen by one triangle that covers it: the sky's gradient, then
// the skyline drawn once into a texture, risen by uScroll pixels, fogged towards the sky's lower
// colour and under its haze (uCityScale and uCityAdd); below its foot the picture's bottom uTile
// rows repeat (the buildings' bodies and windows go on down); then the fog bands. The sky and the
// fog change only from row to row, so each row's are worked out once a frame (uRows: the sky's
// colour and how much of what lies under the fog still shows, then the fog's own colour, weighted
// by how much of it shows). With WORLD, under the resolved shapes, whose colours are already
// weighted by how much they cover.
const char* const kBackgroundVertexShader = R"(#version 300 es
void main() { gl_Position = vec4(float(gl_VertexID % 2) * 4.0 - 1.0, float(gl_VertexID / 2) * 4.0 - 1.0, 1.0, 1.0); }
)";

const char* const kBackgroundFragmentShader = R"(
precision highp float;
uniform sampler2D uBackground;
uniform sampler2D uWorld;
uniform sampler2D uRows;
uniform float uHeight;
uniform float uScroll;
uniform float uTile;
uniform float uCityScale;
uniform vec3 uCityAdd;
out vec4 fragColor;
void main() {
  ivec2 pixel = ivec2(gl_FragCoord.xy);
  vec4 sky = texelFetch(uRows, ivec2(0, pixel.y), 0);
  vec3 fog = texelFetch(uRows, ivec2(1, pixel.y), 0).rgb;
  float row = floor(gl_FragCoord.y) - uScroll;
  if (row < 0.0) row = mod(row, uTile);
  vec4 city = texelFetch(uBackground, ivec2(pixel.x, int(min(row, uHeight - 1.0))), 0);
  vec3 color = (sky.rgb * (1.0 - city.a) + city.rgb * uCityScale + uCityAdd * city.a) * sky.a + fog;
#if defined(WORLD)
  vec4 world = texelFetch(uWorld, pixel, 0);
  color = world.rgb + color * (1.0 - world.a);
#endif
  fragColor = vec4(color, 1.0);
}
)";

// The interface: quads in canvas units, y up, from (0, 0) to uCanvas.
const char* const kInterfaceVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aKind;
layout(location = 4) in vec4 aParams;
uniform vec2 uCanvas;
out vec2 vLocal;
out vec4 vColor;
flat out int vKind;
flat out vec4 vParams;
void main() {
  vLocal = aLocal;
  vColor = aColor;
  vKind = int(aKind);
  vParams = aParams;
  gl_Position = vec4(aPosition / uCanvas * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Glyphs take their coverage from the atlas; shapes from their signed distance, smoothed over
// one pixel. Kinds: -1 glyph, 0 box, 1 triangle, 2 star, 3 arc. The source is built three ways
// (see InterfaceShading): a software GL driver runs every branch of a shader for every pixel, so
// the glyphs and the boxes, which are nearly all of the interface, get programs of their own.
const char* const kInterfaceFragmentShader = R"(
precision highp float;
in vec2 vLocal;
in vec4 vColor;
flat in int vKind;
flat in vec4 vParams;
uniform sampler2D uAtlas;
out vec4 fragColor;

float box(vec2 p, vec2 size, float radius) {
  vec2 q = abs(p) - size + radius;
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}

float triangle(vec2 p, vec2 size) {
  vec2 left = normalize(vec2(-2.0 * size.y, size.x));
  vec2 right = vec2(-left.x, left.y);
  vec2 apex = vec2(0.0, size.y);
  return max(-p.y - size.y, max(dot(left, p - apex), dot(right, p - apex)));
}

float star(vec2 p, float radius, float inner) {
  const vec2 k1 = vec2(0.809016994375, -0.587785252292);
  const vec2 k2 = vec2(-k1.x, k1.y);
  p.x = abs(p.x);
  p -= 2.0 * max(dot(k1, p), 0.0) * k1;
  p -= 2.0 * max(dot(k2, p), 0.0) * k2;
  p.x = abs(p.x);
  p.y -= radius;
  vec2 ba = inner * vec2(-k1.y, k1.x) - vec2(0.0, 1.0);
  float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, radius);
  return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}

float arc(vec2 p, float radius, float thickness) {
  float ring = abs(length(p) - radius + thickness * 0.5) - thickness * 0.5;
  float cone = (abs(p.y) - p.x) * 0.70710678;
  return max(ring, cone);
}

float boxDistance() {
  float d = box(vLocal, vParams.xy, vParams.z);
  if (vParams.w > 0.0) d = abs(d + vParams.w * 0.5) - vParams.w * 0.5;
  return d;
}

void main() {
#if defined(GLYPHS)
  fragColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vLocal).r);
#else
#if defined(BOXES)
  float d = boxDistance();
#else
  float d;
  if (vKind == 0) {
    d = boxDistance();
  } else if (vKind == 1) {
    d = triangle(vLocal, vParams.xy);
  } else if (vKind == 2) {
    d = star(vLocal, vParams.x, vParams.y);
  } else {
    d = arc(vLocal, vParams.x, vParams.y);
  }
#endif
  float width = max(fwidth(d), 1e-4);
  float coverage = clamp(0.5 - d / width, 0.0, 1.0);
  fragColor = vec4(vColor.rgb, vColor.a * coverage);
#endif
}
)";

std::string WithMarks(const char* source) {
  const std::string text(source);
  const std::size_t afterVersion = text.find('\n') + 1;
  return text.substr(0, afterVersion) + "#define MARKS\n" + text.substr(afterVersion);
}

std::string BackgroundShader(bool overWorld) {
  return std::string("#version 300 es\n") + (overWorld ? "#define WORLD\n" : "") + kBackgroundFragmentShader;
}

std::string InterfaceFragmentShader(InterfaceShading shading) {
  const char* define = shading == InterfaceShading::Glyphs  ? "#define GLYPHS\n"
                       : shading == InterfaceShading::Boxes ? "#define BOXES\n"
                                                            : "";
  return std::string("#version 300 es\n") + define + kInterfaceFragmentShader;
}

}  // namespace Gl

/*
 * GLSL 3.30 core sources, kept as constant strings, for lit instanced meshes, depth-only draws,
 * world-space quads, screen-space quads and passes over a finished picture. Each vertex source
 * hands its values to a fragment source through out variables, so names and types on both sides
 * have to match or the program will not link. Vertex attributes keep one numbering throughout: 0
 * position, 1 normal, 2 texture coordinate, 3 colour, 4 onwards the model matrix. The fog text is
 * spliced into two fragment sources by joining adjacent string literals, and both of those need
 * uEye and a world position to measure distance. The picture passes read their source through
 * uRect, the part of the texture that holds the image.
 */
#include "engine/render/gl_shaders.h"

namespace engine::glsl {

// Fog shared by the lit and quad shaders: 0 off, 1 linear, 2 exponential, 3 squared.
#define FOG_CODE                                                                               \
    "uniform int uFogMode; uniform vec4 uFogColor; uniform vec3 uFogParams;\n"                 \
    "vec3 applyFog(vec3 c, float dist) {\n"                                                    \
    "  if (uFogMode == 0) return c;\n"                                                         \
    "  float f;\n"                                                                             \
    "  if (uFogMode == 1) f = clamp((uFogParams.z - dist) / max(uFogParams.z - uFogParams.y, " \
    "0.001), 0.0, 1.0);\n"                                                                     \
    "  else if (uFogMode == 2) f = exp(-uFogParams.x * dist);\n"                               \
    "  else { float d = uFogParams.x * dist; f = exp(-d * d); }\n"                             \
    "  return mix(uFogColor.rgb, c, f);\n"                                                     \
    "}\n"

// Pairs with kLitFragment. aModel is a mat4 attribute, so it takes locations 4 to 7, one column
// each, and no other attribute may use those. vNormal carries the matrix's scale in its length,
// and the fragment side normalizes it before lighting. vShadow goes out undivided because
// sunShadow() does the divide by w for each pixel. The light loops there run to uDirCount and
// uPointCount with no cap, so these must stay within the arrays' 2 and 8 entries.
const char* const kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProj;
uniform mat4 uShadowVP;
uniform vec2 uTiling;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vShadow;
void main() {
  vec4 w = aModel * vec4(aPos, 1.0);
  vWorld = w.xyz;
  vNormal = mat3(aModel) * aNormal;
  vUv = aUv * uTiling;
  vColor = aColor;
  vShadow = uShadowVP * w;
  gl_Position = uViewProj * w;
}
)";

// Surfaces are lit in linear light with a metal/roughness model: colours and textures are
// stored as seen on screen (sRGB), lights and the ambient are linear intensities. The sky's
// light comes from above and the ground's bounce from below, and the same two colours stand in
// for what smooth surfaces reflect. The sum goes through a filmic tone curve back to the
// screen's sRGB; fog is laid over the finished colour so that it meets the sky's clear colour.
const char* const kLitFragment =
    "#version 330 core\n"
    "precision highp float;\n"
    "in vec3 vWorld; in vec3 vNormal; in vec2 vUv; in vec4 vColor; in vec4 vShadow;\n"
    "uniform vec4 uColor; uniform vec3 uEmission; uniform sampler2D uTex; uniform int uUnlit;\n"
    "uniform vec3 uSurface;\n"
    "uniform vec3 uAmbient; uniform vec3 uGround; uniform float uExposure; uniform vec3 uEye;\n"
    "uniform int uDirCount; uniform vec3 uDirDir[2]; uniform vec3 uDirColor[2];\n"
    "uniform int uPointCount; uniform vec4 uPointPos[8]; uniform vec3 uPointColor[8]; uniform vec4 "
    "uSpotDir[8];\n"
    "uniform int uShadowOn; uniform float uShadowStrength; uniform sampler2DShadow "
    "uShadowMap;\n" FOG_CODE
    "out vec4 fragColor;\n"
    "const float PI = 3.14159265;\n"
    "float sunShadow() {\n"
    "  if (uShadowOn == 0) return 1.0;\n"
    "  vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;\n"
    "  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;\n"
    "  float lit = texture(uShadowMap, vec3(p.xy, p.z - 0.002));\n"
    "  return mix(1.0, lit, uShadowStrength);\n"
    "}\n"
    "vec3 toLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }\n"
    "vec3 toScreen(vec3 x) {\n"
    "  x *= uExposure;\n"
    "  vec3 t = (x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14);\n"
    "  return pow(clamp(t, 0.0, 1.0), vec3(1.0 / 2.2));\n"
    "}\n"
    "float ggx(float nh, float a) {\n"
    "  float a2 = a * a; float d = nh * nh * (a2 - 1.0) + 1.0;\n"
    "  return a2 / (PI * d * d);\n"
    "}\n"
    "float visibility(float nl, float nv, float a) {\n"
    "  float k = a * 0.5;\n"
    "  return 0.25 / ((nl * (1.0 - k) + k) * (nv * (1.0 - k) + k));\n"
    "}\n"
    "float schlick(float c) { float m = 1.0 - c; return m * m * m * m * m; }\n"
    "vec3 skyLight(vec3 d) { return mix(uGround, uAmbient, smoothstep(-0.35, 0.35, d.y)); }\n"
    "vec3 reflected(vec3 r, float rough) {\n"
    "  float up = clamp(r.y, -1.0, 1.0);\n"
    "  vec3 sky = mix(uAmbient * 2.6, uAmbient * 1.4, clamp(up, 0.0, 1.0));\n"
    "  vec3 sharp = mix(uGround * 0.8, sky, smoothstep(-0.04, 0.04, up));\n"
    "  return mix(sharp, skyLight(r), rough);\n"
    "}\n"
    "vec3 shade(vec3 n, vec3 v, vec3 l, vec3 radiance, vec3 albedo, vec3 f0, float metal,\n"
    "           float a, float coat) {\n"
    "  float nl = max(dot(n, l), 0.0);\n"
    "  if (nl <= 0.0) return vec3(0.0);\n"
    "  vec3 h = normalize(l + v);\n"
    "  float nh = max(dot(n, h), 0.0), nv = max(dot(n, v), 0.001), vh = max(dot(v, h), 0.0);\n"
    "  vec3 F = f0 + (1.0 - f0) * schlick(vh);\n"
    "  vec3 specular = F * min(ggx(nh, a) * visibility(nl, nv, a), 60.0) * PI;\n"
    "  vec3 c = ((1.0 - F) * (1.0 - metal) * albedo + specular) * nl;\n"
    "  if (coat > 0.0) {\n"
    "    float fc = (0.04 + 0.96 * schlick(vh)) * coat;\n"
    "    c = c * (1.0 - fc) + fc * min(ggx(nh, 0.02) * visibility(nl, nv, 0.02), 60.0) * PI * nl;\n"
    "  }\n"
    "  return c * radiance;\n"
    "}\n"
    "void main() {\n"
    "  vec4 base = uColor * texture(uTex, vUv) * vColor;\n"
    "  vec3 c;\n"
    "  if (uUnlit == 0) {\n"
    "    vec3 albedo = toLinear(base.rgb);\n"
    "    float metal = uSurface.x, rough = uSurface.y, coat = uSurface.z;\n"
    "    float a = max(rough * rough, 0.002);\n"
    "    vec3 f0 = mix(vec3(0.04), albedo, metal);\n"
    "    vec3 n = normalize(vNormal);\n"
    "    vec3 v = normalize(uEye - vWorld);\n"
    "    if (dot(n, v) < 0.0) n = -n;\n"
    "    float nv = max(dot(n, v), 0.001);\n"
    "    vec3 F = f0 + (max(vec3(1.0 - rough), f0) - f0) * schlick(nv);\n"
    "    c = skyLight(n) * albedo * (1.0 - metal) * (1.0 - F) + reflected(reflect(-v, n), rough) * F;\n"
    "    if (coat > 0.0) c += reflected(reflect(-v, n), 0.05) * (0.04 + 0.96 * schlick(nv)) * coat;\n"
    "    for (int i = 0; i < uDirCount; ++i)\n"
    "      c += shade(n, v, -uDirDir[i], uDirColor[i] * (i == 0 ? sunShadow() : 1.0), albedo, f0,\n"
    "                 metal, a, coat);\n"
    "    for (int i = 0; i < uPointCount; ++i) {\n"
    "      vec3 to = uPointPos[i].xyz - vWorld;\n"
    "      float dist = length(to);\n"
    "      vec3 l = to / max(dist, 0.0001);\n"
    "      float att = clamp(1.0 - dist / uPointPos[i].w, 0.0, 1.0);\n"
    "      att *= att;\n"
    "      if (uSpotDir[i].w > -1.5) att *= smoothstep(uSpotDir[i].w, uSpotDir[i].w + 0.05, "
    "dot(-l, uSpotDir[i].xyz));\n"
    "      c += shade(n, v, l, uPointColor[i] * att, albedo, f0, metal, a, coat);\n"
    "    }\n"
    "    c = toScreen(c + uEmission);\n"
    "  } else {\n"
    "    c = base.rgb + uEmission;\n"
    "  }\n"
    "  fragColor = vec4(applyFog(c, length(vWorld - uEye)), base.a);\n"
    "}\n";

// Uses the locations and matrix order of kLitVertex, so the same vertex layout feeds both. For
// depth that is read back as uShadowMap, uViewProj here must equal the uShadowVP given to
// kLitVertex, or the lookup hits the wrong texels. sunShadow() maps clip space to texture space,
// so x = 0.5 reads at 0.75, and it takes 0.002 off the depth to keep a surface from shadowing
// itself. The map needs depth comparison switched on, since it is read through a sampler2DShadow.
const char* const kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * aModel * vec4(aPos, 1.0); }
)";

// The body is empty because depth is written from the rasterized position without any shader
// output. No texture or alpha is looked at, so see-through texels leave the same depth as solid
// ones.
const char* const kDepthFragment = R"(#version 330 core
void main() {}
)";

// Positions arrive already in world space, so there is no model matrix and aPos goes straight to
// vWorld, which the fragment side needs for its fog distance. Locations 1 and 4 are left unused to
// keep the shared numbering.
const char* const kQuadVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
  vUv = aUv;
  vColor = aColor;
  vWorld = aPos;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// Colours stay in screen space here, with no linear conversion or tone curve, like the unlit
// branch of kLitFragment. Pixels with alpha under 0.004 are discarded and so write neither colour
// nor depth. Fog changes rgb and leaves alpha alone. In linear mode with uFogParams.y = 10 and z =
// 50, a distance of 20 gives f = 30 / 40 = 0.75, so three quarters of the quad's colour remains;
// the 0.001 floor avoids a divide by zero when the two are equal.
const char* const kQuadFragment =
    "#version 330 core\n"
    "precision highp float;\n"
    "in vec2 vUv; in vec4 vColor; in vec3 vWorld;\n"
    "uniform sampler2D uTex; uniform int uSoftDots; uniform vec3 uEye;\n" FOG_CODE
    "out vec4 fragColor;\n"
    "void main() {\n"
    "  vec4 c = vColor * texture(uTex, vUv);\n"
    "  if (uSoftDots == 1) c.a *= smoothstep(1.0, 0.5, length(vUv * 2.0 - 1.0));\n"
    "  if (c.a < 0.004) discard;\n"
    "  fragColor = vec4(applyFog(c.rgb, length(vWorld - uEye)), c.a);\n"
    "}\n";

// Takes positions in the units of uScreen with the origin at the bottom left: on an 800 by 600
// screen, (200, 450) becomes (-0.5, 0.5). aPos.z is ignored and every vertex gets depth 0, so z
// cannot be used to order overlapping shapes. Both parts of uScreen must be non-zero.
const char* const kScreenVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPos.xy / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Texture and vertex colour are multiplied, with no fog and no discard, so fully transparent
// pixels are still written and the blend state decides what shows. A plain coloured shape needs a
// white texture bound to keep its colour.
const char* const kScreenFragment = R"(#version 330 core
precision highp float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTex, vUv); }
)";

// Builds one triangle from gl_VertexID alone, so it is drawn with three vertices and no
// attributes, though a core profile still wants a vertex array bound. IDs 0, 1 and 2 give p =
// (0,0), (2,0), (0,2), which land at (-1,-1), (3,-1), (-1,3). The overhang is clipped, leaving vUv
// running 0 to 1 across the viewport, with no diagonal seam as two triangles would have.
const char* const kPostVertex = R"(#version 330 core
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Walks from each pixel to uSun, which is in vUv's 0 to 1 space rather than texture space, and
// sums what is brighter than uThreshold. With 4 samples, a pixel at x = 0 and the sun at 0.8, it
// reads 0.2, 0.4, 0.6 and 0.8; a uDecay of 0.5 weighs these 1, 0.5, 0.25 and 0.125. The clamp
// keeps reads inside uRect when the sun is off the picture. uSamples must be at least 1, as it is
// a divisor. The result holds the gathered light alone, without the scene.
const char* const kShaftsFragment = R"(#version 330 core
precision highp float;
in vec2 vUv;
uniform sampler2D uScene;
uniform vec2 uSun;
uniform vec4 uRect;
uniform int uSamples;
uniform float uDecay;
uniform float uIntensity;
uniform float uThreshold;
out vec4 fragColor;
void main() {
  vec2 uv = vUv;
  vec2 step = (uSun - uv) / float(uSamples);
  float weight = 1.0;
  vec3 sum = vec3(0.0);
  for (int i = 0; i < uSamples; ++i) {
    uv += step;
    vec3 s = texture(uScene, uRect.xy + clamp(uv, 0.0, 1.0) * uRect.zw).rgb;
    sum += max(s - vec3(uThreshold), vec3(0.0)) * weight;
    weight *= uDecay;
  }
  fragColor = vec4(sum * uIntensity / float(uSamples), 1.0);
}
)";

// Edge smoothing over the finished picture: along each edge the luminance's gradient gives, a
// few samples are blended; where the blend would leave the neighbourhood's range, a shorter one.
const char* const kSmoothFragment = R"(#version 330 core
precision highp float;
in vec2 vUv;
uniform sampler2D uScene;
uniform vec4 uRect;
uniform vec2 uTexel;
out vec4 fragColor;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
vec3 at(vec2 uv) { return texture(uScene, uv).rgb; }
void main() {
  vec2 uv = uRect.xy + vUv * uRect.zw;
  vec4 m = texture(uScene, uv);
  float lNW = luma(at(uv + vec2(-1.0, -1.0) * uTexel)), lNE = luma(at(uv + vec2(1.0, -1.0) * uTexel));
  float lSW = luma(at(uv + vec2(-1.0, 1.0) * uTexel)), lSE = luma(at(uv + vec2(1.0, 1.0) * uTexel));
  float lM = luma(m.rgb);
  float lo = min(lM, min(min(lNW, lNE), min(lSW, lSE)));
  float hi = max(lM, max(max(lNW, lNE), max(lSW, lSE)));
  if (hi - lo < max(0.04, hi * 0.125)) { fragColor = m; return; }
  vec2 dir = vec2(-((lNW + lNE) - (lSW + lSE)), (lNW + lSW) - (lNE + lSE));
  float reduce = max((lNW + lNE + lSW + lSE) * 0.03125, 1.0 / 128.0);
  float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
  dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
  vec3 a = 0.5 * (at(uv + dir * (1.0 / 3.0 - 0.5)) + at(uv + dir * (2.0 / 3.0 - 0.5)));
  vec3 b = a * 0.5 + 0.25 * (at(uv - dir * 0.5) + at(uv + dir * 0.5));
  float lb = luma(b);
  fragColor = vec4((lb < lo || lb > hi) ? a : b, m.a);
}
)";

}  // namespace engine::glsl

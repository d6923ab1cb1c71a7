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

const char* const kLitFragment =
    "#version 330 core\n"
    "precision highp float;\n"
    "in vec3 vWorld; in vec3 vNormal; in vec2 vUv; in vec4 vColor; in vec4 vShadow;\n"
    "uniform vec4 uColor; uniform vec3 uEmission; uniform sampler2D uTex; uniform int uUnlit;\n"
    "uniform vec3 uAmbient; uniform vec3 uEye;\n"
    "uniform int uDirCount; uniform vec3 uDirDir[2]; uniform vec3 uDirColor[2];\n"
    "uniform int uPointCount; uniform vec4 uPointPos[8]; uniform vec3 uPointColor[8]; uniform vec4 "
    "uSpotDir[8];\n"
    "uniform int uShadowOn; uniform float uShadowStrength; uniform sampler2DShadow "
    "uShadowMap;\n" FOG_CODE
    "out vec4 fragColor;\n"
    "float sunShadow() {\n"
    "  if (uShadowOn == 0) return 1.0;\n"
    "  vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;\n"
    "  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;\n"
    "  float lit = texture(uShadowMap, vec3(p.xy, p.z - 0.002));\n"
    "  return mix(1.0, lit, uShadowStrength);\n"
    "}\n"
    "void main() {\n"
    "  vec4 base = uColor * texture(uTex, vUv) * vColor;\n"
    "  vec3 c = base.rgb;\n"
    "  if (uUnlit == 0) {\n"
    "    vec3 n = normalize(vNormal);\n"
    "    vec3 light = uAmbient;\n"
    "    for (int i = 0; i < uDirCount; ++i) {\n"
    "      float d = max(dot(n, -uDirDir[i]), 0.0);\n"
    "      light += uDirColor[i] * d * (i == 0 ? sunShadow() : 1.0);\n"
    "    }\n"
    "    for (int i = 0; i < uPointCount; ++i) {\n"
    "      vec3 to = uPointPos[i].xyz - vWorld;\n"
    "      float dist = length(to);\n"
    "      vec3 l = to / max(dist, 0.0001);\n"
    "      float att = clamp(1.0 - dist / uPointPos[i].w, 0.0, 1.0);\n"
    "      att *= att;\n"
    "      if (uSpotDir[i].w > -1.5) att *= smoothstep(uSpotDir[i].w, uSpotDir[i].w + 0.05, "
    "dot(-l, uSpotDir[i].xyz));\n"
    "      light += uPointColor[i] * max(dot(n, l), 0.0) * att;\n"
    "    }\n"
    "    c *= light;\n"
    "  }\n"
    "  c += uEmission;\n"
    "  fragColor = vec4(applyFog(c, length(vWorld - uEye)), base.a);\n"
    "}\n";

const char* const kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * aModel * vec4(aPos, 1.0); }
)";

const char* const kDepthFragment = R"(#version 330 core
void main() {}
)";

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

const char* const kScreenFragment = R"(#version 330 core
precision highp float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTex, vUv); }
)";

const char* const kPostVertex = R"(#version 330 core
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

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

}  // namespace engine::glsl

// The vertex stage of every mesh shader; SKINNED and MAX_BONES come from the loader.
in vec3 aPosition;
in vec3 aNormal;
in vec2 aUv;
in vec4 aColour;
in vec4 aBones;
in vec4 aWeights;
// Per instance: draws of one mesh and material go out together.
in mat4 aModel;
in mat3 aNormalMatrix;
in vec4 aInstanceColour;  // the material colour or the renderer's override

uniform mat4 uViewProjection;
#ifdef SKINNED
uniform mat4 uBones[MAX_BONES];
#endif

out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColour;

void main() {
#ifdef SKINNED
  mat4 skin = uBones[int(aBones.x)] * aWeights.x + uBones[int(aBones.y)] * aWeights.y +
              uBones[int(aBones.z)] * aWeights.z + uBones[int(aBones.w)] * aWeights.w;
  vec4 world = skin * vec4(aPosition, 1.0);
  vNormal = mat3(skin) * aNormal;
#else
  vec4 world = aModel * vec4(aPosition, 1.0);
  vNormal = aNormalMatrix * aNormal;
#endif
  vWorld = world.xyz;
  vUv = aUv;
  vColour = aColour * aInstanceColour;
  gl_Position = uViewProjection * world;
}

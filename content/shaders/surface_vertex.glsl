// The standard surface vertex stage: world position, normal, UV, colour, object position and
// fog depth.
VARYING vec3 v_WorldPos;
VARYING vec3 v_Normal;
VARYING vec2 v_UV;
VARYING vec4 v_Color;
VARYING vec3 v_LocalPos;
VARYING float v_FogDepth;

#ifdef VERTEX
in vec3 a_Position;
in vec3 a_Normal;
in vec2 a_UV;
in vec4 a_Color;
#ifdef INSTANCED
// Drawn many at once: each instance brings its own placement.
in mat4 a_InstanceModel;
in mat3 a_InstanceNormal;
#define SURFACE_MODEL a_InstanceModel
#define SURFACE_NORMAL_MATRIX a_InstanceNormal
#else
#define SURFACE_MODEL u_Model
#define SURFACE_NORMAL_MATRIX u_NormalMatrix
#endif

void EmitSurface(vec3 localPosition, vec3 localNormal) {
    vec4 world = SURFACE_MODEL * vec4(localPosition, 1.0);
    v_WorldPos = world.xyz;
    v_Normal = SURFACE_NORMAL_MATRIX * localNormal;
    v_UV = a_UV;
    v_Color = a_Color;
    v_LocalPos = localPosition;
    v_FogDepth = FogDepth(world.xyz);
    gl_Position = u_ViewProj * world;
}
#endif

// Camera-facing particle quads (built on the CPU in world space): soft discs tinted by the
// particle colour, _Tint and _MainTex, with fog. _Softness near 0 gives hard-edged discs.
#pragma include "common.glsl"
uniform vec4 _Tint; // default 1 1 1 1
uniform sampler2D _MainTex;
uniform float _Softness; // default 0.5
VARYING float v_FogDepth;
VARYING vec2 v_UV;
VARYING vec4 v_Color;

#ifdef VERTEX
in vec3 a_Position;
in vec2 a_UV;
in vec4 a_Color;
void main() {
    vec4 world = u_Model * vec4(a_Position, 1.0);
    v_FogDepth = FogDepth(world.xyz);
    v_UV = a_UV;
    v_Color = a_Color;
    gl_Position = u_ViewProj * world;
}
#endif

#ifdef FRAGMENT
out vec4 o_Color;
void main() {
    float radius = length(v_UV * 2.0 - 1.0);
    float disc = 1.0 - smoothstep(1.0 - max(_Softness, 0.001), 1.0, radius);
    vec4 color = v_Color * _Tint * texture(_MainTex, v_UV);
    color.a *= disc;
    if (color.a < 0.004) {
        discard;
    }
    o_Color = vec4(ApplyFog(color.rgb, v_FogDepth), color.a);
}
#endif

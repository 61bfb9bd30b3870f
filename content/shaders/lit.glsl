// Lit flat-shaded surface: directional light, ambient, rim light, linear fog.
#pragma include "common.glsl"
#pragma include "surface_vertex.glsl"
uniform vec4 _Color; // default 1 1 1 1
uniform vec4 _Tint; // default 1 1 1 1
uniform vec4 _RimColor; // default 1 1 1 0.35
uniform float _RimPower; // default 3
uniform sampler2D _MainTex;

#ifdef VERTEX
void main() {
    EmitSurface(a_Position, a_Normal);
}
#endif

#ifdef FRAGMENT
out vec4 o_Color;
void main() {
    vec3 normal = normalize(v_Normal);
    vec4 albedo = _Color * _Tint * v_Color * texture(_MainTex, v_UV);
    vec3 color = Shade(albedo.rgb, normal) + Rim(normal, v_WorldPos, _RimColor, _RimPower);
    o_Color = vec4(ApplyFog(color, v_WorldPos), albedo.a);
}
#endif

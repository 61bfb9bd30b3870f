// Lit flat-shaded surface: directional light, ambient, rim light, linear fog.
#pragma include "common.glsl"
#pragma include "surface_vertex.glsl"
#pragma instancing
uniform vec4 _Color; // default 1 1 1 1
uniform vec4 _Tint; // default 1 1 1 1
uniform vec4 _RimColor; // default 1 1 1 0.35
uniform float _RimPower; // default 3
uniform sampler2D _MainTex;

#ifdef VERTEX
void main() {
    EmitLitSurface(a_Position, a_Normal, _RimColor, _RimPower);
}
#endif

#ifdef FRAGMENT
out vec4 o_Color;
void main() {
    vec4 albedo = _Color * _Tint * v_Color;
#ifndef NO_MAIN_TEX
    albedo *= texture(_MainTex, v_UV);  // left out when the material sets no texture
#endif
    o_Color = vec4(ApplyFog(albedo.rgb * v_Light + v_Rim, v_FogDepth), albedo.a);
}
#endif

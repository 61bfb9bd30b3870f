// Lit flat-shaded surface: directional light, ambient, rim light, linear fog.
#pragma include "common.glsl"
#pragma include "surface_vertex.glsl"
#pragma include "lit_surface.glsl"
#pragma instancing
uniform vec4 _Color; // default 1 1 1 1
uniform vec4 _Tint; // default 1 1 1 1
uniform vec4 _RimColor; // default 1 1 1 0.35
uniform float _RimPower; // default 3
uniform sampler2D _MainTex;

#ifdef VERTEX
void main() {
    EmitLitSurface(a_Position, a_Normal, _Color * _Tint, _RimColor, _RimPower, 1.0);
}
#endif

#ifdef FRAGMENT
out vec4 o_Color;
void main() {
    vec4 lit = LitSurface(_MainTex);
    o_Color = vec4(ApplyFog(lit.rgb, v_FogDepth), lit.a);
}
#endif

// Unlit colour and texture, with fog.
#pragma include "common.glsl"
#pragma include "surface_vertex.glsl"
#pragma instancing
uniform vec4 _Color; // default 1 1 1 1
uniform vec4 _Tint; // default 1 1 1 1
uniform sampler2D _MainTex;

#ifdef VERTEX
void main() {
    EmitSurface(a_Position, a_Normal);
}
#endif

#ifdef FRAGMENT
out vec4 o_Color;
void main() {
    vec4 color = _Color * _Tint * v_Color;
#ifndef NO_MAIN_TEX
    color *= texture(_MainTex, v_UV);
#endif
    o_Color = vec4(ApplyFog(color.rgb, v_FogDepth), color.a);
}
#endif

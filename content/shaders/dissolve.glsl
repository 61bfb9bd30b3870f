// Lit surface that dissolves: _Weight is the amount dissolved (0 solid, 1 gone; _Invert flips
// it). With _UseDithering the surface thins out in an ordered screen-space dither; without,
// it burns away along a noise pattern with a glowing edge.
#pragma include "common.glsl"
#pragma include "surface_vertex.glsl"
#pragma include "lit_surface.glsl"
uniform vec4 _Color; // default 1 1 1 1
uniform vec4 _Tint; // default 1 1 1 1
uniform vec4 _RimColor; // default 1 1 1 0.35
uniform float _RimPower; // default 3
uniform sampler2D _MainTex;
uniform float _Weight; // default 0
uniform float _UseDithering; // default 0
uniform float _Invert; // default 0
uniform vec4 _EdgeColor; // default 1 0.85 0.4 1
uniform float _EdgeWidth; // default 0.06
uniform float _NoiseScale; // default 6

#ifdef VERTEX
void main() {
    EmitLitSurface(a_Position, a_Normal, _Color * _Tint, _RimColor, _RimPower, 1.0);
}
#endif

#ifdef FRAGMENT
out vec4 o_Color;
void main() {
    float amount = clamp(_Invert > 0.5 ? 1.0 - _Weight : _Weight, 0.0, 1.0);
    vec3 edge = vec3(0.0);
    if (_UseDithering > 0.5) {
        if (amount >= Dither4x4(gl_FragCoord.xy)) {
            discard;
        }
    } else if (amount > 0.0) {
        float noise = Noise3(v_LocalPos * _NoiseScale);
        if (noise < amount * (1.0 + _EdgeWidth)) {
            discard;
        }
        float glow = 1.0 - smoothstep(0.0, _EdgeWidth, noise - amount * (1.0 + _EdgeWidth));
        edge = _EdgeColor.rgb * _EdgeColor.a * glow;
    }
    vec4 lit = LitSurface(_MainTex);
    o_Color = vec4(ApplyFog(lit.rgb + edge, v_FogDepth), lit.a);
}
#endif

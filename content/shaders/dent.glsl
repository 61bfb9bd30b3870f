// Lit surface pushed in around a point: _PositionInjection = (centre in object space,
// radius), _DirectionInjection = (push direction in object space, depth). The surface moves
// by depth along the direction at the centre, easing to nothing at the radius.
#pragma include "common.glsl"
#pragma include "surface_vertex.glsl"
#pragma include "lit_surface.glsl"
uniform vec4 _Color; // default 1 1 1 1
uniform vec4 _Tint; // default 1 1 1 1
uniform vec4 _RimColor; // default 1 1 1 0.35
uniform float _RimPower; // default 3
uniform sampler2D _MainTex;
uniform vec4 _PositionInjection; // default 0 0 0 0
uniform vec4 _DirectionInjection; // default 0 0 1 0

#ifdef VERTEX
void main() {
    vec3 position = a_Position;
    float radius = _PositionInjection.w;
    float depth = _DirectionInjection.w;
    float lengthOfDirection = length(_DirectionInjection.xyz);
    float dent = 0.0;
    if (radius > 0.0 && lengthOfDirection > 0.0) {
        float distanceToCentre = distance(position, _PositionInjection.xyz);
        float falloff = 1.0 - smoothstep(0.0, radius, distanceToCentre);
        position += (_DirectionInjection.xyz / lengthOfDirection) * depth * falloff;
        dent = falloff * clamp(abs(depth) / radius, 0.0, 1.0);
    }
    // The hollow is shaded.
    EmitLitSurface(position, a_Normal, _Color * _Tint, _RimColor, _RimPower, 1.0 - 0.35 * dent);
}
#endif

#ifdef FRAGMENT
out vec4 o_Color;
void main() {
    vec4 lit = LitSurface(_MainTex);
    o_Color = vec4(ApplyFog(lit.rgb, v_FogDepth), lit.a);
}
#endif

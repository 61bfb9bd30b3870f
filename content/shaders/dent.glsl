// Lit surface pushed in around a point: _PositionInjection = (centre in object space,
// radius), _DirectionInjection = (push direction in object space, depth). The surface moves
// by depth along the direction at the centre, easing to nothing at the radius.
#pragma include "common.glsl"
#pragma include "surface_vertex.glsl"
uniform vec4 _Color; // default 1 1 1 1
uniform vec4 _Tint; // default 1 1 1 1
uniform vec4 _RimColor; // default 1 1 1 0.35
uniform float _RimPower; // default 3
uniform sampler2D _MainTex;
uniform vec4 _PositionInjection; // default 0 0 0 0
uniform vec4 _DirectionInjection; // default 0 0 1 0
VARYING float v_Dent;

#ifdef VERTEX
void main() {
    vec3 position = a_Position;
    float radius = _PositionInjection.w;
    float depth = _DirectionInjection.w;
    float lengthOfDirection = length(_DirectionInjection.xyz);
    v_Dent = 0.0;
    if (radius > 0.0 && lengthOfDirection > 0.0) {
        float distanceToCentre = distance(position, _PositionInjection.xyz);
        float falloff = 1.0 - smoothstep(0.0, radius, distanceToCentre);
        position += (_DirectionInjection.xyz / lengthOfDirection) * depth * falloff;
        v_Dent = falloff * clamp(abs(depth) / radius, 0.0, 1.0);
    }
    EmitLitSurface(position, a_Normal, _RimColor, _RimPower);
    v_Light *= 1.0 - 0.35 * v_Dent;  // the hollow is shaded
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

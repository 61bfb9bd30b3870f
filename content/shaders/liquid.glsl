// Liquid in a container, drawn with both faces (material cull "off"). The level is measured
// from the object's origin along the world's up, so the surface stays level when the container
// tilts, in the object's own units, so a scaled container keeps its level: the liquid shows
// where height + _FillAmount < 0.5 (a smaller _FillAmount is fuller). _WobbleX/_WobbleZ tilt
// the surface; _IsFillX measures the level along the container's own X axis instead (a syringe
// barrel). Front faces show _Tint with a rim of _RimColor, a little _NoiseColor and a lighter
// band under the surface; back faces seen through the opening are the surface, in _TopColor.
#pragma include "common.glsl"
#pragma include "surface_vertex.glsl"
uniform vec4 _Tint; // default 0.3 0.7 1 1
uniform vec4 _TopColor; // default 0.6 0.9 1 1
uniform vec4 _RimColor; // default 1 1 1 1
uniform float _RimPower; // default 2
uniform vec4 _NoiseColor; // default 0 0 0 0
uniform float _FillAmount; // default 0.5
uniform float _WobbleX; // default 0
uniform float _WobbleZ; // default 0
uniform float _IsFillX; // default 0
VARYING float v_FillEdge;

#ifdef VERTEX
void main() {
    EmitSurface(a_Position, a_Normal);
    vec3 offset = v_WorldPos - (u_Model * vec4(0.0, 0.0, 0.0, 1.0)).xyz;
    float level;
    float across;
    float unit;
    if (_IsFillX > 0.5) {
        // Along the container's own X axis (a syringe barrel lying on its side).
        vec3 axis = u_Model[0].xyz;
        unit = max(length(axis), 0.0001);
        level = dot(offset, axis / unit);
        across = offset.y;
    } else {
        unit = max(length(u_Model[1].xyz), 0.0001);
        level = offset.y;
        across = offset.x;
    }
    v_FillEdge = (level + across * _WobbleX + offset.z * _WobbleZ) / unit;
}
#endif

#ifdef FRAGMENT
out vec4 o_Color;
void main() {
    if (v_FillEdge + _FillAmount > 0.5) {
        discard;
    }
    vec3 color;
    if (gl_FrontFacing) {
        vec3 normal = normalize(v_Normal);
        float noise = Noise3(v_WorldPos * 9.0 + vec3(0.0, u_Time * 0.5, 0.0));
        vec3 body = _Tint.rgb + _NoiseColor.rgb * _NoiseColor.a * (noise - 0.5) * 0.5;
        // A lighter band just under the surface reads as the meniscus.
        float nearTop = smoothstep(-0.06, 0.0, v_FillEdge + _FillAmount - 0.5);
        body = mix(body, _TopColor.rgb, nearTop * 0.6);
        color = Shade(body, normal) + Rim(normal, v_WorldPos, _RimColor, _RimPower);
    } else {
        color = _TopColor.rgb * (u_Ambient.rgb + u_LightColor.rgb * 0.6);
    }
    o_Color = vec4(ApplyFog(color, v_FogDepth), _Tint.a);
}
#endif

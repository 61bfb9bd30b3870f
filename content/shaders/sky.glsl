// Full-screen sky: a gradient by view direction from _BottomColor (looking down) through
// _HorizonColor to _TopColor (looking up). Drawn first, without depth.
uniform mat4 u_InvViewProj;
uniform vec3 u_CameraPos;
uniform vec4 _TopColor; // default 0.36 0.68 0.98 1
uniform vec4 _HorizonColor; // default 0.82 0.93 1 1
uniform vec4 _BottomColor; // default 0.95 0.9 0.82 1
uniform float _Spread; // default 2.5
// The view ray to the far plane; the far plane faces the camera, so the ray is linear across
// the screen and can be worked out per corner.
VARYING vec3 v_Ray;

#ifdef VERTEX
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vec2 ndc = corner * 2.0 - 1.0;
    vec4 far = u_InvViewProj * vec4(ndc, 1.0, 1.0);
    v_Ray = far.xyz / far.w - u_CameraPos;
    gl_Position = vec4(ndc, 1.0, 1.0);
}
#endif

#ifdef FRAGMENT
out vec4 o_Color;
void main() {
    vec3 direction = normalize(v_Ray);
    float up = clamp(direction.y * _Spread, -1.0, 1.0);
    vec3 color = up >= 0.0 ? mix(_HorizonColor.rgb, _TopColor.rgb, smoothstep(0.0, 1.0, up))
                           : mix(_HorizonColor.rgb, _BottomColor.rgb, smoothstep(0.0, 1.0, -up));
    o_Color = vec4(color, 1.0);
}
#endif

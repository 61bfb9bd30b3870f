// An epic ingredient's picture on the roadmap. _ColorTextureMask 1 shows its colours, 0 a grey
// of the same brightness, slightly lighter so that a greyed icon still reads on a dark panel
// (values between blend).
uniform vec2 u_ScreenSize;
uniform sampler2D _MainTex;
uniform float _ColorTextureMask; // default 1

#ifdef VERTEX
in vec2 a_Position;
in vec2 a_UV;
in vec4 a_Color;
out vec2 v_UV;
out vec4 v_Color;
void main() {
    v_UV = a_UV;
    v_Color = a_Color;
    gl_Position = vec4(a_Position / u_ScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
#endif

#ifdef FRAGMENT
in vec2 v_UV;
in vec4 v_Color;
out vec4 o_Color;

void main() {
    vec4 texel = texture(_MainTex, v_UV);
    float grey = dot(texel.rgb, vec3(0.299, 0.587, 0.114));
    vec3 greyed = vec3(mix(grey, 1.0, 0.25));
    vec3 rgb = mix(greyed, texel.rgb, clamp(_ColorTextureMask, 0.0, 1.0));
    o_Color = vec4(rgb, texel.a) * v_Color;
}
#endif

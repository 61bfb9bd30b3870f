// An interface picture of an ingredient. _ColorTextureMask 1 shows its colours, 0 a grey of the
// same brightness (values between blend). _Outline 1 draws an inner outline of _OutlineColor,
// _OutlineSize texels wide, along the picture's edge (where it meets transparency or the
// picture's border), so the outline needs no margin in the picture.
uniform vec2 u_ScreenSize;
uniform sampler2D _MainTex;
uniform float _ColorTextureMask; // default 1
uniform float _Outline; // default 0
uniform vec4 _OutlineColor; // default 1 1 1 1
uniform float _OutlineSize; // default 1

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

float AlphaAt(vec2 uv) {
    if (any(lessThan(uv, vec2(0.0))) || any(greaterThan(uv, vec2(1.0)))) {
        return 0.0;
    }
    return texture(_MainTex, uv).a;
}

void main() {
    vec4 texel = texture(_MainTex, v_UV);
    float grey = dot(texel.rgb, vec3(0.299, 0.587, 0.114));
    vec3 rgb = mix(vec3(grey), texel.rgb, clamp(_ColorTextureMask, 0.0, 1.0));
    if (_Outline > 0.5 && _OutlineSize > 0.0) {
        vec2 step = _OutlineSize / vec2(textureSize(_MainTex, 0));
        float inside = 1.0;
        for (int i = 0; i < 12; ++i) {
            float angle = float(i) * 0.5235988;
            inside = min(inside, AlphaAt(v_UV + vec2(cos(angle), sin(angle)) * step));
        }
        float edge = clamp(texel.a - inside, 0.0, 1.0) / max(texel.a, 0.001);
        rgb = mix(rgb, _OutlineColor.rgb, edge * _OutlineColor.a);
    }
    o_Color = vec4(rgb, texel.a) * v_Color;
}
#endif

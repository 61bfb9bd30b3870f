// A flask's round label with the ingredient's icon. _IconMask 1 shows the icon in colour;
// 0 shows only a flat silhouette, so a locked ingredient cannot be recognised. The label is a
// disc of _LabelColor with a thin _RimColor ring; outside the disc nothing is drawn.
#pragma include "common.glsl"
#pragma include "surface_vertex.glsl"
uniform sampler2D _Icon;
uniform float _IconMask; // default 1
uniform vec4 _LabelColor; // default 1 0.98 0.92 1
uniform vec4 _RimColor; // default 0.25 0.2 0.35 1
uniform vec4 _SilhouetteColor; // default 0.32 0.3 0.4 1

#ifdef VERTEX
void main() {
    EmitSurface(a_Position, a_Normal);
}
#endif

#ifdef FRAGMENT
out vec4 o_Color;
void main() {
    vec2 centred = v_UV - vec2(0.5);
    float radius = length(centred) * 2.0;
    if (radius > 1.0) {
        discard;
    }
    vec3 color = radius > 0.88 ? _RimColor.rgb : _LabelColor.rgb;
    // The icon fills the inner 80 % of the label.
    vec2 iconUV = centred / 0.8 + vec2(0.5);
    if (all(greaterThanEqual(iconUV, vec2(0.0))) && all(lessThanEqual(iconUV, vec2(1.0)))) {
        vec4 icon = texture(_Icon, iconUV);
        float mask = clamp(_IconMask, 0.0, 1.0);
        vec3 shown = mix(_SilhouetteColor.rgb, icon.rgb, mask);
        color = mix(color, shown, icon.a);
    }
    o_Color = vec4(ApplyFog(color, v_FogDepth), 1.0);
}
#endif

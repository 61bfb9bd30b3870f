// A lit surface (after surface_vertex.glsl): the vertex stage passes its colour already lit
// (v_Lit: albedo x light, with its alpha) and its rim (v_Rim: added) through EmitLitSurface;
// LitSurface reads them back. Few varyings matter: a software rasteriser interpolates every
// one the fragment stage reads at every pixel. Without a main texture the rim is folded into
// v_Lit, so such a surface reads one colour and its fog depth.
VARYING vec4 v_Lit;
VARYING vec3 v_Rim;

#ifdef VERTEX
// albedo: the material's colour (times the vertex colour here); shade scales the light only.
void EmitLitSurface(vec3 localPosition, vec3 localNormal, vec4 albedo, vec4 rimColor,
                    float rimPower, float shade) {
    EmitSurface(localPosition, localNormal);
    vec3 normal = normalize(v_Normal);
    vec4 color = albedo * a_Color;
    v_Lit = vec4(color.rgb * Light(normal) * shade, color.a);
    v_Rim = Rim(normal, v_WorldPos, rimColor, rimPower);
#ifdef NO_MAIN_TEX
    v_Lit.rgb += v_Rim;  // nothing multiplies the light per pixel: one varying instead of two
#endif
}
#endif

#ifdef FRAGMENT
// The lit colour before fog: the vertex stage's light times the main texture's texel, plus rim.
vec4 LitSurface(sampler2D mainTex) {
#ifdef NO_MAIN_TEX
    return v_Lit;
#else
    vec4 color = v_Lit * texture(mainTex, v_UV);
    return vec4(color.rgb + v_Rim, color.a);
#endif
}
#endif

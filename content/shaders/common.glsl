// Shared by the surface shaders: engine uniforms, lighting, rim, fog and dithering.
// The renderer sets every u_ uniform; VARYING is "out" in the vertex stage, "in" after.
// Lighting and rim are worked out per vertex (the meshes are flat-shaded, so a face's light is
// the same at its corners) and fog by view depth, which is linear across a triangle: the
// fragment stage is left with a multiply, an add and a mix per pixel.
uniform mat4 u_ViewProj;
uniform mat4 u_Model;
uniform mat3 u_NormalMatrix;
uniform vec3 u_CameraPos;
uniform vec3 u_CameraForward;
uniform vec3 u_LightDir;    // the direction the light travels
uniform vec4 u_LightColor;  // colour x intensity
uniform vec4 u_Ambient;
uniform vec4 u_FogColor;
uniform vec4 u_FogParams;   // start, end, on
uniform float u_Time;

// The light falling on a surface: the sun, wrapped a little so shadow sides stay readable,
// over the ambient light. Multiplied by the albedo.
vec3 Light(vec3 normal) {
    float diffuse = max(dot(normal, -u_LightDir) * 0.85 + 0.15, 0.0);
    return u_Ambient.rgb + u_LightColor.rgb * diffuse;
}

vec3 Shade(vec3 albedo, vec3 normal) {
    return albedo * Light(normal);
}

vec3 Rim(vec3 normal, vec3 worldPos, vec4 rimColor, float rimPower) {
    vec3 toEye = normalize(u_CameraPos - worldPos);
    float facing = 1.0 - clamp(dot(normal, toEye), 0.0, 1.0);
    return rimColor.rgb * rimColor.a * pow(facing, max(rimPower, 0.01));
}

// The distance along the camera's view, for fog.
float FogDepth(vec3 worldPos) {
    return dot(worldPos - u_CameraPos, u_CameraForward);
}

vec3 ApplyFog(vec3 color, float fogDepth) {
    if (u_FogParams.z < 0.5) {
        return color;
    }
    float span = max(u_FogParams.y - u_FogParams.x, 0.0001);
    float visible = clamp((u_FogParams.y - fogDepth) / span, 0.0, 1.0);
    return mix(u_FogColor.rgb, color, visible);
}

#ifdef FRAGMENT
// 4x4 ordered dither threshold in (0, 1) for the pixel.
float Dither4x4(vec2 fragCoord) {
    int x = int(mod(fragCoord.x, 4.0));
    int y = int(mod(fragCoord.y, 4.0));
    int index = x + y * 4;
    float pattern[16] = float[16](0.0, 8.0, 2.0, 10.0, 12.0, 4.0, 14.0, 6.0,
                                  3.0, 11.0, 1.0, 9.0, 15.0, 7.0, 13.0, 5.0);
    return (pattern[index] + 0.5) / 16.0;
}

// Smooth value noise in 0..1 over space.
float Hash3(vec3 p) {
    p = fract(p * 0.3183099 + 0.1);
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}

float Noise3(vec3 x) {
    vec3 i = floor(x);
    vec3 f = fract(x);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(mix(Hash3(i + vec3(0, 0, 0)), Hash3(i + vec3(1, 0, 0)), f.x),
                   mix(Hash3(i + vec3(0, 1, 0)), Hash3(i + vec3(1, 1, 0)), f.x), f.y),
               mix(mix(Hash3(i + vec3(0, 0, 1)), Hash3(i + vec3(1, 0, 1)), f.x),
                   mix(Hash3(i + vec3(0, 1, 1)), Hash3(i + vec3(1, 1, 1)), f.x), f.y),
               f.z);
}
#endif

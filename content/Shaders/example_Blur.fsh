// The battle background's blur: a 5 x 5 box of samples "blurSize" apart (in texture coordinates), less the
// "substract" colour, tinted by the sprite's colour and opacity.
precision mediump float;

varying vec4 v_fragmentColor;
varying vec2 v_texCoord;

uniform vec2 blurSize;
uniform vec4 substract;

void main() {
    vec4 sum = vec4(0.0);
    for (int x = -2; x <= 2; ++x) {
        for (int y = -2; y <= 2; ++y) {
            sum += texture2D(u_texture, v_texCoord + vec2(float(x), float(y)) * blurSize);
        }
    }
    gl_FragColor = (sum / 25.0 - substract) * v_fragmentColor;
}

// Reads the pixels of a PNG as Chromium's screenshots write them (8-bit RGB or RGBA, not
// interlaced): enough to check colours at points without a library.
import {inflateSync} from 'node:zlib';

export function decodePng(buffer) {
    let pos = 8;
    let width = 0, height = 0, channels = 0;
    const idat = [];
    while (pos < buffer.length) {
        const length = buffer.readUInt32BE(pos);
        const type = buffer.toString('ascii', pos + 4, pos + 8);
        const data = buffer.subarray(pos + 8, pos + 8 + length);
        if (type === 'IHDR') {
            width = data.readUInt32BE(0);
            height = data.readUInt32BE(4);
            const depth = data[8], colour = data[9], interlace = data[12];
            if (depth !== 8 || interlace !== 0 || (colour !== 2 && colour !== 6))
                throw new Error(
                    `unsupported PNG (depth ${depth}, colour ${colour}, interlace ${interlace})`);
            channels = colour === 6 ? 4 : 3;
        } else if (type === 'IDAT') {
            idat.push(data);
        } else if (type === 'IEND') {
            break;
        }
        pos += 12 + length;
    }
    const raw = inflateSync(Buffer.concat(idat));
    const stride = width * channels;
    const pixels = Buffer.alloc(stride * height);
    for (let y = 0; y < height; ++y) {
        const filter = raw[y * (stride + 1)];
        const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
        const out = pixels.subarray(y * stride, (y + 1) * stride);
        const prev = y > 0 ? pixels.subarray((y - 1) * stride, y * stride) : null;
        for (let i = 0; i < stride; ++i) {
            const a = i >= channels ? out[i - channels] : 0;
            const b = prev ? prev[i] : 0;
            const c = prev && i >= channels ? prev[i - channels] : 0;
            let v = line[i];
            if (filter === 1)
                v += a;
            else if (filter === 2)
                v += b;
            else if (filter === 3)
                v += (a + b) >> 1;
            else if (filter === 4) {
                const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b),
                      pc = Math.abs(p - c);
                v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
            }
            out[i] = v & 255;
        }
    }
    return {
        width,
        height,
        // [r, g, b] at (x, y), clamped into the image.
        at(x, y) {
            x = Math.max(0, Math.min(width - 1, Math.round(x)));
            y = Math.max(0, Math.min(height - 1, Math.round(y)));
            const i = (y * width + x) * channels;
            return [pixels[i], pixels[i + 1], pixels[i + 2]];
        },
    };
}

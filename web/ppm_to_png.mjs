// Writes a binary PPM picture (P6, 8 bits a channel) as a PNG, so that the
// page shows the desktop window's very pixels (the banner is kept as PPM):
//   node web/ppm_to_png.mjs IN.ppm OUT.png
// Each row is filtered the way that packs it best (the PNG filters None,
// Sub, Up, Average and Paeth, chosen by the smallest sum of bytes).

import { readFileSync, writeFileSync } from 'node:fs';
import { deflateSync } from 'node:zlib';

const [input, output] = process.argv.slice(2);
if (!input || !output) {
  console.error('usage: node web/ppm_to_png.mjs IN.ppm OUT.png');
  process.exit(2);
}

function readPpm(bytes) {
  let at = 0;
  function token() {
    for (;;) {
      while (/\s/.test(String.fromCharCode(bytes[at]))) at += 1;
      if (bytes[at] !== 0x23) break;  // a comment
      while (bytes[at] !== 0x0a) at += 1;
    }
    const start = at;
    while (!/\s/.test(String.fromCharCode(bytes[at]))) at += 1;
    return bytes.subarray(start, at).toString('latin1');
  }
  if (token() !== 'P6') throw new Error(`${input} is no binary PPM`);
  const width = Number(token()), height = Number(token()), maximum = Number(token());
  if (maximum !== 255) throw new Error(`${input}: only 8 bits a channel`);
  at += 1;  // the one blank before the pixels
  return { width, height, pixels: bytes.subarray(at, at + width * height * 3) };
}

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k += 1) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'latin1');
  const tail = Buffer.alloc(4);
  tail.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, tail]);
}

function paeth(a, b, c) {
  const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

const { width, height, pixels } = readPpm(readFileSync(input));
const stride = width * 3;
const rows = [];
for (let y = 0; y < height; y += 1) {
  const row = pixels.subarray(y * stride, (y + 1) * stride);
  const above = y > 0 ? pixels.subarray((y - 1) * stride, y * stride) : Buffer.alloc(stride);
  let best = null, bestCost = Infinity;
  for (let filter = 0; filter < 5; filter += 1) {
    const out = Buffer.alloc(stride + 1);
    out[0] = filter;
    let cost = 0;
    for (let i = 0; i < stride; i += 1) {
      const a = i >= 3 ? row[i - 3] : 0, b = above[i], c = i >= 3 ? above[i - 3] : 0;
      const predicted = [0, a, b, (a + b) >> 1, paeth(a, b, c)][filter];
      const value = (row[i] - predicted) & 0xff;
      out[i + 1] = value;
      cost += value < 128 ? value : 256 - value;
    }
    if (cost < bestCost) { best = out; bestCost = cost; }
  }
  rows.push(best);
}

const header = Buffer.alloc(13);
header.writeUInt32BE(width, 0);
header.writeUInt32BE(height, 4);
header[8] = 8;  // bits a channel
header[9] = 2;  // truecolour
const png = Buffer.concat([
  Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
  chunk('IHDR', header),
  chunk('IDAT', deflateSync(Buffer.concat(rows), { level: 9, memLevel: 9 })),
  chunk('IEND', Buffer.alloc(0)),
]);
writeFileSync(output, png);

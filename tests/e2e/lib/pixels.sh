# Shared by the end-to-end scripts that read screenshots. Source it.

# pixel FILE X Y → "R G B" of an 8-bit RGB or RGBA PNG.
# pixel FILE X Y LAST_Y → one "R G B" line for each row from Y to LAST_Y.
# With PIXEL_ALPHA=1, "R G B A" of an RGBA PNG.
pixel() {
  python3 - "$@" <<'PY'
import os, struct, sys, zlib
path, x, y = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
first_y = y
if len(sys.argv) > 4:
    y = int(sys.argv[4])
data = open(path, "rb").read()
pos, idat = 8, b""
while pos < len(data):
    length, kind = struct.unpack(">I4s", data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + length]
    if kind == b"IHDR":
        width, height, depth, color = struct.unpack(">IIBB", body[:10])
    elif kind == b"IDAT":
        idat += body
    pos += 12 + length
bpp = {2: 3, 6: 4}[color]
shown = bpp if os.environ.get("PIXEL_ALPHA") == "1" else 3
raw = zlib.decompress(idat)
stride = width * bpp
previous = bytearray(stride)
for row in range(y + 1):
    start = row * (stride + 1)
    kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
    for i in range(stride):
        a = line[i - bpp] if i >= bpp else 0
        b = previous[i]
        c = previous[i - bpp] if i >= bpp else 0
        if kind == 1: line[i] = (line[i] + a) & 255
        elif kind == 2: line[i] = (line[i] + b) & 255
        elif kind == 3: line[i] = (line[i] + (a + b) // 2) & 255
        elif kind == 4:
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
            line[i] = (line[i] + pred) & 255
    previous = line
    if row >= first_y:
        print(*line[x * bpp:x * bpp + shown])
PY
}
near() {  # near "R G B" "R G B" TOLERANCE
  python3 -c 'import sys; a=list(map(int,sys.argv[1].split())); b=list(map(int,sys.argv[2].split())); sys.exit(0 if all(abs(p-q)<=int(sys.argv[3]) for p,q in zip(a,b)) else 1)' "$@"
}
red() { pixel "$@" | cut -d' ' -f1; }

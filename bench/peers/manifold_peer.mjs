// node manifold_peer.mjs CASES.json [--repeat N] [--seconds S]: cuts every
// case with manifold-3d's splitByPlane (both halves) and prints one JSON line
// per mesh and plane: median and p99 of a cut, the volumes. Building the
// Manifold from the mesh is not timed; a cut is the split and evaluating
// both halves (manifold-3d defers its booleans until a result is asked for).
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import Module from 'manifold-3d';

function parseArgs(argv) {
  const options = { cases: null, repeat: 200, seconds: 2.0 };
  for (let i = 0; i < argv.length; ++i) {
    if (argv[i] === '--repeat' && i + 1 < argv.length) options.repeat = Math.max(1, Number(argv[++i]));
    else if (argv[i] === '--seconds' && i + 1 < argv.length) options.seconds = Number(argv[++i]);
    else if (options.cases === null) options.cases = argv[i];
    else return null;
  }
  return options.cases === null ? null : options;
}

function readObj(path) {
  const positions = [];
  const triangles = [];
  for (const line of readFileSync(path, 'utf8').split('\n')) {
    const words = line.trim().split(/\s+/);
    if (words[0] === 'v') positions.push(Number(words[1]), Number(words[2]), Number(words[3]));
    else if (words[0] === 'f') triangles.push(...words.slice(1, 4).map((w) => Number(w.split('/')[0]) - 1));
  }
  return { positions: Float32Array.from(positions), triangles: Uint32Array.from(triangles) };
}

// Nearest rank, as the C++ side does it.
function percentile(times, fraction) {
  const sorted = [...times].sort((a, b) => a - b);
  const rank = Math.ceil(fraction * sorted.length);
  return sorted[Math.min(Math.max(rank, 1), sorted.length) - 1];
}

const kLeastCuts = 5;

function cutCase(manifold, name, planeIndex, plane, options) {
  const [nx, ny, nz] = plane.normal;
  const offset = plane.distance / Math.hypot(nx, ny, nz);
  const milliseconds = [];
  // One cut untimed first, as the other timings start warm too.
  let halves = manifold.splitByPlane([nx, ny, nz], offset);
  halves.forEach((h) => h.numTri());
  const began = performance.now();
  for (let run = 0; run < options.repeat; ++run) {
    halves.forEach((h) => h.delete());
    const start = performance.now();
    halves = manifold.splitByPlane([nx, ny, nz], offset);
    halves.forEach((h) => h.numTri());
    const stop = performance.now();
    milliseconds.push(stop - start);
    if (run + 1 >= kLeastCuts && (stop - began) / 1000 > options.seconds) break;
  }
  const [front, back] = halves;
  const line = {
    peer: 'manifold-3d',
    mesh: name,
    plane: planeIndex,
    cuts: milliseconds.length,
    medianMs: percentile(milliseconds, 0.5),
    p99Ms: percentile(milliseconds, 0.99),
  };
  if (front.status() !== 'NoError' || back.status() !== 'NoError') {
    line.error = `${front.status()} / ${back.status()}`;
  } else {
    Object.assign(line, {
      frontVolume: front.volume(),
      backVolume: back.volume(),
      frontTriangles: front.numTri(),
      backTriangles: back.numTri(),
    });
  }
  halves.forEach((h) => h.delete());
  return line;
}

const options = parseArgs(process.argv.slice(2));
if (options === null) {
  console.error('usage: node manifold_peer.mjs CASES.json [--repeat N] [--seconds S]');
  process.exit(2);
}
const wasm = await Module();
wasm.setup();
const cases = JSON.parse(readFileSync(options.cases, 'utf8'));
for (const entry of cases) {
  const { positions, triangles } = readObj(join(dirname(options.cases), entry.file));
  const mesh = new wasm.Mesh({ numProp: 3, vertProperties: positions, triVerts: triangles });
  const manifold = new wasm.Manifold(mesh);
  if (manifold.status() !== 'NoError') {
    console.error(`manifold_peer: ${entry.mesh} is not a manifold (${manifold.status()})`);
    process.exit(2);
  }
  entry.planes.forEach((plane, p) => console.log(JSON.stringify(cutCase(manifold, entry.mesh, p, plane, options))));
  manifold.delete();
}

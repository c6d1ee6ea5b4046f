// node table.mjs CASES.json OURS.json CGAL.jsonl MANIFOLD.jsonl: one table of
// the cut timings (medians, p99, ratios) and the volume cross-check. Exit 1
// when a peer misses a case, fails one or disagrees on a volume.
import { readFileSync } from 'node:fs';

// Both sides' volumes must match ours to this fraction of the input's volume.
const kVolumeTolerance = 1e-5;
const kTargetMedianMs = 0.1;
const kTargetMesh = 'figure10k';
const kTargetFloorRatio = 3;

const [casesPath, oursPath, cgalPath, manifoldPath] = process.argv.slice(2);
if (!manifoldPath) {
  console.error('usage: node table.mjs CASES.json OURS.json CGAL.jsonl MANIFOLD.jsonl');
  process.exit(2);
}
const key = (mesh, plane) => `${mesh}#${plane}`;

function readBench(path) {
  const ours = new Map();
  const floor = new Map();
  for (const b of JSON.parse(readFileSync(path, 'utf8')).benchmarks) {
    const match = /^(BM_SliceCase(?:Floor)?)\/mesh:\d+\/plane:(\d+)$/.exec(b.name);
    if (!match || b.run_type !== 'iteration') continue;
    const entry = { medianMs: b.medianUs / 1000, p99Ms: b.p99Us / 1000, frontVolume: b.frontVolume, backVolume: b.backVolume };
    (match[1] === 'BM_SliceCase' ? ours : floor).set(key(b.label, Number(match[2])), entry);
  }
  return { ours, floor };
}

function readLines(path) {
  const lines = new Map();
  for (const text of readFileSync(path, 'utf8').split('\n')) {
    if (!text.trim()) continue;
    const line = JSON.parse(text);
    lines.set(key(line.mesh, line.plane), line);
  }
  return lines;
}

const cases = JSON.parse(readFileSync(casesPath, 'utf8'));
const { ours, floor } = readBench(oursPath);
const peers = [
  { name: 'CGAL', lines: readLines(cgalPath), ratios: [] },
  { name: 'manifold-3d', lines: readLines(manifoldPath), ratios: [] },
];

const ms = (v) => (v === undefined ? '-' : v < 1 ? v.toFixed(4) : v < 100 ? v.toFixed(2) : v.toFixed(1));
const ratio = (v) => (v === undefined || !Number.isFinite(v) ? '-' : `${v < 10 ? v.toFixed(1) : v.toFixed(0)}x`);

const header = [
  ['case', 'tris', 'ours', '', 'floor', '', 'ours/', 'CGAL', '', 'CGAL/', 'manifold-3d', '', 'mfd/', 'volumes'],
  ['', '', 'median', 'p99', 'median', 'p99', 'floor', 'median', 'p99', 'ours', 'median', 'p99', 'ours', ''],
];
const rows = [];
const failures = [];
let worstTargetMedian = null;
let worstFloorRatio = null;

for (const c of cases) {
  c.planes.forEach((_, p) => {
    const k = key(c.mesh, p);
    const o = ours.get(k);
    const f = floor.get(k);
    if (!o || !f) {
      failures.push(`${k}: no timing of ours or the floor`);
      return;
    }
    const row = [k, String(c.triangles), ms(o.medianMs), ms(o.p99Ms), ms(f.medianMs), ms(f.p99Ms)];
    const floorRatio = o.medianMs / f.medianMs;
    row.push(ratio(floorRatio));
    if (!worstFloorRatio || floorRatio > worstFloorRatio.value) worstFloorRatio = { value: floorRatio, at: k };
    if (c.mesh === kTargetMesh && (!worstTargetMedian || o.medianMs > worstTargetMedian.value))
      worstTargetMedian = { value: o.medianMs, at: k };

    const tolerance = kVolumeTolerance * c.volume;
    const disagreements = [];
    if (Math.abs(o.frontVolume + o.backVolume - c.volume) > tolerance)
      disagreements.push(`ours ${(o.frontVolume + o.backVolume).toFixed(6)} in all vs ${c.volume.toFixed(6)}`);
    for (const peer of peers) {
      const line = peer.lines.get(k);
      if (!line) {
        row.push('-', '-', '-');
        disagreements.push(`${peer.name}: no result`);
        continue;
      }
      row.push(ms(line.medianMs), ms(line.p99Ms));
      if (line.error !== undefined || line.frontVolume === undefined) {
        row.push('-');
        disagreements.push(`${peer.name}: ${line.error ?? 'open result'}`);
        continue;
      }
      const r = line.medianMs / o.medianMs;
      peer.ratios.push(r);
      row.push(ratio(r));
      for (const side of ['front', 'back']) {
        const theirs = line[`${side}Volume`];
        const mine = o[`${side}Volume`];
        if (Math.abs(theirs - mine) > tolerance)
          disagreements.push(`${peer.name} ${side} ${theirs.toFixed(6)} vs ours ${mine.toFixed(6)}`);
      }
    }
    row.push(disagreements.length ? 'FAIL' : 'agree');
    for (const d of disagreements) failures.push(`${k}: ${d}`);
    rows.push(row);
  });
}

const all = [...header, ...rows];
const widths = header[0].map((_, i) => Math.max(...all.map((r) => r[i].length)));
const format = (r) => r.map((cell, i) => (i < 1 || i === r.length - 1 ? cell.padEnd(widths[i]) : cell.padStart(widths[i]))).join('  ');
console.log('Plane cut, both halves: times in ms per cut; x/ours is how many times longer x takes');
for (const r of all) console.log(format(r).trimEnd());
console.log('');

const geomean = (values) => Math.exp(values.reduce((s, v) => s + Math.log(v), 0) / values.length);
for (const peer of peers) {
  if (!peer.ratios.length) continue;
  console.log(`${peer.name}/ours: ${ratio(Math.min(...peer.ratios))} to ${ratio(Math.max(...peer.ratios))}, geometric mean ${ratio(geomean(peer.ratios))}`);
}
const verdict = (met) => (met ? 'met' : 'MISSED');
if (worstTargetMedian)
  console.log(`target: ours median on ${kTargetMesh} <= ${kTargetMedianMs} ms: slowest plane ${ms(worstTargetMedian.value)} ms (${worstTargetMedian.at}): ${verdict(worstTargetMedian.value <= kTargetMedianMs)}`);
if (worstFloorRatio)
  console.log(`target: ours within ${kTargetFloorRatio}x of the floor: worst ${ratio(worstFloorRatio.value)} (${worstFloorRatio.at}): ${verdict(worstFloorRatio.value <= kTargetFloorRatio)}`);
console.log(`volumes: each side as ours within ${kVolumeTolerance} of the input's volume: ${failures.length ? `${failures.length} FAILED` : 'all agree'}`);
for (const f of failures) console.log(`  FAIL ${f}`);
process.exit(failures.length ? 1 : 0);

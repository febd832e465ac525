'use strict';
// The committed solutions (assets/txt/stg<N>.sol): the header, then one touch event a line,
// "<frame> began|moved|ended <x> <y> <touch id>", frames counted from the touch that starts the run.
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

function readSolution(file) {
  const lines = fs.readFileSync(file, 'utf8').split('\n');
  if (!/^parcel-rush-solution version \S+ stage \d+ fnv1a64 [0-9a-f]{16}\s*$/.test(lines[0])) {
    throw new Error(`${file}:1: not a solution header`);
  }
  const events = [];
  lines.slice(1).forEach((raw, index) => {
    const line = raw.replace(/#.*/, '').trim();
    if (!line) return;
    const match = /^(\d+)\s+(began|moved|ended)\s+(-?[\d.]+)\s+(-?[\d.]+)\s+(\d+)$/.exec(line);
    if (!match) throw new Error(`${file}:${index + 2}: not a touch event: '${line}'`);
    events.push({ frame: Number(match[1]), kind: match[2], x: Number(match[3]), y: Number(match[4]), id: Number(match[5]) });
  });
  if (!events.length || events[0].frame !== 0 || events[0].kind !== 'began') {
    throw new Error(`${file}: the first event must be the touch that starts the run, on frame 0`);
  }
  return events;
}

// A copy of `file` with other touch events (its header kept), in a temporary file; its path.
function writeSolution(file, events) {
  const header = fs.readFileSync(file, 'utf8').split('\n')[0];
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'parcel-rush-solution-'));
  const copy = path.join(folder, path.basename(file));
  const lines = events.map((event) => `${event.frame} ${event.kind} ${event.x} ${event.y} ${event.id}`);
  fs.writeFileSync(copy, [header, ...lines, ''].join('\n'));
  return copy;
}

module.exports = { readSolution, writeSolution };

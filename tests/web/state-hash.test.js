'use strict';
// The twenty committed solutions replayed by the web build's state hasher (wasm, under Node) give the
// desktop build's hash on every frame and the same last line (the frame of the clear); a difference is
// named by its first frame and both values.
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const { test } = require('node:test');
const paths = require('./lib/paths');
const { nativeHashes, wasmHashes, firstDifference } = require('./lib/stateHash');

const STAGES = Array.from({ length: 20 }, (_, i) => i + 1);
const JOBS = Math.max(1, Math.min(4, os.availableParallelism ? os.availableParallelism() : os.cpus().length));

async function compareStage(stage) {
  const [native, web] = await Promise.all([nativeHashes(stage), wasmHashes(stage)]);
  assert.equal(native.status, 0, `stage ${stage}: the desktop hasher does not clear it: ${native.stderr}`);
  const last = native.lines[native.lines.length - 1];
  assert.match(last, /^cleared \d+$/);
  const difference = firstDifference(native.lines, web.lines);
  assert.equal(difference, null, `stage ${stage}: web and desktop differ at ${difference}` +
    (web.stderr ? `\nweb hasher: ${web.stderr.trim()}` : ''));
  assert.equal(web.status, 0, `stage ${stage}: web hasher exited with ${web.status}: ${web.stderr}`);
  return last;
}

test('the web and desktop state hashers exist', () => {
  for (const file of [paths.nativeStateHash, paths.wasmStateHash]) {
    assert.ok(fs.existsSync(file), `${file}: missing (build the desktop and the web build first)`);
  }
});

test('all twenty solutions: the same state hash on every frame and the same clear, web and desktop',
  { concurrency: JOBS }, async (t) => {
    await Promise.all(STAGES.map((stage) => t.test(`stage ${stage}`, async (sub) => {
      sub.diagnostic(`${await compareStage(stage)}, every frame alike`);
    })));
  });

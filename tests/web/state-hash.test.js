'use strict';
// The twenty committed solutions replayed by the web build's state hasher (wasm, under Node) give the
// desktop build's hash on every frame and the same last line (the frame of the clear); a difference is
// named by its first frame and both values.
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const { test } = require('node:test');
const paths = require('./lib/paths');
const path = require('node:path');
const { nativeHashes, wasmHashes, nativeSharedHashes, wasmSharedHashes, firstDifference, run } =
  require('./lib/stateHash');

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

// A stage shared from the desktop program (a .prstage file of stage 20's text and solution, with a title
// and an author) replays in the web build frame by frame alike.
test('a stage shared from the desktop: the same state hash on every frame in the web build', async () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'parcel-rush-shared-'));
  try {
    const file = path.join(folder, 'shared.prstage');
    const made = await run(paths.nativeGame, ['--assets', paths.assets, '--data-dir', folder, '--make-shared',
      path.join(paths.assets, 'txt', 'stg20.txt'), paths.solution(20), '--out', file, '--title', '강가의 길',
      '--author', 'desktop']);
    assert.equal(made.status, 0, `--make-shared: ${made.stderr}`);
    const [native, web] = await Promise.all([nativeSharedHashes(file), wasmSharedHashes(file)]);
    assert.equal(native.status, 0, `the desktop hasher does not clear it: ${native.stderr}`);
    assert.match(native.lines[native.lines.length - 1], /^cleared \d+$/);
    const difference = firstDifference(native.lines, web.lines);
    assert.equal(difference, null, `web and desktop differ at ${difference}\n${web.stderr}`);
    assert.equal(web.status, 0, `web hasher exited with ${web.status}: ${web.stderr}`);
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
});

'use strict';
// A shared stage's link opened in the browser: the page proves the stage with the game before it
// starts, then starts on its run; a tampered link is refused with its reason and the game starts on
// its title. The link is made by the desktop program (--make-shared), so a stage made on the desktop
// is the one the browser proves and plays. Prints the proof's time (the figure for a 90-second stage).
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { after, before, test } = require('node:test');
const { GamePage, launchBrowser } = require('./lib/game');
const paths = require('./lib/paths');
const { serve } = require('./lib/server');
const { run } = require('./lib/stateHash');

const PROOF_GOAL_MS = 300;
const TITLE_FRAMES = 600;

let server;
let browser;
let folder;
let fragment;  // "stage=…" of stage 20 with its solution, as the desktop makes it

before(async () => {
  folder = fs.mkdtempSync(path.join(os.tmpdir(), 'parcel-rush-shared-web-'));
  const file = path.join(folder, 'twenty.prstage');
  const made = await run(paths.nativeGame, ['--assets', paths.assets, '--data-dir', folder, '--make-shared',
    path.join(paths.assets, 'txt', 'stg20.txt'), paths.solution(20), '--out', file, '--title', '강가의 길',
    '--author', 'desktop']);
  assert.equal(made.status, 0, `--make-shared: ${made.stderr}`);
  fragment = fs.readFileSync(file, 'utf8').trim();
  server = await serve(paths.site);
  browser = await launchBrowser();
});

after(async () => {
  if (browser) await browser.close();
  if (server) await server.close();
  if (folder) fs.rmSync(folder, { recursive: true, force: true });
});

async function sharedStageOf(game) {
  return game.page.evaluate(() => Module.parcelRush.sharedStage);
}

test('a shared stage\'s link: proven before the game starts, then its run plays', async (t) => {
  const game = await GamePage.open(browser, `${server.url}?test#${fragment}`);
  const shared = await sharedStageOf(game);
  assert.ok(shared && shared.proven, `not proven: ${JSON.stringify(shared)}\n${game.log.join('\n')}`);
  assert.match(shared.message, /proven: cleared at frame 5400/);
  t.diagnostic(`proof of stage 20 (90 s) on opening: ${shared.proofMs.toFixed(1)} ms (goal <= ${PROOF_GOAL_MS} ms)`);
  const reached = await game.stepUntil((state) => state.scene === 'run' && state.run !== null, 30);
  assert.ok(reached.done, `no run: ${JSON.stringify(reached.state)}`);
  assert.equal(reached.state.run.stage, 20);
  await game.page.close();
});

test('a tampered link is refused with its reason, and the game starts on its title', async () => {
  const middle = Math.floor(fragment.length / 2);
  const tampered = fragment.slice(0, middle) + (fragment[middle] === 'A' ? 'B' : 'A') + fragment.slice(middle + 1);
  const game = await GamePage.open(browser, `${server.url}?test#${tampered}`);
  const shared = await sharedStageOf(game);
  assert.ok(shared && !shared.proven, `not refused: ${JSON.stringify(shared)}`);
  assert.match(shared.message, /^the link: refused: damaged: /);
  const reached = await game.reachScene('title', TITLE_FRAMES);
  assert.ok(reached, 'the title did not come');
  await game.page.close();
});

'use strict';
// The web build's figures, printed (a benchmark, not a test): what a phone downloads before the first
// title frame and in all, how long that frame takes on a phone network, on localhost and on a second
// visit, what a frame costs once the GPU has drawn it (the title, stage 1, stage 20's busiest part),
// how long practice takes to go back to a checkpoint near the end of stage 20, and how long a shared
// stage's proof takes when its link is opened.
//
//   node tests/web/bench.js        (after scripts/web.sh build and the desktop build)
//   node tests/web/bench.js --quick   (no stage 20: it needs the nineteen stages before it cleared)
//   node tests/web/bench.js --proof   (the shared stage's proof alone)
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const { GamePage, launchBrowser } = require('./lib/game');
const paths = require('./lib/paths');
const { serve } = require('./lib/server');
const { readSolution } = require('./lib/solution');
const { run } = require('./lib/stateHash');
const {
  RUN_START, collectReward, practiceDeathFromThePauseSwitch, resultToTitle, stageSelectToRun, titleToStageSelect,
} = require('./lib/journey');

const LOADS = 3;
const LAST_STAGE = 20;
const BUSIEST_WINDOW = 600;  // frames: the ten seconds of stage 20 that cost the most
const TITLE_FRAMES = 300;
const FRAME_BUDGET_MS = 1000 / 60;
const CATCH_UP_FRAMES = 600;  // going back to a checkpoint is on screen within these
const CATCH_UP_GOAL_MS = 150;
const PROOF_OPENINGS = 9;
const PROOF_GOAL_MS = 300;
// DevTools' network emulation of a phone network: 1.6 Mbit/s down, 0.75 Mbit/s up, 150 ms latency.
const PHONE_NETWORK = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 };

const megabytes = (bytes) => `${(bytes / 1e6).toFixed(2)} MB`;
const median = (values) => percentile(values, 50);
const milliseconds = (values) => values.map((t) => `${t.toFixed(0)} ms`).join(', ');

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];
}

function siteFiles(folder = paths.site) {
  return fs.readdirSync(folder, { withFileTypes: true }).flatMap((entry) => {
    const file = path.join(folder, entry.name);
    return entry.isDirectory() ? siteFiles(file) : [file];
  });
}

// Every file as a host sends it (gzip -9), the music apart.
function downloadSizes() {
  let all = 0;
  let music = 0;
  for (const file of siteFiles()) {
    const name = path.relative(paths.site, file);
    const body = fs.readFileSync(file);
    const gzip = zlib.gzipSync(body, { level: 9 }).length;
    all += gzip;
    if (name.startsWith('music')) music += gzip;
    else console.log(`download  ${name.padEnd(20)} ${megabytes(body.length).padStart(9)}  gzip ${megabytes(gzip).padStart(9)}`);
  }
  console.log(`download  music/ (10 tracks, fetched when first wanted)  gzip ${megabytes(music)}`);
  console.log(`download  whole game, gzip ${megabytes(all)} (goal: at most 6 MB)`);
}

// A fresh browser context (nothing cached, no service worker yet), optionally on a phone network:
// the bytes that came over the wire before the first title frame was on screen (the page's own
// resource timing), and its time.
async function firstVisit(browser, url, network) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    if (network) await cdp.send('Network.emulateNetworkConditions', network);
    await page.setViewport({ width: 844, height: 390, hasTouch: true, isMobile: true });
    await page.goto(url, { waitUntil: 'load', timeout: 300000 });
    await page.waitForFunction(() => globalThis.Module && Module.parcelRush && Module.parcelRush.ready === true,
      { timeout: 300000 });
    // What had come over the wire (headers and encoded bodies) by the time the frame was on screen.
    const bytes = await page.evaluate(() => [...performance.getEntriesByType('navigation'),
      ...performance.getEntriesByType('resource')]
      .filter((entry) => entry.responseEnd <= Module.parcelRush.firstFrameMs)
      .reduce((sum, entry) => sum + entry.transferSize, 0));
    const firstFrameMs = await page.evaluate(() => Module.parcelRush.firstFrameMs);
    // The second visit: the same browser, its offline copy complete, a new tab.
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    await page.close();
    const again = await GamePage.open(context, url);
    const secondMs = await again.page.evaluate(() => Module.parcelRush.firstFrameMs);
    return { bytes, firstFrameMs, secondMs };
  } finally {
    await context.close();
  }
}

async function networkFigures(browser, url) {
  for (const [name, network] of [['localhost', null], ['1.6 Mbit/s, 150 ms', PHONE_NETWORK]]) {
    const visits = [];
    for (let i = 0; i < (network ? 1 : LOADS); ++i) visits.push(await firstVisit(browser, url, network));
    console.log(`${name}: bytes on the wire before the first title frame: ${visits.map((v) => megabytes(v.bytes)).join(', ')} ` +
      '(goal: at most 3 MB)');
    console.log(`${name}: first title frame on screen after the page load: ${milliseconds(visits.map((v) => v.firstFrameMs))}` +
      (network ? ' (goal: at most 20000 ms)' : ''));
    console.log(`${name}: second visit (offline copy), first title frame: ${milliseconds(visits.map((v) => v.secondMs))} ` +
      '(goal: at most 1500 ms)');
  }
}

// Each frame stepped, then a one-pixel read that waits until the GPU has drawn it: the frame as shown.
async function paceFramesWaitingForTheGpu(game) {
  await game.page.evaluate(() => {
    const canvas = Module.canvas;
    const gl = canvas.getContext('webgl2') || canvas.getContext('webgl');
    const pixel = new Uint8Array(4);
    // Frames stepped before without waiting may still be queued for the GPU: drained first, so that the
    // first frame measured carries only its own work.
    gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
    globalThis.benchFrameCosts = [];
    globalThis.benchFrame = () => {
      const start = performance.now();
      Module.parcelRush.step(1);
      gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
      benchFrameCosts.push(performance.now() - start);
    };
    globalThis.benchStepPaced = () => new Promise((resolve) => requestAnimationFrame(() => {
      benchFrame();
      resolve(JSON.parse(Module.parcelRush.state()));
    }));
  });
  game.stepHook = () => game.page.evaluate(() => benchStepPaced());
}

async function takeFrameCosts(game) {
  return game.page.evaluate(() => benchFrameCosts.splice(0));
}

function report(what, costs, goal) {
  console.log(`${what}, waiting for the GPU: median ${median(costs).toFixed(2)} ms, p99 ${percentile(costs, 99).toFixed(2)} ms ` +
    `over ${costs.length} frames${goal ? ` (goal: at most ${goal} ms)` : ''}`);
}

async function titleAndFirstStage(game) {
  await game.reachScene('title', 600);
  await paceFramesWaitingForTheGpu(game);
  await game.step(TITLE_FRAMES);
  report('title frame', await takeFrameCosts(game), 10);
  game.stepHook = null;
  await titleToStageSelect(game);
  const run = await stageSelectToRun(game, 1);
  await paceFramesWaitingForTheGpu(game);
  const played = await game.playSolution(readSolution(paths.solution(1)));
  game.stepHook = null;
  report(`stage 1 frame (${played.outcome} on frame ${played.frame})`, await takeFrameCosts(game), 8);
  await collectReward(game, run.CATO);
  await resultToTitle(game);
}

// Clears stages 2 to 19 by their solutions, through the screens as a player would, so stage 20 opens.
async function openLastStage(game) {
  for (let stage = 2; stage < LAST_STAGE; ++stage) {
    await titleToStageSelect(game);
    const run = await stageSelectToRun(game, stage);
    const played = await game.playSolution(readSolution(paths.solution(stage)));
    if (played.outcome !== 'cleared') throw new Error(`stage ${stage}: ${played.outcome} on frame ${played.frame}`);
    await collectReward(game, run.CATO);
    await resultToTitle(game);
    process.stdout.write(`stage ${stage} cleared on frame ${played.frame}\r`);
  }
}

async function lastStageFrameCosts(game) {
  await titleToStageSelect(game);
  const run = await stageSelectToRun(game, LAST_STAGE);
  await paceFramesWaitingForTheGpu(game);
  const played = await game.playSolution(readSolution(paths.solution(LAST_STAGE)));
  game.stepHook = null;
  const costs = await takeFrameCosts(game);
  let busiest = 0;
  let worst = -1;
  for (let start = 0, sum = 0; start + BUSIEST_WINDOW <= costs.length; ++start) {
    sum = start === 0 ? costs.slice(0, BUSIEST_WINDOW).reduce((a, b) => a + b, 0)
      : sum - costs[start - 1] + costs[start + BUSIEST_WINDOW - 1];
    if (sum > worst) [worst, busiest] = [sum, start];
  }
  const part = costs.slice(busiest, busiest + BUSIEST_WINDOW);
  report(`stage ${LAST_STAGE} frame (${played.outcome} on frame ${played.frame})`, costs);
  report(`stage ${LAST_STAGE}, busiest ${BUSIEST_WINDOW} frames (from frame ${busiest})`, part);
  console.log(`60 frames a second ${percentile(part, 99) <= FRAME_BUDGET_MS ? 'hold' : 'do NOT hold'} there ` +
    `(budget ${FRAME_BUDGET_MS.toFixed(1)} ms)`);
  await collectReward(game, run.CATO);
  await resultToTitle(game);
}

// Stage 20 in practice (the pause popup's switch), played by its solution up to its last touch and then
// left alone, so the courier dies near the end; a touch then goes back to the last checkpoint the run
// passed: the stage built afresh and played again to there, undrawn, a share of it in each frame. The
// figure is the time the frames from that touch's to the one that shows the run at the checkpoint take,
// each waiting for the GPU; at 60 frames a second they are on screen for as many sixtieths.
async function practiceCatchUp(game, stage = LAST_STAGE) {
  const played = await practiceDeathFromThePauseSwitch(game, stage);
  await paceFramesWaitingForTheGpu(game);
  await game.touch('began', 1, RUN_START.x, RUN_START.y);
  const back = await game.stepUntil((state) => state.run && !state.run.isDie && state.run.checkpointFrame > 0 &&
    Math.abs(state.run.pcPos.x - state.run.checkpointX) < 0.5, CATCH_UP_FRAMES);
  await game.touch('ended', 1, RUN_START.x, RUN_START.y);
  game.stepHook = null;
  const costs = await takeFrameCosts(game);
  if (!back.done) {
    const run = back.state.run || {};
    throw new Error(`practice did not come back to its checkpoint within ${CATCH_UP_FRAMES} frames: the run is at x ` +
      `${run.pcPos && run.pcPos.x}, ${run.isDie ? 'dead' : 'alive'}, its checkpoint run frame ${run.checkpointFrame} at x ${run.checkpointX}`);
  }
  const total = costs.reduce((a, b) => a + b, 0);
  console.log(`practice, stage ${stage}: died on frame ${played.frame}, back to the checkpoint at run frame ` +
    `${back.state.run.checkpointFrame}: ${total.toFixed(1)} ms over ${costs.length} frames (the longest ` +
    `${Math.max(...costs).toFixed(1)} ms), waiting for the GPU (goal: at most ${CATCH_UP_GOAL_MS} ms); ` +
    `${(costs.length * FRAME_BUDGET_MS).toFixed(0)} ms at 60 frames a second`);
  console.log(`practice, its frames: ${costs.map((t) => t.toFixed(1)).join(' ')} ms`);
}

// Stage 20 with its solution as a link's fragment ("stage=…"), made by the desktop program as an author
// makes one.
async function sharedStageFragment() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'parcel-rush-bench-'));
  try {
    const file = path.join(folder, 'twenty.prstage');
    const made = await run(paths.nativeGame, ['--assets', paths.assets, '--data-dir', folder, '--make-shared',
      path.join(paths.assets, 'txt', 'stg20.txt'), paths.solution(LAST_STAGE), '--out', file]);
    if (made.status !== 0) throw new Error(`--make-shared: ${made.stderr}`);
    return fs.readFileSync(file, 'utf8').trim();
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

// One page opened from the link in a fresh browser context (nothing cached: a first visit, the wasm
// compiled afresh), traced until the game's first frame: the page's own proof time, and the wall and
// thread (CPU) time of the page's task that runs the proof and then starts the game on its run.
async function openOnce(browser, url) {
  const context = await browser.createBrowserContext();
  const traceFile = path.join(os.tmpdir(), `parcel-rush-bench-trace-${process.pid}.json`);
  try {
    const game = await GamePage.open(context, 'about:blank', { wait: false });
    await game.page.tracing.start({ path: traceFile, categories: ['devtools.timeline'] });
    await game.goto(url);
    await game.page.tracing.stop();
    const shared = await game.page.evaluate(() => Module.parcelRush.sharedStage || null);
    if (!shared || !shared.proven) throw new Error(`the shared stage was not proven: ${JSON.stringify(shared)}`);
    const { traceEvents } = JSON.parse(fs.readFileSync(traceFile, 'utf8'));
    const task = traceEvents.filter((event) => event.name === 'FunctionCall' && event.tdur !== undefined)
      .reduce((longest, event) => (!longest || event.dur > longest.dur ? event : longest), null);
    return { proofMs: shared.proofMs, taskMs: task.dur / 1000, taskCpuMs: task.tdur / 1000 };
  } finally {
    fs.rmSync(traceFile, { force: true });
    await context.close();
  }
}

// The proof a page runs before anything else when it is opened from a shared stage's link (stage 20, 90
// seconds, with its solution): the page's own figure, wall time, over fresh openings; beside it the
// wall and CPU time of the page's task that holds it (the proof, then the game's start on the run).
async function sharedStageProof(browser, url) {
  const fragment = await sharedStageFragment();
  const openings = [];
  for (let i = 0; i < PROOF_OPENINGS; ++i) openings.push(await openOnce(browser, `${url}?test#${fragment}`));
  const walls = openings.map((opening) => opening.proofMs);
  const worst = Math.max(...walls);
  console.log(`shared stage's proof on opening (stage ${LAST_STAGE}, ${PROOF_OPENINGS} fresh openings): median ` +
    `${median(walls).toFixed(1)} ms, worst ${worst.toFixed(1)} ms, wall (${milliseconds(walls)}); goal: at most ` +
    `${PROOF_GOAL_MS} ms, ${worst <= PROOF_GOAL_MS ? 'met' : 'NOT met'} in every opening`);
  const taskWalls = openings.map((opening) => opening.taskMs);
  const taskCpus = openings.map((opening) => opening.taskCpuMs);
  console.log(`the page's task holding it (the proof, then the start on the run): median ${median(taskWalls).toFixed(0)} ` +
    `ms wall, ${median(taskCpus).toFixed(0)} ms CPU; worst ${Math.max(...taskWalls).toFixed(0)} ms wall, ` +
    `${Math.max(...taskCpus).toFixed(0)} ms CPU`);
}

async function main() {
  const quick = process.argv.includes('--quick');
  const proofOnly = process.argv.includes('--proof');
  if (!proofOnly) downloadSizes();
  const server = await serve(paths.site, { gzip: true });
  const browser = await launchBrowser();
  try {
    await sharedStageProof(browser, server.url);
    if (proofOnly) return;
    await networkFigures(browser, server.url);
    const context = await browser.createBrowserContext();
    const game = await GamePage.open(context, `${server.url}?test`);
    await titleAndFirstStage(game);
    if (!quick) {
      await openLastStage(game);
      await lastStageFrameCosts(game);
      await practiceCatchUp(game);
    }
  } finally {
    await browser.close();
    await server.close();
  }
}

main().catch((error) => {
  console.error(`bench: ${error.message}`);
  process.exitCode = 1;
});

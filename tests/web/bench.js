'use strict';
// The web build's figures, printed (a benchmark, not a test): the compressed download, the first title
// frame after the page load, and the frame cost in stage 20's busiest part, measured in the page.
//
//   node tests/web/bench.js        (after scripts/web.sh build and the desktop build)
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const { GamePage, launchBrowser } = require('./lib/game');
const paths = require('./lib/paths');
const { serve } = require('./lib/server');
const { readSolution } = require('./lib/solution');
const { collectReward, resultToTitle, stageSelectToRun, titleToStageSelect } = require('./lib/journey');

const CODE = ['parcel-rush.wasm', 'parcel-rush.js'];
const DATA = ['parcel-rush.data'];
const FIRST_FRAME_LOADS = 3;
const LAST_STAGE = 20;
const BUSIEST_WINDOW = 600;  // frames: the ten seconds of stage 20 that cost the most
const FRAME_BUDGET_MS = 1000 / 60;

const megabytes = (bytes) => `${(bytes / 1e6).toFixed(2)} MB`;
const median = (values) => percentile(values, 50);

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];
}

function downloadSizes() {
  const sizes = {};
  for (const name of [...CODE, ...DATA]) {
    const body = fs.readFileSync(path.join(paths.site, name));
    sizes[name] = { raw: body.length, gzip: zlib.gzipSync(body, { level: 9 }).length };
    console.log(`download  ${name.padEnd(18)} ${megabytes(sizes[name].raw).padStart(9)}  gzip ${megabytes(sizes[name].gzip).padStart(9)}`);
  }
  const total = (names) => names.reduce((sum, name) => sum + sizes[name].gzip, 0);
  console.log(`download  code (wasm + js) gzip ${megabytes(total(CODE))} (aim: at most 2 MB)`);
  console.log(`download  all (+ data)     gzip ${megabytes(total([...CODE, ...DATA]))} (aim: at most 8 MB)`);
}

// A fresh browser profile each time: nothing cached, no service worker yet.
async function firstTitleFrames(url) {
  const times = [];
  for (let i = 0; i < FIRST_FRAME_LOADS; ++i) {
    const browser = await launchBrowser();
    try {
      const game = await GamePage.open(browser, url);
      await game.page.waitForFunction(() => Module.parcelRush.ready === true, { timeout: 60000 });
      times.push(await game.page.evaluate(() => Module.parcelRush.firstFrameMs));
    } finally {
      await browser.close();
    }
  }
  console.log(`first title frame after the page load: ${times.map((t) => `${t.toFixed(0)} ms`).join(', ')}; ` +
    `median ${median(times).toFixed(0)} ms (aim: at most 2000 ms)`);
}

// Clears stages 1 to 19 by their solutions, through the screens as a player would, so stage 20 opens.
async function openLastStage(game) {
  for (let stage = 1; stage < LAST_STAGE; ++stage) {
    await titleToStageSelect(game);
    const run = await stageSelectToRun(game, stage);
    const played = await game.playSolution(readSolution(paths.solution(stage)));
    if (played.outcome !== 'cleared') throw new Error(`stage ${stage}: ${played.outcome} on frame ${played.frame}`);
    await collectReward(game, run.CATO);
    await resultToTitle(game);
    process.stdout.write(`stage ${stage} cleared on frame ${played.frame}\r`);
  }
}

// Stage 20 played by its solution, one frame per animation frame, each frame's cost measured in the page.
async function lastStageFrameCosts(game) {
  await titleToStageSelect(game);
  await stageSelectToRun(game, LAST_STAGE);
  await game.page.evaluate(() => {
    globalThis.benchFrameCosts = [];
    globalThis.benchStepPaced = () => new Promise((resolve) => requestAnimationFrame(() => {
      const start = performance.now();
      Module.parcelRush.step(1);
      benchFrameCosts.push(performance.now() - start);
      resolve(JSON.parse(Module.parcelRush.state()));
    }));
  });
  game.stepHook = () => game.page.evaluate(() => benchStepPaced());
  const played = await game.playSolution(readSolution(paths.solution(LAST_STAGE)));
  game.stepHook = null;
  const costs = await game.page.evaluate(() => benchFrameCosts);
  let busiest = 0;
  let worst = -1;
  for (let start = 0, sum = 0; start + BUSIEST_WINDOW <= costs.length; ++start) {
    sum = start === 0 ? costs.slice(0, BUSIEST_WINDOW).reduce((a, b) => a + b, 0)
      : sum - costs[start - 1] + costs[start + BUSIEST_WINDOW - 1];
    if (sum > worst) [worst, busiest] = [sum, start];
  }
  const part = costs.slice(busiest, busiest + BUSIEST_WINDOW);
  console.log(`stage ${LAST_STAGE}: ${played.outcome} on frame ${played.frame}; ${costs.length} frames measured`);
  console.log(`frame cost, whole stage ${LAST_STAGE}: median ${median(costs).toFixed(2)} ms, p99 ${percentile(costs, 99).toFixed(2)} ms`);
  const recorded = await game.page.evaluate(() => Module.parcelRush.frameTimes());
  console.log(`frame cost as the game records it (frameTimes(), its last ${recorded.length} frames): ` +
    `median ${median(recorded).toFixed(2)} ms, p99 ${percentile(recorded, 99).toFixed(2)} ms`);
  console.log(`frame cost, busiest ${BUSIEST_WINDOW} frames (from frame ${busiest}): median ${median(part).toFixed(2)} ms, ` +
    `p99 ${percentile(part, 99).toFixed(2)} ms; 60 frames a second ${percentile(part, 99) <= FRAME_BUDGET_MS ? 'hold' : 'do NOT hold'} ` +
    `(budget ${FRAME_BUDGET_MS.toFixed(1)} ms)`);
}

async function main() {
  downloadSizes();
  const server = await serve(paths.site);
  try {
    await firstTitleFrames(server.url);
    const browser = await launchBrowser();
    try {
      const game = await GamePage.open(browser, `${server.url}?test`);
      await openLastStage(game);
      await lastStageFrameCosts(game);
    } finally {
      await browser.close();
    }
  } finally {
    await server.close();
  }
}

main().catch((error) => {
  console.error(`bench: ${error.message}`);
  process.exitCode = 1;
});

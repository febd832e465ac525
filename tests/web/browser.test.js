'use strict';
// Parcel Rush in Debian's chromium, headless, on a phone (844 x 390, touch): the title, a stage cleared
// by real touch events, a save that survives a reload, and two fingers at once. The page is opened
// with ?test, so the game steps only when told and every touch lands on a known frame.
const assert = require('node:assert/strict');
const { after, before, test } = require('node:test');
const { GamePage, PHONE, launchBrowser } = require('./lib/game');
const { decodePng } = require('./lib/png');
const paths = require('./lib/paths');
const { serve } = require('./lib/server');
const { readSolution, writeSolution } = require('./lib/solution');
const { nativeHashes, nativeHashesOf } = require('./lib/stateHash');
const {
  RUN_START, collectReward, practiceDeathFromThePauseSwitch, stageSelectToRun, titleToStageSelect,
} = require('./lib/journey');

// Design points (960 x 640, origin bottom left), from the screens' layouts.
const START_BUTTON_GREEN = [{ x: 345, y: 60 }, { x: 615, y: 60 }, { x: 480, y: 28 }];  // around its label
const BELOW_THE_TITLE = [{ x: 150, y: 60 }, { x: 480, y: 250 }];  // ground and street: never its green
const JUMP_HALF = { x: 240, y: 320 };
const KICK_HALF = { x: 720, y: 320 };
const TITLE_FRAMES = 600;
const TITLE_SETTLE_FRAMES = 60;

let server;
let browser;
let game;
let clearedState;  // the run's state once stage 1 was cleared and its reward paid

function isStartButtonGreen([r, g, b]) {
  return g > 150 && g > r + 60 && g > b + 60;
}

async function pixelAt(png, design) {
  const point = await game.toPage(design.x, design.y);
  return png.pixel(point.x, point.y);
}

before(async () => {
  server = await serve(paths.site);
  browser = await launchBrowser();
  game = await GamePage.open(browser, `${server.url}?test`);
});

after(async () => {
  if (browser) await browser.close();
  if (server) await server.close();
});

test('the title appears: a picture, with the start button green where it is drawn', async () => {
  await game.reachScene('title', TITLE_FRAMES);
  await game.step(TITLE_SETTLE_FRAMES);
  const png = decodePng(await game.screenshot());
  const colours = new Set();
  for (let y = 0; y < png.height; y += 7) {
    for (let x = 0; x < png.width; x += 7) colours.add(png.pixel(x, y).slice(0, 3).join());
  }
  assert.ok(colours.size > 200, `the page looks blank: ${colours.size} colours`);
  for (const point of START_BUTTON_GREEN) {
    const pixel = await pixelAt(png, point);
    assert.ok(isStartButtonGreen(pixel), `no start-button green at design (${point.x}, ${point.y}): ${pixel}`);
  }
  for (const point of BELOW_THE_TITLE) {
    const pixel = await pixelAt(png, point);
    assert.ok(!isStartButtonGreen(pixel), `start-button green at design (${point.x}, ${point.y}): ${pixel}`);
  }
});

test('taps go through the title, stage select and the prologue, and stage 1 is cleared by touch', async () => {
  const events = readSolution(paths.solution(1));
  const native = await nativeHashes(1);
  const nativeClear = Number(/^cleared (\d+)$/.exec(native.lines[native.lines.length - 1])[1]);

  await titleToStageSelect(game);
  const autoItemsBefore = (await stageSelectToRun(game, 1)).CATO;

  const played = await game.playSolution(events);
  assert.equal(played.outcome, 'cleared', `stage 1: ${played.outcome} on frame ${played.frame}`);
  assert.equal(played.frame, nativeClear, 'cleared on the desktop build\'s frame');

  clearedState = await collectReward(game, autoItemsBefore);
  assert.equal(clearedState.STGCL[0], 1);
});

test('after a reload the ghost of stage 1\'s clear is still there', async (t) => {
  if (!clearedState) return t.skip('stage 1 was not cleared');
  await game.reload();
  await titleToStageSelect(game);
  await stageSelectToRun(game, 1);
  const native = await nativeHashes(1);
  const nativeClear = Number(/^cleared (\d+)$/.exec(native.lines[native.lines.length - 1])[1]);
  const { ghostFrames } = await game.state();
  assert.ok(ghostFrames > nativeClear, `the clear's ghost, read from its file: ${ghostFrames} frames`);
});

test('after a reload the clear and the auto-item count are still there', async (t) => {
  if (!clearedState) return t.skip('stage 1 was not cleared');
  await game.reload();
  await titleToStageSelect(game);
  // Stage 2 goes straight into the run, whose state shows the saved progress as the title read it.
  const run = await stageSelectToRun(game, 2);
  assert.equal(run.STGCL[0], 1, 'stage 1 is still cleared');
  assert.equal(run.CATO, clearedState.CATO, 'the auto items paid are still there');
});

test('a second finger kicks while the first holds jump', async () => {
  if ((await game.state()).scene !== 'run') {
    await titleToStageSelect(game);
    await stageSelectToRun(game, 2);
  }
  const started = await game.playSolution(readSolution(paths.solution(2)).slice(0, 2), 30);
  assert.equal(started.outcome, 'running');
  const jumpsBefore = started.state.run.jumpFrames.length;
  const kicksBefore = started.state.run.kickFrames.length;

  await game.touch('began', 1, JUMP_HALF.x, JUMP_HALF.y);
  await game.step(3);
  const jumping = (await game.state()).run;
  assert.ok(jumping.isJump, 'the first finger jumps');
  await game.touch('began', 2, KICK_HALF.x, KICK_HALF.y);
  await game.step(1);
  const both = (await game.state()).run;
  assert.ok(both.isKick, 'the second finger kicks while the first is down');
  assert.equal(both.kickFrames.length, kicksBefore + 1);
  assert.equal(both.jumpFrames.length, jumpsBefore + 1);
  assert.ok(both.isJump, 'the jump goes on');
  await game.touch('ended', 2, KICK_HALF.x, KICK_HALF.y);
  await game.touch('ended', 1, JUMP_HALF.x, JUMP_HALF.y);
  await game.step(2);
  assert.ok(!(await game.state()).run.isDie, 'nothing killed the courier meanwhile');
});

test('lifting one of two fingers lifts that finger only: the other goes on holding jump', async () => {
  await game.reload();
  await titleToStageSelect(game);
  await stageSelectToRun(game, 2);
  await game.playSolution(readSolution(paths.solution(2)).slice(0, 2), 30);
  await game.touch('began', 1, JUMP_HALF.x, JUMP_HALF.y);
  await game.step(3);
  await game.touch('began', 2, KICK_HALF.x, KICK_HALF.y);
  await game.step(1);
  await game.touch('ended', 2, KICK_HALF.x, KICK_HALF.y);
  await game.step(1);
  const lifted = (await game.state()).run;
  // Held, jump jumps again at each landing; a finger lifted by mistake would let go of it.
  const again = await game.stepUntil(new Function('state', `return state.run.jumpFrames.length > ${lifted.jumpFrames.length};`), 120);
  assert.ok(again.done, 'the first finger, still down, jumps again at the landing');
  await game.touch('ended', 1, JUMP_HALF.x, JUMP_HALF.y);
  await game.step(1);
});

test('a solution that dies is reported dead on the frame of its death, the touches after it unsent', async () => {
  // Stage 1's solution without its second jump: the courier runs into what that jump cleared.
  const events = readSolution(paths.solution(1));
  const dropped = events.filter((event) => event.frame !== 268 && event.frame !== 274);
  assert.equal(dropped.length, events.length - 2, 'the solution has the jump at frame 268');
  const native = await nativeHashesOf(1, writeSolution(paths.solution(1), dropped));
  const died = /^died (\d+) /.exec(native.lines[native.lines.length - 1]);
  assert.ok(died, `the desktop hasher sees a death: ${native.lines[native.lines.length - 1]}`);

  await game.reload();
  await titleToStageSelect(game);
  await stageSelectToRun(game, 1);
  const played = await game.playSolution(dropped);
  assert.equal(played.outcome, 'died');
  assert.equal(played.frame, Number(died[1]), 'on the desktop hasher\'s frame of the death');
  await game.step(1);
  assert.ok((await game.state()).run.isDie, 'the courier is down: no later touch restarted the run');
});

test('in a run the bars beside the picture are its halves: the left jumps, the right kicks and slides', async () => {
  await game.reload();
  await titleToStageSelect(game);
  await stageSelectToRun(game, 2);
  await game.playSolution(readSolution(paths.solution(2)).slice(0, 2), 30);
  const { width, height } = PHONE;
  const left = await game.toPage(0, 320);
  assert.ok(left.x > 40, `the phone shows bars beside the picture (${left.x} px)`);
  const cases = [
    { what: 'the left bar jumps', point: { x: 10, y: height / 2 }, list: 'jumpFrames' },
    { what: 'the left bar jumps at the pause corner\'s height too', point: { x: 10, y: 5 }, list: 'jumpFrames' },
    { what: 'the right bar\'s bottom slides', point: { x: width - 10, y: height - 20 }, list: 'slideFrames' },
    { what: 'the right bar kicks', point: { x: width - 10, y: height / 2 }, list: 'kickFrames' },
  ];
  for (const c of cases) {
    await game.stepUntil((state) => !state.run.isJump && !state.run.isKick, 120);  // on the ground again
    const before = (await game.state()).run;
    assert.ok(!before.isDie, `the courier is alive before: ${c.what}`);
    await game.touchPage('began', 7, c.point);
    await game.step(1);
    const after = (await game.state()).run;
    assert.equal(after[c.list].length, before[c.list].length + 1, c.what);
    assert.ok(!after.isPaused, `${c.what}, and does not pause`);
    await game.touchPage('ended', 7, c.point);
    await game.step(1);
  }
});

test('on the title the bars are no buttons', async () => {
  await game.reload();
  await game.reachScene('title', TITLE_FRAMES);
  await game.step(TITLE_SETTLE_FRAMES);
  const button = await game.toPage(START_BUTTON_GREEN[0].x, START_BUTTON_GREEN[0].y);
  await game.touchPage('began', 1, { x: 5, y: button.y });
  await game.step(1);
  await game.touchPage('ended', 1, { x: 5, y: button.y });
  const after = await game.stepUntil((state) => state.scene !== 'title', 120);
  assert.ok(!after.done, 'the start button is not pressed from the bar at its height');
});

test('a phone turned upright during a run pauses it, and turning it back does not resume it', async () => {
  await game.reload();
  await titleToStageSelect(game);
  await stageSelectToRun(game, 2);
  await game.playSolution(readSolution(paths.solution(2)).slice(0, 1), 30);
  await game.step(1);
  const running = (await game.state()).run;
  assert.ok(running.isStart && !running.isPaused && !running.isDie, 'the run goes on before the turn');
  await game.holdUpright(true);
  // The browser tells the page of the turn at its next rendering step; the pause follows at once.
  await game.page.waitForFunction(() => JSON.parse(Module.parcelRush.state()).run.isPaused, { timeout: 10000 });
  await game.step(2);
  const upright = (await game.state()).run;
  assert.ok(upright.isPaused, 'held upright, the run stays paused');
  await game.holdUpright(false);
  await game.step(60);
  const back = (await game.state()).run;
  assert.ok(back.isPaused, 'turned back, the run waits for the player');
  assert.equal(back.pcPos.x, upright.pcPos.x, 'the courier has not moved');
});

test('a page hidden during a run (another tab, another app) pauses it', async () => {
  await game.reload();
  await titleToStageSelect(game);
  await stageSelectToRun(game, 2);
  await game.playSolution(readSolution(paths.solution(2)).slice(0, 1), 30);
  await game.step(1);
  assert.ok((await game.state()).run.isStart, 'the run goes on before the page is hidden');
  await game.page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await game.page.waitForFunction(() => JSON.parse(Module.parcelRush.state()).run.isPaused, { timeout: 10000 });
});

// The finger that goes back after a death stays down while the stage is played again to the checkpoint
// (a share in each of a few frames), with the id the attempt's own touches had; the attempt's first touch
// must still be played.
test('practice turned on in the pause popup: after a death a finger held down goes back to the checkpoint, alive', async () => {
  await game.reload();
  await practiceDeathFromThePauseSwitch(game, 1);
  await game.touch('began', 1, RUN_START.x, RUN_START.y);
  const went = await game.stepUntil((state) => state.run && state.run.checkpointFrame > 0 &&
    (state.run.isDie || state.run.pcPos.x === state.run.checkpointX), 60);
  await game.touch('ended', 1, RUN_START.x, RUN_START.y);
  await game.step(1);
  assert.ok(went.done, 'the touch goes back to a checkpoint');
  const back = (await game.state()).run;
  assert.ok(back.isPractice);
  assert.ok(!back.isDie, `alive at the checkpoint (run frame ${back.checkpointFrame}), not dead at x ${back.pcPos.x}`);
  assert.equal(back.checkpointFrame, went.state.run.checkpointFrame, 'no second going back');
  assert.ok(Math.abs(back.pcPos.x - back.checkpointX) < 0.01, `at x ${back.pcPos.x}, the checkpoint at x ${back.checkpointX}`);
});

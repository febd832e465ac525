'use strict';
// Practice in the browser: the story of a stage's attempts and the ghost of its best one are kept in the
// browser's store beside the progress, and found again after a reload of the page in the same profile;
// going back to a checkpoint leaves the closed curtain on screen until the run is there.
const assert = require('node:assert/strict');
const { after, before, test } = require('node:test');
const { GamePage, launchBrowser } = require('./lib/game');
const paths = require('./lib/paths');
const { serve } = require('./lib/server');
const {
  RUN_START, practiceDeathFromThePauseSwitch, stageSelectToRun, titleToStageSelect,
} = require('./lib/journey');

const STAGE = 1;
const TITLE_FRAMES = 600;
const BACK_FRAMES = 60;  // going back to a checkpoint is over within these

let browser;
let server;

const picture = async (game) => Buffer.from(await game.screenshot());

// The game in a browser context of its own (its own storage, as a fresh profile), for `play(game)`.
async function inFreshProfile(play) {
  const context = await browser.createBrowserContext();
  try {
    await play(await GamePage.open(context, `${server.url}?test`));
  } finally {
    await context.close();
  }
}

before(async () => {
  browser = await launchBrowser();
  server = await serve(paths.site);
});

after(async () => {
  if (browser) await browser.close();
  if (server) await server.close();
});

test('a practice death\'s stats and the ghost it left are there after a reload', () => inFreshProfile(async (game) => {
  assert.deepEqual(await game.stageStats(STAGE), {
    plain: { attempts: 0, deaths: 0, clears: 0 }, practice: { attempts: 0, deaths: 0, clears: 0 },
  }, 'a fresh profile has no stats');
  // A plain attempt started, left by the pause popup's switch, then a practice attempt that dies.
  await practiceDeathFromThePauseSwitch(game, STAGE);
  const stats = await game.stageStats(STAGE);
  assert.deepEqual(stats, {
    plain: { attempts: 1, deaths: 0, clears: 0 }, practice: { attempts: 1, deaths: 1, clears: 0 },
  });
  const ghostFrames = (await game.state()).ghostFrames;
  assert.ok(ghostFrames > 600, `the dead attempt is the stage's best: ${ghostFrames} frames of ghost`);

  await game.reload();
  await game.reachScene('title', TITLE_FRAMES);
  assert.deepEqual(await game.stageStats(STAGE), stats, 'the stats read again from the browser\'s store');
  await titleToStageSelect(game);
  await stageSelectToRun(game, STAGE);
  assert.equal((await game.state()).ghostFrames, ghostFrames, 'the run of the stage reads its ghost again');
}));

// The stage is played again to the checkpoint a share in each frame; none of those frames is drawn, so
// the picture of the death's closed curtain stays until the first frame at the checkpoint.
test('going back to a checkpoint shows the closed curtain until the run is there', () => inFreshProfile(async (game) => {
  await practiceDeathFromThePauseSwitch(game, STAGE);
  const curtain = await picture(game);
  await game.touch('began', 1, RUN_START.x, RUN_START.y);
  let catchingUp = 0;
  let back = null;
  for (let frame = 0; frame < BACK_FRAMES && !back; ++frame) {
    await game.step(1);
    const run = (await game.state()).run;
    if (run && run.checkpointFrame > 0 && run.pcPos.x === run.checkpointX) {
      back = run;
    } else if (run && run.checkpointFrame > 0) {
      ++catchingUp;
      assert.ok((await picture(game)).equals(curtain), `frame ${frame} of going back (the courier at x ${run.pcPos.x}) ` +
        'changed the picture');
    }
  }
  await game.touch('ended', 1, RUN_START.x, RUN_START.y);
  assert.ok(back, `the run came back to its checkpoint within ${BACK_FRAMES} frames`);
  assert.ok(catchingUp >= 2, `going back to run frame ${back.checkpointFrame} took ${catchingUp} frames of catching up`);
  await game.step(1);
  assert.ok(!(await picture(game)).equals(curtain), 'the run at its checkpoint is drawn');
}));

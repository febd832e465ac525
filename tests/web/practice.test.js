'use strict';
// Practice in the browser: the story of a stage's attempts and the ghost of its best one are kept in the
// browser's store beside the progress, and found again after a reload of the page in the same profile.
const assert = require('node:assert/strict');
const { after, before, test } = require('node:test');
const { GamePage, launchBrowser } = require('./lib/game');
const paths = require('./lib/paths');
const { serve } = require('./lib/server');
const { practiceDeathFromThePauseSwitch, stageSelectToRun, titleToStageSelect } = require('./lib/journey');

const STAGE = 1;
const TITLE_FRAMES = 600;

let browser;
let server;

before(async () => {
  browser = await launchBrowser();
  server = await serve(paths.site);
});

after(async () => {
  if (browser) await browser.close();
  if (server) await server.close();
});

test('a practice death\'s stats and the ghost it left are there after a reload', async () => {
  const context = await browser.createBrowserContext();
  try {
    const game = await GamePage.open(context, `${server.url}?test`);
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
  } finally {
    await context.close();
  }
});

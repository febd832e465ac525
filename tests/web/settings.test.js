'use strict';
// The settings screen in the browser: a setting changed there is kept in the browser's store, as the
// progress is, and found again after a reload.
const assert = require('node:assert/strict');
const { after, before, test } = require('node:test');
const { GamePage, launchBrowser } = require('./lib/game');
const paths = require('./lib/paths');
const { serve } = require('./lib/server');

const TITLE_FRAMES = 600;
const SETTLE_FRAMES = 60;
const OPTIONS_BUTTON = { x: 60, y: 590 };    // the title's gear, corner (22, 550)
const SETTINGS_BUTTON = { x: 479, y: 222 };  // between the options' music and sound buttons
// The page's screen has seven rows (no full screen nor scaling: the page fits its canvas itself),
// 48 apart around the middle of the panel; their buttons stand at x 640.
const LANGUAGE_BUTTON = { x: 640, y: 284 };
const GHOST_BUTTON = { x: 640, y: 236 };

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

test('a language and the ghost chosen on the settings screen are there after a reload', async () => {
  const context = await browser.createBrowserContext();
  try {
    const game = await GamePage.open(context, `${server.url}?test`);
    await game.reachScene('title', TITLE_FRAMES);
    await game.step(SETTLE_FRAMES);
    const first = await game.state();
    assert.equal(first.settings.ghost, false);
    assert.equal(first.settings.language, '', 'no language chosen yet: the browser\'s decides');
    const other = first.language === 'ko' ? 'en' : 'ko';

    await game.tap(OPTIONS_BUTTON.x, OPTIONS_BUTTON.y);
    await game.step(5);
    await game.tap(SETTINGS_BUTTON.x, SETTINGS_BUTTON.y);
    await game.step(5);
    await game.tap(LANGUAGE_BUTTON.x, LANGUAGE_BUTTON.y);
    await game.tap(GHOST_BUTTON.x, GHOST_BUTTON.y);
    const changed = await game.state();
    assert.equal(changed.language, other, 'the language button switched the language at once');
    assert.equal(changed.settings.ghost, true);

    await game.reload();
    await game.reachScene('title', TITLE_FRAMES);
    const reloaded = await game.state();
    assert.equal(reloaded.language, other, 'the page speaks the chosen language again');
    assert.equal(reloaded.settings.language, other);
    assert.equal(reloaded.settings.ghost, true);
  } finally {
    await context.close();
  }
});

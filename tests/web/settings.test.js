'use strict';
// The settings screen in the browser, by touch as a player uses it: every setting changed there (the two
// volumes by their sliders, the music and sound switches, the language, the ghost) is kept in the
// browser's store, as the progress is, and found again after a reload of the page.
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
// 48 apart around the middle of the panel; their buttons stand at x 640, the sliders' tracks (300 wide,
// the fill 7 inside each end) are centred at x 610.
const ROW_Y = { musicVolume: 476, effectsVolume: 428, music: 380, sound: 332, language: 284, ghost: 236 };
const BUTTON_X = 640;
const TRACK_LEFT = 610 - 150 + 7;
const TRACK_ROOM = 300 - 2 * 7;
const MUSIC_VOLUME = 30;
const EFFECTS_VOLUME = 60;
// Where IDBFS keeps the page's data folder: a database named after it, one record a file.
const STORE = { database: '/parcel-rush', objects: 'FILE_DATA', settingsFile: '/parcel-rush/settings.json' };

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

const sliderX = (value) => TRACK_LEFT + (TRACK_ROOM * value) / 100;

// The settings file as the browser stored it (parsed), or null while it has none.
async function storedSettings(game) {
  await game.page.waitForFunction(() => !(Module.parcelRushStorage && Module.parcelRushStorage.running));
  const text = await game.page.evaluate((store) => new Promise((resolve, reject) => {
    const opening = indexedDB.open(store.database);
    opening.onerror = () => reject(opening.error);
    opening.onsuccess = () => {
      const database = opening.result;
      const reading = database.transaction(store.objects, 'readonly').objectStore(store.objects).get(store.settingsFile);
      reading.onerror = () => reject(reading.error);
      reading.onsuccess = () => {
        database.close();
        resolve(reading.result ? new TextDecoder().decode(reading.result.contents) : null);
      };
    };
  }), STORE);
  return text === null ? null : JSON.parse(text);
}

// The settings file keeps the volumes, the language and the ghost (the switches live with the progress).
function assertStoredFile(stored, chosen) {
  assert.ok(stored, 'no settings file in the browser\'s store');
  const { musicVolume, effectsVolume, ghost, language } = stored;
  assert.deepEqual({ musicVolume, effectsVolume, ghost, language },
    { musicVolume: chosen.musicVolume, effectsVolume: chosen.effectsVolume, ghost: chosen.ghost, language: chosen.language },
    'the settings file in the browser\'s store holds the choices');
}

// A finger put down on the track, moved along it and lifted at the value's place.
async function dragSlider(game, rowY, fromValue, toValue) {
  await game.touch('began', 1, sliderX(fromValue), rowY);
  await game.step(1);
  await game.touch('moved', 1, sliderX((fromValue + toValue) / 2), rowY);
  await game.step(1);
  await game.touch('moved', 1, sliderX(toValue), rowY);
  await game.step(1);
  await game.touch('ended', 1, sliderX(toValue), rowY);
  await game.step(1);
}

// A key pressed on one frame and let go on the next, as the page's keyboard sends it.
async function pressKey(game, key) {
  await game.page.keyboard.down(key);
  await game.step(1);
  await game.page.keyboard.up(key);
  await game.step(1);
}

// A first start of the page in a fresh profile, on the title; the settings screen opened from the options
// popup by touch. The language the page does not speak is returned.
async function openSettingsScreen(game) {
  await game.reachScene('title', TITLE_FRAMES);
  await game.step(SETTLE_FRAMES);
  const first = await game.state();
  assert.deepEqual(first.settings, { musicVolume: 100, effectsVolume: 100, music: true, sound: true, ghost: false,
    language: '' }, 'a first start: full volumes, both switches on, no ghost, the browser\'s language');
  await game.tap(OPTIONS_BUTTON.x, OPTIONS_BUTTON.y);
  await game.step(5);
  await game.tap(SETTINGS_BUTTON.x, SETTINGS_BUTTON.y);
  await game.step(5);
  return first.language === 'ko' ? 'en' : 'ko';
}

test('every setting changed on the settings screen by touch is there after a reload', async () => {
  const context = await browser.createBrowserContext();
  try {
    const game = await GamePage.open(context, `${server.url}?test`);
    const other = await openSettingsScreen(game);
    await dragSlider(game, ROW_Y.musicVolume, 90, MUSIC_VOLUME);
    await game.tap(sliderX(EFFECTS_VOLUME), ROW_Y.effectsVolume);
    await game.tap(BUTTON_X, ROW_Y.music);
    await game.tap(BUTTON_X, ROW_Y.sound);
    await game.tap(BUTTON_X, ROW_Y.language);
    await game.tap(BUTTON_X, ROW_Y.ghost);
    const chosen = { musicVolume: MUSIC_VOLUME, effectsVolume: EFFECTS_VOLUME, music: false, sound: false, ghost: true,
      language: other };
    const changed = await game.state();
    assert.deepEqual(changed.settings, chosen, 'each touch changed its setting at once');
    assert.equal(changed.language, other, 'the language button switched the language at once');
    assert.equal(changed.music, false, 'the music switch stopped the music');
    assertStoredFile(await storedSettings(game), chosen);

    await game.reload();
    await game.reachScene('title', TITLE_FRAMES);
    await game.step(SETTLE_FRAMES);
    const reloaded = await game.state();
    assert.deepEqual(reloaded.settings, chosen, 'every choice came back from the store');
    assert.equal(reloaded.language, other, 'the page speaks the chosen language again');
    assert.equal(reloaded.music, false, 'the music stays off on the title');
    assertStoredFile(await storedSettings(game), chosen);
  } finally {
    await context.close();
  }
});

test('every setting changed on the settings screen by keys is there after a reload', async () => {
  const context = await browser.createBrowserContext();
  try {
    const game = await GamePage.open(context, `${server.url}?test`);
    const other = await openSettingsScreen(game);
    // The focus starts on the music volume; the rows from the top: music volume, effects volume, music,
    // sound, language, ghost. Left and Right step a volume by 5.
    for (const key of ['ArrowLeft', 'ArrowLeft', 'ArrowLeft', 'ArrowRight', 'ArrowDown', 'ArrowLeft', 'ArrowDown', 'Enter',
      'ArrowDown', 'Enter', 'ArrowDown', 'Enter', 'ArrowDown', 'Enter']) {
      await pressKey(game, key);
    }
    const chosen = { musicVolume: 90, effectsVolume: 95, music: false, sound: false, ghost: true, language: other };
    assert.deepEqual((await game.state()).settings, chosen, 'each key changed its setting at once');

    await game.reload();
    await game.reachScene('title', TITLE_FRAMES);
    assert.deepEqual((await game.state()).settings, chosen, 'every choice came back from the store');
    assertStoredFile(await storedSettings(game), chosen);
  } finally {
    await context.close();
  }
});

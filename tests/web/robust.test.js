'use strict';
// The page where the browser and the network are not kind: no or a failing IndexedDB, a download
// cut short, a host that caches, a new build, no network at all, a hidden page, the back gesture, a
// lost graphics context. Each test has its own browser context (its own storage and service worker).
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { after, before, test } = require('node:test');
const { GamePage, launchBrowser } = require('./lib/game');
const { decodePng } = require('./lib/png');
const paths = require('./lib/paths');
const { serve } = require('./lib/server');
const { readSolution } = require('./lib/solution');
const { START_BUTTON, stageSelectToRun, titleToStageSelect } = require('./lib/journey');

const TITLE_FRAMES = 600;
const WAIT_MS = 60000;
const TITLE_TRACK = 'bgm_ez_aa.ogg';
const START_BUTTON_GREEN = [{ x: 345, y: 60 }, { x: 615, y: 60 }];
const ANOTHER_BUILD = '\nwindow.parcelRushAnotherBuild = true;\n';

let browser;
const servers = [];
const folders = [];

before(async () => {
  browser = await launchBrowser();
});

after(async () => {
  if (browser) await browser.close();
  await Promise.all(servers.map((server) => server.close()));
  for (const folder of folders) fs.rmSync(folder, { recursive: true, force: true });
});

async function served(root, options) {
  const server = await serve(root, options);
  servers.push(server);
  return server;
}

// A copy of the built site that a test may change (a new build) without touching the build.
function siteCopy() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'parcel-rush-site-'));
  folders.push(folder);
  fs.cpSync(paths.site, folder, { recursive: true });
  return folder;
}

// Turns the copy into another build, as scripts/web.sh would: a changed file and its service worker.
function makeAnotherBuild(site) {
  fs.appendFileSync(path.join(site, 'page.js'), ANOTHER_BUILD);
  return execFileSync(path.join(paths.repo, 'scripts', 'web-manifest.py'), [site], { encoding: 'utf8' }).trim();
}

function buildOf(site) {
  return /const BUILD = '([0-9a-f]+)'/.exec(fs.readFileSync(path.join(site, 'sw.js'), 'utf8'))[1];
}

async function openGame(url, options) {
  const context = await browser.createBrowserContext();
  return { context, game: await GamePage.open(context, url, options) };
}

// Waits until `condition(...args)` holds in the page; `what` names it when it never does.
async function waitForState(game, condition, what, ...args) {
  try {
    await game.page.waitForFunction(condition, { timeout: WAIT_MS }, ...args);
  } catch (error) {
    throw new Error(`${what}: ${error.message}\n${game.log.slice(-15).join('\n')}`);
  }
}

// Once the service worker runs (its copy of the game is then complete).
async function offlineCopyReady(game) {
  await game.page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
}

async function cachedText(game, build, name) {
  return game.page.evaluate(async (cacheName, file) => {
    const response = await (await caches.open(cacheName)).match(file);
    return response ? response.text() : null;
  }, `parcel-rush-${build}`, name);
}

async function startButtonIsGreen(game) {
  const png = decodePng(await game.screenshot());
  for (const design of START_BUTTON_GREEN) {
    const point = await game.toPage(design.x, design.y);
    const [r, g, b] = png.pixel(point.x, point.y);
    if (!(g > 150 && g > r + 60 && g > b + 60)) return false;
  }
  return true;
}

const WITHOUT_INDEXEDDB = () => {
  Object.defineProperty(window, 'indexedDB', { value: undefined, configurable: true });
};
const FAILING_INDEXEDDB = () => {
  IDBFactory.prototype.open = function () { throw new DOMException('the storage refused', 'UnknownError'); };
};

for (const [kind, beforeLoad] of [['no IndexedDB at all', WITHOUT_INDEXEDDB], ['an IndexedDB that fails', FAILING_INDEXEDDB]]) {
  test(`with ${kind} the game plays and says on screen that progress is not kept`, async () => {
    const server = await served(paths.site);
    const { context, game } = await openGame(`${server.url}?test`, { beforeLoad });
    try {
      await game.reachScene('title', TITLE_FRAMES);
      const noticed = await game.stepUntil((state) => state.savingNotice, 30);
      assert.ok(noticed.done, 'the notice that progress is not kept shows over the title');
      const before = await game.state();
      await game.step(10);
      assert.equal((await game.state()).frame, before.frame + 10, 'the game goes on');
    } finally {
      await context.close();
    }
  });
}

test('a download cut short shows a message with a retry, and the retry starts the game', async () => {
  const server = await served(paths.site, { cut: (name) => (name === 'parcel-rush.data' ? 300000 : null) });
  const { context, game } = await openGame(`${server.url}?test`, { wait: false });
  try {
    await waitForState(game, () => getComputedStyle(document.getElementById('failure')).display !== 'none',
      'the failure message');
    const text = await game.page.evaluate(() => document.body.innerText);
    const korean = await game.page.evaluate(() => /^ko/.test(navigator.language));
    assert.match(text, korean ? /다시 시도/ : /Try again/, 'the retry in the page\'s language');
    assert.doesNotMatch(text, /Downloading|\d+\/\d+/, 'no raw status line');
    await Promise.all([game.page.waitForNavigation({ waitUntil: 'load' }), game.page.click('#failure button')]);
    await game.waitForGame();
    assert.equal(server.requests.filter((request) => request === '/parcel-rush.data').length, 2);
  } finally {
    await context.close();
  }
});

test('a host that caches: a new build fills its copy with its own files, says so, and runs at the next start',
  async () => {
    const site = siteCopy();
    const server = await served(site, { cacheSeconds: 3600 });
    const { context, game } = await openGame(`${server.url}?test`);
    try {
      await offlineCopyReady(game);
      const newBuild = makeAnotherBuild(site);
      await game.reload();
      await waitForState(game, () => Module.parcelRush.updateReady === true, 'the note of the new build');
      assert.ok(await game.page.evaluate(() => document.getElementById('note').textContent
        === parcelRushPage.texts.update), 'the note of the new build, in the page\'s language');
      assert.equal(await game.page.evaluate(() => window.parcelRushAnotherBuild), undefined,
        'the running page is still the old build');
      await waitForState(game, (name) => caches.has(name), 'the new copy', `parcel-rush-${newBuild}`);
      const page = await cachedText(game, newBuild, 'page.js');
      assert.ok(page && page.endsWith(ANOTHER_BUILD), 'the new copy holds the new page.js, not the cached old one');
      await game.page.close();

      const next = await GamePage.open(context, `${server.url}?test`);
      assert.equal(await next.page.evaluate(() => window.parcelRushAnotherBuild), true, 'the next start runs the new build');
      assert.equal(buildOf(site), newBuild);
    } finally {
      await context.close();
    }
  });

test('after the first visit the game starts with no network, its music included', async () => {
  const server = await served(paths.site);
  const { context, game } = await openGame(`${server.url}?test`);
  try {
    await game.reachScene('title', TITLE_FRAMES);
    await waitForState(game, (track) => (Module.parcelRushMusic || []).includes(track), 'the title music', TITLE_TRACK);
    await offlineCopyReady(game);
    await waitForState(game, (track) => caches.keys().then((names) => Promise.all(names.map((name) =>
      caches.open(name).then((cache) => cache.match('music/' + track))))).then((found) => found.some(Boolean)),
    'the title music in the offline copy', TITLE_TRACK);
    await game.page.close();
    await server.close();
    servers.splice(servers.indexOf(server), 1);

    const offline = await GamePage.open(context, `${server.url}?test`);
    await offline.reachScene('title', TITLE_FRAMES);
    await waitForState(offline, (track) => (Module.parcelRushMusic || []).includes(track), 'the title music offline', TITLE_TRACK);
    assert.ok(await startButtonIsGreen(offline), 'the title is drawn');
  } finally {
    await context.close();
  }
});

// Counts the page's audio contexts made and closed, in window.parcelRushAudio.
const COUNTED_AUDIO = () => {
  const Made = window.AudioContext;
  const counts = { made: 0, closed: 0 };
  window.parcelRushAudio = counts;
  window.AudioContext = class extends Made {
    constructor(...args) {
      super(...args);
      counts.made += 1;
    }

    close() {
      counts.closed += 1;
      return super.close();
    }
  };
};

// The title's start button ends the sound, and the stage select's click opens it again at once: a
// page's audio context closes only later, and the closed device's queued callback would run with
// freed memory. The page keeps its one context through that.
test('leaving the title for the stage select keeps the one audio context of the page', async () => {
  const server = await served(paths.site);
  const { context, game } = await openGame(`${server.url}?test`, { beforeLoad: COUNTED_AUDIO });
  try {
    await game.reachScene('title', TITLE_FRAMES);
    await waitForState(game, () => JSON.parse(Module.parcelRush.state()).music, 'the title music playing');
    await titleToStageSelect(game);
    await game.step(30);
    const counts = await game.page.evaluate(() => window.parcelRushAudio);
    assert.deepEqual(counts, { made: 1, closed: 0 });
  } finally {
    await context.close();
  }
});

test('a hidden page silences the title music, and it comes back with the page', async () => {
  const server = await served(paths.site);
  const { context, game } = await openGame(`${server.url}?test`);
  const setHidden = (hidden) => game.page.evaluate((value) => {
    Object.defineProperty(document, 'visibilityState', { value: value ? 'hidden' : 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  try {
    await game.reachScene('title', TITLE_FRAMES);
    await waitForState(game, () => JSON.parse(Module.parcelRush.state()).music, 'the title music playing');
    await setHidden(true);
    assert.equal((await game.state()).music, false, 'hidden, the music is silent');
    await setHidden(false);
    assert.equal((await game.state()).music, true, 'shown again, the music plays');
  } finally {
    await context.close();
  }
});

test('the back gesture is the back key: the quit question on the title, the pause in a run', async () => {
  const server = await served(paths.site);
  const { context, game } = await openGame(`${server.url}?test`);
  try {
    await game.reachScene('title', TITLE_FRAMES);
    await game.step(60);
    await game.page.goBack();
    await game.step(2);
    assert.equal(game.page.url(), `${server.url}?test`, 'the page is still the game');
    assert.equal((await game.state()).exitQuestions, 1, 'the title asks whether to quit');

    await game.reload();
    await titleToStageSelect(game);
    await stageSelectToRun(game, 2);
    await game.playSolution(readSolution(paths.solution(2)).slice(0, 1), 30);
    await game.step(1);
    assert.ok(!(await game.state()).run.isPaused);
    await game.page.goBack();
    await game.step(2);
    assert.equal(game.page.url(), `${server.url}?test`);
    assert.ok((await game.state()).run.isPaused, 'the run pauses');
  } finally {
    await context.close();
  }
});

test('a lost graphics context is rebuilt, pictures and all, and the game goes on', async () => {
  const server = await served(paths.site);
  const { context, game } = await openGame(`${server.url}?test`);
  try {
    await game.reachScene('title', TITLE_FRAMES);
    await game.step(60);
    assert.ok(await startButtonIsGreen(game), 'the title is drawn before');
    await game.page.evaluate(() => new Promise((resolve) => {
      const canvas = Module.canvas;
      const gl = canvas.getContext('webgl2') || canvas.getContext('webgl');
      globalThis.loseContext = gl.getExtension('WEBGL_lose_context');
      canvas.addEventListener('webglcontextlost', () => resolve(), { once: true });
      loseContext.loseContext();
    }));
    await game.step(5);
    await game.page.evaluate(() => new Promise((resolve) => {
      Module.canvas.addEventListener('webglcontextrestored', () => setTimeout(resolve, 0), { once: true });
      loseContext.restoreContext();
    }));
    const before = await game.state();
    await game.step(5);
    assert.equal((await game.state()).frame, before.frame + 5, 'the game goes on');
    assert.ok(await startButtonIsGreen(game), 'the title is drawn again, its pictures uploaded anew');
    await game.reachScene('stageSelect', 600, START_BUTTON);
  } finally {
    await context.close();
  }
});

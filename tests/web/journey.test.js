'use strict';
// A new player's whole way with a stage of their own, in headless chromium, by touches alone: from the
// title into the editor, a box placed from the palette and dragged up out of the courier's way, the
// stage played and cleared in the editor, the share screen opened and its link taken; the link opened
// in another browser with a profile of its own, where the stage is proven and played to its finish;
// and the same link opened on the desktop (`parcel-rush --open-shared`, headless), proven and played.
// Then the files: "my stages" hands the stage over as a stage file and the share screen as a .prstage
// (downloads, their bytes checked), and a stage file and a .prstage picked in the page's file input
// open in the game (the stage in the editor, the .prstage proven as its link is).
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { after, before, test } = require('node:test');
const { GamePage, launchBrowser } = require('./lib/game');
const { RUN_START } = require('./lib/journey');
const paths = require('./lib/paths');
const { serve } = require('./lib/server');
const { run } = require('./lib/stateHash');

const TITLE_FRAMES = 600;
const SETTLE_FRAMES = 60;
const SCREEN_FRAMES = 30;
const CLEAR_FRAMES = 1500;        // a new stage's run-up and finish, and the second back in the editor
const DOWNLOAD_TIMEOUT_MS = 10000;  // a download, or a picked file read by the page
// Design points (960 x 640, origin bottom left) of the buttons, from the screens' layouts.
const TITLE_EDITOR_BUTTON = { x: 694, y: 58 };
const barButton = (index) => ({ x: 6 + index * 73.5 + 35, y: 611 });
const OPEN = 2;
const PLAY = 10;
const SHARE = 12;
const BOX_CELL = { x: 4 + 35, y: 2 + 48 + 24 };  // the palette's first cell, top row
const LIFT = 100;  // design px: 20 world units at the editor's half-size view
// The share screen's column of buttons (the browser has three: download, copy link, close).
const shareButton = (index) => ({ x: 640 + 296 / 2, y: 300 - 52 / 2 - index * (52 + 14) });
// My stages: its panel's corner is (30, 40); upload and download at the bottom left.
const UPLOAD = { x: 30 + 20 + 100, y: 40 + 16 + 21 };
const DOWNLOAD = { x: 30 + 20 + 208 + 100, y: 40 + 16 + 21 };
const SMALL_STAGE = '-1,353.5,0,707,0;1,769,258,24,24;999,712,246,0,0\n';

let server;
let folder;
let first;   // the author's browser
let second;  // another player's, a profile of its own
let journey = null;  // what the journey made: {link, stageText}

before(async () => {
  folder = fs.mkdtempSync(path.join(os.tmpdir(), 'parcel-rush-journey-'));
  server = await serve(paths.site);
  first = await launchBrowser({ userDataDir: path.join(folder, 'author-profile') });
});

after(async () => {
  for (const browser of [first, second]) if (browser) await browser.close();
  if (server) await server.close();
  if (folder) fs.rmSync(folder, { recursive: true, force: true });
});

async function editorState(game) {
  return (await game.state()).editor;
}

async function drag(game, from, to) {
  await game.touch('began', 7, from.x, from.y);
  await game.step(1);
  for (let step = 1; step <= 3; ++step) {
    await game.touch('moved', 7, from.x + (to.x - from.x) * step / 3, from.y + (to.y - from.y) * step / 3);
    await game.step(1);
  }
  await game.touch('ended', 7, to.x, to.y);
  await game.step(1);
}

async function tapAndSettle(game, point) {
  await game.tap(point.x, point.y);
  await game.step(2);
}

// Downloads of `game`'s page go into a folder of their own from now on; the function returned waits for
// the file named `name` there and gives its bytes.
async function downloadsOf(game) {
  const downloads = fs.mkdtempSync(path.join(folder, 'downloads-'));
  await game.cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  return async (name) => {
    const file = path.join(downloads, name);
    const deadline = Date.now() + DOWNLOAD_TIMEOUT_MS;
    while (!fs.existsSync(file)) {
      if (Date.now() > deadline) throw new Error(`no download ${name}: ${fs.readdirSync(downloads)}`);
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
    return fs.readFileSync(file);
  };
}

// Picks a file by `pick`, and waits until the page has read it and handed it to the game (the game
// takes it on its next frame).
async function handedOver(game, pick) {
  const before = await game.page.evaluate(() => parcelRushFiles.handed);
  await pick();
  await game.page.waitForFunction((count) => parcelRushFiles.handed > count, { timeout: DOWNLOAD_TIMEOUT_MS }, before);
}

// The proof of the page's link once the page has started again on it (the page goes away meanwhile).
async function sharedStageAfterReload(game) {
  const deadline = Date.now() + 60000;
  while (Date.now() < deadline) {
    try {
      const proof = await game.page.evaluate(() => globalThis.Module && Module.parcelRush && Module.parcelRush.sharedStage);
      if (proof) return proof;
    } catch (error) {
      // the page was going away: ask the new one
    }
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  throw new Error('the page did not start again on the picked .prstage');
}

// From the title into the editor, a small stage made there and cleared in its play.
async function makeAndClearAStage(game) {
  await game.reachScene('title', TITLE_FRAMES);
  await game.step(SETTLE_FRAMES);
  await game.reachScene('editor', SCREEN_FRAMES * 4, TITLE_EDITOR_BUTTON);
  const fresh = await editorState(game);
  await tapAndSettle(game, BOX_CELL);
  const placed = await editorState(game);
  assert.equal(placed.records, fresh.records + 1, 'the palette placed a box');
  assert.ok(placed.selected, 'the box placed is selected');
  await drag(game, placed.selected, { x: placed.selected.x, y: placed.selected.y + LIFT });
  const lifted = await editorState(game);
  assert.notEqual(lifted.stageText, placed.stageText, 'the drag moved the box');

  await tapAndSettle(game, barButton(PLAY));
  const playing = await game.state();
  assert.equal(playing.scene, 'run', `Play: ${JSON.stringify(playing.editor)}`);
  await game.tap(RUN_START.x, RUN_START.y);
  const back = await game.stepUntil((state) => state.scene === 'editor' && !state.editor.playing, CLEAR_FRAMES);
  assert.ok(back.done, `not back in the editor: ${JSON.stringify(back.state.run)}`);
  assert.equal(back.state.editor.cleared, true, `not cleared: ${back.state.editor.status}`);
  return back.state.editor;
}

test('a stage made and cleared in the browser, shared by its link, proven and played in another profile and on the desktop', async (t) => {
  const author = await GamePage.open(first, `${server.url}?test`);
  const made = await makeAndClearAStage(author);

  await tapAndSettle(author, barButton(SHARE));
  const shared = await editorState(author);
  assert.match(shared.shareLink, /#stage=[A-Za-z0-9_-]+$/, `the share screen's link: ${shared.shareLink}`);
  assert.ok(shared.shareLink.startsWith(`${server.url}?test#stage=`), 'the link names the page it was made on');
  await tapAndSettle(author, shareButton(1));  // copy link
  assert.match((await editorState(author)).shareNote, /\S/, 'copy link said what it did');
  journey = { link: shared.shareLink, stageText: made.stageText };
  t.diagnostic(`link: ${shared.shareLink.length} characters`);

  // Another player, another browser with its own profile: the link proves the stage, then it plays.
  second = await launchBrowser({ userDataDir: path.join(folder, 'player-profile') });
  const player = await GamePage.open(second, journey.link);
  const proof = await player.page.evaluate(() => Module.parcelRush.sharedStage);
  assert.ok(proof && proof.proven, `not proven: ${JSON.stringify(proof)}\n${player.log.slice(-10).join('\n')}`);
  const reached = await player.stepUntil((state) => state.scene === 'run' && state.run !== null, SCREEN_FRAMES);
  assert.ok(reached.done, `no run: ${JSON.stringify(reached.state.scene)}`);
  await player.tap(RUN_START.x, RUN_START.y);
  const cleared = await player.stepUntil((state) => state.run && (state.run.isFinishing || state.run.isDie), CLEAR_FRAMES);
  assert.ok(cleared.done && cleared.state.run.isFinishing, `the shared stage did not clear: ${JSON.stringify(cleared.state.run)}`);

  // The desktop: the same link, proven, and played by one touch to its finish.
  const desktopData = fs.mkdtempSync(path.join(folder, 'desktop-'));
  const script = path.join(desktopData, 'start.txt');
  fs.writeFileSync(script, '10 began 700 300 1\n11 ended 700 300 1\n');
  const desktop = await run(paths.nativeGame, ['--assets', paths.assets, '--data-dir', desktopData, '--headless',
    '--frames', String(CLEAR_FRAMES), '--script', script, '--dump-state', '--open-shared', journey.link]);
  assert.equal(desktop.status, 0, `--open-shared: ${desktop.stderr}`);
  const printed = desktop.lines.join('\n');
  assert.match(`${printed}\n${desktop.stderr}`, /proven: cleared at frame/);
  const dumped = JSON.parse(printed.slice(printed.indexOf('{')));
  assert.equal(dumped.isFinishing, true, 'the desktop\'s run did not reach the finish');
});

test('my stages and the share screen hand files over; picked files open in the game', async () => {
  assert.ok(journey, 'the journey made no stage');
  const author = await GamePage.open(first, `${server.url}?test`);
  const made = await makeAndClearAStage(author);

  // The stage being edited, as a stage file.
  const downloaded = await downloadsOf(author);
  await tapAndSettle(author, barButton(OPEN));
  assert.equal((await editorState(author)).myStagesOpen, true);
  await tapAndSettle(author, DOWNLOAD);
  assert.equal((await downloaded('stage.txt')).toString('utf8'), made.stageText);

  // The share screen's .prstage: the link's data, as the desktop's --open-shared reads it.
  await tapAndSettle(author, barButton(SHARE));
  const link = (await editorState(author)).shareLink;
  const note = () => editorState(author).then((state) => state.shareNote);
  const offered = await author.page.evaluate(() => parcelRushFiles.offered.length);
  await tapAndSettle(author, shareButton(0));
  assert.match(await note(), /\.prstage/);
  const name = await author.page.evaluate((count) => parcelRushFiles.offered[count], offered);
  const prstage = (await downloaded(name)).toString('utf8');
  assert.equal(prstage.trim(), link.slice(link.indexOf('#') + 1));
  await tapAndSettle(author, shareButton(2));  // close
  assert.equal((await editorState(author)).shareLink, '');

  // A stage file picked through my stages' upload opens in the editor, through the loader's checks.
  const picked = path.join(folder, 'picked.txt');
  fs.writeFileSync(picked, SMALL_STAGE);
  await tapAndSettle(author, barButton(OPEN));
  const [chooser] = await Promise.all([author.page.waitForFileChooser(), tapAndSettle(author, UPLOAD)]);
  await handedOver(author, () => chooser.accept([picked]));
  const opened = await author.stepUntil(new Function('state',
    `return state.editor && state.editor.stageText === ${JSON.stringify(SMALL_STAGE)};`), SCREEN_FRAMES);
  assert.ok(opened.done, `the picked stage file did not open: ${JSON.stringify(opened.state.editor)}`);
  const broken = path.join(folder, 'broken.txt');
  fs.writeFileSync(broken, '0,400,nan,48,24;\n');
  await handedOver(author, () => author.page.$('#upload').then((input) => input.uploadFile(broken)));
  const refused = await author.stepUntil((state) => state.editor && state.editor.status.includes('broken.txt'), SCREEN_FRAMES);
  assert.ok(refused.done, `the broken file was not refused by name: ${refused.state.editor.status}`);
  assert.equal(refused.state.editor.records, 2, 'the stage stayed as it was');

  // A .prstage picked in the page opens as its link: the page starts again on it, proven first.
  const file = path.join(folder, 'shared.prstage');
  fs.writeFileSync(file, prstage);
  await author.page.$('#upload').then((input) => input.uploadFile(file));
  const proof = await sharedStageAfterReload(author);
  assert.ok(proof.proven, `the picked .prstage was not proven: ${JSON.stringify(proof)}`);
  assert.equal(await author.page.evaluate(() => location.hash), `#${prstage.trim()}`);
});

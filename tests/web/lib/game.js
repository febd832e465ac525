'use strict';
// The game in Debian's chromium, headless, on a phone-sized touch screen, driven frame by frame:
// opened with ?test the page steps only when told (Module.parcelRush.step(n)), so real touch events
// sent through the DevTools protocol between steps land on exact game frames.
const puppeteer = require('puppeteer-core');

const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';
const PHONE = { width: 844, height: 390, hasTouch: true, isMobile: true, deviceScaleFactor: 1 };
const DESIGN = { width: 960, height: 640 };  // the game's design area, origin bottom left
const READY_TIMEOUT_MS = 60000;

// `userDataDir`: a profile folder of its own (another player's browser); a fresh temporary one otherwise.
function launchBrowser({ userDataDir } = {}) {
  return puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    userDataDir,
    args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--autoplay-policy=no-user-gesture-required'],
  });
}

class GamePage {
  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
    this.fingers = new Map();  // touch id -> CSS point, the fingers down now
    this.log = [];
    // When set, each frame is stepped by it (it resolves to the state after the frame): the benchmark
    // paces frames to the page's animation frames.
    this.stepHook = null;
  }

  // A new tab of `browser` (or of a browser context: its own storage) on `url` (with ?test, the game
  // waits to be stepped), once the game answers. `beforeLoad` runs in the page before its own scripts
  // (to take something away from the browser); with `wait: false` the tab is returned at its load.
  static async open(browser, url, { beforeLoad = null, wait = true } = {}) {
    const page = await browser.newPage();
    await page.setViewport(PHONE);
    const game = new GamePage(page, await page.createCDPSession());
    page.on('console', (message) => game.log.push(message.text()));
    page.on('pageerror', (error) => game.log.push(`page error: ${error.message}`));
    if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad);
    if (wait) await game.goto(url);
    else await page.goto(url, { waitUntil: 'load' });
    return game;
  }

  // The phone held upright (true) or sideways again (false).
  async holdUpright(upright) {
    const sideways = PHONE;
    await this.page.setViewport(upright ? { ...sideways, width: sideways.height, height: sideways.width } : sideways);
  }

  async goto(url) {
    await this.page.goto(url, { waitUntil: 'load' });
    await this.waitForGame();
  }

  // Reloads once the browser has finished storing the saved data (as a player's reload comes seconds after
  // a save; IndexedDB writes take a few milliseconds and the page's end cancels one still running).
  async reload() {
    await this.page.waitForFunction(() => !(Module.parcelRushStorage && Module.parcelRushStorage.running),
      { timeout: READY_TIMEOUT_MS });
    this.fingers.clear();
    await this.page.reload({ waitUntil: 'load' });
    await this.waitForGame();
  }

  async waitForGame() {
    try {
      // Ready once the title's first frame is drawn (in the test mode too, which then waits to be stepped).
      await this.page.waitForFunction(() => globalThis.Module && Module.parcelRush && Module.parcelRush.ready === true,
        { timeout: READY_TIMEOUT_MS });
    } catch (error) {
      throw new Error(`the game did not start: ${error.message}\n${this.log.slice(-20).join('\n')}`);
    }
  }

  async state() {
    return JSON.parse(await this.page.evaluate(() => Module.parcelRush.state()));
  }

  // The counts of stage `stage`'s attempts, as its stats view reads them: {plain, practice}, each
  // {attempts, deaths, clears}.
  async stageStats(stage) {
    return JSON.parse(await this.page.evaluate((n) => Module.parcelRush.stageStats(n), stage));
  }

  async step(frames = 1) {
    if (this.stepHook) {
      for (let i = 0; i < frames; ++i) await this.stepHook();
    } else if (frames > 0) {
      await this.page.evaluate((n) => Module.parcelRush.step(n), frames);
    }
  }

  // Steps one frame at a time (in the page, without a round trip each) until `done(state)` holds or
  // `maxFrames` have run; {frames, state, done}. `done` runs in the page: it may use nothing of Node.
  async stepUntil(done, maxFrames) {
    if (this.stepHook) {
      let state = null;
      for (let i = 1; i <= maxFrames; ++i) {
        state = await this.stepHook();
        if (done(state)) return { frames: i, state, done: true };
      }
      return { frames: maxFrames, state, done: false };
    }
    const body = `const done = (${done.toString()});
      const game = Module.parcelRush;
      for (let i = 1; i <= max; ++i) {
        game.step(1);
        const state = JSON.parse(game.state());
        if (done(state)) return { frames: i, state, done: true };
      }
      return { frames: max, state: JSON.parse(game.state()), done: false };`;
    return this.page.evaluate(new Function('max', body), maxFrames);
  }

  // Where a design point (960 x 640, origin bottom left) is on the page: the game keeps its 3:2 picture
  // whole inside the canvas, centred, with bars on the long sides.
  async toPage(designX, designY) {
    const box = await this.page.evaluate(() => {
      const rect = document.querySelector('canvas').getBoundingClientRect();
      return { left: rect.left, top: rect.top, width: rect.width, height: rect.height };
    });
    const scale = Math.min(box.width / DESIGN.width, box.height / DESIGN.height);
    const left = box.left + (box.width - DESIGN.width * scale) / 2;
    const top = box.top + (box.height - DESIGN.height * scale) / 2;
    return { x: left + designX * scale, y: top + (DESIGN.height - designY) * scale, scale };
  }

  async sendTouchPoints(type, points) {
    const touchPoints = points.map(([id, point]) => ({ id, x: point.x, y: point.y, radiusX: 4, radiusY: 4, force: 1 }));
    await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
  }

  // One finger's event at a design point; the browser queues it for the next frame stepped. A start or
  // a move lists every finger down (chromium compares them with the last event's); an end lists only
  // the finger lifted, which is what chromium ends.
  async touch(kind, id, designX, designY) {
    await this.touchPage(kind, id, await this.toPage(designX, designY));
  }

  // The same at a point of the page (CSS pixels): one beside the picture, in a bar, too.
  async touchPage(kind, id, point) {
    if (kind === 'ended') {
      this.fingers.delete(id);
      await this.sendTouchPoints('touchEnd', [[id, point]]);
      return;
    }
    this.fingers.set(id, point);
    await this.sendTouchPoints(kind === 'began' ? 'touchStart' : 'touchMove', [...this.fingers]);
  }

  // A finger down on the next frame and up on the one after.
  async tap(designX, designY, id = 1) {
    await this.touch('began', id, designX, designY);
    await this.step(1);
    await this.touch('ended', id, designX, designY);
    await this.step(1);
  }

  // Steps until the running screen is `scene`, tapping (x, y) every `everyFrames` frames when given.
  async reachScene(scene, maxFrames, tapAt = null, everyFrames = 30) {
    for (let stepped = 0; stepped < maxFrames; stepped += everyFrames) {
      const reached = await this.stepUntil(new Function('state', `return state.scene === ${JSON.stringify(scene)};`), everyFrames);
      if (reached.done) return reached.state;
      if (tapAt) await this.tap(tapAt.x, tapAt.y);
    }
    throw new Error(`the ${scene} screen did not come within ${maxFrames} frames (now: ${(await this.state()).scene})`);
  }

  // Starts the run on screen with the solution's first touch and plays the rest of its touches on their
  // frames, then steps until the courier crosses the finish line or dies. The run takes its start touch
  // on the first frame it listens; that frame is frame 0. A death ends the play at once, on the frame of
  // the fatal contact (as the desktop's replay counts it): the touches after it are not sent. {outcome: 'cleared'|'died'|'running'|'left the run', frame, state}
  async playSolution(events, maxFrames = 20000) {
    const [start, ...rest] = events;
    let frame0 = null;
    for (let attempt = 0; attempt < 120 && frame0 === null; ++attempt) {
      await this.touch('began', start.id, start.x, start.y);
      await this.step(1);
      const state = await this.state();
      if (state.run && state.run.isStart) {
        frame0 = state.frame;
      } else {
        await this.touch('ended', start.id, start.x, start.y);
        await this.step(1);
      }
    }
    if (frame0 === null) throw new Error('the run never took the start touch');
    const over = (state) => !state.run || state.run.isFinishing || state.run.isDie || state.fatalContact;
    const outcomeOf = (state) => {
      const run = state.run;
      return !run ? 'left the run' : run.isFinishing ? 'cleared' : run.isDie || state.fatalContact ? 'died' : 'running';
    };
    let next = 1;  // the frame the next step runs
    for (const event of rest) {
      if (event.frame > next) {
        const reached = await this.stepUntil(over, event.frame - next);
        if (reached.done) return { outcome: outcomeOf(reached.state), frame: reached.state.frame - frame0, state: reached.state };
      }
      next = Math.max(next, event.frame);
      await this.touch(event.kind, event.id, event.x, event.y);
    }
    const ended = await this.stepUntil(over, maxFrames);
    return { outcome: outcomeOf(ended.state), frame: ended.state.frame - frame0, state: ended.state };
  }

  async screenshot() {
    return this.page.screenshot({ type: 'png' });
  }
}

module.exports = { launchBrowser, GamePage, PHONE, DESIGN };

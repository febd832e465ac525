'use strict';
// The player's way through the screens, by taps on the buttons' design points (960 x 640, origin
// bottom left, from the screens' layouts): title, stage select, prologue, the run, the result popup.
const paths = require('./paths');
const { readSolution } = require('./solution');

const START_BUTTON = { x: 480, y: 60 };  // the title's start button: corner (316, 12), 328 x 96
const MAIN_BUTTON = { x: 277.5, y: 236 };  // the result popup's way back to the title
const TITLE_SETTLE_FRAMES = 60;
const SCREEN_FRAMES = 1200;  // a screen change, prologue included, comes well within this
const REWARD_FRAMES = 600;   // the result popup pays its reward after its entrance
const RUN_START = { x: 700, y: 300 };    // a touch anywhere starts the run
const PAUSE_CORNER = { x: 60, y: 600 };  // the run's pause corner: x up to 150, y from 500
const PRACTICE_SWITCH = { x: 395 + 170 / 2, y: 205 + 48 / 2 };  // the pause popup's switch: corner, size
const RUN_FRAMES_BEFORE_PAUSE = 30;
const SWITCH_FRAMES = 60;    // the stage again, in practice, within these
const CURTAIN_FRAMES = 400;  // a death's curtain has closed after these

function stageButton(stage) {
  return { x: 184.5 + 148 * ((stage - 1) % 5), y: 640 - (122.5 + 114 * Math.floor((stage - 1) / 5)) };
}

async function titleToStageSelect(game) {
  await game.reachScene('title', SCREEN_FRAMES);
  await game.step(TITLE_SETTLE_FRAMES);
  await game.reachScene('stageSelect', SCREEN_FRAMES, START_BUTTON);
}

// From stage select into the run of `stage` (stage 1 through the prologue); the run's state.
async function stageSelectToRun(game, stage) {
  if (stage === 1) await game.reachScene('prologue', SCREEN_FRAMES, stageButton(1));
  const state = await game.reachScene('run', SCREEN_FRAMES, stage === 1 ? null : stageButton(stage));
  if (state.run.stage !== stage) throw new Error(`stage ${stage} was asked for, the run is of stage ${state.run.stage}`);
  return state.run;
}

// After a clear: steps until the result popup has paid its reward; the run's state then.
async function collectReward(game, autoItemsBefore) {
  const paid = await game.stepUntil(new Function('state', `return state.run && state.run.CATO > ${autoItemsBefore};`),
    REWARD_FRAMES);
  if (!paid.done) throw new Error(`no reward within ${REWARD_FRAMES} frames of the clear`);
  return paid.state.run;
}

async function resultToTitle(game) {
  await game.reachScene('title', SCREEN_FRAMES, MAIN_BUTTON);
}

// From the title: `stage` started plainly, paused, and started again in practice by the pause popup's
// switch; then its solution up to its last touch, so that the courier dies near the end, and the
// death's curtain closed (a touch then goes back to the last checkpoint). The play's {outcome, frame}.
async function practiceDeathFromThePauseSwitch(game, stage) {
  await titleToStageSelect(game);
  await stageSelectToRun(game, stage);
  await game.tap(RUN_START.x, RUN_START.y);
  await game.step(RUN_FRAMES_BEFORE_PAUSE);
  await game.tap(PAUSE_CORNER.x, PAUSE_CORNER.y);
  await game.tap(PRACTICE_SWITCH.x, PRACTICE_SWITCH.y);
  const switched = await game.stepUntil((state) => state.run && state.run.isPractice && !state.run.isStart, SWITCH_FRAMES);
  if (!switched.done) throw new Error(`the pause popup's switch did not start stage ${stage} in practice`);
  const events = readSolution(paths.solution(stage));
  const lastTouch = events.filter((event) => event.kind === 'began').pop().frame;
  const played = await game.playSolution(events.filter((event) => event.frame < lastTouch));
  if (played.outcome !== 'died') throw new Error(`stage ${stage} without its last touch: ${played.outcome} on frame ${played.frame}`);
  await game.step(CURTAIN_FRAMES);
  return played;
}

module.exports = { START_BUTTON, RUN_START, practiceDeathFromThePauseSwitch, titleToStageSelect, stageSelectToRun, collectReward, resultToTitle, stageButton };

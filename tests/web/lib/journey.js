'use strict';
// The player's way through the screens, by taps on the buttons' design points (960 x 640, origin
// bottom left, from the screens' layouts): title, stage select, prologue, the run, the result popup.

const START_BUTTON = { x: 480, y: 60 };  // the title's start button: corner (316, 12), 328 x 96
const MAIN_BUTTON = { x: 277.5, y: 236 };  // the result popup's way back to the title
const TITLE_SETTLE_FRAMES = 60;
const SCREEN_FRAMES = 1200;  // a screen change, prologue included, comes well within this
const REWARD_FRAMES = 600;   // the result popup pays its reward after its entrance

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

module.exports = { START_BUTTON, titleToStageSelect, stageSelectToRun, collectReward, resultToTitle, stageButton };

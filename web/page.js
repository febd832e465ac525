// The page's side of the game: the Module object the game's script starts with, the hooks the
// browser tests use, the sound and full-screen requests that browsers allow only on a user's touch,
// and the service worker that keeps the game playable offline.
'use strict';

var Module = (function () {
  var canvas = document.getElementById('canvas');
  var status = document.getElementById('status');
  var testMode = new URLSearchParams(location.search).has('test');

  canvas.addEventListener('contextmenu', function (event) { event.preventDefault(); });

  // Module.parcelRush: what the game tells the page (ready, firstFrameMs, the frame costs) and what a
  // test may ask of it. The game sets ready once its first frame is drawn; in test mode step(n)
  // appears then (before it, the saved data may still be loading and there is no game to step).
  var parcelRush = {
    ready: false,
    ended: false,
    firstFrameMs: null,
    testMode: testMode,
    costs: [],
    state: function () { return Module.ccall('parcelRushState', 'string', [], []); },
    frameTimes: function () { return parcelRush.costs.slice(); },
  };
  // A page cannot close itself: when the player leaves the game, a touch starts it again.
  window.addEventListener('parcelRushEnded', function () {
    status.textContent = 'Parcel Rush has ended. Touch to play again.';
    status.style.display = 'flex';
    status.style.background = 'rgba(0, 0, 0, 0.7)';
    document.addEventListener('pointerup', function () { location.reload(); });
  });
  window.addEventListener('parcelRushReady', function () {
    status.style.display = 'none';
    if (testMode) parcelRush.step = function (count) { Module._parcelRushStep(count); };
  });

  return {
    canvas: canvas,
    parcelRush: parcelRush,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    setStatus: function (text) { if (!parcelRush.ready && text) status.textContent = text; },
  };
})();

// Browsers start sound only from a user's gesture; touchstart is not one everywhere, so each release
// tries again until the sound runs. The game's own music setting is untouched: the music it chose to
// play is simply heard from then on.
(function unlockSoundOnGesture() {
  function resume() {
    var sdl = Module.SDL2;
    var context = sdl && sdl.audioContext;
    if (context && context.state === 'suspended') context.resume().catch(function () {});
    if (context && context.state === 'running') {
      ['touchend', 'pointerup', 'keydown'].forEach(function (type) {
        document.removeEventListener(type, resume, true);
      });
    }
  }
  ['touchend', 'pointerup', 'keydown'].forEach(function (type) {
    document.addEventListener(type, resume, true);
  });
})();

// Full screen (and landscape where the browser can lock it) on the first touch or click. A refusal
// changes nothing: the game plays on in the page. Tests keep the page as it is.
(function fullScreenOnFirstGesture() {
  if (Module.parcelRush.testMode) return;
  var root = document.documentElement;
  function request() {
    document.removeEventListener('touchend', request, true);
    document.removeEventListener('pointerup', request, true);
    if (!root.requestFullscreen || document.fullscreenElement) return;
    root.requestFullscreen({ navigationUI: 'hide' }).then(function () {
      if (!screen.orientation || !screen.orientation.lock) return;
      screen.orientation.lock('landscape').catch(function (error) {
        console.log('parcel-rush: the screen is not held in landscape (' + error + ')');
      });
    }, function (error) { console.log('parcel-rush: full screen refused (' + error + ')'); });
  }
  document.addEventListener('touchend', request, true);
  document.addEventListener('pointerup', request, true);
})();

if ('serviceWorker' in navigator) {
  window.addEventListener('load', function () {
    navigator.serviceWorker.register('sw.js').catch(function (error) {
      console.log('parcel-rush: no offline copy (' + error + ')');
    });
  });
}

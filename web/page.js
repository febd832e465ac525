// The page's side of the game: the Module object the game's script starts with, the hooks the
// browser tests use, the loading screen and the messages in the game's style, the sound and
// full-screen requests that browsers allow only on a user's touch, the back gesture, the files handed
// between the game and the player's device, and the service worker that keeps the game playable
// offline.
'use strict';

// What the page shows around the game: the loading screen, a failure with a retry, a short note.
var parcelRushPage = (function () {
  var loading = document.getElementById('loading');
  // The page speaks the language the game will start in: Korean for a Korean browser, else English.
  var korean = /^ko/.test(navigator.language || '');
  var texts = korean ? {
    failed: '게임을 내려받지 못했습니다.\n네트워크를 확인하고 다시 시도해 주세요.',
    retry: '다시 시도',
    ended: 'Parcel Rush를 마쳤습니다. 화면을 누르면 다시 시작합니다.',
    update: '새 버전이 준비되었습니다. 다음에 시작할 때 바뀝니다.',
    tooLarge: '파일이 너무 큽니다: ',
    notShared: '.prstage 파일이 아닙니다: ',
  } : {
    failed: 'The game could not be downloaded.\nCheck the network and try again.',
    retry: 'Try again',
    ended: 'You have left Parcel Rush. Touch the screen to start again.',
    update: 'A new version is ready. It starts next time.',
    tooLarge: 'The file is too large: ',
    notShared: 'Not a .prstage file: ',
  };
  document.documentElement.lang = korean ? 'ko' : 'en';
  document.getElementById('logo').src = korean ? 'loading.png' : 'loading-en.png';
  var bar = document.querySelector('#bar > div');
  var failure = document.getElementById('failure');
  var note = document.getElementById('note');
  var failed = false;
  // With no progress for this long the download is taken as broken (the retry is offered; a late
  // arrival still starts the game).
  var STALL_MS = 30000;
  var stallTimer = null;

  function watchForStall() {
    clearTimeout(stallTimer);
    stallTimer = setTimeout(function () { downloadFailed('no data for ' + STALL_MS / 1000 + ' s'); }, STALL_MS);
  }

  function downloadFailed(what) {
    console.warn('parcel-rush: the download failed (' + what + ')');
    if (failed || (Module.parcelRush && Module.parcelRush.ready)) return;
    failed = true;
    clearTimeout(stallTimer);
    failure.querySelector('.text').textContent = texts.failed;
    failure.style.display = 'block';
  }
  failure.querySelector('button').textContent = texts.retry;
  failure.querySelector('button').addEventListener('click', function () { location.reload(); });

  // fraction: 0..1 of the game's data, or null when the size is not known yet.
  function progress(fraction) {
    watchForStall();
    if (fraction !== null) bar.style.width = (Math.max(0, Math.min(1, fraction)) * 100).toFixed(1) + '%';
  }

  function loaded() {
    clearTimeout(stallTimer);
    loading.style.display = 'none';
  }

  function showNote(text, seconds) {
    note.textContent = text;
    note.style.display = 'block';
    if (seconds) setTimeout(function () { note.style.display = 'none'; }, seconds * 1000);
  }

  watchForStall();
  return { downloadFailed: downloadFailed, progress: progress, loaded: loaded, showNote: showNote,
           texts: texts, hasFailed: function () { return failed; } };
})();

var Module = (function () {
  var canvas = document.getElementById('canvas');
  var testMode = new URLSearchParams(location.search).has('test');

  canvas.addEventListener('contextmenu', function (event) { event.preventDefault(); });

  // Module.parcelRush: what the game tells the page (ready, firstFrameMs, the frame costs) and what a
  // test may ask of it. The game sets ready once its first frame is on screen; in test mode step(n)
  // appears then (before it, the saved data may still be loading and there is no game to step).
  var parcelRush = {
    ready: false,
    ended: false,
    firstFrameMs: null,
    testMode: testMode,
    sharedStage: null,  // {proven, message, proofMs} once a shared stage's link was opened
    costs: [],
    state: function () { return Module.ccall('parcelRushState', 'string', [], []); },
    stageStats: function (stage) { return Module.ccall('parcelRushStageStats', 'string', ['number'], [stage]); },
    frameTimes: function () { return parcelRush.costs.slice(); },
  };
  // A page cannot close itself: when the player leaves the game, a touch starts it again.
  window.addEventListener('parcelRushEnded', function () {
    parcelRushPage.showNote(parcelRushPage.texts.ended);
    document.addEventListener('pointerup', function () { location.reload(); });
  });
  // A shared stage's link: the game proved it (and plays it) or refused it; the page says which.
  window.addEventListener('parcelRushSharedStage', function (event) {
    parcelRushPage.showNote(event.detail.message, 8);
  });
  // Another shared stage's link pasted into the address bar: the page opens it afresh.
  window.addEventListener('hashchange', function () {
    if (/^#stage=/.test(location.hash)) location.reload();
  });
  window.addEventListener('parcelRushReady', function () {
    parcelRushPage.loaded();
    if (testMode) parcelRush.step = function (count) { Module._parcelRushStep(count); };
  });

  return {
    canvas: canvas,
    parcelRush: parcelRush,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    // Emscripten's loader says "Downloading data... (done/total)" while the game's data comes.
    setStatus: function (text) {
      var counts = /\((\d+)\/(\d+)\)/.exec(text || '');
      parcelRushPage.progress(counts ? Number(counts[1]) / Number(counts[2]) : null);
    },
    // Anything that stops the game before its first frame (a file that did not come whole) is shown.
    onAbort: function (what) { parcelRushPage.downloadFailed(String(what)); },
  };
})();

// Files handed over between the game and the player's device (the game's FileBridge calls offer and
// ask): a file the game offers is saved as a download through a link to a Blob; a file the player picks
// in the page's file input is bounded in size, then read into the game (a stage file) or opened as the
// link it holds (a .prstage: the game proves it on opening, as any link). Nothing of the file's place
// on the device reaches the game, only its name to show and its bytes.
var parcelRushFiles = (function () {
  var MAX_STAGE_FILE_BYTES = 1 << 20;  // the game reads no larger stage file
  var MAX_SHARED_FILE_BYTES = 32768 + 64;  // a link's data at most, and "stage=" with a line end
  var input = document.getElementById('upload');
  // picked: the file being handed to the game; offered: the names handed to the player; handed: how
  // many picked files the game has had (the tests wait for it, as the reading is asynchronous).
  var files = { picked: null, offered: [], handed: 0 };

  files.offer = function (name, bytes) {
    var url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    var link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    files.offered.push(name);
    setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
  };

  files.ask = function (accept) {
    input.accept = accept;
    input.value = '';
    input.click();  // allowed within a few seconds of the touch or key that asked
  };

  function openSharedFile(file, text) {
    var data = text.trim();
    if (!/^stage=[A-Za-z0-9_-]+$/.test(data)) {
      parcelRushPage.showNote(parcelRushPage.texts.notShared + file.name, 8);
      return;
    }
    if (location.hash === '#' + data) location.reload();
    else location.hash = data;  // the hash's change opens it afresh, proven first
  }

  input.addEventListener('change', function () {
    var file = input.files && input.files[0];
    if (!file) return;
    var shared = /\.prstage$/i.test(file.name);
    if (file.size > (shared ? MAX_SHARED_FILE_BYTES : MAX_STAGE_FILE_BYTES)) {
      parcelRushPage.showNote(parcelRushPage.texts.tooLarge + file.name, 8);
      return;
    }
    file.arrayBuffer().then(function (buffer) {
      if (shared) {
        openSharedFile(file, new TextDecoder().decode(buffer));
        return;
      }
      files.picked = { name: file.name, bytes: new Uint8Array(buffer) };
      Module.ccall('parcelRushFilePicked', null, [], []);
      files.picked = null;
      files.handed += 1;
    }, function (error) { console.warn('parcel-rush: the file could not be read (' + error + ')'); });
  });
  return files;
})();

// The data's loader throws from its request's handlers when the download breaks or is cut.
window.addEventListener('error', function (event) {
  var message = String(event.message || '');
  if (/NetworkError|parcel-rush\.(data|wasm|js)/.test(message)) parcelRushPage.downloadFailed(message);
});
window.addEventListener('unhandledrejection', function (event) {
  if (!Module.parcelRush.ready) parcelRushPage.downloadFailed(String(event.reason));
});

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

// The browser's back gesture (or button) is the game's back key, as Escape on a keyboard: it pauses a
// run, closes the topmost popup, asks on the title whether to quit. The page keeps one history entry
// of its own on top, so going back lands on it and never leaves the game; once the game has ended,
// back leaves the page as usual.
(function backGestureIsTheBackKey() {
  var MARK = { parcelRush: 'game' };
  function pressBack() {
    ['keydown', 'keyup'].forEach(function (type) {
      window.dispatchEvent(new KeyboardEvent(type, { key: 'Escape', code: 'Escape', keyCode: 27, which: 27, bubbles: true }));
    });
  }
  window.addEventListener('parcelRushReady', function () {
    if (!history.state || history.state.parcelRush !== MARK.parcelRush) history.pushState(MARK, '');
  });
  window.addEventListener('popstate', function () {
    if (!Module.parcelRush.ready || Module.parcelRush.ended) return;
    history.pushState(MARK, '');
    pressBack();
  });
})();

// The offline copy, registered once the game is on screen (its files are then in the browser's cache,
// where the service worker takes them from instead of downloading them again). A page that runs an
// older build while a newer one is installed says so; the newer one runs from the next start.
(function keepAnOfflineCopy() {
  if (!('serviceWorker' in navigator)) return;
  function tellOfUpdate(worker) {
    function ready() {
      if (worker.state !== 'installed') return;
      parcelRushPage.showNote(parcelRushPage.texts.update, 8);
      Module.parcelRush.updateReady = true;
      worker.postMessage('take-over');  // this page has all it loads: the new copy may take over
    }
    worker.addEventListener('statechange', ready);
    ready();
  }
  window.addEventListener('parcelRushReady', function () {
    navigator.serviceWorker.register('sw.js').then(function (registration) {
      var running = navigator.serviceWorker.controller;
      if (running && registration.waiting) tellOfUpdate(registration.waiting);
      registration.addEventListener('updatefound', function () {
        if (running && registration.installing) tellOfUpdate(registration.installing);
      });
    }).catch(function (error) {
      console.log('parcel-rush: no offline copy (' + error + ')');
    });
  });
})();

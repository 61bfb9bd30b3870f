// The page around the game: checks that the browser can run it, shows the download's progress,
// mounts the player's folder in IndexedDB, keeps the canvas filling a portrait screen, pauses
// and mutes while hidden, and loads the content package and the program.
(function () {
  'use strict';

  var canvas = document.getElementById('canvas');
  var loading = document.getElementById('loading');
  var fill = document.getElementById('fill');
  var statusLine = document.getElementById('status');
  var noticeBox = document.getElementById('notice');

  // Timings for tools (milliseconds since the page began loading).
  var times = { firstFrame: null, laboratory: null, exit: null, exitCode: null, error: null };
  window.spliceTimes = times;

  function showMessage(text) {
    document.getElementById('message-text').textContent = text;
    document.getElementById('message').style.display = 'flex';
    loading.style.display = 'none';
  }

  function showNotice(text, seconds) {
    noticeBox.textContent = text;
    noticeBox.style.display = 'block';
    setTimeout(function () { noticeBox.style.display = 'none'; }, seconds * 1000);
  }

  if (window.location.protocol === 'file:') {
    showMessage('Splice Sprint cannot start from a file on disk: the browser does not let a ' +
                'page opened that way load the game. Serve the folder instead ' +
                '(bash scripts/serve-web.sh) and open the address it prints.');
    return;
  }
  var probe = document.createElement('canvas').getContext('webgl2');
  if (!probe) {
    showMessage('Splice Sprint needs WebGL 2, which this browser does not offer (or has ' +
                'turned off). Open the page in a current Chrome, Firefox, Safari or Edge.');
    return;
  }
  if (typeof WebAssembly !== 'object') {
    showMessage('Splice Sprint needs WebAssembly, which this browser does not offer. Open ' +
                'the page in a current Chrome, Firefox, Safari or Edge.');
    return;
  }

  // No page scroll, zoom, text selection or context menu; the canvas takes every touch.
  function block(event) { event.preventDefault(); }
  document.addEventListener('contextmenu', block);
  document.addEventListener('gesturestart', block);
  document.addEventListener('dblclick', block);
  document.addEventListener('selectstart', block);
  document.addEventListener('touchmove', block, { passive: false });

  // The canvas's pixels follow its size on screen at the device pixel ratio: SDL sizes them
  // from the canvas's CSS size when the window is made and on every resize or turn.

  // Saves: prefs.json and analytics.jsonl are written into /data in memory and copied to
  // IndexedDB after every completed write; one copy runs at a time and a write during a copy
  // asks for one more.
  var persistent = false;
  var unsaved = false;  // told once the game shows
  var syncing = false;
  var syncAgain = false;
  function flushStorage() {
    if (!persistent) return;
    if (syncing) { syncAgain = true; return; }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) console.warn('Saving to IndexedDB failed: ' + error);
      if (syncAgain) { syncAgain = false; flushStorage(); }
    });
  }
  window.spliceStorage = {
    get persistent() { return persistent; },
    get busy() { return syncing || syncAgain; }
  };

  function mountData() {
    FS.mkdir('/data');
    var inMemory = function (why) {
      persistent = false;
      unsaved = true;
      console.warn('Progress is kept in memory only: ' + why);
    };
    var hasIndexedDb = false;
    try { hasIndexedDb = !!window.indexedDB; } catch (e) { hasIndexedDb = false; }
    if (!hasIndexedDb) { inMemory('no IndexedDB'); return; }
    try {
      FS.mount(IDBFS, {}, '/data');
    } catch (e) {
      inMemory(String(e));
      return;
    }
    Module.addRunDependency('splice-data');
    FS.syncfs(true, function (error) {
      if (error) {
        try { FS.unmount('/data'); } catch (e) { /* stays as it is */ }
        inMemory(String(error));
      } else {
        persistent = true;
      }
      Module.removeRunDependency('splice-data');
    });
  }

  function setProgress(text) {
    // The package loader reports "Downloading data... (loaded/total)".
    var match = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
    if (match) {
      var share = Math.min(1, Number(match[1]) / Math.max(1, Number(match[2])));
      fill.style.width = (share * 100).toFixed(1) + '%';
      statusLine.textContent = 'Downloading… ' + Math.round(share * 100) + '%';
    } else if (text) {
      statusLine.textContent = 'Starting…';
    }
  }

  function report(kind, text) {
    var now = performance.now();
    if (kind === 'first-frame') {
      times.firstFrame = now;
      loading.style.display = 'none';
      if (unsaved) {
        showNotice('This browser keeps no saved progress here (private mode?): ' +
                   'playing on without saving.', 10);
      }
    } else if (kind === 'laboratory') {
      times.laboratory = now;
    } else if (kind === 'exit') {
      times.exit = now;
      times.exitCode = Number(text);
    } else if (kind === 'error') {
      times.error = text;
      showMessage('Splice Sprint could not start: ' + text + '.');
    }
  }

  function audioContext() {
    return (window.Module && Module.SDL2 && Module.SDL2.audioContext) || null;
  }
  // Browsers keep sound off until the player touches the page: the first tap starts it.
  function startAudio() {
    var context = audioContext();
    if (context && context.state === 'suspended' && !document.hidden) context.resume();
  }
  ['touchstart', 'touchend', 'mousedown', 'keydown'].forEach(function (name) {
    document.addEventListener(name, startAudio, { capture: true, passive: true });
  });

  // Hidden (another tab, the phone locked, the app switched): the game pauses and is silent.
  document.addEventListener('visibilitychange', function () {
    var hidden = document.hidden;
    if (Module._splice_web_set_hidden) Module._splice_web_set_hidden(hidden ? 1 : 0);
    var context = audioContext();
    if (context) {
      if (hidden) context.suspend(); else context.resume();
    }
    if (hidden) flushStorage();
  });

  var Module = {
    canvas: canvas,
    preRun: [mountData],
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    setStatus: setProgress,
    spliceReport: report,
    spliceFlushStorage: flushStorage,
    onAbort: function (what) {
      showMessage('Splice Sprint stopped because of an error (' + what + '). Reload the page ' +
                  'to play on: your progress is saved.');
    }
  };
  window.Module = Module;
  window.spliceStatus = function () {
    if (!Module._splice_web_status) return { started: false };
    return JSON.parse(Module.UTF8ToString(Module._splice_web_status()));
  };

  function load(src, next) {
    var script = document.createElement('script');
    script.src = src;
    script.onload = next || null;
    script.onerror = function () {
      showMessage('Splice Sprint could not load ' + src + '. Check the connection and reload.');
    };
    document.body.appendChild(script);
  }
  setProgress('Downloading data... (0/1)');
  load('content.js', function () { load('splice-sprint.js'); });

  // Offline play after the first visit.
  if ('serviceWorker' in navigator && window.isSecureContext) {
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('sw.js').catch(function (error) {
        console.warn('No offline copy: ' + error);
      });
    });
  }
})();

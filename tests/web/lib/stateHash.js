'use strict';
// The state hasher's output for one stage's solution: the desktop build's program, or the web build's
// under Node (wasm, the same C++), and the first place two outputs differ.
const { execFile } = require('node:child_process');
const paths = require('./paths');

const MAX_OUTPUT = 64 * 1024 * 1024;

function run(command, args) {
  return new Promise((resolve, reject) => {
    execFile(command, args, { maxBuffer: MAX_OUTPUT }, (error, stdout, stderr) => {
      // A stage that is not cleared exits with 1 and still prints every frame: the comparison says more.
      if (error && typeof error.code !== 'number') reject(new Error(`${command}: ${error.message}`));
      else resolve({ status: error ? error.code : 0, lines: stdout.split('\n').filter(Boolean), stderr });
    });
  });
}

function nativeHashesOf(stage, solutionFile) {
  return run(paths.nativeStateHash, [String(stage), solutionFile, '--assets', paths.assets]);
}

function nativeHashes(stage) {
  return nativeHashesOf(stage, paths.solution(stage));
}

function wasmHashes(stage) {
  return run(process.execPath, ['--no-experimental-fetch', paths.wasmStateHash, String(stage), paths.solution(stage),
    '--assets', paths.assets]);
}

// The same for a shared stage (.prstage file): its solution on its own stage text.
function nativeSharedHashes(file) {
  return run(paths.nativeStateHash, ['--shared', file, '--assets', paths.assets]);
}

function wasmSharedHashes(file) {
  return run(process.execPath, ['--no-experimental-fetch', paths.wasmStateHash, '--shared', file,
    '--assets', paths.assets]);
}

// null when the same, else where the first difference is and both values:
// "frame 412: desktop 5b42673063a3fcd8, web 0c0df740a50f542e" or "last line: desktop 'cleared 1799', web ...".
function firstDifference(native, web) {
  const length = Math.max(native.length, web.length);
  for (let i = 0; i < length; ++i) {
    if (native[i] === web[i]) continue;
    const frameLine = /^(\d+) ([0-9a-f]{16})$/;
    const ours = frameLine.exec(native[i] || '');
    const theirs = frameLine.exec(web[i] || '');
    if (ours && theirs && ours[1] === theirs[1]) return `frame ${ours[1]}: desktop ${ours[2]}, web ${theirs[2]}`;
    return `line ${i + 1}: desktop '${native[i] ?? '(none)'}', web '${web[i] ?? '(none)'}'`;
  }
  return null;
}

module.exports = { nativeHashes, nativeHashesOf, wasmHashes, nativeSharedHashes, wasmSharedHashes, firstDifference,
  run };

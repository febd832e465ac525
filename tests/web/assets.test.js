'use strict';
// The browser build's asset root against the desktop's (check-web-assets.py): every text the game can
// show draws with the subset fonts as with the whole ones, no glyph falling back to .notdef, and every
// recompressed picture decodes to the desktop picture's very pixels.
const assert = require('node:assert/strict');
const { execFile } = require('node:child_process');
const path = require('node:path');
const { test } = require('node:test');
const paths = require('./lib/paths');

test('subset fonts draw every text the game can show, recompressed pictures decode identically', async () => {
  const checker = path.join(__dirname, 'check-web-assets.py');
  const result = await new Promise((resolve) => {
    execFile(checker, [paths.assets, paths.webAssets], { maxBuffer: 16 * 1024 * 1024 }, (error, stdout, stderr) => {
      resolve({ status: error ? error.code : 0, output: `${stdout}${stderr}` });
    });
  });
  assert.equal(result.status, 0, result.output);
});

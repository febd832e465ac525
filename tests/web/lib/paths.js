'use strict';
// Where the builds are: the web build (scripts/web.sh build) and the desktop build beside it.
const path = require('node:path');

const repo = path.resolve(__dirname, '..', '..', '..');
const webBuild = path.resolve(process.env.PR_WEB_BUILD || path.join(repo, 'build-web'));
const nativeBuild = path.resolve(process.env.PR_NATIVE_BUILD || path.join(repo, 'build'));

module.exports = {
  repo,
  site: path.join(webBuild, 'site'),
  // The asset root the site packs (scripts/web-assets.py makes it from the desktop's).
  webAssets: path.join(webBuild, 'assets'),
  wasmStateHash: path.join(webBuild, 'tools', 'state-hash', 'state-hash.js'),
  nativeStateHash: path.join(nativeBuild, 'tools', 'state-hash', 'state-hash'),
  nativeGame: path.join(nativeBuild, 'src', 'parcel-rush'),
  // The built asset root both state hashers read (the site packs the same files).
  assets: path.join(nativeBuild, 'assets'),
  solution: (stage) => path.join(nativeBuild, 'assets', 'txt', `stg${stage}.sol`),
};

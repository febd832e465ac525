'use strict';
// A static file server for the built site, on 127.0.0.1 and a free port, with the MIME types the game
// needs (application/wasm for the streaming compile). Only files under the root are served.
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const zlib = require('node:zlib');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.ogg': 'audio/ogg',
  '.css': 'text/css; charset=utf-8',
  '.ico': 'image/x-icon',
};

function fileFor(root, url) {
  const pathname = decodeURIComponent(new URL(url, 'http://127.0.0.1').pathname);
  const file = path.resolve(root, '.' + (pathname.endsWith('/') ? pathname + 'index.html' : pathname));
  return file === root || file.startsWith(root + path.sep) ? file : null;
}

const gzipped = new Map();  // file -> its gzip -9 body, made once

function gzipOf(file, body) {
  if (!gzipped.has(file)) gzipped.set(file, zlib.gzipSync(body, { level: 9 }));
  return gzipped.get(file);
}

// Resolves to {url, close(), requests} once listening. Options, each as a kind of host:
//   cacheSeconds  the host lets browsers cache every file this long (Cache-Control max-age) with its
//                 Last-Modified, as ordinary web hosts do; without it every answer says no-cache;
//   gzip          bodies gzip -9 encoded for a browser that accepts it, as a real host sends them;
//   cut           (name) -> a byte count: the body of that file is cut after it, once (a broken
//                 download), or null.
// `requests` lists each path asked for.
function serve(root, options = {}) {
  const absoluteRoot = path.resolve(root);
  if (!fs.existsSync(path.join(absoluteRoot, 'index.html'))) {
    return Promise.reject(new Error(`${absoluteRoot}/index.html: missing; build the site first (scripts/web.sh build)`));
  }
  const requests = [];
  const cutDone = new Set();
  const server = http.createServer((request, response) => {
    let file;
    try {
      file = fileFor(absoluteRoot, request.url);
    } catch {
      file = null;
    }
    requests.push(new URL(request.url, 'http://127.0.0.1').pathname);
    fs.readFile(file || '', (error, body) => {
      if (!file || error) {
        response.writeHead(404, { 'Content-Type': 'text/plain' });
        response.end('not found\n');
        return;
      }
      const name = path.relative(absoluteRoot, file).split(path.sep).join('/');
      const headers = {
        'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': options.cacheSeconds ? `public, max-age=${options.cacheSeconds}` : 'no-cache',
        'Last-Modified': fs.statSync(file).mtime.toUTCString(),
      };
      if (options.gzip && /\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
        body = gzipOf(file, body);
        headers['Content-Encoding'] = 'gzip';
      }
      headers['Content-Length'] = String(body.length);
      const cutAt = options.cut ? options.cut(name) : null;
      response.writeHead(200, headers);
      if (cutAt !== null && cutAt !== undefined && !cutDone.has(name)) {
        cutDone.add(name);
        response.write(body.subarray(0, cutAt), () => response.destroy());
        return;
      }
      response.end(body);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      resolve({
        url: `http://127.0.0.1:${port}/`,
        requests,
        close: () => new Promise((done) => { server.closeAllConnections(); server.close(done); }),
      });
    });
  });
}

module.exports = { serve };

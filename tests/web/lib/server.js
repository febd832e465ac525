'use strict';
// A static file server for the built site, on 127.0.0.1 and a free port, with the MIME types the game
// needs (application/wasm for the streaming compile). Only files under the root are served.
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.css': 'text/css; charset=utf-8',
  '.ico': 'image/x-icon',
};

function fileFor(root, url) {
  const pathname = decodeURIComponent(new URL(url, 'http://127.0.0.1').pathname);
  const file = path.resolve(root, '.' + (pathname.endsWith('/') ? pathname + 'index.html' : pathname));
  return file === root || file.startsWith(root + path.sep) ? file : null;
}

// Resolves to {url, close()} once listening.
function serve(root) {
  const absoluteRoot = path.resolve(root);
  if (!fs.existsSync(path.join(absoluteRoot, 'index.html'))) {
    return Promise.reject(new Error(`${absoluteRoot}/index.html: missing; build the site first (scripts/web.sh build)`));
  }
  const server = http.createServer((request, response) => {
    let file;
    try {
      file = fileFor(absoluteRoot, request.url);
    } catch {
      file = null;
    }
    fs.readFile(file || '', (error, body) => {
      if (!file || error) {
        response.writeHead(404, { 'Content-Type': 'text/plain' });
        response.end('not found\n');
        return;
      }
      response.writeHead(200, {
        'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
      });
      response.end(body);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      resolve({ url: `http://127.0.0.1:${port}/`, close: () => new Promise((done) => server.close(done)) });
    });
  });
}

module.exports = { serve };

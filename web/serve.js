// Serves the built site (build/web/site) on 127.0.0.1, as any static file
// server would: node web/serve.js [PORT] [FOLDER]. Prints the address.
// Text, scripts and the wasm go out compressed (Brotli, else gzip) to a
// browser that says it takes them: a phone on a slow line gets the page in a
// third of the bytes. The sounds are compressed already.
'use strict';

const http = require('http');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.wav': 'audio/wav',
  '.mp3': 'audio/mpeg',
  '.webm': 'audio/webm',
  '.txt': 'text/plain; charset=utf-8',
};
const kCompressed = new Set(['.html', '.js', '.css', '.json', '.webmanifest', '.wasm', '.svg', '.txt']);

// The encoding the browser takes, best first; null for none.
function encodingFor(request, extension) {
  if (!kCompressed.has(extension)) return null;
  const accepted = (request.headers['accept-encoding'] || '').split(',')
    .map((part) => part.trim().split(';'))
    .filter(([, q]) => !q || Number(q.trim().replace(/^q=/, '')) > 0)
    .map(([name]) => name.trim().toLowerCase());
  if (accepted.includes('br')) return 'br';
  if (accepted.includes('gzip')) return 'gzip';
  return null;
}

// A file is compressed once per version of it (its size and time) and kept.
const compressedFiles = new Map();
function compressed(file, stat, data, encoding) {
  const key = `${encoding} ${file}`;
  const kept = compressedFiles.get(key);
  if (kept && kept.mtimeMs === stat.mtimeMs && kept.size === stat.size) return kept.data;
  const packed = encoding === 'br'
    ? zlib.brotliCompressSync(data, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 9,
      [zlib.constants.BROTLI_PARAM_SIZE_HINT]: data.length } })
    : zlib.gzipSync(data, { level: 9 });
  compressedFiles.set(key, { mtimeMs: stat.mtimeMs, size: stat.size, data: packed });
  return packed;
}

function serve(root, port, host = '127.0.0.1') {
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://localhost');
    let file = path.normalize(path.join(root, decodeURIComponent(url.pathname)));
    if (!file.startsWith(root)) {
      response.writeHead(403).end();
      return;
    }
    if (url.pathname.endsWith('/')) file = path.join(file, 'index.html');
    fs.stat(file, (statError, stat) => fs.readFile(file, (error, data) => {
      if (statError || error) {
        response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
        return;
      }
      const extension = path.extname(file);
      const headers = {
        'Content-Type': kTypes[extension] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
      };
      if (kCompressed.has(extension)) headers.Vary = 'Accept-Encoding';
      const encoding = encodingFor(request, extension);
      let body = data;
      let status = 200;
      if (encoding) {
        body = compressed(file, stat, data, encoding);
        headers['Content-Encoding'] = encoding;
      } else {
        // The music streams: the browser asks for it piece by piece.
        headers['Accept-Ranges'] = 'bytes';
        const range = /^bytes=(\d*)-(\d*)$/.exec(request.headers.range || '');
        if (range && (range[1] !== '' || range[2] !== '')) {
          const start = range[1] === '' ? Math.max(0, data.length - Number(range[2])) : Number(range[1]);
          const end = range[1] !== '' && range[2] !== '' ? Math.min(Number(range[2]), data.length - 1)
            : data.length - 1;
          if (start > end) {
            response.writeHead(416, { 'Content-Range': `bytes */${data.length}` }).end();
            return;
          }
          body = data.subarray(start, end + 1);
          status = 206;
          headers['Content-Range'] = `bytes ${start}-${end}/${data.length}`;
        }
      }
      headers['Content-Length'] = body.length;
      response.writeHead(status, headers);
      response.end(request.method === 'HEAD' ? undefined : body);
    }));
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
  });
}

module.exports = { serve };

if (require.main === module) {
  const port = Number(process.argv[2] || 8089);
  const root = path.resolve(process.argv[3] || path.join(__dirname, '..', 'build', 'web', 'site'));
  serve(root, port).then((server) => {
    console.log(`vozi: the page is at http://127.0.0.1:${server.address().port}/ (Ctrl+C stops)`);
  }, (error) => {
    console.error(`vozi: cannot serve on port ${port}: ${error.message}`);
    process.exit(1);
  });
}

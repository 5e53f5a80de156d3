// A small static file server for the built web app, on 127.0.0.1 only.
//   node web/server.mjs [DIR] [PORT]    serves DIR (build/web), prints the address
// Text-like files go out gzipped to clients that accept it; `bytesSent` counts
// what went over the wire, for the transfer benchmark, and `requested` lists
// the paths asked for, for the tests.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { gzipSync } from 'node:zlib';
import { createHash } from 'node:crypto';
import { pathToFileURL } from 'node:url';

// Content type of each file extension the app holds.
const ContentTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.wav': 'audio/wav',
  '.flac': 'audio/flac',
};

// Extensions worth compressing (PNG is compressed already; the recordings'
// silences and quiet ends shrink by about a third).
const Compressible = new Set(['.html', '.js', '.mjs', '.css', '.json', '.webmanifest', '.wasm', '.svg', '.wav']);

/// Serves `root` on 127.0.0.1:`port` (0: any free port). Resolves to
/// { url: 'http://127.0.0.1:PORT/', server, bytesSent(), requested(), close() }.
export async function startServer(root, port = 0) {
  const base = resolve(root);
  let sent = 0;
  const paths = [];
  const gzipped = new Map(); // ETag -> the file compressed once
  const server = createServer(async (request, response) => {
    try {
      let path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
      paths.push(path);
      if (path.endsWith('/')) path += 'index.html';
      const file = normalize(join(base, path));
      if (file !== base && !file.startsWith(base + sep)) throw new Error('outside');
      let body = await readFile(file);
      const ext = extname(file);
      // Browsers revalidate every file (no-cache) and get 304 when unchanged.
      const etag = `"${createHash('sha256').update(body).digest('base64url').slice(0, 22)}"`;
      const headers = {
        'Content-Type': ContentTypes[ext] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
        ETag: etag,
        'X-Content-Type-Options': 'nosniff',
      };
      if (request.headers['if-none-match'] === etag) {
        response.writeHead(304, headers);
        response.end();
        return;
      }
      if (Compressible.has(ext) && /\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
        if (!gzipped.has(etag)) gzipped.set(etag, gzipSync(body, { level: 9 }));
        body = gzipped.get(etag);
        headers['Content-Encoding'] = 'gzip';
      }
      headers['Content-Length'] = body.length;
      response.writeHead(200, headers);
      response.end(request.method === 'HEAD' ? undefined : body);
      sent += body.length;
    } catch {
      response.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' });
      response.end('Tidak ditemukan\n');
    }
  });
  await new Promise((ready, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', ready);
  });
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    server,
    bytesSent: () => sent,
    requested: () => [...paths],
    resetBytes: () => {
      sent = 0;
    },
    close: () =>
      new Promise((done) => {
        server.closeAllConnections();
        server.close(done);
      }),
  };
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const root = process.argv[2] || 'build/web';
  const port = Number(process.argv[3] || 8080);
  try {
    const served = await startServer(root, port);
    console.log(`Sebutangka web: ${served.url}  (Ctrl+C berhenti)`);
  } catch (error) {
    const reason = error.code === 'EADDRINUSE' ? `port ${port} sudah dipakai; pilih port lain, atau 0` : error.message;
    console.error(`sebutangka web: ${reason}`);
    process.exit(1);
  }
}

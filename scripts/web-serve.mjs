#!/usr/bin/env node
// Serves the browser build: a small static server for one folder, with the types a browser
// wants for WebAssembly and gzip for what compresses (the game's files are large). Every
// answer has a validator (ETag, answered with 304 when unchanged); a file with its content's
// hash in its address (files/, game.*) may be kept for a year untouched, the rest (the page,
// the service worker, the manifest) is revalidated on every use. With --no-isolation it
// leaves out the cross-origin isolation headers, as most static hosts do.
//   node scripts/web-serve.mjs [DIR] [--host H] [--port P] [--log] [--no-isolation]
// (DIR defaults to build/web).
// Prints "serving DIR at http://H:P/" once it listens. Port 0 takes a free port. With --log
// each answer is one line "sent BYTES STATUS PATH" (BYTES: the body as sent, compressed or
// not), which the browser test adds up as the bytes a visit transferred.
import {createServer} from 'node:http';
import {readdir, readFile, stat} from 'node:fs/promises';
import {extname, join, normalize, resolve, sep} from 'node:path';
import {gzipSync} from 'node:zlib';
import {createHash} from 'node:crypto';

const args = process.argv.slice(2);
let dir = 'build/web';
let host = '127.0.0.1';
let port = 8080;
let logAnswers = false;
let isolation = true;
for (let i = 0; i < args.length; ++i) {
    if (args[i] === '--host')
        host = args[++i];
    else if (args[i] === '--port')
        port = Number(args[++i]);
    else if (args[i] === '--log')
        logAnswers = true;
    else if (args[i] === '--no-isolation')
        isolation = false;
    else
        dir = args[i];
}
const root = resolve(dir);

const types = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.png': 'image/png',
    '.json': 'application/json',
    '.webmanifest': 'application/manifest+json',
    '.mp3': 'audio/mpeg',
    '.ttf': 'font/ttf',
};
const compressible = new Set(['.html', '.js', '.wasm', '.data', '.json', '.webmanifest', '.ttf',
                              '.csb', '.atlas', '.txt']);
const bodies = new Map();  // path -> {mtime, plain, gzip, etag}: each file read and compressed once

async function body(path, acceptsGzip) {
    const info = await stat(path);
    if (!info.isFile()) return null;
    let cached = bodies.get(path);
    if (!cached || cached.mtime !== info.mtimeMs) {
        const plain = await readFile(path);
        const etag = '"' + createHash('sha256').update(plain).digest('hex').slice(0, 20) + '"';
        const gzip = compressible.has(extname(path)) ? gzipSync(plain, {level: 9}) : null;
        cached = {mtime: info.mtimeMs, plain, gzip, etag};
        bodies.set(path, cached);
    }
    const gzip = acceptsGzip && cached.gzip;
    // The compressed and the plain body are two representations: each has a validator.
    return {data: gzip ? cached.gzip : cached.plain, gzip: !!gzip,
            etag: gzip ? cached.etag.replace(/"$/, '-gz"') : cached.etag};
}
// Addresses that carry their content's hash: the same address is always the same bytes.
const hashed = (rel) => /^\/(files\/|game\.[0-9a-f]+\.)/.test(rel);

const server = createServer(async (req, res) => {
    try {
        const url = new URL(req.url, 'http://localhost');
        let rel = decodeURIComponent(url.pathname);
        if (rel.endsWith('/')) rel += 'index.html';
        const path = normalize(join(root, rel));
        if (path !== root && !path.startsWith(root + sep))
            throw Object.assign(new Error(), {code: 'ENOENT'});
        const found = await body(path, /\bgzip\b/.test(req.headers['accept-encoding'] || ''));
        if (!found) throw Object.assign(new Error(), {code: 'ENOENT'});
        const headers = {
            'Content-Type': types[extname(path)] || 'application/octet-stream',
            'Cache-Control': hashed(rel) ? 'public, max-age=31536000, immutable' : 'no-cache',
            'ETag': found.etag,
            'Vary': 'Accept-Encoding',
        };
        if (isolation) {
            // The game's threads need shared memory, which only a cross-origin isolated
            // page has.
            headers['Cross-Origin-Opener-Policy'] = 'same-origin';
            headers['Cross-Origin-Embedder-Policy'] = 'require-corp';
        }
        const tags = (req.headers['if-none-match'] || '').split(',').map((t) => t.trim());
        if (tags.includes(found.etag) || tags.includes('*')) {
            res.writeHead(304, headers);
            res.end();
            if (logAnswers) console.log(`sent 0 304 ${url.pathname}`);
            return;
        }
        headers['Content-Length'] = found.data.length;
        if (found.gzip) headers['Content-Encoding'] = 'gzip';
        res.writeHead(200, headers);
        res.end(req.method === 'HEAD' ? undefined : found.data);
        if (logAnswers) console.log(`sent ${found.data.length} 200 ${url.pathname}`);
    } catch (e) {
        const missing = e.code === 'ENOENT' || e.code === 'ENOTDIR' || e.code === 'EISDIR';
        res.writeHead(missing ? 404 : 500, {'Content-Type': 'text/plain'});
        res.end(missing ? 'not found\n' : 'server error\n');
        if (!missing) console.error(e);
    }
});
// Compressed before the first visitor asks, so a first load is timed as a later one would be.
async function warm(dir) {
    for (const entry of await readdir(dir, {withFileTypes: true})) {
        const path = join(dir, entry.name);
        if (entry.isDirectory())
            await warm(path);
        else if (compressible.has(extname(path)))
            await body(path, true);
    }
}
await warm(root).catch(() => {});
server.listen(port, host, () => {
    const where = server.address();
    console.log(`serving ${dir} at http://${host}:${where.port}/`);
});

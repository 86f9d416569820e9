#!/usr/bin/env node
// Serves the browser build: a small static server for one folder, with the types a browser
// wants for WebAssembly and gzip for what compresses (the game's files are large).
//   node scripts/web-serve.mjs [DIR] [--host H] [--port P]   (DIR defaults to build/web)
// Prints "serving DIR at http://H:P/" once it listens. Port 0 takes a free port.
import {createServer} from 'node:http';
import {readdir, readFile, stat} from 'node:fs/promises';
import {extname, join, normalize, resolve, sep} from 'node:path';
import {gzipSync} from 'node:zlib';

const args = process.argv.slice(2);
let dir = 'build/web';
let host = '127.0.0.1';
let port = 8080;
for (let i = 0; i < args.length; ++i) {
    if (args[i] === '--host')
        host = args[++i];
    else if (args[i] === '--port')
        port = Number(args[++i]);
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
};
const compressible = new Set(['.html', '.js', '.wasm', '.data', '.json']);
const gzipped = new Map();  // path -> { mtime, body }: each file is compressed once

async function body(path, acceptsGzip) {
    const info = await stat(path);
    if (!info.isFile()) return null;
    const ext = extname(path);
    if (!acceptsGzip || !compressible.has(ext)) return {data: await readFile(path), gzip: false};
    const cached = gzipped.get(path);
    if (cached && cached.mtime === info.mtimeMs) return {data: cached.body, gzip: true};
    const data = gzipSync(await readFile(path), {level: 6});
    gzipped.set(path, {mtime: info.mtimeMs, body: data});
    return {data, gzip: true};
}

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
            'Content-Length': found.data.length,
            'Cache-Control': 'no-cache',
            // The game's threads need shared memory, which only a cross-origin isolated
            // page has.
            'Cross-Origin-Opener-Policy': 'same-origin',
            'Cross-Origin-Embedder-Policy': 'require-corp',
        };
        if (found.gzip) headers['Content-Encoding'] = 'gzip';
        res.writeHead(200, headers);
        res.end(req.method === 'HEAD' ? undefined : found.data);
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

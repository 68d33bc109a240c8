// SPDX-FileCopyrightText: 2026 The Moxtrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A plain static web server on 127.0.0.1 and a free port, as any host would
// serve the page: files only, no special headers, gzip when asked for.
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { extname, join, normalize, sep } from "node:path";
import { gzipSync } from "node:zlib";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript",
  ".mjs": "text/javascript",
  ".css": "text/css",
  ".wasm": "application/wasm",
  ".png": "image/png",
  ".keys": "text/plain",
};

// roots: {"/": folder, "/fixtures/": folder}. Resolves to {url, close, sent}:
// sent lists each answered path with the bytes sent for it.
export function serve(roots) {
  const sent = [];
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
    const prefix = Object.keys(roots).filter(root => path.startsWith(root)).sort((a, b) => b.length - a.length)[0];
    let relative = normalize(path.slice(prefix.length));
    if (relative === "." || relative.endsWith(sep)) relative = join(relative, "index.html");
    if (relative.startsWith("..") || relative.includes(sep + "..")) {
      response.writeHead(403).end();
      return;
    }
    try {
      let body = await readFile(join(roots[prefix], relative));
      const headers = { "Content-Type": TYPES[extname(relative)] || "application/octet-stream" };
      if (/\bgzip\b/.test(request.headers["accept-encoding"] || "")) {
        body = gzipSync(body);
        headers["Content-Encoding"] = "gzip";
      }
      sent.push({ path, bytes: body.length });
      response.writeHead(200, headers).end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise(resolve =>
    server.listen(0, "127.0.0.1", () =>
      resolve({
        url: "http://127.0.0.1:" + server.address().port,
        sent,
        close: () => new Promise(done => server.close(done)),
      })));
}

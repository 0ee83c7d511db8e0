#!/usr/bin/env node
// Serves the browser build on this machine: scripts/serve-web.mjs [FOLDER] [--port N] [--host H]
// (build-web/site on 127.0.0.1:8000 by default). A file written beside its original as .br or .gz
// is sent instead when the browser takes that encoding, the wasm as application/wasm so that it
// compiles as it streams, and every answer carries an ETag so that a revisit costs a 304.
// The browser test and benchmarks serve through it too.
import { createReadStream } from "node:fs";
import { stat } from "node:fs/promises";
import { createServer } from "node:http";
import { extname, join, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
  ".svg": "image/svg+xml",
  ".txt": "text/plain; charset=utf-8",
};
// Best first.
const encodings = [
  { name: "br", suffix: ".br" },
  { name: "gzip", suffix: ".gz" },
];

const regularFile = async (path) => {
  try {
    const info = await stat(path);
    return info.isFile() ? info : null;
  } catch {
    return null;
  }
};

// The file a request names inside the folder, or null: a path that leaves the folder, or names a
// hidden or precompressed file, is not served.
const fileOf = (root, url) => {
  let path;
  try {
    path = decodeURIComponent(new URL(url, "http://localhost").pathname);
  } catch {
    return null;
  }
  if (path.endsWith("/")) path += "index.html";
  const file = resolve(root, "." + path);
  if (!file.startsWith(root + sep)) return null;
  if (file.split(sep).some((part) => part.startsWith(".")) || /\.(br|gz)$/.test(file)) return null;
  return file;
};

const accepted = (header) =>
  new Set(String(header ?? "").split(",").map((part) => part.split(";")[0].trim().toLowerCase()));

export async function serve(folder, { port = 0, host = "127.0.0.1" } = {}) {
  const root = resolve(folder);
  const server = createServer(async (request, response) => {
    if (request.method !== "GET" && request.method !== "HEAD") {
      response.writeHead(405, { Allow: "GET, HEAD" }).end();
      return;
    }
    const file = fileOf(root, request.url);
    const original = file && (await regularFile(file));
    if (!original) {
      response.writeHead(404, { "Content-Type": "text/plain; charset=utf-8" }).end("Not found\n");
      return;
    }
    const takes = accepted(request.headers["accept-encoding"]);
    let sent = { path: file, info: original, encoding: null };
    for (const { name, suffix } of encodings) {
      const info = takes.has(name) && (await regularFile(file + suffix));
      if (info) {
        sent = { path: file + suffix, info, encoding: name };
        break;
      }
    }
    const tag = `"${original.size.toString(36)}-${Math.floor(original.mtimeMs).toString(36)}-${sent.encoding ?? "identity"}"`;
    const headers = {
      "Content-Type": types[extname(file)] ?? "application/octet-stream",
      "Cache-Control": "no-cache",
      ETag: tag,
      Vary: "Accept-Encoding",
      "X-Content-Type-Options": "nosniff",
    };
    if (sent.encoding) headers["Content-Encoding"] = sent.encoding;
    if (request.headers["if-none-match"] === tag) {
      response.writeHead(304, headers).end();
      return;
    }
    headers["Content-Length"] = sent.info.size;
    response.writeHead(200, headers);
    if (request.method === "HEAD") {
      response.end();
      return;
    }
    createReadStream(sent.path).on("error", () => response.destroy()).pipe(response);
  });
  await new Promise((ready, failed) => {
    server.once("error", failed);
    server.listen(port, host, ready);
  });
  return { url: `http://${host}:${server.address().port}/`, close: () => server.close() };
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const option = (name, fallback) => {
    const at = args.indexOf(name);
    if (at < 0) return fallback;
    const value = args[at + 1];
    args.splice(at, 2);
    return value;
  };
  const port = Number(option("--port", "8000"));
  const host = option("--host", "127.0.0.1");
  const folder = args[0] ?? join(fileURLToPath(new URL("..", import.meta.url)), "build-web", "site");
  if (!Number.isInteger(port) || port < 0 || port > 65535) {
    console.error(`serve-web: the port must be a whole number from 0 to 65535, not ${port}`);
    process.exit(2);
  }
  if (!(await stat(folder).catch(() => null))?.isDirectory()) {
    console.error(`serve-web: ${folder} is not a folder (build it with scripts/build-web)`);
    process.exit(2);
  }
  try {
    const { url } = await serve(folder, { port, host });
    console.log(`Serving ${folder} at ${url}`);
  } catch (error) {
    console.error(`serve-web: cannot listen on ${host}:${port}: ${error.message}`);
    process.exit(1);
  }
}

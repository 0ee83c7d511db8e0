// Lays out the browser build as a folder any static server can serve:
//   node make_site.mjs --out DIR --page index.html --worker sw.js --game FILE... --asset FILE...
// The page learns the game files' sizes (its loading bar runs over their bytes), the service
// worker the build's version (a hash of every file) and the list of files it keeps offline, and
// each file that compresses is also written beside itself as .br and .gz, for a server that sends
// those to the browsers that take them.
import { createHash } from "node:crypto";
import { mkdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { basename, join } from "node:path";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";

const lists = { "--game": [], "--asset": [] };
const single = {};
let list = null;
for (const arg of process.argv.slice(2)) {
  if (arg in lists) list = lists[arg];
  else if (["--out", "--page", "--worker"].includes(arg)) list = (single[arg] = []);
  else if (list) list.push(arg);
  else throw new Error(`make_site: unexpected argument ${arg}`);
}
const out = single["--out"]?.[0];
const page = single["--page"]?.[0];
const worker = single["--worker"]?.[0];
if (!out || !page || !worker || lists["--game"].length === 0) {
  throw new Error("make_site: --out, --page, --worker and --game are needed");
}

// Already compressed: the icons.
const compresses = (name) => !name.endsWith(".png");
const fill = (text, values) =>
  text.replace(/@(HUEDROP_[A-Z]+)@/g, (whole, key) => {
    if (!(key in values)) throw new Error(`make_site: nothing to put in ${whole}`);
    return values[key];
  });

const site = new Map();  // name → bytes
for (const file of [...lists["--game"], ...lists["--asset"]]) site.set(basename(file), readFileSync(file));
const sizes = Object.fromEntries(lists["--game"].map((file) => [basename(file), site.get(basename(file)).length]));
site.set("index.html", Buffer.from(fill(readFileSync(page, "utf8"), { HUEDROP_FILES: JSON.stringify(sizes) })));

const hash = createHash("sha256");
for (const [name, bytes] of [...site].sort(([a], [b]) => a.localeCompare(b))) hash.update(name).update("\0").update(bytes);
const version = hash.digest("hex").slice(0, 16);
const cached = ["./", ...[...site.keys()].sort()];
site.set("sw.js", Buffer.from(fill(readFileSync(worker, "utf8"), {
  HUEDROP_VERSION: version,
  HUEDROP_CACHED: JSON.stringify(cached),
})));

rmSync(out, { recursive: true, force: true });
mkdirSync(out, { recursive: true });
for (const [name, bytes] of site) {
  writeFileSync(join(out, name), bytes);
  if (!compresses(name)) continue;
  const brotli = brotliCompressSync(bytes, {
    params: { [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
  });
  const gzip = gzipSync(bytes, { level: 9 });
  if (brotli.length < bytes.length) writeFileSync(join(out, `${name}.br`), brotli);
  if (gzip.length < bytes.length) writeFileSync(join(out, `${name}.gz`), gzip);
}
console.log(`The site is in ${out} (version ${version})`);

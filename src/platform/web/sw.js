// Keeps one build of the game for offline play: every file of the site, in a cache named by the
// build's version. A new build's worker fills its own cache, takes over, and drops the old ones;
// the page open at the time plays on with what it loaded, the next visit gets the new build.
const version = "@HUEDROP_VERSION@";
const files = @HUEDROP_CACHED@;
const cacheName = `huedrop-${version}`;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith("huedrop-") && name !== cacheName)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The site's own files come from the cache (a page opened with a query, such as ?capture, is the
// same page); anything else goes to the network as usual.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(cacheName)
    .then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((cached) => cached ?? fetch(request)));
});

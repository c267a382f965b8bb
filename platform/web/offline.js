// The page without the network: its service worker (sw.js, made by the
// build with the build's own hash) keeps the page's files, so that a second
// visit loads offline and a new build replaces them whole. Served pages only:
// a page opened as a file has no worker.
if ('serviceWorker' in navigator && /^https?:$/.test(window.location.protocol)) {
    navigator.serviceWorker.register('sw.js').catch(function (e) {
        console.warn('mirvanto: the page will not load offline: ' + e);
    });
}

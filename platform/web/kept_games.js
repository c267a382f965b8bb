// Every game played on the page, kept in the browser (IndexedDB) as the
// desktop keeps it: the newest `most`, each with when it began, how long it
// lasted and the best score reached in it; a run in which no game began is
// not kept. A list on the page replays, downloads (.rec, the desktop's
// format), shares by link or deletes each, and picks a recording file.
var MirvantoKept = {
    most: 20,
    run: null,       // the run being recorded: {id, started, begun, lengthMs, best, parsed}
    saving: null,    // a save to come
    database: null,  // a promise of the open database, or of null where there is none

    open: function () {
        if (!MirvantoKept.database) {
            MirvantoKept.database = new Promise(function (resolve) {
                var request;
                try {
                    request = indexedDB.open('mirvanto', 1);
                } catch (e) {
                    resolve(null);
                    return;
                }
                request.onupgradeneeded = function () {
                    request.result.createObjectStore('games', {keyPath: 'id', autoIncrement: true});
                };
                request.onsuccess = function () { resolve(request.result); };
                request.onerror = function () { resolve(null); };
            });
        }
        return MirvantoKept.database;
    },

    // One transaction on the games; resolves with the request's result.
    games: async function (mode, act) {
        var db = await MirvantoKept.open();
        if (!db) {
            MirvantoKept.say(MirvantoWords.say('noKeeping'));
            return null;
        }
        return new Promise(function (resolve, reject) {
            var store = db.transaction('games', mode).objectStore('games');
            var request = act(store);
            store.transaction.oncomplete = function () { resolve(request && request.result); };
            store.transaction.onerror = function () { reject(store.transaction.error); };
        });
    },

    begin: function () {
        MirvantoKept.run = {id: undefined, started: Date.now(), begun: false, lengthMs: 0,
                            best: null, parsed: 0};
    },

    // The recording has grown by whole lines: kept from its first game on,
    // saved now and then while it goes on, so that a page closed keeps it.
    grew: function () {
        var run = MirvantoKept.run;
        if (!run) {
            return;
        }
        MirvantoKept.read(run, MirvantoPage.recording);
        if (run.begun && !MirvantoKept.saving) {
            MirvantoKept.saving = setTimeout(MirvantoKept.save, 3000);
        }
    },

    end: function () {
        var saved = MirvantoKept.save();
        MirvantoKept.run = null;
        return saved;
    },

    // What the lines not read yet tell of the game: its time, its score.
    read: function (run, text) {
        var fresh = text.slice(run.parsed);
        run.parsed = text.length;
        if (!run.begun && /^# [^\n]*: a new game$/m.test(fresh)) {
            run.begun = true;
        }
        var times = fresh.matchAll(/^(?:advance|wait) (\d+)/gm);
        for (var t of times) {
            run.lengthMs += Number(t[1]);
        }
        for (var s of fresh.matchAll(/"jatekospontjai":(-?\d+)/g)) {
            run.best = run.best === null ? Number(s[1]) : Math.max(run.best, Number(s[1]));
        }
    },

    // One save after another: the first of a run gives it its id, which
    // every later one needs to replace it rather than keep it twice.
    chain: Promise.resolve(),

    save: function () {
        clearTimeout(MirvantoKept.saving);
        MirvantoKept.saving = null;
        var run = MirvantoKept.run;
        if (!run || !run.begun) {
            return MirvantoKept.chain;
        }
        var game = {started: run.started, lengthMs: run.lengthMs, best: run.best,
                    text: MirvantoPage.recording};
        MirvantoKept.chain = MirvantoKept.chain.then(function () {
            if (run.id !== undefined) {
                game.id = run.id;
            }
            return MirvantoKept.games('readwrite', function (store) { return store.put(game); });
        }).then(function (id) {
            run.id = id;
            return MirvantoKept.trim();
        }).then(MirvantoKept.show, MirvantoKept.failed);
        return MirvantoKept.chain;
    },

    // Only the newest are kept.
    trim: async function () {
        var all = await MirvantoKept.list();
        var old = all.slice(MirvantoKept.most);
        if (old.length > 0) {
            await MirvantoKept.games('readwrite', function (store) {
                old.forEach(function (game) { store.delete(game.id); });
                return null;
            });
        }
    },

    // Newest first.
    list: async function () {
        var all = await MirvantoKept.games('readonly', function (store) { return store.getAll(); });
        return (all || []).sort(function (a, b) { return b.started - a.started || b.id - a.id; });
    },

    remove: function (id) {
        return MirvantoKept.games('readwrite', function (store) { return store.delete(id); })
            .then(MirvantoKept.show, MirvantoKept.failed);
    },

    failed: function (e) {
        MirvantoKept.say('A játékok nem menthetők. The games cannot be kept here: ' + e);
    },

    // The desktop's names for its kept games: when the game began, in UTC.
    fileName: function (game) {
        return new Date(game.started).toISOString().replace(/\.\d+Z$/, 'Z')
            .replace(/:/g, '-') + '.rec';
    },

    clock: function (ms) {
        var s = Math.floor(ms / 1000);
        return Math.floor(s / 60) + ':' + String(s % 60).padStart(2, '0');
    },

    download: function (game) {
        var link = document.createElement('a');
        link.href = URL.createObjectURL(new Blob([game.text], {type: 'text/plain'}));
        link.download = MirvantoKept.fileName(game);
        document.body.appendChild(link);
        link.click();
        link.remove();
    },

    share: async function (game) {
        var base = window.location.href.replace(/[?#].*$/, '');
        var address = await MirvantoShare.link(game.text, base);
        var out = document.getElementById('kept-link');
        out.textContent = '';
        if (address instanceof Error) {
            out.textContent = address.message;
            return;
        }
        var link = document.createElement('a');
        link.href = address;
        link.id = 'kept-share';
        link.textContent = MirvantoWords.say('linkTo', address.length);
        out.appendChild(link);
        if (navigator.clipboard) {
            navigator.clipboard.writeText(address).then(function () {
                out.appendChild(document.createTextNode(MirvantoWords.say('copied')));
            }, function () {});
        }
    },

    say: function (text) {
        var note = document.getElementById('kept-note');
        if (note) {
            note.textContent = text;
        }
    },

    // The page's part: a button that opens the list.
    build: function () {
        var box = document.createElement('section');
        box.id = 'kept';
        box.innerHTML =
            '<button type="button" id="kept-open" aria-expanded="false"></button>' +
            '<div id="kept-panel" hidden>' +
            '<p id="kept-note"></p>' +
            '<label><span data-words="replayFile"></span> <input type="file" id="kept-file" ' +
            'accept=".rec,text/plain"></label>' +
            '<table id="kept-list"><thead><tr><th data-words="began"></th>' +
            '<th data-words="length"></th><th data-words="best"></th>' +
            '<th></th></tr></thead><tbody></tbody></table>' +
            '<p id="kept-link"></p>' +
            '<p id="kept-limit"></p></div>';
        var style = document.createElement('style');
        style.textContent =
            '#kept { position: fixed; top: 0; right: 0; max-width: 100%; max-height: 100%;' +
            ' overflow: auto; background: rgba(0, 0, 0, 0.85); color: #ddd; font: 13px sans-serif;' +
            ' z-index: 2; }' +
            '#kept button { font: inherit; color: #fff; background: #333; border: 1px solid #888;' +
            ' margin: 2px; }' +
            '#kept button:focus-visible, #kept input:focus-visible, #kept a:focus-visible' +
            ' { outline: 2px solid #ff0; }' +
            '#kept-panel { padding: 4px 8px; } #kept a { color: #9cf; }' +
            '#kept td, #kept th { padding: 1px 6px; text-align: left; }' +
            '#bar #kept { position: static; background: none; max-height: 60vh; }';
        document.head.appendChild(style);
        // Among the page's own controls where it has them, which make way
        // for the field's HUD while a game runs.
        var bar = document.getElementById('bar');
        if (bar) {
            bar.insertBefore(box, document.getElementById('status'));
        } else {
            document.body.appendChild(box);
        }
        var open = document.getElementById('kept-open');
        open.addEventListener('click', function () {
            var panel = document.getElementById('kept-panel');
            panel.hidden = !panel.hidden;
            open.setAttribute('aria-expanded', String(!panel.hidden));
        });
        document.getElementById('kept-file').addEventListener('change', function (event) {
            var file = event.target.files[0];
            event.target.value = '';
            if (file) {
                MirvantoRecordings.offerFile(file);
            }
        });
        MirvantoKept.show();
        MirvantoKept.persist();
    },

    // Kept games are the browser's to clear unless it grants persistence.
    persist: function () {
        if (!navigator.storage || !navigator.storage.persist) {
            MirvantoKept.say(MirvantoWords.say('mayClear'));
            return;
        }
        navigator.storage.persist().then(function (granted) {
            if (!granted) {
                MirvantoKept.say(MirvantoWords.say('notGranted'));
            }
        });
    },

    show: async function () {
        var body = document.querySelector('#kept-list tbody');
        if (!body) {
            return;
        }
        document.querySelectorAll('#kept [data-words]').forEach(function (named) {
            named.textContent = MirvantoWords.say(named.dataset.words);
        });
        document.getElementById('kept-limit').textContent =
            MirvantoWords.say('linkLimit', MirvantoShare.maxLink);
        var all = await MirvantoKept.list();
        document.getElementById('kept-open').textContent = MirvantoWords.say('games', all.length);
        body.textContent = '';
        all.forEach(function (game) {
            var row = body.insertRow();
            row.dataset.id = game.id;
            row.insertCell().textContent = new Date(game.started).toLocaleString();
            row.insertCell().textContent = MirvantoKept.clock(game.lengthMs);
            row.insertCell().textContent = game.best === null ? '?' : String(game.best);
            var actions = row.insertCell();
            var button = function (what, act) {
                var b = document.createElement('button');
                b.type = 'button';
                b.textContent = MirvantoWords.say(what);
                b.className = 'kept-' + what;
                b.addEventListener('click', act);
                actions.appendChild(b);
            };
            button('replay', function () {
                MirvantoRecordings.replay({name: MirvantoKept.fileName(game),
                                           bytes: new TextEncoder().encode(game.text)});
            });
            button('download', function () { MirvantoKept.download(game); });
            button('share', function () { MirvantoKept.share(game); });
            button('delete', function () { MirvantoKept.remove(game.id); });
        });
    },
};

window.addEventListener('pagehide', function () { MirvantoKept.save(); });
if (document.readyState === 'loading') {
    document.addEventListener('DOMContentLoaded', MirvantoKept.build);
} else {
    MirvantoKept.build();
}

// Runs the search page's own script (suche.js from a site folder) in node
// for one query at a time, with a page and fetch of its own: fetch reads the
// site's files from disk and counts their bytes. Prints per query the files
// and bytes fetched after the page, and the time from the start of the
// script to the shown results.
//
//   node bench/search_query.js SITE_FOLDER QUERY ...
'use strict';
const fs = require('fs');
const path = require('path');
const vm = require('vm');

const [site, ...queries] = process.argv.slice(2);
const script = fs.readFileSync(path.join(site, 'suche.js'), 'utf8');

function element(id) {
  const e = {id, hidden: false, value: '', textContent: '', children: [], attributes: {},
             listeners: {}};
  e.setAttribute = (name, value) => { e.attributes[name] = String(value); if (e.onattribute) e.onattribute(name, value); };
  e.getAttribute = (name) => e.attributes[name];
  e.append = (...items) => { e.children.push(...items); };
  e.addEventListener = (type, f) => { e.listeners[type] = f; };
  return e;
}

async function run(query) {
  const ids = {q: element('q'), anzahl: element('anzahl'), treffer: element('treffer'),
               mehr: element('mehr')};
  let bytes = 0;
  let files = 0;
  const done = new Promise((resolve) => {
    ids.treffer.onattribute = (name, value) => { if (name === 'aria-busy' && value === 'false') resolve(); };
  });
  const context = {
    document: {
      readyState: 'complete',
      getElementById: (id) => ids[id],
      createElement: (name) => element(name),
    },
    location: {search: '?q=' + encodeURIComponent(query)},
    URLSearchParams, TextEncoder, Map, Set, Promise, Array, Object, String, Math, Error,
    fetch: async (name) => {
      const data = fs.readFileSync(path.join(site, name));
      bytes += data.length;
      files += 1;
      return {ok: true, json: async () => JSON.parse(data.toString('utf8'))};
    },
  };
  const start = process.hrtime.bigint();
  vm.runInNewContext(script, context);
  await done;
  const ms = Number(process.hrtime.bigint() - start) / 1e6;
  const shown = ids.treffer.children.length;
  return {query, status: ids.anzahl.textContent, shown, files, bytes, ms: ms.toFixed(1)};
}

(async () => {
  const scriptBytes = Buffer.byteLength(script);
  for (const query of queries) {
    const r = await run(query);
    console.log([r.query, r.status, 'shown ' + r.shown, 'files ' + r.files,
                 'bytes ' + (r.bytes + scriptBytes) + ' (script ' + scriptBytes + ')',
                 r.ms + ' ms'].join('\t'));
  }
})();

const { launch } = require('./engines.js');
const { serve } = require('./server.js');
const fs = require('fs'), path = require('path'), zlib = require('zlib');
const folder = '/work/main/build-web/komponenty-0.1-web';
const sentSize = (name, enc) => { const f = path.join(folder, name); const s = { br: '.br', gzip: '.gz' }[enc];
  if (fs.existsSync(f + s)) return fs.statSync(f + s).size; const b = fs.readFileSync(f);
  return (enc === 'br' ? zlib.brotliCompressSync(b) : zlib.gzipSync(b, { level: 6 })).length; };
(async () => {
  for (const name of process.argv[2].split(',')) {
    const server = await serve(folder);
    const e = await launch(name);
    const p = await e.open(server.url);
    await p.waitFor(() => document.getElementById('loading')?.hidden === true);
    await new Promise(r => setTimeout(r, 3000));
    const requests = [];
    for (const [n, bytes] of server.sent) requests.push(n);
    const total = enc => requests.reduce((s, n) => s + sentSize(n, enc), 0);
    console.log(name, 'files', requests.length, 'br', total('br'), 'gzip', total('gzip'), 'as sent', [...server.sent.values()].reduce((a, b) => a + b, 0));
    console.log(' ', requests.join(' '));
    await p.close(); await e.close(); await server.close();
  }
})().catch(e => { console.error(e); process.exit(1); });

#include "output/site/site_style.h"

namespace velkor {

// Light and dark by the reader's setting; below 45rem each table row becomes
// a small block, so a phone never scrolls sideways, and the header and
// footer scroll in their own box. A name of up to 12 characters never
// breaks. An area's rows are laid out only as they come into sight, and the
// row a link leads to is marked. No rule loads anything.
const std::string_view kSiteStylesheet = R"~(:root{color-scheme:light dark;--text:#1d1d1b;--page:#fbfaf6;--muted:#5c5b57;--rule:#d9d6cc;--band:#efece3;--link:#0a55a0;--mark:#a04400}
@media (prefers-color-scheme:dark){:root{--text:#e8e6e1;--page:#15171a;--muted:#a6a39c;--rule:#363a40;--band:#22262b;--link:#8cc2ff;--mark:#ffab5e}}
*{box-sizing:border-box}
body{margin:0 auto;max-width:76rem;padding:.75rem 1rem 2rem;font:1rem/1.45 system-ui,sans-serif;color:var(--text);background:var(--page);overflow-wrap:anywhere}
a{color:var(--link)}
h1{font-size:1.6rem;line-height:1.2;margin:.4rem 0}
h2{font-size:1.25rem;margin:1.6rem 0 .3rem}
p{margin:.4rem 0}
pre{font:.85rem/1.2 ui-monospace,"DejaVu Sans Mono",monospace;max-width:100%;overflow-x:auto;overflow-wrap:normal;padding:.5rem 0;margin:.5rem 0}
nav,.legend,footer,.site{color:var(--muted);font-size:.9rem}
nav a,nav span{margin-right:1rem}
table{width:100%;border-collapse:collapse;margin:.6rem 0}
th,td{padding:.3rem .45rem;text-align:left;vertical-align:top;border-bottom:1px solid var(--rule)}
thead th{background:var(--band);white-space:nowrap}
tfoot td,tfoot th{font-weight:bold;border-bottom:0}
.name{font-family:ui-monospace,"DejaVu Sans Mono",monospace;white-space:nowrap}
.name.long{white-space:normal;min-width:13ch}
.area{white-space:nowrap}
.area.long{white-space:normal}
tr.group th{background:var(--band);padding-top:.5rem}
.about{color:var(--muted);font-weight:normal}
.num,.date,.xfer{text-align:right;white-space:nowrap;font-variant-numeric:tabular-nums}
.desc{width:100%}
.xfer span{display:block}
.mark{display:inline-block;width:1ch;margin-left:.2rem;color:var(--mark);font-weight:bold}
.sr{position:absolute;width:1px;height:1px;overflow:hidden;clip-path:inset(50%);white-space:nowrap}
tr:target{background:var(--band);outline:2px solid var(--mark);outline-offset:-2px}
.grouped tbody{content-visibility:auto;contain-intrinsic-size:auto 500rem}
.miss .name::after{content:" (fehlt)";color:var(--muted);font-family:system-ui,sans-serif}
.at{margin-left:.3rem;text-decoration:none}
.nolink{border-left:3px solid var(--mark);padding-left:.5rem}
.initials a,.initials span{display:inline-block;min-width:1.9rem;line-height:1.9rem;text-align:center}
.initials span{color:var(--muted)}
footer{margin-top:1.5rem}
@media (max-width:45rem){
body{padding:.5rem .6rem 1.5rem}
thead{position:absolute;width:1px;height:1px;overflow:hidden;clip-path:inset(50%)}
table,tbody,tfoot{display:block}
tr{display:flex;flex-wrap:wrap;gap:0 .8rem;padding:.45rem 0;border-bottom:1px solid var(--rule)}
th,td{display:block;padding:0;border:0;text-align:left}
.name{font-weight:bold;margin-right:auto}
.desc,.xfer,tr.group th{flex-basis:100%}
tr.group{background:var(--band);padding:.45rem .3rem}
.xfer{white-space:normal;text-align:left;color:var(--muted)}
.xfer span{display:inline-block;margin-right:.8rem;white-space:nowrap}
td[data-label]::before{content:attr(data-label) ": ";color:var(--muted)}
}
)~";

// sha256 of exactly those bytes, base64: the one style the pages' policy allows.
const std::string_view kSiteStyleHash = "sha256-Xp3qZ79JXiGWiEt0qh6Tw11u4NZEXxeKE+pFxKrriSc=";

}  // namespace velkor

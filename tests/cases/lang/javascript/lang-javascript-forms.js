#!/usr/bin/env node
// line comment if
/* block ( ) \
   for */ let x = 'if \' ( ) \\'; const y = "while \"z\"";
const t = `template if
${x} over lines \` done`;	// tab
const open = 'left open if
var after = null; async function f() { await g(); of; } let ifx = x_if, $if = 1;
const cont = 'end \
continued if';
const re = /it's/; if (x) {}

interface P { name: string; age?: number; }
type T = any | unknown | never; declare namespace N {}
let s: string = 'if'; enum E { A } // comment for
abstract class C implements P { readonly x = 1; }
const t = `tpl ${s} if`; /* block
   while */ let ifx = x_if;

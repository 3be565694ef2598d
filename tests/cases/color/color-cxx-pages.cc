int a; // one
// two, at a page's end
"a string
over lines" while
x

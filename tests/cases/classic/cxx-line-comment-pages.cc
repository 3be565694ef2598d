// first
a
b
c // last on page
// first on page

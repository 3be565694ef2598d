-- line comment with if then end
x = 1 -- trailing while
--[[ block
comment with function ]] y = 2 and 3
--[==[ level two ]] still ]=] comment (paren) \ and	tab
]==] z = nil
--[ not long: a line comment with do
--[=x a line comment too with for
---[[ three dashes: a line comment with local
print("--[[ not a comment") -- 'quote in comment
a[b[1]] = c -- brackets of indexing are code: in
if x then end

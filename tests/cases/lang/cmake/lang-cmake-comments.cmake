# line comment with if and endif
#[[ bracket comment
with foreach ]] set(x 1)
#[==[ level ]] ]=] still (paren) \ and	tab
]==] message("after")
#[ not a bracket: line comment with while
#[=x line comment too with macro
if(x) # trailing with else
endif()

# comment with function and "quote
#= block comment with if
   #= nested with for =# still comment with end =# x = 1
function push_all!(a, b)
    s = "escaped \" quote with if"
    t = """
    triple with "quotes" and while
    """
    c = 'x'; d = '\''; e = a' * b'
    u = "over
two lines with end"
    cmd = `ls -l if`
    return !isempty(a)
end
IF End x_if

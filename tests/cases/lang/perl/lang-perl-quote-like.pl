my @a = qw(if for), q{a {if} "b}, qq[x" while], qr/"if/i, qx<ls 'x>;
$s =~ s/"/\\"/g; $t =~ tr/'"//d; $u =~ y!a-z!A-Z!; m#a'# and s#/#::#g;
$v =~ s{a(b)}
    {if "x"}gex; # comment if
$w =~ s(\)if)<for>; $x = s {a}; # blank: program text
-s 'x' if $h{s} and $o->s(1) and Foo::s("y") and s => 1, m, y = 2;
die \"ref to a string if"; return join /,/, $x; # errs: division, then regex
return split /\s+/, $x; # the \s is no s+...+
my @g = grep /^if/, @l; # a regex after grep

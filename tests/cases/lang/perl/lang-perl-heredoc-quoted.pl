my $p = <<'--END OF IT--';
if 'x
--END OF IT--
my $q = <<"E F";
$x "if"
E F
system(<<'EOF'); # after
ls 'a'
EOF

use strict; my @a = (1); print $#a; # comment if
my $s = 'if \' ( ) \\'; my $d = "while \"x\"
over lines unless";	# tab
=head1 POD if while

text for
=cut trailing
print <<"EOF";
heredoc if $x
EOF
print <<~EOT;
    indented for
    EOT
my %h; my $if = 1; $h{x} = 2; my $v
= 1; ifx x_if; # $if plain, "=" line no POD
my @w = qw(if else);

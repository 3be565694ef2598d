use ExtUtils::MakeMaker; # c
my %x = ();

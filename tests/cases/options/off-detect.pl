#!/usr/bin/perl
my $x = 'a'; # note
print "(x)";

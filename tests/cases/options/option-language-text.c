int End; // (fork) % x

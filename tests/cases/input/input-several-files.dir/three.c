void g;

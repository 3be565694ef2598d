x = 1; /* cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc the comment goes on */ y = 2;
s = "qqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqq(\\)\" and on";

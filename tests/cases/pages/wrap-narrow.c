unsigned x; /* ab */

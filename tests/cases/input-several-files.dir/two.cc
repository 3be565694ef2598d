void f;

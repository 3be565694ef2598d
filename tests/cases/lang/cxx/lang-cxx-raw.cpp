auto s = R"(if "quoted" \ ( )";
auto t = R"delim(one )" two	tab
for while )delim" + 1;
auto u = u8R"(x)" + LR"--(y)--" + uR"(z)" + UR"(w)";
template <typename T> concept C = requires(T t) { t; };
co_await x; co_return; co_yield y; if (a and not b) reinterpret_cast<int>(p);
class D final : public B { void f() override; }; // final, override plain
int big = 1'000'000'000; char8_t c = u8'x'; wchar_t w = L'\\';

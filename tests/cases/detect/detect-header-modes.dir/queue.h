// queue.h -*- C++ -*-
template <typename T> class queue { constexpr bool empty() const; };

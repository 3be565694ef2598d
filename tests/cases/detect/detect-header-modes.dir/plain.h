/* plain C header */
template <typename T> class queue { constexpr bool empty() const; };

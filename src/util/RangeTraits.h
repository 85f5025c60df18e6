#pragma once
// The few range concepts the utilities need, spelt with iterator traits so that C++ libraries without
// <ranges> (the browser toolchain's) build them too.
#include <iterator>
#include <type_traits>
#include <utility>

template <class R>
using RangeIterator = decltype(std::begin(std::declval<R&>()));

template <class R>
using RangeValue = typename std::iterator_traits<RangeIterator<R>>::value_type;

template <class R, class Tag>
concept RangeOf = requires(R& r) {
    std::begin(r);
    std::end(r);
}
&&std::is_base_of_v<Tag, typename std::iterator_traits<RangeIterator<R>>::iterator_category>;

template <class R>
concept InputRange = RangeOf<R, std::input_iterator_tag>;

template <class R>
concept ForwardRange = RangeOf<R, std::forward_iterator_tag>;

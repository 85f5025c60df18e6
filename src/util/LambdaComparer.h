#pragma once
// A comparer (negative, zero, positive) built from a compare function or from a key function whose results
// compare themselves.
#include <functional>
#include <utility>

template <class T>
class LambdaComparer {
public:
    std::function<int(const T&, const T&)> compareFunction;

    explicit LambdaComparer(std::function<int(const T&, const T&)> compare) : compareFunction(std::move(compare)) {}

    int Compare(const T& item1, const T& item2) const { return compareFunction(item1, item2); }
    // As a strict ordering, for the standard algorithms.
    bool operator()(const T& a, const T& b) const { return Compare(a, b) < 0; }

    // Orders by func(a) compared with func(b).
    template <class KeyFunc>
    static LambdaComparer From(KeyFunc func) {
        return LambdaComparer([func](const T& a, const T& b) { return KeyCompare(func(a), func(b)); });
    }
    // The reverse: func(b) compared with func(a).
    template <class KeyFunc>
    static LambdaComparer FromReversed(KeyFunc func) {
        return LambdaComparer([func](const T& a, const T& b) { return KeyCompare(func(b), func(a)); });
    }

private:
    template <class K>
    static int KeyCompare(const K& a, const K& b) {
        if (a < b) return -1;
        if (b < a) return 1;
        return 0;
    }
};

#pragma once
// Helpers on arrays (std::vector): swap, partial sort with an int comparer, resize with callbacks for new
// and removed entries, and a stable compaction of empty entries to the back.
//
// "Empty" entries are those that test false: null pointers, empty Refs, empty optionals.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

class ArrayExtensions {
public:
    template <class T>
    static bool IsNullOrEmpty(const std::vector<T>* arr) {
        return !arr || arr->empty();
    }
    template <class T>
    static bool IsNullOrEmpty(const std::vector<T>& arr) {
        return arr.empty();
    }

    // Throws std::out_of_range for an index outside the array.
    template <class T>
    static void Swap(std::vector<T>& arr, int32_t left, int32_t right) {
        using std::swap;
        swap(arr.at(static_cast<size_t>(left)), arr.at(static_cast<size_t>(right)));
    }

    // Sorts [start, end) with compare (negative: a before b), when the range holds at least two entries.
    // end -1 or beyond the length means the length. Throws std::out_of_range for a start outside the array.
    template <class T, class Compare>
    static void SortOL(std::vector<T>& arr, Compare&& compare, int32_t start = 0, int32_t end = -1) {
        int32_t length = static_cast<int32_t>(arr.size());
        if (end == -1 || end > length) end = length;
        if (start < 0 || start > length || end < 0) throw std::out_of_range("Index was out of range.");
        if (end - start < 2) return;
        std::sort(arr.begin() + start, arr.begin() + end,
                  [&](const T& a, const T& b) { return Invoke(compare, a, b) < 0; });
    }

    // Nothing when the size already matches. Shrinking calls removeT with each entry that is cut off, from
    // the last down to index newSize; growing fills each new slot, in index order, with newT() (or leaves
    // it empty).
    template <class T>
    static void ResizeArrayTo(std::vector<T>& array, int32_t newSize, const std::function<T()>& newT = {},
                              const std::function<void(T&)>& removeT = {}) {
        size_t size = static_cast<size_t>(std::max(newSize, 0));
        size_t oldSize = array.size();
        if (oldSize == size) return;
        if (size < oldSize && removeT)
            for (size_t i = oldSize; i-- > size;)
                removeT(array[i]);
        array.resize(size);
        if (size > oldSize && newT)
            for (size_t i = oldSize; i < size; ++i)
                array[i] = newT();
    }

    // Moves the non-empty entries to the front in their order and the empty ones to the back, in one pass;
    // returns the number of non-empty entries.
    template <class T>
    static int32_t FrontSort(std::vector<T>& arr) {
        using std::swap;
        size_t n = arr.size();
        if (n < 2) return n == 1 && static_cast<bool>(arr[0]) ? 1 : 0;
        // Every slot in [first, candidate) is empty.
        size_t first = 0;
        for (size_t candidate = 1; candidate < n; ++candidate) {
            while (first < candidate && static_cast<bool>(arr[first]))
                ++first;
            if (first < candidate && static_cast<bool>(arr[candidate])) {
                swap(arr[first], arr[candidate]);
                ++first;
            }
        }
        int32_t count = 0;
        for (const T& item : arr)
            count += static_cast<bool>(item) ? 1 : 0;
        return count;
    }

private:
    template <class Compare, class T>
    static int Invoke(Compare& compare, const T& a, const T& b) {
        if constexpr (requires { compare.Compare(a, b); })
            return compare.Compare(a, b);
        else
            return compare(a, b);
    }
};

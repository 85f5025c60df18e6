#pragma once
// Scratch space for walks over objects that call user code on the way (a show, a hide, a wake, a teardown).
// Each walk takes a frame on top of a per-type stack, fills it, then reads it back; a nested walk started
// from the user code takes the frame above and drops it before returning, so after the first frames no walk
// allocates. Elements are read by value: a nested walk may grow the stack and move it.
#include <cstddef>
#include <vector>

namespace engine {

template <class T>
class ScratchFrame {
public:
    ScratchFrame() : stack(Stack()), first(stack.size()) {}
    ~ScratchFrame() { stack.resize(first); }
    ScratchFrame(const ScratchFrame&) = delete;
    ScratchFrame& operator=(const ScratchFrame&) = delete;

    void Push(const T& value) { stack.push_back(value); }
    size_t Size() const { return stack.size() - first; }
    T operator[](size_t i) const { return stack[first + i]; }

    class Iterator {
    public:
        Iterator(const ScratchFrame& frame, size_t i) : frame(&frame), i(i) {}
        T operator*() const { return (*frame)[i]; }
        Iterator& operator++() {
            ++i;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return i != other.i; }

    private:
        const ScratchFrame* frame;
        size_t i;
    };
    Iterator begin() const { return Iterator(*this, 0); }
    Iterator end() const { return Iterator(*this, Size()); }

private:
    // Scene objects are main-thread only; one stack per thread keeps a stray worker from sharing it.
    static std::vector<T>& Stack() {
        thread_local std::vector<T> stack;
        return stack;
    }
    std::vector<T>& stack;
    size_t first;
};

}  // namespace engine

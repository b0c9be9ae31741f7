#pragma once

#include <cstdlib>
#include <cstring>
#include <type_traits>

// A growable array of plain records or pointers. Elements are copied bit for
// bit and never constructed or destroyed; an array of pointers does not own
// what they point to. Capacity goes 0, 8, 16, 32, ... and never shrinks, so
// element addresses last only until the next add: keep indices.
template <typename T>
class Array {
    static_assert(std::is_trivially_copyable<T>::value, "Array holds plain records and pointers only");

public:
    Array() : capacity(0), count(0), items(nullptr) {}

    Array(const Array &o) : capacity(o.count), count(o.count), items(nullptr) {
        if (count) {
            items = static_cast<T *>(malloc(sizeof(T) * count));
            memcpy(static_cast<void *>(items), o.items, sizeof(T) * count);
        }
    }

    Array &operator=(const Array &) = delete;

    ~Array() { free(items); }

    // Appends a copy of value and returns its index.
    unsigned add(const T &value) {
        // value may be one of our own elements, which realloc can move.
        alignas(T) unsigned char copy[sizeof(T)];
        memcpy(copy, &value, sizeof(T));
        if (count >= capacity) {
            capacity = capacity ? capacity * 2 : 8;
            items = static_cast<T *>(realloc(static_cast<void *>(items), sizeof(T) * capacity));
        }
        memcpy(static_cast<void *>(items + count), copy, sizeof(T));
        return count++;
    }

    // Removes the element at index, keeping the order of the rest.
    void remove(unsigned index) {
        if (index >= count) return;
        memmove(static_cast<void *>(items + index), items + index + 1, sizeof(T) * (count - index - 1));
        count--;
    }

    void clear() { count = 0; }

    // Makes count and capacity exactly n; new slots are left uninitialised.
    void setCount(unsigned n) {
        count = capacity = n;
        if (n == 0) {
            free(items);
            items = nullptr;
        } else {
            items = static_cast<T *>(realloc(static_cast<void *>(items), sizeof(T) * n));
        }
    }

    unsigned getCount() const { return count; }
    unsigned getCapacity() const { return capacity; }
    T *getArray() const { return items; }
    T &operator[](unsigned index) const { return items[index]; }

    // Quicksort of first..last inclusive; compare < 0 puts its first argument
    // first. Not stable: elements equal to the pivot stay to its right.
    void sort(int (*compare)(const T *, const T *), int first, int last) {
        while (first < last) {
            int p = partition(compare, first, last);
            sort(compare, first, p - 1);
            first = p + 1;
        }
    }

private:
    int partition(int (*compare)(const T *, const T *), int first, int last) {
        T pivot;
        memcpy(static_cast<void *>(&pivot), items + first, sizeof(T));
        int j = first;
        for (int i = first + 1; i <= last; i++) {
            if (compare(items + i, &pivot) < 0) {
                j++;
                swap(i, j);
            }
        }
        swap(first, j);
        return j;
    }

    void swap(int a, int b) {
        if (a == b) return;
        T t;
        memcpy(static_cast<void *>(&t), items + a, sizeof(T));
        memcpy(static_cast<void *>(items + a), items + b, sizeof(T));
        memcpy(static_cast<void *>(items + b), &t, sizeof(T));
    }

    unsigned capacity;
    unsigned count;
    T *items;
};

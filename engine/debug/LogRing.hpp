#pragma once

#include <array>
#include <cstddef>
#include <iterator>
#include <vector>

#include "engine/core/Log.hpp"

namespace engine {

// The newest `capacity` log entries, oldest first, in slots made once: a new entry overwrites
// the oldest slot's text in place, so that once every slot has held a line of typical length an
// entry costs a copy and no allocation (the console hears every line of the log, shown or not).
// A slot that held an unusually long line gives that memory back when a short one replaces it.
// Counts per level are kept as entries come and go.
class LogRing {
public:
    explicit LogRing(size_t capacity);

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    size_t capacity() const { return slots_.size(); }
    // Entries appended since the ring was made or cleared, including those pushed out since:
    // changes with every entry even when the ring is full.
    size_t appended() const { return appended_; }
    int Count(LogLevel level) const { return counts_[static_cast<size_t>(level)]; }

    // The i-th entry kept, 0 the oldest.
    const LogEntry& operator[](size_t i) const { return slots_[(head_ + i) % slots_.size()]; }
    const LogEntry& front() const { return (*this)[0]; }
    const LogEntry& back() const { return (*this)[size_ - 1]; }

    void Push(const LogEntry& entry);
    // Forgets the entries; the slots keep their memory for the next ones.
    void Clear();

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = LogEntry;
        using difference_type = std::ptrdiff_t;
        using pointer = const LogEntry*;
        using reference = const LogEntry&;
        const_iterator(const LogRing* ring, size_t index) : ring_(ring), index_(index) {}
        reference operator*() const { return (*ring_)[index_]; }
        pointer operator->() const { return &(*ring_)[index_]; }
        const_iterator& operator++() {
            ++index_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++index_;
            return before;
        }
        bool operator==(const const_iterator& other) const { return index_ == other.index_; }
        bool operator!=(const const_iterator& other) const { return index_ != other.index_; }

    private:
        const LogRing* ring_;
        size_t index_;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size_}; }

private:
    std::vector<LogEntry> slots_;
    size_t head_ = 0;  // slot of the oldest entry
    size_t size_ = 0;
    size_t appended_ = 0;
    std::array<int, 3> counts_{};
};

}  // namespace engine

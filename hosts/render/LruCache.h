#pragma once

// A cache with a byte budget: entries are kept in the order of their last use, and trimming
// lets the least recently used go until what is left fits the budget. What was used at or after
// a given tick (the frame being drawn, the text being rasterised) is hot and never goes, so a
// frame that needs more than the budget still finds all of it; the cache then holds that frame.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <list>
#include <map>
#include <utility>

namespace hosts::render {

template <class Key, class Value>
class LruCache {
public:
    explicit LruCache(std::size_t budget) : budget_(budget) {}

    // The entry, marked used at `tick`; null when there is none.
    Value* find(const Key& key, std::uint64_t tick) {
        auto it = index_.find(key);
        if (it == index_.end()) return nullptr;
        touch(it->second, tick);
        return &it->second->value;
    }
    // The entry, its last use left as it was; null when there is none.
    const Value* peek(const Key& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &it->second->value;
    }
    // Adds an entry of `bytes` (replacing one of the same key), used at `tick`.
    Value& put(const Key& key, Value value, std::size_t bytes, std::uint64_t tick) {
        erase(key);
        order_.push_front(Node{key, std::move(value), bytes, tick});
        index_.emplace(key, order_.begin());
        bytes_ += bytes;
        return order_.front().value;
    }
    // The entry's size changed (it made a part of itself on use).
    void resize(const Key& key, std::size_t bytes) {
        auto it = index_.find(key);
        if (it == index_.end()) return;
        bytes_ = bytes_ - it->second->bytes + bytes;
        it->second->bytes = bytes;
    }
    void erase(const Key& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return;
        bytes_ -= it->second->bytes;
        order_.erase(it->second);
        index_.erase(it);
    }
    // Lets every entry go that `drop(key, value, last_use)` picks.
    template <class Drop>
    void erase_if(Drop drop) {
        for (auto it = order_.begin(); it != order_.end();) {
            if (drop(it->key, it->value, it->used)) {
                bytes_ -= it->bytes;
                index_.erase(it->key);
                it = order_.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Lets the least recently used entries go, none used at or after `hot_since`, until the
    // rest fits the budget.
    void trim(std::uint64_t hot_since) {
        while (bytes_ > budget_ && !order_.empty() && order_.back().used < hot_since) {
            bytes_ -= order_.back().bytes;
            index_.erase(order_.back().key);
            order_.pop_back();
        }
    }

    std::size_t bytes() const { return bytes_; }
    // Bytes of the entries used at or after `since`.
    std::size_t bytes_used_since(std::uint64_t since) const {
        std::size_t hot = 0;
        for (auto it = order_.begin(); it != order_.end() && it->used >= since; ++it) hot += it->bytes;
        return hot;
    }
    std::size_t budget() const { return budget_; }
    std::size_t size() const { return order_.size(); }

private:
    struct Node {
        Key key;
        Value value;
        std::size_t bytes;
        std::uint64_t used;
    };
    using Order = std::list<Node>;
    void touch(typename Order::iterator it, std::uint64_t tick) {
        it->used = std::max(it->used, tick);
        order_.splice(order_.begin(), order_, it);
    }

    std::size_t budget_;
    std::size_t bytes_ = 0;
    Order order_;  // most recently used first
    std::map<Key, typename Order::iterator> index_;
};

}  // namespace hosts::render

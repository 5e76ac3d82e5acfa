/*
 * Keeps shared pointers in a vector in insertion order, beside a hash map from the lower-cased key
 * to the member's slot in that vector. Lookup by position goes straight to the vector, lookup by
 * key goes through the map first, and both reach the same entry. Derived classes fill the
 * collection through the protected Insert, and removal goes through Erase, which puts the map back
 * in step with the vector.
 */
#pragma once
// An ordered keyed collection: members in insertion order under text keys that compare
// without regard to letter case; positions count from 1. Item and Remove with an unknown key
// or position throw std::invalid_argument; IsIndex never throws.

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/conventions/ascii_case.h"

namespace tolvar::tables {

template <typename T>
class KeyedCollection {
 public:
  using Member = std::shared_ptr<T>;

  // The returned reference points into the vector, so copy the shared pointer before adding or
  // removing members.
  const Member& Item(std::int32_t position) const {
    if (position < 1 || position > Count()) throw std::invalid_argument("Invalid procedure call or argument");
    return members_[static_cast<std::size_t>(position) - 1].second;
  }
  const Member& Item(std::string_view key) const { return members_[IndexOf(key)].second; }
  const Member& Item(const char* key) const { return Item(std::string_view(key)); }
  const Member& Item(const std::string& key) const { return Item(std::string_view(key)); }
  std::int32_t Count() const { return static_cast<std::int32_t>(members_.size()); }
  bool IsIndex(std::string_view key) const { return index_.count(conv::AsciiLower(key)) != 0; }
  void Remove(std::int32_t position) {
    if (position < 1 || position > Count()) throw std::invalid_argument("Invalid procedure call or argument");
    Erase(static_cast<std::size_t>(position) - 1);
  }
  void Remove(std::string_view key) { Erase(IndexOf(key)); }
  // The key under which a member was stored.
  const std::string& KeyAt(std::int32_t position) const { return members_.at(static_cast<std::size_t>(position) - 1).first; }

  // NewEnum: members in insertion order.
  auto begin() const { return MemberIterator{members_.begin()}; }
  auto end() const { return MemberIterator{members_.end()}; }

 protected:
  // A key that is already present must be ruled out by the caller, as MissingItems::Add does with
  // IsIndex: emplace keeps the old map entry, so a second member would be reachable by position
  // only. The slot is the size before the append.
  void Insert(std::string key, Member member) {
    index_.emplace(conv::AsciiLower(key), members_.size());
    members_.emplace_back(std::move(key), std::move(member));
  }

 private:
  using Entry = std::pair<std::string, Member>;
  // Shows only the member half of each entry. Inserting or removing during a loop invalidates it,
  // as with any vector iterator.
  struct MemberIterator {
    using iterator_category = std::forward_iterator_tag;
    using value_type = Member;
    using difference_type = std::ptrdiff_t;
    using pointer = const Member*;
    using reference = const Member&;
    typename std::vector<Entry>::const_iterator it;
    const Member& operator*() const { return it->second; }
    const Member* operator->() const { return &it->second; }
    MemberIterator& operator++() {
      ++it;
      return *this;
    }
    MemberIterator operator++(int) {
      MemberIterator old = *this;
      ++it;
      return old;
    }
    bool operator==(const MemberIterator& other) const { return it == other.it; }
  };

  std::size_t IndexOf(std::string_view key) const {
    const auto found = index_.find(conv::AsciiLower(key));
    if (found == index_.end()) throw std::invalid_argument("Invalid procedure call or argument: " + std::string(key));
    return found->second;
  }
  // Members behind the gap move down one slot, so the whole map is rebuilt: after slot 0 of three
  // goes, slots 1 and 2 become 0 and 1.
  void Erase(std::size_t at) {
    members_.erase(members_.begin() + static_cast<std::ptrdiff_t>(at));
    index_.clear();
    for (std::size_t i = 0; i < members_.size(); ++i) index_.emplace(conv::AsciiLower(members_[i].first), i);
  }

  std::vector<Entry> members_;
  std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace tolvar::tables

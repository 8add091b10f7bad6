#pragma once
// A small value for each of a changing set of addresses: an open table, at most half full, that
// allocates only when the set outgrows it. Entries are found by the address alone; the address
// is never followed.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace bubblesim {

template <class Value>
class AddressTable {
public:
    AddressTable() { clear(0); }

    // Empties the table, with room for `expected` addresses.
    void clear(std::size_t expected) {
        std::size_t slots = 16;
        while (slots < 2 * expected) slots *= 2;
        slots_.assign(slots, Slot{});
        used_ = 0;
        bits_ = 0;
        while ((std::size_t{1} << bits_) < slots) ++bits_;
    }

    // The value of `address`, or null when it is not in the table.
    Value* find(const void* address) {
        for (std::size_t slot = slotOf(address); slots_[slot].address != nullptr;
             slot = next(slot)) {
            if (slots_[slot].address == address) return &slots_[slot].value;
        }
        return nullptr;
    }

    // `address` must not be in the table yet.
    void insert(const void* address, Value value) {
        if (2 * (used_ + 1) > slots_.size()) regrow();
        std::size_t slot = slotOf(address);
        while (slots_[slot].address != nullptr && slots_[slot].address != gone()) slot = next(slot);
        if (slots_[slot].address == nullptr) ++used_;
        slots_[slot] = {address, value};
    }

    // `address` must be in the table. Its slot keeps a mark, so that the search for another
    // address goes on past it.
    void erase(const void* address) {
        std::size_t slot = slotOf(address);
        while (slots_[slot].address != address) slot = next(slot);
        slots_[slot].address = gone();
    }

private:
    struct Slot {
        const void* address = nullptr;  // null: free; gone(): erased
        Value value{};
    };

    // The address of an object of its own, so never one of the table's.
    static const void* gone() {
        static const char erased = 0;
        return &erased;
    }
    std::size_t slotOf(const void* address) const {
        const auto bits = static_cast<uint64_t>(reinterpret_cast<std::uintptr_t>(address));
        return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> (64 - bits_));
    }
    std::size_t next(std::size_t slot) const { return (slot + 1) & (slots_.size() - 1); }

    // Drops the erased marks, and doubles the slots when the entries still fill half of them.
    void regrow() {
        std::vector<Slot> old;
        old.swap(slots_);
        std::size_t live = 0;
        for (const Slot& slot : old) live += slot.address != nullptr && slot.address != gone();
        clear(live + 1);
        for (const Slot& slot : old) {
            if (slot.address != nullptr && slot.address != gone()) insert(slot.address, slot.value);
        }
    }

    std::vector<Slot> slots_;
    std::size_t used_ = 0;  // slots not free: entries and erased marks
    unsigned bits_ = 0;
};

}  // namespace bubblesim

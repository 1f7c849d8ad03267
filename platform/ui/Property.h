#pragma once

#include <utility>

namespace ui {

// A property in the classic style: reading it calls the owner's getter,
// assigning it calls the owner's setter, so a screen writes
// `grid->RowCount = grid->RowCount + 1;` or `E_Monto->Text = "0.00";`.
template <typename Owner, typename T, T (Owner::*Get)() const, void (Owner::*Set)(T)>
class Property {
public:
    explicit Property(Owner* owner) : owner_(owner) {}
    Property(const Property&) = delete;

    T get() const { return (owner_->*Get)(); }
    operator T() const { return get(); }

    Property& operator=(T value)
    {
        (owner_->*Set)(std::move(value));
        return *this;
    }
    // `a->Text = b->Text` copies the value, not the property.
    Property& operator=(const Property& other) { return *this = other.get(); }

    Property& operator+=(T step) { return *this = get() + step; }
    Property& operator-=(T step) { return *this = get() - step; }
    Property& operator++() { return *this += T(1); }
    Property& operator--() { return *this -= T(1); }
    T operator++(int)
    {
        T before = get();
        *this += T(1);
        return before;
    }

    friend bool operator==(const Property& property, const T& value) { return property.get() == value; }

private:
    Owner* owner_;
};

}  // namespace ui

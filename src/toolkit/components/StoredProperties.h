#pragma once
// A kind's stored integer settings by designer name ("MaxValue", "Interval", ...): one table per kind,
// made once, as a class's property table is a fact of the class, not of each object.

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TComponent;

class StoredProperties {
public:
    virtual ~StoredProperties() = default;
    // Sets the named setting of the component, which is of the table's kind; false for a name the
    // kind does not have.
    virtual bool Set(TComponent& component, std::string_view name, int value) const = 0;
};

template <class Kind>
class StoredPropertyTable final : public StoredProperties {
public:
    using Setter = void (Kind::*)(int);
    // A name given twice is a mistake in the kind, refused when its table is made.
    StoredPropertyTable(std::initializer_list<std::pair<std::string_view, Setter>> rows) : rows_(rows)
    {
        for (auto row = rows_.begin(); row != rows_.end(); ++row)
            for (auto later = row + 1; later != rows_.end(); ++later)
                if (later->first == row->first)
                    throw std::logic_error("the stored property " + std::string(row->first) + " is named twice");
    }

    bool Set(TComponent& component, std::string_view name, int value) const override
    {
        for (const auto& [rowName, setter] : rows_)
            if (rowName == name) {
                (static_cast<Kind&>(component).*setter)(value);
                return true;
            }
        return false;
    }

private:
    std::vector<std::pair<std::string_view, Setter>> rows_;
};

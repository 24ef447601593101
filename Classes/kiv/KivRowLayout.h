#pragma once

#include <typeinfo>

#include "kiv/KivScreen.h"

namespace ox {
class Data;
class Node;
}  // namespace ox

namespace kiv {

// A list's row layout: its bytes are read on the first row and kept while the list lives, and every row is
// built from them.
class RowLayout final {
public:
    // `name` is a layout under "kivi/" ("team_item.kivi") and must outlive the object.
    explicit RowLayout(const char* name) : m_name(name) {}
    ~RowLayout();

    // A new row, autoreleased; null when the layout cannot be read.
    ox::Node* build();
    // The row as its class; null (with a log line) when the layout's root is another class.
    template <class Row>
    Row* build() {
        ox::Node* node = build();
        auto* row = dynamic_cast<Row*>(node);
        if (node && !row)
            logNotTheScreen(m_name, node, typeid(Row));
        return row;
    }

    RowLayout(const RowLayout&) = delete;
    RowLayout& operator=(const RowLayout&) = delete;

private:
    const char* m_name;
    ox::Data* m_data = nullptr;  // owned
    bool m_read = false;
};

}  // namespace kiv

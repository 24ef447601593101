#pragma once

#include <string>

namespace ox {

// What every node that shows a text offers, so counting actions and buttons can write into any label kind.
class LabelProtocol {
public:
    virtual ~LabelProtocol() = default;
    virtual void setString(const std::string& text) = 0;
    virtual const std::string& getString() const = 0;
};

}  // namespace ox

#pragma once

#include <cstddef>
#include <type_traits>

#include "kiv/KivScreen.h"

namespace kiv {

// Stores the node into element I of the screen's std::array field when it has the elements' kind.
template <class Screen, auto Field, size_t I>
bool bindArrayElement(Screen& screen, ox::Node* node) {
    using Array = std::remove_reference_t<decltype(screen.*Field)>;
    using Pointer = typename Array::value_type;
    static_assert(std::is_pointer_v<Pointer>, "a layout member is a raw node pointer");
    (screen.*Field)[I] = dynamic_cast<Pointer>(node);
    return (screen.*Field)[I] != nullptr;
}

}  // namespace kiv

// A member row binding into one element of an array of members: KIV_MEMBER_AT("location_0", m_locations, 0).
#define KIV_MEMBER_AT(layoutName, field, index)                                                       \
    KivMember<ScreenType> {                                                                           \
        layoutName, &kiv::bindArrayElement<ScreenType, &ScreenType::field, index>, __FILE__, __LINE__ \
    }

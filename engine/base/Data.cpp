/*
 * Builds reference-counted byte buffers; both `create` forms end in `createRetained` and then
 * autorelease, so a caller must retain the result to keep it past the pool's drain.
 */
#include "base/Data.h"

namespace ox {

Data* Data::create(const void* bytes, size_t size) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    return create(std::vector<unsigned char>(p, p + size));
}

Data* Data::create(std::vector<unsigned char> bytes) {
    Data* d = createRetained(std::move(bytes));
    d->autorelease();
    return d;
}

Data* Data::createRetained(std::vector<unsigned char> bytes) {
    Data* d = new Data();
    d->m_bytes = std::move(bytes);
    return d;
}

}  // namespace ox

/*
 * Fetches a layout's bytes once and builds rows from them on demand.
 */
#include "kiv/KivRowLayout.h"

#include "base/Data.h"
#include "kiv/KivLoaderFactory.h"

namespace kiv {

RowLayout::~RowLayout() {
    if (m_data)
        m_data->release();
}

ox::Node* RowLayout::build() {
    // Tracked apart from m_data, so a failed read is not tried again.
    if (!m_read) {
        m_read = true;
        m_data = KivLoaderFactory::getLayoutData(m_name);
    }
    return m_data ? KivLoaderFactory::loadNodeFromData(m_data) : nullptr;
}

}  // namespace kiv

/*
 * Animates a whole number in a label. startWithTarget() writes the first value, then each update()
 * turns the progress into a number with valueAt() and show() writes it behind the prefix.
 */
#include "kiv/LabelChange.h"

#include <string>

#include "base/Log.h"
#include "label/LabelProtocol.h"
#include "scene/Node.h"

LabelChange* LabelChange::create(float duration, int from, int to) {
    return create(duration, from, to, nullptr);
}

LabelChange* LabelChange::create(float duration, int from, int to, const char* prefix) {
    return ox::createObject<LabelChange>(duration, from, to, prefix);
}

bool LabelChange::init(float duration, int from, int to, const char* prefix) {
    m_from = from;
    m_to = to;
    // A std::string must not be built from a null pointer, and the create() without a prefix
    // passes null.
    m_prefix = prefix ? prefix : "";
    return initWithDuration(duration);
}

void LabelChange::startWithTarget(ox::Node* target) {
    ox::ActionInterval::startWithTarget(target);
    if (target && !dynamic_cast<ox::LabelProtocol*>(target))
        ox::logError("LabelChange: the target %s shows no text", target->getTypeName().c_str());
    show(m_from);
}

void LabelChange::update(float t) {
    show(valueAt(t));
}

int LabelChange::valueAt(float t) const {
    // From 10 to 20 at t = 0.55 gives 15.5, shown as 15; from 0 to -5 at t = 0.5 gives -2.5, shown
    // as -2.
    const float value = static_cast<float>(m_from) + static_cast<float>(m_to - m_from) * t;
    return static_cast<int>(value);
}

LabelChange* LabelChange::reverse() const {
    return create(getDuration(), m_to, m_from);
}

LabelChange* LabelChange::clone() const {
    return create(getDuration(), m_from, m_to);
}

void LabelChange::show(int value) {
    auto* label = dynamic_cast<ox::LabelProtocol*>(m_target);
    if (!label)
        return;
    // "%s%i" without a buffer limit, so no prefix is ever cut.
    label->setString(m_prefix + std::to_string(value));
}

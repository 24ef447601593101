/*
 * Keeps one list of registrations and calls those matching a posted name, allowing call-backs to
 * add, remove or post while a delivery runs. Removal only marks an entry dead; the list is
 * compacted when no post is in progress, which m_posting counts through nested posts.
 */
#include "event/NotificationCenter.h"

#include <algorithm>

namespace ox {

namespace {
NotificationCenter* g_center = nullptr;
}

NotificationCenter* NotificationCenter::getInstance() {
    if (!g_center)
        g_center = new NotificationCenter();
    return g_center;
}

void NotificationCenter::destroyInstance() {
    delete g_center;
    g_center = nullptr;
}

void NotificationCenter::addObserver(const void* observer, const std::string& name, Callback callback) {
    // A second registration for the same observer and name is ignored, and the first call-back
    // stays.
    for (const auto& e : m_entries)
        if (!e.dead && e.observer == observer && e.name == name)
            return;
    m_entries.push_back(Entry{observer, name, std::move(callback), m_nextId++});
}

void NotificationCenter::removeObserver(const void* observer, const std::string& name) {
    for (auto& e : m_entries)
        if (e.observer == observer && e.name == name)
            e.dead = true;
    if (m_posting == 0)
        m_entries.erase(
            std::remove_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return e.dead; }),
            m_entries.end());
}

int NotificationCenter::removeAllObservers(const void* observer) {
    int n = 0;
    for (auto& e : m_entries) {
        if (e.observer == observer && !e.dead) {
            e.dead = true;
            ++n;
        }
    }
    if (m_posting == 0)
        m_entries.erase(
            std::remove_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return e.dead; }),
            m_entries.end());
    return n;
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    m_posted.push_back(name);
    // Ids are collected up front, so an observer added during this delivery waits for the next
    // post. They also stay valid when the list grows, unlike iterators.
    std::vector<unsigned long long> ids;
    for (const auto& e : m_entries)
        if (!e.dead && e.name == name)
            ids.push_back(e.id);
    ++m_posting;
    for (auto id : ids) {
        auto it =
            std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.id == id; });
        if (it == m_entries.end() || it->dead)
            continue;
        // Copied because the call may add an observer, and the growing vector would move the
        // function while it runs.
        Callback cb = it->callback;
        cb(object);
    }
    // A nested post leaves dead entries to the outermost one.
    if (--m_posting == 0)
        m_entries.erase(
            std::remove_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return e.dead; }),
            m_entries.end());
}

size_t NotificationCenter::observerCount(const std::string& name) const {
    return std::count_if(m_entries.begin(), m_entries.end(),
                         [&](const Entry& e) { return !e.dead && e.name == name; });
}

}  // namespace ox
